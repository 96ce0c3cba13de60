#include "tests/windows/ui/CalculatorSession.h"

#include "ui/Unit1.h"
#include "ui/platform/TApplication.h"
#include "ui/platform/win32/Handles.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace vortela::wintest {

namespace {

// One thread for every session of the process, as a program has one: the
// system keeps per-thread state (COM, the keyboard state) that a thread per
// test would start afresh each time.
class UiThread {
public:
    UiThread() {
        std::thread([this] { loop(); }).detach();
    }

    void post(std::function<void()> job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        ready_.notify_one();
    }

private:
    void loop() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                ready_.wait(lock, [this] { return !jobs_.empty(); });
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            job();
        }
    }

    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> jobs_;
};

UiThread& uiThread() {
    // Never destroyed: the thread runs until the process ends.
    static UiThread* const thread = new UiThread;
    return *thread;
}

INPUT keyInput(WORD key, bool down) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
        break;
    default:
        break;
    }
    return input;
}

void send(std::vector<INPUT> inputs) {
    const UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    if (sent != inputs.size()) {
        throw std::runtime_error("SendInput refused the input");
    }
}

INPUT mouseInput(DWORD flags, LONG x = 0, LONG y = 0) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = x;
    input.mi.dy = y;
    input.mi.dwFlags = flags;
    return input;
}

// Moves the mouse pointer to the middle of the window and returns once it
// is there. Under Wine a motion report from the X server can still put the
// pointer back where it was after the move: then it is moved again.
void pointAt(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    const POINT target{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    const LONG width = GetSystemMetrics(SM_CXSCREEN);
    const LONG height = GetSystemMetrics(SM_CYSCREEN);
    // SendInput's absolute coordinates run from 0 to 65535 across the screen.
    const LONG x = (target.x * 65535 + width / 2) / (width - 1);
    const LONG y = (target.y * 65535 + height / 2) / (height - 1);
    const auto there = [target] {
        POINT now{};
        return GetCursorPos(&now) && now.x == target.x && now.y == target.y;
    };
    for (int attempt = 0; attempt < 20; ++attempt) {
        send({mouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, x, y)});
        if (waitUntil(there, 100ms) && !waitUntil([&] { return !there(); }, 50ms)) {
            return;
        }
    }
    throw std::runtime_error("the mouse pointer does not stay where it is moved to");
}

// F24 key-ups the calculator's thread has taken from its queue.
std::atomic<int> fencesTaken{0};

