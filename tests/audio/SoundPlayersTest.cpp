// The scene's music and effect players and the volume panel: which track each scene
// plays, the stored volumes reaching the sliders and players, and every slider step
// saved at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

#include "SoundWorld.h"
#include "audio/BGM.h"
#include "audio/SE.h"
#include "audio/Setting.h"
#include "audio/SettingsPanel.h"
#include "player/TimeData.h"
#include "player/UserData.h"
#include "ui/Sound.h"
#include "../support/TempDir.h"

namespace {

// Engine scenes call this through SoundWorld's build hook, once per scene load, so scenes 0 to 3
// hold the same objects and differ in index and name alone.
void BuildSoundScene(eng::Scene& s)
{
    AddSoundAndSettings(s);
    s.Canvas().AddChild("UserData").Add<UserData>();
    s.Canvas().AddChild("TimeData").Add<TimeData>();
}

// With no store given, the game runs on SoundWorld's own empty store and so goes through a first
// start. Setting build in the constructor body is early enough, because the registered scene
// callbacks read it when a scene is loaded, not when they are registered.
struct Players : SoundWorld {
    explicit Players(eng::PrefStore* store = nullptr) : SoundWorld(store) { build = BuildSoundScene; }
    Setting& Panel() { return Get<Setting>(); }
    // The sliders belong to the open scene's panel, so call these after Open and fetch them again
    // after opening another scene.
    eng::Slider& SESlider() { return *Panel().SESlider; }
    eng::Slider& BGMSlider() { return *Panel().BGMSlider; }
    // This is the silent twin even when platform.audible is set; a test with its own device must
    // look at that device instead.
    eng::SilentAudio& Audio() { return platform.audio; }
};

// A store that has been through first start, with these volumes.
void StartedStore(eng::PrefStore& store, float se, float bgm)
{
    // The flag must be set along with the volumes. Without it the game takes the store for a new
    // one, whose first start gives effects 1.0 and music 0.5.
    store.SetInt("FirstAwakeFlag", 1);
    store.SetFloat("SE", se);
    store.SetFloat("BGM", bgm);
}

// An audio device that is heard, recording the music it was given.
class Speaker final : public eng::Audio {
public:
    void PlayMusic(eng::SoundRef track, float volume) override
    {
        music = std::move(track);
        musicVolume = volume;
        ++starts;
    }
    void SetMusicVolume(float volume) override { musicVolume = volume; }
    void StopMusic() override { music.reset(); }
    void PlayEffect(eng::SoundRef, float) override {}
    bool Audible() const override { return true; }
    eng::SoundRef music;
    float musicVolume = 0;
    int starts = 0;
};

}  // namespace

TEST(SoundSettings, FirstStartPutsTheSlidersPlayersAndStoreAtFullEffectsAndHalfMusic)
{
    Players w;
    // Open boots the scene and then runs one frame, so the values below are those after start-up
    // has settled.
    w.Open(0);
    EXPECT_FLOAT_EQ(w.prefs.GetFloat("SE"), 1.0f);
    EXPECT_FLOAT_EQ(w.prefs.GetFloat("BGM"), 0.5f);
    EXPECT_FLOAT_EQ(w.SESlider().value, 1.0f);
    EXPECT_FLOAT_EQ(w.BGMSlider().value, 0.5f);
    EXPECT_FLOAT_EQ(w.Get<SE>().volume, 1.0f);
    EXPECT_FLOAT_EQ(w.Audio().musicVolume, 0.5f);
}

TEST(SoundSettings, StoredVolumesReachEveryScenesSlidersAndPlayersOnItsFirstFrame)
{
    for (int scene : {0, 1, 2}) {
        // The store and world are new for each scene, so each one is booted directly and can't
        // inherit volumes from a scene before it. The store is declared first because the engine
        // keeps using it until the world is gone.
        eng::PrefStore store;
        StartedStore(store, 0.3f, 0.0f);
        Players w(&store);
        w.Open(scene);
        EXPECT_FLOAT_EQ(w.SESlider().value, 0.3f) << scene;
        EXPECT_FLOAT_EQ(w.BGMSlider().value, 0.0f) << scene;
        // Zero is a real choice of the player, not a missing value, so it must not fall back to
        // the first-start 0.5.
        EXPECT_FLOAT_EQ(w.Audio().musicVolume, 0.0f) << scene << ": a stored music volume of 0 is silence";
        SoundsOf(w.Scene()).CallTapSound();
        EXPECT_FLOAT_EQ(w.Audio().lastEffectVolume, 0.3f) << scene << ": effects keep their own volume";
        // Taking the stored values is no change to save.
        EXPECT_FLOAT_EQ(store.GetFloat("SE"), 0.3f);
        EXPECT_FLOAT_EQ(store.GetFloat("BGM"), 0.0f);
    }
}

