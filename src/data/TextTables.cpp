// The banner's numbered system messages and the lines of the four characters who
// staff the town: the guild's receptionist (facility 1), the blacksmith (2), the
// scroll maker (4) and the guide (5). Each character's list starts with short
// service lines; the rest are the lines of that character's scenes, one key per
// step.
//
// The texts keep their exact characters: ASCII "!!", both kinds of question mark,
// ellipses as runs of ASCII full stops, and a space after (sometimes also before)
// a line break.
#include "data/DataTables.h"

namespace {

// The receptionist says goodbye with the same words after her first meeting and
// at the end of the clear scene.
constexpr const char* kGuildFarewell = "あなたのご活躍、期待していますね!";

}  // namespace

// The banner decides the look: red refusals, white successes, and 3 and 16 with
// a number written in front.
void DataTables::DicMassageList()
{
    MassageList = TextTable();
    MassageList.Add(0, "道具の耐久値が足りません");
    MassageList.Add(1, "掘ポイントが足りません");
    MassageList.Add(2, "金貨が足りません");
    MassageList.Add(3, "回成功した!!");
    MassageList.Add(4, "耐久値は最大です");
    MassageList.Add(5, "必須素材が選択されていません");
    MassageList.Add(6, "装備中の道具です");
    MassageList.Add(7, "既にスクロールを使用中です");
    MassageList.Add(8, "スクロールの制作成功しました!!");
    MassageList.Add(9, "ランタンが足りません!!");
    MassageList.Add(10, "道具とランタンが支援されました!!");
    MassageList.Add(11, "ランタンが支援されました!!");
    MassageList.Add(12, "前回の支援から時間が経過していません");
    MassageList.Add(13, "アイテムを受け取りました!!");
    MassageList.Add(14, "スクロールの製作が可能になりました!!");
    MassageList.Add(15, "副素材を選択可能になりました!!");
    MassageList.Add(16, "獲得した!!");
    MassageList.Add(17, "ミニゲームチケットが足りません!!");
    MassageList.Add(18, "鍛冶屋を利用できるようになりました!!");
    MassageList.Add(19, "Clear条件 : 遺物を30個集めよう!!");
    MassageList.Add(20, "採掘へ出発できるようになりました");
    MassageList.Add(21, "Game Clear!!");
    MassageList.Add(22, "視聴有難うございます!!  報酬をどうぞ!!");
    MassageList.Add(23, "-広告準備中-");
    MassageList.Add(24, "再生に失敗しました。報酬は1枚です");
    MassageList.Add(25, "これ以上道具を持てません。不要な道具を捨ててください");
}

// Guild receptionist.
void DataTables::DicPlant1MassageList()
{
    Plant1MassageList = TextTable();
    Plant1MassageList.Add(0, "ご用件は何ですか？");
    Plant1MassageList.Add(1, "支給の道具をどうぞ!!");
    Plant1MassageList.Add(2, "本日のランタンをどうぞ!!");
    Plant1MassageList.Add(3, "遺物は集まりましたか?");
    Plant1MassageList.Add(4, "凄い!もうこんなに遺物を集めたのですね!");
    Plant1MassageList.Add(5, "調査結果です!!");
    Plant1MassageList.Add(6, "ミニゲームは金貨やランタンが貰えますよ!");
    Plant1MassageList.Add(7, "ミニゲームにはチケットが必要ですよ");
    Plant1MassageList.Add(8, "チケットをどうぞ!!");
    // First visit: the newcomer is welcomed and given the guild's request.
    Plant1MassageList.Add(9, "はじめまして!!");
    Plant1MassageList.Add(10, "あなたが新しく来られた採掘者さんですね？");
    Plant1MassageList.Add(11, "遠いところ、ようこそお越しくださいました!");
    Plant1MassageList.Add(12, "ここは採掘者の組合、採掘ギルドです。");
    Plant1MassageList.Add(13, "あなたの生活と採掘を、ギルドが全力で支援しますね!");
    Plant1MassageList.Add(14, "さて、今回お呼びした件なのですが...");
    Plant1MassageList.Add(15, "最近、この村の周辺で不思議な物が掘り出されているんです。");
    Plant1MassageList.Add(16, "私たちはそれを ");  // 17 follows a second later and finishes the sentence
    Plant1MassageList.Add(17, "「遺物」と呼んでいます。");
    Plant1MassageList.Add(18, "あなたには、その遺物を掘り出していただきたいのです。");
    Plant1MassageList.Add(19, "ギルドの目標は、遺物を30個集めることです!");
    Plant1MassageList.Add(20, "30個集まれば、遺物の正体にきっと近づけるはずです。");
    Plant1MassageList.Add(21, "少しずつで構いませんので、集めてみてくださいね。");
    Plant1MassageList.Add(22, "集めた数に応じて、報酬と研究の成果をお渡しします!");
    Plant1MassageList.Add(23, "それでは、素敵な採掘ライフを♪");
    Plant1MassageList.Add(24, kGuildFarewell);
    // Clear scene: thirty artifacts are in, and the mystery stays open.
    Plant1MassageList.Add(25, "......");
    Plant1MassageList.Add(26, "......\n 遂に..");
    Plant1MassageList.Add(27, "遺物を30個、集めてくださったのですね!");
    Plant1MassageList.Add(28, "本当に、おめでとうございます!!");
    Plant1MassageList.Add(29, "おかげさまで、遺物の研究は大きく進みました。");
    Plant1MassageList.Add(30, "ですが、遺物が何のための物なのか...");
    Plant1MassageList.Add(31, "誰が、なぜ残したのかは、まだ分かっていません。");
    Plant1MassageList.Add(32, "この謎は、いつか必ず解き明かさなければなりません。");
    Plant1MassageList.Add(33, "ギルドはこれからも、遺物の研究を続けていきます。");
    Plant1MassageList.Add(34, "地底には、まだまだ遺物が眠っているはずですから。");
    Plant1MassageList.Add(35, "支援はこれまで通り続けますので、どんどん掘ってくださいね!");
    Plant1MassageList.Add(36, kGuildFarewell);
}

