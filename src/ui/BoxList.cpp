#include "ui/BoxList.h"

#include <algorithm>
#include <cmath>

#include "engine/Ui.h"
#include "ui/GridLayout.h"
#include "ui/ScrollCue.h"
#include "ui/UiKit.h"

namespace ui {

namespace {

// Rows built beyond the view on each side, so that a row sliding in is there
// already, and a script finds the box just past the edge.
constexpr int kSpareRows = 1;

}  // namespace

eng::SceneObject& BoxList(eng::SceneObject& parent, const std::string& contentName, eng::Rect at, const BoxGrid& style)
{
    auto& view = At(parent.AddChild(contentName + "View"), {at.x, at.y}, {at.w, at.h});
    Frame(view, kPanelDeep, 22, style.border ? kEdge : eng::kClear, style.border ? 2.f : 0.f);
    view.Add<eng::ScrollView>();
    auto& content = view.AddChild(contentName).Stretch();
    content.GetLayout().anchorMax = {1, 0};  // as tall as its rows; the view measures them
    auto& grid = content.Add<GridLayout>();
    grid.cellSize = style.cellSize;
    grid.spacing = style.spacing;
    grid.padding = style.padding;
    content.Add<BoxWindow>();
    AddScrollCue(view, kPanelDeep);
    return content;
}

BoxWindow* WindowOf(eng::SceneObject& content) { return content.Get<BoxWindow>(); }

void FillBoxes(eng::SceneObject& content, int count, BoxWindow::MakeBox make)
{
    if (BoxWindow* window = WindowOf(content)) window->Fill(count, std::move(make));
}

GridLayout* BoxWindow::Grid() const { return Object().Get<GridLayout>(); }

eng::ScrollView* BoxWindow::View() const
{
    eng::SceneObject* view = Object().Parent();
    return view ? view->Get<eng::ScrollView>() : nullptr;
}

void BoxWindow::Fill(int count, MakeBox make)
{
    Clear();
    count_ = std::max(0, count);
    make_ = std::move(make);
    if (GridLayout* grid = Grid()) grid->arrange = false;
    Reveal();
}

void BoxWindow::Clear()
{
    RemoveSlots();
    count_ = 0;
    make_ = nullptr;
    if (GridLayout* grid = Grid()) grid->arrange = true;
    if (eng::ScrollView* view = View()) view->contentHeight = 0;  // measured from the boxes again
}

void BoxWindow::RemoveSlots()
{
    for (auto& [entry, slot] : built_)
        if (eng::SceneObject* box = slot.box.Get()) box->Destroy();
    built_.clear();
}

eng::SceneObject* BoxWindow::BoxOf(int entry) const
{
    auto it = built_.find(entry);
    return it == built_.end() ? nullptr : it->second.box.Get();
}

std::vector<int> BoxWindow::Built() const
{
    std::vector<int> entries;
    for (const auto& [entry, slot] : built_)
        if (slot.box.Get()) entries.push_back(entry);
    return entries;
}

void BoxWindow::Update()
{
    if (make_) Reveal();
}

void BoxWindow::Reveal()
{
    if (!make_) return;
    // A box of ours removed by someone else: the list's owner has closed it.
    for (const auto& [entry, slot] : built_)
        if (slot.made && !slot.box.Get()) {
            Clear();
            return;
        }
    GridLayout* grid = Grid();
    eng::ScrollView* view = View();
    if (!grid || !view) return;

    const eng::Rect content = Object().CanvasRect();
    const eng::Rect shown = Object().Parent()->CanvasRect();
    const int perRow = grid->ColumnsFor(content.w);
    const int rows = (count_ + perRow - 1) / perRow;
    view->contentHeight = grid->HeightOf(rows);
    // The scroll as the view will clamp it after this frame's updates.
    const float scroll = std::clamp(view->scroll, 0.f, std::max(0.f, view->contentHeight - shown.h));
    const float pitch = grid->RowPitch();
    const int firstRow = std::max(0, static_cast<int>(std::floor((scroll - grid->padding) / pitch)) - kSpareRows);
    const int lastRow =
        std::min(rows - 1, static_cast<int>(std::floor((scroll + shown.h - grid->padding) / pitch)) + kSpareRows);
    if (perRow != perRow_) {
        // The list's width changed (a new safe area): every box moves to its new cell.
        perRow_ = perRow;
        for (const auto& [entry, slot] : built_)
            if (eng::SceneObject* box = slot.box.Get()) grid->Place(*box, entry, perRow);
    }
    const int first = firstRow * perRow;
    const int end = std::min(count_, (lastRow + 1) * perRow);

    for (auto it = built_.begin(); it != built_.end();) {
        if (it->first < first || it->first >= end) {
            if (eng::SceneObject* box = it->second.box.Get()) box->Destroy();
            it = built_.erase(it);
        } else {
            ++it;
        }
    }
    const int builtFrom = built_.empty() ? end : built_.begin()->first;
    bool above = false;
    for (int entry = first; entry < end; ++entry) {
        if (built_.count(entry)) continue;
        Slot& slot = built_[entry];
        eng::SceneObject* box = make_(entry, Object());
        if (!box) continue;
        slot.box = box;
        slot.made = true;
        grid->Place(*box, entry, perRow);
        above = above || entry < builtFrom;
    }
    // Rows scrolled in above go before the others, so that the boxes stay in the
    // list's order, as a script's dump walks them.
    if (above) {
        std::size_t at = 0;
        for (const auto& [entry, slot] : built_)
            if (eng::SceneObject* box = slot.box.Get()) box->SetSiblingIndex(at++);
    }
}

}  // namespace ui
