// The text of the error box: the error's message, with a full stop appended
// when the message is not empty and its last byte, read as unsigned, has a
// code above that of the full stop (46).
//
//   errorBoxText("Floating point division by zero") == "Floating point division by zero."
//   errorBoxText("Done.") == "Done."    errorBoxText("Why?") == "Why?."
//   errorBoxText("Stop!") == "Stop!"    errorBoxText("") == ""
//
// The text of the last-resort box (see showLastResortError): the error's
// class and message, and the program file's name, the path's part after its
// last folder separator.
//
//   lastResortText("EZeroDivide", "Floating point division by zero",
//                  "/usr/bin/vortela", '/')
//       == "Exception EZeroDivide in module vortela.\nFloating point division by zero"
#pragma once

#include <string>
#include <string_view>

namespace vortela::platform {

std::string errorBoxText(std::string_view message);

std::string lastResortText(std::string_view className, std::string_view message,
                           std::string_view programPath, char separator);

} // namespace vortela::platform