// Blacksmith.
void DataTables::DicPlant2MassageList()
{
    Plant2MassageList = TextTable();
    Plant2MassageList.Add(0, "今日はどうするんだ？");
    Plant2MassageList.Add(1, "一気に壊すならハンマーだな");
    Plant2MassageList.Add(2, "土を掘り進めるならシャベルがいいぞ");
    Plant2MassageList.Add(3, "アイテムを発見したいならピッケルだ");
    Plant2MassageList.Add(4, "素材を選んでくれ");
    Plant2MassageList.Add(5, "さ、出来たぞ");
    Plant2MassageList.Add(6, "どいつを修理するんだ？");
    Plant2MassageList.Add(7, "修理出来たぞ");
    // The smithing book: he spots it (8), then reads it once it is handed over.
    Plant2MassageList.Add(8, "!!! \nお前さん、その本をどこで見つけた!?");
    Plant2MassageList.Add(9, "こいつは...じいさんが話してた鍛冶の本じゃねえか!");
    Plant2MassageList.Add(10, "すげえ...こんな製法があったとはな");
    Plant2MassageList.Add(11, "道具を作る技術が、事細かに書いてありやがる");
    Plant2MassageList.Add(12, "こいつがあれば、もっと強い道具が作れるぞ");
    Plant2MassageList.Add(13, "素材が余ってるときは「副素材」を選んでみな");
    Plant2MassageList.Add(14, "そうすりゃ、もっといい道具に仕上げてやるよ");
    Plant2MassageList.Add(15, "遺物ってのは面白えな!!  俺も興味が湧いてきたぜ");
    Plant2MassageList.Add(16, "他にも役に立ちそうな物があったら持ってきてくれ");
    // First visit.
    Plant2MassageList.Add(17, "おう、見ねえ顔だな");
    Plant2MassageList.Add(18, "俺はこの村で鍛冶屋をやってるもんだ");
    Plant2MassageList.Add(19, "その格好...お前さん、採掘者だな?");
    Plant2MassageList.Add(20, "ギルドに呼ばれて来たってのは、お前さんか");
    Plant2MassageList.Add(21, "素材を持ってきてくれりゃ、道具を作ってやる");
    Plant2MassageList.Add(22, "道具が欲しくなったら、いつでも来な");
    Plant2MassageList.Add(23, "ついでに、壊れかけた道具の修理も請け負ってるぞ");
}

// Scroll maker: few words, each line opened by a pause.
void DataTables::DicPlant4MassageList()
{
    Plant4MassageList = TextTable();
    Plant4MassageList.Add(0, "...何しに来たの");
    Plant4MassageList.Add(1, "...1度の製作で3個作ってあげる");
    Plant4MassageList.Add(2, "...素材を選んで");
    Plant4MassageList.Add(3, "...........できたっ");
    Plant4MassageList.Add(4, "残念だけど \n 手伝える事は無いよ");
    // The scroll book: she asks to see it (5), then reads it once it is handed over.
    Plant4MassageList.Add(5, "...その本 \n 見せて");
    Plant4MassageList.Add(6, "...........すごい");
    Plant4MassageList.Add(7, "...これ、あなたの役に立つかも");
    Plant4MassageList.Add(8, "...これは「スクロール」のレシピ");
    Plant4MassageList.Add(9, "...スクロールは、誰でも魔法が使える道具");
    Plant4MassageList.Add(10, "...使うと、特別な効果が得られる");
    Plant4MassageList.Add(11, "...素材を持ってきたら、作ってあげる");
    Plant4MassageList.Add(12, "...他にも、こういう本があるのかな");
    Plant4MassageList.Add(13, "...別のスクロールも、作ってみたい");
}

// Guide.
void DataTables::DicPlant5MassageList()
{
    Plant5MassageList = TextTable();
    Plant5MassageList.Add(0, "僕が連れていってあげるよ");
    Plant5MassageList.Add(1, "そこへ行きたいのかい？");
    // First visit: who he is, what a departure costs, and the first map.
    Plant5MassageList.Add(2, "やあ、はじめまして!");
    Plant5MassageList.Add(3, "君がギルドの言っていた採掘者だね？");
    Plant5MassageList.Add(4, "僕はこの村の案内人さ");
    Plant5MassageList.Add(5, "この辺りは険しい土地ばかりでね");
    Plant5MassageList.Add(6, "慣れないと目的の場所にたどり着けないんだ");
    Plant5MassageList.Add(7, "だから僕が、決まった場所まで連れていってあげてるのさ");
    Plant5MassageList.Add(8, "採掘に出発したくなったら、僕に声をかけてね");
    Plant5MassageList.Add(9, "ただし、出発にはランタンが必要なんだ");
    Plant5MassageList.Add(10, "必要な数がそろっていないと出発できないからね");
    Plant5MassageList.Add(11, "これでも、かなりお安くしてるんだよ？");
    Plant5MassageList.Add(12, "そうそう、最近見つかった遺物なんだけど");
    Plant5MassageList.Add(13, "どうやら「平原」という場所の地図らしいんだ");
    Plant5MassageList.Add(14, "そこでは良い資源が掘れるみたいだよ");
    Plant5MassageList.Add(15, "ギルドは、他にも地図が見つかると考えているみたい");
    Plant5MassageList.Add(16, "新しい地図が見つかったら");
    Plant5MassageList.Add(17, "その場所にも連れていってあげるよ!");
}
