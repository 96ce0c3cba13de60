// The two conversions between display text and numbers, and the decimal
// symbol they depend on.
//
// parseOperand reads a 32-bit signed integer, decimal or hexadecimal:
//   parseOperand("   12")      == 12
//   parseOperand("-2147483648") == -2147483648
//   parseOperand("$FFFFFFFF")  == -1          ("$", "x", "X", "0x", "0X")
//   parseOperand("3.51")       throws EConvertError
//                              "'3.51' is not a valid integer value"
// Only leading blanks (code 32) are skipped; a sign never precedes a
// hexadecimal prefix; anything after the digits fails.
//
// formatResult writes a double in general format with at most 15 significant
// digits: 18 digits first (through one rounding to a 64-bit significand), then
// 15, with a tie on the 16th digit going away from zero.
//   formatResult(3.5)                 == "3.5"
//   formatResult(1.0 / 3)             == "0.333333333333333"
//   formatResult(1e15)                == "1E15"
//   formatResult(0.00005)             == "5E-5"
//   formatResult(-0.0)                == "0"
//   formatResult(3.5, ',')            == "3,5"
// Fixed notation for decimal exponents -3..15 (0.0001 up to below 1E15),
// scientific otherwise; no plus sign, no leading exponent zeros, no trailing
// fraction zeros. Infinities are "INF" / "-INF", NaNs "NAN".
//
// Neither conversion reads the C library's locale.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vortela {

std::int32_t parseOperand(std::string_view text);

// The room formatResult's buffer form needs. Texts are shorter (at most 22
// bytes, as "-1.23456789012345E-308"), but it moves digits in whole 16-byte
// blocks, so bytes past the text's end, within this room, may change too.
inline constexpr std::size_t maxResultLength = 32;

// Writes the text into `out` (maxResultLength bytes, no terminator) and
// returns its length.
std::size_t formatResult(double value, char separator, char* out) noexcept;

std::string formatResult(double value, char separator);

// Uses the global decimalSeparator.
std::string formatResult(double value);

// The character between integer and fraction digits of a result; "." until
// readDecimalSeparator finds another.
extern char decimalSeparator;

// Sets decimalSeparator from the user's locale: the numeric locale that the
// environment selects (LC_ALL, LC_NUMERIC, LANG) on POSIX systems, the
// thread's locale on Windows. A symbol that is not exactly one byte, or none,
// gives ".". The process locale is neither read nor changed.
void readDecimalSeparator();

// The symbol readDecimalSeparator would choose, without storing it.
char localeDecimalSeparator();

} // namespace vortela
