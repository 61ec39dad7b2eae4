// What a broken block can yield. Table N belongs to block kind N and maps a drop
// key to its weight: 0 gold, 1-35 an item, 999 nothing, 1000 + n artifact n. The
// order of the entries decides which key a given draw lands on.
//
// The no-drop weights below are the tuned base values; DropBarance scales all of
// them at once when the tables are built, so the overall drop rate is one knob.
#include "data/DataTables.h"

// Kinds 1-10: mostly gold, a little wood, paper and bone.
void DataTables::DicItemLottery1() { ItemLottery1 = {{0, 40}, {6, 3}, {15, 3}, {27, 3}, {999, 140}, {1003, 8}}; }
void DataTables::DicItemLottery2() { ItemLottery2 = {{0, 40}, {6, 5}, {15, 5}, {27, 5}, {999, 140}, {1001, 8}}; }
void DataTables::DicItemLottery3() { ItemLottery3 = {{0, 40}, {6, 5}, {15, 5}, {28, 5}, {999, 140}, {1004, 8}}; }
void DataTables::DicItemLottery4() { ItemLottery4 = {{0, 40}, {6, 10}, {15, 5}, {28, 5}, {999, 140}, {1012, 8}}; }
void DataTables::DicItemLottery5() { ItemLottery5 = {{0, 40}, {7, 5}, {16, 5}, {29, 5}, {999, 170}, {1059, 8}}; }
void DataTables::DicItemLottery6() { ItemLottery6 = {{0, 40}, {7, 10}, {16, 5}, {29, 5}, {999, 170}, {1060, 8}}; }
void DataTables::DicItemLottery7() { ItemLottery7 = {{0, 40}, {7, 5}, {16, 5}, {30, 5}, {999, 220}, {1042, 100}}; }
void DataTables::DicItemLottery8() { ItemLottery8 = {{0, 40}, {8, 5}, {16, 5}, {34, 5}, {999, 220}, {1024, 8}}; }
void DataTables::DicItemLottery9() { ItemLottery9 = {{0, 40}, {8, 5}, {17, 5}, {30, 5}, {999, 330}, {1058, 8}}; }
void DataTables::DicItemLottery10() { ItemLottery10 = {{0, 40}, {8, 15}, {17, 5}, {30, 5}, {999, 330}, {1000, 8}}; }

// Kinds 11-20: rock, iron, copper and red magic stone.
void DataTables::DicItemLottery11() { ItemLottery11 = {{0, 5}, {1, 100}, {2, 5}, {11, 15}, {15, 5}, {999, 80}, {1010, 100}}; }
void DataTables::DicItemLottery12() { ItemLottery12 = {{1, 100}, {2, 20}, {3, 5}, {11, 15}, {15, 5}, {999, 80}, {1019, 12}}; }
void DataTables::DicItemLottery13() { ItemLottery13 = {{1, 50}, {2, 50}, {3, 10}, {11, 15}, {15, 5}, {999, 80}, {1011, 12}}; }
void DataTables::DicItemLottery14() { ItemLottery14 = {{1, 20}, {2, 50}, {3, 20}, {11, 15}, {15, 5}, {999, 170}, {1057, 12}}; }
void DataTables::DicItemLottery15() { ItemLottery15 = {{1, 10}, {2, 50}, {3, 30}, {11, 15}, {16, 5}, {999, 170}, {1032, 12}}; }
void DataTables::DicItemLottery16() { ItemLottery16 = {{2, 10}, {3, 10}, {11, 15}, {34, 30}, {16, 5}, {999, 220}, {1027, 12}}; }
void DataTables::DicItemLottery17() { ItemLottery17 = {{2, 10}, {3, 10}, {11, 15}, {34, 30}, {16, 10}, {999, 220}, {1021, 12}}; }
void DataTables::DicItemLottery18() { ItemLottery18 = {{2, 5}, {3, 10}, {11, 5}, {35, 6}, {17, 5}, {999, 250}, {1049, 12}}; }
void DataTables::DicItemLottery19() { ItemLottery19 = {{2, 5}, {3, 10}, {11, 5}, {35, 8}, {17, 5}, {999, 250}, {1061, 12}}; }
void DataTables::DicItemLottery20() { ItemLottery20 = {{2, 5}, {3, 10}, {11, 5}, {35, 12}, {17, 5}, {999, 250}, {1062, 12}}; }

