// The display as a live region: each change of its text raises the system's
// live-region event for it (Narrator and NVDA read the display then), once
// per key and after the focus change that key caused. Wine delivers the
// event to a hook; the region's "polite" setting it cannot show (its
// annotation service answers E_NOTIMPL), so that is left to Windows.
#include "tests/windows/ui/CalculatorSession.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace vortela::wintest {
namespace {

constexpr DWORD liveRegionChanged = 0x8019; // EVENT_OBJECT_LIVEREGIONCHANGED

struct Heard {
    DWORD event;
    HWND hwnd;
};

// What a screen reader's hook on the calculator's thread is told: focus
// changes and live-region changes, in order.
std::vector<Heard> heard;

void CALLBACK listen(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
    if (object == OBJID_CLIENT && child == CHILDID_SELF) {
        heard.push_back({event, hwnd});
    }
}

class Listener {
public:
    explicit Listener(DWORD thread)
        : focus_(SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, listen, 0, thread,
                                 WINEVENT_OUTOFCONTEXT)),
          live_(SetWinEventHook(liveRegionChanged, liveRegionChanged, nullptr, listen, 0, thread,
                                WINEVENT_OUTOFCONTEXT)) {
        heard.clear();
    }
    ~Listener() {
        UnhookWinEvent(focus_);
        UnhookWinEvent(live_);
    }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    bool hooked() const { return focus_ != nullptr && live_ != nullptr; }

private:
    HWINEVENTHOOK focus_;
    HWINEVENTHOOK live_;
};

struct Step {
    CalcKey key;
    const char* display;
    // Live-region events for the display after the key: one for a new text,
    // none for the same.
    int announced;
};

TEST(LiveRegion, EachNewDisplayTextIsAnnouncedOnceAfterTheFocusHasMoved) {
    CalculatorSession calc;
    Listener listener(calc.thread());
    ASSERT_TRUE(listener.hooked());
    const Step steps[] = {
        {CalcKey::btn0, "0", 0}, {CalcKey::btn7, "7", 1},      {CalcKey::btnsumar, "0", 1},
        {CalcKey::btn5, "5", 1}, {CalcKey::btnigual, "12", 1}, {CalcKey::btnborrar, "0", 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.display);
        heard.clear();
        calc.click(step.key);
        ASSERT_TRUE(calc.waitForDisplay(step.display));
        calc.settle();
        // Out-of-context events come through this thread's message queue.
        waitUntil(
            [&] {
                int live = 0;
                for (const Heard& h : heard) {
                    live += h.event == liveRegionChanged;
                }
                return live >= step.announced;
            },
            step.announced > 0 ? 10s : 300ms);
        std::vector<Heard> announcements;
        for (const Heard& h : heard) {
            if (h.event == liveRegionChanged) {
                announcements.push_back(h);
            }
        }
        ASSERT_EQ(announcements.size(), static_cast<std::size_t>(step.announced));
        if (step.announced > 0) {
            EXPECT_EQ(announcements[0].hwnd, calc.display());
            // Whatever the key did to the focus was told first.
            EXPECT_EQ(heard.back().event, liveRegionChanged);
        }
    }
}

// The display's window text is what screen readers read of it: a long
// display as "…" and its last 64 characters.
TEST(LiveRegion, ALongDisplayIsHeardAsItsLastCharacters) {
    CalculatorSession calc;
    // Enter clicks the focused "1" once per key-down, the auto-repeated ones
    // too; then "2" ends the run.
    calc.press(VK_RETURN, {}, 69);
    calc.click(CalcKey::btn2);
    const std::wstring expected = L"\u2026" + std::wstring(63, L'1') + L"2";
    std::wstring spoken;
    waitUntil([&] {
        wchar_t text[128] = {};
        SendMessageW(calc.display(), WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text));
        spoken = text;
        return spoken == expected;
    });
    EXPECT_TRUE(spoken == expected) << "heard " << spoken.size() << " characters";
    EXPECT_EQ(calc.close(), 0);
}

} // namespace
} // namespace vortela::wintest
