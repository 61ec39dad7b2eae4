// What the title's reading panels say. The guides are worked out from the game's
// own tables (costs, multipliers, drop tables), so they never disagree with play;
// the privacy note and the credits are written here.
#pragma once

#include <string>
#include <vector>

#include "title/DocPanel.h"

class DB;
class UserData;

namespace title {

// The twelve mines: name, lantern cost, how each is opened, the materials found most.
std::vector<DocEntry> MapGuide(DB& tables);
// The forge's recipe and the three kinds of tool with what each favours.
std::vector<DocEntry> ToolGuide(DB& tables);
// The families of blocks and what breaking each can give.
std::vector<DocEntry> BlockGuide(DB& tables);
// What the game keeps, where, and that nothing leaves the device.
std::vector<DocEntry> PrivacyNote(const std::string& savePath);
// The libraries and fonts the game is made with.
std::vector<DocEntry> Credits();

// The collector's records behind the data button, 0 to 3: the artifact catalogue,
// the mines' strata, where each artifact sleeps, and the certificate of the finish.
std::vector<DocEntry> Record(int number, DB& tables, const UserData& record, const std::string& startDate,
                             const std::string& clearDate);
// The titles of the four records and the number of artifacts each needs.
struct RecordInfo {
    const char* title;
    int artifactsNeeded;
};
RecordInfo RecordTitle(int number);

// The name of mine 1-12.
std::string MineName(int stage);
// The family name of a block kind 0-61.
std::string BlockFamilyName(int kind);
// The items that drop from blocks of kinds first to last, by name, in the order
// the drop tables list them; "遺物" once when any of them can give an artifact.
std::vector<std::string> DropNames(DB& tables, int first, int last);

}  // namespace title
