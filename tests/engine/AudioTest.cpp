/*
 * Checks sound from making clips to playing them. Short synthesised beeps go to a silent player
 * that only records requests, through a bank that makes clips on demand or on a worker thread, and
 * to the real mixer on SDL's dummy driver. The driver is chosen through the process environment,
 * so it must be set before MixerAudio::Open and cleared again afterwards.
 */
#include "engine/audio/MixerAudio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "engine/Audio.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/Synth.h"

namespace {

eng::ClipRef Beep(const char* name, double seconds)
{
    eng::synth::Tone t;
    t.duration = seconds;
    eng::synth::Track track;
    track.Add(t);
    return std::make_shared<eng::SoundClip>(track.ToClip(name));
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

TEST(SoundBank, MakesEachClipOnceWhenFirstWantedOrAheadInTheBackground)
{
    eng::SoundBank bank;
    int made = 0;
    bank.Register("tap", [&made] {
        ++made;
        return *Beep("", 0.05);
    });
    bank.Register("music", [] { return *Beep("", 0.5); });
    EXPECT_EQ(made, 0) << "registering makes nothing";
    EXPECT_FALSE(bank.Ready("tap"));
    auto a = bank.Get("tap");
    auto b = bank.Get("tap");
    EXPECT_EQ(made, 1);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->name, "tap") << "a clip takes its registered name";
    bank.Prepare({"music"});
    // Get straight after Prepare must hand back the whole clip, whether or not the worker has
    // reached it yet. TryGet is the call that may return null.
    EXPECT_NEAR(bank.Get("music")->Seconds(), 0.58, 0.01);
    EXPECT_EQ(bank.Get("nothing"), nullptr);
}

TEST(SoundBank, AFrameNeverWaitsForAClipAndQuittingNeverWaitsForTheWorker)
{
    // Static: a worker let go of may still read it after the test.
    static std::atomic<bool> release{false};
    // Holds whichever thread runs it until release is set, so the test decides when the worker
    // becomes free.
    auto slow = [] {
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return *Beep("", 0.05);
    };
    auto bank = std::make_unique<eng::SoundBank>();
    bank->Register("slow", slow);
    bank->Register("tap", [] { return *Beep("", 0.05); });
    bank->Register("never", [] { return *Beep("", 0.05); });
    // Asked ahead, the slow one holds the worker; asking for another returns at once.
    bank->Prepare({"slow"});
    auto start = std::chrono::steady_clock::now();
    // This call also queues the clip: nothing else asks for tap, yet the loop below waits for it
    // to become ready.
    EXPECT_EQ(bank->TryGet("tap"), nullptr) << "not made yet: the frame goes on without it";
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
    release = true;
    // Polls up to 5000 times with a 1 ms sleep, so a slow machine gets at least five seconds
    // before the test fails.
    for (int i = 0; i < 5000 && !bank->Ready("tap"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(bank->Ready("tap")) << "made next, on the worker";
    EXPECT_EQ(bank->TryGet("tap")->name, "tap");
    EXPECT_FALSE(bank->Ready("never")) << "nobody asked for it";
    EXPECT_EQ(bank->TryGet("nothing"), nullptr);

    // A maker still running when the bank goes: the bank does not wait for it.
    release = false;
    // The same worker has gone on to make tap, so the first slow clip is already done; it is
    // registered afresh to have a maker that blocks again.
    bank->Register("slow", slow);
    bank->Prepare({"slow"});
    // Gives the worker time to enter the maker. Without the pause the bank could go before the
    // maker had started, and the case would not be exercised.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    start = std::chrono::steady_clock::now();
    bank.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
    release = true;  // the worker ends on its own, with the state it holds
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

TEST_F(DummyDriver, EffectsOverlapAndMusicLoopsOnItsOwnChannel)
{
    std::string error;
    auto audio = eng::MixerAudio::Open(error);
    ASSERT_TRUE(audio) << error;
    EXPECT_TRUE(audio->Audible());
    auto tap = Beep("tap", 0.5);
    // Each tap lasts about half a second, far longer than the loop takes, so all five are still
    // sounding when counted.
    for (int i = 0; i < 5; ++i) audio->PlayEffect(tap, 0.7f);
    EXPECT_EQ(audio->EffectsPlaying(), 5) << "five taps at once, none cut off";
    audio->PlayMusic(Beep("town", 0.2), 0.5f);
    SDL_Delay(400);  // longer than the track: it loops
    EXPECT_TRUE(audio->MusicPlaying());
    audio->StopMusic();
    EXPECT_FALSE(audio->MusicPlaying());
    // Far more effects than channels: the oldest give way, nothing fails.
    for (int i = 0; i < 100; ++i) audio->PlayEffect(tap, 1);
    // One channel stays set aside for music even while none plays, so effects can fill all the
    // others and no more.
    EXPECT_EQ(audio->EffectsPlaying(), eng::MixerAudio::kChannels - 1);
}

TEST_F(DummyDriver, AClipInAnotherFormatIsConverted)
{
    std::string error;
    auto audio = eng::MixerAudio::Open(error);
    ASSERT_TRUE(audio) << error;
    auto stereo = std::make_shared<eng::SoundClip>();
    stereo->name = "stereo";
    stereo->sampleRate = 22050;
    stereo->channels = 2;
    // Samples are interleaved, two per frame, so this is one second of stereo at 22050 Hz.
    stereo->samples.assign(22050 * 2, 1000);
    audio->PlayEffect(stereo, 1);
    EXPECT_EQ(audio->EffectsPlaying(), 1);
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
