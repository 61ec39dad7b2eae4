#include "title/TransferCodes.h"

#include <sys/stat.h>
#include <utime.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <sstream>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/PrefStore.h"
#include "engine/QrCode.h"
#include "engine/SaveFile.h"
#include "engine/Scene.h"
#include "engine/TransferCode.h"
#include "engine/UserFolders.h"
#include "engine/Ui.h"
#include "engine/pictures/Pictures.h"
#include "player/SaveKeys.h"
#include "title/SaveImport.h"
#include "title/TransferLedger.h"
#include "ui/UiKit.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#ifndef DELVERDOM_HOMEPAGE
#define DELVERDOM_HOMEPAGE "https://delverdom.org/"
#endif

#ifdef __EMSCRIPTEN__
// The page's address without its fragment, in memory the caller frees.
EM_JS(char*, delverdom_page_address, (), {
    var u = location.href.split('#')[0];
    var n = lengthBytesUTF8(u) + 1;
    var p = _malloc(n);
    stringToUTF8(u, p, n);
    return p;
});
#endif

namespace title {

namespace {

namespace fs = std::filesystem;
namespace tc = eng::transfer;

// The largest QR code a part is shown as: version 20 (97 modules a side, 105 with
// the quiet zone) is read at once by a phone's camera from a laptop's screen or from
// another phone's at arm's length, and still has modules of four device pixels in a
// 540 x 960 window. A save that needs more than the series' eight parts of it is
// carried as a file instead.
constexpr int kMostVersion = 20;
// The picture's side in canvas pixels: the panel shows it 1:1.
constexpr int kQrPixels = 900;
// Letters of the shown link a line, and the text's size: a short link in large
// letters, a long one (up to the most a part holds) still whole in its box.
constexpr std::size_t kShortLink = 400;
constexpr std::size_t kLineLetters = 50, kLongLineLetters = 72;
constexpr float kLinkSize = 22, kLongLinkSize = 17;

std::string ProblemText(tc::Problem problem)
{
    switch (problem) {
    case tc::Problem::None: return "";
    case tc::Problem::NotACode:
        return "地底探訪の引き継ぎコードではありません。「QRコードで移す」で表示したコードを読み取ってください。";
    case tc::Problem::OtherProgram:
        return "別のアプリのコードです。地底探訪の「QRコードで移す」で表示したコードを読み取ってください。";
    case tc::Problem::OldFormat:
        return "古い形式のコードのため読み込めません。移す元の地底探訪を新しくしてから、コードを作り直してください。";
    case tc::Problem::NewerGame:
        return "新しいバージョンの地底探訪で作られたコードです。このゲームを新しくしてから読み込んでください。";
    case tc::Problem::Damaged:
        return "コードが壊れているため読み込めません。もう一度読み取るか、コピーし直してください。";
    case tc::Problem::Truncated:
        return "コードが途中で切れています。最後まで読み取るか、全体をコピーし直してください。";
    case tc::Problem::Oversized:
        return "コードが長すぎます。地底探訪の引き継ぎコードではありません。";
    case tc::Problem::OtherSeries:
        return "別の引き継ぎのコードが混ざっています。同じ画面に表示したコードを順に読み取ってください。";
    }
    return "";
}

constexpr const char* kUnchanged = "\n今のデータはそのままです。";
constexpr const char* kAlreadyTaken = "このコードはもう読み込みました。今のデータはそのままです。";

// The code last offered, until the title starts again on it (the player said 読み込む).
struct Offered {
    std::uint32_t series = 0;
    eng::SaveRows rows;
    bool waiting = false;
};
Offered& LastOffered()
{
    static Offered offered;
    return offered;
}

// The save's own rows, as a code carries them.
eng::SaveRows SaveRowsOf(const eng::PrefStore& prefs)
{
    eng::SaveRows rows;
    for (const auto& [key, value] : prefs.Entries()) {
        if (!IsGameKey(key)) continue;
        if (auto* i = std::get_if<long long>(&value)) rows.emplace(key, *i);
        else rows.emplace(key, std::get<double>(value));
    }
    return rows;
}

bool SameRows(const eng::SaveRows& a, const eng::SaveRows& b)
{
    if (a.size() != b.size()) return false;
    for (const auto& [key, cell] : a) {
        auto it = b.find(key);
        if (it == b.end() || it->second != cell) return false;
    }
    return true;
}

// The longest part, in letters, that fits the largest QR code after `head`.
std::size_t PartLetters(const std::string& head)
{
    static std::map<std::string, std::size_t> known;
    if (auto it = known.find(head); it != known.end()) return it->second;
    std::size_t lo = 0, hi = 4096;
    eng::QrSymbol symbol;
    while (lo + 1 < hi) {
        const std::size_t mid = (lo + hi) / 2;
        if (eng::MakeQr(head, std::string(mid, '0'), kMostVersion, symbol)) lo = mid;
        else hi = mid;
    }
    return known[head] = lo;
}

// The moment of the wall clock as the time a file was written (local calendar).
std::time_t FileTime(std::int64_t localSeconds)
{
    const eng::DateTime t = eng::DateTime::FromSeconds(localSeconds);
    std::tm tm{};
    tm.tm_year = t.year - 1900;
    tm.tm_mon = t.month - 1;
    tm.tm_mday = t.day;
    tm.tm_hour = t.hour;
    tm.tm_min = t.minute;
    tm.tm_sec = t.second;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

// Hands the rows to the import as a save file of their own, in a folder of its own
// that is gone again once the import has read it: the import reads and checks rows
// from a file, and the code's rows get exactly its checks.
bool Offer(eng::Engine& engine, const tc::Rows& got, std::string& message)
{
    const std::string folder = eng::MakeTempFolder("delverdom-code");
    if (folder.empty()) {
        message = "読み込めませんでした：一時ファイルを作れません。";
        return false;
    }
    const std::string path = folder + "/code.db";
    std::string why;
    bool ok = eng::WriteRows(path, got.rows, why);
    if (ok) {
        // Its time is the code's: the import shows it as when that save was last played.
        const std::time_t at = FileTime(got.madeAt);
        utimbuf times{at, at};
        ::utime(path.c_str(), &times);
        ok = OfferSaveFile(engine, path, message);
    } else {
        eng::log::Error("transfer codes: cannot write the rows to " + path + ": " + why);
        message = "読み込めませんでした：一時ファイルを作れません。";
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
    return ok;
}

std::string Lines(const std::string& text)
{
    const std::size_t each = text.size() > kShortLink ? kLongLineLetters : kLineLetters;
    std::string out;
    for (std::size_t i = 0; i < text.size(); i += each) {
        if (i) out += '\n';
        out += text.substr(i, each);
    }
    return out;
}

eng::SceneObject& Card(eng::SceneObject& panel, const char* name, eng::Vec2 size)
{
    panel.Stretch();
    panel.Add<eng::Image>().color = ui::kDim;  // taps stop here
    auto& card = ui::Centre(panel.AddChild(name), size);
    ui::Frame(card, eng::Color::Rgb255(44, 33, 26, 250), 36, ui::kEdge, 4);
    return card;
}

void Raise(const eng::ObjectRef& panel)
{
    if (eng::SceneObject* o = panel.Get()) {
        o->SetAsLastSibling();
        o->SetActive(true);
    }
}

// The title's two panels, and the codes shown.
class TransferCodePanels : public eng::Component {
public:
    eng::ObjectRef show, take;
    eng::Ref<eng::Image> qr;
    eng::Ref<eng::Label> partLabel, linkText, showNote, guide, takeTitle, takeText;
    eng::ObjectRef previous, next, copy;

    // Makes the save's codes and shows the first.
    void Show()
    {
        eng::Engine& engine = GetEngine();
        const auto started = std::chrono::steady_clock::now();
        engine.Prefs().Flush();
        const std::string head = TransferAddress(engine) + tc::kFragment;
        // (An address too long to leave room for a code makes none: the file then.)
        const std::size_t letters = PartLetters(head);
        const tc::Made made = letters < 64 ? tc::Made{}
                                           : tc::Make(SaveKeyOrder(), SaveRowsOf(engine.Prefs()),
                                                      engine.WallClock().Now().ToSeconds(), letters - 1);
        links_.clear();
        symbols_.clear();
        for (const std::string& part : made.parts) {
            eng::QrSymbol symbol;
            if (!eng::MakeQr(head, part, kMostVersion, symbol)) {
                symbols_.clear();
                break;
            }
            links_.push_back(head + part);
            symbols_.push_back(std::move(symbol));
        }
        shown_ = 0;
        if (eng::Platform* platform = engine.GetPlatform()) {
            eng::Pictures& pictures = platform->GetPictures();
            for (std::size_t i = 0; i < symbols_.size(); ++i)
                pictures.AddPainter(PictureName(i), kQrPixels, kQrPixels,
                                    [symbol = symbols_[i]](eng::PixelCanvas& canvas) { eng::PaintQr(symbol, canvas); });
        }
        ShowPart();
        Raise(show);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        std::ostringstream said;
        said << "transfer codes: " << made.rowsCarried << " rows differ from a new game's, " << made.packedBytes
             << " bytes deflated, " << symbols_.size() << " part(s)";
        for (std::size_t i = 0; i < symbols_.size(); ++i)
            said << (i ? ", " : ": ") << links_[i].size() << " characters in version " << symbols_[i].version;
        said << "; made in " << ms << " ms";
        eng::log::Notice(said.str());
    }

    void ShowPart()
    {
        const bool any = !symbols_.empty();
        const bool series = symbols_.size() > 1;
        if (eng::Image* image = qr.Get()) {
            image->picture = any ? PictureName(shown_) : "";
            image->Object().SetActive(any);
        }
        ui::Show(previous, series);
        ui::Show(next, series);
        ui::Show(copy, any);
        ui::SetText(partLabel, series ? std::to_string(shown_ + 1) + " / " + std::to_string(symbols_.size()) + " 枚目" : "");
        ui::SetText(linkText, any ? Lines(links_[shown_]) : "");
        if (eng::Label* l = linkText.Get()) l->fontSize = any && links_[shown_].size() > kShortLink ? kLongLinkSize : kLinkSize;
        ui::SetText(showNote, "");
        if (!any)
            ui::SetText(guide, "セーブデータが大きすぎて、QRコードでは移せません（8 枚まで）。\n"
                               "設定の「書き出す」でファイルにして移してください。");
        else if (series)
            ui::SetText(guide, "移す先のスマートフォンのカメラで、1 枚目から順に " + std::to_string(symbols_.size()) +
                                   " 枚すべて読み取ってください。ブラウザーで地底探訪が開き、このデータを読み込めます。");
        else
            ui::SetText(guide, "移す先のスマートフォンのカメラで読み取ってください。ブラウザーで地底探訪が開き、"
                               "このデータを読み込めます。");
    }

    void Step(int by)
    {
        if (symbols_.empty()) return;
        const int n = static_cast<int>(symbols_.size());
        shown_ = static_cast<std::size_t>((static_cast<int>(shown_) + by + n) % n);
        ShowPart();
    }

    void Copy()
    {
        if (links_.empty()) return;
        eng::Platform* platform = GetEngine().GetPlatform();
        const bool ok = platform && platform->CopyText(links_[shown_]);
        ui::SetText(showNote, ok ? "コードをコピーしました。メールやメッセージで移す先に送れます。"
                                 : "コピーできませんでした。");
    }

    // Opens the taking of a code, with what it says.
    void Ask(const std::string& heading, const std::string& text)
    {
        ui::SetText(takeTitle, heading);
        ui::SetText(takeText, text);
        Raise(take);
    }

    void Paste()
    {
#ifdef __EMSCRIPTEN__
        // The page shows a box to paste into (a page may not read the clipboard
        // unasked); it hands the text back through delverdom_take_transfer.
        EM_ASM({ if (window.delverdom && window.delverdom.askTransferCode) window.delverdom.askTransferCode(); });
#else
        eng::Platform* platform = GetEngine().GetPlatform();
        const std::string text = platform ? platform->PastedText() : "";
        std::string message;
        if (text.empty()) {
            Ask("コードで読み込む", "クリップボードが空です。移す元の「QRコードで移す」で「コピーする」を押してから、"
                                    "もう一度貼り付けてください。");
            return;
        }
        if (!TakeTransferCode(GetEngine(), text, message) && !message.empty())
            Ask("コードを読み込めませんでした", message);
#endif
    }

private:
    static std::string PictureName(std::size_t i) { return "TransferQr[" + std::to_string(i) + "]"; }
    std::vector<std::string> links_;
    std::vector<eng::QrSymbol> symbols_;
    std::size_t shown_ = 0;
};

TransferCodePanels* Panels(eng::Engine& engine)
{
    return engine.HasScene() ? engine.ActiveScene().Find<TransferCodePanels>() : nullptr;
}

}  // namespace

std::string TransferAddress(eng::Engine& engine)
{
    if (!engine.WebAddress().empty()) return engine.WebAddress();
#ifdef __EMSCRIPTEN__
    // The page's own address, so a copy of the site hosted anywhere links to itself.
    char* page = delverdom_page_address();
    std::string address = page ? page : "";
    std::free(page);
    if (!address.empty()) return address;
#endif
    return DELVERDOM_HOMEPAGE;
}

bool TakeTransferCode(eng::Engine& engine, const std::string& text, std::string& message)
{
    TransferCodePanels* panels = Panels(engine);
    if (!panels) {
        message = "コードはタイトル画面で読み込めます。タイトル画面に戻ってから、もう一度読み取ってください。";
        return false;
    }
    const tc::KeyOrder& order = SaveKeyOrder();
    const tc::Part part = tc::ReadPart(order, text);
    auto refuse = [&](const std::string& why) {
        message = why;
        eng::log::Error("transfer codes: a code is refused: " + why);
        panels->Ask("コードを読み込めませんでした", message);
        return false;
    };
    if (part.problem != tc::Problem::None) return refuse(ProblemText(part.problem) + kUnchanged);
    TransferLedger ledger(engine.Prefs());
    if (ledger.Taken(part.series)) return refuse(kAlreadyTaken);

    // The parts of a series gathered so far; a part of another series starts anew.
    std::vector<tc::Part> parts;
    for (const std::string& code : ledger.parts) {
        tc::Part p = tc::ReadPart(order, code);
        if (p.problem == tc::Problem::None && p.series == part.series && p.count == part.count) parts.push_back(std::move(p));
    }
    const bool had = std::any_of(parts.begin(), parts.end(), [&](const tc::Part& p) { return p.index == part.index; });
    if (!had) parts.push_back(part);
    if (static_cast<int>(parts.size()) < part.count) {
        ledger.parts.clear();
        for (const tc::Part& p : parts) ledger.parts.push_back(p.code);
        ledger.Write();
        std::vector<bool> got(static_cast<std::size_t>(part.count), false);
        for (const tc::Part& p : parts) got[static_cast<std::size_t>(p.index)] = true;
        std::string missing;
        for (int i = 0; i < part.count; ++i)
            if (!got[static_cast<std::size_t>(i)]) missing += (missing.empty() ? "" : "、") + std::to_string(i + 1);
        std::string said = had ? std::to_string(part.index + 1) + " 枚目はもう読み込んであります。\n"
                               : std::to_string(part.count) + " 枚のうち " + std::to_string(part.index + 1) +
                                     " 枚目を読み込みました（" + std::to_string(parts.size()) + " / " +
                                     std::to_string(part.count) + "）。\n";
        said += "つづけて " + missing + " 枚目のコードを、カメラで読み取るか貼り付けてください。";
        message = said;
        panels->Ask("つづきのコードを読み取ってください", said);
        return true;
    }

    tc::Rows got = tc::ReadRows(order, parts);
    ledger.parts.clear();
    ledger.Write();
    if (got.problem != tc::Problem::None) return refuse(ProblemText(got.problem) + kUnchanged);
    if (SameRows(got.rows, SaveRowsOf(engine.Prefs()))) return refuse(kAlreadyTaken);
    if (!Offer(engine, got, message)) return refuse(message + kUnchanged);
    ui::Show(panels->take, false);
    LastOffered() = {got.series, std::move(got.rows), true};
    message.clear();
    return true;
}

void AddTransferCodeRow(eng::Scene& scene)
{
    eng::SceneObject* card = scene.Canvas().FindChild("Setting");
    card = card ? card->FindChild("Settings") : nullptr;
    card = card ? card->FindChild("SettingsCard") : nullptr;
    if (!card || !card->FindChild("SaveTransferCaption") || card->FindChild(eng::Op("ShowTransferCode"))) return;
    // One more row of buttons under the save's, as wide as theirs: the line that says
    // how it went and the close button move down by a row.
    constexpr float kRow = 110;
    const eng::Vec2 size = card->GetLayout().size;
    ui::Centre(*card, {size.x, size.y + kRow});
    eng::SceneObject* message = card->FindChild("SaveTransferMessage");
    const float top = message ? message->LocalPosition().y + 4 : size.y - 260;
    for (eng::SceneObject* below : {message, card->FindChild(eng::Op("CallSetting", 0))})
        if (below) below->SetLocalPosition(below->LocalPosition() + eng::Vec2{0, kRow});
    auto placeLike = [card, top](eng::SceneObject& button, const char* twin, float x) {
        eng::SceneObject* t = card->FindChild(eng::Op(twin));
        ui::At(button, {t ? t->LocalPosition().x : x, top}, t ? t->GetLayout().size : eng::Vec2{370, 100});
    };
    eng::Engine& engine = scene.GetEngine();
    auto& show = ui::MakeButton(*card, "", eng::Op("ShowTransferCode"), "QRコードで移す", [&engine] {
        if (TransferCodePanels* p = Panels(engine)) p->Show();
    }, ui::ButtonStyle::Quiet, 36);
    placeLike(show, "ExportSave", 60);
    auto& take = ui::MakeButton(*card, "", eng::Op("TakeTransferCode"), "コードで読み込む", [&engine] {
        if (TransferCodePanels* p = Panels(engine))
            p->Ask("コードで読み込む", "移す元の「QRコードで移す」で「コピーする」を押し、送ったコード（リンク）を"
                                       "コピーしてから、下のボタンで貼り付けてください。\nスマートフォンでは、"
                                       "QRコードをカメラで読み取るだけでも読み込めます。");
    }, ui::ButtonStyle::Quiet, 36);
    placeLike(take, "ImportSave", 450);
}

void BuildTransferCodePanels(eng::Scene& scene)
{
    eng::SceneObject& canvas = scene.Canvas();
    auto& panels = canvas.AddChild("TransferCodes").Add<TransferCodePanels>();
    eng::Ref<TransferCodePanels> self(&panels);
    auto on = [self](auto op) {
        return [self, op] {
            if (self) op(*self);
        };
    };

    // The code shown.
    auto& show = canvas.AddChild("TransferCode");
    auto& card = Card(show, "TransferCard", {1000, 1820});
    ui::At(card.AddChild("TransferTitle"), {0, 30}, {1000, 80});
    ui::Text(*card.FindChild("TransferTitle"), "QRコードで移す", 52, ui::kGold, eng::Align::Center, true);
    auto& guide = ui::At(card.AddChild("TransferGuide"), {50, 110}, {900, 110});
    panels.guide = eng::Ref<eng::Label>(&ui::Text(guide, "", 30, ui::kInk, eng::Align::Center));
    auto& qr = ui::At(card.AddChild("TransferQr"), {50, 230}, {float(kQrPixels), float(kQrPixels)});
    panels.qr = eng::Ref<eng::Image>(&qr.Add<eng::Image>());
    auto& part = ui::At(card.AddChild("TransferPart"), {300, 1140}, {400, 90});
    panels.partLabel = eng::Ref<eng::Label>(&ui::Text(part, "", 40, ui::kGold, eng::Align::Center, true));
    auto& previous = ui::MakeButton(card, "", eng::Op("PreviousTransferPart"), "◀ 前へ", on([](TransferCodePanels& p) {
        p.Step(-1);
    }), ui::ButtonStyle::Quiet, 36);
    ui::At(previous, {50, 1140}, {240, 90});
    panels.previous = previous;
    auto& next = ui::MakeButton(card, "", eng::Op("NextTransferPart"), "次へ ▶", on([](TransferCodePanels& p) {
        p.Step(1);
    }), ui::ButtonStyle::Quiet, 36);
    ui::At(next, {710, 1140}, {240, 90});
    panels.next = next;
    auto& link = ui::At(card.AddChild("TransferText"), {50, 1245}, {900, 300});
    ui::Frame(link, ui::kPanelDeep, 16, eng::Color::Rgb255(0, 0, 0, 0), 0);
    auto& linkText = ui::TextChild(link, "Text", "", 22, ui::kMuted, eng::Align::Center);
    linkText.lineSpacing = 1.1f;
    panels.linkText = eng::Ref<eng::Label>(&linkText);
    auto& note = ui::At(card.AddChild("TransferNote"), {50, 1555}, {900, 70});
    panels.showNote = eng::Ref<eng::Label>(&ui::Text(note, "", 28, ui::kMuted, eng::Align::Center));
    auto& copy = ui::MakeButton(card, "", eng::Op("CopyTransferCode"), "コピーする", on([](TransferCodePanels& p) {
        p.Copy();
    }), ui::ButtonStyle::Quiet, 40);
    ui::At(copy, {80, 1640}, {400, 110});
    panels.copy = copy;
    auto& close = ui::MakeButton(card, "", eng::Op("CloseTransferCode"), "閉じる", [self] {
        if (self) ui::Show(self->show, false);
    });
    ui::At(close, {520, 1640}, {400, 110});
    panels.show = show;
    show.SetActive(false);

    // The taking of a code: what to do, how far a series is, or why not.
    auto& take = canvas.AddChild("TransferTake");
    auto& takeCard = Card(take, "TakeCard", {960, 820});
    ui::At(takeCard.AddChild("TakeTitle"), {0, 36}, {960, 80});
    panels.takeTitle = eng::Ref<eng::Label>(&ui::Text(*takeCard.FindChild("TakeTitle"), "", 48, ui::kGold,
                                                       eng::Align::Center, true));
    auto& takeText = ui::At(takeCard.AddChild("TakeText"), {50, 140}, {860, 400});
    panels.takeText = eng::Ref<eng::Label>(&ui::Text(takeText, "", 32, ui::kInk, eng::Align::Center));
    auto& paste = ui::MakeButton(takeCard, "", eng::Op("PasteTransferCode"), "貼り付けて読み込む",
                                 on([](TransferCodePanels& p) { p.Paste(); }), ui::ButtonStyle::Main, 40);
    ui::At(paste, {60, 580}, {480, 120});
    auto& closeTake = ui::MakeButton(takeCard, "", eng::Op("CloseTransferTake"), "閉じる", [self] {
        if (self) ui::Show(self->take, false);
    }, ui::ButtonStyle::Quiet);
    ui::At(closeTake, {580, 580}, {320, 120});
    panels.take = take;
    take.SetActive(false);

    // The title starts again on a code's rows once the player said 読み込む: that
    // series is taken, and a second opening of its link is told.
    Offered& offered = LastOffered();
    if (offered.waiting) {
        if (SameRows(offered.rows, SaveRowsOf(scene.GetEngine().Prefs()))) {
            TransferLedger ledger(scene.GetEngine().Prefs());
            ledger.MarkTaken(offered.series);
            ledger.Write();
        }
        offered = {};
    }
}

}  // namespace title
