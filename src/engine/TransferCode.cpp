#include "engine/TransferCode.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <unordered_map>

namespace eng::transfer {

namespace {

// The format of the parts' header and of the packed rows. Codes of formats below
// kOldestFormat were made by an earlier game this one no longer reads.
constexpr int kFormat = 1;
constexpr int kOldestFormat = 1;
constexpr std::uint8_t kMagic[2] = {'D', 'V'};
// magic 2, format 1, edition 1, series 4, number and count 1, chunk length 2; then the chunk; then the checksum 4
constexpr std::size_t kHeader = 11;
constexpr std::size_t kChecksum = 4;
// The largest packed rows a code may unpack to: far above the most a series of
// kMostParts parts can carry, far below what could trouble a phone.
constexpr std::size_t kMostUnpacked = 256u << 10;
// Numbered keys run up to this number (the pickaxes' numbers are far below).
constexpr std::uint64_t kMostNumber = 999999;

// A real's bits and back (the browser build's library lacks the standard cast).
std::uint64_t Bits(double d)
{
    std::uint64_t u = 0;
    std::memcpy(&u, &d, sizeof u);
    return u;
}
double Real(std::uint64_t u)
{
    double d = 0;
    std::memcpy(&d, &u, sizeof d);
    return d;
}

constexpr char kLetters[] = "0123456789ABCDEFGHIJKLMNOPQRSTUV";

int LetterValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'V') return c - 'A' + 10;
    if (c >= 'a' && c <= 'v') return c - 'a' + 10;
    return -1;
}

std::string ToLetters(const std::vector<std::uint8_t>& bytes)
{
    std::string out;
    out.reserve((bytes.size() * 8 + 4) / 5);
    std::uint32_t acc = 0;
    int bits = 0;
    for (std::uint8_t b : bytes) {
        acc = (acc << 8) | b;
        bits += 8;
        while (bits >= 5) {
            bits -= 5;
            out.push_back(kLetters[(acc >> bits) & 31]);
        }
    }
    if (bits > 0) out.push_back(kLetters[(acc << (5 - bits)) & 31]);
    return out;
}

bool FromLetters(const std::string& text, std::vector<std::uint8_t>& out)
{
    out.clear();
    std::uint32_t acc = 0;
    int bits = 0;
    for (char c : text) {
        const int v = LetterValue(c);
        if (v < 0) return false;
        acc = (acc << 5) | static_cast<std::uint32_t>(v);
        bits += 5;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((acc >> bits) & 0xFF));
        }
    }
    return true;
}

