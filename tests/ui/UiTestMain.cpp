// One application object for the whole test program, on Qt's offscreen
// platform whatever display the environment names.
#include "core/NumberText.h"
#include "ui/platform/TApplication.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    vortela::readDecimalSeparator();
    vortela::platform::TApplication application;
    return RUN_ALL_TESTS();
}
