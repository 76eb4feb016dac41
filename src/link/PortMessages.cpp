// SPDX-License-Identifier: GPL-3.0-or-later
#include "PortMessages.h"

#include "TransferSession.h"
#include "core/Globals.h"
#include "files/SetLanguage.h"

std::string PortMessageText(LinkMessage message, const std::string& portName, const std::string& reason,
                            PortFault fault) {
    const std::string device = PortDevicePath(portName);
    std::string text = MessageText(message);
    switch (message) {
        case LinkMessage::PortError:
            if (fault == PortFault::Denied)
                return text + "\n" + Filled(ExtraText("PortDenied"), device) + "\n    " + DialoutCommand;
            if (fault == PortFault::Absent) return text + "\n" + Filled(ExtraText("PortAbsent"), device, portName);
            return text + "\n" + portName + (device != portName ? " (" + device + ")" : "") +
                   (reason.empty() ? "" : ": " + reason);
        case LinkMessage::ComError:
        case LinkMessage::ComErrorRetry:
        case LinkMessage::LineLost:
        case LinkMessage::AckTwice: return text + "\n" + Filled(ExtraText("PortNamed"), portName, device);
        default: return text;
    }
}

std::string PortMessageText(LinkMessage message, const std::string& portName, const std::string& reason) {
    const bool aboutThePort = message == LinkMessage::PortError;
    return PortMessageText(message, portName, reason,
                           aboutThePort ? DiagnosePort(PortDevicePath(portName)) : PortFault::None);
}

std::string ModelLine(LinkMessage message, const std::string& reportedModel) {
    if (message != LinkMessage::ModError || reportedModel.empty()) return "";
    return "\n" + Filled(ExtraText("RadioModel"), reportedModel);
}

std::string TransferMessageText(LinkMessage message, const TransferSession& session, const std::string& portName,
                                const std::string& reason) {
    const bool partLine =
        session.LeftPartWritten() && ReportsFailure(message) && message != LinkMessage::PartWritten;
    return PortMessageText(message, portName, reason) + ModelLine(message, session.ReportedModel()) +
           (partLine ? "\n" + MessageText(LinkMessage::PartWritten) : "");
}
