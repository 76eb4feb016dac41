// SPDX-License-Identifier: GPL-3.0-or-later
#include "SetLanguage.h"

#include <memory>

#include <filesystem>
#include <map>

#include "FileError.h"
#include "IniFile.h"
#include "SettingsFile.h"
#include "core/ChannelEditing.h"
#include "core/ChannelMoves.h"
#include "core/Globals.h"
#include "core/ImageLayout.h"
#include "core/SettingsTable.h"
#include "core/ValueRepair.h"

// Each entry pairs a key of the "Language" section with the TLanguage member it fills and the
// English text kept when the language file lacks the key. LoadMessageTable walks this list.
const std::vector<MessageKey>& MessageKeys() {
    // Built once, on the first call; every caller gets a reference to the same list, which lives
    // to the program's end.
    static const std::vector<MessageKey> keys = {
        {"Confirmation", &TLanguage::Confirmation, "Confirmation"},
        {"ExitProgram", &TLanguage::ExitProgram, "Do you wish to exit program?"},
        {"OutRange", &TLanguage::OutRange, "Frequecy is Out of range."},
        {"ErrRange", &TLanguage::ErrRange, "The frequecy number come amiss!"},
        {"Channel", &TLanguage::Channel, "Channel"},
        {"Info", &TLanguage::Info, " Information"},
        {"Caution", &TLanguage::Caution, "Caution"},
        {"SaveProgram", &TLanguage::SaveProgram, "Do you wish to save the changes?"},
        {"FileExists", &TLanguage::FileExists, "The File is exists,replace it?"},
        {"All", &TLanguage::All, "All"},
        {"Close", &TLanguage::Close, "Closed"},
        {"Open", &TLanguage::Open, "Opened"},
        {"ComError", &TLanguage::ComError, "Please check all connections and communication port settings."},
        {"ModError", &TLanguage::ModError, "Model Type Wrong."},
        {"PwdError", &TLanguage::PwdError, "Pass Word Wrong."},
        {"ModelType", &TLanguage::ModelType, "Model Type"},
        {"Frequency", &TLanguage::Frequency, "Frequency"},
        {"ReadOk", &TLanguage::ReadOk, "Reading Completed."},
        {"WriteOk", &TLanguage::WriteOk, "Writing Completed."},
        {"PortError", &TLanguage::PortError, "Cannot Open Commcmication Port."},
        {"ClearData", &TLanguage::ClearData, "Do you wish to Clear Data?"},
        {"Modforce", &TLanguage::Modforce, "Do you wish to Force write data?"},
    };
    return keys;
}

