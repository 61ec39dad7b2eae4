// BoxList: a panel that scrolls, with a grid of boxes as its content: the lists of
// the storehouse, the choosers and the mine's scroll and haul lists.
//
// Boxes may be spawned into the content directly (the grid lines them up), or a
// list of any length is given to the content's BoxWindow, which builds only the
// boxes of the rows on screen and a row either side, and builds and removes rows as
// the list scrolls: a list of a hundred thousand pickaxes costs what a screenful does.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Geometry.h"
#include "engine/SceneObject.h"

class GridLayout;

namespace eng {
class ScrollView;
}

namespace ui {

struct BoxGrid {
    eng::Vec2 cellSize{170, 200};
    eng::Vec2 spacing{24, 18};
    float padding = 24;
    bool border = true;
};

// Adds the view (named contentName + "View") at `at` under parent and returns its
// content, named contentName, into which boxes are spawned. The content carries a
// BoxWindow for long lists.
eng::SceneObject& BoxList(eng::SceneObject& parent, const std::string& contentName, eng::Rect at,
                          const BoxGrid& grid = {});

// The boxes of a long list, built while they are on screen. Entry n stands in the
// grid's cell n, whether or not its box exists, so the list scrolls as if every box
// were there. The list is emptied by Clear, by a new Fill, or by its owner removing
// any box it shows (as the town removes a list's boxes when the list closes).
class BoxWindow : public eng::Component {
public:
    // Builds the box of entry n as the last child of the content; nullptr when none
    // can be made (the entry then stays an empty cell).
    using MakeBox = std::function<eng::SceneObject*(int entry, eng::SceneObject& content)>;

    // Shows entries 0 to count - 1 in place of what the list showed; the rows on
    // screen are built at once. The scroll stays where it was, within the new length.
    void Fill(int count, MakeBox make);
    // Removes every box; the list is empty until filled again.
    void Clear();
    // The number of entries the list holds, built or not.
    int Count() const { return count_; }
    // The box of entry n while it is built, or nullptr.
    eng::SceneObject* BoxOf(int entry) const;
    // The entries built now, lowest first.
    std::vector<int> Built() const;

    void Update() override;

private:
    struct Slot {
        eng::ObjectRef box;
        bool made = false;  // a box was made for the entry (and has not been removed by us)
    };
    GridLayout* Grid() const;
    eng::ScrollView* View() const;
    // Builds the rows in view and removes those scrolled away.
    void Reveal();
    void RemoveSlots();

    int count_ = 0;
    int perRow_ = 0;  // the cells a row had when the boxes were placed
    MakeBox make_;
    std::map<int, Slot> built_;
};

// The list content's window (nullptr for a content that is not a BoxList's).
BoxWindow* WindowOf(eng::SceneObject& content);
// Fills the BoxList whose content is `content` with count entries made by make.
void FillBoxes(eng::SceneObject& content, int count, BoxWindow::MakeBox make);

}  // namespace ui
