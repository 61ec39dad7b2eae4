#include "title/TransferLedger.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/TransferCode.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace title {

namespace {

namespace fs = std::filesystem;

// Series taken that a second opening of the same link is told from.
constexpr std::size_t kRemembered = 16;
// Its own small file: anything larger is no ledger of ours and is left unread.
constexpr std::uintmax_t kLargest = 64 * 1024;

// Without a save file (an in-memory game) the ledger lives as long as the run.
std::string& Memory()
{
    static std::string text;
    return text;
}

}  // namespace

TransferLedger::TransferLedger(const eng::PrefStore& prefs)
{
    if (!prefs.Path().empty()) {
        const fs::path save(prefs.Path());
        path_ = (save.parent_path() / (save.stem().string() + ".transfer")).string();
    }
    Read();
}

bool TransferLedger::Taken(std::uint32_t series) const
{
    return std::find(taken.begin(), taken.end(), series) != taken.end();
}

void TransferLedger::MarkTaken(std::uint32_t series)
{
    if (!Taken(series)) taken.push_front(series);
    while (taken.size() > kRemembered) taken.pop_back();
    parts.clear();
}

void TransferLedger::Write() const
{
    std::ostringstream out;
    for (std::uint32_t s : taken) out << "taken " << s << "\n";
    for (const std::string& p : parts) out << "part " << p << "\n";
    if (path_.empty()) {
        Memory() = out.str();
        return;
    }
    const std::string beside = path_ + ".new";
    {
        std::ofstream f(beside, std::ios::binary | std::ios::trunc);
        f << out.str();
        if (!f.flush()) {
            eng::log::Error("transfer codes: cannot write " + beside);
            return;
        }
    }
    std::error_code ec;
    fs::rename(beside, path_, ec);
    if (ec) eng::log::Error("transfer codes: cannot write " + path_ + ": " + ec.message());
#ifdef __EMSCRIPTEN__
    // The page copies the save's folder to the browser's lasting storage.
    EM_ASM({ if (Module.delverdomSaved) Module.delverdomSaved(); });
#endif
}

void TransferLedger::Read()
{
    std::string text;
    if (path_.empty()) {
        text = Memory();
    } else {
        std::error_code ec;
        const auto size = fs::file_size(path_, ec);
        if (ec || size > kLargest) return;
        std::ifstream f(path_, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(f), {});
    }
    std::istringstream in(text);
    std::string word, value;
    while (in >> word >> value) {
        if (word == "taken" && taken.size() < kRemembered) {
            char* end = nullptr;
            const unsigned long long s = std::strtoull(value.c_str(), &end, 10);
            if (*end == '\0' && s <= 0xFFFFFFFFull) taken.push_back(static_cast<std::uint32_t>(s));
        } else if (word == "part" && parts.size() < static_cast<std::size_t>(eng::transfer::kMostParts) &&
                   value.size() <= eng::transfer::kLongestPart) {
            parts.push_back(value);
        }
    }
}

}  // namespace title
