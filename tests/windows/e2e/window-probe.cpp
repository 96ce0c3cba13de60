// window-probe: what the end-to-end test cannot see from the X side of Wine,
// asked of the top-level window whose caption is CAPTION.
//
//   window-probe show CAPTION    prints the window's rectangles, frame styles
//                                and children, exit code 0; 1 if no window
//                                has that caption
//   window-probe close CAPTION   posts WM_CLOSE to it, exit code 0; 1 if no
//                                window has that caption
//   window-probe colours [NAME=R,G,B ...]
//                                prints the system colours the end-to-end
//                                tests use, one "NAME=R,G,B" a line, then
//                                sets the named ones at once (SetSysColors,
//                                for the programs started from then on);
//                                exit code 0, 1 if that fails
//
// Example (rectangles are left top right bottom, in screen pixels; texts are
// UTF-8 and JSON-quoted):
//   $ wine window-probe.exe show "$caption"     # the design's
//   outer 377 141 559 370
//   client 380 163 556 367
//   frame visible=1 caption=1 sysmenu=1 minimizebox=0 maximizebox=0 sizebox=0
//   child Button enabled=1 392 283 425 316 "1"
//   ...
//   child Static enabled=1 391 171 548 196 "0"
// Children's texts are read with WM_GETTEXT, not GetWindowText, which only
// reads captions of another process's windows.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

namespace {

constexpr UINT replyTimeoutMs = 5000;

std::string utf8(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) {
        return {};
    }
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    out.pop_back();
    return out;
}

// JSON string syntax: a text with a quote or a line break in it still keeps
// its child on one line.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string windowText(HWND hwnd) {
    DWORD_PTR length = 0;
    if (SendMessageTimeoutW(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, replyTimeoutMs,
                            &length) == 0) {
        return "<no answer>";
    }
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (SendMessageTimeoutW(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                            SMTO_ABORTIFHUNG, replyTimeoutMs, &copied) == 0) {
        return "<no answer>";
    }
    text.resize(copied);
    return utf8(text.c_str());
}

void printRect(const RECT& r) {
    std::printf("%ld %ld %ld %ld", r.left, r.top, r.right, r.bottom);
}

BOOL CALLBACK printChild(HWND child, LPARAM) {
    char className[64] = "";
    GetClassNameA(child, className, sizeof className);
    RECT r{};
    GetWindowRect(child, &r);
    std::printf("child %s enabled=%d ", className, IsWindowEnabled(child) ? 1 : 0);
    printRect(r);
    std::printf(" %s\n", quoted(windowText(child)).c_str());
    return TRUE;
}

void show(HWND hwnd) {
    RECT outer{};
    GetWindowRect(hwnd, &outer);
    std::printf("outer ");
    printRect(outer);
    std::printf("\n");
    RECT client{};
    GetClientRect(hwnd, &client);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    OffsetRect(&client, origin.x, origin.y);
    std::printf("client ");
    printRect(client);
    std::printf("\n");
    const auto style = static_cast<DWORD>(GetWindowLongPtrA(hwnd, GWL_STYLE));
    const auto has = [style](DWORD bits) { return (style & bits) == bits ? 1 : 0; };
    std::printf("frame visible=%d caption=%d sysmenu=%d minimizebox=%d maximizebox=%d sizebox=%d\n",
                IsWindowVisible(hwnd) ? 1 : 0, has(WS_CAPTION), has(WS_SYSMENU),
                has(WS_MINIMIZEBOX), has(WS_MAXIMIZEBOX), has(WS_THICKFRAME));
    EnumChildWindows(hwnd, printChild, 0);
}

struct SystemColour {
    const char* name; // as in the registry's Control Panel\Colors
    int index;
};

constexpr SystemColour systemColours[] = {
    {"Window", COLOR_WINDOW},
    {"WindowText", COLOR_WINDOWTEXT},
    {"WindowFrame", COLOR_WINDOWFRAME},
    {"ButtonFace", COLOR_BTNFACE},
    {"ButtonText", COLOR_BTNTEXT},
    {"ButtonShadow", COLOR_BTNSHADOW},
    {"ButtonHilight", COLOR_BTNHIGHLIGHT},
    {"ButtonLight", COLOR_3DLIGHT},
    {"ButtonDkShadow", COLOR_3DDKSHADOW},
    {"GrayText", COLOR_GRAYTEXT},
    {"Hilight", COLOR_HIGHLIGHT},
    {"HilightText", COLOR_HIGHLIGHTTEXT},
};

int colours(int count, char** settings) {
    for (const SystemColour& c : systemColours) {
        const COLORREF value = GetSysColor(c.index);
        std::printf("%s=%d,%d,%d\n", c.name, GetRValue(value), GetGValue(value), GetBValue(value));
    }
    std::fflush(stdout);
    INT indices[std::size(systemColours)];
    COLORREF values[std::size(systemColours)];
    int set = 0;
    for (int i = 0; i < count; ++i) {
        char name[32] = "";
        int r = 0, g = 0, b = 0;
        const SystemColour* found = nullptr;
        if (std::sscanf(settings[i], "%31[A-Za-z]=%d,%d,%d", name, &r, &g, &b) == 4) {
            for (const SystemColour& c : systemColours) {
                if (std::strcmp(c.name, name) == 0) {
                    found = &c;
                }
            }
        }
        if (found == nullptr || set == static_cast<int>(std::size(systemColours))) {
            std::fprintf(stderr, "window-probe: no colour setting: %s\n", settings[i]);
            return 2;
        }
        indices[set] = found->index;
        values[set] = RGB(r, g, b);
        ++set;
    }
    return set == 0 || SetSysColors(set, indices, values) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    // Rectangles in the screen's own pixels, whatever the pixels per inch.
    SetProcessDPIAware();
    if (argc >= 2 && std::strcmp(argv[1], "colours") == 0) {
        return colours(argc - 2, argv + 2);
    }
    if (argc != 3 || (std::strcmp(argv[1], "show") != 0 && std::strcmp(argv[1], "close") != 0)) {
        std::fprintf(stderr, "usage: window-probe show|close CAPTION | colours [NAME=R,G,B ...]\n");
        return 2;
    }
    const HWND hwnd = FindWindowA(nullptr, argv[2]);
    if (hwnd == nullptr) {
        std::fprintf(stderr, "window-probe: no window has the caption \"%s\"\n", argv[2]);
        return 1;
    }
    if (std::strcmp(argv[1], "close") == 0) {
        return PostMessageA(hwnd, WM_CLOSE, 0, 0) ? 0 : 1;
    }
    show(hwnd);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
