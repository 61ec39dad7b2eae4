// The mine field: 56 cells in 7 columns and 8 rows, position = row * 7 + column.
// A cell is hidden (a grey block that cannot be struck), revealed (a block in
// colour) or open (no block). Breaking a block opens its cell and reveals the
// blocks that touch an open cell.
#include <algorithm>

#include "engine/Log.h"
#include "engine/Ui.h"
#include "mine/BlockObj.h"
#include "mine/DigController.h"

namespace {

// Hidden blocks are drawn grey, revealed ones in their own colours.
constexpr eng::Color kHiddenTint{100 / 255.f, 100 / 255.f, 100 / 255.f, 1};
constexpr eng::Color kRevealedTint{1, 1, 1, 1};

}  // namespace

void DigController::InstantBlock(int Stage)
{
    for (int p = 0; p < kCells; ++p) {
        const int kind = Lotttery(Stage);
        eng::SceneObject* slot = Slot(p);
        eng::SceneObject* spawned = slot ? SpawnFrom(BlockPrefab, kind, *slot, "BlockPrefab") : nullptr;
        BlockObj* block = spawned ? spawned->Get<BlockObj>() : nullptr;
        if (!block) {
            // Without a block the cell can only be open; the draw has still been taken.
            eng::log::Error("InstantBlock: no block of kind " + std::to_string(kind) + " for cell " + std::to_string(p));
            Block[static_cast<std::size_t>(p)].Reset();
            BlockStatus[static_cast<std::size_t>(p)] = kOpen;
            continue;
        }
        spawned->SetName("Block[" + std::to_string(p) + "]");
        Block[static_cast<std::size_t>(p)] = block;
        block->BlockKind = kind;
        block->BlockPosition = p;
        BlockStatus[static_cast<std::size_t>(p)] = kHidden;
        Tint(p, kHiddenTint);
    }
    DestroyBlock(kEntrance);
    BlockJudg();
    InstantBlockxy();
}

void DigController::DestroyBlock(int Position)
{
    if (Position < 0 || Position >= kCells) return;
    BlockStatus[static_cast<std::size_t>(Position)] = kOpen;
    if (BlockObj* block = Block[static_cast<std::size_t>(Position)].Get()) block->Object().Destroy();
}

// The cells above and below are clamped to the field, so a cell of the top row
// counts cell 0 as the one above it and a cell of the bottom row counts cell 55
// as the one below; left and right stop at the row's ends.
bool DigController::BlockSearch(int position) const
{
    auto open = [this](int p) { return BlockStatus[static_cast<std::size_t>(p)] == kOpen; };
    const int above = std::clamp(position - kColumns, 0, kCells - 1);
    const int below = std::clamp(position + kColumns, 0, kCells - 1);
    if (open(above) || open(below)) return true;
    const int column = position % kColumns;
    if (column != kColumns - 1 && open(position + 1)) return true;
    if (column != 0 && open(position - 1)) return true;
    return false;
}

// One pass is enough: a revealed cell is not open, so revealing never cascades.
void DigController::BlockJudg()
{
    for (int p = 0; p < kCells; ++p) {
        if (BlockStatus[static_cast<std::size_t>(p)] != kHidden || !BlockSearch(p)) continue;
        Tint(p, kRevealedTint);
        BlockStatus[static_cast<std::size_t>(p)] = kRevealed;
    }
}

void DigController::InstantBlockxy()
{
    for (int p = 0; p < kCells; ++p)
        if (BlockObj* block = Block[static_cast<std::size_t>(p)].Get()) {
            block->BlockPositionX = p % kColumns;
            block->BlockPositionY = p / kColumns;
        }
}

void DigController::DestroyAllBlock()
{
    for (int p = 0; p < kCells; ++p) DestroyBlock(p);
}

void DigController::Tint(int position, eng::Color color)
{
    if (BlockObj* block = Block[static_cast<std::size_t>(position)].Get())
        if (auto* image = block->Object().Get<eng::Image>()) image->color = color;
}

eng::SceneObject* DigController::Slot(int position) const
{
    if (position < 0 || position >= kCells) return nullptr;
    return BlockParent[static_cast<std::size_t>(position)].Get();
}
