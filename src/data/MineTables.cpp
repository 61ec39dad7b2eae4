// The mine tables: which block kinds each of the twelve mines lays out, what a
// trip costs in tickets, and the per-kind gold factors and EXP of a broken block.
#include <initializer_list>

#include "data/DataTables.h"

namespace {

// A table with one entry per block kind, the values given in ascending kind order
// starting at kind 0.
IntTable ByBlockKind(std::initializer_list<std::initializer_list<int>> rows)
{
    IntTable table;
    int kind = 0;
    for (const auto& row : rows)
        for (int value : row) table.Add(kind++, value);
    return table;
}

}  // namespace

// Weight of each block kind in a mine's lottery. The order of the entries decides
// which kind a given draw lands on, so it is kept exactly as the mines were tuned.

// Mine 1
void DataTables::DicStageBlock_0()
{
    StageBlock_0 = {{0, 20}, {1, 50}, {2, 20}, {11, 20}, {31, 5}, {36, 4}, {41, 5}, {46, 5}};
}

// Mine 2
void DataTables::DicStageBlock_1()
{
    StageBlock_1 = {{0, 20}, {2, 50}, {3, 20}, {11, 5}, {12, 5}, {21, 10}, {36, 10}, {41, 10}, {42, 5}};
}

// Mine 3
void DataTables::DicStageBlock_2()
{
    StageBlock_2 = {{0, 20}, {2, 50}, {4, 20}, {11, 10}, {12, 10}, {13, 4}, {31, 10}, {32, 10}, {33, 6},
                    {56, 2}};
}

// Mine 4
void DataTables::DicStageBlock_3()
{
    StageBlock_3 = {{0, 10}, {2, 40}, {5, 20}, {13, 10}, {14, 5}, {15, 5}, {26, 10}, {27, 5}, {46, 10},
                    {47, 6}, {48, 4}, {57, 2}};
}

// Mine 5
void DataTables::DicStageBlock_4()
{
    StageBlock_4 = {{0, 10}, {3, 40}, {6, 20}, {13, 10}, {21, 10}, {22, 10}, {23, 5}, {36, 10}, {37, 10},
                    {38, 5}, {41, 10}, {42, 10}, {43, 5}};
}

// Mine 6
void DataTables::DicStageBlock_5()
{
    StageBlock_5 = {{0, 20}, {4, 20}, {7, 20}, {13, 10}, {14, 10}, {15, 5}, {16, 2}, {31, 2}, {32, 10},
                    {33, 5}, {42, 5}, {22, 5}, {58, 5}};
}

// Mine 7
void DataTables::DicStageBlock_6()
{
    StageBlock_6 = {{0, 10}, {5, 20}, {8, 20}, {13, 10}, {14, 10}, {15, 10}, {16, 20}, {17, 20}, {27, 5},
                    {28, 5}, {47, 5}, {48, 5}, {49, 5}, {58, 1}};
}

// Mine 8
void DataTables::DicStageBlock_7()
{
    StageBlock_7 = {{0, 10}, {3, 20}, {8, 20}, {23, 10}, {24, 10}, {37, 15}, {38, 15}, {39, 15}, {42, 15},
                    {43, 15}, {44, 15}};
}

// Mine 9
void DataTables::DicStageBlock_8()
{
    StageBlock_8 = {{0, 20}, {4, 20}, {8, 20}, {16, 10}, {17, 10}, {32, 10}, {33, 10}, {34, 10}, {28, 5},
                    {47, 5}, {48, 5}, {60, 1}};
}

// Mine 10
void DataTables::DicStageBlock_9()
{
    StageBlock_9 = {{0, 10}, {9, 10}, {10, 10}, {18, 30}, {19, 20}, {20, 10}, {28, 10}, {29, 10}, {30, 10},
                    {48, 10}, {49, 10}, {50, 10}};
}

// Mine 11
void DataTables::DicStageBlock_10()
{
    StageBlock_10 = {{0, 10}, {9, 40}, {10, 40}, {19, 10}, {24, 10}, {25, 10}, {38, 15}, {39, 15}, {40, 15},
                     {43, 15}, {44, 15}, {45, 15}};
}

// Mine 12, the deepest: every rare block kind can turn up here.
void DataTables::DicStageBlock_11()
{
    StageBlock_11 = {{0, 20}, {9, 10}, {10, 10}, {18, 10}, {19, 10}, {20, 10}, {33, 10}, {34, 10},
                     {35, 10}, {44, 10}, {39, 10}, {24, 10}, {29, 5}, {51, 5}, {52, 5}, {53, 5},
                     {56, 1}, {57, 1}, {58, 1}, {59, 1}, {60, 1}, {61, 1}};
}

// Tickets a trip into each mine costs, by mine number (from 1).
void DataTables::DicStageNeedTicket()
{
    StageNeedTicket = {{1, 10}, {2, 12}, {3, 12}, {4, 14},  {5, 14},  {6, 14},
                       {7, 16}, {8, 16}, {9, 16}, {10, 20}, {11, 20}, {12, 20}};
}

// Lower factor of a gold award, by block kind.
void DataTables::DicGoldLoteMin()
{
    GoldLoteMin = ByBlockKind({
        {0, 2, 3, 4, 4, 7, 7, 7, 10, 14},      // 0-9
        {14, 4, 4, 4, 6, 6, 6, 8, 8, 8},       // 10-19
        {8, 4, 6, 8, 10, 12, 4, 6, 8, 10},     // 20-29
        {12, 4, 6, 8, 10, 12, 4, 6, 8, 10},    // 30-39
        {12, 4, 6, 8, 10, 12, 4, 6, 8, 10},    // 40-49
        {12, 10, 10, 10, 0, 0, 10, 15, 20, 25},  // 50-59
        {30, 35},                              // 60-61
    });
}

// Upper factor of a gold award, by block kind.
void DataTables::DicGoldLoteMax()
{
    GoldLoteMax = ByBlockKind({
        {0, 5, 6, 7, 7, 14, 14, 14, 18, 28},     // 0-9
        {28, 8, 8, 8, 10, 10, 10, 12, 12, 12},   // 10-19
        {12, 8, 10, 12, 14, 16, 8, 10, 12, 14},  // 20-29
        {16, 8, 10, 12, 14, 16, 8, 10, 12, 14},  // 30-39
        {16, 8, 10, 12, 14, 16, 8, 10, 12, 14},  // 40-49
        {16, 18, 10, 10, 0, 0, 10, 25, 30, 35},  // 50-59
        {40, 45},                                // 60-61
    });
}

// EXP a broken block grants, by block kind. (The name is historical: how much a
// block withstands is set on the block itself, not here.)
void DataTables::DicBlockDurable()
{
    BlockDurable = ByBlockKind({
        {1, 3, 9, 9, 9, 18, 18, 18, 32, 32},                 // 0-9
        {12, 30, 60, 120, 120, 120, 120, 120, 160, 180},     // 10-19
        {200, 13, 36, 72, 144, 288, 30, 60, 90, 120},        // 20-29
        {160, 17, 34, 72, 144, 288, 17, 34, 72, 144},        // 30-39
        {288, 13, 36, 72, 144, 288, 30, 60, 120, 160},       // 40-49
        {200, 160, 160, 160, 999, 999, 1, 1, 1, 1},          // 50-59
        {1, 1},                                              // 60-61
    });
}
