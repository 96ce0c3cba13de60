// Who frames the windows: the program draws its own frame only on Wayland,
// where the compositor said it frames none and the user picked no Qt
// decoration; and the facts of the running application come from its
// platform and its environment.
#include "ui/platform/qt/FrameChoice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace vortela::platform::qt {
namespace {

using D = ServerDecorations;

struct ChoiceRow {
    bool wayland;
    ServerDecorations decorations;
    bool userChoseDecoration;
    bool drawn;
};

TEST(FrameChoice, OnlyAWaylandCompositorThatFramesNothingLeavesTheFrameToTheProgram) {
    const ChoiceRow rows[] = {
        {true, D::notOffered, false, true},   {true, D::notOffered, true, false},
        {true, D::offered, false, false},     {true, D::offered, true, false},
        {true, D::noAnswer, false, false},    {true, D::noAnswer, true, false},
        {true, D::unknown, false, false},     {true, D::unknown, true, false},
        {false, D::notOffered, false, false}, {false, D::notOffered, true, false},
        {false, D::offered, false, false},    {false, D::offered, true, false},
        {false, D::noAnswer, false, false},   {false, D::noAnswer, true, false},
        {false, D::unknown, false, false},    {false, D::unknown, true, false},
    };
    for (const ChoiceRow& row : rows) {
        SCOPED_TRACE(testing::Message() << "wayland " << row.wayland << ", decorations "
                                        << static_cast<int>(row.decorations) << ", user chose "
                                        << row.userChoseDecoration);
        EXPECT_EQ(drawsOwnFrames({.wayland = row.wayland,
                                  .decorations = row.decorations,
                                  .userChoseDecoration = row.userChoseDecoration}),
                  row.drawn);
    }
}

// An environment variable set (or unset) for the scope, and put back after.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedVariable() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

struct EnvironmentRow {
    const char* what;
    const char* decoration; // QT_WAYLAND_DECORATION, nullptr: unset
    const char* disabled;   // QT_WAYLAND_DISABLE_WINDOWDECORATION
    bool userChose;
};

// Qt takes a decoration plugin's name from QT_WAYLAND_DECORATION, and turns
// its frame off by QT_WAYLAND_DISABLE_WINDOWDECORATION.
TEST(FrameChoice, TheRunningFactsReadThePlatformAndTheUsersChoice) {
    const EnvironmentRow rows[] = {
        {"neither", nullptr, nullptr, false},
        {"a decoration named", "bradient", nullptr, true},
        {"a decoration set empty", "", nullptr, false},
        {"decorations off", nullptr, "1", true},
        {"both", "bradient", "1", true},
    };
    for (const EnvironmentRow& row : rows) {
        SCOPED_TRACE(row.what);
        const ScopedVariable decoration("QT_WAYLAND_DECORATION", row.decoration);
        const ScopedVariable disabled("QT_WAYLAND_DISABLE_WINDOWDECORATION", row.disabled);
        const FrameFacts facts = runningFrameFacts();
        EXPECT_FALSE(facts.wayland);                              // the tests' offscreen platform
        EXPECT_EQ(facts.decorations, ServerDecorations::unknown); // asked on Wayland only
        EXPECT_EQ(facts.userChoseDecoration, row.userChose);
        EXPECT_FALSE(drawsOwnFrames(facts));
    }
}

} // namespace
} // namespace vortela::platform::qt
