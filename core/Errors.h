// Error classes of the calculator.
//
// Every failure is an exception whose class tells the kind of failure and
// whose message is the text the user sees. Messages are fixed English texts
// without a final full stop; the error box adds one.
//
//   try { parseOperand("3.51"); }
//   catch (const vortela::Exception& e) {
//       e.message();   // "'3.51' is not a valid integer value"
//       e.className(); // "EConvertError"
//   }
//
// Tree:  Exception
//          EConvertError
//          EExternal
//            EMathError
//              EInvalidOp, EZeroDivide, EOverflow, EUnderflow
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace vortela {

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}

    // The text shown to the user, set once when the error is made.
    const std::string& message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

    // The class's own name, for tools and the last-resort error box.
    virtual const char* className() const noexcept { return "Exception"; }

private:
    std::string message_;
};

// A text that does not convert to a number.
class EConvertError : public Exception {
public:
    using Exception::Exception;
    const char* className() const noexcept override { return "EConvertError"; }
};

// A fault that the processor would detect.
class EExternal : public Exception {
public:
    using Exception::Exception;
    const char* className() const noexcept override { return "EExternal"; }
};

// A floating-point fault.
class EMathError : public EExternal {
public:
    using EExternal::EExternal;
    const char* className() const noexcept override { return "EMathError"; }
};

class EInvalidOp : public EMathError {
public:
    static constexpr std::string_view defaultMessage = "Invalid floating point operation";
    EInvalidOp() : EMathError(std::string(defaultMessage)) {}
    const char* className() const noexcept override { return "EInvalidOp"; }
};

class EZeroDivide : public EMathError {
public:
    static constexpr std::string_view defaultMessage = "Floating point division by zero";
    EZeroDivide() : EMathError(std::string(defaultMessage)) {}
    const char* className() const noexcept override { return "EZeroDivide"; }
};

class EOverflow : public EMathError {
public:
    static constexpr std::string_view defaultMessage = "Floating point overflow";
    EOverflow() : EMathError(std::string(defaultMessage)) {}
    const char* className() const noexcept override { return "EOverflow"; }
};

class EUnderflow : public EMathError {
public:
    static constexpr std::string_view defaultMessage = "Floating point underflow";
    EUnderflow() : EMathError(std::string(defaultMessage)) {}
    const char* className() const noexcept override { return "EUnderflow"; }
};

// "'<text>' is not a valid integer value", the text quoted whole and unchanged.
EConvertError invalidIntegerError(std::string_view text);

} // namespace vortela
