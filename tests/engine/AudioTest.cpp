#include "engine/audio/MixerAudio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "engine/Audio.h"
#include "engine/audio/MixBus.h"
#include "engine/audio/Synth.h"

namespace {

// A sound of one tone; music of a tone held forever.
eng::SoundRef Beep(const char* name, double seconds, double hz = 440)
{
    auto s = std::make_shared<eng::Sound>();
    s->name = name;
    s->open = [seconds, hz] {
        eng::synth::Tone t;
        t.frequency = hz;
        t.duration = seconds;
        t.volume = 0.5;
        return eng::synth::ToneVoice(t);
    };
    return s;
}

TEST(SilentAudio, RemembersWhatItWasAskedToPlay)
{
    eng::SilentAudio a;
    EXPECT_FALSE(a.Audible());
    a.PlayMusic(Beep("town", 1), 0.4f);
    a.PlayEffect(Beep("tap", 0.1), 0.8f);
    a.PlayEffect(Beep("tap", 0.1), 0.8f);
    EXPECT_EQ(a.music->name, "town");
    EXPECT_FLOAT_EQ(a.musicVolume, 0.4f);
    EXPECT_EQ(a.Effects(), (std::vector<std::string>{"tap", "tap"}));
    a.StopMusic();
    EXPECT_EQ(a.music, nullptr);
}

TEST(SilentAudio, KeepsOnlyTheLatestEffectsHoweverManyAreAskedFor)
{
    eng::SilentAudio a;
    const auto tap = Beep("tap", 0.01), thud = Beep("thud", 0.01);
    const int asked = 100000;
    // Only the last request is a thud, so finding it at the back shows that the newest is kept and
    // older ones are dropped from the front.
    for (int i = 0; i < asked; ++i) a.PlayEffect(i == asked - 1 ? thud : tap, 1.0f);
    const std::vector<std::string> kept = a.Effects();
    ASSERT_EQ(kept.size(), eng::SilentAudio::kKeptEffects);
    EXPECT_EQ(kept.back(), "thud");
    EXPECT_EQ(kept.front(), "tap");
    // The running count is separate from the kept list and is not capped with it.
    EXPECT_EQ(a.effectsPlayed, asked);
    a.ClearEffects();
    EXPECT_TRUE(a.Effects().empty());
}

// The bus's output for `seconds`.
std::vector<float> Listen(eng::MixBus& bus, double seconds)
{
    std::vector<float> out(static_cast<std::size_t>(seconds * bus.SampleRate()));
    for (std::size_t at = 0; at < out.size(); at += 512)
        bus.Render(out.data() + at, std::min<std::size_t>(512, out.size() - at));
    return out;
}

double Peak(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX)
{
    double p = 0;
    for (std::size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, double(std::fabs(s[i])));
    return p;
}

TEST(MixBus, EffectsOverlapEndAndNeverOverflowTheBus)
{
    eng::MixBus bus;
    for (int i = 0; i < 5; ++i) bus.PlayEffect(Beep("tap", 0.3), 1);
    Listen(bus, 0.05);
    EXPECT_EQ(bus.EffectsPlaying(), 5) << "five taps at once, none cut off";
    Listen(bus, 0.5);
    EXPECT_EQ(bus.EffectsPlaying(), 0) << "each ends with its sound";
    // Far more than the bus holds: the rest are let go, nothing fails.
    for (int i = 0; i < 100; ++i) bus.PlayEffect(Beep("tap", 0.3), 1);
    Listen(bus, 0.05);
    EXPECT_EQ(bus.EffectsPlaying(), static_cast<int>(eng::MixBus::kMaxEffects));
    bus.PlayEffect(nullptr, 1);
}

TEST(MixBus, TheSumOfLoudSoundsStaysUnderTheCeilingAndAQuietOneIsUntouched)
{
    eng::MixBus bus;
    for (int i = 0; i < 8; ++i) bus.PlayEffect(Beep("loud", 0.5, 220 + i), 1);  // four times full scale
    const auto loud = Listen(bus, 0.6);
    EXPECT_LE(Peak(loud), eng::MixBus::kCeiling + 1e-6);
    EXPECT_GT(Peak(loud), eng::MixBus::kCeiling * 0.9) << "held at the ceiling, not pushed far below it";

    eng::MixBus quiet;
    quiet.PlayEffect(Beep("quiet", 0.5), 0.5f);  // a peak of 0.35, at a quarter of the level
    const auto q = Listen(quiet, 0.4);
    EXPECT_NEAR(Peak(q, 4410), 0.35 * 0.25, 0.01) << "under the ceiling the limiter leaves the level alone";
}

TEST(MixBus, MusicFadesAcrossAChangeAndPausePicksUpWhereItWas)
{
    eng::MixBus bus;
    bus.PlayMusic(Beep("town", 1e6, 440), 1);
    Listen(bus, 1.0);
    EXPECT_TRUE(bus.MusicPlaying());
    const auto same = (bus.PlayMusic(Beep("town", 1e6, 440), 1), Listen(bus, 0.5));
    EXPECT_GT(Peak(same, 0, 2205), 0.3) << "the same track asked for again plays on";
    bus.PlayMusic(Beep("mine", 1e6, 660), 1);
    const auto change = Listen(bus, eng::MixBus::kFadeOut + 0.2);
    EXPECT_GT(Peak(change, 0, 441), 0.3) << "the old track fades, it is not cut";
    bus.StopMusic();
    Listen(bus, eng::MixBus::kFadeOut + 0.1);
    EXPECT_FALSE(bus.MusicPlaying());
    EXPECT_LT(Peak(Listen(bus, 0.1)), 1e-4);

    bus.PlayMusic(Beep("sea", 1e6, 330), 1);
    Listen(bus, 0.5);
    bus.SetPaused(true);
    const auto paused = Listen(bus, 0.5);
    EXPECT_GT(Peak(paused, 0, 100), 0.1) << "it ramps down";
    EXPECT_LT(Peak(paused, 22050), 1e-6) << "and then is silent";
    bus.SetPaused(false);
    EXPECT_GT(Peak(Listen(bus, 0.2), 4410), 0.3);
}

// SDL's dummy driver plays into nothing: the real mixer code runs without a sound card.
struct DummyDriver : testing::Test {
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    void TearDown() override
    {
        // The variable goes first: SDL_ResetHint falls back to the environment's value, so the
        // other order could leave the dummy driver in the hint for later tests.
        unsetenv("SDL_AUDIODRIVER");
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
};

TEST_F(DummyDriver, TheDevicePlaysTheBus)
{
    std::string error;
    auto audio = eng::MixerAudio::Open(error);
    ASSERT_TRUE(audio) << error;
    EXPECT_TRUE(audio->Audible());
    audio->PlayMusic(Beep("town", 1e6), 0.5f);
    for (int i = 0; i < 5; ++i) audio->PlayEffect(Beep("tap", 5), 0.7f);
    // The dummy driver takes its blocks in real time.
    for (int i = 0; i < 200 && audio->EffectsPlaying() < 5; ++i) SDL_Delay(10);
    EXPECT_EQ(audio->EffectsPlaying(), 5);
    EXPECT_TRUE(audio->MusicPlaying());
    audio->StopMusic();
    for (int i = 0; i < 200 && audio->MusicPlaying(); ++i) SDL_Delay(10);
    EXPECT_FALSE(audio->MusicPlaying());
}

TEST(MixerAudio, ANamedDriverThatIsNotThereFallsBackToTheDummyOne)
{
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::string error;
    auto audio = eng::MixerAudio::Open(error);
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_TRUE(audio) << error;
    EXPECT_EQ(audio->Driver(), "dummy");
    // The device is closed before the hint is reset, leaving the next test to start from the
    // default driver choice.
    audio.reset();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

}  // namespace
