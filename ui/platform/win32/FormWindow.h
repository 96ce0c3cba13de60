// The window behind a TForm and the dialog-style focus handling of its keys,
// shared by the form's and the keys' window procedures:
//
//   Tab / Shift+Tab (no Ctrl)    the system's dialog handling moves the focus
//                                to the next / previous enabled key in tab
//                                order (the keys are stacked in that order)
//   Right, Down / Left, Up       the same, from a focused key only
//   Enter (no Shift, Ctrl)       the dialog handling clicks the focused key
//   Space                        the key's own click on release
//   anything else                nothing
//
// The focused key has the default-button look. A key disabled while focused
// hands the focus to the window itself. On activation the focus goes back to
// the key that last had it unless that key has been disabled since, else to
// the first enabled key.
#pragma once

#include "ui/platform/win32/Windows.h"

namespace vortela::platform {
class TButton;
class TForm;
} // namespace vortela::platform

namespace vortela::platform::win32 {

// Registers the forms' window class once per process.
void registerFormClass(HINSTANCE instance);

// The form's key behind a window handle, or none.
TButton* buttonWithHandle(const TForm& form, HWND hwnd);

void moveFocus(TForm& form, bool forward);
void keyFocused(TForm& form, TButton& key);
void keyDisabling(TForm& form, TButton& key);
// Whether the key is to look like the default button: the focused key only.
bool hasDefaultLook(const TForm& form, const TButton& key);

// Orders the keys' windows by tab order, which the dialog handling follows.
void stackInTabOrder(TForm& form);

} // namespace vortela::platform::win32
