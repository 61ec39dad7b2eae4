// TownFacility: one of the town's five facilities, as the town sees it when the
// player switches between them. Each facility is a part that owns its state and
// implements this: its number, and what entering and leaving it do. What a
// facility is on screen (its place in the strip, its title, its button's caption
// and its character) is the table below, the one place that says it; what it shows
// of itself (title, panel, buttons, character) is its FacilityView, given to the
// part when the facility is built.
#pragma once

#include <array>

#include "data/DB.h"
#include "town/FacilityView.h"

// The facilities in the order of the bottom bar; index = number - 1.
struct FacilityInfo {
    int number;           // 1 guild, 2 blacksmith, 3 storehouse, 4 scroll workshop, 5 guide
    float cameraX;        // where the camera stands to show it, in world units
    const char* title;    // the banner over the facility
    const char* caption;  // its button in the bottom bar
    const char* who;      // the character's picture family, or nullptr
    TextTable DataTables::*lines;  // the character's lines, or nullptr
};

inline constexpr int kFacilityCount = 5;
// The facilities by number, as the bottom bar, ChoiceUI and NowPlant count them.
namespace facility {
inline constexpr int kGuild = 1, kBlacksmith = 2, kStorehouse = 3, kWorkshop = 4, kGuide = 5;
}
inline constexpr std::array<FacilityInfo, kFacilityCount> kFacilities{{
    {1, -20.f, "採掘ギルド", "ギルド", "guild", &DataTables::Plant1MassageList},
    {2, -10.f, "鍛冶屋", "鍛冶屋", "smith", &DataTables::Plant2MassageList},
    {3, 0.f, "倉庫", "倉庫", nullptr, nullptr},
    {4, 5.8f, "スクロール工房", "工房", "scroll", &DataTables::Plant4MassageList},
    {5, 14.5f, "案内所", "案内所", "guide", &DataTables::Plant5MassageList},
}};

inline constexpr bool IsFacility(int number) { return number >= 1 && number <= kFacilityCount; }
// Facility `number`; the storehouse for a number that names none.
inline constexpr const FacilityInfo& FacilityOf(int number)
{
    return kFacilities[static_cast<std::size_t>(IsFacility(number) ? number - 1 : 2)];
}

class TownFacility {
public:
    virtual ~TownFacility() = default;

    // What it shows of itself, given by its builder.
    FacilityView view;

    // Which facility this is, 1 to 5.
    virtual int Number() const = 0;
    float CameraX() const { return FacilityOf(Number()).cameraX; }
    // Run as the camera starts towards it, before any panel changes.
    virtual void BeforeEnter() {}
    // Run once its panel shows.
    virtual void Enter() {}
    // Run when the player leaves it, before its panel hides.
    virtual void Leave() {}
    // The town's set-up: empty slots and no target chosen.
    virtual void Reset() {}
};
