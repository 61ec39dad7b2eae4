#include "town/guild/GuildScreen.h"

#include <memory>
#include <string>

#include "data/DB.h"
#include "data/MessageNumbers.h"
#include "engine/Engine.h"
#include "engine/RewardedAd.h"
#include "engine/Ui.h"
#include "town/BubbleFade.h"
#include "town/MainController.h"
#include "town/TownSceneParts.h"
#include "town/guild/AdSettings.h"
#include "town/guild/GuildPart.h"
#include "town/guild/RewordAd.h"
#include "town/guild/StandInAdScreen.h"
#include "town/minigames/MiniGamePart.h"
#include "town/minigames/MiniGameScreen.h"
#include "ui/PictureNames.h"
#include "ui/UiKit.h"

namespace {

using town_screen::Indexed;
using town_screen::Tapped;

// Along the counter, below the receptionist.
constexpr float kCardTop = 1232, kCardWidth = 320, kCardHeight = 212;
// Three cards of 320 with gaps of 20: 40 to 360, 380 to 700 and 720 to 1040, which leaves a margin
// of 40 on both sides of the 1080 wide screen.
constexpr float kCardX[] = {40, 380, 720};
// Comes to 1232 + 212 + 4 = 1448; the texts are 46 high and so end at 1494, 12 above the report
// button.
constexpr float kWaitTop = kCardTop + kCardHeight + 4;  // the waiting texts under the cards
constexpr eng::Rect kReportButton{40, 1506, 490, 132};
// The mini-game button stands beside the report button, at {550, 1506, 490, 132}.
constexpr eng::Rect kMiniGameTickets{550, 1642, 490, 50};

// The report window, between the top bar and the bottom bar.
// The report window opens below the receptionist's words, so that she can still be read.
constexpr eng::Rect kReportArea{0, 556, 1080, town_screen::kBottom - 556};
// Measured inside the report window: 24 + 1032 = 1056 leaves 24 free on either side, and the top
// at 8 lies at 564 on the screen.
constexpr eng::Rect kReportCard{24, 8, 1032, 1080};
constexpr float kRowHeight = 112, kRowGap = 8;
// Seven rows with a gap after each but the last: 7 * 120 - 8 = 832. The 7 is written out here, so
// it has to change together with GuildPart::kTiers.
constexpr eng::Rect kTierArea{36, 120, 960, 7 * (kRowHeight + kRowGap) - kRowGap};

constexpr eng::Color kOnGold = eng::Color::Rgb255(48, 26, 8);
constexpr eng::Color kParchment = eng::Color::Rgb255(252, 244, 226);
constexpr eng::Color kStampRed = eng::Color::Rgb255(214, 58, 44);

// Returns the label it was given, so a call can wrap ui::Text in place and the result can still be
// stored in the part.
eng::Label& Outlined(eng::Label& l, float width = 4)
{
    l.outlineWidth = width;
    l.outlineColor = eng::Color::Rgb255(40, 24, 12);
    return l;
}

// A supply card: the picture of what it gives, its name and what comes with it.
eng::SceneObject& SupplyCard(eng::SceneObject& parent, const std::string& op, float x, const std::string& caption,
                             const std::string& contents, std::function<void()> fn)
{
    auto& card = ui::MakeButton(parent, "", op, caption, std::move(fn), ui::ButtonStyle::Main, 40);
    ui::At(card, {x, kCardTop}, {kCardWidth, kCardHeight});
    // Moves the caption under the picture: pictures end at about 108, the caption runs from 106 to
    // 162 and the contents line from 160 to 200, inside the card's 212.
    if (auto* label = card.FindChild("Caption")) ui::At(*label, {0, 106}, {kCardWidth, 56});
    ui::Text(ui::At(card.AddChild("Contents"), {8, 160}, {kCardWidth - 16, 40}), contents, 26, kOnGold,
             eng::Align::Center);
    return card;
}

// A closed card in its used state: a face of its own, dark and solid, that hides
// the offer entirely and says only that it has been taken, with the offer's picture
// faded behind the word.
eng::SceneObject& CardCover(eng::SceneObject& parent, const std::string& name, float x, const std::string& words,
                            const std::string& picture)
{
    auto& cover = ui::At(parent.AddChild(name), {x, kCardTop}, {kCardWidth, kCardHeight});
    auto& face = ui::Frame(cover, eng::Color::Rgb255(64, 52, 44), 26, eng::Color::Rgb255(104, 84, 66), 3);
    face.fillBottom = eng::Color::Rgb255(44, 35, 29);
    if (!picture.empty())
        ui::Picture(ui::At(cover.AddChild("Picture"), {110, 8}, {100, 100}), picture,
                    eng::Color::Rgb255(150, 140, 130, 110));
    else  // the video card's screen, switched off
        ui::Frame(ui::At(cover.AddChild("Picture"), {104, 18}, {112, 80}), eng::Color::Rgb255(36, 29, 25), 14,
                  eng::Color::Rgb255(110, 96, 84), 4)
            .blocksPointer = false;
    auto& caption = ui::At(cover.AddChild("Words"), {0, 112}, {kCardWidth, 64});
    Outlined(ui::Text(caption, words, 42, eng::Color::Rgb255(214, 200, 182), eng::Align::Center, true));
    return cover;
}

eng::Label& WaitingText(eng::SceneObject& parent, const std::string& name, float x)
{
    auto& label = ui::Text(ui::At(parent.AddChild(name), {x, kWaitTop}, {kCardWidth, 46}), "", 34, ui::kGold,
                           eng::Align::Center, true);
    return Outlined(label);
}

// The video card's picture: a small screen with a play mark.
void VideoPicture(eng::SceneObject& card)
{
    // 112 wide from 104 puts the middle at 160, half of the card's 320.
    auto& screen = ui::At(card.AddChild("Picture"), {104, 18}, {112, 80});
    ui::Frame(screen, eng::Color::Rgb255(36, 28, 24), 14, eng::Color::Rgb255(255, 236, 190), 4).blocksPointer = false;
    ui::TextChild(screen, "Play", "▶", 44, ui::kGold, eng::Align::Center, true);
}

void BuildSupplyDesk(eng::SceneObject& buttons, GuildPart& part, RewordAd& ad)
{
    eng::Scene& scene = buttons.GetScene();

    auto& tool = SupplyCard(buttons, eng::Op("StartPickaxeSupport"), kCardX[0], "道具の支援", "道具・ランタン・金貨",
                            Tapped(scene, [&part] { part.StartPickaxeSupport(); }));
    ui::Picture(ui::At(tool.AddChild("Picture"), {110, 8}, {100, 100}), pic::Pickaxe(2));
    auto& lanterns = SupplyCard(buttons, eng::Op("StartTicketSupport"), kCardX[1], "ランタンの支援", "ランタン100",
                                Tapped(scene, [&part] { part.StartTicketSupport(); }));
    ui::Picture(ui::At(lanterns.AddChild("Picture"), {110, 8}, {100, 100}), pic::kIconLantern);
    auto& video = SupplyCard(buttons, eng::Op("AdCheckSet", true), kCardX[2], "動画を見る", "ミニゲームチケット3枚",
                             Tapped(scene, [&ad] { ad.AdCheckSet(true); }));
    VideoPicture(video);

    // Closed until the desk has looked at the clock.
    part.PickaxeGuard = &CardCover(buttons, "PickaxeGuard", kCardX[0], "受取済み", pic::Pickaxe(2));
    part.AdGuard = &CardCover(buttons, "AdGuard", kCardX[2], "視聴済み", "");

    part.PickaxeTimeText = &WaitingText(buttons, "PickaxeTimeText", kCardX[0]);
    part.TicketTimeText = &WaitingText(buttons, "TicketTimeText", kCardX[1]);
    part.AdTimeText = &WaitingText(buttons, "AdTimeText", kCardX[2]);

    auto& tickets = ui::At(buttons.AddChild("MiniGameTicketText"), {kMiniGameTickets.x, kMiniGameTickets.y},
                           {kMiniGameTickets.w, kMiniGameTickets.h});
    part.MiniGameTicketText = &Outlined(ui::Text(tickets, "", 34, ui::kInk, eng::Align::Center, true));
}

// The reward of a tier: 3 of its item, gold and lanterns.
void TierReward(eng::SceneObject& row, int tier, int item, GuildPart& part)
{
    auto& reward = ui::At(row.AddChild(Indexed("ReportReowrdImage", tier - 1)), {596, 4}, {350, 104});
    ui::Picture(ui::At(reward.AddChild("Item"), {0, 14}, {76, 76}), pic::Item(item));
    Outlined(ui::Text(ui::At(reward.AddChild("ItemCount"), {80, 26}, {70, 52}), "×3", 34, ui::kInk, eng::Align::Left,
                      true));
    ui::Picture(ui::At(reward.AddChild("GoldIcon"), {156, 4}, {44, 44}), pic::kIconGold);
    Outlined(ui::Text(ui::At(reward.AddChild("Gold"), {206, 0}, {140, 52}), "1000", 34, ui::kGold, eng::Align::Left,
                      true));
    ui::Picture(ui::At(reward.AddChild("LanternIcon"), {156, 56}, {44, 44}), pic::kIconLantern);
    Outlined(ui::Text(ui::At(reward.AddChild("Lanterns"), {206, 52}, {140, 52}), "100", 34, ui::kGold,
                      eng::Align::Left, true));
    part.ReportReowrdImage[static_cast<std::size_t>(tier - 1)] = &reward;
}

// A claimed tier's stamp, with the hint that its report can be read.
void TierStamp(eng::SceneObject& row, int tier, GuildPart& part)
{
    // Overlaps the reward's place on purpose: ReportSet shows the stamp for a claimed tier and the
    // reward for an unclaimed one, never both. Until its first run both are switched on, which the
    // closed window hides.
    auto& stamp = ui::At(row.AddChild(Indexed("ReportReowrdStamp", tier - 1)), {650, 2}, {260, 108});
    stamp.SetLocalRotation(6);
    auto& ring = ui::At(stamp.AddChild("Ring"), {40, 0}, {180, 70});
    ui::Frame(ring, eng::Color::Rgb255(255, 240, 230, 60), 38, kStampRed, 5).blocksPointer = false;
    ui::TextChild(ring, "Text", "報告済", 40, kStampRed, eng::Align::Center, true);
    Outlined(ui::Text(ui::At(stamp.AddChild("Hint"), {0, 72}, {260, 34}), "タップでレポート", 26, ui::kInk,
                      eng::Align::Center, true),
             3);
    part.ReportReowrdStamp[static_cast<std::size_t>(tier - 1)] = &stamp;
}

void BuildTier(eng::SceneObject& tiers, GuildPart& part, const DB& tables, int tier)
{
    eng::Scene& scene = tiers.GetScene();
    const std::size_t i = static_cast<std::size_t>(tier - 1);
    // Row i starts at i * 120: tier 3 at 240, and tier 7 at 720, so that it ends at 832, the
    // height of kTierArea.
    auto& row = ui::At(tiers.AddChild(Indexed("ReportTier", tier - 1)), {0, static_cast<float>(i) * (kRowHeight + kRowGap)},
                       {kTierArea.w, kRowHeight});
    ui::Frame(row, ui::kPanelDeep, 28, ui::kEdge, 2);

    // The button fills the whole row but carries no words of its own. The tier's name and need are
    // siblings in the row, so they stay when ReportSet hides the button of a locked tier.
    auto& claim = ui::MakeButton(row, Indexed("ReportBlock", tier - 1), eng::Op("Report", tier), "",
                                 Tapped(scene, [&part, tier] { part.Report(tier); }));
    claim.Stretch();
    part.ReportBlock[i] = &claim;

    Outlined(ui::Text(ui::At(row.AddChild("Tier"), {28, 6}, {320, 56}), "第" + std::to_string(tier) + "報告", 42,
                      ui::kInk, eng::Align::Left, true));
    Outlined(ui::Text(ui::At(row.AddChild("Need"), {28, 60}, {320, 46}),
                      "遺物 " + std::to_string(tables.ArtifactRewardCount[tier]) + "個", 34, ui::kGold,
                      eng::Align::Left, true),
             3);
    TierReward(row, tier, tables.ArtifactReward[tier], part);
    TierStamp(row, tier, part);

    // Added last so that it lies over the button, texts and reward, and half transparent so that
    // they can still be read. With 2 tiers claimed, ReportSet lifts the guards at index 0 and 1,
    // and the one at index 2 once tier 3's count is owned.
    auto& guard = row.AddChild(Indexed("ReportBlockGuard", tier - 1)).Stretch();
    ui::Frame(guard, eng::Color::Rgb255(10, 7, 5, 150), 28, eng::kClear, 0);
    Outlined(ui::Text(ui::At(guard.AddChild("Locked"), {340, 26}, {240, 60}), "未達成", 36, ui::kMuted,
                      eng::Align::Center, true));
    part.ReportBlockGuard[i] = &guard;
}

void BuildReportPanel(eng::SceneObject& buttons, GuildPart& part, const DB& tables)
{
    eng::Scene& scene = buttons.GetScene();
    // The report button, under the window it opens.
    auto& open = ui::MakeButton(buttons, "", eng::Op("OpneReport"), "遺物の報告",
                                Tapped(scene, [&part] {
                                    // OpneReport arranges the tiers and starts the receptionist's
                                    // line but does not show the window, so the handler has to do
                                    // that itself.
                                    ui::Show(part.ReportPanel, true);
                                    part.OpneReport();
                                }),
                                ui::ButtonStyle::Main, 46);
    ui::At(open, {kReportButton.x, kReportButton.y}, {kReportButton.w, kReportButton.h});
    ui::Picture(ui::At(open.AddChild("Picture"), {22, 18}, {96, 96}), pic::Artifact(21));
    // The left inset of 120 keeps the caption clear of the picture, which ends at 22 + 96 = 118.
    if (auto* caption = open.FindChild("Caption")) caption->Stretch(120, 0, 10, 0);

    auto& panel = ui::At(buttons.AddChild("ReportPanel"), {kReportArea.x, kReportArea.y}, {kReportArea.w, kReportArea.h});
    ui::Frame(panel, ui::kDim, 0, eng::kClear, 0);
    auto& card = ui::At(panel.AddChild("Card"), {kReportCard.x, kReportCard.y}, {kReportCard.w, kReportCard.h});
    ui::Frame(card, ui::kPanel, 32, ui::kGold, 3);
    Outlined(ui::Text(ui::At(card.AddChild("Heading"), {0, 8}, {kReportCard.w, 60}), "遺物の報告", 44, ui::kGold,
                      eng::Align::Center, true));
    auto& count = ui::At(card.AddChild("ReportCountText"), {40, 66}, {kReportCard.w - 80, 48});
    part.ReportCountText = &ui::Text(count, "", 36, ui::kInk, eng::Align::Center, true);

    auto& tiers = ui::At(card.AddChild("ReportTiers"), {kTierArea.x, kTierArea.y}, {kTierArea.w, kTierArea.h});
    // The four lists get their full size before the loop because BuildTier and its helpers write
    // by index. ShowEntry skips an index outside a list, so a list left short would leave tiers
    // unchanged without an error.
    part.ReportBlock.assign(GuildPart::kTiers, {});
    part.ReportBlockGuard.assign(GuildPart::kTiers, {});
    part.ReportReowrdImage.assign(GuildPart::kTiers, {});
    part.ReportReowrdStamp.assign(GuildPart::kTiers, {});
    for (int tier = 1; tier <= GuildPart::kTiers; ++tier) BuildTier(tiers, part, tables, tier);

    // The research report is typed on a sheet over the tiers; the sheet shows only
    // while it holds a report.
    auto& sheet = ui::At(card.AddChild("StorySheet"), {kTierArea.x - 6, kTierArea.y - 10},
                         {kTierArea.w + 12, kTierArea.h + 16});
    // The sheet reaches 6 past the tiers at the sides, 10 above and 6 below, so it ends at 958,
    // still 8 above the close button. Its frame lets taps through, as the tiers' buttons lie
    // beneath it.
    ui::Frame(sheet, kParchment, 28, eng::Color::Rgb255(120, 88, 56), 4).blocksPointer = false;
    auto& story = ui::Text(sheet.AddChild("StoryText").Stretch(48, 48, 48, 48), "", 38,
                           eng::Color::Rgb255(52, 34, 20), eng::Align::Left, false);
    story.valign = eng::VAlign::Top;
    story.lineSpacing = 1.6f;
    sheet.Add<BubbleFade>().words = &story;
    part.StoryText = &story;

    // Closing only hides the window. Reading a report clears away the tiers' buttons and guards,
    // and they come back because the next opening runs ReportSet again.
    auto& close = ui::MakeButton(card, "CloseReport", eng::Op("CloseReport"), "閉じる",
                                 Tapped(scene, [&panel] { panel.SetActive(false); }), ui::ButtonStyle::Quiet, 44);
    // 120 + 832 + 14 = 966, and with a height of 96 the button ends at 1062, within the card's
    // 1080.
    ui::At(close, {316, kTierArea.y + kTierArea.h + 14}, {400, 96});
    panel.SetActive(false);
    part.ReportPanel = &panel;

}

void BuildAdPanels(eng::SceneObject& buttons, RewordAd& ad, const DB& tables)
{
    eng::Scene& scene = buttons.GetScene();

    auto& check = buttons.AddChild("AdCheck").Stretch();
    ui::Frame(check, ui::kDim, 0, eng::kClear, 0);
    auto& card = ui::At(check.AddChild("Card"), {90, 640}, {900, 640});
    ui::Frame(card, ui::kPanel, 32, ui::kGold, 3);
    Outlined(ui::Text(ui::At(card.AddChild("Heading"), {0, 34}, {900, 80}), "動画を見る", 54, ui::kGold,
                      eng::Align::Center, true));
    // The 3 tickets and 30 minutes are fixed words. The wait itself is GuildPart::kAdMinutes, so a
    // change there needs a change here as well.
    auto& body = ui::Text(ui::At(card.AddChild("Body"), {60, 130}, {780, 300}),
                          "動画を最後まで見ると\nミニゲームチケットを3枚もらえます。\n\n視聴は30分に1回までです。", 38,
                          ui::kInk, eng::Align::Center);
    body.lineSpacing = 1.4f;
    auto& no = ui::MakeButton(card, "", eng::Op("AdCheckSet", false), "やめる",
                              Tapped(scene, [&ad] { ad.AdCheckSet(false); }), ui::ButtonStyle::Quiet, 46);
    // Both answers are 380 wide: 50 to 430 and 470 to 850, which leaves 50 at each edge of the 900
    // wide card.
    ui::At(no, {50, 470}, {380, 120});
    auto& yes = ui::MakeButton(card, "", eng::Op("UserChoseToWatchAd"), "見る",
                               Tapped(scene, [&ad] { ad.UserChoseToWatchAd(); }), ui::ButtonStyle::Main, 46);
    ui::At(yes, {470, 470}, {380, 120});
    check.SetActive(false);
    ad.AdCheck = &check;

    // Built after the question and stretched over the same group, so it covers both the question
    // and the cards while it is shown.
    auto& loading = buttons.AddChild("LoadingAd").Stretch();
    ui::Frame(loading, eng::Color::Rgb255(0, 0, 0, 190), 0, eng::kClear, 0);
    Outlined(ui::Text(ui::At(loading.AddChild("Text"), {0, 900}, {1080, 100}), tables.MassageList[msg::kAdPreparing], 50, ui::kInk,
                      eng::Align::Center, true));
    loading.SetActive(false);
    ad.LoadingAd = &loading;
}

// The stand-in service plays no video: over the whole screen a notice says so and
// counts down to the reward.
void BuildStandInNotice(eng::SceneObject& holder, eng::StandInRewardedAd& service)
{
    auto& notice = holder.AddChild("AdStandInNotice").Stretch();
    auto& back = notice.Add<eng::Image>();
    back.color = eng::Color::Rgb255(8, 6, 5);
    back.blocksPointer = true;
    auto& card = ui::At(notice.AddChild("Card"), {70, 640}, {940, 640});
    ui::Frame(card, ui::kPanel, 32, ui::kEdge, 3).blocksPointer = false;
    Outlined(ui::Text(ui::At(card.AddChild("Heading"), {0, 40}, {940, 80}), "広告の代わりの画面です", 50, ui::kGold,
                      eng::Align::Center, true));
    auto& body = ui::Text(ui::At(card.AddChild("Body"), {50, 150}, {840, 260}),
                          "このゲームでは実際の広告は表示されません。\nこのまま数秒お待ちください。", 38, ui::kInk,
                          eng::Align::Center);
    body.lineSpacing = 1.5f;
    auto& countdown = ui::Text(ui::At(card.AddChild("Countdown"), {0, 470}, {940, 80}), "", 42, ui::kGold,
                               eng::Align::Center, true);
    notice.SetActive(false);

    auto& screen = holder.Add<StandInAdScreen>();
    screen.service = &service;
    screen.notice = &notice;
    screen.countdown = &countdown;
}

// The advertisement lives on an object of its own that is always shown, so that it
// loads on the scene's first frame and its events are heard wherever the player is.
RewordAd& BuildRewordAd(eng::Scene& scene, GuildPart& part)
{
    // Hangs on the canvas and not in the guild's button group, so hiding that group does not hide
    // this object.
    auto& holder = scene.Canvas().AddChild("RewordAd").Stretch();
    eng::SceneObject* owner = &holder;
    eng::StandInRewardedAd::Settings settings;
    // The hook holds one value, so at most one of the two flags is set: "fail-to-load" sets the
    // first, "fail-to-show" the second, and with other values the service loads and shows
    // normally.
    settings.failToLoad = scene.GetEngine().TestHook(guild_ads::kTestHookKey) == guild_ads::kTestHookFailToLoad;
    settings.failToShow = scene.GetEngine().TestHook(guild_ads::kTestHookKey) == guild_ads::kTestHookFailToShow;
    // The service has no clock of its own here; its delays run through the holder's Invoke, which
    // ties them to that object.
    auto service = std::make_unique<eng::StandInRewardedAd>(
        [owner](std::function<void()> fn, double delay) { owner->Invoke(std::move(fn), delay, "RewordAd"); },
        settings);
    // Has to come before the move below, which leaves the local pointer empty. The address handed
    // to the notice stays good, because moving a unique_ptr does not move the object it owns.
    BuildStandInNotice(holder, *service);
    auto& ad = holder.Add<RewordAd>();
    // Despite its name, the member receives the guild part, whose MiniGameTicketGet and
    // MiniGameTicketGetFailure pay the tickets.
    ad.mainController = &part;
    ad.rewardedAd = std::move(service);
    return ad;
}

}  // namespace

GuildPart& BuildGuildPart(eng::Scene& scene, MainController& town, const FacilityView& view)
{
    DB tables;  // the tiers' needs and rewards, and the loading cover's words
    tables.DicSetUp();

    eng::SceneObject& facility = *view.panel;
    eng::SceneObject& buttons = *view.buttons;
    auto& part = facility.AddChild("GuildPart").Add<GuildPart>();
    part.town = &town;
    part.view = view;
    town.AddFacility(part, part.Object());
    RewordAd& ad = BuildRewordAd(scene, part);

    BuildSupplyDesk(buttons, part, ad);
    BuildReportPanel(buttons, part, tables);
    BuildAdPanels(buttons, ad, tables);

    // The receptionist's mini-games share her panel, her row of buttons and her
    // words; their count of tickets is written under their button in her row too.
    MiniGamePart& games = BuildMiniGamePart(scene, town, part.view);
    games.DeskTicketText = part.MiniGameTicketText;
    part.games = &games;
    return part;
}
