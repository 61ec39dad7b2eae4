// Loudness as a broadcast meter reads it (EBU R128, through libebur128): the
// integrated loudness of a piece, the loudest momentary reading of an effect,
// the true peak between the samples, and the offset a sound sits on.
#pragma once

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace testing_loudness {

struct Reading {
    double integrated = -HUGE_VAL;  // LUFS
    double momentary = -HUGE_VAL;   // the loudest 400 ms, LUFS
    double truePeak = -HUGE_VAL;    // dBTP
    double dc = -HUGE_VAL;          // the mean sample, dBFS
    int clipped = 0;                // samples at full scale
};

inline Reading Measure(const std::vector<float>& samples, int rate = 44100)
{
    Reading r;
    // A short effect is read with silence after it, as it is heard.
    std::vector<float> s = samples;
    s.resize(std::max(s.size(), static_cast<std::size_t>(rate)), 0.f);
    ebur128_state* st = ebur128_init(1, static_cast<unsigned long>(rate),
                                     EBUR128_MODE_I | EBUR128_MODE_M | EBUR128_MODE_TRUE_PEAK);
    const std::size_t block = static_cast<std::size_t>(rate) / 10;
    for (std::size_t i = 0; i < s.size(); i += block) {
        ebur128_add_frames_float(st, s.data() + i, std::min(block, s.size() - i));
        double m = 0;
        if (ebur128_loudness_momentary(st, &m) == EBUR128_SUCCESS) r.momentary = std::max(r.momentary, m);
    }
    ebur128_loudness_global(st, &r.integrated);
    double tp = 0;
    ebur128_true_peak(st, 0, &tp);
    r.truePeak = tp > 0 ? 20 * std::log10(tp) : -HUGE_VAL;
    ebur128_destroy(&st);
    double sum = 0;
    for (float v : samples) {
        sum += v;
        r.clipped += std::fabs(v) >= 32767.f / 32768.f;
    }
    const double mean = samples.empty() ? 0 : std::fabs(sum / static_cast<double>(samples.size()));
    r.dc = mean > 0 ? 20 * std::log10(mean) : -HUGE_VAL;
    return r;
}

inline std::vector<float> Floats(const std::vector<std::int16_t>& pcm)
{
    std::vector<float> f(pcm.size());
    for (std::size_t i = 0; i < pcm.size(); ++i) f[i] = pcm[i] / 32768.f;
    return f;
}

}  // namespace testing_loudness
