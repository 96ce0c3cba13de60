// The pixel size a one-line text is drawn at so that a label shows it whole:
// its font's own size where it fits, else the largest smaller size at which
// it fits, but never below a floor. Below the floor the text keeps the
// floor's size and the label's rule for a text too wide applies. A text
// fits when it is narrower than the label: it keeps a pixel clear of the
// edge it is not aligned to, as a text just flush with that edge could not
// be told from a cut one.
//
//   // A face whose characters are half as wide as its size, a 100-pixel label:
//   fittedSize(100, 16, 8, widthAt("12345678901"))  == 16  // 88 px wide
//   fittedSize(100, 16, 8, widthAt("123456789012345")) == 13  // 97 px at 13
//   fittedSize(100, 16, 8, widthAt(40 digits)) == 8          // the floor
//
// `widthAt(size)` gives the text's width at a pixel size as the text
// drawing lays it out; sizes are tried from the largest down, since hinting
// may make a smaller size no narrower.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vortela::platform {

int fittedSize(int width, int size, int floor, const std::function<int(int size)>& widthAt);

// The floor for texts that must all be shown whole: the largest size, up
// to `size`, at which every one of them fits (1 if none does). Without
// texts, `size` itself.
int wholeTextsSize(int width, int size, const std::vector<std::string>& texts,
                   const std::function<int(int size, std::string_view text)>& widthAt);

} // namespace vortela::platform
