#include "title/DocPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/Ui.h"
#include "engine/text/TextLayout.h"
#include "ui/ScrollCue.h"
#include "ui/UiKit.h"

namespace title {

namespace {

constexpr eng::Vec2 kCard{960, 1560};
// Nearly opaque: long texts read best on a quiet ground.
constexpr eng::Color kCardFill = eng::Color::Rgb255(44, 33, 26);
constexpr float kBodyTop = 150;
constexpr float kBodyBottom = 170;  // room for the close button
constexpr float kInset = 44;        // of the text inside the body
constexpr float kHeadingSize = 42;
constexpr float kBodySize = 33;
constexpr float kGap = 34;  // between entries

// The 30 on each side is also the body's left edge in BuildDocPanel; 960 less 60 leaves 900.
float BodyWidth() { return kCard.x - 2 * 30; }

}  // namespace

// Estimates the height from the line count, without the real font. Two lines at size 33 and
// spacing 1.25 give 82.5, plus 9.9 of slack, so 92.4. Empty text takes no room; other text counts
// as at least one line.
float TextHeight(const std::string& text, float fontSize, float width, float lineSpacing)
{
    if (text.empty()) return 0;
    // Close to the real faces: kana and kanji one em, Latin letters and digits a little over half.
    auto advance = [fontSize](char32_t c) { return (c < 0x80 ? 0.58f : 1.0f) * fontSize; };
    const auto lines = eng::text::BreakLines(text, width, advance);
    return static_cast<float>(std::max<std::size_t>(lines.size(), 1)) * fontSize * lineSpacing + fontSize * 0.3f;
}

eng::SceneObject& BuildDocPanel(eng::SceneObject& parent, const std::string& name, const std::string& heading,
                                const std::string& closeOp, std::function<void()> onClose)
{
    auto& panel = parent.AddChild(name);
    panel.Stretch();
    panel.Add<eng::Image>().color = ui::kDim;

    auto& card = ui::Centre(panel.AddChild("Card"), kCard);
    ui::Frame(card, kCardFill, 40, ui::kEdge, 4);
    auto& title = ui::At(card.AddChild("Heading"), {0, 40}, {kCard.x, 80});
    auto& titleText = ui::Text(title, heading, 56, ui::kGold, eng::Align::Center, true);
    titleText.shadow = true;

    auto& body = ui::At(card.AddChild("Body"), {30, kBodyTop}, {BodyWidth(), kCard.y - kBodyTop - kBodyBottom});
    ui::Frame(body, ui::kPanelDeep, 24, eng::Color::Rgb255(0, 0, 0, 0), 0);
    body.Add<eng::ScrollView>();
    ui::At(body.AddChild("Content"), {0, 0}, {BodyWidth(), 0});
    ui::AddScrollCue(body, ui::kPanelDeep);

    auto& close = ui::MakeButton(card, "", closeOp, "閉じる", std::move(onClose));
    ui::At(close, {(kCard.x - 320) / 2, kCard.y - 140}, {320, 110});

    panel.SetActive(false);
    return panel;
}

void FillDoc(eng::SceneObject& panel, const std::vector<DocEntry>& entries)
{
    eng::SceneObject* body = panel.FindChild("Card/Body");
    eng::SceneObject* content = panel.FindChild("Card/Body/Content");
    if (!body || !content) return;
    for (const auto& child : content->Children()) child->Destroy();

    float y = kInset * 0.7f;
    int index = 0;
    for (const DocEntry& e : entries) {
        auto& entry = ui::At(content->AddChild("Entry[" + std::to_string(index++) + "]"), {0, y}, {BodyWidth(), 0});
        float textLeft = kInset;
        float pictureBottom = 0;
        if (!e.picture.empty()) {
            ui::Picture(ui::At(entry.AddChild("Picture"), {kInset, 6}, e.pictureSize), e.picture);
            // The text moves to the right of the picture. With the default 120 wide picture it
            // starts at 192, which leaves 664 of the 900 for its lines.
            textLeft = kInset + e.pictureSize.x + 28;
            pictureBottom = e.pictureSize.y + 12;
        }
        const float width = BodyWidth() - textLeft - kInset;
        float h = 0;
        if (!e.heading.empty()) {
            const float hh = TextHeight(e.heading, kHeadingSize, width);
            auto& heading = ui::At(entry.AddChild("Heading"), {textLeft, 0}, {width, hh});
            ui::Text(heading, e.heading, kHeadingSize, ui::kGold, eng::Align::Left, true).valign = eng::VAlign::Top;
            h += hh;
        }
        if (!e.body.empty()) {
            const float bh = TextHeight(e.body, kBodySize, width);
            auto& text = ui::At(entry.AddChild("Text"), {textLeft, h}, {width, bh});
            ui::Text(text, e.body, kBodySize, ui::kInk).valign = eng::VAlign::Top;
            h += bh;
        }
        // A short text beside a tall picture must still reserve the picture's height, or the next
        // entry would run into it.
        h = std::max(h, pictureBottom);
        entry.GetLayout().size.y = h;
        y += h + kGap;
    }
    content->GetLayout().size.y = y;
    if (auto* view = body->Get<eng::ScrollView>()) {
        // The scroll range has to match the content's new height, and the old position belonged to
        // the previous entries.
        view->contentHeight = y;
        view->scroll = 0;
    }
}

}  // namespace title
