// The figures' hit and death reactions through their real animators: a hit
// that leaves a character alive flinches its upper body; a death by emptied
// health plays the fall to the ground before the body goes limp, while the
// kills with their own look (ragdoll, splat, cut) and a plain dispose let go
// at once.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "characters/animation/character_animation_controller.h"
#include "characters/character_base.h"
#include "characters/health/damage_info.h"
#include "characters/health/health_component.h"
#include "core/delay_manager.h"
#include "engine/animation/animation.h"
#include "engine/assets/instantiate.h"
#include "engine/physics/physics.h"
#include "support/log_capture.h"
#include "support/test_world.h"

namespace {

using testing_support::ScopedLogCapture;
using testing_support::TestWorld;

// The characters that must play the fall when their health runs out. The player is among them,
// although it is missing from the list below.
constexpr const char* kCharacters[] = {"PlayerThirdPerson", "KatanaEnemy", "GunEnemy", "Hostage"};
// The player never flinches: its katana cuts by contact, so a strike must not be cut short.
constexpr const char* kFlinching[] = {"KatanaEnemy", "GunEnemy", "Hostage"};

class FiguresReactions : public ::testing::Test {
 protected:
  // Called only to bring the delay manager up before the first character is spawned.
  FiguresReactions() { DelayManager::Instance(); }

  // The character is stepped once, initialised and then given five frames, so that its animator is
  // running before a test looks at it. The checks are EXPECTs because the method returns a
  // reference.
  CharacterBase& Spawn(const std::string& prefab) {
    auto figure = world_.GetResources().LoadTemplate("Prefabs/Characters/" + prefab);
    EXPECT_TRUE(figure) << prefab;
    engine::SceneObject& object = engine::Instantiate(*figure);
    world_.Step();
    auto* character = object.GetComponent<CharacterBase>();
    EXPECT_TRUE(character) << prefab;
    character->Initialize();
    world_.Step(5);
    return *character;
  }
  static engine::Animator& AnimatorOf(CharacterBase& character) {
    return *character.GetSceneObject().GetComponentInChildren<engine::Animator>();
  }
  // The path starts below the Rig object under the animator, as in Hips/Spine/Chest.
  static engine::Transform& Bone(CharacterBase& character, const std::string& path) {
    engine::Transform* bone = AnimatorOf(character).GetTransform().Find("Rig/" + path);
    EXPECT_TRUE(bone) << path;
    return *bone;
  }
  static std::string State(engine::Animator& animator, int layer) {
    return animator.GetCurrentAnimatorStateInfo(layer).name;
  }
  // Steps until `layer` plays `state`, at most `frames` frames; the frames taken.
  int StepUntil(engine::Animator& animator, int layer, const std::string& state, int frames) {
    int taken = 0;
    while (State(animator, layer) != state && taken < frames) {
      world_.Step();
      ++taken;
    }
    // Returns 0 if the state is already playing. A state reached on the very last frame gives the
    // same number as one never reached, so callers ask for less than `frames`.
    return taken;
  }
  // The share is of the starting health, not of what is left: two hits of 0.3 ask for 0.6 of it
  // together, and a hit of 1.0 is enough to kill from any level.
  static void Hurt(CharacterBase& character, float share) {
    DamageInfo hit;
    hit.Damage = character.HealthComponent()->StartHealth() * share;
    character.HealthComponent()->TryDamage(hit);
  }