// Texts with no TLanguage member, each as a key and its English default. "%1", "%2" and "%3" mark
// the places Filled fills in. LoadMessageTable loads their translations into ExtraTexts, and
// ExtraText falls back to these defaults.
const std::vector<ExtraTextKey>& ExtraTextKeys() {
    static const std::vector<ExtraTextKey> keys = {
        {"LineLost", "The connection to the radio was lost."},
        {"Bands", "Bands: %1 MHz"},
        {"ImportReplaces", "Replaces channels %1, which hold data."},
        {"GoOn", "Go on?"},
        {"BatchOverwrites", "Batch edit changes %1 channels that hold data. Go on?"},
        {"RadioModel", "The radio reported the model \"%1\"."},
        {"FileModel", "The file is for the model \"%1\", which this program does not know."},
        {"FileTooShort", "The file holds %1 bytes: too few for a data file."},
        {"NotADataFile", "The file is not a data file of this program."},
        {"AckTwice", "The radio acknowledged one block twice: what it holds is uncertain. Write again."},
        {"Verified", "Verified: the radio holds what was written."},
        {"VerifyFailed", "The radio holds other data than was written:"},
        {"ReadStopped", "Stopped: the radio was read only in part, and nothing was saved."},
        {"WriteStopped", "Stopped before the first block was written: nothing was written to the radio, which holds what it held."},
        {"VerifyStopped", "Written, not verified: the reading back was stopped."},
        {"PartWritten", "The radio holds part of the new configuration: write it again."},
        {"WriteAgain", "The radio holds part of the new configuration. Write it again?"},
        {"SaveLog", "Save Log..."},
        {"LogFile", "Transfer log"},
        {"FindRadio", "Find Radio"},
        {"FindingRadio", "Searching..."},
        {"ProbeUnknownModel", "%1 (a model this program does not know)"},
        {"ProbeSilent", "no radio answered"},
        {"ProbeHeld", "held by another program"},
        {"ProbeHeldBy", "held by %1"},
        {"ProbeFailed", "could not be opened"},
        {"NoRadioFound", "No radio answered on any port."},
        {"SeveralRadios", "Radios answered on several ports; choose one with --port:"},
        {"SeveralRadiosWindow", "Radios answered on several ports; choose one under Setup, Communication Port:"},
        {"GuideTransfer", "Connect the programming cable, switch the radio on, then press OK."},
        {"GuidePower", "Connect the programming cable, switch the radio on, then press Online."},
        {"FaultNoAnswer", "Nothing answered. Is the radio switched on, the cable pushed fully into the radio's jack, and the right port chosen?"},
        {"FaultEchoOnly", "The cable returned every byte it sent, and nothing else answered: is the radio switched on and the cable pushed fully into its jack?"},
        {"FaultNoIdentification", "The radio answered but did not say which model it is. Switch the radio off and on and try again."},
        {"FaultSilent", "The radio stopped answering at block %1."},
        {"FaultGarbled", "The radio's reply to block %1 came garbled or in pieces."},
        {"StepReading", "Reading the radio…"},
        {"StepWriting", "Writing…"},
        {"StepVerifying", "Verifying…"},
        {"PortDenied", "You may not use the device %1. Add yourself to the group \"%2\" and log in again:"},
        {"PortBusy", "Another program holds %1: close it and try again."},
        {"PortHeldBy", "%2 holds %1: close it and try again."},
        {"RadioWritten", "Written."},
        {"WaitingForRadio", "Waiting for a radio..."},
        {"TakeRadioAway", "Take the radio away for the next."},
        {"RadioVerified", "Written and verified."},
        {"RadioUnchanged", "The radio holds this already: nothing written."},
        {"RadioFailed", "Failed: %1"},
        {"RecordFailed", "The log %1 cannot be written."},
        {"PortNamed", "Port: %1 (%2)"},
        {"PortAbsent", "The device %1 of %2 is not there: is the cable plugged in?"},
        {"PortAbsentMark", "(not plugged in)"},
        {"PortNoAccess", "no access"},
        {"ListNative", "Channel list, this program's columns"},
        {"ListInterchange", "Channel list, interchange columns"},
        {"ListAny", "Channel lists"},
        {"ImportDone", "Channels imported: %1. Repaired: %2. Refused: %3."},
        {"RowsRefused", "Rows that cannot be taken: %1. Take the other rows?"},
        {"NothingToImport", "The list holds no channels to take."},
        {"MoreNotes", "... and %1 more."},
        {"DeleteChannels", "Delete channel %1?"},
        {"ChangeOnChannel", "%1, channel %2"},
        {"BatchChange", "Batch Channel Edit"},
        {"Undo", "&Undo"},
        {"UndoName", "&Undo %1"},
        {"Redo", "&Redo"},
        {"RedoName", "&Redo %1"},
        {"InsertRefused", "Channel %1 is in use: a row inserted above it would push it past the last channel."},
        {"RecentGone", "The file %1 is no longer there; it is taken off the list of recent files."},
        {"FillColumn", "Set %1 to \"%2\" in every selected channel (%3)?"},
        {"FillChange", "Fill %1"},
        {"MoveChannels", "Move Channels"},
        {"ReferenceFollows", "%1 follows its channel: %2 is now channel %3."},
        {"ReferenceCleared", "%1 named channel %2, which is deleted: it is now %3."},
        {"RepairsFound", "Some stored values cannot be used as they are; they are shown, and will be saved and written, as follows:"},
        {"RepairChannel", "Channel %1, %2"},
        {"RepairFrequencyMode", "Frequency mode %1, %2"},
        {"RepairSetting", "%1, %2"},
        {"RepairOutside", "%1: %2 MHz is outside the bands; shown as %3."},
        {"RepairOutsideKept", "%1: %2 MHz is outside the bands; kept as it is."},
        {"RepairEmpty", "%1: nothing stored; shown as %2."},
        {"Repaired", "%1: %2 is shown as %3."},
        {"CheckOn", "On"},
        {"CheckOff", "Off"},
        {"PrintPage", "Page %1 of %2"},
        {"PdfFile", "PDF document"},
        {"CompareTitle", "Compare: %1 and %2"},
        {"CompareSame", "The two hold the same data."},
        {"CompareCount", "Differences: %1."},
        {"CompareAll", "All kinds"},
        {"CompareChannels", "Channels"},
        {"CompareFrequencyMode", "Frequency mode"},
        {"CompareSettings", "Settings"},
        {"CompareOther", "Other"},
        {"CompareKind", "Kind"},
        {"CompareWhere", "Where"},
        {"CompareField", "Field"},
        {"CompareInUse", "in use"},
        {"CompareStoredDifferently", "%1 (shown alike, %2 bytes stored differently)"},
        {"CompareCopy", "&Copy"},
        {"CompareClose", "Close"},
        {"CompareCurrent", "the data in the window"},
        {"WriteChangesNothing", "This write changes nothing: the radio holds this data already."},
        {"DiffNone", "(none)"},
        {"DiffChannel", "Channel %1"},
        {"DiffFrequencyMode", "Frequency mode %1"},
        {"DiffInformation", "Radio information"},
        {"DiffModel", "Model"},
        {"DiffBands", "Bands"},
        {"DiffSerial", "Serial number"},
        {"DiffWriteTime", "Write time"},
        {"DiffByte", "1 byte"},
        {"DiffBytes", "%1 bytes"},
        {"DiffOnlyIn", "only in %1"},
        {"DiffStoredByte", "%1 on both sides, stored differently (1 byte)"},
        {"DiffStoredBytes", "%1 on both sides, stored differently (%2 bytes)"},
        {"SummaryChannel", "1 channel"},
        {"SummaryChannels", "%1 channels"},
        {"SummaryFrequencyMode", "1 frequency-mode field"},
        {"SummaryFrequencyModes", "%1 frequency-mode fields"},
        {"SummarySetting", "1 setting"},
        {"SummarySettings", "%1 settings"},
        {"SummaryOther", "1 other part"},
        {"SummaryOthers", "%1 other parts"},
        {"SummaryAnd", "%1 and %2"},
        {"SummaryComma", "%1, %2"},
        {"WriteChanges", "This write changes %1."},
        {"WriteAsk", "What the radio held is kept as %1. Write now?"},
        {"TheRadio", "the radio"},
    };
    return keys;
}

