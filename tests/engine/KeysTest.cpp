// The keyboard's general answer: Esc presses the topmost close button a tap could
// reach, Enter the topmost default one; the rest goes to the game's handler.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Ui.h"

namespace {

using eng::Key;

struct Desk {
    EngineFixture f;
    std::vector<std::string> pressed;
    std::vector<Key> unanswered;
    eng::SceneObject *shop = nullptr, *dialog = nullptr, *slid = nullptr;

    Desk()
    {
        f.engine.SetKeyHandler([this](Key k) { unanswered.push_back(k); });
        f.Boot([this](eng::Scene& s) {
            // A shop panel with its close button, a dialog over it, and a panel slid off the canvas.
            shop = &s.Canvas().AddChild("Shop").Stretch();
            shop->Add<eng::RoundRect>().blocksPointer = true;
            Control(*shop, "CloseShop()", {0, 600}).closesPanel = true;
            dialog = &s.Canvas().AddChild("Dialog").Place({0, 0}, {800, 600});
            dialog->Add<eng::RoundRect>().blocksPointer = true;
            Control(*dialog, "No()", {-200, 0}).closesPanel = true;
            Control(*dialog, "Yes()", {200, 0}).isDefault = true;
            slid = &s.Canvas().AddChild("Tabs").Place({2000, 0}, {400, 400});
            Control(*slid, "CloseTabs()", {0, 0}).closesPanel = true;
        });
    }
    eng::Button& Control(eng::SceneObject& parent, const std::string& op, eng::Vec2 at)
    {
        auto& o = parent.AddChild(op).Place(at, {200, 100});
        return o.Add<eng::Button>().Bind(op, [this, op] { pressed.push_back(op); });
    }
    void Press(Key k)
    {
        f.engine.GetInput().Push(k);
        f.engine.Frame(1.0 / 60);
    }
};

TEST(Keys, EscPressesTheTopmostReachableCloseButtonAndEnterTheDefault)
{
    Desk d;
    d.Press(Key::Confirm);
    d.Press(Key::Back);
    EXPECT_EQ(d.pressed, (std::vector<std::string>{"Yes()", "No()"}));

    // With the dialog gone, the shop's own close button is the topmost; the panel
    // slid off the canvas is never pressed.
    d.dialog->SetActive(false);
    d.Press(Key::Back);
    EXPECT_EQ(d.pressed.back(), "CloseShop()");
    EXPECT_TRUE(d.unanswered.empty());
}

TEST(Keys, ACoveredOrDisabledButtonIsNotPressedAndTheGameHearsTheKeyInstead)
{
    Desk d;
    // The dialog covers the shop's close button only where it lies; disable the dialog's.
    d.dialog->FindChild("No()")->Get<eng::Button>()->interactable = false;
    d.dialog->FindChild("Yes()")->Get<eng::Button>()->interactable = false;
    d.Press(Key::Back);
    EXPECT_EQ(d.pressed, std::vector<std::string>{"CloseShop()"});
    d.shop->SetActive(false);
    d.Press(Key::Back);
    d.Press(Key::Confirm);
    d.Press(Key::Mute);
    d.Press(Key::Screenshot);
    EXPECT_EQ(d.pressed.size(), 1u);
    EXPECT_EQ(d.unanswered, (std::vector<Key>{Key::Back, Key::Confirm, Key::Mute, Key::Screenshot}));
}

}  // namespace
