#include "title/SaveImport.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/SaveTransfer.h"
#include "engine/Scene.h"
#include "engine/Ui.h"
#include "player/UserData.h"
#include "ui/UiKit.h"

namespace title {

namespace {

// Keys of one value each.
constexpr std::string_view kNamedKeys[] = {
    "FirstAwakeFlag", "u_ticket", "u_minigame_ticket", "ScrollNeedGold", "FirstScrollMake", "u_artifact_reward",
    "u_EXP", "RepairNeedGold", "BlackSmithNeedGold", "FirstSubSlot", "FirstPlant1", "FirstPlant2", "FirstPlant5",
    "FirstAwakeMain", "u_update_time", "upc_", "SE", "BGM", "Vibration",
    // the achievement counters (the map counters a_Map<n>Count are told apart below)
    "a_DigCount", "a_BrackSmithCount", "a_Power700", "a_Qualiryt700", "a_Durable700", "a_RipairCount",
    "a_ScrollCount", "a_RouletteCount", "a_PlantCount", "a_Hammer", "a_Pendant", "a_Ring", "a_Bracelet", "a_Fossil",
    "a_Map", "a_Book", "a_Full", "a_Gold"};
// Keys of numbered entries: the prefix and the number in plain decimal digits.
constexpr std::array<std::string_view, 11> kNumberedKeys{"u_item_", "u_scroll_", "u_artifact_", "u_achievement_",
                                                         "upp_",    "upq_",      "upn_",        "upd_",
                                                         "upmd_",   "upk_",      "upe_"};
// Each field is joined to each prefix in kStamps, so a full key reads like "Ad_hour".
constexpr std::array<std::string_view, 6> kStampFields{"year", "month", "day", "hour", "minute", "second"};
constexpr std::array<std::string_view, 5> kStamps{"Pickaxe_", "Ticket_", "Ad_", "StartTime_", "ClearTime_"};

// Plain decimal digits, no sign, no leading zero, at most six of them (pickaxe numbers
// run below UserData::kMostPickaxes).
bool EntryNumber(std::string_view s, int most = 999999)
{
    // Six digits keep n below 1,000,000, so the sum below cannot overflow an int. Refusing a
    // leading zero leaves each number one spelling: "7" passes and "07" does not.
    if (s.empty() || s.size() > 6 || (s.size() > 1 && s[0] == '0')) return false;
    int n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    return n <= most;
}

// substr stops at the end of s, so a key shorter than the prefix simply compares unequal.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// A time of 0, which ModifiedAt returns when a file cannot be examined, shows as a dash. Other
// times are given in the device's local zone.
std::string TimeText(std::time_t t)
{
    if (t <= 0) return "―";
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y/%m/%d %H:%M", &local);
    return text;
}

std::time_t ModifiedAt(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mtime : 0;
}

// A value of a save read as the game reads it (a number stored as text is that number).
std::optional<long long> AsNumber(const eng::SaveCell& cell)
{
    // Whole numbers pass unchanged and reals lose their fraction, so 3.9 reads 3. Text is read up
    // to its first character that is no digit: "12abc" gives 12, while "abc" gives no value at
    // all.
    if (auto* i = std::get_if<long long>(&cell)) return *i;
    if (auto* d = std::get_if<double>(&cell)) return static_cast<long long>(*d);
    const std::string& s = std::get<std::string>(cell);
    char* end = nullptr;
    const long long v = std::strtoll(s.c_str(), &end, 10);
    if (end == s.c_str()) return std::nullopt;
    return v;
}

// The returned function keeps a reference to rows, so it must not be used after they are moved or
// destroyed. A missing key gives no value, which Summarize takes as 0.
std::function<std::optional<long long>(const std::string&)> FromRows(const eng::SaveRows& rows)
{
    return [&rows](const std::string& key) -> std::optional<long long> {
        auto it = rows.find(key);
        if (it == rows.end()) return std::nullopt;
        return AsNumber(it->second);
    };
}

// The counterpart of FromRows for the running game's store, so that one Summarize serves both
// sides of the comparison. It too refers to its source without copying it.
std::function<std::optional<long long>(const std::string&)> FromStore(const eng::PrefStore& prefs)
{
    return [&prefs](const std::string& key) -> std::optional<long long> {
        auto it = prefs.Entries().find(key);
        if (it == prefs.Entries().end()) return std::nullopt;
        if (auto* i = std::get_if<long long>(&it->second)) return *i;
        return static_cast<long long>(std::get<double>(it->second));
    };
}

// The rows the compared lines show, in order.
struct Line {
    // Names the row under AskCard when the panel is built, and Offer finds the row's labels by the
    // same name, as in "ImportGold/Chosen".
    const char* name;     // the object's name
    const char* caption;  // what the player reads
    std::string (*show)(const SaveSummary&);
};
const std::array<Line, 6> kLines{{
    {"ImportLevel", "レベル", [](const SaveSummary& s) { return std::to_string(s.level); }},
    {"ImportGold", "ゴールド", [](const SaveSummary& s) { return std::to_string(s.gold); }},
    {"ImportDigs", "採掘した回数", [](const SaveSummary& s) { return std::to_string(s.digs); }},
    {"ImportMines", "開いた鉱山", [](const SaveSummary& s) { return std::to_string(s.minesOpen); }},
    {"ImportArtifacts", "遺物", [](const SaveSummary& s) { return std::to_string(s.artifacts); }},
    {"ImportPlayed", "最後に遊んだ日時", [](const SaveSummary& s) { return s.lastPlayed; }},
}};

constexpr int kListed = 6;  // save files shown in the choice at most

// Said on the title that starts again on the new save; one game per process.
std::string& SaidAfterLoading()
{
    // The static outlives the scene: Confirm writes the message under the old title, and
    // BuildSaveImportPanels reads it while building the next one.
    static std::string said;
    return said;
}

// Shows a panel over everything, the settings it was opened from included.
void Raise(const eng::ObjectRef& panel)
{
    if (eng::SceneObject* o = panel.Get()) {
        o->SetAsLastSibling();
        o->SetActive(true);
    }
}

// The title's panels of taking a save back, and the rows waiting for the player's answer.
class SaveImportPanels : public eng::Component {
public:
    eng::ObjectRef choices, ask, done;
    std::array<eng::ObjectRef, kListed> entries;
    eng::ObjectRef undo;
    // Entry i belongs to button i. ShowChoices refills the list, and Choose looks its index up
    // here.
    std::vector<eng::SaveFileEntry> listed;

