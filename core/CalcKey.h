// The sixteen keys of the calculator, each named after its control.
//
//   keyCaption(CalcKey::btnmultiplicar) == "X"
//   keyFromCaption("CE") == CalcKey::btnborrar
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace vortela {

enum class CalcKey {
    btn0,
    btn1,
    btn2,
    btn3,
    btn4,
    btn5,
    btn6,
    btn7,
    btn8,
    btn9,
    btnsumar,
    btnrestar,
    btnmultiplicar,
    btndividir,
    btnigual,
    btnborrar,
};

inline constexpr int calcKeyCount = 16;

// All keys in enumeration order, for loops over every key.
inline constexpr std::array<CalcKey, calcKeyCount> allCalcKeys = {
    CalcKey::btn0,           CalcKey::btn1,       CalcKey::btn2,     CalcKey::btn3,
    CalcKey::btn4,           CalcKey::btn5,       CalcKey::btn6,     CalcKey::btn7,
    CalcKey::btn8,           CalcKey::btn9,       CalcKey::btnsumar, CalcKey::btnrestar,
    CalcKey::btnmultiplicar, CalcKey::btndividir, CalcKey::btnigual, CalcKey::btnborrar,
};

constexpr int keyIndex(CalcKey key) {
    return static_cast<int>(key);
}

constexpr bool isDigitKey(CalcKey key) {
    return keyIndex(key) <= keyIndex(CalcKey::btn9);
}

// The caption on the key: "0".."9", "+", "-", "X", "/", "=", "CE".
constexpr std::string_view keyCaption(CalcKey key) {
    constexpr std::array<std::string_view, calcKeyCount> captions = {
        "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "+", "-", "X", "/", "=", "CE"};
    return captions[static_cast<std::size_t>(keyIndex(key))];
}

// The control's name, as "btnsumar".
constexpr std::string_view keyControlName(CalcKey key) {
    constexpr std::array<std::string_view, calcKeyCount> names = {
        "btn0",           "btn1",       "btn2",     "btn3",     "btn4",     "btn5",
        "btn6",           "btn7",       "btn8",     "btn9",     "btnsumar", "btnrestar",
        "btnmultiplicar", "btndividir", "btnigual", "btnborrar"};
    return names[static_cast<std::size_t>(keyIndex(key))];
}

constexpr std::optional<CalcKey> keyFromCaption(std::string_view caption) {
    for (CalcKey key : allCalcKeys) {
        if (keyCaption(key) == caption) {
            return key;
        }
    }
    return std::nullopt;
}

} // namespace vortela
