// Arithmetic with a 64-bit significand, done on exact integers so that every
// compiler and processor gives the same bits.
//
// divideExtended(a, b) is a / b rounded to nearest-even with a 64-bit
// significand, then rounded again to nearest-even to a double:
//   divideExtended(478783212, 168870712) == 0x1.6ae8058d9dce2p+1
// whereas 478783212.0 / 168870712.0 gives 0x1.6ae8058d9dce1p+1.
#pragma once

#include <cstdint>

namespace vortela {

// Requires finite a and b, b != 0, and a quotient that is zero or lies in the
// normal range of a double; the calculator's operands (32-bit integers) always
// meet this.
double divideExtended(double a, double b) noexcept;

} // namespace vortela
