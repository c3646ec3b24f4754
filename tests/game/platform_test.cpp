// SPDX-License-Identifier: GPL-3.0-or-later
// The window system the game asks Qt for: X11 wherever an X display is there, Wayland only
// without one, and never against the player's own choice.
#include "game/Platform.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <ostream>
#include <string>

namespace {

struct TPlatformRow {
    std::string Name;
    std::map<std::string, std::string> Env;
    std::string Expected;
    friend void PrintTo(const TPlatformRow& row, std::ostream* os) { *os << row.Name; }
};

class PlatformChoice : public ::testing::TestWithParam<TPlatformRow> {};

const std::string X = "DISPLAY", W = "WAYLAND_DISPLAY", Q = "QT_QPA_PLATFORM";

} // namespace

TEST_P(PlatformChoice, FollowsTheDisplaysAndLeavesThePlayersChoiceAlone) {
    const TPlatformRow& row = GetParam();
    auto env = [&](const char* name) -> const char* {
        auto it = row.Env.find(name);
        return it == row.Env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(ChooseQtPlatform(env), row.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, PlatformChoice,
    ::testing::Values(
        // The four combinations of the two displays.
        TPlatformRow{"NoDisplayLeavesItToQt", {}, ""},
        TPlatformRow{"XOnlyRunsOnX11", {{X, ":0"}}, "xcb"},
        TPlatformRow{"WaylandOnlyRunsOnWayland", {{W, "wayland-0"}}, "wayland"},
        TPlatformRow{
            "XWaylandRunsOnX11WithWaylandAsFallback", {{X, ":0"}, {W, "wayland-0"}}, "xcb;wayland"},
        // The player's choice is never overridden.
        TPlatformRow{
            "PlayersChoiceWinsOverBothDisplays", {{Q, "wayland"}, {X, ":0"}, {W, "wayland-0"}}, ""},
        TPlatformRow{"PlayersChoiceWinsWithoutDisplay", {{Q, "offscreen"}}, ""},
        // Variables set to nothing are as good as unset.
        TPlatformRow{"EmptyDisplayIsNoDisplay", {{X, ""}, {W, "wayland-0"}}, "wayland"},
        TPlatformRow{"EmptyWaylandDisplayIsNoDisplay", {{X, ":1"}, {W, ""}}, "xcb"},
        TPlatformRow{"EmptyPlatformIsNoChoice", {{Q, ""}, {X, ":0"}}, "xcb"}),
    RowName);

// The test program runs with QT_QPA_PLATFORM set, as a player's own choice would be.
TEST(ApplyQtPlatformChoice, KeepsAPlatformThatIsAlreadySet) {
    const char* before = std::getenv("QT_QPA_PLATFORM");
    ASSERT_NE(before, nullptr);
    const std::string chosen = before;
    ApplyQtPlatformChoice();
    ASSERT_NE(std::getenv("QT_QPA_PLATFORM"), nullptr);
    EXPECT_EQ(std::getenv("QT_QPA_PLATFORM"), chosen);
}
