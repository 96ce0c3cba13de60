#include "ui/platform/TApplication.h"

#include "core/Errors.h"
#include "core/NumberText.h"
#include "ui/platform/ApplicationTitle.h"
#include "ui/platform/ErrorText.h"
#include "ui/platform/TForm.h"
#include "ui/platform/win32/Conversions.h"
#include "ui/platform/win32/ErrorBox.h"
#include "ui/platform/win32/Handles.h"
#include "ui/platform/win32/Impl.h"

#include <objbase.h>
#include <shobjidl.h>

#include <algorithm>
#include <cstring>

namespace vortela::platform {

namespace {

// The running program's file as the system reports it, in the buffer the
// title is derived from. A path the file functions give in the OEM code page
// is converted to ANSI; one they give in ANSI already stays as it is.
std::string programPath() {
    char buffer[maxProgramPathLength + 1] = {};
    const DWORD length = GetModuleFileNameA(nullptr, buffer, sizeof buffer);
    if (length == 0) {
        return {};
    }
    buffer[std::min<DWORD>(length, maxProgramPathLength)] = '\0';
    if (!AreFileApisANSI()) {
        OemToCharBuffA(buffer, buffer, static_cast<DWORD>(std::strlen(buffer)));
    }
    return buffer;
}

HWND mainFormHandle(const TApplication& application) {
    return application.mainForm() != nullptr ? formHandle(*application.mainForm()) : nullptr;
}

// The hidden application window: the settings broadcasts, the end of the
// session, and the task-bar button's commands, which it hands to the main
// form.
LRESULT applicationMessage(TApplication& application, HWND hwnd, UINT message, WPARAM wParam,
                           LPARAM lParam) {
    ApplicationImpl& impl = application.impl();
    if (message == WM_SETTINGCHANGE || (message == impl.taskbarCreated && message != 0)) {
        SetThreadLocale(LOCALE_USER_DEFAULT);
        readDecimalSeparator();
        return 0;
    }
    const HWND main = mainFormHandle(application);
    switch (message) {
    case WM_ENDSESSION:
        if (wParam != 0) {
            impl.terminated = true;
            // Wakes the loop, which may be waiting for a message.
            PostMessageA(hwnd, WM_NULL, 0, 0);
        }
        return 0;
    case WM_CLOSE:
        if (main != nullptr) {
            SendMessageA(main, WM_CLOSE, 0, 0);
        }
        return 0;
    case WM_ACTIVATE:
        // The task-bar button activates this window; the user meant the form.
        if (LOWORD(wParam) != WA_INACTIVE && main != nullptr && IsWindowVisible(main) &&
            IsWindowEnabled(main)) {
            SetActiveWindow(main);
            return 0;
        }
        break;
    case WM_SIZE:
        // Minimised, the program is its task-bar button alone; restored, the
        // main form comes back in its normal state.
        if (main != nullptr && wParam == SIZE_MINIMIZED) {
            SetWindowPos(main, nullptr, 0, 0, 0, 0,
                         SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        } else if (main != nullptr && wParam == SIZE_RESTORED && !IsWindowVisible(main)) {
            application.mainForm()->show();
        }
        return 0;
    default:
        break;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK applicationWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* application = win32::windowObject<TApplication>(hwnd, message, lParam);
    if (application == nullptr) {
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
    return win32::guarded(
        [&] { return applicationMessage(*application, hwnd, message, wParam, lParam); });
}

void registerClasses(HINSTANCE instance, HICON icon) {
    WNDCLASSEXA application{};
    application.cbSize = sizeof application;
    application.lpfnWndProc = applicationWindowProc;
    application.hInstance = instance;
    application.hIcon = icon;
    application.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    application.lpszClassName = win32::applicationWindowClass;
    if (RegisterClassExA(&application) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        win32::throwCreationFailure("Cannot register the application's window class");
    }
}

// The form that `hwnd` belongs to, if it belongs to one, for the dialog
// keyboard handling.
HWND dialogWindowOf(HWND hwnd) {
    const HWND root = GetAncestor(hwnd, GA_ROOT);
    char name[16] = {};
    if (root == nullptr || GetClassNameA(root, name, sizeof name) == 0 ||
        std::strcmp(name, win32::formWindowClass) != 0) {
        return nullptr;
    }
    return root;
}

} // namespace

TApplication::TApplication() : impl_(std::make_unique<ApplicationImpl>()) {
    impl_->instance = GetModuleHandleA(nullptr);
    // For the accessibility service. Never undone: COM stays up for the
    // process, as the service it handed out does.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    title_ = windowsTitleFromPath(programPath());
    impl_->icon = LoadIconA(impl_->instance, "MAINICON");
    if (impl_->icon == nullptr) {
        impl_->icon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
    }
    registerClasses(impl_->instance, impl_->icon);
    impl_->taskbarCreated = RegisterWindowMessageA("TaskbarCreated");

    // A popup without size, centred on the screen: invisible, yet once shown
    // it has the task-bar button that the forms it owns do not.
    const int x = GetSystemMetrics(SM_CXSCREEN) / 2;
    const int y = GetSystemMetrics(SM_CYSCREEN) / 2;
    impl_->window =
        CreateWindowExA(0, win32::applicationWindowClass, title_.c_str(),
                        WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, x, y,
                        0, 0, nullptr, nullptr, impl_->instance, this);
    if (impl_->window == nullptr) {
        win32::throwCreationFailure("Cannot create the application's window");
    }
    // Move, Minimise and Close are all the button's menu offers.
    if (HMENU menu = GetSystemMenu(impl_->window, FALSE)) {
        for (const UINT command : {SC_MAXIMIZE, SC_SIZE}) {
            DeleteMenu(menu, command, MF_BYCOMMAND);
        }
    }
    instance_ = this;
}

TApplication::~TApplication() {
    mainForm_ = nullptr;
    forms_.clear();
    if (impl_->window != nullptr) {
        DestroyWindow(impl_->window);
    }
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

void TApplication::setDesktopId(const std::string& id) {
    // The task bar groups and pins the program's windows under this id.
    SetCurrentProcessExplicitAppUserModelID(win32::widenAnsi(id).c_str());
}

void TApplication::mainFormAdopted(TForm&) {
    // The application window already carries the title on the task bar.
}

namespace {

// How whoever started the program asked for its window to be shown.
int startupShowCommand() {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    GetStartupInfoA(&startup);
    return (startup.dwFlags & STARTF_USESHOWWINDOW) != 0 ? startup.wShowWindow : SW_SHOWNORMAL;
}

} // namespace

int TApplication::run() {
    rethrowEscaped();
    if (mainForm_ == nullptr) {
        return 0;
    }
    // The system hands the starting process's show command to the first
    // ShowWindow call whatever it asks for, so the only ShowWindow calls
    // here are the ones that command asks for; the rest use SetWindowPos.
    constexpr UINT showQuietly =
        SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
    switch (startupShowCommand()) {
    case SW_SHOWMINNOACTIVE:
        ShowWindow(impl_->window, SW_SHOWMINNOACTIVE);
        break;
    case SW_SHOWMAXIMIZED:
        SetWindowPos(impl_->window, nullptr, 0, 0, 0, 0, showQuietly);
        ShowWindow(formHandle(*mainForm_), SW_SHOWMAXIMIZED);
        break;
    default:
        SetWindowPos(impl_->window, nullptr, 0, 0, 0, 0, showQuietly);
        mainForm_->show();
        break;
    }

    MSG message{};
    while (!impl_->terminated) {
        try {
            if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
                if (message.message == WM_QUIT) {
                    impl_->terminated = true;
                    continue;
                }
                // The dialog keyboard handling (Tab, the arrows, Enter) sees
                // the form's messages first, and dispatches what it leaves.
                const HWND dialog = dialogWindowOf(message.hwnd);
                if (dialog == nullptr || !IsDialogMessageA(dialog, &message)) {
                    TranslateMessage(&message);
                    DispatchMessageA(&message);
                }
            } else {
                WaitMessage();
            }
        } catch (...) {
            reportCurrentError();
        }
    }
    rethrowEscaped();
    return 0;
}

void TApplication::endLoop() {
    impl_->terminated = true;
    // Wakes the loop, which may be waiting for a message.
    PostMessageA(impl_->window, WM_NULL, 0, 0);
}

void TApplication::reportError(const Exception& error) {
    win32::showErrorBox(impl_->window, errorBoxText(error.message()), title_);
}

HWND applicationHandle(const TApplication& application) {
    return application.impl().window;
}

void showLastResortError(const std::string& className, const std::string& message) {
    const std::string text = lastResortText(className, message, programPath(), '\\');
    MessageBoxA(nullptr, text.c_str(), "Application Error", MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

} // namespace vortela::platform
