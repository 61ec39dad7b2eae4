#include "ui/UiKit.h"

namespace ui {

eng::SceneObject& At(eng::SceneObject& o, eng::Vec2 at, eng::Vec2 size)
{
    eng::Layout& l = o.GetLayout();
    l.anchorMin = l.anchorMax = {0, 0};
    l.pivot = {0, 0};
    l.size = size;
    o.SetLocalPosition(at);
    return o;
}

eng::SceneObject& AtBottom(eng::SceneObject& o, eng::Vec2 at, eng::Vec2 size)
{
    eng::Layout& l = o.GetLayout();
    l.anchorMin = l.anchorMax = {0, 1};
    l.pivot = {0, 1};
    l.size = size;
    // Positions grow downward, so a height above the bottom edge has to be negated: at {20, 30}
    // becomes {20, -30}.
    o.SetLocalPosition({at.x, -at.y});
    return o;
}

eng::SceneObject& Centre(eng::SceneObject& o, eng::Vec2 size, eng::Vec2 offset) { return o.Place(offset, size); }

eng::RoundRect& Frame(eng::SceneObject& o, eng::Color fill, float radius, eng::Color border, float borderWidth)
{
    auto& r = o.Add<eng::RoundRect>();
    r.fill = fill;
    r.radius = radius;
    r.border = border;
    r.borderWidth = borderWidth;
    return r;
}

eng::Label& Text(eng::SceneObject& o, std::string text, float size, eng::Color color, eng::Align align, bool bold)
{
    auto& l = o.Add<eng::Label>();
    l.text = std::move(text);
    l.fontSize = size;
    l.color = color;
    l.align = align;
    l.bold = bold;
    return l;
}

eng::Image& Picture(eng::SceneObject& o, std::string picture, eng::Color tint, bool blocks)
{
    auto& i = o.Add<eng::Image>();
    i.picture = std::move(picture);
    i.color = tint;
    i.preserveAspect = true;
    i.blocksPointer = blocks;
    return i;
}

eng::Label& TextChild(eng::SceneObject& parent, std::string name, std::string text, float size, eng::Color color,
                      eng::Align align, bool bold)
{
    auto& o = parent.AddChild(std::move(name));
    o.Stretch();
    return Text(o, std::move(text), size, color, align, bold);
}

namespace {

// The caption tells the player what a button does, and the keyboard reads the same
// words: Esc presses the topmost button that closes or backs out of what is open,
// Enter and Space the topmost one that is a dialog's answer.
bool ClosesPanel(const std::string& caption)
{
    // The whole caption must match, so a button whose wording changes loses its Esc key until the
    // new words stand here too.
    static const char* const kClosing[] = {"閉じる", "道具を閉じる", "戻る", "やめる", "続ける"};
    for (const char* c : kClosing)
        if (caption == c) return true;
    return false;
}

bool IsDefaultAnswer(const std::string& caption)
{
    // Also matched whole: "町へ戻る" is an answer here, and although it ends in "戻る" it does not count
    // as a closing caption above.
    static const char* const kAnswers[] = {"OK", "見る", "はじめる", "町へ戻る", "終了する"};
    for (const char* c : kAnswers)
        if (caption == c) return true;
    return false;
}

}  // namespace

eng::SceneObject& MakeButton(eng::SceneObject& parent, const std::string& name, const std::string& op,
                             const std::string& caption, std::function<void()> onClick, ButtonStyle style,
                             float fontSize)
{
    auto& o = parent.AddChild(name.empty() ? op : name);
    auto& face = o.Add<eng::RoundRect>();
    face.radius = 28;
    if (style == ButtonStyle::Main) {
        face.fill = kButton;
        face.fillBottom = kButtonBottom;
        face.border = eng::Color::Rgb255(255, 226, 160);
        face.borderWidth = 3;
    } else {
        face.fill = kButtonQuiet;
        face.border = kEdge;
        face.borderWidth = 2;
    }
    auto& button = o.Add<eng::Button>().Bind(op, std::move(onClick));
    // Both flags are worked out once, from the caption passed in. Changing the label afterwards
    // with SetText leaves them as they were.
    button.closesPanel = ClosesPanel(caption);
    button.isDefault = IsDefaultAnswer(caption);
    auto& label = TextChild(o, "Caption", caption, fontSize, style == ButtonStyle::Main ? eng::Color::Rgb255(48, 26, 8) : kInk,
                            eng::Align::Center, true);
    (void)label;
    return o;
}

// 33 canvas units are 12 CSS px on a phone 390 CSS px wide, the least a count may
// be; only counts of nine digits and more, beyond any stock a player gathers, go
// under it to stay inside their box.
float CountFontSize(std::size_t digits) { return digits <= 6 ? 36.f : digits <= 8 ? 33.f : digits == 9 ? 28.f : 24.f; }

void Show(const eng::ObjectRef& o, bool shown)
{
    if (eng::SceneObject* obj = o.Get()) obj->SetActive(shown);
}

void SetText(const eng::Ref<eng::Label>& label, const std::string& text)
{
    if (eng::Label* l = label.Get()) l->text = text;
}

}  // namespace ui
