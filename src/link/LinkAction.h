// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a link session asks of the world around it. A session is a plain
// state machine: it takes bytes, time-outs, line errors and answers in, and
// returns these actions, which the runner carries out in order.

#include <cstdint>
#include <string>
#include <vector>

// HandshakePause: before the handshake; HandshakeReply: its acknowledgement
// and the identification are awaited; Reply: a block's or a row's reply is
// awaited; Restart: the one silent restart after a line error; ListDone: a
// command list of the power test is complete, a moment after its End;
// CleanUp: the port closes after a cancelled list; NextStep: a transfer job
// goes on with its next step.
enum class LinkTimer { HandshakePause, HandshakeReply, Reply, Restart, ListDone, CleanUp, NextStep };

// Messages by their language-table key; Force is ModError followed by
// Modforce (a Yes/No question); ComErrorRetry is ComError asked with Retry
// and Cancel.
// LineLost is ComError with the note that the radio's line went away;
// AckTwice is ComError with the note that a write got two acknowledgements
// for one block; Verified and VerifyFailed report a verification after
// writing; ReadStopped, WriteStopped and PartWritten say what an
// interrupted transfer left behind (VerifyStopped: written, not verified); ConfirmWrite asks whether to write the
// changes a job lists.
enum class LinkMessage {
    PortError, ComError, ModError, ReadOk, WriteOk, Force, ComErrorRetry, LineLost, AckTwice, Verified, VerifyFailed,
    ReadStopped, WriteStopped, PartWritten, VerifyStopped, ConfirmWrite
};

// How an attempt (or a command list of the power test) ended. Completed:
// all done as asked; Mismatch: a verification found other bytes; Failed: the
// radio or the line did not answer as it must; LineLost: the line went away
// (a write leaves it to the user); WrongModel: the radio reported a model
// that is not taken; Declined: the user said No to a question; Stopped:
// interrupted by the user; PortFailed: a port operation failed; Closed: the
// power test's Close has taken the radio offline.
enum class LinkOutcome { Completed, Mismatch, Failed, LineLost, WrongModel, Declined, Stopped, PortFailed, Closed };

struct LinkAction {
    enum Kind {
        Pause,        // ms: a pause; no input is handled meanwhile
        Send,         // bytes
        Drain,        // ms, count: poll the transmit buffer every ms, at most count times
        Flush,        // both buffers
        StartTimer,   // timer, ms
        StopTimer,    // timer
        Message,      // message: shown, and dismissed before the next action
        Question,     // message: Yes/No or Retry/Cancel; the answer goes back to the session
        Progress,     // value: position
        ProgressMax,  // value: maximum
        Started,      // an attempt (or a command list) began
        Finished,     // outcome, and message when `shown`: the attempt is over
        Commit,       // the session puts what it read into the image
        Online,       // the power test read the calibration table
        ClosePort,    // the power test closes the port after a cancelled list
        Abandon,      // first of a list: drop whatever is still to do of earlier actions (pauses, sends)
        Note,         // note: a decision of the session, for the transfer log
    };
    LinkAction(Kind k = Pause) : kind(k) {}

    Kind kind;
    int ms = 0;
    int count = 0;
    int value = 0;
    LinkTimer timer = LinkTimer::HandshakePause;
    LinkMessage message = LinkMessage::ComError;
    LinkOutcome outcome = LinkOutcome::Completed;
    bool shown = false;  // Finished: `message` is shown first
    std::vector<std::uint8_t> bytes;
    std::string note;
};

using LinkActions = std::vector<LinkAction>;

std::string MessageText(LinkMessage message);  // from the current message table
// Whether `message` reports that something did not happen as asked (shown
// with the warning icon); reads, writes and verifications that went well do not.
bool ReportsFailure(LinkMessage message);
// Names for the transfer log.
const char* TimerName(LinkTimer timer);
const char* OutcomeName(LinkOutcome outcome);
