// Fixed, seeded inputs shaped like what the calculator really sees.
//
//   resultValues()  sums, differences, products and quotients of random 32-bit
//                   operands, mixed with short everyday operands
//   displayTexts()  short and 10-digit decimal texts, a few hexadecimal ones
#pragma once

#include <string>
#include <vector>

namespace vortela::bench {

const std::vector<double>& resultValues();
const std::vector<std::string>& displayTexts();

} // namespace vortela::bench
