// The guild's report window: the player reports the size of the artifact
// collection and is paid by tier. Only the next tier ever opens, however many
// tiers the collection would reach, so the tiers are claimed one by one; a
// claimed tier's button hands over that tier's research report instead. A
// cleared game (99 tiers) counts as every tier claimed.
#include <string>

#include "data/LineNumbers.h"
#include "data/MessageNumbers.h"
#include "engine/Log.h"
#include "player/Amount.h"
#include "player/UserData.h"
#include "town/TownServices.h"
#include "town/Typewriter.h"
#include "town/guild/GuildPart.h"
#include "ui/Sound.h"
#include "ui/UiKit.h"

namespace {

// The receptionist's lines.

// What a tier pays besides its item.
constexpr int kTierItemCount = 3;
constexpr int kTierGold = 1000;
constexpr int kTierLanterns = 100;

using ui::SetText;

void ShowEntry(std::vector<eng::ObjectRef>& entries, int index, bool shown)
{
    if (index >= 0 && index < static_cast<int>(entries.size())) ui::Show(entries[static_cast<std::size_t>(index)], shown);
}

}  // namespace

int GuildPart::OwnedArtifacts() const
{
    int owned = 0;
    for (const auto& [number, held] : Town().User().u_artifact)
        if (held == 1) ++owned;
    return owned;
}

std::string GuildPart::ReportCountLine(int claimed, int owned) const
{
    if (claimed >= kTiers) return "全ての報酬を受け取りました";
    const int needed = Town().Tables().ArtifactRewardCount[claimed + 1];
    // Owning exactly the needed count already opens the tier.
    if (needed - owned <= 0) return "収集を報告できます!!";
    return "次の報告まであと" + std::to_string(needed - owned) + "個";
}

void GuildPart::OpneReport()
{
    ReportSet();
    Say(line::guild::kCollected);
}

void GuildPart::ReportSet()
{
    const TownServices& t = Town();
    SetText(StoryText, "");
    const int claimed = t.User().u_artifact_reward;
    for (int i = 0; i < kTiers; ++i) {
        const bool done = i < claimed;
        ShowEntry(ReportBlockGuard, i, !done);
        ShowEntry(ReportBlock, i, done);
        ShowEntry(ReportReowrdStamp, i, done);
        ShowEntry(ReportReowrdImage, i, !done);
    }
    const int owned = OwnedArtifacts();
    // Only the next tier opens.
    for (int tier = 1; tier <= kTiers; ++tier) {
        if (tier > claimed && owned >= t.Tables().ArtifactRewardCount[tier]) {
            ShowEntry(ReportBlockGuard, claimed, false);
            ShowEntry(ReportBlock, claimed, true);
        }
    }
    // The window always tells how far the next report is.
    SetText(ReportCountText, ReportCountLine(claimed, owned));
}

void GuildPart::PayTier(int tier)
{
    const TownServices& t = Town();
    UserData& user = t.User();
    AddTo(user.u_item.At(t.Tables().ArtifactReward[tier]), kTierItemCount);
    AddTo(user.u_item.At(0), kTierGold);
    AddTo(user.u_ticket, kTierLanterns);
    user.ArtifactSave();
    user.ItemSave();
}

void GuildPart::Report(int num)
{
    const TownServices& t = Town();
    if (num < 1 || num > kTiers) {
        eng::log::Debug("Report: no tier " + std::to_string(num));
        return;
    }
    SetText(StoryText, "");
    UserData& user = t.User();
    if (user.u_artifact_reward < num) {
        // The window shows only the next tier's button, so this claims that tier.
        user.u_artifact_reward += 1;
        PayTier(num);
        ReportSet();
        t.TopUI();
        t.InstantMassageWhite(msg::kItemsReceived);
        t.SE().CallPrizeSound();
        Say(line::guild::kReported);
        return;
    }
    // Already claimed: clear the tiers away and hand over the research report.
    for (int i = 0; i < kTiers; ++i) {
        ShowEntry(ReportBlockGuard, i, false);
        ShowEntry(ReportBlock, i, false);
    }
    Say(line::guild::kResearch);
    t.Run(town::Narrate(StoryText, town::LineOf(t.Tables().StoryText, num, "StoryText")), "GuildPart.Report");
}

void GuildPart::StartArtifactReport()
{
    const TownServices& t = Town();
    UserData& user = t.User();
    if (user.u_artifact_reward >= kTiers) {
        eng::log::Debug("StartArtifactReport: every tier is claimed already");
        return;
    }
    user.u_artifact_reward += 1;
    PayTier(user.u_artifact_reward);
    SetText(ReportCountText, ReportCountLine(user.u_artifact_reward, OwnedArtifacts()));
    t.TopUI();
    Say(line::guild::kCollected);
    t.InstantMassageWhite(msg::kItemsReceived);
}
