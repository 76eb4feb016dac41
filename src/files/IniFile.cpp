// SPDX-License-Identifier: GPL-3.0-or-later
#include "IniFile.h"

// The Debian package ships SimpleIni without its UTF conversion helper; we keep
// texts as UTF-8 bytes, so no conversion is needed.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <algorithm>
#include <cctype>

#include "LegacyText.h"
#include "SafeFile.h"

namespace {

constexpr std::size_t MaxIniSize = 16 * 1024 * 1024;
constexpr std::string_view Bom = "\xEF\xBB\xBF";

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view TrimBlanks(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// One line of the file, without its line ending, as SimpleIni reads it.
struct Line {
    std::string text;
    std::string ending;  // "\n", "\r\n" or "" for a last line without one

    // A line that opens a section gives its name; a broken header ("[Ports"
    // without "]") ends the section before it and opens none ("").
    bool IsSection(std::string& name) const {
        const std::string_view t = TrimBlanks(text);
        if (t.empty() || t.front() != '[') return false;
        const auto close = t.find(']');
        name = close == std::string_view::npos ? std::string() : Lower(TrimBlanks(t.substr(1, close - 1)));
        return true;
    }
    bool IsKey(const std::string& lowerKey) const {
        const std::string_view t = TrimBlanks(text);
        if (t.empty() || t.front() == ';' || t.front() == '#' || t.front() == '[') return false;
        const auto eq = t.find('=');
        return eq != std::string_view::npos && Lower(TrimBlanks(t.substr(0, eq))) == lowerKey;
    }
    bool IsBlank() const { return TrimBlanks(text).empty(); }
};

std::vector<Line> SplitLines(std::string_view text) {
    std::vector<Line> lines;
    while (!text.empty()) {
        const auto nl = text.find('\n');
        Line line;
        std::string_view body = nl == std::string_view::npos ? text : text.substr(0, nl);
        if (nl != std::string_view::npos) {
            line.ending = "\n";
            if (!body.empty() && body.back() == '\r') {
                body.remove_suffix(1);
                line.ending = "\r\n";
            }
        }
        line.text = body;
        lines.push_back(std::move(line));
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
    }
    return lines;
}

}  // namespace

std::string ApplyIniWrites(const std::string& original, const std::vector<IniWrite>& writes) {
    std::string_view text = original;
    const bool bom = text.substr(0, Bom.size()) == Bom;
    if (bom) text.remove_prefix(Bom.size());
    std::vector<Line> lines = SplitLines(text);
    // New lines take the ending the file already uses.
    std::string newline = "\n";
    for (const Line& l : lines)
        if (!l.ending.empty()) {
            newline = l.ending;
            break;
        }

    for (const IniWrite& w : writes) {
        const std::string section = Lower(TrimBlanks(w.section)), key = Lower(TrimBlanks(w.key));
        std::size_t insertAt = lines.size();
        bool inSection = false, sectionSeen = false, written = false;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            std::string name;
            if (lines[i].IsSection(name)) {
                inSection = !name.empty() && name == section;
                sectionSeen = sectionSeen || inSection;
                if (inSection) insertAt = i + 1;
                continue;
            }
            if (!inSection) continue;
            if (lines[i].IsKey(key)) {
                // The key as spelled and the blanks after "=" stay.
                const std::string& t = lines[i].text;
                const std::size_t value = t.find_first_not_of(" \t", t.find('=') + 1);
                lines[i].text = t.substr(0, value == std::string::npos ? t.size() : value) + w.value;
                written = true;
            }
            if (!lines[i].IsBlank()) insertAt = i + 1;
        }
        if (written) continue;
        std::vector<Line> added;
        if (!sectionSeen) {
            if (!lines.empty() && !lines.back().IsBlank()) added.push_back({"", newline});
            added.push_back({"[" + w.section + "]", newline});
            insertAt = lines.size();
        }
        added.push_back({w.key + "=" + w.value, newline});
        // The line before the insertion point must end before the new ones begin.
        if (insertAt > 0 && lines[insertAt - 1].ending.empty()) lines[insertAt - 1].ending = newline;
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), added.begin(), added.end());
    }

    std::string out = bom ? std::string(Bom) : std::string();
    for (const Line& l : lines) out += l.text + l.ending;
    return out;
}

struct IniFile::Impl {
    CSimpleIniA ini{/*utf8*/ true, /*multiKey*/ false, /*multiLine*/ false};
    void Load(const std::string& text) {
        ini.Reset();
        ini.LoadData(text.data(), text.size());
    }
};

IniFile::IniFile(std::string path, Encoding encoding) : path_(std::move(path)), impl_(std::make_unique<Impl>()) {
    try {
        text_ = ReadFileBytes(path_, MaxIniSize);
    } catch (const std::exception&) {
        // Missing, unreadable or not a file: every key takes its default.
    }
    if (encoding == Encoding::Utf8OrGb18030 && !IsValidUtf8(text_)) text_ = Gb18030ToUtf8(text_);
    // A NUL byte would end the text for the reader but not for the writer;
    // a text file holds none.
    text_.erase(std::remove(text_.begin(), text_.end(), '\0'), text_.end());
    impl_->Load(text_);
}

IniFile::~IniFile() = default;

std::string IniFile::ReadString(const std::string& section, const std::string& key, const std::string& def) const {
    const char* value = impl_->ini.GetValue(section.c_str(), key.c_str(), nullptr);
    if (!value) return def;
    // As on the original platform, quotes keep the blanks at a value's ends ("Port: ").
    const std::string text = value;
    // A list of quoted items ("A"|"B") is left whole for SplitList.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"' &&
        text.find('"', 1) == text.size() - 1)
        return text.substr(1, text.size() - 2);
    return text;
}

void IniFile::WriteString(const std::string& section, const std::string& key, const std::string& text) {
    // A value is one line.
    std::string value = text;
    std::replace_if(value.begin(), value.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    impl_->ini.SetValue(section.c_str(), key.c_str(), value.c_str());
    writes_.push_back({section, key, value});
}

void IniFile::Save() {
    const std::string text = ApplyIniWrites(text_, writes_);
    WriteFileSafely(path_, text);
    text_ = text;
    writes_.clear();
}
