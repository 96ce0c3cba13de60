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

} // namespace vortela::platform::win32
