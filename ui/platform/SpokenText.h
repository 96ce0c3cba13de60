// The caption of a label as a screen reader hears it: whole up to
// TLabel::spokenLength characters; a longer one as "…" followed by its last
// spokenLength characters. In the backend's own text type, into which
// `convert` turns 8-bit text and of which `ellipsis` is "…":
//
//   spokenText(caption, QString(QChar(0x2026)), fromLatin1)
//   spokenText(caption, std::wstring(L"\u2026"), widenAnsi)
#pragma once

#include "ui/platform/TLabel.h"

#include <string_view>

namespace vortela::platform {

template <class Text, class Convert>
Text spokenText(std::string_view caption, const Text& ellipsis, Convert convert) {
    if (caption.size() <= TLabel::spokenLength) {
        return convert(caption);
    }
    return ellipsis + convert(caption.substr(caption.size() - TLabel::spokenLength));
}

} // namespace vortela::platform