    // Shows the choice: the save files to load and the way back, when there is one.
    void ShowChoices(std::string& message)
    {
        std::string folder;
        listed = eng::SaveFilesToLoad(folder);
        // There are only kListed rows to show, so files further down the list are left out.
        if (listed.size() > kListed) listed.resize(kListed);
        // The level and artifact tables come from the scene's UserData; without it no file can be
        // summarized, and the rows say so.
        UserData* tables = GetScene().Find<UserData>();
        for (int i = 0; i < kListed; ++i) {
            eng::SceneObject* entry = entries[i].Get();
            if (!entry) continue;
            const bool shown = i < static_cast<int>(listed.size());
            entry->SetActive(shown);
            if (!shown) continue;
            const auto& file = listed[static_cast<std::size_t>(i)];
            std::string detail = TimeText(file.modified);
            // A glance only: a file that takes long to read says so when it is chosen.
            eng::ReadLimits glance;
            // The files are read one after another while the panel opens, so six of them at a
            // quarter of a second each come to 1.5 seconds.
            glance.seconds = 0.25;
            glance.secondsPerMB = 0;
            const eng::ReadOutcome read = eng::ReadRows(file.path, IsGameKey, glance);
            // Running out of time is tested before the error, so that a slow file is described as
            // large and not as unreadable.
            if (read.outOfTime) {
                detail += "・大きなファイル（選ぶと中身を確かめます）";
            } else if (!read.error.empty() || !tables) {
                detail += "・読み込めないファイル";
            } else {
                const SaveSummary s = Summarize(*tables, FromRows(read.rows));
                detail += "・レベル " + std::to_string(s.level) + "・" + std::to_string(s.gold) + " ゴールド";
            }
            if (auto* name = entry->FindChild("Name")) name->Get<eng::Label>()->text = file.name;
            if (auto* d = entry->FindChild("Detail")) d->Get<eng::Label>()->text = detail;
        }
        // The way back is shown only while at least one earlier save is kept.
        const bool canUndo = !eng::KeptSaves(GetEngine().Prefs()).empty();
        ui::Show(undo, canUndo);
        if (auto* empty = choices ? choices->FindChild("ChoiceCard/Empty") : nullptr) {
            empty->SetActive(listed.empty());
            empty->Get<eng::Label>()->text =
                folder.empty() ? ""
                               : folder + " に delverdom で始まる .db ファイルがありません。書き出したファイルをそこに置いてください。";
        }
        Raise(choices);
        message = folder.empty() ? "読み込むセーブデータ（.db）を選んでください。" : "読み込むセーブデータを選んでください。";
    }

