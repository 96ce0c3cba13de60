// The root of the widget layer's classes, and the event type they fire.
//
// An event handler receives the object that fired it as its sender:
//
//   button.OnClick = [](TObject* sender) { /* sender == &button */ };
#pragma once

#include <functional>

namespace vortela::platform {

class TObject {
public:
    TObject() = default;
    virtual ~TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
};

using TNotifyEvent = std::function<void(TObject* sender)>;

} // namespace vortela::platform
