// The widest texts formatResult writes for the results the calculator
// computes, so that a display can be made to show every result whole.
//
// A result is zero or a magnitude from 2^-31 to 2^62 (a sum, difference,
// product or quotient of two 32-bit operands), with up to 15 significant
// digits and either sign. For each layout formatResult has, the text with
// the most characters of each kind is given once per digit 1..9, every free
// digit that digit: whichever digit a face draws widest, one of the texts
// is at least as wide as any result of that layout, character for
// character.
//
//   widestResults('.') holds "-0.000777777777777777" (fixed, below 0.001),
//   "-7.77777777777777E-77" (the smallest exponent has two digits),
//   "-7.77777777777777E77" and "-77777777777777.7" (as many digits as
//   "-306783378.142857").
#pragma once

#include <string>
#include <vector>

namespace vortela {

std::vector<std::string> widestResults(char separator);

} // namespace vortela
