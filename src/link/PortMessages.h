// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Messages about the port that say what the user can do: after the message
// table's text, the port, its device and, for a port that could not be
// opened, why (not there; no permission, with the command that gives it).

#include <string>

#include "LinkAction.h"
#include "PortNames.h"

// The message for `message` on the port "COMn" (or a device path); `reason`
// is the port's own error text, `fault` what DiagnosePort found.
std::string PortMessageText(LinkMessage message, const std::string& portName, const std::string& reason,
                            PortFault fault);
// As above, diagnosing the port's device itself.
std::string PortMessageText(LinkMessage message, const std::string& portName, const std::string& reason);

// "Model Type Wrong." says what the radio reported: the second line, or "".
std::string ModelLine(LinkMessage message, const std::string& reportedModel);

class TransferSession;
// A read's or write's message as the window and the command line show it:
// the port's, the model the radio reported, and for a write that failed
// after its first block, that the radio now holds part of what was sent.
std::string TransferMessageText(LinkMessage message, const TransferSession& session, const std::string& portName,
                                const std::string& reason);

// What a transfer window says above its buttons: what to do, and the port in use.
std::string TransferGuidance(const std::string& guideKey, const std::string& portName);

// The command that puts the user into `group`, which may use a serial port.
std::string JoinGroupCommand(const std::string& group);