std::uint32_t Crc(const std::uint8_t* data, std::size_t n)
{
    return static_cast<std::uint32_t>(crc32(crc32(0L, Z_NULL, 0), data, static_cast<uInt>(n)));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

std::uint32_t Get32(const std::uint8_t* p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

void PutVarint(std::vector<std::uint8_t>& out, std::uint64_t v)
{
    while (v >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(v));
}

std::uint64_t ZigZag(long long v) { return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63); }
long long UnZigZag(std::uint64_t v) { return static_cast<long long>(v >> 1) ^ -static_cast<long long>(v & 1); }

// How a value is packed: the low two bits of an entry's first number.
enum Kind : std::uint64_t { kInt = 0, kReal = 1, kText = 2, kAbsent = 3 };

void PutCell(std::vector<std::uint8_t>& out, const SaveCell& cell)
{
    if (auto* i = std::get_if<long long>(&cell)) {
        PutVarint(out, ZigZag(*i));
    } else if (auto* d = std::get_if<double>(&cell)) {
        const std::uint64_t bits = Bits(*d);
        for (int s = 0; s < 64; s += 8) out.push_back(static_cast<std::uint8_t>(bits >> s));
    } else {
        const std::string& s = std::get<std::string>(cell);
        PutVarint(out, s.size());
        out.insert(out.end(), s.begin(), s.end());
    }
}

Kind KindOf(const SaveCell& cell)
{
    return cell.index() == 0 ? kInt : cell.index() == 1 ? kReal : kText;
}

bool SameCell(const SaveCell& a, const SaveCell& b)
{
    if (a.index() != b.index()) return false;
    if (auto* d = std::get_if<double>(&a)) return Bits(*d) == Bits(std::get<double>(b));
    return a == b;
}

// Reads what PutVarint and PutCell wrote; every read checks the bytes left.
class Reader {
public:
    Reader(const std::uint8_t* p, std::size_t n) : p_(p), end_(p + n) {}
    bool Varint(std::uint64_t& v)
    {
        v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (p_ == end_) return false;
            const std::uint8_t b = *p_++;
            v |= std::uint64_t(b & 0x7F) << shift;
            if (!(b & 0x80)) return true;
        }
        return false;
    }
    bool Cell(Kind kind, SaveCell& cell)
    {
        std::uint64_t v = 0;
        switch (kind) {
        case kInt:
            if (!Varint(v)) return false;
            cell = UnZigZag(v);
            return true;
        case kReal:
            if (end_ - p_ < 8) return false;
            for (int s = 0; s < 64; s += 8) v |= std::uint64_t(*p_++) << s;
            cell = Real(v);
            return true;
        case kText:
            if (!Varint(v) || v > static_cast<std::uint64_t>(end_ - p_)) return false;
            cell = std::string(reinterpret_cast<const char*>(p_), static_cast<std::size_t>(v));
            p_ += v;
            return true;
        default:
            return false;
        }
    }
    bool AtEnd() const { return p_ == end_; }

private:
    const std::uint8_t* p_;
    const std::uint8_t* end_;
};

// A key's place in the order: the named keys first, then the numbered columns.
class Places {
public:
    explicit Places(const KeyOrder& order) : order_(order)
    {
        for (std::size_t i = 0; i < order.named.size(); ++i) index_.emplace(order.named[i], i);
    }
    // The place of `key`, or false for a key outside the order.
    bool Find(const std::string& key, std::uint64_t& place) const
    {
        if (auto it = index_.find(key); it != index_.end()) {
            place = it->second;
            return true;
        }
        for (std::size_t c = 0; c < order_.columns.size(); ++c) {
            const std::string& prefix = order_.columns[c];
            if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0) continue;
            const std::string digits = key.substr(prefix.size());
            if (digits.size() > 6 || (digits.size() > 1 && digits[0] == '0')) return false;
            std::uint64_t n = 0;
            for (char ch : digits) {
                if (ch < '0' || ch > '9') return false;
                n = n * 10 + static_cast<std::uint64_t>(ch - '0');
            }
            place = order_.named.size() + n * order_.columns.size() + c;
            return true;
        }
        return false;
    }
    // The key at `place`, or false beyond the last number.
    bool Key(std::uint64_t place, std::string& key) const
    {
        if (place < order_.named.size()) {
            key = order_.named[static_cast<std::size_t>(place)];
            return true;
        }
        if (order_.columns.empty()) return false;
        const std::uint64_t rest = place - order_.named.size();
        const std::uint64_t n = rest / order_.columns.size();
        if (n > kMostNumber) return false;
        key = order_.columns[static_cast<std::size_t>(rest % order_.columns.size())] + std::to_string(n);
        return true;
    }

private:
    const KeyOrder& order_;
    std::unordered_map<std::string, std::size_t> index_;
};

