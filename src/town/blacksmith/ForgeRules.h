// ForgeRules: what a forged pickaxe's values come to, apart from the counter that
// runs the forge. Each placed material adds a random whole number from each of its
// four ranges (main slots first, then the sub slots); the sums are multiplied by
// the kind's corrections; the forging artifacts then raise power, quality and
// durability and lower the need, each by 10 % or 5 % of the value per artifact,
// counted in single precision with halves rounded to even.
#pragma once

#include <vector>

class DB;
namespace eng {
class Random;
}

// The four values of a pickaxe (or their sums over the materials).
struct PickaxeValues {
    int power = 0, quality = 0, need = 0, durable = 0;
    bool operator==(const PickaxeValues&) const = default;
};

// How many artifacts the player holds of each forging effect: per value, the
// one worth 10 % and the one worth 5 %.
struct ForgeArtifacts {
    int power10 = 0, power5 = 0;
    int quality10 = 0, quality5 = 0;
    int need10 = 0, need5 = 0;
    int durable10 = 0, durable5 = 0;
};

class ForgeRules {
public:
    // `tables` gives the materials' ranges and the kinds' corrections; it must outlive the rules.
    explicit ForgeRules(const DB& tables) : tables_(tables) {}

    // The lowest and highest values the materials can forge for kind 0-2 (0 for an
    // empty slot), before any artifact, as the forge's preview shows them.
    PickaxeValues Lowest(int kind, const std::vector<int>& materials) const;
    PickaxeValues Highest(int kind, const std::vector<int>& materials) const;
    // Draws each material's four values in turn from `rand` and scales the sums by the kind.
    PickaxeValues Draw(int kind, const std::vector<int>& materials, eng::Random& rand) const;
    // The forged pickaxe's values once the forging artifacts have raised (or, the
    // need, lowered) the drawn ones.
    static PickaxeValues WithArtifacts(const PickaxeValues& drawn, const ForgeArtifacts& held);
    // The bonus an artifact count gives on a base value: (tenPercent x 0.1 +
    // fivePercent x 0.05) x base in single precision, halves rounded to even.
    static int ArtifactBonus(int base, int tenPercent, int fivePercent);

private:
    PickaxeValues Scaled(int kind, const PickaxeValues& sums) const;
    const DB& tables_;
};
