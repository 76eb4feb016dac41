// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An editable tone list as the channel windows use it: the tone choice list,
// the tone text rule, a typed tone normalised when it is committed (picked,
// Enter, or left), and the tone picker on a double-click.

#include <functional>

class QComboBox;

// `committed` runs after each commit, once the list shows the normalised
// text ("None", item 0, for no tone).
void SetUpToneField(QComboBox* list, std::function<void()> committed);
