/*
 * Turns the widget layer's fonts and colours into GDI objects and values. Colours go through one
 * mapping to system colour indexes, looked up afresh on each call, so a changed scheme shows at
 * the next paint.
 */
#include "ui/platform/win32/Gdi.h"

namespace vortela::platform::win32 {

HFONT createFont(const TFont& font) {
    // A negative height is the character height, a positive one the cell
    // height: CreateFont reads it the same way.
    return CreateFontA(font.height, 0, 0, 0, font.style.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                       FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, font.name.c_str());
}

namespace {

int systemColorIndex(TColor color) {
    switch (color) {
    case TColor::clBtnFace:
        return COLOR_BTNFACE;
    case TColor::clWindowText:
        return COLOR_WINDOWTEXT;
    case TColor::clWhite:
        break;
    }
    // No system index: zero would not do as the mark, being a valid index itself. clWhite gives
    // -1, so colorOf returns RGB(255, 255, 255) in every scheme.
    return -1;
}

} // namespace

COLORREF colorOf(TColor color) {
    const int index = systemColorIndex(color);
    return index >= 0 ? GetSysColor(index) : RGB(255, 255, 255);
}

HBRUSH brushOf(TColor color) {
    const int index = systemColorIndex(color);
    if (index >= 0) {
        return GetSysColorBrush(index);
    }
    // Made on the first request and shared by later ones, so callers must not delete it.
    static const HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    return white;
}

namespace {

TRgb toRgb(COLORREF color) {
    return {GetRValue(color), GetGValue(color), GetBValue(color)};
}

bool highContrastOn() {
    HIGHCONTRASTW settings{};
    settings.cbSize = sizeof settings;
    // A failed query counts as high contrast off.
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof settings, &settings, 0) != FALSE &&
           (settings.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

} // namespace

TextColours readableColours(TColor background, TColor text) {
    const ColourScheme scheme{
        {toRgb(GetSysColor(COLOR_WINDOW)), toRgb(GetSysColor(COLOR_WINDOWTEXT))}, highContrastOn()};
    // Qualified because this namespace's own readableColours hides the outer one, which makes the
    // choice.
    return platform::readableColours({toRgb(colorOf(background)), toRgb(colorOf(text))}, scheme);
}

} // namespace vortela::platform::win32
