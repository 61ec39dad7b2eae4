#include "engine/SaveTransfer.h"

#include <chrono>
#include <ctime>
#include <filesystem>

#include "engine/Engine.h"
#include "engine/UserFolders.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

namespace fs = std::filesystem;

namespace {

#ifndef __EMSCRIPTEN__
std::string DownloadFolder() { return UserFolder("DOWNLOAD", "Downloads"); }
#endif

}  // namespace

bool LoadSaveFrom(Engine& engine, const std::string& path, std::string& message)
{
    std::string error;
    if (!engine.Prefs().ImportFrom(path, error)) {
        message = "読み込めませんでした：" + error;
        return false;
    }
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
    const int ok = EM_ASM_INT({
        try { window.delverdom.exportSave(true); return 1; } catch (e) { console.error(e); return 0; }
    });
    message = ok ? "セーブデータをダウンロードしました。" : "セーブデータを書き出せませんでした。";
    return ok != 0;
}

bool ImportSave(Engine&, std::string& message)
{
    EM_ASM({ window.delverdom.pickSave(); });
    message = "読み込むセーブデータ（.db）を選んでください。";
    return true;
}

#else

bool ExportSave(Engine& engine, std::string& message)
{
    const std::string dir = DownloadFolder();
    std::error_code ec;
    fs::create_directories(dir, ec);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char name[64];
    std::strftime(name, sizeof name, "delverdom-%Y%m%d-%H%M%S.db", &local);
    const std::string path = dir + "/" + name;
    std::string error;
    if (!engine.Prefs().ExportTo(path, error)) {
        message = "書き出せませんでした：" + error;
        return false;
    }
    message = "書き出しました：" + path;
    return true;
}

bool ImportSave(Engine& engine, std::string& message)
{
    const std::string dir = DownloadFolder();
    fs::path newest;
    fs::file_time_type newestTime{};
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("delverdom", 0) != 0 || e.path().extension() != ".db" || !e.is_regular_file(ec)) continue;
        const auto t = e.last_write_time(ec);
        if (newest.empty() || t > newestTime) {
            newest = e.path();
            newestTime = t;
        }
    }
    if (newest.empty()) {
        message = dir + " に delverdom で始まる .db ファイルがありません。書き出したファイルをそこに置いてください。";
        return false;
    }
    return LoadSaveFrom(engine, newest.string(), message);
}

#endif

}  // namespace eng