namespace {
// Key to text, as read from the last language file LoadMessageTable loaded. It is empty until that
// first runs, and after it holds one entry for each ExtraTextKeys key. ExtraText and CurrentWords
// read it.
std::map<std::string, std::string>& ExtraTexts() {
    static std::map<std::string, std::string> texts;
    return texts;
}
}  // namespace

// Looks first at the loaded text, then at the English default, and last returns the key itself.
// Before any language is loaded, "GoOn" gives "Go on?". A key in neither table, such as "Nope",
// shows as "Nope" rather than as nothing.
std::string ExtraText(const std::string& key) {
    const auto it = ExtraTexts().find(key);
    if (it != ExtraTexts().end()) return it->second;
    // A linear search over the table, reached only when the key has no loaded text.
    for (const ExtraTextKey& k : ExtraTextKeys())
        if (key == k.key) return k.english;
    return key;
}

namespace {

// The shipped languages besides English, by their language code.
const std::map<std::string, std::string>& ShippedLanguages() {
    // Only "zh" ships besides English. LanguageForLocale and LanguageCode both map through this
    // table, so an entry added here is known to both.
    static const std::map<std::string, std::string> languages = {{"zh", "Chinese"}};
    return languages;
}

}  // namespace

std::string LanguageForLocale(const std::string& locale) {
    // "zh_CN.UTF-8", "zh.GB18030", "zh@variant": the code ends at the first of these.
    const auto it = ShippedLanguages().find(locale.substr(0, locale.find_first_of("_.@")));
    // "zh_CN.UTF-8" is cut to "zh" and gives "Chinese". "de_DE", "C" and an empty locale find no
    // entry and give "English".
    return it == ShippedLanguages().end() ? "English" : it->second;
}

