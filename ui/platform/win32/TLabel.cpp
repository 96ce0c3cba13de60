#include "ui/platform/TLabel.h"

#include "ui/platform/SpokenText.h"
#include "ui/platform/TApplication.h"
#include "ui/platform/TForm.h"
#include "ui/platform/TextFit.h"
#include "ui/platform/VisibleTail.h"
#include "ui/platform/win32/Accessibility.h"
#include "ui/platform/win32/Conversions.h"
#include "ui/platform/win32/Handles.h"
#include "ui/platform/win32/Impl.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace vortela::platform {

namespace {

// Posted to the label after a change of its caption: the changes of one
// message are announced once, after it, when the keys it enabled and
// disabled (and with them the focus) are settled.
constexpr UINT announceCaption = WM_APP + 1;

bool isWholeTextMark(char c) {
    return c == '\n' || c == '\r' || c == '\t';
}

LabelImpl& labelImpl(const TLabel& label) {
    return static_cast<LabelImpl&>(label.impl());
}

UINT alignmentFlag(TAlignment alignment) {
    switch (alignment) {
    case TAlignment::taLeftJustify:
        return DT_LEFT;
    case TAlignment::taRightJustify:
        return DT_RIGHT;
    case TAlignment::taCenter:
        return DT_CENTER;
    }
    return DT_LEFT;
}

int textWidth(HDC dc, std::string_view piece) {
    const int length = static_cast<int>(piece.size());
    if (piece.find('&') == std::string_view::npos) {
        SIZE size{};
        GetTextExtentPoint32A(dc, piece.data(), length, &size);
        return static_cast<int>(size.cx);
    }
    RECT bounds{0, 0, 0, 0};
    DrawTextA(dc, piece.data(), length, &bounds, DT_CALCRECT | DT_SINGLELINE);
    return static_cast<int>(bounds.right - bounds.left);
}

// Where the drawn part of the caption begins: only a right-justified
// caption without line breaks or tabs keeps its last characters where they
// are whatever precedes them.
std::size_t firstDrawn(const TLabel& label, HDC dc, int width) {
    const std::string_view caption = label.caption();
    if (label.alignment() != TAlignment::taRightJustify || labelImpl(label).wholeTextMarks != 0) {
        return 0;
    }
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    // A character's width to spare: the character cut at the left edge is
    // drawn, and so is the ink that a glyph further left throws into view.
    return visibleTailStart(caption, width + metrics.tmMaxCharWidth, metrics.tmAveCharWidth,
                            [dc](std::string_view piece) { return textWidth(dc, piece); });
}

// The label's font at another pixel size; the caller deletes it.
HFONT fontAt(const TLabel& label, int pixels) {
    TFont font = label.font();
    font.height = -pixels;
    return win32::createFont(font);
}

// The font the caption is drawn in: the label's own where the caption fits
// in it (see TLabel::setWholeTexts), else one at the size that fits.
HFONT drawnFont(const TLabel& label, HDC dc, HFONT designed, int width) {
    LabelImpl& impl = labelImpl(label);
    const int size = label.font().pixelSize();
    const std::string& caption = label.caption();
    if (label.wholeTexts().empty() || impl.wholeTextMarks != 0) {
        return designed;
    }
    const auto widthAt = [&](int pixels, std::string_view text) {
        if (pixels == size) {
            SelectObject(dc, designed);
            return textWidth(dc, text);
        }
        const HFONT font = fontAt(label, pixels);
        SelectObject(dc, font);
        const int measured = textWidth(dc, text);
        SelectObject(dc, designed);
        DeleteObject(font);
        return measured;
    };
    const bool longerThanAny = caption.size() > label.longestWholeText();
    if (!longerThanAny && widthAt(size, caption) < width) {
        return designed;
    }
    if (impl.smallestSize == 0 || impl.smallestFor != std::pair(size, width)) {
        impl.smallestSize = wholeTextsSize(width, size, label.wholeTexts(), widthAt);
        impl.smallestFor = {size, width};
    }
    const int fitted = longerThanAny ? impl.smallestSize
                                     : fittedSize(width, size, impl.smallestSize, [&](int pixels) {
                                           return widthAt(pixels, caption);
                                       });
    if (fitted == size) {
        return designed;
    }
    if (impl.fittedFont == nullptr || impl.fittedSize != fitted) {
        if (impl.fittedFont != nullptr) {
            DeleteObject(impl.fittedFont);
        }
        impl.fittedFont = fontAt(label, fitted);
        impl.fittedSize = fitted;
    }
    return impl.fittedFont;
}

void paint(const TLabel& label, HWND hwnd) {
    PAINTSTRUCT ps{};
    const HDC dc = BeginPaint(hwnd, &ps);
    RECT area{};
    GetClientRect(hwnd, &area);
    const TextColours colours = win32::readableColours(label.color(), label.font().color);
    // Read at every paint: a change of colour scheme only repaints.
    const HBRUSH background = CreateSolidBrush(win32::colorOf(colours.background));
    FillRect(dc, &area, background);
    DeleteObject(background);
    const HFONT designed =
        label.impl().font != nullptr ? label.impl().font : label.form().impl().font;
    const HGDIOBJ previous = SelectObject(dc, designed);
    SelectObject(dc, drawnFont(label, dc, designed, area.right - area.left));
    SetTextColor(dc, win32::colorOf(colours.text));
    SetBkMode(dc, TRANSPARENT);
    const std::string_view caption = label.caption();
    const std::string_view drawn = caption.substr(firstDrawn(label, dc, area.right - area.left));
    // No DT_SINGLELINE: a line break would start a second line; no word
    // break; "&" marks an accelerator; clipped to the rectangle.
    DrawTextA(dc, drawn.data(), static_cast<int>(drawn.size()), &area,
              alignmentFlag(label.alignment()) | DT_TOP | DT_EXPANDTABS);
    SelectObject(dc, previous);
    EndPaint(hwnd, &ps);
}

LRESULT labelMessage(TLabel& label, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        paint(label, hwnd);
        return 0;
    case WM_ERASEBKGND:
        // Painting covers every pixel.
        return 1;
    case WM_SETTEXT:
        // Stored and announced to screen readers, but not drawn: the static
        // control would draw it at once, and the text is only the caption's
        // spoken form.
        return DefWindowProcW(hwnd, message, wParam, lParam);
    case announceCaption:
        labelImpl(label).announcing = false;
        win32::announceLiveRegion(hwnd);
        return 0;
    default:
        break;
    }
    return CallWindowProcW(label.impl().systemProc, hwnd, message, wParam, lParam);
}

