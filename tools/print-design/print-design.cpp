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
// Keys come in tab order. The design is plain data: this program links
// nothing of the window and builds for the build machine in a cross build
// too.
#include "core/CalcKey.h"
#include "ui/Unit1.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

namespace {

using namespace vortela;

// The name the JSON gives a font.
std::string_view fontName(design::Font font) {
    switch (font) {
    case design::Font::window:
        return "window";
    case design::Font::keyBold:
        return "keyBold";
    case design::Font::display:
        return "display";
    }
    return "?";
}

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
    const design::FormDesign& form = design::formDesign;
    out << "{\n  \"caption\": " << quoted(form.caption) << ",\n  \"left\": " << form.left
        << ",\n  \"top\": " << form.top << ",\n  \"clientWidth\": " << form.clientWidth
        << ",\n  \"clientHeight\": " << form.clientHeight
        << ",\n  \"font\": " << quoted(fontName(form.font)) << ",\n  \"fonts\": {";
    const char* separator = "\n";
    for (const design::FontDesign& f : design::fonts) {
        out << separator << "    " << quoted(fontName(f.font)) << ": {\"name\": " << quoted(f.name)
            << ", \"height\": " << f.height << ", \"bold\": " << (f.style.bold ? "true" : "false")
            << "}";
        separator = ",\n";
    }
    const design::LabelDesign& d = design::displayDesign;
    out << "\n  },\n  \"display\": {\"name\": " << quoted(d.name)
        << ", \"caption\": " << quoted(d.caption) << ", \"left\": " << d.left
        << ", \"top\": " << d.top << ", \"width\": " << d.width << ", \"height\": " << d.height
        << ", \"font\": " << quoted(fontName(d.font)) << "},\n  \"keys\": [";
    separator = "\n";
    int tabOrder = 0;
    for (const design::KeyDesign& k : design::keyDesign) {
        out << separator << "    {\"name\": " << quoted(keyControlName(k.key))
            << ", \"caption\": " << quoted(keyCaption(k.key)) << ", \"left\": " << k.left
            << ", \"top\": " << k.top << ", \"width\": " << k.width << ", \"height\": " << k.height
            << ", \"tabOrder\": " << tabOrder++ << ", \"font\": " << quoted(fontName(k.font))
            << ", \"spoken\": " << quoted(k.accessibleName) << "}";
        separator = ",\n";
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
