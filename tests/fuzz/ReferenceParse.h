// A second reading of the operand grammar, for checking parseOperand.
//
// Written the other way round from the core: prefixes and the sign are
// peeled off as whole strings, and the digits left are handed to
// std::from_chars, which must take them all.
//
//   referenceParseOperand("   -41")    == -41
//   referenceParseOperand("$80000000") == -2147483648
//   referenceParseOperand("+0x1F")     == std::nullopt
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vortela::fuzz {

// The operand a text stands for, or nothing when it is not one.
std::optional<std::int32_t> referenceParseOperand(std::string_view text);

} // namespace vortela::fuzz
