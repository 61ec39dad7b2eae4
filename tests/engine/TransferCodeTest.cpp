// Transfer codes as a hostile sender would make them: every code that is not one
// this game made whole (damaged, cut short, too new, too old, another program's,
// too large, parts of two series) is told for what it is, and a good one gives the
// rows back exactly, types and all. The QR symbol is read back by a real decoder.
#include "engine/TransferCode.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "../support/TempDir.h"
#include "engine/QrCode.h"
#include "engine/pictures/PixelCanvas.h"

namespace {

namespace tc = eng::transfer;
using tc::Problem;

// A small order of keys, as a game would give one.
tc::KeyOrder Order()
{
    tc::KeyOrder order;
    order.edition = 1;
    order.named = {"Flag", "Gold", "Tickets", "Volume", "Count"};
    order.columns = {"p_", "q_"};
    order.base = {{"Flag", 1LL}, {"Gold", 9000LL}, {"Tickets", 300LL}, {"Volume", 0.5}, {"p_0", 3LL}, {"q_0", 150LL}};
    return order;
}

eng::SaveRows Played()
{
    eng::SaveRows rows = Order().base;
    rows["Gold"] = 123456789012LL;  // beyond an int: carried whole
    rows["Tickets"] = -5LL;         // a value no play makes, still carried as it is
    rows["Volume"] = 0.1;           // a real that has no short decimal form
    rows.erase("Flag");             // a key of the base the save lacks
    rows["Count"] = std::string("17");  // a number stored as text stays text
    for (int n = 0; n < 40; ++n) {
        rows["p_" + std::to_string(n)] = static_cast<long long>(n * 13 % 400);
        rows["q_" + std::to_string(n)] = static_cast<long long>(100 + n * 7 % 600);
    }
    rows["Stranger"] = 4LL;  // outside the order: carried by its name
    return rows;
}

std::vector<tc::Part> Parts(const tc::KeyOrder& order, const std::vector<std::string>& codes)
{
    std::vector<tc::Part> parts;
    for (const std::string& c : codes) parts.push_back(tc::ReadPart(order, c));
    return parts;
}

// Raw deflate of `bytes`, as the codes pack them.
std::vector<std::uint8_t> Deflated(const std::vector<std::uint8_t>& bytes)
{
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    std::vector<std::uint8_t> out(deflateBound(&z, bytes.size()));
    z.next_in = const_cast<Bytef*>(bytes.data());
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

std::uint32_t Crc(const std::vector<std::uint8_t>& b)
{
    return static_cast<std::uint32_t>(crc32(crc32(0L, Z_NULL, 0), b.data(), static_cast<uInt>(b.size())));
}

TEST(TransferCode, GivesTheRowsBackExactlyInOneCodeOrASeries)
{
    const tc::KeyOrder order = Order();
    const eng::SaveRows rows = Played();
    for (std::size_t letters : {4000u, 120u}) {
        const tc::Made made = tc::Make(order, rows, 1767225600, letters);
        ASSERT_FALSE(made.parts.empty()) << letters;
        EXPECT_EQ(made.parts.size() > 1, letters == 120u);
        for (const std::string& p : made.parts) {
            EXPECT_LE(p.size(), letters);
            EXPECT_EQ(p.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUV"), std::string::npos) << p;
        }
        // Any order of the parts, each as the link or the code alone.
        std::vector<std::string> given(made.parts.rbegin(), made.parts.rend());
        given.front() = "https://example.org/play/#transfer=" + given.front();
        const tc::Rows got = tc::ReadRows(order, Parts(order, given));
        ASSERT_EQ(got.problem, Problem::None) << letters;
        EXPECT_EQ(got.madeAt, 1767225600);
        ASSERT_EQ(got.rows.size(), rows.size());
        for (const auto& [key, cell] : rows) {
            ASSERT_TRUE(got.rows.count(key)) << key;
            EXPECT_EQ(got.rows.at(key).index(), cell.index()) << key;
            EXPECT_TRUE(got.rows.at(key) == cell) << key;
        }
    }
    // A new game's rows carry nothing but the time the code was made.
    EXPECT_EQ(tc::Make(order, order.base, 0, 4000).rowsCarried, 0u);
}

TEST(TransferCode, RefusesEveryCodeItDidNotMakeWhole)
{
    const tc::KeyOrder order = Order();
    const tc::Made made = tc::Make(order, Played(), 1767225600, 4000);
    ASSERT_EQ(made.parts.size(), 1u);
    const std::string good = made.parts[0];
    const tc::Part part = tc::ReadPart(order, good);
    ASSERT_EQ(part.problem, Problem::None);
    std::string flipped = good;
    flipped[good.size() / 2] = flipped[good.size() / 2] == 'A' ? 'B' : 'A';
    std::string garbled = good;
    garbled[good.size() / 3] = '!';
    const char ours[2] = {'D', 'V'}, theirs[2] = {'Q', 'R'};
    // A chunk that inflates far beyond any save: refused before it fills memory.
    const std::vector<std::uint8_t> bomb = Deflated(std::vector<std::uint8_t>(4u << 20, 0));
    // A chunk that is no deflate stream at all, with every checksum right.
    const std::vector<std::uint8_t> noise{1, 2, 3, 4, 5, 6, 7, 8, 9};

    const struct {
        const char* what;
        std::string code;
        Problem expected;
    } cases[] = {
        {"a letter changed", flipped, Problem::Damaged},
        {"a letter outside the alphabet", garbled, Problem::NotACode},
        {"the last letters lost", good.substr(0, good.size() - 7), Problem::Truncated},
        {"only the start read", good.substr(0, 12), Problem::Truncated},
        {"letters added", good + "00", Problem::Damaged},
        {"a web address, not a code", "https://example.org/page", Problem::NotACode},
        {"another site's fragment", "https://example.org/#transfer=hello", Problem::NotACode},
        {"another program's code", tc::PartWithHeader(part.chunk, 1, 1, theirs, part.series, 0, 1), Problem::OtherProgram},
        {"a newer format", tc::PartWithHeader(part.chunk, 2, 1, ours, part.series, 0, 1), Problem::NewerGame},
        {"a newer game's keys", tc::PartWithHeader(part.chunk, 1, 2, ours, part.series, 0, 1), Problem::NewerGame},
        {"an older format", tc::PartWithHeader(part.chunk, 0, 1, ours, part.series, 0, 1), Problem::OldFormat},
        {"an older game's keys", tc::PartWithHeader(part.chunk, 1, 0, ours, part.series, 0, 1), Problem::OldFormat},
        {"far too long", std::string(tc::kLongestPart + 1, '0'), Problem::Oversized},
        {"a bomb", tc::PartWithHeader(bomb, 1, 1, ours, Crc(bomb), 0, 1), Problem::Oversized},
        {"noise for rows", tc::PartWithHeader(noise, 1, 1, ours, Crc(noise), 0, 1), Problem::Damaged},
        {"a part numbered beyond its series", tc::PartWithHeader(part.chunk, 1, 1, ours, part.series, 3, 2), Problem::Damaged},
    };
    for (const auto& c : cases) {
        const tc::Part p = tc::ReadPart(order, c.code);
        const Problem got = p.problem != Problem::None ? p.problem : tc::ReadRows(order, {p}).problem;
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

TEST(TransferCode, ASeriesNeedsEachOfItsOwnPartsOnce)
{
    const tc::KeyOrder order = Order();
    const auto a = tc::Make(order, Played(), 1, 120).parts;
    eng::SaveRows other = Played();
    other["Gold"] = 5LL;
    const auto b = tc::Make(order, other, 1, 120).parts;
    ASSERT_GE(a.size(), 3u);
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(tc::ReadRows(order, Parts(order, {a[0], a[2]})).problem, Problem::Truncated);
    std::vector<std::string> mixed(a.begin(), a.end());
    mixed[1] = b[1];
    EXPECT_EQ(tc::ReadRows(order, Parts(order, mixed)).problem, Problem::OtherSeries);
    std::vector<std::string> twice(a.begin(), a.end());
    twice[1] = a[0];
    EXPECT_EQ(tc::ReadRows(order, Parts(order, twice)).problem, Problem::Damaged);
    EXPECT_EQ(tc::ReadRows(order, {}).problem, Problem::NotACode);
    // Beyond the most parts there are no codes at all.
    eng::SaveRows huge = Played();
    for (int n = 0; n < 3000; ++n) huge["p_" + std::to_string(n)] = static_cast<long long>(n * 7919 % 100003);
    EXPECT_TRUE(tc::Make(order, huge, 1, 120).parts.empty());
}

// The symbol a camera sees, written as a greyscale picture and read by zbarimg
// (Debian's zbar-tools).
TEST(QrCode, ADecoderReadsTheLinkBack)
{
    TempDir dir("qr");
    const std::string head = "https://example.org/#transfer=";
    const std::string tail = tc::Make(Order(), Played(), 1, 4000).parts.at(0);
    eng::QrSymbol symbol;
    ASSERT_TRUE(eng::MakeQr(head, tail, 40, symbol));
    EXPECT_EQ(symbol.size, 17 + 4 * symbol.version);
    eng::QrSymbol small;
    EXPECT_FALSE(eng::MakeQr(head, tail, 1, small)) << "a code too long for the version asked";
    eng::PixelCanvas canvas(600, 600);
    eng::PaintQr(symbol, canvas);
    // The quiet zone: the rows and columns nearest the edge are white.
    const int cell = 600 / (symbol.size + 2 * eng::kQrQuietZone);
    for (int i = 0; i < 600; i += 7) {
        EXPECT_EQ(canvas.At(i, cell * eng::kQrQuietZone - 1).r, 1.f);
        EXPECT_EQ(canvas.At(cell * eng::kQrQuietZone - 1, i).r, 1.f);
    }
    const std::string pgm = dir.File("code.pgm");
    {
        std::ofstream out(pgm, std::ios::binary);
        out << "P5\n600 600\n255\n";
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 600; ++x) out.put(canvas.At(x, y).r > 0.5f ? char(255) : char(0));
    }
    const std::string command = "zbarimg --quiet --raw '" + pgm + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string read;
    char buf[512];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) read.append(buf, n);
    ASSERT_EQ(pclose(pipe), 0) << "zbarimg (zbar-tools) read nothing";
    while (!read.empty() && (read.back() == '\n' || read.back() == '\r')) read.pop_back();
    EXPECT_EQ(read, head + tail);
}

}  // namespace
