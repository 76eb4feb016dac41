// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// INI files the way the radio software has always used them: sections and keys
// match without regard to case, values are UTF-8 (a byte-order mark is
// skipped). Saving changes only the lines of the keys written: comments,
// other sections, other keys and lines the program does not understand stay
// exactly as they were.

#include <memory>
#include <string>
#include <vector>

struct IniWrite {
    std::string section, key, value;
};

// The text with the lines of the written keys changed: an existing key line
// keeps its key as spelled and gets the new value; a missing key is added
// after the last line of its section; a missing section is appended. Every
// other line, its line ending and a byte-order mark stay as they are.
std::string ApplyIniWrites(const std::string& text, const std::vector<IniWrite>& writes);

class IniFile {
public:
    enum class Encoding {
        Utf8,
        // Language files written on the original platform are in its legacy
        // code page; a file that is not valid UTF-8 is read as GB18030.
        Utf8OrGb18030,
    };

    // A missing, unreadable or non-regular file reads as empty.
    explicit IniFile(std::string path, Encoding encoding = Encoding::Utf8);
    ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    // A value in one pair of double quotes is read without them, keeping its blanks.
    std::string ReadString(const std::string& section, const std::string& key, const std::string& def) const;
    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    // Writes the file safely (see SafeFile.h); throws FileError.
    void Save();
    const std::string& Path() const { return path_; }

private:
    struct Impl;
    std::string path_;
    std::string text_;  // the file as read (or last saved), as UTF-8
    std::vector<IniWrite> writes_;
    std::unique_ptr<Impl> impl_;
};
