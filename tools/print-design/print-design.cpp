// Prints the main window's design (ui/Unit1.h) as JSON, for the tests and
// scripts that check the real window against it: they read this file, never
// the C++ source.
//
//   print-design build/ci/ui/design.json   # writes the file
//   print-design                           # or standard output
//
//   {"caption": "...", "left": 377, "top": 141, "clientWidth": 176, ...,
//    "fonts": {"window": {"name": "MS Sans Serif", "height": -11, "bold": false}, ...},
//    "display": {"name": "display", "left": 11, ..., "font": "display"},
//    "keys": [{"name": "btn1", "caption": "1", "left": 12, "top": 120, "width": 33,
//              "height": 33, "tabOrder": 0, "font": "window", "spoken": "1"}, ...]}
//
// Keys come in tab order. The design names the window's controls and
// handlers; it is copied into plain rows at compile time, so this program
// links nothing of the window and builds for the build machine in a cross
// build too.
#include "core/CalcKey.h"
#include "ui/Unit1.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

namespace {

using namespace vortela;

struct Font {
    std::string_view kind;
    const design::FontDesign* design;
};

// Every font the design uses, by the name the JSON gives it.
constexpr std::array namedFonts{
    Font{"window", &design::windowFont},
    Font{"keyBold", &design::keyBoldFont},
    Font{"display", &design::displayFont},
};

struct PlainFont {
    std::string_view kind, name;
    int height;
    bool bold;
};

struct PlainKey {
    std::string_view name, caption;
    int left, top, width, height;
    std::string_view font, spoken;
};

struct PlainDesign {
    std::string_view caption;
    int left, top, clientWidth, clientHeight;
    std::string_view windowFont;
    std::array<PlainFont, namedFonts.size()> fonts;
    std::string_view displayName, displayCaption, displayFont;
    int displayLeft, displayTop, displayWidth, displayHeight;
    std::array<PlainKey, calcKeyCount> keys;
};

consteval bool sameFont(const design::FontDesign& a, const design::FontDesign& b) {
    return std::string_view(a.name) == b.name && a.height == b.height && a.style == b.style;
}

// A font the list above lacks stops the build: the JSON would have no name
// for it.
consteval std::string_view kindOf(const design::FontDesign& font) {
    for (const Font& f : namedFonts) {
        if (sameFont(*f.design, font)) {
            return f.kind;
        }
    }
    throw "the design uses a font that print-design does not name";
}

consteval PlainDesign plainDesign() {
    const design::FormDesign& form = design::formDesign;
    const design::LabelDesign& display = design::displayDesign;
    PlainDesign out{};
    out.caption = form.caption;
    out.left = form.left;
    out.top = form.top;
    out.clientWidth = form.clientWidth;
    out.clientHeight = form.clientHeight;
    out.windowFont = kindOf(form.font);
    for (std::size_t i = 0; i < namedFonts.size(); ++i) {
        const design::FontDesign& f = *namedFonts[i].design;
        out.fonts[i] = {namedFonts[i].kind, f.name, f.height, f.style.bold};
    }
    out.displayName = display.name;
    out.displayCaption = display.caption;
    out.displayFont = kindOf(display.font);
    out.displayLeft = display.left;
    out.displayTop = display.top;
    out.displayWidth = display.width;
    out.displayHeight = display.height;
    for (std::size_t i = 0; i < out.keys.size(); ++i) {
        const design::KeyDesign& k = design::keyDesign[i];
        out.keys[i] = {keyControlName(k.key),
                       keyCaption(k.key),
                       k.left,
                       k.top,
                       k.width,
                       k.height,
                       k.font == nullptr ? out.windowFont : kindOf(*k.font),
                       k.accessibleName};
    }
    return out;
}

constexpr PlainDesign plain = plainDesign();

std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(c));
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string json() {
    std::ostringstream out;
    const PlainDesign& d = plain;
    out << "{\n  \"caption\": " << quoted(d.caption) << ",\n  \"left\": " << d.left
        << ",\n  \"top\": " << d.top << ",\n  \"clientWidth\": " << d.clientWidth
        << ",\n  \"clientHeight\": " << d.clientHeight << ",\n  \"font\": " << quoted(d.windowFont)
        << ",\n  \"fonts\": {";
    for (std::size_t i = 0; i < d.fonts.size(); ++i) {
        const PlainFont& f = d.fonts[i];
        out << (i ? ",\n" : "\n") << "    " << quoted(f.kind) << ": {\"name\": " << quoted(f.name)
            << ", \"height\": " << f.height << ", \"bold\": " << (f.bold ? "true" : "false") << "}";
    }
    out << "\n  },\n  \"display\": {\"name\": " << quoted(d.displayName)
        << ", \"caption\": " << quoted(d.displayCaption) << ", \"left\": " << d.displayLeft
        << ", \"top\": " << d.displayTop << ", \"width\": " << d.displayWidth
        << ", \"height\": " << d.displayHeight << ", \"font\": " << quoted(d.displayFont)
        << "},\n  \"keys\": [";
    for (std::size_t i = 0; i < d.keys.size(); ++i) {
        const PlainKey& k = d.keys[i];
        out << (i ? ",\n" : "\n") << "    {\"name\": " << quoted(k.name)
            << ", \"caption\": " << quoted(k.caption) << ", \"left\": " << k.left
            << ", \"top\": " << k.top << ", \"width\": " << k.width << ", \"height\": " << k.height
            << ", \"tabOrder\": " << i << ", \"font\": " << quoted(k.font)
            << ", \"spoken\": " << quoted(k.spoken) << "}";
    }
    out << "\n  ]\n}\n";
    return out.str();
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        std::cerr << "usage: print-design [FILE]\n";
        return 2;
    }
    const std::string text = json();
    if (argc == 1) {
        std::cout << text;
        return std::cout.flush() ? 0 : 1;
    }
    // Written whole under another name first: a build stopped half-way
    // leaves no half a design behind for a test to read.
    const std::string path = argv[1];
    const std::string partial = path + ".partial";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file << text;
        if (!file.flush()) {
            std::cerr << "print-design: cannot write " << partial << "\n";
            return 1;
        }
    }
    if (std::rename(partial.c_str(), path.c_str()) != 0) {
        std::cerr << "print-design: cannot write " << path << "\n";
        return 1;
    }
    return 0;
}
