/*
 * Checks which objects stay active on each kind of platform. Every row of the table gets a fresh
 * world, sets its platform kind, builds three objects that each switch off two platform flags, and
 * then makes a single call that goes over the whole world. The kind has to be set before that
 * call. A flag left out of the JSON counts as on.
 */
#include "game/core/platform_specific.hpp"

#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/platform/platform.hpp"
#include "support/param_name.hpp"
#include "support/test_world.hpp"

namespace {

struct Shown {
    const char* name;
    engine::PlatformKind kind;
    bool desktopOnlyShown;
    bool androidOnlyShown;
    bool iosOnlyShown;
};

class PlatformSpecificTest : public ::testing::TestWithParam<Shown> {};

TEST_P(PlatformSpecificTest, HidesWhatTheRunningPhoneDoesNotShow) {
    const Shown& p = GetParam();
    testing_support::TestWorld t;
    t.world.platform().SetKind(p.kind);
    auto& desktopOnly =
        t.Build({{"name", "DesktopOnly"},
                 {"components", {{{"type", "PlatformSpecific"}, {"iOS", false}, {"Android", false}}}}});
    auto& androidOnly =
        t.Build({{"name", "AndroidOnly"},
                 {"components", {{{"type", "PlatformSpecific"}, {"Desktop", false}, {"iOS", false}}}}});
    auto& iosOnly =
        t.Build({{"name", "IosOnly"},
                 {"components", {{{"type", "PlatformSpecific"}, {"Desktop", false}, {"Android", false}}}}});
    game::PlatformSpecific::DisableIncompatibleItems(t.world);
    EXPECT_EQ(desktopOnly.activeSelf(), p.desktopOnlyShown);
    EXPECT_EQ(androidOnly.activeSelf(), p.androidOnlyShown);
    EXPECT_EQ(iosOnly.activeSelf(), p.iosOnlyShown);
}

// The desktop row expects all three objects to stay, even the two that set "Desktop" to false. On
// a phone, only the object whose flag for that phone is still on remains active.
INSTANTIATE_TEST_SUITE_P(
    Platforms, PlatformSpecificTest,
    ::testing::Values(Shown{"desktop_shows_everything", engine::PlatformKind::Desktop, true, true, true},
                      Shown{"android", engine::PlatformKind::Android, false, true, false},
                      Shown{"ios", engine::PlatformKind::iOS, false, false, true}),
    [](const auto& info) { return testing_support::ParamName(info.param.name); });

}  // namespace
