/*
 * Exercises sound playback from the manager down to the voices a null audio backend reports, so no
 * sound device takes part. A play call looks up a clip by name, takes a unit from one of two pools
 * (tracks or effects) and starts a voice; the tests then compare the returned unit, the mixer
 * levels and the backend's voice list. Fades and clip ends advance only as the test world is
 * stepped, which is why many checks sit between steps. The manager is a singleton reached through
 * the current world, so a world has to exist before it is used.
 */
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/storage/save_file_serializer.h"
#include "presentation/sound/sound_manager.h"
#include "presentation/sound/sound_settings.h"
#include "support/log_capture.h"
#include "support/test_world.h"

namespace {

// Sound() resolves the singleton on each call instead of caching it, so a test may put its own
// manager into the world first, as the zero limits test does.
class SoundTest : public ::testing::Test {
 protected:
  SoundManager& Sound() { return SoundManager::Instance(); }
  AudioSourcePool& Pool() { return Sound().Pool(); }
  const std::vector<engine::NullAudioBackend::Voice>& Voices() { return world.GetAudioBackend().Voices(); }
  // The backend lists voices by resource path, so the short clip name gets the "Sounds/" prefix
  // before comparing: "Jump" counts voices of "Sounds/Jump".
  int VoicesOf(const std::string& clip) {
    int count = 0;
    for (const auto& voice : Voices()) count += voice.clip == "Sounds/" + clip ? 1 : 0;
    return count;
  }
  // The start value of 1 dB matches none of the levels expected here (0, -20, -80), so a lookup
  // that writes nothing also fails the caller's comparison.
  static float Master(engine::AudioMixer& mixer) {
    float decibels = 1.0f;
    EXPECT_TRUE(mixer.GetFloat("Master", decibels));
    return decibels;
  }

  // GoogleTest builds a new fixture object for each test, so units, voices and mixer levels begin
  // anew each time.
  testing_support::TestWorld world;
};

TEST_F(SoundTest, StartsTheAuthoredUnitsRoutedToTheAdditionalGroups) {
  ASSERT_EQ(Pool().Units(ClipType::AudioTrack).size(), 3u);
  ASSERT_EQ(Pool().Units(ClipType::Sfx).size(), 10u);
  for (ClipType type : {ClipType::AudioTrack, ClipType::Sfx}) {
    engine::AudioMixer& mixer = type == ClipType::AudioTrack ? *Pool().audioTrackMixer : *Pool().sfxMixer;
    for (AudioSourceUnit* unit : Pool().Units(type)) {
      EXPECT_TRUE(unit->IsFree());
      EXPECT_EQ(unit->Source()->OutputAudioMixerGroup(), mixer.FindMatchingGroups("Additional").front());
    }
  }
  // Two separate mixers are what lets music be muted without touching the effects.
  EXPECT_NE(Pool().audioTrackMixer, Pool().sfxMixer);
}

TEST_F(SoundTest, PlaysAnEffectByNameOnceAtFullVolume) {
  AudioSourceUnit* unit = Sound().PlaySxf("CoinPickup");
  ASSERT_NE(unit, nullptr);
  // With nothing busy, the request is served from the front of the pool.
  EXPECT_EQ(unit, Pool().Units(ClipType::Sfx).front());
  EXPECT_EQ(unit->Name(), "CoinPickup");
  EXPECT_FLOAT_EQ(unit->Source()->Volume(), 1.0f);
  EXPECT_FALSE(unit->Source()->Loop());
  EXPECT_EQ(VoicesOf("CoinPickup"), 1);

  // Stepping 0.6 s goes past the clip's end; the unit then frees itself and, being first in the
  // pool again, serves the next effect.
  world.StepRealSeconds(0.6);  // the clip lasts 0.4 s
  EXPECT_TRUE(unit->IsFree());
  EXPECT_EQ(Sound().PlaySxf("Jump"), unit);
}

TEST_F(SoundTest, UnknownOrEmptyNamesPlayNothingAndOnlyPlaySxfComplains) {
  struct Case {
    const char* name;
    std::string clip;
    // Lambdas are stored because a pointer to member would not carry the default playback settings
    // that these one-argument calls rely on.
    std::function<AudioSourceUnit*(SoundManager&, const std::string&)> play;
    bool complains;
  };
  const std::vector<Case> cases = {
      {"sxf unknown", "Nope", [](SoundManager& s, const std::string& n) { return s.PlaySxf(n); }, true},
      {"sxf empty", "", [](SoundManager& s, const std::string& n) { return s.PlaySxf(n); }, false},
      {"sxf given a track", "GameMusic", [](SoundManager& s, const std::string& n) { return s.PlaySxf(n); }, true},
      {"controllable", "Nope", [](SoundManager& s, const std::string& n) { return s.PlayControllableSfx(n); }, false},
      {"main given an effect", "Jump", [](SoundManager& s, const std::string& n) { return s.PlayMainAudio(n); },
       false},
      {"main empty", "", [](SoundManager& s, const std::string& n) { return s.PlayMainAudio(n); }, false},
      {"parallel", "Nope", [](SoundManager& s, const std::string& n) { return s.PlayAudioInParallel(n); }, false},
  };
  // Reaching the manager before the loop keeps anything logged on first use out of the captures,
  // which must hold exactly one line or none.
  Sound();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::ScopedLogCapture log;
    EXPECT_EQ(c.play(Sound(), c.clip), nullptr);
    EXPECT_TRUE(Voices().empty());
    if (c.complains) {
      // Has to be an ASSERT, since the next two lines index the first log line.
      ASSERT_EQ(log.Lines().size(), 1u);
      EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
      EXPECT_EQ(log.Lines()[0].text, "Missing sound " + c.clip);
    } else {
      EXPECT_TRUE(log.Lines().empty());
    }
  }
}

