#include "title/SaveImport.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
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
constexpr std::array<std::string_view, 6> kStampFields{"year", "month", "day", "hour", "minute", "second"};
constexpr std::array<std::string_view, 5> kStamps{"Pickaxe_", "Ticket_", "Ad_", "StartTime_", "ClearTime_"};

// Plain decimal digits, no sign, no leading zero, at most six of them (pickaxe numbers
// run below UserData::kMostPickaxes).
bool EntryNumber(std::string_view s, int most = 999999)
{
    if (s.empty() || s.size() > 6 || (s.size() > 1 && s[0] == '0')) return false;
    int n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    return n <= most;
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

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

// A real as a whole number, held inside the range of one (a file from outside may hold
// any real at all).
long long Whole(double d)
{
    if (std::isnan(d)) return 0;
    if (d >= 9223372036854775807.0) return LLONG_MAX;
    if (d <= -9223372036854775808.0) return LLONG_MIN;
    return static_cast<long long>(d);
}

// a + b, held inside the range of a whole number.
long long Sum(long long a, long long b)
{
    long long out = 0;
    if (!__builtin_add_overflow(a, b, &out)) return out;
    return b > 0 ? LLONG_MAX : LLONG_MIN;
}

// A file's name on one line of its entry: control characters (a new line among them)
// read as spaces, and a long name is cut with "…" (a wide character counts as two).
std::string OneLine(const std::string& name, int most = 34)
{
    std::string out;
    int width = 0;
    for (std::size_t i = 0; i < name.size();) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        if (i + n > name.size()) n = name.size() - i;
        const int w = n == 1 ? 1 : 2;
        if (width + w > most - 1 && i + n < name.size()) {
            out += "…";
            break;
        }
        if (n == 1 && (c < 0x20 || c == 0x7f)) out += ' ';
        else if (n == 1 && c >= 0x80) out += '?';  // a stray byte of no character
        else out.append(name, i, n);
        width += w;
        i += n;
    }
    return out;
}

// A value of a save read as the game reads it (a number stored as text is that number).
std::optional<long long> AsNumber(const eng::SaveCell& cell)
{
    if (auto* i = std::get_if<long long>(&cell)) return *i;
    if (auto* d = std::get_if<double>(&cell)) return Whole(*d);
    const std::string& s = std::get<std::string>(cell);
    char* end = nullptr;
    const long long v = std::strtoll(s.c_str(), &end, 10);
    if (end == s.c_str()) return std::nullopt;
    return v;
}

std::function<std::optional<long long>(const std::string&)> FromRows(const eng::SaveRows& rows)
{
    return [&rows](const std::string& key) -> std::optional<long long> {
        auto it = rows.find(key);
        if (it == rows.end()) return std::nullopt;
        return AsNumber(it->second);
    };
}

std::function<std::optional<long long>(const std::string&)> FromStore(const eng::PrefStore& prefs)
{
    return [&prefs](const std::string& key) -> std::optional<long long> {
        auto it = prefs.Entries().find(key);
        if (it == prefs.Entries().end()) return std::nullopt;
        if (auto* i = std::get_if<long long>(&it->second)) return *i;
        return Whole(std::get<double>(it->second));
    };
}

// The rows the compared lines show, in order.
struct Line {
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

// Reads save files beside the frames, so the window never stops while a big file is
// read: on the desktop in a thread of its own (a browser has none, and lists no files:
// there a file is read at once). Each file's outcome waits until a frame takes it.
class OffFrameReader {
public:
    using Job = std::function<eng::ReadOutcome(const std::atomic<bool>& stop)>;
    explicit OffFrameReader(eng::Engine& engine) : engine_(engine) {}
    ~OffFrameReader() { Stop(); }
    OffFrameReader(const OffFrameReader&) = delete;
    OffFrameReader& operator=(const OffFrameReader&) = delete;