  TestWorld world_;
};

TEST_F(FiguresReactions, AHitThatLeavesThemAliveFlinchesTheUpperBodyOnly) {
  for (const char* prefab : kFlinching) {
    SCOPED_TRACE(prefab);
    ScopedLogCapture log;
    CharacterBase& character = Spawn(prefab);
    engine::Animator& animator = AnimatorOf(character);
    // For these characters the reactions play on the last layer, which rests in Empty.
    const int reaction = animator.LayerCount() - 1;
    const std::string base = State(animator, 0);
    ASSERT_EQ(State(animator, reaction), "Empty");
    world_.Step(3);
    // The poses are read just before the hit, so that the changes measured below come from the
    // flinch and not from getting into the idle.
    const glm::quat chestBefore = Bone(character, "Hips/Spine/Chest").LocalRotation();
    const glm::quat thighBefore = Bone(character, "Hips/UpperLegL").LocalRotation();
    const glm::quat armBefore = Bone(character, "Hips/Spine/Chest/UpperArmR").LocalRotation();

    Hurt(character, 0.3f);
    ASSERT_TRUE(character.IsAlive());
    ASSERT_LT(StepUntil(animator, reaction, "Hit", 5), 5);
    world_.Step(6);  // into the flinch
    const glm::quat chestHit = Bone(character, "Hips/Spine/Chest").LocalRotation();
    // The dot product of two rotations is the cosine of half the angle between them, so below
    // 0.995 means a turn of more than about 11 degrees. Above 0.999, asked of the thigh, means
    // less than about 5, and above 0.99, asked of the arm, less than about 16.
    EXPECT_LT(std::abs(glm::dot(chestBefore, chestHit)), 0.995f) << "the chest jerks back";
    EXPECT_GT(std::abs(glm::dot(thighBefore, Bone(character, "Hips/UpperLegL").LocalRotation())), 0.999f)
        << "the legs keep what they were doing";
    EXPECT_GT(std::abs(glm::dot(armBefore, Bone(character, "Hips/Spine/Chest/UpperArmR").LocalRotation())), 0.99f)
        << "the arms stay as they were, never dropping to the bind pose";
    EXPECT_EQ(State(animator, 0), base);

    // The layer must be back in Empty before the next hit, or finding Hit again would prove
    // nothing.
    ASSERT_LT(StepUntil(animator, reaction, "Empty", 60), 60) << "the flinch is short";
    Hurt(character, 0.3f);
    EXPECT_LT(StepUntil(animator, reaction, "Hit", 5), 5) << "every hit flinches again";
    EXPECT_TRUE(animator.Enabled());
    for (const auto& line : log.Lines()) ADD_FAILURE() << line.text;
    character.Dispose();
    // Removed before the next prefab is spawned, so that no two characters share the scene.
    engine::Destroy(character.GetSceneObject());
    world_.Step();
  }
}

TEST_F(FiguresReactions, ThePlayerTakesAHitWithoutBreakingItsStrike) {
  CharacterBase& player = Spawn("PlayerThirdPerson");
  engine::Animator& animator = AnimatorOf(player);
  // The player's animator has no such parameter, so a hit has nothing to set off in it.
  EXPECT_FALSE(animator.HasParameter("Hit"));
  animator.SetBool("Attack", true);
  world_.Step(4);
  // The player's last layer holds its strike, where the flinching characters have their reactions.
  const std::string strike = State(animator, animator.LayerCount() - 1);
  ASSERT_EQ(strike, "DefaultAttack");
  Hurt(player, 0.3f);
  world_.Step(2);
  EXPECT_EQ(State(animator, animator.LayerCount() - 1), strike) << "the strike goes on";
}

TEST_F(FiguresReactions, EmptiedHealthPlaysTheFallBeforeTheBodyGoesLimp) {
  for (const char* prefab : kCharacters) {
    SCOPED_TRACE(prefab);
    ScopedLogCapture log;
    CharacterBase& character = Spawn(prefab);
    engine::Animator& animator = AnimatorOf(character);
    // Taken while the character stands, so that the height after the fall can be judged against
    // each figure's own size.
    const float headStanding = Bone(character, "Hips/Spine/Chest/Head").Position().y;
    Hurt(character, 0.5f);  // a hit first: the death takes over its flinch
    world_.Step(2);

    Hurt(character, 1.0f);
    ASSERT_FALSE(character.IsAlive());
    EXPECT_EQ(character.HealthComponent()->KilledType(), CharacterKillType::HealthEnd);
    EXPECT_TRUE(animator.Enabled()) << "the animator still plays the fall";
    EXPECT_TRUE(character.CharacterAnimationController()->IsPlayingDeath());
    // The layers above the base one must be faded out at once, or a flinch or an aim would still
    // show over the fall.
    for (int layer = 1; layer < animator.LayerCount(); ++layer) EXPECT_EQ(animator.GetLayerWeight(layer), 0.0f);
    ASSERT_LT(StepUntil(animator, 0, "Death", 10), 10);

    int frames = 0;
    // Waits for the clip to switch the animator off, with a limit of 240 frames so that a fall
    // that never ends fails the test and does not hang it.
    while (animator.Enabled() && frames < 240) {
      world_.Step();
      ++frames;
    }
    EXPECT_FALSE(animator.Enabled()) << "the clip ended and let go";
    // Together with the next line this holds the fall between 40 and 90 frames, counted from the
    // moment the Death state was reached.
    EXPECT_GT(frames, 40) << "the fall is seen";
    EXPECT_LT(frames, 90) << "once it lies, it lets go";
    EXPECT_LT(Bone(character, "Hips/Spine/Chest/Head").Position().y, headStanding * 0.5f) << "lying on the ground";
    // The animator has let go, so the ragdoll must now be driving the body.
    EXPECT_TRUE(character.GetSceneObject().GetComponentInChildren<engine::Ragdoll>(true)->IsSimulated());
    for (const auto& line : log.Lines()) ADD_FAILURE() << line.text;
    engine::Destroy(character.GetSceneObject());  // the player's blades would cut the next one
    world_.Step();
  }
}

TEST_F(FiguresReactions, KillsWithTheirOwnLookAndADisposeLetGoAtOnce) {
  struct Case {
    const char* what;
    std::function<void(CharacterBase&)> end;
  };
  // Three forced kills with types other than HealthEnd, and a dispose of a character that is still
  // alive. None of them may play the fall.
  const Case cases[] = {
      {"a kill zone's ragdoll", [](CharacterBase& c) { c.HealthComponent()->ForceKill(CharacterKillType::Ragdoll); }},
      {"a splat", [](CharacterBase& c) { c.HealthComponent()->ForceKill(CharacterKillType::Splat); }},
      {"a cut", [](CharacterBase& c) { c.HealthComponent()->ForceKill(CharacterKillType::Cutting); }},
      {"the level tearing down a living one", [](CharacterBase& c) { c.Dispose(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CharacterBase& character = Spawn("KatanaEnemy");
    engine::Animator& animator = AnimatorOf(character);
    c.end(character);
    // No frame is stepped after the end, so the animator has to be switched off within the call
    // itself.
    EXPECT_FALSE(animator.Enabled());
    EXPECT_FALSE(character.CharacterAnimationController()->IsPlayingDeath());
    // A few frames more, so that a Death state entered late would be caught too.
    world_.Step(5);
    EXPECT_NE(State(animator, 0), "Death");
  }
}

}  // namespace