TEST_F(SoundTest, SwitchesAreStoredAndMuteTheirMixerOnly) {
  struct Case {
    const char* key;
    // Member pointers let one loop body drive both switches; the stored key, the flip and the read
    // of a row must belong to the same switch.
    void (SoundManager::*flip)();
    bool (SoundManager::*read)() const;
    bool music;
  };
  const std::vector<Case> cases = {
      {"is_audio_enabled", &SoundManager::SwitchTracksAvailability, &SoundManager::IsAudioEnabled, true},
      {"is_sfx_enabled", &SoundManager::SwitchSfxAvailability, &SoundManager::IsSfxEnabled, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    engine::AudioMixer& mine = c.music ? *Pool().audioTrackMixer : *Pool().sfxMixer;
    engine::AudioMixer& other = c.music ? *Pool().sfxMixer : *Pool().audioTrackMixer;
    EXPECT_TRUE((Sound().*c.read)());
    EXPECT_FLOAT_EQ(Master(mine), 0.0f);

    (Sound().*c.flip)();
    EXPECT_FALSE((Sound().*c.read)());
    // The fallback passed to Load is the opposite of the expected value, here and after the second
    // flip, so a key that was never written fails the check instead of passing by default.
    EXPECT_FALSE(world.GetSaveSerializer().Load(c.key, true));
    // Muting shows as -80 dB on the switch's own mixer, while the other one stays at 0 dB.
    EXPECT_FLOAT_EQ(Master(mine), -80.0f);
    EXPECT_FLOAT_EQ(Master(other), 0.0f);

    (Sound().*c.flip)();
    EXPECT_TRUE(world.GetSaveSerializer().Load(c.key, false));
    EXPECT_FLOAT_EQ(Master(mine), 0.0f);
  }
}

TEST_F(SoundTest, MutedMusicKeepsPlayingSilently) {
  AudioSourceUnit* unit = Sound().PlayMainAudio("GameMusic", PlaybackSettings::DefaultLoop());
  ASSERT_NE(unit, nullptr);
  Sound().SwitchTracksAvailability();
  world.Step();
  // Muting must not end the voice: it stays listed with zero gain, so the music can be heard again
  // without a restart. The ASSERT also guards the front() below.
  ASSERT_EQ(VoicesOf("GameMusic"), 1);
  EXPECT_FLOAT_EQ(Voices().front().gain, 0.0f);
  EXPECT_TRUE(unit->IsPlaying());
}

TEST(SoundRunsTest, ANewRunStartsWithTheStoredSwitches) {
  testing_support::TempFolder data;
  {
    // The inner scope destroys the first world before the second one starts on the same folder, so
    // the switch can reach the second run only through what was saved there. The folder is
    // declared outside and outlives both.
    testing_support::TestWorld first(1, data.Path());
    SoundManager::Instance().SwitchTracksAvailability();
  }
  testing_support::TestWorld second(1, data.Path());
  AudioSourcePool& pool = SoundManager::Instance().Pool();
  float decibels = 0.0f;
  ASSERT_TRUE(pool.audioTrackMixer->GetFloat("Master", decibels));
  EXPECT_FLOAT_EQ(decibels, -80.0f);
  ASSERT_TRUE(pool.sfxMixer->GetFloat("Master", decibels));
  // The variable still holds -80 from the music lookup, so 0 here proves that the effects level
  // was really read.
  EXPECT_FLOAT_EQ(decibels, 0.0f);
  EXPECT_FALSE(SoundManager::Instance().IsAudioEnabled());
}

TEST_F(SoundTest, VolumesMapToDecibelsOnTheMixersWithoutBeingStored) {
  struct Case {
    float volume;
    float decibels;
  };
  // Levels follow 20 * log10(volume): 0.1 gives 20 * -1 = -20 dB. Zero has no finite logarithm and
  // is pinned to -80. Volumes outside 0 to 1 act like the nearest bound, so -1 gives -80 and 2
  // gives 0.
  for (const Case& c : std::vector<Case>{{1.0f, 0.0f}, {0.1f, -20.0f}, {0.0f, -80.0f}, {-1.0f, -80.0f}, {2.0f, 0.0f}}) {
    SCOPED_TRACE(c.volume);
    Sound().SetTracksVolume(c.volume);
    Sound().SetSfxVolume(c.volume);
    EXPECT_NEAR(Master(*Pool().audioTrackMixer), c.decibels, 1e-4f);
    EXPECT_NEAR(Master(*Pool().sfxMixer), c.decibels, 1e-4f);
  }
  // Setting a volume must not create the switch keys, or a level change would pass for a stored
  // on/off choice in the next run.
  EXPECT_FALSE(world.GetSaveSerializer().KeyExists("is_audio_enabled"));
  EXPECT_FALSE(world.GetSaveSerializer().KeyExists("is_sfx_enabled"));
}

TEST_F(SoundTest, AControllableEffectNeverPlaysTwice) {
  AudioSourceUnit* first = Sound().PlayControllableSfx("KatanaSwing", PlaybackSettings::DefaultLoop());
  AudioSourceUnit* other = Sound().PlayControllableSfx("Gunshot", PlaybackSettings::DefaultLoop());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(other, first);

  AudioSourceUnit* second = Sound().PlayControllableSfx("KatanaSwing", PlaybackSettings(false, 0.5f));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(VoicesOf("KatanaSwing"), 1);
  // Three starts but one KatanaSwing voice: the swing, the gunshot, then the swing again with its
  // first voice ended. The new settings apply to the restart, and the gunshot plays on.
  EXPECT_EQ(world.GetAudioBackend().StartedCount(), 3);
  EXPECT_FLOAT_EQ(second->Source()->Volume(), 0.5f);
  EXPECT_FALSE(second->Source()->Loop());
  EXPECT_TRUE(other->IsPlaying());
}

TEST_F(SoundTest, StoppingAControllableEffectByName) {
  AudioSourceUnit* unit = Sound().PlayControllableSfx("KatanaSwing", PlaybackSettings::DefaultLoop());
  Sound().StopControllableSfx("KatanaSwing", false);
  // With false the stop is immediate, so the unit is free without a step.
  EXPECT_TRUE(unit->IsFree());
  EXPECT_EQ(VoicesOf("KatanaSwing"), 0);

  Sound().PlayControllableSfx("KatanaSwing", PlaybackSettings::DefaultLoop());
  Sound().StopControllableSfx("KatanaSwing", true);
  // The replay took the same unit again, so the old pointer can be used to watch the fade. Eight
  // steps are enough for it to end.
  EXPECT_TRUE(unit->IsStopping());
  world.Step(8);
  EXPECT_TRUE(unit->IsFree());
  EXPECT_FLOAT_EQ(unit->Source()->Volume(), 1.0f);  // restored for the next sound
}

TEST_F(SoundTest, ExhaustedPoolsGrowWithAWarningAndBusyUnitsAreKept) {
  for (ClipType type : {ClipType::AudioTrack, ClipType::Sfx}) {
    SCOPED_TRACE(static_cast<int>(type));
    const size_t start = Pool().Units(type).size();
    std::vector<AudioSourceUnit*> taken;
    for (size_t i = 0; i < start; ++i) {
      AudioSourceUnit& unit = type == ClipType::AudioTrack ? Pool().TrackUnit() : Pool().SxfUnit();
      // Looping keeps each unit busy however long the test runs. A music clip serves both pools
      // because a unit plays whatever clip it is handed.
      unit.Play(Sound().Database().GetAudio(ClipType::AudioTrack, "GameMusic"), PlaybackSettings::DefaultLoop());
      taken.push_back(&unit);
    }
    // Capturing starts only after the pool is full, so the single warning belongs to the request
    // that grows it.
    testing_support::ScopedLogCapture log;
    AudioSourceUnit& extra = type == ClipType::AudioTrack ? Pool().TrackUnit() : Pool().SxfUnit();
    EXPECT_EQ(log.CountContaining("Sfx pool limit is reached. Instantiating new units in runtime"), 1);
    EXPECT_EQ(Pool().Units(type).size(), start + 1);
    EXPECT_EQ(Pool().Units(type).back(), &extra);
    for (AudioSourceUnit* unit : taken) EXPECT_TRUE(unit->IsPlaying());

    Pool().ReleaseAllUnitsFor(type);
    world.Step(8);
    // After the release the first unit is handed out again and the pool keeps its extra one: 3
    // tracks have become 4, 10 effects 11, and this request adds none.
    EXPECT_EQ(&(type == ClipType::AudioTrack ? Pool().TrackUnit() : Pool().SxfUnit()), taken.front());
    EXPECT_EQ(Pool().Units(type).size(), start + 1);
  }
}

TEST_F(SoundTest, ZeroLimitsStillMakeOneUnitPerPool) {
  engine::SceneObject& object = world.GetWorld().CreateObject("SoundManager");
  AudioSourcePool& pool = object.AddComponent<AudioSourcePool>();
  // Both limits are set before the manager is added and before the first Sound() call, so the
  // pools are built from them; zero still yields one unit each.
  pool.trackSourcesLimit = 0;
  pool.sfxSourcesLimit = 0;
  object.AddComponent<SoundManager>();
  EXPECT_EQ(&Sound().Pool(), &pool);
  EXPECT_EQ(pool.Units(ClipType::AudioTrack).size(), 1u);
  EXPECT_EQ(pool.Units(ClipType::Sfx).size(), 1u);
  ASSERT_NE(Sound().PlaySxf("Hit"), nullptr);
  EXPECT_EQ(VoicesOf("Hit"), 1);
}

TEST_F(SoundTest, ANewMainTrackWaitsForTheOldOneToFadeOut) {
  AudioSourceUnit* unit = Sound().PlayMainAudio("MenuMusic", PlaybackSettings::DefaultLoop());
  ASSERT_EQ(unit, &Pool().TrackUnitFirst());
  world.Step();

  EXPECT_EQ(Sound().PlayMainAudio("Nope"), nullptr);  // the pending track is not replaced by nothing
  // Asking for the track that is already playing returns its unit without restarting it; the start
  // count of 2 at the end confirms this.
  EXPECT_EQ(Sound().PlayMainAudio("MenuMusic"), unit);
  EXPECT_EQ(Sound().PlayMainAudio("GameMusic", PlaybackSettings(true, 0.5f)), unit);
  int frames = 0;
  float lastVolume = unit->Source()->Volume();
  // The unit keeps the old name until the fade ends. The cap of 20 frames turns a fade that never
  // ends into a failed range check below instead of a hang.
  while (unit->Name() == "MenuMusic" && frames < 20) {
    ASSERT_EQ(VoicesOf("GameMusic"), 0);
    world.Step();
    ++frames;
    // The frame that swaps the clip also sets the new volume of 0.5, so the falling check applies
    // only while the old name remains.
    if (unit->Name() == "MenuMusic") {
      EXPECT_LT(unit->Source()->Volume(), lastVolume);
      lastVolume = unit->Source()->Volume();
    }
  }
  EXPECT_GE(frames, 4);
  EXPECT_LE(frames, 6);
  EXPECT_EQ(VoicesOf("MenuMusic"), 0);
  EXPECT_EQ(VoicesOf("GameMusic"), 1);
  EXPECT_FLOAT_EQ(unit->Source()->Volume(), 0.5f);
  EXPECT_TRUE(unit->Source()->Loop());
  EXPECT_EQ(world.GetAudioBackend().StartedCount(), 2);
}

TEST_F(SoundTest, AStopDuringAFadeIsIgnored) {
  AudioSourceUnit* unit = Sound().PlayMainAudio("GameMusic");
  Sound().StopMainAudio();
  world.Step();
  const float fading = unit->Source()->Volume();
  // An immediate stop would normally free the unit at once; during a fade it changes neither the
  // state nor the volume, and the fade runs to its end.
  unit->Stop(false);
  EXPECT_TRUE(unit->IsStopping());
  EXPECT_TRUE(unit->IsPlaying());
  EXPECT_FLOAT_EQ(unit->Source()->Volume(), fading);
  world.Step(8);
  EXPECT_TRUE(unit->IsFree());
}

TEST_F(SoundTest, ParallelTracksRestartTheirOwnClipAndStopByName) {
  AudioSourceUnit* main = Sound().PlayMainAudio("GameMusic", PlaybackSettings::DefaultLoop());
  AudioSourceUnit* parallel = Sound().PlayAudioInParallel("MenuMusic", PlaybackSettings::DefaultLoop());
  ASSERT_NE(parallel, nullptr);
  EXPECT_NE(parallel, main);
  EXPECT_EQ(Sound().PlayAudioInParallel("MenuMusic", PlaybackSettings::DefaultLoop()), parallel);
  EXPECT_EQ(VoicesOf("MenuMusic"), 1);

  Sound().StopParallelAudio("MenuMusic");
  EXPECT_TRUE(parallel->IsStopping());
  EXPECT_FALSE(main->IsStopping());
  // Unlike the stop by name, this call reaches the main track as well, so both voices are gone
  // after the fade.
  Sound().StopEveryParallelAudio();
  EXPECT_TRUE(main->IsStopping());
  world.Step(8);
  EXPECT_TRUE(Voices().empty());
}

TEST_F(SoundTest, PauseHoldsEveryBusyUnitUntilResumed) {
  AudioSourceUnit* music = Sound().PlayMainAudio("GameMusic", PlaybackSettings::DefaultLoop());
  AudioSourceUnit* effect = Sound().PlayControllableSfx("KatanaSwing", PlaybackSettings::DefaultLoop());
  Sound().PauseAll();
  ASSERT_EQ(Voices().size(), 2u);
  for (const auto& voice : Voices()) EXPECT_TRUE(voice.paused);
  // A paused unit still counts as busy. Otherwise the click played during the pause could take
  // over the effect's unit and there would be nothing left to resume.
  EXPECT_FALSE(music->IsFree());
  EXPECT_FALSE(effect->IsFree());

  AudioSourceUnit* during = Sound().PlaySxf("ButtonClick");
  EXPECT_NE(during, effect);

  world.Step(30);
  Sound().ResumeAll();
  for (const auto& voice : Voices()) EXPECT_FALSE(voice.paused);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_TRUE(effect->IsPlaying());
}

TEST_F(SoundTest, NameListsStartWithTheEmptyChoice) {
  const std::vector<std::string> tracks = SoundManager::AvailableTracksNames();
  EXPECT_EQ(tracks, (std::vector<std::string>{"", "GameMusic", "MenuMusic"}));
  const std::vector<std::string> effects = SoundManager::AvailableEffectsNames();
  ASSERT_FALSE(effects.empty());
  EXPECT_EQ(effects.front(), "");
  EXPECT_NE(std::find(effects.begin(), effects.end(), "CoinPickup"), effects.end());
  // The sound named in the settings has to be one of the offered choices.
  EXPECT_NE(std::find(effects.begin(), effects.end(), SoundSettings::Instance().ReviveTimerChangeValueSound),
            effects.end());
}

TEST(SoundDatabaseTest, ALaterClipWithTheSameNameWins) {
  testing_support::TestWorld world;
  engine::Resources& resources = world.GetResources();
  SoundDatabase database;
  auto first = std::make_shared<engine::AudioClip>();
  // Both paths end in "Hit", so the two clips compete for one name; the later entry in the list
  // takes it.
  first->SetResourcePath("Other/Hit");
  const auto second = resources.Load<engine::AudioClip>("Sounds/Hit");
  database.soundEffects = {first, second};
  database.audioTracks = {resources.Load<engine::AudioClip>("Sounds/GameMusic")};
  // Runs after both lists are filled, since lookups by name depend on it. Effects and tracks stay
  // separate: a name from one list is not found under the other type.
  database.Initialize();
  EXPECT_EQ(database.GetAudio(ClipType::Sfx, "Hit"), second);
  EXPECT_EQ(database.GetAudio(ClipType::AudioTrack, "Hit"), nullptr);
  EXPECT_EQ(database.GetAudio(ClipType::Sfx, "GameMusic"), nullptr);
  EXPECT_NE(database.GetAudio(ClipType::AudioTrack, "GameMusic"), nullptr);
}

}  // namespace
