/*
 * Exercises audio sources against a backend that records voices without making sound. A test sets
 * up a source, steps the world a number of frames, then compares the source's answers with the
 * voice's gain, pan and position in the backend. Frames last 1/60 s, and a newly started voice
 * does not advance in its first one, so n steps after Play give n - 1 frames of sound. The last
 * tests load shipped and hand-written assets through Resources, up to a prefab that plays by
 * itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string_view>

#include "audio_test_clips.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/template.h"
#include "engine/audio/audio.h"
#include "engine/audio/null_audio_backend.h"
#include "support/log_capture.h"
#include "support/test_world.h"

namespace {

using engine::AudioSource;
using engine::NullAudioBackend;
using testing_support::ScopedLogCapture;

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSource& MakeSource(const char* name = "Speaker") {
    return engine::CreateSceneObject(name).AddComponent<AudioSource>();
  }
  const NullAudioBackend& Backend() { return world_.GetAudioBackend(); }
  const NullAudioBackend::Voice& OnlyVoice() {
    // Reports a wrong count without stopping, because gtest's ASSERT macros cannot be used in a
    // function that returns a value. Callers need at least one voice to exist, since front() on an
    // empty list is undefined. The reference points into the backend's own list.
    EXPECT_EQ(Backend().Voices().size(), 1u);
    return Backend().Voices().front();
  }

  audio_test::ClipFolder clips_;
  testing_support::TestWorld world_;
};

TEST_F(AudioSourceTest, OneShotClipEndsOnTimeAndLoopKeepsGoing) {
  auto clip = clips_.Clip("Half", 0.5);  // 30 frames at 1/60 s
  AudioSource& once = MakeSource("Once");
  AudioSource& looping = MakeSource("Loop");
  once.SetClip(clip);
  looping.SetClip(clip);
  looping.SetLoop(true);
  once.Play();
  looping.Play();
  world_.Step(29);
  EXPECT_TRUE(once.IsPlaying());
  EXPECT_NEAR(once.Time(), 28.0f / 60.0f, 1e-4f);  // the starting frame is not heard yet
  world_.Step(2);
  // 31 steps make 30 frames heard, exactly the half second of the clip, so the voice has ended and
  // its time reads 0 again.
  EXPECT_FALSE(once.IsPlaying());
  EXPECT_EQ(once.Time(), 0.0f);
  EXPECT_TRUE(looping.IsPlaying());
  // The loop has just wrapped, so its position is within a frame of the start.
  EXPECT_NEAR(looping.Time(), 0.0f, 1.0f / 60.0f + 1e-4f);

  // Turning the loop off lets the pass in progress finish.
  looping.SetLoop(false);
  // The new pass is less than one frame in, so 25 more frames stay inside the 30-frame clip and
  // the next 6 carry it past the end.
  world_.Step(25);
  EXPECT_TRUE(looping.IsPlaying());
  world_.Step(6);
  EXPECT_FALSE(looping.IsPlaying());
  EXPECT_TRUE(Backend().Voices().empty());
}

TEST_F(AudioSourceTest, SoundIgnoresTheTimeScale) {
  AudioSource& source = MakeSource();
  source.SetClip(clips_.Clip("Short", 0.25));
  // Zero would freeze anything driven by scaled time; the clip must run out all the same.
  world_.GetTime().SetTimeScale(0.0f);
  source.Play();
  // A quarter second is 15 frames, plus the silent starting frame, with one step to spare.
  world_.Step(17);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndLeaveTheMainClipAlone) {
  auto hit = clips_.Clip("Hit", 0.1);
  AudioSource& source = MakeSource();
  source.SetClip(clips_.Clip("Music", 2.0));
  source.SetVolume(0.5f);
  source.Play();
  source.PlayOneShot(hit);
  world_.Step(3);
  source.PlayOneShot(hit, 0.5f);
  // In starting order: the music, the first hit, the second hit. The indices below depend on it.
  ASSERT_EQ(Backend().Voices().size(), 3u);
  EXPECT_FLOAT_EQ(Backend().Voices()[1].gain, 0.5f);
  EXPECT_FLOAT_EQ(Backend().Voices()[2].gain, 0.25f);  // scaled by the source's volume

  // A hit lasts 6 frames. The first has now had 8 steps and the second 5, of which 4 were heard.
  world_.Step(5);  // the first hit is over, the second still sounds
  EXPECT_EQ(Backend().Voices().size(), 2u);
  world_.Step(3);
  ASSERT_EQ(Backend().Voices().size(), 1u);
  // The survivor is the main clip, untouched by the one-shots that came and went.
  EXPECT_EQ(Backend().Voices()[0].clip, source.Clip()->ResourcePath());

  source.PlayOneShot(hit);
  source.Stop();  // takes the one-shots with it
  EXPECT_TRUE(Backend().Voices().empty());
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PlayingAgainRestartsAndReusesTheSource) {
  AudioSource& source = MakeSource();
  auto first = clips_.Clip("First", 1.0);
  auto second = clips_.Clip("Second", 1.0);
  source.SetClip(first);
  source.Play();
  world_.Step(10);
  source.Play();
  // Playing again replaces the voice instead of adding a second one, and the position is back at
  // zero without a step.
  EXPECT_EQ(OnlyVoice().position, 0.0);

  source.SetClip(second);  // a new clip stops the old one
  EXPECT_FALSE(source.IsPlaying());
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    source.Play();
    world_.Step(2);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(OnlyVoice().clip, second->ResourcePath());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
  }
  // Two starts of the first clip and three of the second; setting a clip does not start anything.
  EXPECT_EQ(Backend().StartedCount(), 5);
}

TEST_F(AudioSourceTest, PauseAndResume) {
  AudioSource& a = MakeSource("A");
  AudioSource& b = MakeSource("B");
  a.SetClip(clips_.Clip("A", 1.0));
  b.SetClip(clips_.Clip("B", 1.0));
  a.Play();
  b.Play();
  world_.Step(7);  // six frames heard
  engine::AudioSystem& audio = world_.GetAudio();

  // Two separate pauses: one over the whole system and one on b alone. Resuming the system must
  // not undo the second.
  audio.PauseAll();
  b.Pause();
  world_.Step(30);
  for (const auto& voice : Backend().Voices()) {
    EXPECT_TRUE(voice.paused);
    // Six frames at 1/60 s make 0.1 s, and the 30 steps since have added nothing.
    EXPECT_NEAR(voice.position, 0.1, 1e-6);
  }
  EXPECT_TRUE(a.IsPlaying());  // frozen, not free
  EXPECT_FALSE(b.IsPlaying());

  AudioSource& late = MakeSource("Late");
  late.SetClip(a.Clip());
  late.Play();
  EXPECT_TRUE(Backend().Voices().back().paused);  // waits for the resume too

  audio.ResumeAll();
  world_.Step(6);
  // A resumed voice moves on from the first step, unlike a new one: 0.1 s plus 6 frames is 0.2 s.
  EXPECT_NEAR(a.Time(), 0.2f, 1e-4f);
  EXPECT_NEAR(b.Time(), 0.1f, 1e-4f);  // still paused on its own
  EXPECT_NEAR(late.Time(), 5.0f / 60.0f, 1e-4f);  // from the frame after it was asked for
  b.UnPause();
  world_.Step(6);
  // b carries on from the 0.1 s where it was paused and gains just the 6 frames since UnPause.
  EXPECT_NEAR(b.Time(), 0.2f, 1e-4f);
  EXPECT_TRUE(b.IsPlaying());
}

TEST_F(AudioSourceTest, LoudnessFollowsVolumeMuteAndMixer) {
  auto mixer = engine::AudioMixer::Create();
  auto music = mixer->AddGroup("Music", {}, "MusicVolume");
  AudioSource& source = MakeSource();
  source.SetClip(clips_.Clip("Loop", 1.0));
  source.SetLoop(true);
  source.SetOutputAudioMixerGroup(music);
  source.SetVolume(0.8f);
  source.Play();
  // Play gives the voice its full gain at once, with no step in between.
  EXPECT_FLOAT_EQ(OnlyVoice().gain, 0.8f);

  mixer->SetFloat("MusicVolume", -6.0f);
  // The source is not told about a mixer change; the playing voice picks it up during the next
  // step.
  world_.Step();
  // Volume times group gain: 0.8 * 0.501 is about 0.401.
  EXPECT_NEAR(OnlyVoice().gain, 0.4f, 0.002f);
  mixer->SetFloat("Master", -80.0f);
  world_.Step();
  EXPECT_EQ(OnlyVoice().gain, 0.0f);
  EXPECT_TRUE(source.IsPlaying());  // muted through the mixer, still running

  mixer->SetFloat("Master", 0.0f);
  source.SetMute(true);
  // Mute and volume, being set on the source itself, reach the voice without a step.
  EXPECT_EQ(OnlyVoice().gain, 0.0f);
  source.SetMute(false);
  source.SetVolume(3.0f);
  EXPECT_NEAR(OnlyVoice().gain, 0.501f, 0.002f);  // volume clamps to 1
}

TEST(AudioRolloff, AttenuationByDistance) {
  using engine::AudioRolloff;
  struct Case {
    const char* name;
    AudioRolloff rolloff;
    float distance;
    float gain;
  };
  const Case cases[] = {
      {"log inside the minimum", AudioRolloff::Logarithmic, 0.5f, 1.0f},
      {"log at the minimum", AudioRolloff::Logarithmic, 1.0f, 1.0f},
      {"log twice as far", AudioRolloff::Logarithmic, 2.0f, 0.5f},
      {"log ten times as far", AudioRolloff::Logarithmic, 10.0f, 0.1f},
      {"log stops at the maximum", AudioRolloff::Logarithmic, 1000.0f, 0.05f},
      {"linear inside", AudioRolloff::Linear, 0.0f, 1.0f},
      {"linear halfway", AudioRolloff::Linear, 10.5f, 0.5f},
      {"linear at the maximum", AudioRolloff::Linear, 20.0f, 0.0f},
      {"linear beyond", AudioRolloff::Linear, 50.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The minimum is 1 and the maximum 20. Logarithmic gain is minimum / distance with the
    // distance held at the maximum, so 10 gives 0.1 and 1000 gives 1/20 = 0.05. Linear gain is (20
    // - distance) / 19, so 10.5 gives 0.5.
    EXPECT_NEAR(engine::DistanceAttenuation(c.rolloff, c.distance, 1.0f, 20.0f), c.gain, 1e-5f);
  }
}

TEST_F(AudioSourceTest, SpatialSourcesFadeAndPanAroundTheListener) {
  engine::SceneObject& ears = engine::CreateSceneObject("Ears");
  ears.AddComponent<engine::AudioListener>();
  AudioSource& source = MakeSource();
  source.SetClip(clips_.Clip("Hum", 1.0));
  source.SetLoop(true);
  source.SetRolloff(engine::AudioRolloff::Linear);
  source.SetMinDistance(1.0f);
  // With the minimum at 1 this makes a fade range of 10 units, so a source 6 units away sits at
  // (11 - 6) / 10 = 0.5.
  source.SetMaxDistance(11.0f);
  source.Play();

  struct Case {
    const char* name;
    glm::vec3 position;
    float blend;
    float gain;
    float pan;
  };
  // Blend moves gain from 1 towards the attenuated value and pan from 0 towards the full side. For
  // the half blend at distance 6 that gives (1 + 0.5) / 2 = 0.75 and a pan of 0.5.
  const Case cases[] = {
      {"flat ignores distance", {6, 0, 0}, 0.0f, 1.0f, 0.0f},
      {"right, halfway out", {6, 0, 0}, 1.0f, 0.5f, 1.0f},
      {"left, at the edge", {-11, 0, 0}, 1.0f, 0.0f, -1.0f},
      {"ahead, close", {0, 0, 1}, 1.0f, 1.0f, 0.0f},
      {"half blend", {6, 0, 0}, 0.5f, 0.75f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    source.GetTransform().SetPosition(c.position);
    source.SetSpatialBlend(c.blend);
    // Position and blend are turned into gain and pan during the step, so the checks have to come
    // after it.
    world_.Step();
    EXPECT_NEAR(OnlyVoice().gain, c.gain, 1e-5f);
    EXPECT_NEAR(OnlyVoice().pan, c.pan, 1e-5f);
  }

  // Turning the listener round swaps the sides.
  source.GetTransform().SetPosition({6, 0, 0});
  source.SetSpatialBlend(1.0f);
  // Half a turn about the vertical axis points the listener's right side at -x, so a source at +6
  // is now on its left.
  ears.GetTransform().SetRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
  world_.Step();
  EXPECT_NEAR(OnlyVoice().pan, -1.0f, 1e-5f);
  // With no listener left a spatial source is heard flat.
  engine::Destroy(ears);
  world_.Step(2);
  // At the same spot the linear fade gave 0.5; full gain means distance is no longer applied at
  // all.
  EXPECT_NEAR(OnlyVoice().gain, 1.0f, 1e-5f);
}

TEST_F(AudioSourceTest, MissingClipIsOneErrorAndSilence) {
  AudioSource& source = MakeSource();
  source.SetClip(clips_.Missing("Ghost"));
  ScopedLogCapture log;
  source.Play();
  source.Play();
  source.PlayOneShot(source.Clip());
  world_.Step();
  // Three requests for the same missing clip, through both Play and PlayOneShot, give one error in
  // total.
  EXPECT_EQ(log.Errors(), 1);
  EXPECT_TRUE(log.Contains("Ghost"));
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(Backend().Voices().empty());

  source.SetClip(nullptr);
  source.Play();  // no clip: nothing to say
  EXPECT_EQ(log.Errors(), 1);
}

TEST_F(AudioSourceTest, UnreadableFileIsReportedWithTheReason) {
  const std::string file = clips_.Path() + "/Broken.wav";
  // The explicit length of 20 keeps the zero bytes inside the literal. The result is a RIFF file
  // whose sole chunk is junk, so it opens but has no format to read.
  std::ofstream(file) << std::string_view("RIFF\x0c\0\0\0WAVEjunk\0\0\0\0", 20);
  AudioSource& source = MakeSource();
  source.SetClip(engine::AudioClip::FromFile(file));
  ScopedLogCapture log;
  source.Play();
  EXPECT_EQ(log.Errors(), 1);
  EXPECT_TRUE(log.Contains("Broken.wav"));
  // The reader's own reason has to reach the log together with the file name.
  EXPECT_TRUE(log.Contains("no fmt chunk"));
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, DisablingStopsAndPlayOnAwakeStartsAgain) {
  AudioSource& source = MakeSource();
  source.SetClip(clips_.Clip("Loop", 1.0));
  source.SetLoop(true);
  // Set after the component was created, so it takes effect the next time the source is enabled,
  // below.
  source.SetPlayOnAwake(true);
  source.Play();
  source.SetEnabled(false);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(Backend().Voices().empty());
  source.Play();  // a disabled source stays silent
  EXPECT_TRUE(Backend().Voices().empty());
  source.SetEnabled(true);
  // Enabling alone restarts the sound; the Play made while disabled was dropped and not kept for
  // later.
  EXPECT_TRUE(source.IsPlaying());

  engine::Destroy(source.GetSceneObject());
  // The voice must not outlive its object, even though the clip loops and would not end by itself.
  world_.Step();
  EXPECT_TRUE(Backend().Voices().empty());
}

TEST_F(AudioSourceTest, ShippedClipsAndMixersLoadByResourcePath) {
  ScopedLogCapture log;
  // Uses the world's own Resources and not the temporary clip folder, so this reads the assets
  // that ship with the game.
  auto clip = world_.GetResources().Load<engine::AudioClip>("Sounds/CoinPickup");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Name(), "CoinPickup");
  EXPECT_EQ(clip->Frequency(), 22050);
  EXPECT_EQ(clip->Channels(), 1);
  EXPECT_GT(clip->Length(), 0.1f);

  for (const char* path : {"Sounds/Mixers/MusicMixer", "Sounds/Mixers/EffectsMixer"}) {
    SCOPED_TRACE(path);
    auto mixer = world_.GetResources().Load<engine::AudioMixer>(path);
    ASSERT_TRUE(mixer);
    const auto additional = mixer->FindMatchingGroups("Additional");
    // Both mixers must have exactly one group of this name, reachable from an exposed Master
    // volume.
    ASSERT_EQ(additional.size(), 1u);
    EXPECT_TRUE(mixer->SetFloat("Master", -80.0f));
    EXPECT_EQ(additional[0].Gain(), 0.0f);
  }
  EXPECT_EQ(log.Errors() + log.Warnings(), 0);
}

TEST(AuthoredAudioSource, TemplateFieldsReachTheSource) {
  audio_test::ClipFolder assets;
  testing_support::TestWorld world;
  engine::Resources resources(assets.Path());
  // Puts the temporary folder's Resources in place as the engine's service, since the test's
  // assets exist only there.
  world.GetEngine().SetService<engine::Resources>(&resources);
  auto write = [&](const std::string& path, const std::string& text) {
    const std::string file = assets.Path() + "/Resources/" + path;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    std::ofstream(file) << text;
  };
  write("Sounds/Tone.json", R"({"type": "AudioClip"})");
  // Clip writes a real half-second file elsewhere; moving it next to Tone.json under the same base
  // name gives the asset its sound data.
  std::filesystem::rename(assets.Clip("Tone", 0.5)->FilePath(), assets.Path() + "/Resources/Sounds/Tone.wav");
  write("Audio/Sfx.json", R"({"type": "AudioMixer", "fields": {"_groups": [
      {"_name": "Master", "_exposedVolume": "Master", "_volume": -6}, {"_name": "Additional", "_parent": "Master"}]}})");
  write("Prefabs/Speaker.json", R"({"components": [{"type": "AudioSource", "fields": {
      "_clip": {"asset": "Sounds/Tone"}, "_output": {"_mixer": {"asset": "Audio/Sfx"}, "_group": "Additional"},
      "_volume": 0.5, "_loop": true, "_playOnAwake": true, "_spatialBlend": 1, "_rolloff": "Linear"}}]})");

  ScopedLogCapture log;
  auto speaker = resources.LoadTemplate("Prefabs/Speaker");
  ASSERT_TRUE(speaker);
  // Loading a template creates no objects; the source exists once Instantiate has run, with its
  // fields already filled from the prefab.
  AudioSource* source = engine::Instantiate(*speaker).GetComponent<AudioSource>();
  ASSERT_TRUE(source);
  EXPECT_EQ(source->Rolloff(), engine::AudioRolloff::Linear);
  // Nothing here calls Play, so _playOnAwake from the prefab must have started it.
  EXPECT_TRUE(source->IsPlaying());
  ASSERT_EQ(world.GetAudioBackend().Voices().size(), 1u);
  const auto& voice = world.GetAudioBackend().Voices().front();
  // A loaded clip is identified by its resource path, without folder or extension.
  EXPECT_EQ(voice.clip, "Sounds/Tone");
  EXPECT_TRUE(voice.loop);
  // Volume times the master's -6 dB: 0.5 * 0.501 is about 0.25. The source is fully spatial, but
  // the world has no listener, so distance takes nothing off.
  EXPECT_NEAR(voice.gain, 0.25f, 0.002f);
  // The capture began before the load, so a field or asset name that logged a complaint on the way
  // would show up here.
  EXPECT_EQ(log.Errors() + log.Warnings(), 0);
}

}  // namespace
