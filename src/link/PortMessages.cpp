// SPDX-License-Identifier: GPL-3.0-or-later
#include "PortMessages.h"

#include "TransferSession.h"
#include "core/Globals.h"
#include "files/SetLanguage.h"

std::string PortMessageText(LinkMessage message, const std::string& portName, const std::string& reason,
                            PortFault fault) {
    // The device path is worked out once and used by every branch; a name that is already a path
    // stays as it is.
    const std::string device = PortDevicePath(portName);
    std::string text = MessageText(message);
    switch (message) {
        case LinkMessage::PortError:
            // Denied names the device and the group that owns it, then an indented line with the
            // command that joins that group.
            if (fault == PortFault::Denied) {
                const std::string group = DeviceGroup(device);
                return text + "\n" + Filled(ExtraText("PortDenied"), device, group) + "\n    " + JoinGroupCommand(group);
            }
            if (fault == PortFault::Busy) {
                // DeviceHolder gives "" when no holder can be found, and then the busy text
                // appears without a program name.
                const std::string holder = DeviceHolder(device);
                return text + "\n" +
                       (holder.empty() ? Filled(ExtraText("PortBusy"), device) : Filled(ExtraText("PortHeldBy"), device, holder));
            }
            if (fault == PortFault::Absent) return text + "\n" + Filled(ExtraText("PortAbsent"), device, portName);
            // Any other fault shows the name, then the device in parentheses only when it differs,
            // then the port's own error after a colon: "COM1 (/dev/ttyUSB0): reason".
            return text + "\n" + portName + (device != portName ? " (" + device + ")" : "") +
                   (reason.empty() ? "" : ": " + reason);
        case LinkMessage::ComError:
        case LinkMessage::ComErrorRetry:
        case LinkMessage::LineLost:
        // Line errors name both the port and its device and never diagnose the port.
        case LinkMessage::AckTwice: return text + "\n" + Filled(ExtraText("PortNamed"), portName, device);
        // Every other message is the table text alone.
        default: return text;
    }
}

std::string TransferGuidance(const std::string& guideKey, const std::string& portName) {
    return ExtraText(guideKey) + "\n" + Filled(ExtraText("PortNamed"), portName, PortDevicePath(portName));
}

std::string JoinGroupCommand(const std::string& group) { return "sudo adduser $USER " + group; }

std::string PortMessageText(LinkMessage message, const std::string& portName, const std::string& reason) {
    const bool aboutThePort = message == LinkMessage::PortError;
    // Only PortError diagnoses the device, which may mean opening it; other messages pass None,
    // and their branches ignore it anyway.
    return PortMessageText(message, portName, reason,
                           aboutThePort ? DiagnosePort(PortDevicePath(portName)) : PortFault::None);
}

std::string ModelLine(LinkMessage message, const std::string& reportedModel) {
    // The line appears only for ModError and only when the radio reported a model.
    if (message != LinkMessage::ModError || reportedModel.empty()) return "";
    return "\n" + Filled(ExtraText("RadioModel"), reportedModel);
}

namespace {

// What the line showed, said where the user can act on it; "" when nothing.
std::string FaultLine(const TransferSession& session) {
    // The block number is worked out even for faults whose text does not use it.
    const std::string block = std::to_string(session.FaultBlock());
    switch (session.Fault()) {
        case LineFault::None: return "";
        case LineFault::NoAnswer: return ExtraText("FaultNoAnswer");
        case LineFault::EchoOnly: return ExtraText("FaultEchoOnly");
        case LineFault::NoIdentification: return ExtraText("FaultNoIdentification");
        case LineFault::Silent: return Filled(ExtraText("FaultSilent"), block);
        case LineFault::Garbled: return Filled(ExtraText("FaultGarbled"), block);
    }
    // Reached only for a fault value that matches no case above.
    return "";
}

}  // namespace

std::string TransferMessageText(LinkMessage message, const TransferSession& session, const std::string& portName,
                                const std::string& reason) {
    std::string text = PortMessageText(message, portName, reason) + ModelLine(message, session.ReportedModel());
    // The diagnosis is the second line, under the message itself.
    const std::string fault = message == LinkMessage::ComError ? FaultLine(session) : "";
    if (!fault.empty()) {
        // The fault goes in before the first newline so that it becomes the second line:
        // "text\nport line" turns into "text\nfault\nport line"; with no newline it is appended.
        const std::size_t firstLine = text.find('\n');
        text.insert(firstLine == std::string::npos ? text.size() : firstLine, "\n" + fault);
    }
    // The part-written note is added to failure messages only, and never to PartWritten itself, so
    // it is not said twice.
    if (session.LeftPartWritten() && ReportsFailure(message) && message != LinkMessage::PartWritten)
        text += "\n" + MessageText(LinkMessage::PartWritten);
    return text;
}
