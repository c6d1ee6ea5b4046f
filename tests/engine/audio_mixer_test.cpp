/*
 * Checks how the mixer turns decibels into linear gain and how that gain builds up along a tree of
 * groups. The first tests assemble mixers in code and change exposed volumes by parameter name.
 * The AuthoredMixer fixture writes JSON into a temporary folder and loads it through Resources,
 * covering both a sound tree and trees that need repair.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "support/log_capture.h"
#include "support/test_world.h"

namespace {

using engine::AudioMixer;
using engine::DecibelsToGain;
using testing_support::ScopedLogCapture;

TEST(AudioMixer, DecibelsMapToLinearGain) {
  struct Case {
    const char* name;
    float decibels;
    float gain;
    float tolerance;
  };
  // The expected gain is 10^(dB/20): -20 gives 0.1 and -79.9 gives about 0.000101. From -80 down
  // the result must be exactly zero, hence the zero tolerance, and the top is held at 10, which is
  // +20 dB. NAN has to come out as silence.
  const Case cases[] = {
      {"unity", 0.0f, 1.0f, 1e-6f},
      {"half", -6.0f, 0.5f, 0.005f},
      {"tenth", -20.0f, 0.1f, 1e-6f},
      {"floor is silent", -80.0f, 0.0f, 0.0f},
      {"below the floor", -200.0f, 0.0f, 0.0f},
      {"just above the floor", -79.9f, 1.0116e-4f, 1e-6f},
      {"boost", 6.0f, 1.995f, 0.005f},
      {"boost is capped", 60.0f, 10.0f, 1e-4f},
      {"not a number", NAN, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(DecibelsToGain(c.decibels), c.gain, c.tolerance);
  }
}

TEST(AudioMixer, GroupGainMultipliesDownTheTree) {
  auto mixer = AudioMixer::Create("MasterVolume");
  auto music = mixer->AddGroup("Music", {}, "MusicVolume");
  auto stems = mixer->AddGroup("Stems", music);
  auto effects = mixer->AddGroup("Effects", mixer->Root(), "EffectsVolume");
  EXPECT_FLOAT_EQ(stems.Gain(), 1.0f);

  ASSERT_TRUE(mixer->SetFloat("MasterVolume", -6.0f));
  ASSERT_TRUE(mixer->SetFloat("MusicVolume", -6.0f));
  // Decibels add along the chain: -6 for the master and -6 for the music make -12, and 10^(-12/20)
  // is about 0.251. Effects hangs directly under the root, so it gets a single -6, about 0.501.
  EXPECT_NEAR(music.Gain(), 0.251f, 0.002f);
  EXPECT_NEAR(stems.Gain(), 0.251f, 0.002f);  // unexposed, unity: only the chain above
  EXPECT_NEAR(effects.Gain(), 0.501f, 0.002f);

  ASSERT_TRUE(mixer->SetFloat("MasterVolume", -80.0f));
  // A root at the floor contributes a factor of exactly 0, so everything below it is compared
  // without a tolerance.
  EXPECT_EQ(effects.Gain(), 0.0f);
  EXPECT_EQ(stems.Gain(), 0.0f);
  EXPECT_EQ(engine::AudioMixerGroup().Gain(), 1.0f);  // no group: straight out
}

TEST(AudioMixer, ExposedParametersSetGetClear) {
  auto mixer = AudioMixer::Create();
  float value = 1.0f;
  // With no name given to Create, the root's volume is exposed as "Master" and starts at 0 dB.
  ASSERT_TRUE(mixer->GetFloat("Master", value));
  EXPECT_EQ(value, 0.0f);

  struct Case {
    float set;
    float read;
  };
  // Values are clamped when stored, to the range -80 to 20, so GetFloat returns the clamped number
  // and not the one passed in.
  for (const Case& c : {Case{-12.5f, -12.5f}, Case{-500.0f, -80.0f}, Case{90.0f, 20.0f}}) {
    SCOPED_TRACE(c.set);
    ASSERT_TRUE(mixer->SetFloat("Master", c.set));
    ASSERT_TRUE(mixer->GetFloat("Master", value));
    EXPECT_EQ(value, c.read);
  }
  // Clearing brings back the starting 0 dB in place of the last value set, which was 20.
  ASSERT_TRUE(mixer->ClearFloat("Master"));
  ASSERT_TRUE(mixer->GetFloat("Master", value));
  EXPECT_EQ(value, 0.0f);

  ScopedLogCapture log;
  EXPECT_FALSE(mixer->SetFloat("Nope", -10.0f));
  EXPECT_FALSE(mixer->GetFloat("Nope", value));
  // The two failed calls on the same unknown name add up to a single warning.
  EXPECT_EQ(log.Warnings(), 1);
  EXPECT_TRUE(log.Contains("\"Nope\""));
}

TEST(AudioMixer, FindsGroupsByNameOrPath) {
  auto mixer = AudioMixer::Create();
  auto main = mixer->AddGroup("Main");
  mixer->AddGroup("Additional", main);
  auto additional = mixer->AddGroup("Additional");

  const auto byName = mixer->FindMatchingGroups("Additional");
  ASSERT_EQ(byName.size(), 2u);
  // Matches come in the order the groups were added, so the one under Main is first and the one
  // under the root second.
  EXPECT_EQ(byName[1], additional);
  // A full path from the root singles out one of two groups that share a name.
  EXPECT_EQ(mixer->FindMatchingGroups("Master/Main/Additional").size(), 1u);
  EXPECT_TRUE(mixer->FindMatchingGroups("Missing").empty());
}

class AuthoredMixer : public ::testing::Test {
 protected:
  void Write(const std::string& path, const std::string& text) {
    const std::string file = folder_.Path() + "/Resources/" + path + ".json";
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    std::ofstream(file) << text;
  }
  std::shared_ptr<AudioMixer> Load(const std::string& path) { return resources_.Load<AudioMixer>(path); }

  // Declared before resources_, which takes this folder's path when it is constructed.
  testing_support::TempFolder folder_;
  testing_support::TestWorld world_;
  engine::Resources resources_{folder_.Path()};
};

TEST_F(AuthoredMixer, LoadsGroupsWithVolumesAndParameters) {
  Write("Audio/Tracks", R"({"type": "AudioMixer", "fields": {"_groups": [
      {"_name": "Master", "_exposedVolume": "Master"},
      {"_name": "Main", "_parent": "Master", "_volume": -6},
      {"_name": "Additional", "_parent": "Main", "_exposedVolume": "AdditionalVolume"}]}})");
  ScopedLogCapture log;
  auto mixer = Load("Audio/Tracks");
  ASSERT_TRUE(mixer);
  const auto groups = mixer->FindMatchingGroups("Additional");
  ASSERT_EQ(groups.size(), 1u);
  // The -6 comes from Main, the parent; Master and Additional have no authored volume and stay at
  // unity, giving 10^(-6/20), about 0.501.
  EXPECT_NEAR(groups[0].Gain(), 0.501f, 0.002f);
  ASSERT_TRUE(mixer->SetFloat("Master", -80.0f));
  EXPECT_EQ(groups[0].Gain(), 0.0f);
  EXPECT_EQ(log.Errors() + log.Warnings(), 0);
}

TEST_F(AuthoredMixer, BadTreesAreReportedAndRepaired) {
  Write("Audio/Orphan", R"({"type": "AudioMixer", "fields": {"_groups": [
      {"_name": "Master", "_exposedVolume": "Master"},
      {"_name": "Lost", "_parent": "Nowhere"}]}})");
  Write("Audio/Empty", R"({"type": "AudioMixer", "fields": {"_groups": []}})");
  ScopedLogCapture log;

  auto orphan = Load("Audio/Orphan");
  ASSERT_TRUE(orphan);
  const auto lost = orphan->FindMatchingGroups("Master/Lost");
  ASSERT_EQ(lost.size(), 1u);  // put under the root
  orphan->SetFloat("Master", -80.0f);
  // Silencing the root reaches the group, which shows it was really attached there and not merely
  // listed under that path.
  EXPECT_EQ(lost[0].Gain(), 0.0f);
  EXPECT_EQ(log.CountContaining("\"Nowhere\""), 1);

  auto empty = Load("Audio/Empty");
  ASSERT_TRUE(empty);
  // An empty group list still yields a usable mixer with a root named Master.
  EXPECT_EQ(empty->FindMatchingGroups("Master").size(), 1u);
  // The capture spans both loads, so this is the total for the two bad files.
  EXPECT_EQ(log.Errors(), 2);
}

}  // namespace
