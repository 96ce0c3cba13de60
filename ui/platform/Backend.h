// What the portable part of the widget layer asks of its backend: facts about
// the system that the backend alone can measure. Each backend defines these.
//
//   systemPixelsPerInch()                        == 96 on an unscaled screen
//   measureTextHeight({"MS Sans Serif", -11}, "0") == 13 with the original font
#pragma once

#include "ui/platform/Graphics.h"

#include <string_view>

namespace vortela::platform::backend {

// The logical pixels per inch that fonts are sized with, after any scaling
// the toolkit does on its own (a 2x screen still reports 96 in Qt).
int systemPixelsPerInch();

// The height of `text` in `font`, in the same logical pixels: the font's
// ascent plus descent, as a text line of it takes.
int measureTextHeight(const TFont& font, std::string_view text);

} // namespace vortela::platform::backend
