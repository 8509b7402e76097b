// The report's lines of asterisks.
#pragma once

#include <string>

namespace vorm {

// The item is a blank and 48 asterisks, so the free-format line has two blanks.
inline const std::string kStars48 = std::string(1, ' ').append(48, '*');

}  // namespace vorm
