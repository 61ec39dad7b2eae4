#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace eng {

Limiter::Limiter(int sampleRate, float ceiling, double lookAhead, double release)
    : ceiling_(ceiling), delay_(std::max<std::size_t>(1, static_cast<std::size_t>(lookAhead * sampleRate)), 0.f)
{
    // Within the look-ahead the level gets 99 % of the way down.
    attack_ = 1 - std::exp(-4.6 / static_cast<double>(delay_.size()));
    release_ = 1 - std::exp(-1 / (release * sampleRate));
}

void Limiter::Process(float* io, std::size_t n)
{
    const std::size_t look = delay_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const float in = io[i];
        // The loudest sample of the window about to come out, kept as a falling run.
        const float a = std::fabs(in);
        while (peaks_.size() > peaksHead_ && peaks_.back().second <= a) peaks_.pop_back();
        peaks_.emplace_back(clock_, a);
        while (peaks_[peaksHead_].first + look < clock_) ++peaksHead_;
        if (peaksHead_ > 1024) {
            peaks_.erase(peaks_.begin(), peaks_.begin() + static_cast<std::ptrdiff_t>(peaksHead_));
            peaksHead_ = 0;
        }
        const float peak = peaks_[peaksHead_].second;
        const double want = peak > ceiling_ ? ceiling_ / peak : 1.0;
        gain_ += (want - gain_) * (want < gain_ ? attack_ : release_);

        const float delayed = delay_[delayAt_];
        delay_[delayAt_] = in;
        delayAt_ = (delayAt_ + 1) % look;
        ++clock_;
        // What the 1 % left of the attack lets through is held at the ceiling.
        io[i] = std::clamp(static_cast<float>(delayed * gain_), -ceiling_, ceiling_);
    }
}

}  // namespace eng
