// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One radio among several written at once: its port, its own copy of the
// image (with its own fields), and the transfer job on it (RadioJob.h: read
// first and kept as a backup, the model and whether anything changes
// checked, write, verify), on a port and a runner of its own. Runs in the
// event loop without blocking, so any number of jobs run side by side; a job
// that fails touches no other. The command line and the window each say what
// it reports in their own way.

#include <QObject>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LinkAction.h"
#include "RadioJob.h"
#include "core/RadioDocument.h"

class QtComPort;
class SessionRunner;

struct RadioWriteOptions {
    bool readFirst = true;  // read the radio first and keep it as a backup
    bool verify = false;    // read the written blocks back
    bool force = false;     // answer Yes when the radio is another model with as many channels
    bool probed = false;    // the port was found, not named: no answer to the handshake means no radio there
};

// What a job has to say besides the sessions' messages.
enum class RadioWriteNote {
    Message,        // a session's message that something went otherwise (text: as TransferMessageText gives it)
    WentWell,       // a session's message that all went well (text: likewise)
    Difference,     // a block that a verification found otherwise (text: as VerifyDifferences names it)
    Question,       // a session's question, answered as RadioWriteOptions::force says (text: the question)
    OtherModel,     // the radio is of another model than the image (text: the radio's model name)
    Unchanged,      // the radio holds the image already: nothing written
    BackupKept,     // text: where the radio's contents went
    NoBackup,       // text: why; nothing written
    PortFailed,     // text: as PortMessageText gives it
};

class RadioWriteJob {
public:
    enum class Step { ReadFirst, Write, Verify, Done };

    struct Hooks {
        std::function<void(RadioWriteNote, const std::string&)> note;
        std::function<void()> changed;  // step or progress moved; Done when over
    };

    RadioWriteJob(std::string port, const RadioDocument& image, RadioWriteOptions options, Hooks hooks);
    ~RadioWriteJob();
    RadioWriteJob(const RadioWriteJob&) = delete;
    RadioWriteJob& operator=(const RadioWriteJob&) = delete;

    // Starts (or, after Done, starts again from the first step).
    void Begin();
    // Ctrl+C: the session running stops where the protocol allows it.
    void Interrupt();

    const std::string& Port() const { return port_; }
    RadioDocument& Image() { return doc_; }  // this radio's copy, before Begin: its fields go here
    Step CurrentStep() const { return step_; }
    int Progress() const { return progress_; }  // blocks of the current step
    int ProgressMax() const { return progressMax_; }
    bool Ok() const { return ok_; }
    bool Written() const { return written_; }
    bool Absent() const { return absent_; }  // probed, and no radio answered
    const std::string& LastMessage() const { return message_; }
    const std::string& Serial() const { return serial_; }  // from the read first; "" without one
    const std::string& Model() const { return model_; }    // the model code the radio reported
    // "ok", "failed", "stopped" (written, not verified), "" when not read back.
    const std::string& Verification() const { return verify_; }
    const std::string& ImageHash() const { return imageHash_; }  // SHA-256 of the blocks written, hex
    const RadioJob* Job() const { return job_.get(); }  // the last transfer, once begun

private:
    bool NoRadio() const;
    void Note(RadioWriteNote note, const std::string& text = {});
    void Ended(LinkOutcome outcome);
    void Finish(bool ok);

    std::string port_;
    RadioDocument doc_;
    RadioWriteOptions options_;
    Hooks hooks_;
    QObject context_;  // the job's timers go with it
    std::unique_ptr<QtComPort> com_;
    std::unique_ptr<RadioJob> job_;
    std::unique_ptr<SessionRunner> runner_;
    Step step_ = Step::Done;
    int progress_ = 0;
    int progressMax_ = 1;
    bool ok_ = false;
    bool written_ = false;
    bool absent_ = false;
    std::string message_, serial_, model_, verify_, imageHash_;
};
