// The narration: the guild's seven artifact research reports, handed over one per
// report tier, and the opening, the ending and the play-record labels.
//
// Each line of a report after the first starts with a space, and each report
// closes with the guild's signature. The first report's signature is set off by
// an ideographic space; the later ones by an ASCII space.
#include "data/DataTables.h"

void DataTables::DicStoryText()
{
    StoryText = TextTable();
    StoryText.Add(1,
                  "遺物の年代を調べたところ、いずれも1000年以上前の物と判明した。\n"
                  " にもかかわらず保存状態は極めて良く、高度な魔法で保護されている可能性がある。\n"
                  " 今後は魔法の面から重点的に調査を進めていく。\n"
                  " \n"
                  "　-採掘ギルド遺物研究レポート-");
    StoryText.Add(2,
                  "調べた全ての遺物から、同じ魔素が検出された。\n"
                  " 魔素とは、魔法が使われた後に残る痕跡のことである。\n"
                  " 魔素を辿れば、使われた魔法を突き止めることができる。\n"
                  "さらにサンプルが集まれば、遺物にどのような魔法が掛けられたのか分かるかもしれない。 \n"
                  " \n"
                  " -採掘ギルド遺物研究レポート-");
    StoryText.Add(3,
                  "集まった遺物が増えたことで、魔素の解析が大きく進んだ。\n"
                  " 遺物には、極めて高度な保存の魔法が掛けられていることが分かった。\n"
                  " これほどの魔法を扱える魔法使いは、現代には一人もいないだろう。\n"
                  " \n"
                  " -採掘ギルド遺物研究レポート-");
    StoryText.Add(4,
                  "解析の結果、全ての魔法は同じ一人の人物によって掛けられた可能性が高い。\n"
                  " これは古代の技術なのかもしれない。\n"
                  " だとすれば、その技術はなぜ失われてしまったのだろうか。\n"
                  " \n"
                  " -採掘ギルド遺物研究レポート-");
    StoryText.Add(5,
                  "驚くべきことに、採掘者たちが掘る土や岩からも、同じ人物の魔素が見つかった。\n"
                  " その痕跡は、地底の広大な範囲に渡って広がっている。\n"
                  "まるで一人の人物が、地底全体に影響を与えたかのようだ。\n"
                  " \n"
                  " -採掘ギルド遺物研究レポート-");
    StoryText.Add(6,
                  "遺物を一つずつ調べると、想像もつかない技術で作られた物、ある文化の存在を示す物、"
                  "特別な力を授ける物であることが分かってきた。\n"
                  " これらの研究が進めば、我々の文化や技術は大きく発展するだろう。\n"
                  " -採掘ギルド遺物研究レポート-");
    StoryText.Add(7,
                  "地図が示す場所には、遺物が眠っている可能性が高い。\n"
                  " つまり何者かが、遺物をそこへ埋めたということだ。\n"
                  " 地図を辿れば、さらに多くの遺物が見つかるだろう。\n"
                  " 誰が何のために隠したのかは謎のままだが、遺物を見つけることで、"
                  "皆の暮らしはより豊かになるはずだ。\n"
                  " -採掘ギルド遺物研究レポート-");
}

// Keys 0 to 3 are the opening, 4 heads the ending, and 5 to 13 label the play
// records (each shown as label, " : " and the value).
void DataTables::DicOpningText()
{
    OpningText = TextTable();
    OpningText.Add(0, "とある村の周辺では珍しい鉱石や良質な木材が採れ、採掘が盛んに行われていた。");
    OpningText.Add(1, "ある日、\n 採掘者たちは見たこともない \n 「遺物」を掘り当てる。");
    OpningText.Add(2, "村の採掘ギルドは遺物を調べるため、勇敢な採掘者たちを呼び集めた。");
    OpningText.Add(3, "-DELVERDOM-");
    OpningText.Add(4, "-GAME CLEAR-");
    OpningText.Add(5, "破壊したブロック数");
    OpningText.Add(6, "村を移動した回数");
    OpningText.Add(7, "修理した回数");
    OpningText.Add(8, "製作した道具の数");
    OpningText.Add(9, "製作したスクロールの数");
    OpningText.Add(10, "採掘へ出発した回数");
    OpningText.Add(11, "始めた日付");
    OpningText.Add(12, "クリアした日付");
    OpningText.Add(13, "採掘した遺物");
}