// The rows as they differ from the base, packed: the edition, the time made, the
// rows at their places (each place as its distance from the one before), then the
// rows of keys outside the order by name.
std::vector<std::uint8_t> Pack(const KeyOrder& order, const SaveRows& rows, std::int64_t madeAt, std::size_t& carried)
{
    const Places places(order);
    std::map<std::uint64_t, std::pair<Kind, const SaveCell*>> placed;
    std::vector<std::pair<const std::string*, const SaveCell*>> named;
    for (const auto& [key, cell] : rows) {
        auto b = order.base.find(key);
        if (b != order.base.end() && SameCell(b->second, cell)) continue;
        std::uint64_t place = 0;
        if (places.Find(key, place)) placed[place] = {KindOf(cell), &cell};
        else named.push_back({&key, &cell});
    }
    for (const auto& [key, cell] : order.base) {
        if (rows.count(key)) continue;
        std::uint64_t place = 0;
        if (places.Find(key, place)) placed[place] = {kAbsent, nullptr};
    }
    carried = placed.size() + named.size();
    std::vector<std::uint8_t> out;
    PutVarint(out, static_cast<std::uint64_t>(madeAt < 0 ? 0 : madeAt));
    PutVarint(out, placed.size());
    std::uint64_t next = 0;
    for (const auto& [place, what] : placed) {
        PutVarint(out, ((place - next) << 2) | what.first);
        if (what.second) PutCell(out, *what.second);
        next = place + 1;
    }
    PutVarint(out, named.size());
    for (const auto& [key, cell] : named) {
        PutVarint(out, key->size());
        out.insert(out.end(), key->begin(), key->end());
        out.push_back(static_cast<std::uint8_t>(KindOf(*cell)));
        PutCell(out, *cell);
    }
    return out;
}

bool Deflate(const std::vector<std::uint8_t>& in, std::vector<std::uint8_t>& out)
{
    z_stream z{};
    // Raw deflate: the parts carry their own checksums.
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK) return false;
    out.resize(deflateBound(&z, static_cast<uLong>(in.size())));
    z.next_in = const_cast<Bytef*>(in.data());
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const int r = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return r == Z_STREAM_END;
}

// Inflates at most kMostUnpacked bytes; Oversized beyond, Damaged when the stream is bad.
Problem Inflate(const std::vector<std::uint8_t>& in, std::vector<std::uint8_t>& out)
{
    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK) return Problem::Damaged;
    out.assign(std::min<std::size_t>(kMostUnpacked + 1, in.size() * 8 + 1024), 0);
    z.next_in = const_cast<Bytef*>(in.data());
    z.avail_in = static_cast<uInt>(in.size());
    int r = Z_OK;
    while (true) {
        if (z.total_out == out.size()) {
            if (out.size() > kMostUnpacked) break;
            out.resize(std::min<std::size_t>(kMostUnpacked + 1, out.size() * 2));
        }
        z.next_out = out.data() + z.total_out;
        z.avail_out = static_cast<uInt>(out.size() - z.total_out);
        r = inflate(&z, Z_NO_FLUSH);
        if (r != Z_OK) break;
    }
    const std::size_t got = z.total_out;
    const bool ended = r == Z_STREAM_END && z.avail_in == 0;
    inflateEnd(&z);
    if (got > kMostUnpacked) return Problem::Oversized;
    if (!ended) return Problem::Damaged;
    out.resize(got);
    return Problem::None;
}

