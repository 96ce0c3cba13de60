// The sixteen keys of the calculator, each named after its control.
//
//   keyCaption(CalcKey::btnmultiplicar) == "X"
//   keyFromCaption("CE") == CalcKey::btnborrar
#pragma once

#include <array>
#include <cstddef>
#include <iterator>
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

// What each key is called, one row per key in enumeration order.
struct CalcKeyRow {
    CalcKey key;
    std::string_view caption;     // on the key: "0".."9", "+", "-", "X", "/", "=", "CE"
    std::string_view controlName; // the control's name, as "btnsumar"
};

inline constexpr CalcKeyRow calcKeyRows[] = {
    {CalcKey::btn0, "0", "btn0"},
    {CalcKey::btn1, "1", "btn1"},
    {CalcKey::btn2, "2", "btn2"},
    {CalcKey::btn3, "3", "btn3"},
    {CalcKey::btn4, "4", "btn4"},
    {CalcKey::btn5, "5", "btn5"},
    {CalcKey::btn6, "6", "btn6"},
    {CalcKey::btn7, "7", "btn7"},
    {CalcKey::btn8, "8", "btn8"},
    {CalcKey::btn9, "9", "btn9"},
    {CalcKey::btnsumar, "+", "btnsumar"},
    {CalcKey::btnrestar, "-", "btnrestar"},
    {CalcKey::btnmultiplicar, "X", "btnmultiplicar"},
    {CalcKey::btndividir, "/", "btndividir"},
    {CalcKey::btnigual, "=", "btnigual"},
    {CalcKey::btnborrar, "CE", "btnborrar"},
};

inline constexpr int calcKeyCount = static_cast<int>(std::size(calcKeyRows));

constexpr int keyIndex(CalcKey key) {
    return static_cast<int>(key);
}

constexpr const CalcKeyRow& keyRow(CalcKey key) {
    return calcKeyRows[static_cast<std::size_t>(keyIndex(key))];
}

// All keys in enumeration order, for loops over every key.
inline constexpr auto allCalcKeys = [] {
    std::array<CalcKey, calcKeyCount> keys{};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        keys[i] = calcKeyRows[i].key;
    }
    return keys;
}();

// Row i is the key numbered i, and the last key has the last row.
static_assert([] {
    for (std::size_t i = 0; i < std::size(calcKeyRows); ++i) {
        if (keyIndex(calcKeyRows[i].key) != static_cast<int>(i)) {
            return false;
        }
    }
    return calcKeyCount == keyIndex(CalcKey::btnborrar) + 1;
}());

constexpr bool isDigitKey(CalcKey key) {
    return keyIndex(key) <= keyIndex(CalcKey::btn9);
}

constexpr std::string_view keyCaption(CalcKey key) {
    return keyRow(key).caption;
}

constexpr std::string_view keyControlName(CalcKey key) {
    return keyRow(key).controlName;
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
