/*
 * Measures the screen's vertical pixels per inch and the height of a text, each through a screen
 * device context borrowed for that one call.
 */
#include "ui/platform/Backend.h"

#include "ui/platform/win32/Conversions.h"

namespace vortela::platform::backend {

int systemPixelsPerInch() {
    const HDC screen = GetDC(nullptr);
    const int pixelsPerInch = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    ReleaseDC(nullptr, screen);
    return pixelsPerInch;
}

int measureTextHeight(const TFont& font, std::string_view text) {
    const HDC screen = GetDC(nullptr);
    const HFONT handle = win32::createFont(font);
    const HGDIOBJ previous = SelectObject(screen, handle);
    SIZE size{};
    GetTextExtentPoint32A(screen, text.data(), static_cast<int>(text.size()), &size);
    // GDI must not delete a font still selected into a device context, so the previous one goes
    // back first.
    SelectObject(screen, previous);
    DeleteObject(handle);
    ReleaseDC(nullptr, screen);
    return size.cy;
}

} // namespace vortela::platform::backend
