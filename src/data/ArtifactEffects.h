// What a held artifact does, by name: the keys of ArtifactEffectInfo, which the
// artifact table's effect column holds. Every rule that counts the artifacts of
// an effect names the effect here. 13 to 16 are unused.
#pragma once

namespace effect {

inline constexpr int kGold10 = 0;          // 獲得金貨 + 10%
inline constexpr int kGold20 = 1;          // 獲得金貨 + 20%
inline constexpr int kQuality5 = 2;        // 道具製作時 品質+5%
inline constexpr int kQuality10 = 3;       // 道具製作時 品質+10%
inline constexpr int kPower5 = 4;          // 道具製作時 掘力+5%
inline constexpr int kPower10 = 5;         // 道具製作時 掘力+10%
inline constexpr int kDurable5 = 6;        // 道具製作時 耐久+5%
inline constexpr int kDurable10 = 7;       // 道具製作時 耐久+10%
inline constexpr int kNeed5 = 8;           // 道具製作時 消費-5%
inline constexpr int kNeed10 = 9;          // 道具製作時 消費-10%
inline constexpr int kRepair1 = 10;        // 修理成功率 + 1%
inline constexpr int kRepair2 = 11;        // 修理成功率 + 2%
inline constexpr int kRepair3 = 12;        // 修理成功率 + 3%
inline constexpr int kExtraSlot = 17;      // 装備可能道具数+1
inline constexpr int kExtraScroll = 18;    // スクロール製作個数+1
inline constexpr int kSubMaterials = 19;   // 道具製作時副素材を追加選択可能
// 20 to 25: each opens certain scroll recipes (the recipe books).
inline constexpr int kRecipeBlue = 20;
inline constexpr int kRecipeYellow = 21;
inline constexpr int kRecipeGreen = 22;
inline constexpr int kRecipeRed = 23;
inline constexpr int kRecipePurple = 24;
inline constexpr int kRecipeGold = 25;
inline constexpr int kDigPoints100 = 26;   // 最大掘ポイント量+100
inline constexpr int kDigPoints200 = 27;   // 最大掘ポイント量+200
inline constexpr int kDigPoints400 = 28;   // 最大掘ポイント量+400
// 29 to 39: each opens one mine, map index 1 to 11 (mines 2 to 12).
inline constexpr int kFirstMap = 29;
inline constexpr int MapOf(int mapIndex) { return kFirstMap - 1 + mapIndex; }

}  // namespace effect
