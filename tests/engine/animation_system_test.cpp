// The frame's animation phase: update modes, time scale 0, enabling and
// disabling animators, and colour gradients.
#include "animation_rig.h"
#include "support/log_capture.h"

namespace animation_test {
namespace {

class AnimationSystemTest : public AnimationTest {
 protected:
  // The base constructor has already made the controller and its layer, so the state can be added
  // here. Spending the empty first frame now lets the tests turn step counts directly into
  // seconds.
  AnimationSystemTest() {
    Base().states = {State("Loop", LineClip("Loop", 1.0f, 0, 1))};
    world.Step();  // the first frame has no delta
  }
};

TEST_F(AnimationSystemTest, UnscaledAnimatorsKeepPlayingAtTimeScaleZero) {
  MakeAnimator();
  engine::SceneObject& panel = world.GetWorld().CreateObject("Panel");
  // The panel has its own "Bone", so the shared controller's curve drives a separate object and
  // leaves the character's bone to the other animator.
  world.GetWorld().CreateObject("Bone", &panel.GetTransform());
  engine::Animator& ui = panel.AddComponent<engine::Animator>();
  ui.SetRuntimeAnimatorController(controller);
  ui.SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);

  world.GetTime().SetTimeScale(0.0f);
  // Thirty steps are half a second of unscaled time, hence 0.5 for the panel and 0 for the
  // character.
  world.Step(30);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
  EXPECT_NEAR(ui.GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 1e-3f);

  world.GetTime().SetTimeScale(0.5f);
  // At half scale the same thirty steps add 0.25 s, which is also the bone's x on a line from 0 to
  // 1.
  world.Step(30);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.25f, 1e-3f);
  EXPECT_NEAR(BoneX(), 0.25f, 1e-3f);
}

TEST_F(AnimationSystemTest, OnlyEnabledAnimatorsAreEvaluated) {
  MakeAnimator();
  EXPECT_EQ(world.GetAnimation().Count(), 1u);
  world.Step(6);
  const float playing = animator->GetCurrentAnimatorStateInfo().normalizedTime;
  EXPECT_NEAR(playing, 0.1f, 1e-3f);

  animator->SetEnabled(false);
  // The count covers enabled animators only, so disabling one removes it at once.
  EXPECT_EQ(world.GetAnimation().Count(), 0u);
  world.Step(6);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, playing);

  // Playback resumes from the kept time: 0.1 before the pause plus six more steps makes 0.2.
  animator->SetEnabled(true);
  world.Step(6);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.2f, 1e-3f);

  engine::Destroy(root);
  world.Step();
  EXPECT_EQ(world.GetAnimation().Count(), 0u);
}

TEST(GradientTest, EvaluatesColourAndAlphaKeysLikeCurves) {
  engine::Gradient g({{glm::vec3(1, 0, 0), 0.0f}, {glm::vec3(0, 0, 1), 1.0f}}, {{1.0f, 0.0f}, {0.0f, 0.5f}});
  struct Case {
    const char* name;
    engine::GradientMode mode;
    float time;
    glm::vec4 expected;
  };
  // Colour and alpha have separate keys. At 0.25 the colour is a quarter of the way to blue, but
  // alpha, which falls to 0 by 0.5, is already at half. Past its last key alpha holds 0. In Fixed
  // mode 0.25 takes the next key of each list: blue from 1.0 and alpha 0 from 0.5.
  const Case cases[] = {
      {"start", engine::GradientMode::Blend, 0.0f, {1, 0, 0, 1}},
      {"between colour keys", engine::GradientMode::Blend, 0.25f, {0.75f, 0, 0.25f, 0.5f}},
      {"after the last alpha key", engine::GradientMode::Blend, 0.75f, {0.25f, 0, 0.75f, 0}},
      {"before the range", engine::GradientMode::Blend, -1.0f, {1, 0, 0, 1}},
      {"after the range", engine::GradientMode::Blend, 2.0f, {0, 0, 1, 0}},
      {"fixed: the next key holds", engine::GradientMode::Fixed, 0.25f, {0, 0, 1, 0}},
      {"fixed: at a key", engine::GradientMode::Fixed, 0.0f, {1, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g.mode = c.mode;
    const glm::vec4 got = g.Evaluate(c.time);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-5f) << "channel " << i;
  }
  EXPECT_EQ(engine::Gradient().Evaluate(0.3f), glm::vec4(1.0f)) << "no keys: opaque white";
  EXPECT_TRUE(g.Check().empty());
  // Equal times count as out of order, since a key must come strictly after the one before it.
  engine::Gradient unordered({{glm::vec3(1), 0.5f}, {glm::vec3(0), 0.5f}}, {});
  EXPECT_EQ(unordered.Check(), "colour key 1 does not come after key 0");
}

}  // namespace
}  // namespace animation_test