Problem Unpack(const KeyOrder& order, const std::vector<std::uint8_t>& packed, Rows& result)
{
    Reader in(packed.data(), packed.size());
    const Places places(order);
    SaveRows rows = order.base;
    std::uint64_t v = 0, count = 0;
    if (!in.Varint(v)) return Problem::Damaged;
    result.madeAt = static_cast<std::int64_t>(std::min<std::uint64_t>(v, INT64_MAX));
    if (!in.Varint(count) || count > packed.size()) return Problem::Damaged;
    std::uint64_t next = 0;
    for (std::uint64_t i = 0; i < count; ++i) {
        if (!in.Varint(v)) return Problem::Damaged;
        const std::uint64_t gap = v >> 2;
        const Kind kind = static_cast<Kind>(v & 3);
        if (gap > (std::uint64_t(1) << 40)) return Problem::Damaged;
        const std::uint64_t place = next + gap;
        std::string key;
        if (!places.Key(place, key)) return Problem::Damaged;
        next = place + 1;
        if (kind == kAbsent) {
            if (!rows.erase(key)) return Problem::Damaged;  // the base never held it
            continue;
        }
        SaveCell cell;
        if (!in.Cell(kind, cell)) return Problem::Damaged;
        rows[key] = std::move(cell);
    }
    if (!in.Varint(count) || count > packed.size()) return Problem::Damaged;
    for (std::uint64_t i = 0; i < count; ++i) {
        SaveCell name;
        if (!in.Cell(kText, name)) return Problem::Damaged;
        std::string key = std::get<std::string>(name);
        std::uint64_t kind = 0;
        std::uint64_t place = 0;
        // A key of the order is always carried by its place: a second way to name it
        // is no code this game made.
        if (key.empty() || places.Find(key, place) || rows.count(key) || !in.Varint(kind) || kind > kText)
            return Problem::Damaged;
        SaveCell cell;
        if (!in.Cell(static_cast<Kind>(kind), cell)) return Problem::Damaged;
        rows.emplace(std::move(key), std::move(cell));
    }
    if (!in.AtEnd()) return Problem::Damaged;
    result.rows = std::move(rows);
    return Problem::None;
}

std::vector<std::uint8_t> PartBytes(const std::vector<std::uint8_t>& chunk, int format, int edition, const std::uint8_t magic[2],
                                    std::uint32_t series, int index, int count)
{
    std::vector<std::uint8_t> out{magic[0], magic[1], static_cast<std::uint8_t>(format), static_cast<std::uint8_t>(edition)};
    Put32(out, series);
    out.push_back(static_cast<std::uint8_t>((index << 4) | (count - 1)));
    out.push_back(static_cast<std::uint8_t>(chunk.size() >> 8));
    out.push_back(static_cast<std::uint8_t>(chunk.size() & 0xFF));
    out.insert(out.end(), chunk.begin(), chunk.end());
    Put32(out, Crc(out.data(), out.size()));
    return out;
}

}  // namespace

std::string CodeOf(const std::string& text)
{
    std::string s;
    for (char c : text)
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t') s.push_back(c);
    const std::string mark = std::string(kFragment).substr(1);  // "transfer="
    const std::size_t at = s.rfind(mark);
    if (at != std::string::npos) s = s.substr(at + mark.size());
    // A link's own further parts (another fragment field) are no part of the code.
    const std::size_t amp = s.find_first_of("&#");
    if (amp != std::string::npos) s.resize(amp);
    return s;
}

Made Make(const KeyOrder& order, const SaveRows& rows, std::int64_t madeAt, std::size_t partLetters)
{
    Made made;
    const std::vector<std::uint8_t> packed = Pack(order, rows, madeAt, made.rowsCarried);
    std::vector<std::uint8_t> deflated;
    if (!Deflate(packed, deflated)) return made;
    made.packedBytes = deflated.size();
    const std::uint32_t series = Crc(deflated.data(), deflated.size());
    // Letters per part beyond its chunk: the header and the checksum.
    const std::size_t overhead = ((kHeader + kChecksum) * 8 + 4) / 5 + 1;
    if (partLetters <= overhead + 8) return made;
    const std::size_t chunkMost = std::min<std::size_t>((partLetters - overhead) * 5 / 8, 0xFFFF);
    const std::size_t count = std::max<std::size_t>(1, (deflated.size() + chunkMost - 1) / chunkMost);
    if (count > static_cast<std::size_t>(kMostParts)) return made;
    // Parts of equal length: the last is not a short leftover.
    const std::size_t each = (deflated.size() + count - 1) / count;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t from = i * each, to = std::min(deflated.size(), from + each);
        const std::vector<std::uint8_t> chunk(deflated.begin() + static_cast<long>(from), deflated.begin() + static_cast<long>(to));
        made.parts.push_back(
            ToLetters(PartBytes(chunk, kFormat, order.edition, kMagic, series, static_cast<int>(i), static_cast<int>(count))));
    }
    return made;
}

