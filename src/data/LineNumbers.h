// The characters' lines outside their scenes, by what they say, and the lines of
// their scenes at which they change pose: keys of Plant1MassageList (the guild's
// receptionist), Plant2MassageList (the blacksmith) and Plant5MassageList (the
// guide). Every place that has a character say a line names it here. The
// scenes' timetables are laid out with the scenes that play them.
#pragma once

namespace line {

namespace guild {
inline constexpr int kGreeting = 0;         // ご用件は何ですか？
inline constexpr int kToolSupply = 1;       // 支給の道具をどうぞ!!
inline constexpr int kLanternSupply = 2;    // 本日のランタンをどうぞ!!
inline constexpr int kCollected = 3;        // 遺物は集まりましたか?
inline constexpr int kReported = 4;         // 凄い!もうこんなに遺物を集めたのですね!
inline constexpr int kResearch = 5;         // 調査結果です!!
inline constexpr int kMiniGames = 6;        // ミニゲームは金貨やランタンが貰えますよ!
inline constexpr int kTicketReminder = 7;   // ミニゲームにはチケットが必要ですよ
inline constexpr int kTickets = 8;          // チケットをどうぞ!!
inline constexpr int kFirstVisit = 9;       // はじめまして!!
// She is startled at these lines of the first visit, and moved at these of the clear event.
inline constexpr int kSurprised = 21, kSurprisedAgain = 23;
inline constexpr int kMoved = 27, kMovedAgain = 36;
}  // namespace guild

namespace smith {
inline constexpr int kGreeting = 0;                    // 今日はどうするんだ？
inline constexpr int kFirstKindTip = 1;                // 一気に壊すならハンマーだな
inline constexpr int kLastKindTip = 3;                 // アイテムを発見したいならピッケルだ
inline constexpr int kChooseMaterials = 4;             // 素材を選んでくれ
inline constexpr int kWhichToRepair = 6;               // どいつを修理するんだ？
inline constexpr int kRepaired = 7;                    // 修理出来たぞ
inline constexpr int kSpotsTheBook = 8;                // お前さん、その本をどこで見つけた!?
inline constexpr int kTakesTheBook = 9;                // こいつは...じいさんが話してた鍛冶の本じゃねえか!
inline constexpr int kFirstVisit = 17;                 // おう、見ねえ顔だな
}  // namespace smith

namespace guide {
inline constexpr int kGreeting = 0;    // 僕が連れていってあげるよ
inline constexpr int kWhereTo = 1;     // そこへ行きたいのかい？
inline constexpr int kFirstVisit = 2;  // やあ、はじめまして!
}  // namespace guide

}  // namespace line
