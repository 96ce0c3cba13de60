// The calculator program of this build, started in a process of its own the
// way a shell starts it, with a show state of the caller's choice:
//
//   StartedProgram program(SW_SHOWNORMAL);
//   const HWND form = program.form();        // its main window, once it is there
//   PostMessageA(form, WM_CLOSE, 0, 0);
//   EXPECT_EQ(program.exitCode(), 0u);
//
// A program still running when the object goes is ended (exit code 99).
// Started from another file (a copy under another name), it is that file.
#pragma once

#include "ui/platform/win32/Windows.h"

#include <optional>
#include <string>

namespace vortela::wintest {

// The program's file as a Windows path (Wine shows the build machine's root
// as drive Z:).
std::string programPath();

class StartedProgram {
public:
    explicit StartedProgram(WORD showCommand, const std::string& path = programPath());
    ~StartedProgram();
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    bool started() const { return started_; }
    // The program's main window, once it exists, or none within a while.
    HWND form() const;
    // The exit code once the process has ended, or none within a while.
    std::optional<DWORD> exitCode() const;

private:
    PROCESS_INFORMATION process_{};
    bool started_ = false;
};

} // namespace vortela::wintest
