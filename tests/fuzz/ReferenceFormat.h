// A slow, exact model of how a result is written, for checking formatResult.
//
// Every rounding is done on exact big integers taken from the double's exact
// binary value: the scaled value y = |v| * 10^s to a 64-bit significand, then
// to an integer N, then N's 18 digits to 15 by the 16th; the text is laid out
// from those digits as strings. The decimal exponent behind s is counted on
// the digits of a power of two, not estimated as the core does, and all the
// roundings go through one exact division. It shares no code with the core.
//
//   referenceFormatResult(111.0 / 121.0, '.') == "0.917355371900827"
//   referenceFormatResult(1e15, ',')          == "1E15"
//
// Only zero and magnitudes from 2^-31 to 2^62 are modelled: the values the
// calculator produces. Throws std::logic_error where the rules themselves
// break down (N not of 18 digits), so that a check can report it.
#pragma once

#include <string>

namespace vortela::fuzz {

// Whether `value` lies in the modelled range: zero, or 2^-31 <= |v| <= 2^62.
bool inResultRange(double value);

std::string referenceFormatResult(double value, char separator);

// The model's last steps, for a reference that makes the 18 digits another
// way: N's digits `eighteen` (exactly 18, the first not zero), with
// |v| ~ 0.N * 10^exponent, cut to 15 by the 16th digit and laid out.
//   referenceTextOfDigits("350000000000000000", 1, false, '.') == "3.5"
std::string referenceTextOfDigits(const std::string& eighteen, int exponent, bool negative,
                                  char separator);

} // namespace vortela::fuzz
