// Where the part of a right-justified one-line caption that a label of a
// given width can show begins, so that only that tail is measured and drawn.
//
// The caption is measured piece by piece from its end until the pieces are
// at least `width` wide. A piece holds as many characters as `width` takes
// of average ones, so a display of digits is measured in one go. No cut
// falls between an "&" and the character it marks, or inside "&&": a cut
// comes right after a character that is not an "&", where the accelerator
// rule starts afresh, so every piece reads as it does in the whole text.
//
//   // 10-pixel characters, a 25-pixel label:
//   visibleTailStart("123456789", 25, 10, measure) == 6   // "789"
//   visibleTailStart("12", 25, 10, measure) == 0          // all of it
//
// `measure` gives the width of a piece as the text drawing lays it out.
// The caller draws the whole text instead while it holds a line break or
// anything else that makes its tail depend on its beginning.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace vortela::platform {

std::size_t visibleTailStart(std::string_view text, int width, int averageCharWidth,
                             const std::function<int(std::string_view piece)>& measure);

} // namespace vortela::platform