// Kinds 21-25: jade rock and green magic stone.
void DataTables::DicItemLottery21() { ItemLottery21 = {{6, 5}, {7, 5}, {13, 15}, {24, 20}, {21, 10}, {1029, 30}, {999, 20}}; }
void DataTables::DicItemLottery22() { ItemLottery22 = {{7, 5}, {8, 5}, {13, 15}, {24, 30}, {22, 3}, {1053, 6}, {999, 40}}; }
void DataTables::DicItemLottery23() { ItemLottery23 = {{8, 5}, {9, 5}, {13, 15}, {24, 40}, {31, 3}, {1009, 6}, {999, 70}}; }
void DataTables::DicItemLottery24() { ItemLottery24 = {{9, 5}, {10, 5}, {13, 15}, {24, 40}, {31, 20}, {1044, 30}, {999, 110}}; }
void DataTables::DicItemLottery25() { ItemLottery25 = {{9, 5}, {10, 5}, {13, 15}, {24, 40}, {31, 60}, {1007, 6}, {999, 170}}; }

// Kinds 26-30: blue rock and purple magic stone.
void DataTables::DicItemLottery26() { ItemLottery26 = {{1, 10}, {2, 10}, {14, 30}, {25, 10}, {15, 5}, {1029, 30}, {999, 30}}; }
void DataTables::DicItemLottery27() { ItemLottery27 = {{1, 10}, {2, 10}, {3, 10}, {14, 30}, {25, 20}, {1055, 6}, {999, 40}}; }
void DataTables::DicItemLottery28() { ItemLottery28 = {{22, 5}, {23, 2}, {4, 10}, {14, 30}, {25, 20}, {1043, 60}, {999, 70}}; }
void DataTables::DicItemLottery29() { ItemLottery29 = {{22, 5}, {23, 5}, {4, 10}, {25, 15}, {32, 15}, {1043, 60}, {999, 110}}; }
void DataTables::DicItemLottery30() { ItemLottery30 = {{35, 2}, {23, 10}, {5, 10}, {25, 15}, {32, 50}, {1051, 6}, {999, 170}}; }

// Kinds 31-35: red rock and orange magic stone.
void DataTables::DicItemLottery31() { ItemLottery31 = {{12, 15}, {1, 5}, {2, 2}, {6, 5}, {15, 10}, {1036, 60}, {999, 30}}; }
void DataTables::DicItemLottery32() { ItemLottery32 = {{12, 15}, {0, 10}, {2, 10}, {3, 1}, {26, 3}, {1031, 6}, {999, 40}}; }
void DataTables::DicItemLottery33() { ItemLottery33 = {{12, 15}, {2, 30}, {3, 5}, {26, 15}, {33, 4}, {1039, 20}, {999, 70}}; }
void DataTables::DicItemLottery34() { ItemLottery34 = {{12, 15}, {3, 20}, {4, 5}, {26, 20}, {33, 8}, {1045, 60}, {999, 110}}; }
void DataTables::DicItemLottery35() { ItemLottery35 = {{12, 15}, {35, 20}, {4, 5}, {26, 20}, {33, 60}, {1050, 6}, {999, 170}}; }

// Kinds 36-40: plants.
void DataTables::DicItemLottery36() { ItemLottery36 = {{13, 15}, {18, 10}, {19, 10}, {20, 10}, {15, 15}, {1002, 5}, {999, 30}}; }
void DataTables::DicItemLottery37() { ItemLottery37 = {{13, 15}, {19, 10}, {20, 10}, {21, 10}, {15, 15}, {1054, 5}, {999, 40}}; }
void DataTables::DicItemLottery38() { ItemLottery38 = {{13, 15}, {20, 10}, {21, 10}, {22, 10}, {16, 15}, {1056, 5}, {999, 70}}; }
void DataTables::DicItemLottery39() { ItemLottery39 = {{13, 15}, {21, 10}, {22, 10}, {23, 10}, {16, 15}, {1056, 5}, {999, 110}}; }
void DataTables::DicItemLottery40() { ItemLottery40 = {{13, 15}, {21, 10}, {22, 10}, {23, 20}, {17, 60}, {1008, 5}, {999, 170}}; }

