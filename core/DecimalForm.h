// The decimal form behind formatResult: at most 15 significant digits and a
// decimal exponent E, so that |v| ~ 0.D1...Dn * 10^E.
//
//   decimalForm(3.5)   == {digits 35, count 2, exponent 1, negative false}
//   decimalForm(-1e15) == {digits 1, count 1, exponent 16, negative true}
#pragma once

#include <cstdint>

namespace vortela {

struct DecimalForm {
    std::uint64_t digits = 0; // D1...Dn as an integer, no trailing zeros
    int count = 0;            // n, 1..15
    int exponent = 0;         // E
    bool negative = false;
    friend constexpr bool operator==(const DecimalForm&, const DecimalForm&) = default;
};

// Requires a finite, non-zero value.
DecimalForm decimalForm(double value) noexcept;

} // namespace vortela