// The reverse of LanguageForLocale: "Chinese" gives "zh", while "English" and any unknown name
// give "en".
std::string LanguageCode(const std::string& languageName) {
    for (const auto& [code, name] : ShippedLanguages())
        if (name == languageName) return code;
    return "en";
}

// Beside the program, then the user's own, then those installed with the program.
std::string LanguageFilePath(const std::string& languageName) {
    // The file is the language name plus ".Ini", for example "Chinese.Ini". With a ProgramDir of
    // "/usr/bin/", the installed folder normalises to "/usr/share/rk40cps/".
    const std::string file = languageName + ".Ini";
    const std::string installed = (std::filesystem::path(All().ProgramDir) / "../share/rk40cps/").lexically_normal();
    std::vector<std::string> places = {All().ProgramDir, installed};
    try {
        // Inserting at index 1 puts the user's folder between the program's folder and the
        // installed one. Without a folder of the user's own, FileError leaves only the other two
        // places to search.
        places.insert(places.begin() + 1, UserSettingsFolder());
    } catch (const FileError&) {
        // no folder of the user's own: the other two places
    }
    std::error_code ec;
    // Folder and file are joined by plain concatenation, so each place must end in a separator.
    // The error_code form never throws: a place that cannot be examined counts as holding no file.
    for (const std::string& folder : places)
        if (std::filesystem::is_regular_file(folder + file, ec)) return folder + file;
    // When no place holds the file, the path beside the program is given. IniFile reads a missing
    // file as empty, so every key keeps its English default.
    return All().ProgramDir + file;
}

// The file is read once, here. The shared pointer keeps it alive inside the returned lookup, and
// copies of that lookup share it.
WordLookup LanguageWords(const std::string& languageName) {
    auto ini = std::make_shared<const IniFile>(LanguageFilePath(languageName), IniFile::Encoding::Utf8OrGb18030);
    // A key missing from the file gives back the English text the caller passes.
    return [ini](const std::string& section, const std::string& key, const std::string& english) {
        return ini->ReadString(section, key, english);
    };
}

// Each call reads the language file of All().LanguageName anew.
WordLookup CurrentWords() {
    const WordLookup file = LanguageWords(All().LanguageName);
    return [file](const std::string& section, const std::string& key, const std::string& english) {
        // ExtraTexts is consulted when a lookup runs, not when this returns. A "Language" key
        // among the extra texts therefore gives what the latest LoadMessageTable loaded.
        if (section == "Language")
            if (const auto it = ExtraTexts().find(key); it != ExtraTexts().end()) return it->second;
        // Other sections, and "Language" keys not among the extra texts, come from the file.
        return file(section, key, english);
    };
}

// Both tables come from this one read of the file.
void LoadMessageTable(const std::string& languageName) {
    const IniFile ini(LanguageFilePath(languageName), IniFile::Encoding::Utf8OrGb18030);
    TLanguage& lang = Lang();
    // Sets the member named by the member pointer. For example, &TLanguage::Caution sets
    // Lang().Caution to the file's "Caution" value, or to "Caution" when the key is missing.
    for (const MessageKey& m : MessageKeys()) lang.*m.field = ini.ReadString("Language", m.key, m.english);
    ExtraTexts().clear();
    // After this, ExtraTexts holds exactly one entry for each ExtraTextKeys key.
    for (const ExtraTextKey& k : ExtraTextKeys()) ExtraTexts()[k.key] = ini.ReadString("Language", k.key, k.english);
}