// Kinds 41-45: wood.
void DataTables::DicItemLottery41() { ItemLottery41 = {{6, 80}, {7, 5}, {18, 10}, {19, 2}, {15, 2}, {1035, 90}, {999, 30}}; }
void DataTables::DicItemLottery42() { ItemLottery42 = {{6, 20}, {7, 30}, {8, 1}, {19, 7}, {20, 7}, {1038, 30}, {999, 40}}; }
void DataTables::DicItemLottery43() { ItemLottery43 = {{7, 20}, {8, 20}, {9, 10}, {19, 10}, {20, 10}, {1041, 30}, {999, 70}}; }
void DataTables::DicItemLottery44() { ItemLottery44 = {{8, 30}, {9, 20}, {10, 10}, {20, 10}, {21, 10}, {1006, 6}, {999, 110}}; }
void DataTables::DicItemLottery45() { ItemLottery45 = {{8, 10}, {9, 30}, {10, 20}, {21, 10}, {22, 10}, {1034, 6}, {999, 170}}; }

// Kinds 46-50: rock, iron and blue rock.
void DataTables::DicItemLottery46() { ItemLottery46 = {{1, 30}, {2, 20}, {3, 1}, {25, 10}, {14, 30}, {1037, 30}, {999, 30}}; }
void DataTables::DicItemLottery47() { ItemLottery47 = {{1, 20}, {2, 30}, {3, 2}, {25, 20}, {27, 5}, {1052, 5}, {999, 40}}; }
void DataTables::DicItemLottery48() { ItemLottery48 = {{2, 30}, {3, 10}, {25, 30}, {32, 5}, {28, 5}, {1040, 30}, {999, 70}}; }
void DataTables::DicItemLottery49() { ItemLottery49 = {{3, 20}, {4, 10}, {25, 30}, {32, 10}, {9, 10}, {1026, 6}, {999, 110}}; }
void DataTables::DicItemLottery50() { ItemLottery50 = {{35, 20}, {4, 10}, {25, 30}, {32, 60}, {10, 10}, {1047, 6}, {999, 170}}; }

// Kinds 51-53, found only in the last mine.
void DataTables::DicItemLottery51() { ItemLottery51 = {{31, 20}, {32, 10}, {33, 30}, {35, 60}, {17, 10}, {1033, 6}, {999, 350}}; }
void DataTables::DicItemLottery52() { ItemLottery52 = {{9, 10}, {18, 10}, {19, 10}, {20, 10}, {21, 10}, {1046, 6}, {999, 120}}; }
void DataTables::DicItemLottery53() { ItemLottery53 = {{9, 10}, {27, 10}, {28, 10}, {29, 10}, {30, 10}, {1048, 6}, {999, 120}}; }

// Kinds 54 and 55 never drop anything (no mine lays them out either).
void DataTables::DicItemLottery54() { ItemLottery54 = {{999, 100}}; }
void DataTables::DicItemLottery55() { ItemLottery55 = {{999, 100}}; }

// Kinds 56-61, the treasure blocks: almost always a find, most often an artifact.
void DataTables::DicItemLottery56() { ItemLottery56 = {{0, 1}, {4, 12}, {5, 2}, {27, 10}, {1013, 60}, {999, 1}}; }
void DataTables::DicItemLottery57() { ItemLottery57 = {{0, 1}, {4, 10}, {5, 4}, {28, 10}, {1014, 15}, {999, 1}}; }
void DataTables::DicItemLottery58() { ItemLottery58 = {{0, 1}, {4, 8}, {5, 6}, {29, 10}, {1015, 15}, {999, 1}}; }
void DataTables::DicItemLottery59() { ItemLottery59 = {{0, 1}, {4, 6}, {5, 8}, {30, 10}, {1016, 15}, {999, 1}}; }
void DataTables::DicItemLottery60() { ItemLottery60 = {{0, 1}, {4, 4}, {5, 10}, {30, 8}, {1017, 15}, {999, 1}}; }
void DataTables::DicItemLottery61() { ItemLottery61 = {{0, 1}, {4, 2}, {5, 12}, {30, 6}, {1018, 15}, {999, 1}}; }

// Scales every no-drop weight by the balance rate, once, after all drop tables
// are built.
void DataTables::DropBarance()
{
    Nodrop_balancerate = 4;
    for (int kind = 1; kind <= 61; ++kind) {
        IntTable& table = DropTableToBuild(kind);
        table.Set(NoDropKey, table[NoDropKey] * Nodrop_balancerate);
    }
}
