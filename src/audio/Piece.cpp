#include "audio/Piece.h"

#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace sound {

namespace {

constexpr int kRate = 44100;
// Every sound is made to peak at most here (-1.5 dBFS), its loudest hits held down
// smoothly, so the sound sheet's files and the game's own stay clear of clipping.
constexpr float kPieceCeiling = 0.84f;

class PieceVoice final : public eng::Voice, private eng::synth::Score {
public:
    PieceVoice(std::shared_ptr<const Piece> piece, int from, std::shared_ptr<std::atomic<int>> reached)
        : piece_(std::move(piece)), reached_(std::move(reached)), barSamples_(piece_->barSeconds * kRate),
          nextBar_(from), firstBar_(from),
          lowA_(piece_->lowPass > 0 ? 1 - std::exp(-2 * std::numbers::pi * piece_->lowPass / kRate) : 0),
          limiter_(kRate, kPieceCeiling)
    {
        if (piece_->echoDelay > 0)
            echo_.assign(std::max<std::size_t>(1, static_cast<std::size_t>(piece_->echoDelay * kRate)), 0.f);
    }

    bool AddTo(float* out, std::size_t n) override
    {
        mix_.assign(n, 0.f);
        roomMix_.assign(n, 0.f);
        const std::size_t end = pos_ + n;
        // The notes of every bar that starts before this block ends.
        while (BarStart(nextBar_) < static_cast<double>(end) && !(piece_->once && nextBar_ > firstBar_)) {
            barAt_ = BarStart(nextBar_);
            const int bar = static_cast<int>(((nextBar_ % piece_->bars) + piece_->bars) % piece_->bars);
            piece_->bar(bar, *this);
            if (reached_) reached_->store(bar);
            ++nextBar_;
        }
        // Those sounding already, then those that start in this block.
        for (Sounding& v : sounding_)
            if (!v.voice->AddTo((v.room ? roomMix_ : mix_).data(), n)) v.voice.reset();
        std::stable_sort(pending_.begin(), pending_.end(),
                         [](const Pending& a, const Pending& b) { return a.start < b.start; });
        std::size_t started = 0;
        for (; started < pending_.size() && pending_[started].start < end; ++started) {
            Pending& p = pending_[started];
            const std::size_t offset = p.start > pos_ ? p.start - pos_ : 0;
            if (p.voice->AddTo((p.room ? roomMix_ : mix_).data() + offset, n - offset))
                sounding_.push_back({std::move(p.voice), p.room});
        }
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(started));
        std::erase_if(sounding_, [](const Sounding& v) { return !v.voice; });
        // The room: what rings in it comes back, fainter each time.
        if (!echo_.empty()) {
            const double feedback = piece_->echoFeedback;
            for (std::size_t i = 0; i < n; ++i) {
                float& back = echo_[echoAt_];
                const float wet = static_cast<float>(back * feedback);
                back = roomMix_[i] + wet;
                echoAt_ = (echoAt_ + 1) % echo_.size();
                mix_[i] += roomMix_[i] + wet;
            }
        } else {
            for (std::size_t i = 0; i < n; ++i) mix_[i] += roomMix_[i];
        }

        const double gain = piece_->gain;
        for (std::size_t i = 0; i < n; ++i) {
            double v = mix_[i];
            if (lowA_ > 0) v = low_ += lowA_ * (v - low_);
            mix_[i] = static_cast<float>(v * gain);
        }
        limiter_.Process(mix_.data(), n);
        for (std::size_t i = 0; i < n; ++i) out[i] += mix_[i];
        pos_ = end;
        if (!piece_->once || !pending_.empty() || !sounding_.empty()) return true;
        // An effect's last samples are still in the limiter: one block more lets them out.
        return !std::exchange(drained_, true);
    }

private:
    struct Pending {
        std::size_t start;
        std::unique_ptr<eng::Voice> voice;
        bool room;
    };
    struct Sounding {
        std::unique_ptr<eng::Voice> voice;
        bool room;
    };
    // The score of the room: its voices go through the echo.
    class RoomScore final : public eng::synth::Score {
    public:
        explicit RoomScore(PieceVoice& piece) : piece_(piece) {}
        int SampleRate() const override { return kRate; }
        void Play(double at, std::unique_ptr<eng::Voice> voice) override { piece_.Schedule(at, std::move(voice), true); }

    private:
        PieceVoice& piece_;
    };

    int SampleRate() const override { return kRate; }
    void Play(double at, std::unique_ptr<eng::Voice> voice) override { Schedule(at, std::move(voice), false); }
    Score& Room() override { return room_; }
    void Schedule(double at, std::unique_ptr<eng::Voice> voice, bool room)
    {
        if (!voice) return;
        const double start = barAt_ + std::max(0.0, at) * kRate;
        pending_.push_back({static_cast<std::size_t>(std::llround(start)), std::move(voice), room});
    }
    double BarStart(long long bar) const { return static_cast<double>(bar - firstBar_) * barSamples_; }

    std::shared_ptr<const Piece> piece_;
    std::shared_ptr<std::atomic<int>> reached_;
    double barSamples_;
    long long nextBar_;
    long long firstBar_ = 0;
    double barAt_ = 0;
    double lowA_, low_ = 0;
    std::size_t pos_ = 0;
    std::vector<Pending> pending_;
    std::vector<Sounding> sounding_;
    RoomScore room_{*this};
    std::vector<float> roomMix_, echo_;
    std::size_t echoAt_ = 0;
    std::vector<float> mix_;
    eng::Limiter limiter_;
    bool drained_ = false;
};

}  // namespace

std::unique_ptr<eng::Voice> PlayPiece(std::shared_ptr<const Piece> piece, int from,
                                      std::shared_ptr<std::atomic<int>> reached)
{
    return std::make_unique<PieceVoice>(std::move(piece), from, std::move(reached));
}

int NextSection(const Piece& piece, int reached)
{
    if (reached < 0) return 0;
    for (int start : piece.sections)
        if (start > reached) return start % piece.bars;
    return 0;
}

eng::SoundClip WriteOnce(const Piece& piece)
{
    auto voice = PlayPiece(std::make_shared<Piece>(piece), 0);
    eng::synth::Track track(kRate);
    auto& s = track.Samples();
    for (bool more = true; more;) {
        const std::size_t at = s.size();
        s.resize(at + 4096, 0.f);
        more = voice->AddTo(s.data() + at, 4096);
    }
    while (!s.empty() && s.back() == 0.f) s.pop_back();
    return track.ToClip(piece.name);
}

eng::SoundClip WriteCycle(const Piece& piece)
{
    // Two cycles played, the second kept: it holds the first's tails at its start,
    // exactly as the player hears every cycle after the first.
    auto voice = PlayPiece(std::make_shared<Piece>(piece), 0);
    const std::size_t cycle = static_cast<std::size_t>(std::llround(piece.CycleSeconds() * kRate));
    std::vector<float> skip(4096);
    for (std::size_t done = 0; done < cycle;) {
        const std::size_t k = std::min(skip.size(), cycle - done);
        std::fill(skip.begin(), skip.end(), 0.f);
        voice->AddTo(skip.data(), k);
        done += k;
    }
    eng::synth::Track track(kRate);
    track.Extend(piece.CycleSeconds());
    auto& s = track.Samples();
    s.resize(cycle, 0.f);
    for (std::size_t done = 0; done < cycle;) {
        const std::size_t k = std::min<std::size_t>(4096, cycle - done);
        voice->AddTo(s.data() + done, k);
        done += k;
    }
    return track.ToClip(piece.name);
}

}  // namespace sound
