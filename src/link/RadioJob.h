// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One transfer as the user asks for it, the same for every face (the
// windows, the command line, several radios at once, the browser page):
//   Read     the radio into a document;
//   Write    the radio read first (kept as a backup, what the write changes
//            listed and, when asked, confirmed once; a radio of another model
//            found before anything is written), then the pause the radio
//            needs after a read, the write and, when asked, the verification;
//   DryRun   the radio read and what a write would change listed.
// A write after the read sends the radio's own block 0 back (bytes this
// program does not interpret, told apart from radio to radio), and lists
// only what a write sends.
//
// The job is itself a link session: the runner that drives it carries out
// its steps' frames and timers, and the job decides between the steps. The
// face shows what the job reports and answers its questions (Force: a radio
// of another model; ConfirmWrite: the changes listed by Changes()).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LinkSession.h"
#include "ReadSession.h"
#include "SessionWorld.h"
#include "TransferSession.h"
#include "WriteSession.h"
#include "core/ImageDifferences.h"
#include "core/RadioDocument.h"

enum class JobKind { Read, Write, DryRun };
enum class JobStep { Idle, Read, ReadFirst, BlockZero, Write, Verify, Done };

struct RadioJobOptions {
    bool readFirst = true;  // a write reads the whole radio first (a dry run always does)
    bool verify = false;    // the written blocks are read back and compared
    bool confirm = false;   // the changes are asked about (ConfirmWrite) before the write
    DifferenceOptions names{"the radio", "the image", false};  // how Changes() names the two sides
};

class RadioJob : public LinkSession {
public:
    struct Services {
        // What the radio held before a write: kept as a backup, and where it
        // went returned. Throws when it cannot be kept; nothing is written then.
        std::function<std::string(const RadioDocument& radio)> keepBackup;
        std::function<void(JobStep)> stepBegins;
        // What the write changes is known (Changes()), before the backup and the question.
        std::function<void()> changesKnown;
    };

    RadioJob(JobKind kind, int portNumber, const RadioDocument& doc, RadioJobOptions options, Services services = {},
             SessionWorld world = SystemWorld());
    ~RadioJob() override;

    // OK: the job from its first step. A second start while it runs does nothing.
    LinkActions Start();
    // Ctrl+C or Cancel: the step under way stops where the protocol allows;
    // no step after it begins.
    LinkActions Interrupt();

    LinkActions OnBytes(const std::uint8_t* data, std::size_t n) override;
    void OnFrameLeft() override;
    LinkActions OnTimer(LinkTimer timer) override;
    LinkActions OnLineError() override;
    LinkActions OnAnswer(bool yes) override;
    LinkActions OnPortError() override;
    void Commit() override;

    JobKind Kind() const { return kind_; }
    JobStep Step() const { return step_; }
    bool Running() const { return running_; }
    LinkOutcome Outcome() const { return outcome_; }
    // The session of the step under way, or of the last one: the messages
    // name its port faults and the model it heard.
    const TransferSession& Session() const { return *session_; }
    // Something answered the handshake of the job's first step.
    bool HandshakeAnswered() const { return firstAnswered_; }
    // Read: what was read. Write: what was written (the radio's block 0, the write time).
    RadioDocument& Document() { return doc_; }
    const RadioDocument& Document() const { return doc_; }
    // What the radio held, read first; its serial number and model among it.
    const RadioDocument& Radio() const { return radio_; }
    bool RadioRead() const { return radioRead_; }
    const ImageDifferences& Changes() const { return changes_; }
    bool OtherModel() const { return otherModel_; }   // the radio read first is of another model
    bool Unchanged() const { return unchanged_; }     // the radio holds it already: nothing written
    const std::string& Backup() const { return backup_; }
    const std::string& BackupFailure() const { return backupFailure_; }  // nothing was written
    bool Written() const { return written_; }
    bool PartWritten() const { return write_ && write_->LeftPartWritten() && !written_; }
    // The verification's session, once the write was read back.
    const ReadSession* Verification() const { return verify_; }

    // How long the radio is left after a read before the write's handshake.
    static constexpr int AfterReadGapMs = TransferSession::AfterReadGapMs;

private:
    enum class Awaiting { Nothing, Step, Gap, Force, Confirm };

    JobStep FirstStep() const;
    LinkActions Begin(JobStep step);
    int Make(JobStep step);
    LinkActions Wrapped(LinkActions actions);
    bool Shows(LinkMessage message) const;
    LinkActions AfterStep(LinkAction& finished);
    LinkActions AfterRead();
    LinkActions Checked();
    LinkActions Finish(LinkOutcome outcome, bool shown = false, LinkMessage message = LinkMessage::ComError);
    LinkActions Wait(Awaiting what, int ms);

    JobKind kind_;
    int port_;
    RadioJobOptions options_;
    Services services_;
    SessionWorld world_;
    RadioDocument doc_;
    RadioDocument radio_;
    std::vector<std::unique_ptr<TransferSession>> sessions_;  // every step's, so that what they said stays valid
    TransferSession* session_ = nullptr;
    WriteSession* write_ = nullptr;
    ReadSession* verify_ = nullptr;
    ReadSession* blockZero_ = nullptr;
    JobStep step_ = JobStep::Idle;
    Awaiting awaiting_ = Awaiting::Nothing;
    LinkOutcome outcome_ = LinkOutcome::Completed;
    ImageDifferences changes_;
    std::string backup_, backupFailure_;
    bool running_ = false;
    bool interrupted_ = false;
    bool radioRead_ = false;
    bool otherModel_ = false;
    bool forced_ = false;  // the user took the radio of another model
    bool unchanged_ = false;
    bool written_ = false;
    bool firstAnswered_ = false;
};