TEST(SoundSettings, EveryStepOfASliderIsHeardAndSavedToTheFileAtOnce)
{
    const TempDir dir("sound-settings");
    const std::string path = dir.File("save.db");
    {
        eng::PrefStore store(path, "x");
        Players w(&store);
        w.Open(0);
        w.Panel().CallSetting(1);
        for (float step : {0.9f, 0.6f, 0.25f}) {
            w.SESlider().SetValue(step);
            // The reader opens the same file while the game's store is still open, so it sees a
            // step only if that step was written out at once, not at exit or when the panel
            // closes.
            eng::PrefStore reader(path, "y");  // what is in the file now
            EXPECT_FLOAT_EQ(reader.GetFloat("SE"), step);
        }
        EXPECT_FLOAT_EQ(w.Get<SE>().volume, 0.25f);
        SoundsOf(w.Scene()).CallBrakeSound();
        EXPECT_FLOAT_EQ(w.Audio().lastEffectVolume, 0.25f);

        w.BGMSlider().SetValue(0.2f);
        EXPECT_FLOAT_EQ(eng::PrefStore(path, "z").GetFloat("BGM"), 0.2f);
        // Run stops a hair (1e-9 s) before the asked time, so asking for one frame's length runs
        // exactly one frame and not a second through rounding.
        w.Run(w.kFrame);
        EXPECT_FLOAT_EQ(w.Audio().musicVolume, 0.2f) << "the music follows on the next frame";
    }
}

TEST(SoundSettings, CallSettingOpensWithOneClosesWithZeroAndIgnoresAnythingElse)
{
    struct Case {
        bool openBefore;
        int flag;
        bool openAfter;
    } cases[] = {
        {false, 1, true}, {false, 0, false}, {false, 2, false}, {false, -1, false},
        {true, 1, true},  {true, 0, false},  {true, 2, true},
    };
    for (const Case& c : cases) {
        Players w;
        w.Open(0);
        Setting& setting = w.Panel();
        // The starting state is set on the object itself, not through CallSetting, and the list is
        // cleared afterwards, so the effects seen below come from the tested call alone.
        setting.Settings->SetActive(c.openBefore);
        w.Audio().ClearEffects();
        setting.CallSetting(c.flag);
        EXPECT_EQ(setting.Settings->ActiveInHierarchy(), c.openAfter) << c.openBefore << " " << c.flag;
        // The sound follows the flag, not the change of state: 1 on an open panel still plays
        // kMessage, and 0 on a closed one still plays kTap.
        const std::vector<std::string> heard = c.flag == 1   ? std::vector<std::string>{sound::kMessage}
                                               : c.flag == 0 ? std::vector<std::string>{sound::kTap}
                                                             : std::vector<std::string>{};
        EXPECT_EQ(w.Audio().Effects(), heard) << c.flag;
    }
}

TEST(SoundSettings, EachSceneStartsItsOwnTrackAndTheOpeningCanSwitchIt)
{
    struct Case {
        int scene;
        std::string track;  // empty: silence
    } cases[] = {{0, sound::kSea}, {1, sound::kTownTheme}, {2, sound::kMineTheme}, {3, ""}};
    for (const Case& c : cases) {
        Players w;
        w.Open(c.scene);
        const eng::SoundRef& music = w.Audio().music;
        EXPECT_EQ(music ? music->name : "", c.track) << w.Scene().Name();
    }

    Players w;
    w.Open(1);
    BGM& bgm = w.Get<BGM>();
    bgm.StopBGM();
    EXPECT_FALSE(w.Audio().music);
    bgm.Callsea();
    ASSERT_TRUE(w.Audio().music);
    EXPECT_EQ(w.Audio().music->name, sound::kSea);
    bgm.CallMainScenes();
    EXPECT_EQ(w.Audio().music->name, sound::kTownTheme);
}

TEST(SoundSettings, EffectsAskedForInTheSameFrameAllPlay)
{
    Players w;
    w.Open(0);
    // Drops whatever the opening of the scene asked for, so the list holds just the three calls
    // below, in call order. No frame runs between them, so an effect that replaced an earlier one
    // would shorten the list.
    w.Audio().ClearEffects();
    GameSounds& se = SoundsOf(w.Scene());
    se.CallTapSound();
    se.CallBrakeSound();
    se.CallArtifactSound();
    EXPECT_EQ(w.Audio().Effects(), (std::vector<std::string>{sound::kTap, sound::kBreak, sound::kArtifact}));
}

TEST(SoundSettings, OnAHeardDeviceTheSceneTrackStartsWithTheScene)
{
    Speaker speaker;
    Players w;
    w.platform.audible = &speaker;
    w.Open(0);
    // Made as it plays: nothing to wait for.
    ASSERT_EQ(speaker.starts, 1);
    ASSERT_TRUE(speaker.music);
    EXPECT_EQ(speaker.music->name, sound::kSea);
    EXPECT_GE(speaker.music->cycleSeconds, 60);
    EXPECT_FLOAT_EQ(speaker.musicVolume, 0.5f);
}
