#include "ui/platform/win32/Accessibility.h"

#include <initguid.h>
#include <oleacc.h>

namespace vortela::platform::win32 {

namespace {

// One service for the thread, made on first use and kept to the end.
IAccPropServices* services() {
    static IAccPropServices* const instance = [] {
        IAccPropServices* made = nullptr;
        if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_IAccPropServices, reinterpret_cast<void**>(&made)))) {
            return static_cast<IAccPropServices*>(nullptr);
        }
        return made;
    }();
    return instance;
}

// Whether a name was ever set, so that clearing costs nothing otherwise.
bool annotated = false;

// UI Automation's LiveSetting property, {C12BCD8E-2A8E-4950-8AE7-3625111D58EB};
// its value 1 is Polite.
// Workaround mingw-uia-live-setting: the MinGW-w64 headers name neither the
// property's GUID nor its values.
//   Versions: MinGW-w64 10 (Debian 12's g++-mingw-w64 12); newer unchecked.
//   Upstream: none found.
//   No longer needed when: the cross compiler's headers declare
//     LiveSetting_Property_GUID (grep -rn LiveSetting_Property_GUID
//     /usr/share/mingw-w64/include).
constexpr GUID liveSettingProperty = {
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr int polite = 1;

// EVENT_OBJECT_LIVEREGIONCHANGED, which the headers name only for Windows 8
// and later; an older system has no one listening for it.
constexpr DWORD liveRegionChanged = 0x8019;

} // namespace

void setAccessibleName(HWND hwnd, const std::wstring& name) {
    if (IAccPropServices* service = services()) {
        annotated = true;
        service->SetHwndPropStr(hwnd, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                PROPID_ACC_NAME, name.c_str());
    }
}

void clearAccessibleName(HWND hwnd) {
    if (!annotated) {
        return;
    }
    if (IAccPropServices* service = services()) {
        MSAAPROPID name = PROPID_ACC_NAME;
        service->ClearHwndProps(hwnd, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &name, 1);
    }
}

void makeLiveRegion(HWND hwnd) {
    if (IAccPropServices* service = services()) {
        VARIANT value;
        VariantInit(&value);
        value.vt = VT_I4;
        value.lVal = polite;
        service->SetHwndProp(hwnd, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                             liveSettingProperty, value);
    }
}

void announceLiveRegion(HWND hwnd) {
    NotifyWinEvent(liveRegionChanged, hwnd, OBJID_CLIENT, CHILDID_SELF);
}

void clearLiveRegion(HWND hwnd) {
    if (IAccPropServices* service = services()) {
        MSAAPROPID live = liveSettingProperty;
        service->ClearHwndProps(hwnd, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &live, 1);
    }
}

} // namespace vortela::platform::win32
