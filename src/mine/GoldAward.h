// The gold a broken block pays. The product of the drawn factor and the pickaxe's
// own quality is formed in integers; everything after that is single-precision,
// as the game has always counted it, and the total is rounded halves to even.
// Held artifacts of the two gold effects add 10 % and 20 % each.
#pragma once

#include "engine/Rounding.h"

enum class GoldFind {
    Plain,           // the drop was gold: 70 % of the product
    HeldArtifact,    // an artifact the player already holds: the product
    RepeatArtifact,  // an artifact already found on this visit: twice the product
};

// g: the factor drawn from the block's gold range; quality: the pickaxe's own
// quality; c0, c1: held artifacts with the +10 % and +20 % gold effects.
inline int GoldAward(int g, int quality, GoldFind find, int c0, int c1)
{
    // Formed wide: a tampered quality must not overflow the product.
    const long long product = (find == GoldFind::RepeatArtifact ? 2LL * g : g) * static_cast<long long>(quality);
    float base = static_cast<float>(product);
    if (find == GoldFind::Plain) base = base * 0.7f;
    const float t = static_cast<float>(c1) * 0.2f + static_cast<float>(c0) * 0.1f;
    const float gold = base + base * t;
    // The largest float below INT_MAX; any gold beyond it is paid as that much.
    constexpr float kMostGold = 2147483520.f;
    return eng::RoundToInt(gold < kMostGold ? (gold > -kMostGold ? gold : -kMostGold) : kMostGold);
}