    // Starts reading, in order; a reading still going is stopped first.
    void Start(std::vector<Job> jobs)
    {
        Stop();
        if (jobs.empty()) return;
        shared_ = std::make_shared<Shared>();
        shared_->done.resize(jobs.size());
        left_ = jobs.size();
#ifdef __EMSCRIPTEN__
        for (std::size_t i = 0; i < jobs.size(); ++i) shared_->done[i] = jobs[i](shared_->stop);
#else
        engine_.WorkStarted();
        owed_ = true;
        worker_ = std::thread([shared = shared_, jobs = std::move(jobs), &engine = engine_] {
            for (std::size_t i = 0; i < jobs.size() && !shared->stop; ++i) {
                eng::ReadOutcome out = jobs[i](shared->stop);
                std::lock_guard<std::mutex> hold(shared->lock);
                shared->done[i] = std::move(out);
            }
            engine.WorkDone();
        });
#endif
    }
    // Ends the reading (at once: SQLite stops at its next step) and forgets its outcomes.
    void Stop()
    {
        if (shared_) shared_->stop = true;
        if (worker_.joinable()) worker_.join();
        shared_.reset();
        Taken();
    }
    // The outcome of job i, once it has been read; each is given once.
    std::optional<eng::ReadOutcome> Take(std::size_t i)
    {
        if (!shared_) return std::nullopt;
        std::unique_lock<std::mutex> hold(shared_->lock);
        if (i >= shared_->done.size() || !shared_->done[i]) return std::nullopt;
        std::optional<eng::ReadOutcome> out = std::move(shared_->done[i]);
        shared_->done[i].reset();
        hold.unlock();
        if (--left_ == 0) Taken();
        return out;
    }

private:
    struct Shared {
        std::atomic<bool> stop{false};
        std::mutex lock;
        std::vector<std::optional<eng::ReadOutcome>> done;
    };
    // Everything read has been taken by the frames (or is no longer wanted).
    void Taken()
    {
        if (!owed_) return;
        owed_ = false;
        engine_.WorkTaken();
    }
    eng::Engine& engine_;
    std::shared_ptr<Shared> shared_;
    std::thread worker_;
    std::size_t left_ = 0;  // outcomes not taken yet
    bool owed_ = false;     // the engine counts this reading as work in flight
};

// The keys the list's line about a file shows (level, gold), and the question's others.
bool IsSummaryKey(const std::string& key)
{
    return IsGameKey(key) && (key == "u_EXP" || key == "u_item_0" || key == "FirstAwakeFlag" ||
                              key.rfind("a_Map", 0) == 0 || key.rfind("u_artifact_", 0) == 0);
}

// The title's panels of taking a save back, and the rows waiting for the player's answer.
class SaveImportPanels : public eng::Component {
public:
    eng::ObjectRef choices, ask, done;
    std::array<eng::ObjectRef, kListed> entries;
    eng::ObjectRef undo;
    std::vector<eng::SaveFileEntry> listed;

