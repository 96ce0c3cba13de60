/*
 * Starts the program with a chosen show state, polls for its main window and waits for its process
 * to end. The constructor sets process_ and started_; exitCode() waits on that process handle, so
 * check started() first.
 */
#include "tests/windows/ui/StartedProgram.h"

#include "tests/windows/ui/CalculatorSession.h"
#include "ui/Unit1.h"

#include <string_view>

namespace vortela::wintest {

std::string programPath() {
    const std::string_view unixPath = VORTELA_PROGRAM;
    // "/out/calc.exe" becomes "Z:\out\calc.exe"; a path without a leading slash gets no drive.
    std::string path = unixPath.starts_with('/') ? "Z:" : "";
    for (const char c : unixPath) {
        path += c == '/' ? '\\' : c;
    }
    return path;
}

StartedProgram::StartedProgram(WORD showCommand, const std::string& path) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    // Without this flag the system ignores wShowWindow.
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = showCommand;
    // The program is named only in the command line, so the quotes keep a path with spaces whole.
    std::string commandLine(1, '"');
    commandLine.append(path).push_back('"');
    started_ = CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                              nullptr, &startup, &process_) != FALSE;
}

StartedProgram::~StartedProgram() {
    if (started_) {
        if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
            TerminateProcess(process_.hProcess, 99);
        }
        CloseHandle(process_.hProcess);
        CloseHandle(process_.hThread);
    }
}

HWND StartedProgram::form() const {
    HWND found = nullptr;
    waitUntil([&] {
        found = FindWindowA("TForm", design::formDesign.caption);
        return found != nullptr;
    });
    return found;
}

std::optional<DWORD> StartedProgram::exitCode() const {
    // GetExitCodeProcess gives STILL_ACTIVE (259) for a running process, so the wait comes first.
    if (WaitForSingleObject(process_.hProcess, 30000) != WAIT_OBJECT_0) {
        return std::nullopt;
    }
    DWORD code = 0;
    GetExitCodeProcess(process_.hProcess, &code);
    return code;
}

} // namespace vortela::wintest
