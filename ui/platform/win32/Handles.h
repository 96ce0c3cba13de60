// The window handles behind the widget layer's objects, for the backend and
// for tests that drive the window through the system. The classes in
// ui/platform/ never show these types.
//
//   HWND key = controlHandle(form->btn7);        // a BUTTON whose text is "7"
//   HWND window = formHandle(*form);
//   HWND owner = applicationHandle(application); // GetWindow(window, GW_OWNER)
#pragma once

#include "ui/platform/TApplication.h"
#include "ui/platform/TControl.h"
#include "ui/platform/TForm.h"
#include "ui/platform/win32/Windows.h"

namespace vortela::platform {

HWND controlHandle(const TControl& control);
HWND formHandle(const TForm& form);
HWND applicationHandle(const TApplication& application);

// The title as the application derives it from a program path: everything
// after the last backslash, cut at its first full stop, every character
// after the first lower-cased by the system's ANSI rules. Backslash and full
// stop are matched as single-byte characters only (CharNextA steps over
// double-byte ones).
//   windowsTitleFromPath("C:\\Tools\\CALC.EXE") == "Calc"
std::string windowsTitleFromPath(std::string_view path);

} // namespace vortela::platform
