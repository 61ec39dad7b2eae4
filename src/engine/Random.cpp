/*
 * Turns a 64-bit seed into a repeatable stream of 32-bit numbers and shapes them into floats and
 * integers. Reseed fills the four state words, Next steps them, and the public draws take their
 * bits from Next, so the kind and order of earlier draws decide what a later one returns.
 */
#include "engine/Random.h"

namespace eng {

namespace {

std::uint64_t SplitMix(std::uint64_t& x)
{
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

SeededRandom::SeededRandom(std::uint64_t seed) { Reseed(seed); }

void SeededRandom::Reseed(std::uint64_t seed)
{
    std::uint64_t a = SplitMix(seed);
    std::uint64_t b = SplitMix(seed);
    state_[0] = static_cast<std::uint32_t>(a);
    state_[1] = static_cast<std::uint32_t>(a >> 32);
    state_[2] = static_cast<std::uint32_t>(b);
    state_[3] = static_cast<std::uint32_t>(b >> 32);
    // From an all-zero state Next would return 0 for ever, since its shifts, rotations and xors
    // keep zeros zero.
    if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0) state_[0] = 1;
}

std::uint32_t SeededRandom::Next()
{
    const std::uint32_t result = Rotl(state_[1] * 5, 7) * 9;
    const std::uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 11);
    return result;
}

float SeededRandom::Value()
{
    // 24 bits spread over [0, 1] so that both 0 and 1 can come out.
    return static_cast<float>(Next() >> 8) / static_cast<float>(0xFFFFFF);
}

int SeededRandom::Range(int min, int max)
{
    if (max <= min) return min;
    // Widened before the subtraction, because max - min can overflow an int: the full int range
    // gives 4294967295.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t r;
    // With a span of 6 the limit is 4294967292, so the top four values are drawn again.
    do r = Next();
    while (r >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(r % span));
}

float SeededRandom::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace eng
