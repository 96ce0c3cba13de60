// The parts of TLabel that every backend shares: when its state really
// changes.
#include "ui/platform/TLabel.h"

#include <algorithm>
#include <utility>

namespace vortela::platform {

void TLabel::setCaption(std::string caption) {
    if (caption == caption_) {
        return;
    }
    caption_ = std::move(caption);
    captionReplaced();
}

void TLabel::appendToCaption(char c) {
    caption_ += c;
    captionAppended(c);
}

void TLabel::setAlignment(TAlignment alignment) {
    alignment_ = alignment;
    repaint();
}

void TLabel::setWholeTexts(std::vector<std::string> texts) {
    wholeTexts_ = std::move(texts);
    longestWholeText_ = 0;
    for (const std::string& text : wholeTexts_) {
        longestWholeText_ = std::max(longestWholeText_, text.size());
    }
    wholeTextsReplaced();
}

void TLabel::setColor(TColor color) {
    color_ = color;
    repaint();
}

} // namespace vortela::platform
