// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A closed list or a spin box under the mouse wheel does not change its value
// unless the user has clicked (or tabbed) into it: the wheel scrolls the
// window around it instead. Installed once for the whole application.

class QObject;

void InstallWheelGuard(QObject* owner);  // lives as long as `owner`