// Appends to both vectors without clearing them.
void LoadLanguageList(std::vector<std::string>& displayNames, std::vector<std::string>& fileNames) {
    // Display names may come from the original platform's files, in its code page.
    const IniFile ini(ReadableSettingsFilePath(), IniFile::Encoding::Utf8OrGb18030);
    // The "Language" key lists the language file names. ReadString leaves a quoted list such as
    // "A"|"B" whole, so that SplitList can split it.
    for (std::string& name : SplitList(ini.ReadString(SettingsSection, "Language", DefaultLanguageList)))
        fileNames.push_back(std::move(name));
    // Display names come from the key named after the current language, so the names read in that
    // language; both keys default to DefaultLanguageList.
    for (std::string& name : SplitList(ini.ReadString(SettingsSection, All().LanguageName, DefaultLanguageList)))
        displayNames.push_back(std::move(name));
}

// Replaces only the first occurrence of each marker, in the order %1, %2, %3. Filled("Page %1 of
// %2", "3", "7") gives "Page 3 of 7", and "%2 holds %1" fills correctly whatever the markers'
// order. A missing marker leaves its argument unused. Each search starts from the text's
// beginning, so a marker brought in by an earlier argument is replaced in turn.
std::string Filled(std::string text, const std::string& first, const std::string& second, const std::string& third) {
    if (const auto at = text.find("%1"); at != std::string::npos) text.replace(at, 2, first);
    if (const auto at = text.find("%2"); at != std::string::npos) text.replace(at, 2, second);
    if (const auto at = text.find("%3"); at != std::string::npos) text.replace(at, 2, third);
    return text;
}

std::string FrequencyRefusal(const RadioDocument& doc) {
    // The ErrRange message, then on its own line "Bands: <BandList> MHz".
    return Lang().ErrRange + "\n" + Filled(ExtraText("Bands"), BandList(doc));
}

// First builds where the value lies, according to the kind of record, then picks the sentence.
std::string RepairText(const ValueRepair& r) {
    const WordLookup words = CurrentWords();
    std::string where;
    switch (r.kind) {
        case ValueRepair::Kind::Channel:
            where = Filled(ExtraText("RepairChannel"), std::to_string(r.record), ColumnTitleText(words, r.column));
            break;
        case ValueRepair::Kind::FrequencyMode:
            where = Filled(ExtraText("RepairFrequencyMode"), r.record == Layout::VfoA ? "A" : "B",
                           ColumnTitleText(words, r.column));
            break;
        case ValueRepair::Kind::Setting: {
            const SettingField* f = FindSetting(r.window, r.control);
            const std::string section = SettingWindowSection(r.window);
            where = Filled(ExtraText("RepairSetting"), words(section, section + ".Caption", SettingWindowTitle(r.window)),
                           f ? PlainLabel(SettingLabelText(words, *f)) : r.control);
            break;
        }
    }
    // Checked in this order: outside the bands and kept names only the old value; an empty old
    // value names only the new one; anything else names both. For example, an empty old value and
    // a new "446.00625" give "<where>: nothing stored; shown as 446.00625."
    if (r.outsideBands && r.Kept()) return Filled(ExtraText("RepairOutsideKept"), where, r.before);
    if (r.before.empty()) return Filled(ExtraText("RepairEmpty"), where, r.after);
    return Filled(ExtraText(r.outsideBands ? "RepairOutside" : "Repaired"), where, r.before, r.after);
}

// r.field is dereferenced, so it must be set.
std::string MovedReferenceText(const ChannelReference& r) {
    const WordLookup words = CurrentWords();
    const SettingField& f = *r.field;
    const std::string section = SettingWindowSection(f.window);
    const std::string label = PlainLabel(SettingLabelText(words, f));
    // Channel 5 named "Base" reads "5 (Base)"; an empty name gives just "5".
    const std::string channel = std::to_string(r.from) + (r.name.empty() ? "" : " (" + r.name + ")");
    // A nonzero r.to means the reference moved with its channel.
    if (r.to != 0) return Filled(ExtraText("ReferenceFollows"), label, channel, std::to_string(r.to));
    // r.to of 0 means the channel was deleted. The new value is shown as the control's first item,
    // taken from "<control>.0" in the language file or else f.items.front(), so items must not be
    // empty.
    return Filled(ExtraText("ReferenceCleared"), label, channel, words(section, f.control + ".0", f.items.front()));
}
