// SaveKeys: every key of the save in the game's own order (the player record's
// groups as they are saved, then the pickaxes' count and slots, the clock stamps and
// the settings; the pickaxes' six columns number by number after them), with the
// rows a new game holds once its first start has run. A transfer code carries a save
// as the rows that differ from these, each by its place in this order.
#pragma once

#include "engine/TransferCode.h"

// The order and the new game's rows. Its edition grows whenever a key is added, the
// order changes or a new game starts with other values: codes of another edition
// are refused rather than misread.
const eng::transfer::KeyOrder& SaveKeyOrder();
