// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <stdexcept>

// A value a field cannot take (an unknown list item, a text that is no
// number); the message names the field and what it takes.
class FieldValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A frequency that lies in no enabled band (or is no number) where a
// frequency must be: refused, nothing changed. The caller names the bands.
class FrequencyRefused : public std::runtime_error {
public:
    FrequencyRefused() : std::runtime_error("frequency outside the bands") {}
};
