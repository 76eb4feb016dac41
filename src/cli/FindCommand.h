// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// rk40cli find and --port auto: every present port probed at once for a
// radio, as the port dialog's Find Radio does.

#include <string>

// One line a port (or one JSON document); exit 0 when a radio answered, 1 when none did.
int FindRadios(bool json);
// The only port where a radio answered; throws with the ports listed when
// several answered, or with the diagnosis when none did.
std::string AutoPort();