std::string PartWithHeader(const std::vector<std::uint8_t>& chunk, int format, int edition, const char magic[2],
                           std::uint32_t series, int index, int count)
{
    const std::uint8_t m[2] = {static_cast<std::uint8_t>(magic[0]), static_cast<std::uint8_t>(magic[1])};
    return ToLetters(PartBytes(chunk, format, edition, m, series, index, count));
}

Part ReadPart(const KeyOrder& order, const std::string& text)
{
    Part part;
    part.code = CodeOf(text);
    if (part.code.size() > kLongestPart) {
        part.problem = Problem::Oversized;
        return part;
    }
    std::vector<std::uint8_t> b;
    if (part.code.size() < 8 || !FromLetters(part.code, b)) {
        part.problem = Problem::NotACode;
        return part;
    }
    if (b[0] != kMagic[0] || b[1] != kMagic[1]) {
        part.problem = Problem::OtherProgram;
        return part;
    }
    if (b.size() < kHeader) {
        part.problem = Problem::Truncated;
        return part;
    }
    const int format = b[2];
    if (format > kFormat) {
        part.problem = Problem::NewerGame;
        return part;
    }
    if (format < kOldestFormat) {
        part.problem = Problem::OldFormat;
        return part;
    }
    const std::size_t length = (std::size_t(b[9]) << 8) | b[10];
    // The letters round the last byte up: a code may end in up to four spare bits.
    if (b.size() < kHeader + length + kChecksum) {
        part.problem = Problem::Truncated;
        return part;
    }
    const std::size_t whole = kHeader + length + kChecksum;
    if (b.size() > whole || ToLetters(std::vector<std::uint8_t>(b.begin(), b.begin() + static_cast<long>(whole))).size() != part.code.size() ||
        Crc(b.data(), whole - kChecksum) != Get32(b.data() + whole - kChecksum)) {
        part.problem = Problem::Damaged;
        return part;
    }
    part.series = Get32(b.data() + 4);
    part.index = b[8] >> 4;
    part.count = (b[8] & 0x0F) + 1;
    if (part.index >= part.count || part.count > kMostParts) {
        part.problem = Problem::Damaged;
        return part;
    }
    part.chunk.assign(b.begin() + static_cast<long>(kHeader), b.begin() + static_cast<long>(kHeader + length));
    // The keys' edition is read last: a code is told as a newer game's only once it
    // is known to be whole.
    if (b[3] > order.edition) part.problem = Problem::NewerGame;
    else if (b[3] < order.edition) part.problem = Problem::OldFormat;
    return part;
}

Rows ReadRows(const KeyOrder& order, const std::vector<Part>& parts)
{
    Rows result;
    if (parts.empty()) {
        result.problem = Problem::NotACode;
        return result;
    }
    std::vector<const Part*> byIndex(static_cast<std::size_t>(parts.front().count), nullptr);
    for (const Part& p : parts) {
        if (p.problem != Problem::None) {
            result.problem = p.problem;
            return result;
        }
        if (p.series != parts.front().series || p.count != parts.front().count) {
            result.problem = Problem::OtherSeries;
            return result;
        }
        if (byIndex[static_cast<std::size_t>(p.index)]) {
            result.problem = Problem::Damaged;
            return result;
        }
        byIndex[static_cast<std::size_t>(p.index)] = &p;
    }
    std::vector<std::uint8_t> deflated;
    for (const Part* p : byIndex) {
        if (!p) {
            result.problem = Problem::Truncated;
            return result;
        }
        deflated.insert(deflated.end(), p->chunk.begin(), p->chunk.end());
    }
    result.series = parts.front().series;
    if (Crc(deflated.data(), deflated.size()) != result.series) {
        result.problem = Problem::Damaged;
        return result;
    }
    std::vector<std::uint8_t> packed;
    if ((result.problem = Inflate(deflated, packed)) != Problem::None) return result;
    result.problem = Unpack(order, packed, result);
    return result;
}

}  // namespace eng::transfer