LRESULT CALLBACK fenceHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && wParam == PM_REMOVE) {
        const auto* message = reinterpret_cast<const MSG*>(lParam);
        if (message->message == WM_KEYUP && message->wParam == VK_F24) {
            ++fencesTaken;
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        // Windows of the waiting thread go on answering meanwhile.
        MSG message{};
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    return true;
}

void runOnUiThread(const std::function<void()>& job) {
    std::promise<void> done;
    uiThread().post([&] {
        try {
            job();
            done.set_value();
        } catch (...) {
            done.set_exception(std::current_exception());
        }
    });
    done.get_future().get();
}

struct CalculatorSession::Shared {
    std::promise<void> started;
    std::promise<int> finished;
};

CalculatorSession::CalculatorSession() : shared_(new Shared) {
    std::future<void> started = shared_->started.get_future();
    uiThread().post([this, shared = shared_] {
        bool running = false;
        try {
            platform::TApplication application;
            application.initialize();
            application.createForm(Form1);
            form_ = platform::formHandle(*Form1);
            application_ = platform::applicationHandle(application);
            display_ = platform::controlHandle(Form1->display);
            for (const CalcKey k : allCalcKeys) {
                keys_[static_cast<int>(k)] = platform::controlHandle(Form1->keyControl(k));
            }
            thread_ = GetCurrentThreadId();
            const HHOOK hook =
                SetWindowsHookExA(WH_GETMESSAGE, fenceHook, nullptr, GetCurrentThreadId());
            running = true;
            shared->started.set_value();
            const int result = application.run();
            UnhookWindowsHookEx(hook);
            Form1 = nullptr;
            shared->finished.set_value(result);
        } catch (...) {
            Form1 = nullptr;
            (running ? shared->finished.set_exception(std::current_exception())
                     : shared->started.set_exception(std::current_exception()));
        }
    });
    started.get();
    // Shown and active, with the focus where activation puts it.
    if (!waitUntil([this] { return IsWindowVisible(form_) && focus() != nullptr; })) {
        throw std::runtime_error("the calculator's window did not come up");
    }
    // The focused key takes its look only after it has the focus.
    settle();
}

CalculatorSession::~CalculatorSession() {
    if (!closed_) {
        try {
            close();
        } catch (...) {
        }
    }
    delete shared_;
}

int CalculatorSession::close() {
    PostMessageA(form_, WM_CLOSE, 0, 0);
    return waitForEnd();
}

int CalculatorSession::waitForEnd() {
    closed_ = true;
    std::future<int> finished = shared_->finished.get_future();
    if (finished.wait_for(30s) != std::future_status::ready) {
        throw std::runtime_error("the message loop did not end");
    }
    return finished.get();
}

HWND CalculatorSession::key(CalcKey k) const {
    return keys_[static_cast<int>(k)];
}

std::string CalculatorSession::displayText() const {
    char text[256] = {};
    SendMessageA(display_, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

HWND CalculatorSession::focus() const {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(thread_, &info) ? info.hwndFocus : nullptr;
}

HWND CalculatorSession::activeWindow() const {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(thread_, &info) ? info.hwndActive : nullptr;
}

const char* CalculatorSession::focusedKeyCaption() const {
    const HWND focused = focus();
    for (const CalcKey k : allCalcKeys) {
        if (key(k) == focused) {
            return keyCaption(k).data();
        }
    }
    return focused == form_ ? "(window)" : "(none)";
}

bool CalculatorSession::enabled(CalcKey k) const {
    return IsWindowEnabled(key(k)) != FALSE;
}

bool CalculatorSession::hasDefaultLook(CalcKey k) const {
    return (GetWindowLongPtrA(key(k), GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON;
}

bool CalculatorSession::waitForDisplay(const std::string& text) const {
    return waitUntil([&] { return displayText() == text; });
}

bool CalculatorSession::waitForFocus(CalcKey k) const {
    return waitUntil([&] { return focus() == key(k); });
}

void CalculatorSession::press(WORD k, std::initializer_list<WORD> modifiers, int repeats) const {
    std::vector<INPUT> inputs;
    for (const WORD m : modifiers) {
        inputs.push_back(keyInput(m, true));
    }
    for (int i = 0; i <= repeats; ++i) {
        inputs.push_back(keyInput(k, true));
    }
    inputs.push_back(keyInput(k, false));
    for (auto m = std::rbegin(modifiers); m != std::rend(modifiers); ++m) {
        inputs.push_back(keyInput(*m, false));
    }
    send(std::move(inputs));
}

void CalculatorSession::keyDown(WORD k) const {
    send({keyInput(k, true)});
}

void CalculatorSession::keyUp(WORD k) const {
    send({keyInput(k, false)});
}

void clickWindow(HWND hwnd) {
    pointAt(hwnd);
    send({mouseInput(MOUSEEVENTF_LEFTDOWN), mouseInput(MOUSEEVENTF_LEFTUP)});
}

void CalculatorSession::click(CalcKey k) const {
    clickWindow(key(k));
}

void CalculatorSession::doubleClick(CalcKey k) const {
    pointAt(key(k));
    send({mouseInput(MOUSEEVENTF_LEFTDOWN), mouseInput(MOUSEEVENTF_LEFTUP),
          mouseInput(MOUSEEVENTF_LEFTDOWN), mouseInput(MOUSEEVENTF_LEFTUP)});
}

void CalculatorSession::settle() const {
    const int target = fencesTaken + 1;
    send({keyInput(VK_F24, true), keyInput(VK_F24, false)});
    if (!waitUntil([target] { return fencesTaken >= target; })) {
        throw std::runtime_error("the calculator's thread took no more input");
    }
    // Answered only once the loop asks for its next message.
    SendMessageA(form_, WM_NULL, 0, 0);
}

bool CalculatorSession::clickAll(std::initializer_list<CalcKey> keys,
                                 const std::string& display) const {
    for (const CalcKey k : keys) {
        click(k);
        settle();
    }
    return waitForDisplay(display);
}

} // namespace vortela::wintest
