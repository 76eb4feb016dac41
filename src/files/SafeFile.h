// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whole-file writes that never destroy the previous file: the new content goes
// to a temporary file beside the target, is flushed to disk, and only then
// renamed over the target. On any failure the old file is left as it was and
// a FileError says why.
//
// A save respects the file it replaces: a path through symbolic links saves
// into the file the links lead to; a file the user may not write, and a path
// that is not a regular file (a FIFO, a device, a socket), are refused and
// left alone; a file with several hard links is rewritten in place, so every
// name keeps seeing it.

#include <string>
#include <string_view>

void WriteFileSafely(const std::string& path, std::string_view content);

// Throws the FileError WriteFileSafely would raise for `path` before any byte
// is written: for commands that must not do their work (talking to a radio)
// and only then find that the result cannot be saved.
void CheckWritable(const std::string& path);

// The whole file, or at most `limit` bytes of it; throws FileError. A path
// that is not a regular file is refused at once instead of waiting on it.
std::string ReadFileBytes(const std::string& path, std::size_t limit);

// The same from an open stream (standard input) until its end; `name` names
// it in a FileError.
std::string ReadStreamBytes(int fd, const std::string& name, std::size_t limit);
// All of `content` to an open stream (standard output); throws FileError.
void WriteStreamBytes(int fd, const std::string& name, std::string_view content);

// A save cut short (the program killed between writing and renaming) leaves
// its temporary file beside the target: for such a name, of a process that
// is gone, the target's file name; otherwise "". Only names of exactly the
// pattern saves use are recognised.
std::string CutShortSaveOf(const std::string& name);
// Removes `path` when it is a regular file (never a link's target or a folder).
void RemoveRegularFile(const std::string& path);

// The file a path names once its symbolic links are followed (the path
// itself when it is no link; a link to a missing file gives that file).
std::string FollowLinks(const std::string& path);
