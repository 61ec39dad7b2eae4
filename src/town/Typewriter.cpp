// The typewriters (Typewriter.h), the opening's and the ending's narration in the
// town's box, and a facility's character: its lines and its poses.
#include "town/Typewriter.h"

#include <string>
#include <string_view>

#include "engine/Log.h"
#include "town/FacilityView.h"
#include "town/MainController.h"
#include "ui/Utf16.h"
#include "ui/Sound.h"
#include "ui/UiKit.h"

namespace {

// Seconds a whole character line takes.
constexpr double kLineSeconds = 0.4;
// Seconds per character of the narration and the research reports.
constexpr double kNarrationSecondsPerCharacter = 0.025;

// Types text into label, one 16-bit unit per step, waiting `wait` after each (a
// character line: kLineSeconds over the whole line).
eng::Routine Typewrite(eng::Ref<eng::Label> label, std::string text, bool lineTakesFixedTime)
{
    const std::u16string units = ui::ToUtf16(text);
    const double wait = lineTakesFixedTime ? kLineSeconds / static_cast<double>(units.size())
                                           : kNarrationSecondsPerCharacter;
    if (eng::Label* l = label.Get()) l->text.clear();
    for (std::size_t count = 0; count < units.size(); ++count) {
        eng::Label* l = label.Get();
        if (!l) co_return;
        ui::AppendUnit(l->text, units, count);
        co_await eng::Wait(wait);
    }
}

eng::Ref<eng::Label> LabelOf(const eng::ObjectRef& box)
{
    eng::SceneObject* o = box.Get();
    return o ? eng::Ref<eng::Label>(o->GetInChildren<eng::Label>()) : eng::Ref<eng::Label>();
}

}  // namespace

namespace town {

std::string LineOf(const TextTable& table, int n, const char* tableName)
{
    if (table.ContainsKey(n)) return table[n];
    eng::log::Error(std::string(tableName) + " has no line " + std::to_string(n));
    return {};
}

eng::Routine Speak(eng::Ref<eng::Label> label, const TextTable& lines, int n)
{
    if (eng::Label* l = label.Get()) SoundsOf(*l).CallMessageSound();
    return Typewrite(label, LineOf(lines, n, "the character's lines"), true);
}

eng::Routine Narrate(eng::Ref<eng::Label> label, std::string text) { return Typewrite(label, std::move(text), false); }

}  // namespace town

// --- A facility's character ------------------------------------------------------------

void FacilityView::Pose(int pose) const
{
    for (auto& p : pictures) ui::Show(p, false);
    if (pose >= 0 && pose < static_cast<int>(pictures.size())) ui::Show(pictures[static_cast<std::size_t>(pose)], true);
}

void FacilityView::ShowButtons(bool shown) const { ui::Show(buttons, shown); }

eng::Routine FacilityView::Say(int n) const
{
    static const TextTable kNoLines;
    return town::Speak(speech, lines ? *lines : kNoLines, n);
}

// --- The town's narration ------------------------------------------------------------

eng::Routine MainController::OpningTextNovel(int novelListIndex)
{
    return town::Narrate(LabelOf(OpningTextBox), town::LineOf(OpningText, novelListIndex, "OpningText"));
}

eng::Routine MainController::EndingTextNovel(std::string EndingText)
{
    return town::Narrate(LabelOf(OpningTextBox), std::move(EndingText));
}

void MainController::ShowNarrationCard(const std::string& picture)
{
    eng::SceneObject* card = NarrationCard.Get();
    eng::SceneObject* box = OpningTextBox.Get();
    if (!card || !box) return;
    if (auto* image = card->Get<eng::Image>(); image && !picture.empty()) image->picture = picture;
    card->SetActive(!picture.empty());
    for (const char* plain : {"Back", "OpningText"})
        if (eng::SceneObject* o = box->FindChild(plain)) o->SetActive(picture.empty());
}
