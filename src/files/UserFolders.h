// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user's own folders for this program, as the freedesktop base
// directories say: the variable when it holds an absolute path, otherwise
// the usual place under $HOME. Without either it throws FileError: a folder
// shared by every user is never taken instead.

#include <string>

// "XDG_CONFIG_HOME", ".config" gives $XDG_CONFIG_HOME/RK40Cps or ~/.config/RK40Cps.
std::string UserFolder(const char* variable, const char* underHome);
