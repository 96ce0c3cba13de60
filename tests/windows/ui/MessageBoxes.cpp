/*
 * Polls for a dialog window by its caption, then copies its texts, visible buttons, icon and owner
 * into a MessageBoxContents. The enumeration hands each child window to readChild, which reaches
 * that struct through its LPARAM and tells buttons from icons by window class and style. Closing
 * takes two steps: a posted click, then a poll until the window is destroyed or hidden.
 */
#include "tests/windows/ui/MessageBoxes.h"

#include "tests/windows/ui/CalculatorSession.h"

namespace vortela::wintest {

namespace {

// The id of the text in the system's message box.
constexpr int messageTextId = 0xFFFF;

std::string windowText(HWND hwnd) {
    char text[1024] = {};
    // GetWindowTextA cannot read a control in another process, but this sent message can. Text
    // beyond 1023 characters is cut.
    SendMessageA(hwnd, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

std::string className(HWND hwnd) {
    char name[64] = {};
    GetClassNameA(hwnd, name, sizeof name);
    return name;
}

BOOL CALLBACK readChild(HWND child, LPARAM context) {
    auto& contents = *reinterpret_cast<MessageBoxContents*>(context);
    const std::string kind = className(child);
    const LONG_PTR style = GetWindowLongPtrA(child, GWL_STYLE);
    if (_stricmp(kind.c_str(), "Button") == 0 && (style & WS_VISIBLE) != 0) {
        contents.buttons.push_back(windowText(child));
    } else if (_stricmp(kind.c_str(), "Static") == 0 && (style & SS_TYPEMASK) == SS_ICON) {
        // LoadIconA returns shared handles for the system's icons, so comparing handles is enough
        // to recognise the stop icon.
        const auto icon = reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0));
        contents.stopIcon =
            icon != nullptr && icon == LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_HAND));
    }
    return TRUE;
}

} // namespace

HWND waitForMessageBox(const std::string& caption) {
    HWND box = nullptr;
    waitUntil([&] {
        box = FindWindowA("#32770", caption.c_str());
        return box != nullptr && IsWindowVisible(box);
    });
    return box;
}

MessageBoxContents readMessageBox(HWND box) {
    MessageBoxContents contents;
    contents.caption = windowText(box);
    contents.text = windowText(GetDlgItem(box, messageTextId));
    contents.owner = GetWindow(box, GW_OWNER);
    EnumChildWindows(box, readChild, reinterpret_cast<LPARAM>(&contents));
    return contents;
}

void clickOk(HWND box) {
    PostMessageA(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
}

bool waitForClosed(HWND box) {
    return waitUntil([box] { return !IsWindow(box) || !IsWindowVisible(box); });
}

} // namespace vortela::wintest
