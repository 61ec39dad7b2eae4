#include "engine/SaveTransfer.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/UserFolders.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

namespace fs = std::filesystem;

namespace {

std::string LocalStamp(std::time_t t, const char* format)
{
    // The result and its terminator must fit the 64 bytes below; the longest format used here,
    // delverdom-<date>-<time>.db, gives 28 characters.
    std::tm local{};
    localtime_r(&t, &local);
    char text[64];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

// The regular files in `dir` whose names start with `prefix` and end with `suffix`,
// newest name first (the names carry their time), or with `byTime` the last written first.
std::vector<SaveFileEntry> FilesNamed(const fs::path& dir, const std::string& prefix, const std::string& suffix,
                                      bool byTime = false)
{
    std::vector<std::pair<long long, SaveFileEntry>> found;
    std::error_code ec;
    // With `ec`, a folder that is missing or can't be opened gives an empty listing rather than an
    // exception.
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        const std::string name = e.path().filename().string();
        // The length test comes first: it keeps prefix and suffix from overlapping in a short
        // name, and the subtraction below from wrapping around.
        if (name.size() < prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0 ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        struct stat st {};
        // stat follows links, so a link to a regular file is taken too; a file that vanished since
        // the listing is skipped.
        if (::stat(e.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        const long long written = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
        // Without `byTime` every entry gets the same 0, and the sort falls through to the names.
        found.push_back({byTime ? written : 0, {e.path().string(), name, st.st_mtime}});
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second.name > b.second.name;
    });
    std::vector<SaveFileEntry> out;
    for (auto& f : found) out.push_back(std::move(f.second));
    return out;
}

// The name kept saves of `savePath` start with: save.db -> save.before-import-
std::string KeptPrefix(const std::string& savePath)
{
    return fs::path(savePath).stem().string() + ".before-import-";
}

#ifndef __EMSCRIPTEN__
std::string DownloadFolder() { return UserFolder("DOWNLOAD", "Downloads"); }
#endif

}  // namespace

// The game's own count of a kept save, from its name (<prefix><stamp>.<count>.db), or
// 0 for a save kept by an earlier game, whose names carry no count.
long long KeptNumber(const std::string& name, std::size_t prefix)
{
    const std::size_t end = name.size() - 3;  // before ".db"
    const std::size_t dot = name.rfind('.', end - 1);
    if (dot == std::string::npos || dot < prefix || dot + 1 >= end || end - dot > 10) return 0;
    long long n = 0;
    for (std::size_t i = dot + 1; i < end; ++i) {
        if (name[i] < '0' || name[i] > '9') return 0;
        n = n * 10 + (name[i] - '0');
    }
    return n;
}

std::vector<SaveFileEntry> KeptSaves(const PrefStore& prefs)
{
    if (prefs.Path().empty()) return {};
    const fs::path dir = fs::path(prefs.Path()).parent_path();
    const std::string prefix = KeptPrefix(prefs.Path());
    // The game numbers the saves it keeps, so a clock set wrong (and file times ahead of
    // it) never puts an old one before the newest; those an earlier game kept follow, by
    // the time each was written.
    auto kept = FilesNamed(dir.empty() ? fs::path(".") : dir, prefix, ".db", true);
    std::stable_sort(kept.begin(), kept.end(), [&](const SaveFileEntry& a, const SaveFileEntry& b) {
        return KeptNumber(a.name, prefix.size()) > KeptNumber(b.name, prefix.size());
    });
    return kept;
}

bool ReplaceSave(Engine& engine, const SaveRows& rows, std::string& message)
{
    PrefStore& prefs = engine.Prefs();
    const fs::path save(prefs.Path());
    std::string kept;
    if (!prefs.Path().empty()) {
        const std::string prefix = KeptPrefix(prefs.Path());
        long long number = 0;
        for (const auto& k : KeptSaves(prefs)) number = std::max(number, KeptNumber(k.name, prefix.size()));
        const std::string base = (save.parent_path() / prefix).string() + LocalStamp(std::time(nullptr), "%Y%m%d-%H%M%S");
        std::error_code ec;
        do kept = base + "." + std::to_string(++number) + ".db";
        while (fs::exists(kept, ec));
    }
    std::string error;
    if (!prefs.ReplaceWithRows(rows, kept, error)) {
        message = "読み込めませんでした：" + error;
        return false;
    }
    // Only the newest few are kept, the one just made always among them.
    const auto all = KeptSaves(prefs);
    for (std::size_t i = kKeptSaves; i < all.size(); ++i) {
        std::error_code ec;
        if (all[i].path != kept) fs::remove(all[i].path, ec);
    }
    log::Notice("save transfer: the save was replaced; the one before is kept as " + kept);
    message = "セーブデータを読み込みました。";
    engine.LoadScene(0);  // every scene reads the save as it starts
    return true;
}

#ifdef __EMSCRIPTEN__

bool ExportSave(Engine& engine, std::string& message)
{
    if (!engine.Prefs().Flush()) {
        message = "セーブデータを書き出せませんでした。";
        return false;
    }
    // A script exception is caught inside the page and comes back as 0, so it turns into the
    // failure message.
    const int ok = EM_ASM_INT({
        try { window.delverdom.exportSave(true); return 1; } catch (e) { console.error(e); return 0; }
    });
    message = ok ? "セーブデータをダウンロードしました。" : "セーブデータを書き出せませんでした。";
    return ok != 0;
}

void PickSaveFile()
{
    EM_ASM({ window.delverdom.pickSave(); });
}

std::vector<SaveFileEntry> SaveFilesToLoad(std::string& folder)
{
    folder.clear();
    return {};
}

#else

bool ExportSave(Engine& engine, std::string& message)
{
    const std::string dir = DownloadFolder();
    if (dir.empty()) {
        message = "書き出せませんでした：ホームフォルダーがわかりません（HOME が設定されていません）。";
        return false;
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    const std::string path = dir + "/" + LocalStamp(std::time(nullptr), "delverdom-%Y%m%d-%H%M%S.db");
    std::string error;
    if (!engine.Prefs().ExportTo(path, error)) {
        message = "書き出せませんでした：" + error;
        return false;
    }
    message = "書き出しました：" + path;
    return true;
}

void PickSaveFile() {}

std::vector<SaveFileEntry> SaveFilesToLoad(std::string& folder)
{
    folder = DownloadFolder();
    if (folder.empty()) return {};
    return FilesNamed(folder, "delverdom", ".db");
}

#endif

}  // namespace eng
