// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <cstdlib>
#include <string>

// A fresh folder per test, removed afterwards.
class TempDir {
public:
    // mkdtemp replaces the Xs with unique characters and creates the folder for the current user
    // only.
    TempDir() {
        std::string templ = (std::filesystem::temp_directory_path() / "rk40-test-XXXXXX").string();
        path_ = ::mkdtemp(templ.data());
    }
    // remove_all deletes links without following them, so targets outside the folder stay.
    ~TempDir() { std::filesystem::remove_all(path_); }
    // Returns a plain string, so results can be joined with + and passed to functions that take
    // strings.
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    // The trailing slash lets callers append names by simple string joining.
    std::string Dir() const { return path_.string() + "/"; }

    static void Write(const std::string& path, const std::string& content) {
        // The temporary stream truncates any existing file and is closed at the end of the
        // statement.
        std::ofstream(path, std::ios::binary) << content;
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        // Reads every byte. A file that cannot be opened gives an empty string.
        return {std::istreambuf_iterator<char>(in), {}};
    }

private:
    std::filesystem::path path_;
};

// Points XDG_CONFIG_HOME into a test's own folder while it lives, so the
// per-user settings folder is the test's.
class UserConfigIn {
public:
    // The earlier value is kept so the destructor can put it back.
    explicit UserConfigIn(const std::string& folder) {
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) old_ = old;
        ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    }
    ~UserConfigIn() {
        if (old_.empty())
            ::unsetenv("XDG_CONFIG_HOME");
        else
            ::setenv("XDG_CONFIG_HOME", old_.c_str(), 1);
    }
    // Copies are forbidden, so the variable is restored only once.
    UserConfigIn(const UserConfigIn&) = delete;
    UserConfigIn& operator=(const UserConfigIn&) = delete;

private:
    std::string old_;
};
