// Limiter: holds every sample under a ceiling without clipping it. It looks a
// little ahead (the sound comes out that much later), turns the level down
// smoothly before a peak arrives and lets it back up slowly after, so loud hits
// keep their shape and nothing crackles.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace eng {

class Limiter {
public:
    Limiter(int sampleRate, float ceiling, double lookAhead = 0.002, double release = 0.12);

    // Limits in place.
    void Process(float* io, std::size_t n);

private:
    float ceiling_;
    double attack_, release_;
    std::vector<float> delay_;
    std::size_t delayAt_ = 0;
    std::vector<std::pair<std::size_t, float>> peaks_;  // a falling run of (sample, level)
    std::size_t peaksHead_ = 0;
    std::size_t clock_ = 0;
    double gain_ = 1;
};

}  // namespace eng
