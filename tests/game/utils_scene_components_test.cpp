/*
 * Covers components and settings that control the life and activity of scene objects. The switcher
 * tests follow its remembered state, which decides whether a call acts at all. The lifetime tests
 * advance a test world and then ask handles whether an object survived, because a reference cannot
 * be used once its object is destroyed. The last test creates a settings asset by type name and
 * compares its default texts.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/utils/auto_destroy_scene_object.h"
#include "core/utils/dont_destroy_scene_object.h"
#include "core/utils/local_texts_settings.h"
#include "core/utils/scene_objects_switcher.h"
#include "engine/assets/json_field_loader.h"
#include "engine/core/type_info.h"
#include "support/test_world.h"

namespace {

// Member order matters: world is built first because on and off are created from it, and it is
// destroyed last, after the switcher that refers to those objects.
struct SwitcherWorld {
  testing_support::TestWorld world;
  engine::SceneObject& on = world.GetWorld().CreateObject("On");
  engine::SceneObject& off = world.GetWorld().CreateObject("Off");
  SceneObjectsSwitcher switcher;
  SwitcherWorld() {
    switcher.enabledObjects = {&on};
    switcher.disabledObjects = {&off};
  }
};

TEST(SceneObjectsSwitcherTest, SwitchesOnlyOnChange) {
  SwitcherWorld s;
  s.switcher.SwitchActivity(true);
  EXPECT_TRUE(s.on.ActiveSelf());
  EXPECT_FALSE(s.off.ActiveSelf());

  // Someone else flips the objects; the same switch again must not undo it.
  s.on.SetActive(false);
  s.switcher.SwitchActivity(true);
  EXPECT_FALSE(s.on.ActiveSelf());

  s.switcher.SwitchActivity(false);
  EXPECT_FALSE(s.on.ActiveSelf());
  EXPECT_TRUE(s.off.ActiveSelf());
}

TEST(SceneObjectsSwitcherTest, FirstSwitchActsEvenWhenObjectsAlreadyMatch) {
  SwitcherWorld s;
  s.on.SetActive(false);
  s.switcher.SwitchActivity(false);
  EXPECT_FALSE(s.on.ActiveSelf());
  EXPECT_TRUE(s.off.ActiveSelf());
}

TEST(SceneObjectsSwitcherTest, FullSwitchLeavesTheRememberedState) {
  SwitcherWorld s;
  s.switcher.SwitchActivity(true);
  // This call drives both lists to the same activity and leaves the remembered state at true,
  // which is why the switch to false below still acts.
  s.switcher.SwitchFullActivity(false);
  EXPECT_FALSE(s.on.ActiveSelf());
  EXPECT_FALSE(s.off.ActiveSelf());

  s.switcher.SwitchActivity(false);
  EXPECT_FALSE(s.on.ActiveSelf());
  EXPECT_TRUE(s.off.ActiveSelf()) << "the remembered state was still true, so false acts";

  s.switcher.SwitchFullActivity(true);
  // The remembered state is already false, so this call is ignored and the object turned on by the
  // full switch stays on.
  s.switcher.SwitchActivity(false);
  EXPECT_TRUE(s.on.ActiveSelf()) << "remembered false: a second false does nothing";
}

TEST(SceneObjectsSwitcherTest, DestroyedObjectsAreSkipped) {
  SwitcherWorld s;
  engine::Destroy(s.off);
  // The step lets the destruction finish before the switcher meets the dead entry; s.off must not
  // be used from here on.
  s.world.Step();
  s.switcher.SwitchActivity(true);
  EXPECT_TRUE(s.on.ActiveSelf());
}

TEST(SmallComponentsTest, AutoDestroyCountsFromStartInScaledTime) {
  testing_support::TestWorld world;
  world.GetTime().SetTimeScale(0.5f);
  engine::SceneObject& object = world.GetWorld().CreateObject("Effect");
  auto& component = object.AddComponent<AutoDestroySceneObject>();
  engine::JsonFieldLoader loader("test", nullptr, nullptr);
  // The field is set by its serialised name, before the first step, so the countdown has its value
  // when it starts.
  loader.Load(nlohmann::json{{"_destroyTime", 0.5}}, "fields", component);
  ASSERT_EQ(loader.ErrorCount(), 0);
  const engine::Handle handle = object.GetHandle();

  // At half speed, 0.5 s of scaled time takes 1 s of real time. After 0.9 s the object is still
  // alive; 0.2 s more makes 0.55 s scaled and it is gone.
  world.StepRealSeconds(0.9);  // 0.45 s of scaled time
  EXPECT_TRUE(engine::Object::IsAlive(handle));
  world.StepRealSeconds(0.2);
  EXPECT_FALSE(engine::Object::IsAlive(handle));
}

TEST(SmallComponentsTest, DontDestroyKeepsItsRootAcrossUnloads) {
  testing_support::TestWorld world;
  engine::World& w = world.GetWorld();
  engine::SceneObject& root = w.CreateObject("Managers");
  // The component sits on a child, yet what has to survive the unload is the root above it.
  w.CreateObject("Keeper", &root.GetTransform()).AddComponent<DontDestroySceneObject>();
  engine::SceneObject& level = w.CreateObject("Level");
  const engine::Handle rootHandle = root.GetHandle(), levelHandle = level.GetHandle();

  w.UnloadScene();
  world.Step();
  EXPECT_TRUE(engine::Object::IsAlive(rootHandle));
  EXPECT_FALSE(engine::Object::IsAlive(levelHandle));
}

TEST(TextsSettingsTest, NewAssetStartsWithTheDefaultTexts) {
  const std::unique_ptr<engine::Reflected> made = engine::TypeRegistry::Get().Create("LocalTextsSettings");
  // A view into the object owned by made, and null if the registry gave nothing or another type.
  auto* texts = dynamic_cast<LocalTextsSettings*>(made.get());
  ASSERT_NE(texts, nullptr);
  EXPECT_TRUE(texts->Type().IsA(TextsSettingsBase::StaticType()));
  // Texts are compared byte for byte, so this source and the one holding the defaults must be
  // compiled with the same character encoding.
  EXPECT_EQ(texts->LevelFormat, "关卡 {0}");
  EXPECT_EQ(texts->BonusLevel, "奖励关卡");
  EXPECT_EQ(texts->BonusLevelFormat, "奖励关卡 {0}");
  EXPECT_EQ(texts->DayFormat, "第 {0} 天");
  EXPECT_EQ(texts->UnlockRandomFormat, "随机解锁 {0}");
  EXPECT_EQ(texts->GetMoneyForAd, "获得钱\n{0}");
  EXPECT_EQ(texts->ChestRoomInfo, "打开宝箱");
  EXPECT_EQ(texts->Unlocked, "解锁");
  EXPECT_EQ(texts->Use, "使用");
  EXPECT_EQ(texts->Used, "Used");
  EXPECT_EQ(texts->Play, "Play");
}

}  // namespace