    // Shows the choice: the save files to load and the way back, when there is one.
    void ShowChoices(std::string& message)
    {
        std::string folder;
        listed = eng::SaveFilesToLoad(folder);
        if (listed.size() > kListed) listed.resize(kListed);
        for (int i = 0; i < kListed; ++i) {
            eng::SceneObject* entry = entries[i].Get();
            if (!entry) continue;
            const bool shown = i < static_cast<int>(listed.size());
            entry->SetActive(shown);
            if (!shown) continue;
            const auto& file = listed[static_cast<std::size_t>(i)];
            if (auto* name = entry->FindChild("Name")) name->Get<eng::Label>()->text = OneLine(file.name);
            Detail(i, "・中身を確かめています…");
        }
        // The list is shown at once; what each file holds follows as it is read.
        std::vector<OffFrameReader::Job> jobs;
        for (const auto& file : listed)
            jobs.push_back([path = file.path](const std::atomic<bool>& stop) {
                eng::ReadLimits glance;
                glance.stop = &stop;
                return eng::ReadRows(path, IsSummaryKey, glance);
            });
        waiting_ = Waiting::Glances;
        Reader().Start(std::move(jobs));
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
    bool Offer(const std::string& path, std::string& message, bool goingBack, const std::string& which = "")
    {
        return Present(eng::ReadRows(path, IsGameKey), path, message, goingBack, which);
    }

    // Asks about a file read; false with `message` when it cannot be loaded.
    bool Present(eng::ReadOutcome read, const std::string& path, std::string& message, bool goingBack,
                 const std::string& which = "")
    {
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
        SaveSummary now = Summarize(*tables, FromStore(prefs));
        now.lastPlayed = TimeText(ModifiedAt(prefs.Path()));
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
        std::string note = which.empty() ? "今のデータは残り、あとで元に戻せます。" : which + "\n今のデータは残り、あとで元に戻せます。";
        if (read.leftOut > 0) note += "\n地底探訪のものではない項目 " + std::to_string(read.leftOut) + " 件は読み込みません。";
        if (read.doubled > 0)
            note += "\n同じ項目が重ねて書かれた " + std::to_string(read.doubled) + " 件は、最初の値だけを読み込みます。";
        if (!read.rows.count("FirstAwakeFlag")) {
            // Taken as it is: the first-start set-up must not write over what it holds.
            read.rows["FirstAwakeFlag"] = 1LL;
            note += "\nこのファイルは記録の一部だけです。ない記録は 0 になります。";
        }
        if (auto* o = card->FindChild("ImportNote")) o->Get<eng::Label>()->text = note;
        rows_ = std::move(read.rows);
        ui::Show(choices, false);
        Raise(ask);
        message.clear();
        return true;
    }

    void Confirm()
    {
        ui::Show(ask, false);
        std::string message;
        if (eng::ReplaceSave(GetEngine(), rows_, message)) SaidAfterLoading() = message;
        else Tell(message);
        rows_.clear();
    }

    void Cancel()
    {
        rows_.clear();
        ui::Show(ask, false);
        Tell("読み込みをやめました。");
    }

    void Choose(int i)
    {
        if (i < 0 || i >= static_cast<int>(listed.size())) return;
        const std::string path = listed[static_cast<std::size_t>(i)].path;
        Detail(i, "・読み込んでいます…");
        chosen_ = {path};
        waiting_ = Waiting::Chosen;
        Reader().Start({[path](const std::atomic<bool>& stop) {
            eng::ReadLimits all;
            all.stop = &stop;
            return eng::ReadRows(path, IsGameKey, all);
        }});
    }

    void Undo()
    {
        // The newest kept save that can be read; one that cannot is passed over, and
        // the player is told which save the question is about.
        const auto kept = eng::KeptSaves(GetEngine().Prefs());
        if (kept.empty()) {
            ui::Show(choices, false);
            Tell("戻せるセーブデータがありません。");
            return;
        }
        chosen_.clear();
        keptTimes_.clear();
        std::vector<OffFrameReader::Job> jobs;
        for (const auto& k : kept) {
            chosen_.push_back(k.path);
            keptTimes_.push_back(k.modified);
            jobs.push_back([path = k.path](const std::atomic<bool>& stop) {
                eng::ReadLimits all;
                all.stop = &stop;
                return eng::ReadRows(path, IsGameKey, all);
            });
        }
        waiting_ = Waiting::Kept;
        taken_ = 0;
        Reader().Start(std::move(jobs));
    }

    // Takes what was read beside the frames.
    void Update() override
    {
        switch (waiting_) {
        case Waiting::Nothing: break;
        case Waiting::Glances: {
            UserData* tables = GetScene().Find<UserData>();
            for (std::size_t i = 0; i < listed.size(); ++i) {
                auto read = Reader().Take(i);
                if (!read) continue;
                if (read->outOfTime) {
                    Detail(static_cast<int>(i), "・読み取りに時間がかかりすぎるファイル");
                } else if (!read->error.empty() || !tables) {
                    Detail(static_cast<int>(i), "・読み込めないファイル");
                } else {
                    const SaveSummary sum = Summarize(*tables, FromRows(read->rows));
                    Detail(static_cast<int>(i), "・レベル " + std::to_string(sum.level) + "・" + std::to_string(sum.gold) + " ゴールド");
                }
            }
            break;
        }
        case Waiting::Chosen:
            if (auto read = Reader().Take(0)) {
                waiting_ = Waiting::Nothing;
                std::string message;
                if (!Present(std::move(*read), chosen_.front(), message, false)) {
                    ui::Show(choices, false);
                    Tell(message);
                }
            }
            break;
        case Waiting::Kept:
            // The newest kept save that can be read; one that cannot is passed over, and
            // the player is told which save the question is about.
            while (taken_ < chosen_.size()) {
                auto read = Reader().Take(taken_);
                if (!read) return;
                std::string which = TimeText(keptTimes_[taken_]) + " に残したデータです。";
                if (taken_ > 0) which = "新しい方の " + std::to_string(taken_) + " 件は読めないため、" + which;
                std::string message;
                ++taken_;
                if (Present(std::move(*read), chosen_[taken_ - 1], message, true, which)) {
                    waiting_ = Waiting::Nothing;
                    Reader().Stop();
                    return;
                }
                lastRefusal_ = message;
            }
            waiting_ = Waiting::Nothing;
            ui::Show(choices, false);
            Tell(lastRefusal_);
            break;
        }
    }

    void OnDestroy() override { reader_.reset(); }

    // Stops reading what is no longer shown.
    void StopReading()
    {
        waiting_ = Waiting::Nothing;
        if (reader_) reader_->Stop();
    }

    // The second line of entry i.
    void Detail(int i, const std::string& what)
    {
        if (i < 0 || i >= kListed || i >= static_cast<int>(listed.size())) return;
        if (eng::SceneObject* entry = entries[static_cast<std::size_t>(i)].Get())
            if (auto* d = entry->FindChild("Detail"))
                d->Get<eng::Label>()->text = TimeText(listed[static_cast<std::size_t>(i)].modified) + what;
    }

    // Writes what happened under the settings' buttons.
    void Tell(const std::string& text)
    {
        if (auto* o = GetScene().Canvas().FindChild("Setting/Settings/SettingsCard/SaveTransferMessage"))
            if (auto* label = o->Get<eng::Label>()) label->text = text;
    }

private:
    OffFrameReader& Reader()
    {
        if (!reader_) reader_ = std::make_unique<OffFrameReader>(GetEngine());
        return *reader_;
    }
    enum class Waiting { Nothing, Glances, Chosen, Kept };
    eng::SaveRows rows_;
    std::unique_ptr<OffFrameReader> reader_;
    Waiting waiting_ = Waiting::Nothing;
    std::vector<std::string> chosen_;     // the files being read for the question
    std::vector<std::time_t> keptTimes_;  // when each kept save was written
    std::size_t taken_ = 0;               // kept saves looked at so far
    std::string lastRefusal_;
};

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

bool IsGameKey(const std::string& key)
{
    const std::string_view k(key);
    for (std::string_view name : kNamedKeys)
        if (k == name) return true;
    for (std::string_view prefix : kNumberedKeys)
        if (StartsWith(k, prefix)) return EntryNumber(k.substr(prefix.size()));
    for (std::string_view stamp : kStamps)
        if (StartsWith(k, stamp))
            for (std::string_view field : kStampFields)
                if (k.substr(stamp.size()) == field) return true;
    if (StartsWith(k, "a_Map") && k.ends_with("Count")) return EntryNumber(k.substr(5, k.size() - 10), 11);
    return false;
}

SaveSummary Summarize(const UserData& tables, const std::function<std::optional<long long>(const std::string&)>& get)
{
    auto value = [&](const std::string& key) { return get(key).value_or(0); };
    SaveSummary s;
    const long long exp = value("u_EXP");
    const int top = static_cast<int>(tables.LevelEXP.Count()) - 2;
    while (s.level < top && tables.LevelEXP[s.level + 1] < exp) ++s.level;
    s.gold = value("u_item_0");
    for (int k = 0; k < 12; ++k) s.digs = Sum(s.digs, value("a_Map" + std::to_string(k) + "Count"));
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
        if (!self) return;
        self->StopReading();
        ui::Show(self->choices, false);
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
