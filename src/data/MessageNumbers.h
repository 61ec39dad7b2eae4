// The banner's messages, by what they say: the keys of MassageList. Every place
// that shows a message on the banner names it here, so a message is found by
// its words and its number is written once.
#pragma once

namespace msg {

inline constexpr int kToolWornOut = 0;              // 道具の耐久値が足りません
inline constexpr int kNoDigPoints = 1;              // 掘ポイントが足りません
inline constexpr int kNotEnoughGold = 2;            // 金貨が足りません
inline constexpr int kTimesSucceeded = 3;           // (n)回成功した!!
inline constexpr int kDurabilityFull = 4;           // 耐久値は最大です
inline constexpr int kMaterialMissing = 5;          // 必須素材が選択されていません
inline constexpr int kPickaxeEquipped = 6;          // 装備中の道具です
inline constexpr int kScrollAlreadyWorking = 7;     // 既にスクロールを使用中です
inline constexpr int kScrollWritten = 8;            // スクロールの制作成功しました!!
inline constexpr int kNotEnoughLanterns = 9;        // ランタンが足りません!!
inline constexpr int kToolAndLanternsSupplied = 10; // 道具とランタンが支援されました!!
inline constexpr int kLanternsSupplied = 11;        // ランタンが支援されました!!
inline constexpr int kSupplyNotYet = 12;            // 前回の支援から時間が経過していません
inline constexpr int kItemsReceived = 13;           // アイテムを受け取りました!!
inline constexpr int kWorkshopOpen = 14;            // スクロールの製作が可能になりました!!
inline constexpr int kSubMaterialsOpen = 15;        // 副素材を選択可能になりました!!
inline constexpr int kGained = 16;                  // (n)獲得した!!
inline constexpr int kNoMiniGameTicket = 17;        // ミニゲームチケットが足りません!!
inline constexpr int kBlacksmithOpen = 18;          // 鍛冶屋を利用できるようになりました!!
inline constexpr int kClearGoal = 19;               // Clear条件 : 遺物を30個集めよう!!
inline constexpr int kDigOpen = 20;                 // 採掘へ出発できるようになりました
inline constexpr int kGameClear = 21;               // Game Clear!!
inline constexpr int kAdThanks = 22;                // 視聴有難うございます!!  報酬をどうぞ!!
inline constexpr int kAdPreparing = 23;             // -広告準備中-
inline constexpr int kAdPlaybackFailed = 24;        // 再生に失敗しました。報酬は1枚です
inline constexpr int kNoRoomForTools = 25;          // これ以上道具を持てません。不要な道具を捨ててください

}  // namespace msg