    // Reads the file and asks; false with `message` when it cannot be loaded.
    bool Offer(const std::string& path, std::string& message, bool goingBack)
    {
        // Read without the short limits of the glance in ShowChoices, because these rows are the
        // ones that will be loaded.
        eng::ReadOutcome read = eng::ReadRows(path, IsGameKey);
        if (!read.error.empty()) {
            message = "読み込めませんでした：" + read.error;
            eng::log::Error("save import: " + path + " is refused: " + read.error);
            return false;
        }
        UserData* tables = GetScene().Find<UserData>();
        if (!tables) {
            message = "読み込めませんでした：タイトル画面で選んでください。";
            return false;
        }
        eng::PrefStore& prefs = GetEngine().Prefs();
        // Summarize sees only keys and values, so the time last played is filled in here from each
        // file's modification time.
        SaveSummary now = Summarize(*tables, FromStore(prefs));
        now.lastPlayed = TimeText(ModifiedAt(prefs.Path()));
        // This has to come before the rows are moved into rows_ below, since FromRows only refers
        // to them.
        SaveSummary chosen = Summarize(*tables, FromRows(read.rows));
        chosen.lastPlayed = TimeText(ModifiedAt(path));
        eng::SceneObject* card = ask ? ask->FindChild("AskCard") : nullptr;
        if (!card) return false;
        for (const Line& line : kLines) {
            if (auto* o = card->FindChild(std::string(line.name) + "/Current")) o->Get<eng::Label>()->text = line.show(now);
            if (auto* o = card->FindChild(std::string(line.name) + "/Chosen")) o->Get<eng::Label>()->text = line.show(chosen);
        }
        if (auto* o = card->FindChild("AskTitle"))
            o->Get<eng::Label>()->text = goingBack ? "読み込む前のデータに戻しますか？" : "このセーブデータを読み込みますか？";
        std::string note = "今のデータは残り、あとで元に戻せます。";
        if (read.leftOut > 0) note += "\n地底探訪のものではない項目 " + std::to_string(read.leftOut) + " 件は読み込みません。";
        if (auto* o = card->FindChild("ImportNote")) o->Get<eng::Label>()->text = note;
        // The rows are kept until the player answers, so Confirm loads exactly what was compared,
        // even if the file changes meanwhile.
        rows_ = std::move(read.rows);
        ui::Show(choices, false);
        Raise(ask);
        message.clear();
        return true;
    }

    // On success the message waits for the next title; on failure the player reads it at once
    // under the settings' buttons. The rows are dropped in both cases, so an answer is used once.
    void Confirm()
    {
        ui::Show(ask, false);
        std::string message;
        if (eng::ReplaceSave(GetEngine(), rows_, message)) SaidAfterLoading() = message;
        else Tell(message);
        rows_.clear();
    }

