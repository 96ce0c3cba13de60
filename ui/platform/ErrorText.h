// The text of the error box: the error's message, with a full stop appended
// when the message is not empty and its last byte, read as unsigned, has a
// code above that of the full stop (46).
//
//   errorBoxText("Floating point division by zero") == "Floating point division by zero."
//   errorBoxText("Done.") == "Done."    errorBoxText("Why?") == "Why?."
//   errorBoxText("Stop!") == "Stop!"    errorBoxText("") == ""
#pragma once

#include <string>
#include <string_view>

namespace vortela::platform {

std::string errorBoxText(std::string_view message);

} // namespace vortela::platform
