// TransferLedger: what the game remembers of transfer codes beside the save
// (save.db -> save.transfer): the series taken lately, so the same link opened again
// is told instead of taken twice, and the parts of a series gathered so far, which
// outlive the page between two camera readings (each opens a page of its own).
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace eng {
class PrefStore;
}

namespace title {

class TransferLedger {
public:
    // Reads the ledger of the store's save (a game without a save file keeps one for
    // as long as it runs).
    explicit TransferLedger(const eng::PrefStore& prefs);

    bool Taken(std::uint32_t series) const;
    // Remembers a series as taken; the parts gathered are done with.
    void MarkTaken(std::uint32_t series);
    // Writes it whole or not at all (beside, then renamed over).
    void Write() const;

    std::deque<std::uint32_t> taken;  // newest first
    std::vector<std::string> parts;   // the codes of the parts gathered

private:
    void Read();
    std::string path_;
};

}  // namespace title