    // Nothing has been written to the current save at this point, so dropping the rows is all it
    // takes to stop.
    void Cancel()
    {
        rows_.clear();
        ui::Show(ask, false);
        Tell("読み込みをやめました。");
    }

    // When Offer succeeds it has already swapped the choice for the question. When it fails the
    // choice is closed here, so that the message in the settings below can be seen.
    void Choose(int i)
    {
        if (i < 0 || i >= static_cast<int>(listed.size())) return;
        std::string message;
        if (!Offer(listed[static_cast<std::size_t>(i)].path, message, false)) {
            ui::Show(choices, false);
            Tell(message);
        }
    }

    // Going back takes the first of the kept saves through the same question as any other file;
    // only the title differs. With none kept, the test stops before front() is reached.
    void Undo()
    {
        const auto kept = eng::KeptSaves(GetEngine().Prefs());
        std::string message;
        if (kept.empty() || !Offer(kept.front().path, message, true)) {
            ui::Show(choices, false);
            Tell(kept.empty() ? "戻せるセーブデータがありません。" : message);
        }
    }

    // Writes what happened under the settings' buttons.
    void Tell(const std::string& text)
    {
        // The label belongs to the settings panel and is found by its path on the canvas; if it is
        // not there, the text is dropped silently.
        if (auto* o = GetScene().Canvas().FindChild("Setting/Settings/SettingsCard/SaveTransferMessage"))
            if (auto* label = o->Get<eng::Label>()) label->text = text;
    }

private:
    eng::SaveRows rows_;
};

// Null when the active scene has no import panels; ImportSave and OfferSaveFile then tell the
// player to use the title screen.
SaveImportPanels* Panels(eng::Engine& engine) { return engine.ActiveScene().Find<SaveImportPanels>(); }

eng::SceneObject& Card(eng::SceneObject& panel, const char* name, eng::Vec2 size)
{
    panel.Stretch();
    panel.Add<eng::Image>().color = ui::kDim;  // taps stop here
    auto& card = ui::Centre(panel.AddChild(name), size);
    ui::Frame(card, ui::kPanel, 36, ui::kEdge, 4);
    return card;
}

}  // namespace

// Decides which keys of a save file are taken over; ReadRows is given it as its filter. "upp_12"
// passes, while "upp_012" and "upp_x" do not.
bool IsGameKey(const std::string& key)
{
    const std::string_view k(key);
    // The exact names must be tried before the prefixes: "u_artifact_reward" also begins with
    // "u_artifact_" and would be refused there, as "reward" is no number.
    for (std::string_view name : kNamedKeys)
        if (k == name) return true;
    for (std::string_view prefix : kNumberedKeys)
        if (StartsWith(k, prefix)) return EntryNumber(k.substr(prefix.size()));
    for (std::string_view stamp : kStamps)
        if (StartsWith(k, stamp))
            for (std::string_view field : kStampFields)
                if (k.substr(stamp.size()) == field) return true;
    // In "a_Map11Count" the two characters between the five at each end are the number 11, the
    // highest allowed. "a_MapCount" leaves nothing between them and is refused.
    if (StartsWith(k, "a_Map") && k.ends_with("Count")) return EntryNumber(k.substr(5, k.size() - 10), 11);
    return false;
}

// Works out the compared figures from any source of values, a missing key counting as 0. The time
// last played is left for the caller.
SaveSummary Summarize(const UserData& tables, const std::function<std::optional<long long>(const std::string&)>& get)
{
    auto value = [&](const std::string& key) { return get(key).value_or(0); };
    SaveSummary s;
    const long long exp = value("u_EXP");
    // The loop looks one level ahead, so with 100 entries the highest one read is 98 and the level
    // stops there. Experience equal to a threshold does not yet pass it.
    const int top = static_cast<int>(tables.LevelEXP.Count()) - 2;
    while (s.level < top && tables.LevelEXP[s.level + 1] < exp) ++s.level;
    s.gold = value("u_item_0");
    for (int k = 0; k < 12; ++k) s.digs += value("a_Map" + std::to_string(k) + "Count");
    // Collects the effects of the artifacts held, so that two artifacts with the same effect open
    // one mine and not two.
    std::vector<int> held;
    for (int k = 0; k < static_cast<int>(tables.ArtifactEffect.Count()); ++k)
        if (value("u_artifact_" + std::to_string(k)) == 1) {
            ++s.artifacts;
            held.push_back(tables.ArtifactEffect[k]);
        }
    // Effects 29 to 39 each open one more mine.
    for (int effect = 29; effect <= 39; ++effect)
        if (std::find(held.begin(), held.end(), effect) != held.end()) ++s.minesOpen;
    return s;
}

// True means that the choice was opened, not that a save was loaded; that follows only from the
// player's answers.
bool ImportSave(eng::Engine& engine, std::string& message)
{
    SaveImportPanels* panels = Panels(engine);
    if (!panels) {
        message = "タイトル画面で読み込んでください。";
        return false;
    }
    panels->ShowChoices(message);
    return true;
}

// Skips the choice and goes straight to the question for a file already picked. A refusal is both
// shown in the settings and returned in message.
bool OfferSaveFile(eng::Engine& engine, const std::string& path, std::string& message)
{
    SaveImportPanels* panels = Panels(engine);
    if (!panels) {
        message = "読み込めませんでした：タイトル画面で選んでください。";
        return false;
    }
    if (panels->Offer(path, message, false)) return true;
    panels->Tell(message);
    return false;
}

void BuildSaveImportPanels(eng::Scene& scene)
{
    eng::SceneObject& canvas = scene.Canvas();
    auto& panels = canvas.AddChild("SaveImport").Add<SaveImportPanels>();
    eng::Ref<SaveImportPanels> self(&panels);
    auto on = [self](void (SaveImportPanels::*op)()) {
        return [self, op] {
            if (self) ((*self).*op)();
        };
    };

    // The choice of save files, and the way back.
    auto& choices = canvas.AddChild("SaveFiles");
    auto& list = Card(choices, "ChoiceCard", {960, 1500});
    ui::At(list.AddChild("ChoiceTitle"), {0, 36}, {960, 80});
    ui::Text(*list.FindChild("ChoiceTitle"), "セーブデータを読み込む", 54, ui::kGold, eng::Align::Center, true);
    for (int i = 0; i < kListed; ++i) {
        auto& entry = ui::MakeButton(list, "", eng::Op("ChooseSaveFile", i), "", [self, i] {
            if (self) self->Choose(i);
        }, ui::ButtonStyle::Quiet, 34);
        ui::At(entry, {40, 140.f + i * 170}, {880, 150});
        ui::At(entry.AddChild("Name"), {24, 14}, {832, 60});
        ui::Text(*entry.FindChild("Name"), "", 36, ui::kInk, eng::Align::Left, true);
        ui::At(entry.AddChild("Detail"), {24, 80}, {832, 54});
        ui::Text(*entry.FindChild("Detail"), "", 33, ui::kMuted, eng::Align::Left);
        panels.entries[static_cast<std::size_t>(i)] = entry;
    }
    ui::At(list.AddChild("Empty"), {60, 160}, {840, 300});
    ui::Text(*list.FindChild("Empty"), "", 32, ui::kMuted, eng::Align::Center);
#ifdef __EMSCRIPTEN__
    auto& pick = ui::MakeButton(list, "", eng::Op("PickSaveFile"), "ファイルを選ぶ", [] { eng::PickSaveFile(); });
    ui::At(pick, {180, 200}, {600, 120});
#endif
    auto& undo = ui::MakeButton(list, "", eng::Op("UndoImport"), "読み込む前のデータに戻す", on(&SaveImportPanels::Undo),
                                ui::ButtonStyle::Quiet, 36);
    ui::At(undo, {130, 1170}, {700, 110});
    panels.undo = undo;
    auto& closeList = ui::MakeButton(list, "", eng::Op("CloseSaveFiles"), "閉じる", [self] {
        if (self) ui::Show(self->choices, false);
    });
    ui::At(closeList, {320, 1320}, {320, 110});
    panels.choices = choices;
    choices.SetActive(false);

    // What the chosen save holds beside the current one, and the question.
    auto& ask = canvas.AddChild("SaveImportAsk");
    auto& card = Card(ask, "AskCard", {960, 1280});
    ui::At(card.AddChild("AskTitle"), {0, 36}, {960, 80});
    ui::Text(*card.FindChild("AskTitle"), "", 48, ui::kGold, eng::Align::Center, true);
    auto& heads = ui::At(card.AddChild("AskHeads"), {40, 140}, {880, 60});
    ui::At(heads.AddChild("Current"), {330, 0}, {260, 60});
    ui::Text(*heads.FindChild("Current"), "今のデータ", 34, ui::kMuted, eng::Align::Center, true);
    ui::At(heads.AddChild("Chosen"), {610, 0}, {270, 60});
    ui::Text(*heads.FindChild("Chosen"), "読み込むデータ", 34, ui::kMuted, eng::Align::Center, true);
    for (std::size_t i = 0; i < kLines.size(); ++i) {
        auto& row = ui::At(card.AddChild(kLines[i].name), {40, 210.f + i * 110}, {880, 96});
        ui::Frame(row, i % 2 ? ui::kPanelDeep : ui::kCard, 18, eng::Color::Rgb255(0, 0, 0, 0), 0);
        ui::At(row.AddChild("Caption"), {20, 0}, {300, 96});
        ui::Text(*row.FindChild("Caption"), kLines[i].caption, 32, ui::kInk, eng::Align::Left);
        ui::At(row.AddChild("Current"), {330, 0}, {260, 96});
        ui::Text(*row.FindChild("Current"), "", 34, ui::kInk, eng::Align::Center);
        ui::At(row.AddChild("Chosen"), {610, 0}, {270, 96});
        ui::Text(*row.FindChild("Chosen"), "", 34, ui::kGold, eng::Align::Center);
    }
    ui::At(card.AddChild("ImportNote"), {40, 880}, {880, 130});
    ui::Text(*card.FindChild("ImportNote"), "", 30, ui::kMuted, eng::Align::Center);
    auto& yes = ui::MakeButton(card, "", eng::Op("ConfirmImport"), "読み込む", on(&SaveImportPanels::Confirm));
    ui::At(yes, {60, 1060}, {400, 120});
    auto& no = ui::MakeButton(card, "", eng::Op("CancelImport"), "やめる", on(&SaveImportPanels::Cancel),
                              ui::ButtonStyle::Quiet);
    ui::At(no, {500, 1060}, {400, 120});
    panels.ask = ask;
    ask.SetActive(false);

    // A replaced save is said on the title that starts again on it.
    auto& done = canvas.AddChild("SaveImportDone");
    auto& doneCard = Card(done, "DoneCard", {900, 420});
    ui::At(doneCard.AddChild("DoneText"), {40, 50}, {820, 180});
    ui::Text(*doneCard.FindChild("DoneText"), SaidAfterLoading(), 40, ui::kInk, eng::Align::Center, true);
    auto& ok = ui::MakeButton(doneCard, "", eng::Op("CloseImportDone"), "OK", [self] {
        if (self) ui::Show(self->done, false);
    });
    ui::At(ok, {300, 270}, {300, 110});
    panels.done = done;
    done.SetActive(false);
    if (!SaidAfterLoading().empty()) Raise(panels.done);
    SaidAfterLoading().clear();
}

}  // namespace title
