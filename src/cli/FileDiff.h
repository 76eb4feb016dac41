#pragma once
// `diff`: two data files compared byte for byte, as they would go into a
// radio. Differences a user can see are named by channel and field; every
// other differing byte is listed by its offset.

#include <functional>
#include <string>

// `open` fills the image from a data file (throwing what Open throws); the
// raw bytes are read separately. Writes the differences to stdout and
// returns their number.
int DiffDataFiles(const std::string& a, const std::string& b, const std::function<void(const std::string&)>& open);
