/*
 * Runs a fade, a fill and a move tween on one object and checks them halfway, past their end, and
 * once the object has been destroyed.
 */
#include <gtest/gtest.h>

#include "engine/ui/ui.h"
#include "support/test_world.h"

namespace {

TEST(UiTweens, FadeFillAndAnchoredPositionReachTheirTargetsAndDieWithTheirComponent) {
  testing_support::TestWorld world;
  engine::SceneObject& panel = world.GetWorld().CreateObject("Panel");
  auto& group = panel.AddComponent<engine::CanvasGroup>();
  auto& rect = panel.AddComponent<engine::RectTransform>();
  auto& image = panel.AddComponent<engine::UiImage>();
  image.SetFillAmount(0.0f);

  engine::TweenFade(group, 0.0f, 0.5f).SetEase(engine::Ease::Linear);
  engine::TweenFill(image, 1.0f, 0.5f).SetEase(engine::Ease::Linear);
  engine::TweenAnchoredPosition(rect, {100.0f, -40.0f}, 0.5f).SetEase(engine::Ease::Linear);

  // Half of the 0.5 s has passed, so linear easing puts x at 100 * 0.5 = 50. The tolerances allow
  // 5% of the travel for a step that does not land exactly on the half.
  world.StepRealSeconds(0.25);
  EXPECT_NEAR(group.Alpha(), 0.5f, 0.05f);
  EXPECT_NEAR(image.FillAmount(), 0.5f, 0.05f);
  EXPECT_NEAR(rect.AnchoredPosition().x, 50.0f, 5.0f);

  // 0.75 s in total overshoots the duration, so the exact comparisons prove that values stop on
  // their targets.
  world.StepRealSeconds(0.5);
  EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
  EXPECT_FLOAT_EQ(image.FillAmount(), 1.0f);
  EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(100.0f, -40.0f));

  // A tween whose component is gone stops without touching anything.
  engine::TweenHandle fade = engine::TweenFade(group, 1.0f, 1.0f);
  world.GetWorld().Destroy(panel);
  world.Step(2);
  EXPECT_FALSE(fade.IsRunning());
}

}  // namespace
