// The typewriters: a character's line or a narration appears one character at a
// time in its label. A character's line always takes 0.4 seconds however long it
// is; the narration types at a steady 0.025 seconds a character. A typewriter
// never stops another one writing into the same label: both append to whatever
// the label holds, so two lines started close together interleave.
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "town/MainController.h"
#include "town/Utf16.h"
#include "ui/Sound.h"
#include "ui/UiKit.h"

namespace {

// Seconds a whole character line takes.
constexpr double kLineSeconds = 0.4;
// Seconds per character of the narration and the research reports.
constexpr double kNarrationSecondsPerCharacter = 0.025;

// Types text into label, one 16-bit unit per step, waiting perCharacter after each.
// sound (may be null) is played when the line starts.
eng::Routine Typewrite(eng::Ref<eng::Label> label, std::string text, double perCharacter, GameSounds* sound,
                       bool lineTakesFixedTime)
{
    if (sound) sound->CallMessageSound();
    const std::u16string units = town::ToUtf16(text);
    const double wait = lineTakesFixedTime ? kLineSeconds / static_cast<double>(units.size()) : perCharacter;
    if (eng::Label* l = label.Get()) l->text.clear();
    for (std::size_t count = 0; count < units.size(); ++count) {
        eng::Label* l = label.Get();
        if (!l) co_return;
        town::AppendUnit(l->text, units, count);
        co_await eng::Wait(wait);
    }
}

// A line of a text table, or an empty line (logged) when the table lacks it.
std::string LineOf(const TextTable& table, int n, const char* tableName)
{
    if (table.ContainsKey(n)) return table[n];
    eng::log::Error(std::string(tableName) + " has no line " + std::to_string(n));
    return {};
}

eng::Ref<eng::Label> LabelOf(const eng::ObjectRef& box)
{
    eng::SceneObject* o = box.Get();
    return o ? eng::Ref<eng::Label>(o->GetInChildren<eng::Label>()) : eng::Ref<eng::Label>();
}

}  // namespace

eng::Routine MainController::Plant1Novel(int novelListIndex)
{
    return Typewrite(Plant1Text, LineOf(Plant1MassageList, novelListIndex, "Plant1MassageList"), 0, &SE(), true);
}

eng::Routine MainController::Plant2Novel(int novelListIndex)
{
    return Typewrite(Plant2Text, LineOf(Plant2MassageList, novelListIndex, "Plant2MassageList"), 0, &SE(), true);
}

eng::Routine MainController::Plant4Novel(int novelListIndex)
{
    return Typewrite(Plant4Text, LineOf(Plant4MassageList, novelListIndex, "Plant4MassageList"), 0, &SE(), true);
}

eng::Routine MainController::Plant5Novel(int novelListIndex)
{
    return Typewrite(Plant5Text, LineOf(Plant5MassageList, novelListIndex, "Plant5MassageList"), 0, &SE(), true);
}

eng::Routine MainController::StoryTextNovel(int novelListIndex)
{
    return Typewrite(StoryText, LineOf(DB::StoryText, novelListIndex, "StoryText"), kNarrationSecondsPerCharacter,
                     nullptr, false);
}

eng::Routine MainController::OpningTextNovel(int novelListIndex)
{
    return Typewrite(LabelOf(OpningTextBox), LineOf(OpningText, novelListIndex, "OpningText"),
                     kNarrationSecondsPerCharacter, nullptr, false);
}

eng::Routine MainController::EndingTextNovel(std::string EndingText)
{
    return Typewrite(LabelOf(OpningTextBox), std::move(EndingText), kNarrationSecondsPerCharacter, nullptr, false);
}

void MainController::ShowPose(std::vector<eng::ObjectRef>& pictures, int pose)
{
    for (auto& p : pictures) ui::Show(p, false);
    if (pose >= 0 && pose < static_cast<int>(pictures.size())) ui::Show(pictures[static_cast<std::size_t>(pose)], true);
}

void MainController::Plant1CharactorFalse() { ShowPose(Plant1Charactor, -1); }
void MainController::Plant2CharactorFalse() { ShowPose(Plant2Charactor, -1); }
void MainController::Plant4CharactorFalse() { ShowPose(Plant4Charactor, -1); }
void MainController::Plant5CharactorFalse() { ShowPose(Plant5Charactor, -1); }
