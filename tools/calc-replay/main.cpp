// calc-replay: runs key sequences from standard input on the calculator
// engine and prints what the window would show after every key.
//
//   $ echo "7 / 2 =" | calc-replay --decimal-separator=,
//   7	7	=,+,-,X,/,CE
//   ...
//   =	3,5	CE
#include "Replay.h"

#include "core/NumberText.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

namespace {

constexpr std::string_view usage =
    "usage: calc-replay [--decimal-separator=C]\n"
    "Reads key sequences from standard input, one per line, keys written by their\n"
    "captions and separated by blanks (0-9 + - X / = CE). Each line runs on a newly\n"
    "opened calculator. For every key it prints the key, the display text, the\n"
    "enabled keys among = + - X / CE (or none) and the error or 'disabled', separated\n"
    "by tabs; an empty line follows each sequence.\n"
    "  --decimal-separator=C  write results with the one byte C instead of the\n"
    "                         locale's decimal symbol\n";

// Writes by length, so the view needs no terminating zero.
void writeAll(std::string_view text, std::FILE* stream) {
    std::fwrite(text.data(), 1, text.size(), stream);
}

// Returns 2 so that main can pass it on as the exit code; runLine ignores the value and reports
// false instead.
int fail(std::string_view message) {
    writeAll("calc-replay: ", stderr);
    writeAll(message, stderr);
    writeAll("\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
#if defined(_WIN32)
    // Byte for byte the same transcripts and messages as elsewhere: no CR/LF
    // translation.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    // Runs before the options are read, so that a separator given there replaces the locale's.
    vortela::readDecimalSeparator();
    constexpr std::string_view separatorOption = "--decimal-separator=";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            writeAll(usage, stdout);
            return 0;
        }
        // substr stops at the end of a shorter argument, so that one compares unequal here and is
        // reported as unknown below.
        if (arg.substr(0, separatorOption.size()) == separatorOption) {
            const std::string_view value = arg.substr(separatorOption.size());
            if (value.size() != 1) {
                return fail("--decimal-separator takes exactly one byte, got '" +
                            std::string(value) + "'");
            }
            // "--decimal-separator=," leaves "," as the value; with nothing after the equals sign
            // the size is 0 and the option is refused.
            vortela::decimalSeparator = value[0];
            continue;
        }
        writeAll("calc-replay: unknown option '" + std::string(arg) + "'\n", stderr);
        writeAll(usage, stderr);
        return 2;
    }

    std::string out;
    out.reserve(1 << 16);
    std::vector<vortela::CalcKey> keys;
    char chunk[1 << 16];
    std::string pending;
    long lineNumber = 0;

    // Runs one input line and returns false at an unknown key, which ends the program with 2.
    // Empty lines count too, so the number in a message matches the input.
    auto runLine = [&](std::string_view text) -> bool {
        ++lineNumber;
        // Standard input is read untranslated, so a line ending in CR/LF still carries its CR
        // here.
        if (!text.empty() && text.back() == '\r') {
            text.remove_suffix(1);
        }
        keys.clear();
        if (auto bad = vortela::replay::parseKeyLine(text, keys)) {
            // The results of earlier lines go out before the message, so a reader of both streams
            // sees them in input order.
            writeAll(out, stdout);
            out.clear();
            std::fflush(stdout);
            fail("line " + std::to_string(lineNumber) + ": unknown key '" + *bad + "'");
            return false;
        }
        vortela::replay::replayKeys(keys, out);
        // Results collect across lines and are written once they reach 65536 bytes; the rest waits
        // for the end of input.
        if (out.size() >= (1 << 16)) {
            writeAll(out, stdout);
            out.clear();
        }
        return true;
    };

    std::size_t got = 0;
    // A line can be split between two reads. If they bring "7 +" and " 1 =\n2", the first runs
    // nothing, the second completes "7 + 1 =", and "2" stays in pending.
    while ((got = std::fread(chunk, 1, sizeof chunk, stdin)) > 0) {
        pending.append(chunk, got);
        std::size_t start = 0;
        for (std::size_t nl = pending.find('\n'); nl != std::string::npos;
             nl = pending.find('\n', start)) {
            if (!runLine(std::string_view(pending).substr(start, nl - start))) {
                return 2;
            }
            start = nl + 1;
        }
        // Erasing only after the inner loop keeps the views given to runLine valid; without a
        // newline start is 0 and nothing is removed.
        pending.erase(0, start);
    }
    // A last line without a newline still runs.
    if (!pending.empty() && !runLine(pending)) {
        return 2;
    }
    writeAll(out, stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
