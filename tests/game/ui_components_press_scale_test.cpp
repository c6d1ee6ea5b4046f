/*
 * Checks the effect that shrinks a button's face while it is pressed and restores it on release.
 * MakePressable wires a button, its child face, a listener and the effect, then wakes them. The
 * tests send pointer events to the button's centre, advance real time and read the face's local
 * scale. The button itself is not the scaled object, so its centre stays a valid place to press.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "support/set_field.h"
#include "ui/buttons/button_listener.h"
#include "ui/components/dynamic_scale_component.h"
#include "ui_components_scene.h"

namespace {

using testing_support::SetField;
using widgets_testing::WidgetWorld;

// Sets only the length in seconds and the end scale; the other fields keep their defaults.
DynamicVectorInfo Step(float duration, glm::vec3 target) {
  DynamicVectorInfo info;
  info.Duration = duration;
  info.TargetVector = target;
  return info;
}

class PressScaleTest : public ::testing::Test {
 protected:
  // A button whose face (a child) scales while pressed; the parts are filled in
  // before the object wakes, as a template's are.
  DynamicScaleComponent& MakePressable(std::shared_ptr<VectorDynamicsSettings> shared = nullptr) {
    button = &ui.MakeButton("Pressable", {260.0f, 600.0f}, {200.0f, 100.0f});
    button->SetActive(false);
    face = &ui.MakeRect("Face", {0.0f, 0.0f}, {200.0f, 100.0f}, button);
    auto& listener = button->AddComponent<ButtonListener>();
    auto& scale = button->AddComponent<DynamicScaleComponent>();
    SetField(scale, "_buttonListeners", std::vector<engine::Ref<ButtonListener>>{&listener});
    SetField(scale, "_targetTransform", engine::Ref<engine::SceneObject>(face));
    SetField(scale, "_downScaleLocalSettings", Step(0.1f, {0.8f, 0.8f, 1.0f}));
    SetField(scale, "_upScaleLocalSettings", Step(0.2f, {1.0f, 1.0f, 1.0f}));
    // Without shared settings the flag is left alone and the local ones apply: 0.8 in 0.1 seconds
    // down, 1.0 in 0.2 seconds up.
    if (shared) {
      SetField(scale, "_shouldUseScriptableSettings", true);
      SetField(scale, "_scaleScriptableSettings", shared);
    }
    button->SetActive(true);
    ui.world.Step();
    return scale;
  }
  glm::vec3 FaceScale() const { return face->GetTransform().LocalScale(); }
  glm::vec2 Center() { return ui.CenterOf(*button); }

  WidgetWorld ui;
  engine::SceneObject* button = nullptr;
  engine::SceneObject* face = nullptr;
};

TEST_F(PressScaleTest, PressingShrinksTheFaceAndReleasingRestoresItOnRealTime) {
  MakePressable();
  ui.world.GetEngine().GetTime().SetTimeScale(0.05f);  // slow motion must not slow the press

  ui.Down(Center());
  // Half of the 0.1 second press has passed, so the scale lies between 1.0 and 0.8. On scaled
  // time, both waits together would amount to only 0.15 * 0.05 = 0.0075 seconds, and the face
  // would never reach 0.8.
  ui.world.StepRealSeconds(0.05);
  EXPECT_LT(FaceScale().x, 1.0f);
  EXPECT_GT(FaceScale().x, 0.8f) << "on its way down";
  ui.world.StepRealSeconds(0.1);
  EXPECT_FLOAT_EQ(FaceScale().x, 0.8f);
  EXPECT_FLOAT_EQ(FaceScale().z, 1.0f);

  ui.Up(Center());
  ui.world.StepRealSeconds(0.3);
  EXPECT_FLOAT_EQ(FaceScale().x, 1.0f);
}

TEST_F(PressScaleTest, AReleaseDuringThePressTurnsBackFromWhereTheFaceIs) {
  MakePressable();
  ui.Down(Center());
  ui.world.StepRealSeconds(0.05);
  const float midway = FaceScale().x;
  ui.Up(Center());
  // Up runs a step of its own, so the face may already have started growing; the 0.05 allows for
  // that.
  EXPECT_LE(FaceScale().x, midway + 0.05f) << "the press tween stopped, not finished";
  ui.world.StepRealSeconds(0.3);
  EXPECT_FLOAT_EQ(FaceScale().x, 1.0f);
}

TEST_F(PressScaleTest, TheSharedSettingsWinWhenChosen) {
  auto shared = std::make_shared<VectorDynamicsSettings>();
  // Both targets differ from the local 0.8 and 1.0, so the scales read below show which settings
  // were used.
  shared->DownDynamicVectorInfo = Step(0.05f, {0.5f, 0.5f, 1.0f});
  shared->UpDynamicVectorInfo = Step(0.05f, {1.2f, 1.2f, 1.0f});
  MakePressable(shared);
  ui.Down(Center());
  ui.world.StepRealSeconds(0.2);
  EXPECT_FLOAT_EQ(FaceScale().x, 0.5f);
  ui.Up(Center());
  ui.world.StepRealSeconds(0.2);
  EXPECT_FLOAT_EQ(FaceScale().x, 1.2f);
}

TEST_F(PressScaleTest, ADisabledEffectIgnoresPresses) {
  DynamicScaleComponent& scale = MakePressable();
  scale.SetEnabled(false);
  ui.Down(Center());
  ui.world.StepRealSeconds(0.2);
  EXPECT_FLOAT_EQ(FaceScale().x, 1.0f);
  // The release ends the ignored press, so the next Down starts a new one.
  ui.Up(Center());

  scale.SetEnabled(true);
  ui.Down(Center());
  ui.world.StepRealSeconds(0.2);
  EXPECT_FLOAT_EQ(FaceScale().x, 0.8f) << "listening again once enabled";
}

}  // namespace