LRESULT CALLBACK labelWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* label = reinterpret_cast<TLabel*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    return win32::guarded([&] { return labelMessage(*label, hwnd, message, wParam, lParam); });
}

ControlImplPtr makeLabel(TForm& form) {
    ControlImplPtr impl(new LabelImpl);
    // A static text: no focus, no tab stop, transparent to the mouse, and
    // its window text read by screen readers. SS_NOPREFIX keeps its text
    // from acting as an accelerator.
    impl->hwnd =
        CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, 0, 0,
                        0, formHandle(form), nullptr, form.application().impl().instance, nullptr);
    if (impl->hwnd == nullptr) {
        win32::throwCreationFailure("Cannot create the display");
    }
    return impl;
}

void captionChanged(const TLabel& label) {
    const HWND hwnd = label.impl().hwnd;
    SetWindowTextW(hwnd,
                   spokenText(label.caption(), std::wstring(L"\u2026"), win32::widenAnsi).c_str());
    InvalidateRect(hwnd, nullptr, FALSE);
    LabelImpl& impl = labelImpl(label);
    if (!impl.announcing) {
        impl.announcing = PostMessageW(hwnd, announceCaption, 0, 0) != FALSE;
    }
}

} // namespace

LabelImpl::~LabelImpl() {
    if (fittedFont != nullptr) {
        DeleteObject(fittedFont);
    }
}

TLabel::TLabel(TForm& form) : TControl(form, makeLabel(form)) {
    const HWND hwnd = impl().hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    impl().systemProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(labelWindowProc)));
    win32::makeLiveRegion(hwnd);
}

TLabel::~TLabel() {
    win32::clearLiveRegion(impl().hwnd);
    SetWindowLongPtrW(impl().hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(impl().systemProc));
}

void TLabel::captionReplaced() {
    labelImpl(*this).wholeTextMarks =
        static_cast<std::size_t>(std::count_if(caption_.begin(), caption_.end(), isWholeTextMark));
    captionChanged(*this);
}

void TLabel::captionAppended(char c) {
    if (isWholeTextMark(c)) {
        ++labelImpl(*this).wholeTextMarks;
    }
    captionChanged(*this);
}

void TLabel::repaint() {
    InvalidateRect(impl().hwnd, nullptr, FALSE);
}

void TLabel::wholeTextsReplaced() {
    labelImpl(*this).smallestSize = 0;
    InvalidateRect(impl().hwnd, nullptr, FALSE);
}

} // namespace vortela::platform
