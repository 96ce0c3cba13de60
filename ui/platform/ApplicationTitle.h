// The application's title, derived from the path of its program file: the
// file name without its folders and without anything from its first full
// stop on, every character after the first in lower case, by the rules the
// caller passes (ASCII's unless it passes the system's).
//
//   titleFromPath("/opt/Tools/CALC.EXE")     == "Calc"
//   titleFromPath("/opt/Tools.old/my.calc")  == "my"
//   titleFromPath("C:\\Tools\\CALC.EXE", '\\') == "Calc"
//   titleFromPath("/opt/X\xC3\x89Y", '/', qt::lowerAfterFirst) == "X\xC3\xA9y"  // XÉY, Xéy
//
// Only the first 255 characters of the path count, as in the fixed-size
// buffer the path is fetched into; the folder separator and the full stop
// are matched as single bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vortela::platform {

inline constexpr std::size_t maxProgramPathLength = 255;

// The name with every character after the first in lower case.
using LowerAfterFirst = std::string (*)(std::string_view name);

// Lower case for A to Z alone.
std::string asciiLowerAfterFirst(std::string_view name);

std::string titleFromPath(std::string_view path, char separator = '/',
                          LowerAfterFirst lowerAfterFirst = asciiLowerAfterFirst);

} // namespace vortela::platform
