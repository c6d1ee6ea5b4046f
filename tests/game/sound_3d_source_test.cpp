/*
 * Checks how a sound placed in the world gets louder and quieter with distance, and when it gives
 * its audio unit back. The fixture registers a movable centre object with the game container, then
 * places speakers at the origin whose box width sets how far they are heard. A world step starts a
 * speaker and later updates its volume from the centre's distance. Tests find the unit in the
 * sound manager's shared pool by clip name, then follow its volume and its playing, stopping or
 * free state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_container.h"
#include "engine/physics/box_collider.h"
#include "presentation/sound/sound_3d_sfx_source.h"
#include "presentation/sound/sound_manager.h"
#include "support/log_capture.h"
#include "support/set_field.h"
#include "support/test_world.h"

namespace {

class Sound3dSourceTest : public ::testing::Test {
 protected:
  Sound3dSourceTest() {
    engine::SceneObject& container = world.GetWorld().CreateObject("GameContainer");
    testing_support::SetField(container.AddComponent<GameContainer>(), "_playableGameCenterPoint",
                              engine::Ref<engine::SceneObject>(&centre));
  }

  // A speaker at the origin whose collider is `width` wide along x.
  Sound3dSfxSource& PlaceSpeaker(float width, bool loop, std::vector<std::string> sounds = {"KatanaSwing"}) {
    engine::SceneObject& speaker = world.GetWorld().CreateObject("Speaker");
    auto& collider = speaker.AddComponent<engine::BoxCollider>();
    collider.SetSize({width, 1.0f, 1.0f});
    collider.SetTrigger(true);
    auto& source = speaker.AddComponent<Sound3dSfxSource>();
    testing_support::SetField(source, "_sourceCollider", engine::Ref<engine::Collider>(&collider));
    testing_support::SetField(source, "_loop", loop);
    testing_support::SetField(source, "_sounds", std::move(sounds));
    // The private fields must be filled before this step: it is where the source takes its radius
    // from the collider and, when looping, starts to play.
    world.Step();
    return source;
  }

  AudioSourceUnit* Playing(const std::string& clip) {
    return SoundManager::Instance().Pool().FindPlaying(ClipType::Sfx, clip);
  }

  testing_support::TestWorld world;
  // Has to stay below `world`: members are built in the order they are declared, and this one is
  // created by it.
  engine::SceneObject& centre = world.GetWorld().CreateObject("PlayableCentre");
};

TEST_F(Sound3dSourceTest, LoudnessFollowsTheCurveOfClosenessWithinHalfTheColliderWidth) {
  Sound3dSfxSource& source = PlaceSpeaker(10.0f, true);
  EXPECT_FLOAT_EQ(source.Size(), 5.0f);
  // The box only serves to measure the radius and is switched off once that is done.
  EXPECT_FALSE(source.GetSceneObject().GetComponent<engine::BoxCollider>()->Enabled());
  AudioSourceUnit* unit = Playing("KatanaSwing");
  ASSERT_NE(unit, nullptr);  // a looping source starts by itself
  EXPECT_TRUE(unit->Source()->Loop());

  struct Case {
    float distance;
    float volume;
  };
  // Volume here is 1 - distance / 5, held at 0 from the radius outwards. At 2.5 that is 0.5, at 4
  // it is 0.2, and at 9 the formula would give -0.8, so 0 is expected.
  for (const Case c : {Case{0.0f, 1.0f}, Case{2.5f, 0.5f}, Case{4.0f, 0.2f}, Case{5.0f, 0.0f}, Case{9.0f, 0.0f}}) {
    SCOPED_TRACE(c.distance);
    // Moves along z although the width was measured along x: the radius counts in other directions
    // too.
    centre.GetTransform().SetPosition({0.0f, 0.0f, c.distance});
    world.Step();
    EXPECT_NEAR(unit->Source()->Volume(), c.volume, 1e-5f);
    EXPECT_NEAR(source.Volume(), c.volume, 1e-5f);
  }
  EXPECT_TRUE(unit->IsPlaying());  // silent far away, but still playing
}

TEST_F(Sound3dSourceTest, StopAndDestroyFreeTheUnitAtOnce) {
  Sound3dSfxSource& source = PlaceSpeaker(10.0f, true);
  AudioSourceUnit* unit = Playing("KatanaSwing");
  ASSERT_NE(unit, nullptr);
  source.Stop();
  EXPECT_TRUE(unit->IsFree());

  // Playing again gives Destroy a live sound to release; the unit freed by Stop would pass the
  // last check whatever Destroy did.
  source.Play();
  unit = Playing("KatanaSwing");
  ASSERT_NE(unit, nullptr);
  world.GetWorld().Destroy(source.GetSceneObject());
  world.Step();
  EXPECT_TRUE(unit->IsFree());
}

TEST_F(Sound3dSourceTest, ReplayingFadesTheOldSoundAndHoldsTheNewOne) {
  Sound3dSfxSource& source = PlaceSpeaker(10.0f, true);
  AudioSourceUnit* first = Playing("KatanaSwing");
  ASSERT_NE(first, nullptr);
  source.Play();
  EXPECT_TRUE(first->IsStopping());
  // The lookup passes over the unit that is fading out, so for a while the one clip occupies two
  // units.
  AudioSourceUnit* second = Playing("KatanaSwing");
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  world.Step(8);
  EXPECT_TRUE(first->IsFree());
  EXPECT_TRUE(second->IsPlaying());
}

TEST_F(Sound3dSourceTest, AFinishedSoundIsLetGoAndItsUnitIsNotTouchedAgain) {
  Sound3dSfxSource& source = PlaceSpeaker(10.0f, false, {"CoinPickup"});
  EXPECT_EQ(Playing("CoinPickup"), nullptr);  // only looping sources start by themselves
  source.Play();
  AudioSourceUnit* unit = Playing("CoinPickup");
  ASSERT_NE(unit, nullptr);

  world.StepRealSeconds(0.6);  // the clip lasts 0.4 s
  ASSERT_TRUE(unit->IsFree());
  // The pool must hand out the very same unit, or the volume check below would say nothing about
  // the old source.
  ASSERT_EQ(SoundManager::Instance().PlaySxf("CoinPickup"), unit);  // another player takes the unit
  // Far beyond the radius of 5, so a source still holding the unit would set it to 0 on the next
  // step; 1 shows it has let go.
  centre.GetTransform().SetPosition({0.0f, 0.0f, 100.0f});
  world.Step();
  EXPECT_FLOAT_EQ(unit->Source()->Volume(), 1.0f);
}

TEST_F(Sound3dSourceTest, WithoutSoundsOrRadiusNothingIsHeard) {
  Sound3dSfxSource& mute = PlaceSpeaker(10.0f, true, {});
  EXPECT_TRUE(SoundManager::Instance().Pool().Units(ClipType::Sfx).front()->IsFree());
  mute.Play();
  EXPECT_TRUE(SoundManager::Instance().Pool().Units(ClipType::Sfx).front()->IsFree());

  testing_support::ScopedLogCapture log;
  // Zero width means a radius of 0, with no distance to measure closeness against. The source
  // warns once and still plays, at volume 0.
  Sound3dSfxSource& flat = PlaceSpeaker(0.0f, true);
  EXPECT_EQ(log.Warnings(), 1);
  ASSERT_NE(Playing("KatanaSwing"), nullptr);
  EXPECT_FLOAT_EQ(flat.Volume(), 0.0f);
}

}  // namespace
