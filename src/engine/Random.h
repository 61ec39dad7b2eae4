// Random: the game's source of chance. The range draw over integers includes its
// lower bound and excludes its upper bound; the float range draw and the unit draw
// include both ends. Tests replace the source with a scripted one.
#pragma once

#include <cstdint>

namespace eng {

class Random {
public:
    virtual ~Random() = default;

    // A float in [0, 1], both ends included.
    virtual float Value() = 0;
    // An integer in [min, max); returns min when max <= min.
    virtual int Range(int min, int max) = 0;
    // A float in [min, max], both ends included.
    virtual float Range(float min, float max) = 0;
};

// A seedable generator (xoshiro128**), the same sequence for the same seed on
// every machine.
class SeededRandom final : public Random {
public:
    explicit SeededRandom(std::uint64_t seed);

    float Value() override;
    int Range(int min, int max) override;
    float Range(float min, float max) override;

    void Reseed(std::uint64_t seed);

private:
    std::uint32_t Next();
    std::uint32_t state_[4];
};

}  // namespace eng
