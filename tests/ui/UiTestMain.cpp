// One application object for the whole test program, on Qt's offscreen
// platform whatever display the environment names, with a runtime folder in
// the build tree when the environment names none.
#include "core/NumberText.h"
#include "ui/platform/TApplication.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("XDG_RUNTIME_DIR", VORTELA_TEST_RUNTIME_DIR, 0);
    vortela::readDecimalSeparator();
    vortela::platform::TApplication application;
    return RUN_ALL_TESTS();
}
