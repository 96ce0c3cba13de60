// Finding the next control in tab order, the rule behind Tab, Shift+Tab and
// the arrow keys of a dialog window.
//
// Step through the list cyclically, forwards or backwards, starting after
// `from` (with no `from`, forwards starts at the first entry and backwards at
// the last), and take the first entry that can take the focus. After a full
// cycle without one, there is none.
//
//   canFocus = {false, true, true}
//   nextInTabOrder(canFocus, 2, true)            == 1
//   nextInTabOrder(canFocus, std::nullopt, false) == 2
//
// The same over a form's buttons, in its tabOrderList(), where the backend
// says which button can take the focus:
//   nextInTabOrder(form, nullptr, true, canFocus)  // the first that can
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>

namespace vortela::platform {

class TButton;
class TForm;

std::optional<std::size_t> nextInTabOrder(std::span<const bool> canFocus,
                                          std::optional<std::size_t> from, bool forward);

// None when no button can take the focus.
TButton* nextInTabOrder(const TForm& form, const TButton* from, bool forward,
                        const std::function<bool(const TButton&)>& canFocus);

} // namespace vortela::platform
