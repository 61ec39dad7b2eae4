// The rewarded advertisement's settings, kept in one place so that a release can
// change them without touching the guild's code: the unit the guild's
// advertisement is created for, and the test device named in every load request
// so that development devices are never served paid advertisements.
//
// The game ships with our own stand-in service (eng::StandInRewardedAd), which
// shows no advertisement from outside the game; these values are what it is asked
// for, and what a real service would be configured with.
#pragma once

namespace guild_ads {

inline constexpr const char* kRewardedUnitId = "delverdom-guild-rewarded";
inline constexpr const char* kTestDeviceId = "delverdom-test-device";

// `--test-hook ad=fail-to-load` makes the stand-in fail every load, so the
// failure path can be played headless.
inline constexpr const char* kTestHookKey = "ad";
inline constexpr const char* kTestHookFailToLoad = "fail-to-load";
// `--test-hook ad=fail-to-show` lets it load but fail every show.
inline constexpr const char* kTestHookFailToShow = "fail-to-show";

}  // namespace guild_ads
