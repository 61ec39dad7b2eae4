// The typewriters: a character's line or a narration appears one character at a
// time in its label. A character's line always takes 0.4 seconds however long it
// is and starts with the message sound; a narration types silently at a steady
// 0.025 seconds a character. A typewriter never stops another one writing into
// the same label: both append to whatever the label holds, so two lines started
// close together interleave. The routines take the label's handle again after
// every wait and stop when the label is gone.
#pragma once

#include <string>

#include "data/DB.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Ui.h"

namespace town {

// Line n of `lines` (a character's list) typed into `label` in 0.4 s.
eng::Routine Speak(eng::Ref<eng::Label> label, const TextTable& lines, int n);
// `text` typed into `label` at 0.025 s a character.
eng::Routine Narrate(eng::Ref<eng::Label> label, std::string text);
// Line n of a table, or an empty line (logged with the table's name) when it lacks it.
std::string LineOf(const TextTable& table, int n, const char* tableName);

}  // namespace town
