// What screen readers hear for a control, where its window text reads badly
// ("+" for the key that adds): the name is set on the control's accessible
// object through the system's annotation service, which the standard
// controls' own accessible objects consult. Without the service (an older
// system, or COM not started on the thread) the window text stays the name.
//
//   setAccessibleName(plusKey, L"plus");
//
// A live region is a control whose changes screen readers read out wherever
// the focus is (Narrator, NVDA): the display is one, "polite" (read once the
// reader has finished what it is saying), and tells of each change with
// announceLiveRegion.
//
//   makeLiveRegion(display);
//   SetWindowTextW(display, L"12");
//   announceLiveRegion(display);
#pragma once

#include "ui/platform/win32/Windows.h"

#include <string>

namespace vortela::platform::win32 {

void setAccessibleName(HWND hwnd, const std::wstring& name);
// Before the window is destroyed.
void clearAccessibleName(HWND hwnd);

void makeLiveRegion(HWND hwnd);
// The control's name (its window text) has changed.
void announceLiveRegion(HWND hwnd);
// Before the window is destroyed.
void clearLiveRegion(HWND hwnd);

} // namespace vortela::platform::win32
