// The level number, the location progress row and a stage's kills counter, on
// the real levels of the booted game.
#include <gtest/gtest.h>

#include "characters/health/health_component.h"
#include "engine/assets/data_asset_parser.h"
#include "engine/scene/scene.h"
#include "levels/stages/vantrel_level_controller.h"
#include "localization/localization_manager.h"
#include "support/set_field.h"
#include "ui/hud/level_complete_ui_element.h"
#include "ui/hud/location_image_ui_element.h"
#include "ui/hud/location_progress_ui_controller.h"
#include "ui/hud/minigame_enemies_left_ui_controller.h"
#include "ui/text_format.h"
#include "ui_hud_world.h"

namespace {

using Progress = LocationProgressUiElement::ProgressType;

// Adds to the shared fixture a reader for the progress row and a way to swap the authored
// locations for one of any length, so that the row's scaling and reuse can be tested with chosen
// counts.
class HudProgressTest : public hud_testing::HudTest {
 protected:
  LocationProgressUiController& Row() { return Hud<LocationProgressUiController>(); }
  // The row keeps surplus elements switched off instead of destroying them, so Elements() alone
  // may hold more than the player sees; the active ones are the levels shown.
  std::vector<LocationProgressUiElement*> ShownElements() {
    std::vector<LocationProgressUiElement*> shown;
    for (LocationProgressUiElement* element : Row().Elements()) {
      if (element->GetSceneObject().ActiveSelf()) shown.push_back(element);
    }
    return shown;
  }
  engine::Transform& RowRoot() { return ui.Find("GameScreen/SafeArea/TopBar/LocationProgress")->GetTransform(); }

  // A location of `count` levels in place of the authored ones.
  void UseLocationOf(int count) {
    nlohmann::json levels = nlohmann::json::array();
    // Only the number of entries matters to the row, so each level is an object with a null
    // template. No level may be created from these settings.
    for (int i = 0; i < count; ++i) levels.push_back({{"LevelTemplate", nullptr}});
    // nlohmann turns a brace list of string-keyed pairs into an object and other brace lists into
    // arrays, so _locationInfos becomes an array with one location in it. Dropping a pair of
    // braces would change that shape.
    const nlohmann::json document = {
        {"type", "LocationsSettings"},
        {"fields", {{"_locationInfos", {{{"LocationName", "Test"}, {"LocationLevels", levels}}}}}}};
    // The cast gives null both when parsing yields nothing and when the asset is of another type.
    auto settings = std::dynamic_pointer_cast<LocationsSettings>(
        engine::ParseDataAsset(document, "Test.json", "Test", &ui.world.GetResources()));
    // A fatal assertion here leaves only this helper; the calling test goes on, already marked as
    // failed.
    ASSERT_NE(settings, nullptr);
    // Written straight into the manager's field by its name, so renaming the field breaks this
    // helper. The index is then set to 0, the only location there is.
    testing_support::SetField(LevelsManager::Instance(), "_currentLocationsSettings", settings);
    StatisticsManager::Instance().SetCurrentLocationIndex(0);
    // The row reads the location when the screen shows, so the settings take effect only after a
    // full hide and a new show.
    screens.HideScreen<GameScreen>();
    ui.Settle();
    screens.ShowScreen<GameScreen>();
    ui.Settle();
  }
};

TEST_F(HudProgressTest, TheLevelNumberCountsCompletedLevelsFromOne) {
  // Set before the match starts, so the screen already finds the count at its show; two levels
  // done make the current one number 3.
  StatisticsManager::Instance().SetCompletedLevelsCount(2);
  StartMatch();
  const std::string expected = FormatText(LocalizationManager::I().GetString("Level"), {"3"});
  EXPECT_EQ(TextAt("GameScreen/SafeArea/TopBar/LevelPill/LevelNumber"), expected);
  // Guards the comparison above: if the localized format had no slot for the number, both texts
  // would lack it and still be equal.
  EXPECT_NE(expected.find('3'), std::string::npos);
}

TEST_F(HudProgressTest, TheTitleOfAFinishedLevelReadsItsNumberInItsFormat) {
  engine::SceneObject& object = engine::CreateSceneObject("Title");
  auto& label = object.AddComponent<engine::Text>();
  auto& title = object.AddComponent<LevelCompleteUiElement>();
  // The object is built by hand and not from a template, so the label reference has to be put in
  // before Show writes to it.
  testing_support::SetField(title, "_currentLevelText", engine::Ref<engine::Text>(&label));
  StatisticsManager::Instance().SetCompletedLevelsCount(2);
  title.Show();
  // Compared with a literal and not with a text built through the localization manager, so a
  // change of the format itself shows up here.
  EXPECT_EQ(label.GetText(), "关卡 3");
}

TEST_F(HudProgressTest, TheRowShowsTheLocationWithItsLevelsDoneCurrentAndAhead) {
  UseLevel(0, 1);
  StartMatch();
  // The count comes from the settings, so the test holds when levels are added; at least three are
  // needed to have one done, one current and one ahead.
  const size_t levels = LevelsManager::Instance().CurrentLocationsSettings()->TutorialLocationInfos()[0].LocationLevels.size();
  ASSERT_GE(levels, 3u);
  const std::vector<LocationProgressUiElement*> shown = ShownElements();
  ASSERT_EQ(shown.size(), levels) << "the tutorial location's levels";
  EXPECT_EQ(shown[0]->CurrentProgressType(), Progress::Completed);
  EXPECT_EQ(shown[1]->CurrentProgressType(), Progress::Current);
  for (size_t i = 2; i < levels; ++i) EXPECT_EQ(shown[i]->CurrentProgressType(), Progress::Disabled) << i;
  const auto& children = RowRoot().Children();
  // The two extra children are the location images that stand at the front and the back of the
  // row.
  ASSERT_EQ(children.size(), levels + 2);
  EXPECT_NE(children.front()->GetSceneObject().GetComponent<LocationImageUiElement>(), nullptr);
  EXPECT_NE(children.back()->GetSceneObject().GetComponent<LocationImageUiElement>(), nullptr) << "the next location last";
  // Beyond the authored normal count of six, each level takes 0.06 off the scale.
  const float scale = levels > 6 ? 1.0f - 0.06f * static_cast<float>(levels - 6) : 1.0f;
  // Seven levels give 0.94, and six or fewer keep full size. The two images are scaled along with
  // the level elements.
  for (engine::Transform* child : children) EXPECT_NEAR(child->LocalScale().x, scale, 1e-5f);
}

TEST_F(HudProgressTest, ALongLocationScalesTheRowDownAndAShortOneHidesTheSurplus) {
  StartMatch();
  UseLocationOf(9);  // three over the authored normal count of six, 0.06 each
  EXPECT_EQ(ShownElements().size(), 9u);
  // Nine levels are three over six, so 1 - 3 * 0.06 = 0.82.
  for (engine::Transform* child : RowRoot().Children()) EXPECT_NEAR(child->LocalScale().x, 0.82f, 1e-5f);

  UseLocationOf(2);
  EXPECT_EQ(ShownElements().size(), 2u);
  // Two are shown and the other seven stay in the row, switched off.
  EXPECT_EQ(Row().Elements().size(), 9u) << "kept for later";
  for (engine::Transform* child : RowRoot().Children()) EXPECT_FLOAT_EQ(child->LocalScale().x, 1.0f);

  UseLocationOf(9);
  EXPECT_EQ(ShownElements().size(), 9u);
  // Growing back to nine switches the seven hidden elements on again; making new ones instead
  // would bring the total to sixteen.
  EXPECT_EQ(Row().Elements().size(), 9u);
}

TEST_F(HudProgressTest, AStageCounterCountsKillsOutOfTheTargetsAliveAtItsShow) {
  UseLevel(0, 1);
  StartMatch();
  std::vector<CharacterBase*> targets;
  // The loop ends at the first null, which LiveEnemy returns when i reaches the number of living
  // enemies. Nobody dies while the list is built, so no enemy is skipped or taken twice.
  for (int i = 0; EnemyCharacter* enemy = LiveEnemy(i); ++i) targets.push_back(enemy);
  // One target dies while the counter listens and another after it is hidden, so two are the least
  // that will do.
  ASSERT_GE(targets.size(), 2u);
  VantrelLevelController& stage = *Level().VantrelLevelController();
  // The stage must know its targets before the counter shows, since the counter takes its total
  // from them at that moment.
  stage.Prepare(targets);
  ui.world.Step();

  engine::SceneObject& object = engine::CreateSceneObject("Counter");
  auto& label = object.AddComponent<engine::Text>();
  auto& counter = object.AddComponent<VantrelEnemiesLeftUiController>();
  testing_support::SetField(counter, "_enemiesLeftCountText", engine::Ref<engine::Text>(&label));
  counter.Show();
  const std::string total = std::to_string(targets.size());
  EXPECT_EQ(label.GetText(), "0/" + total);
  targets[0]->HealthComponent()->ForceKill(CharacterKillType::Ragdoll);
  ui.world.Step();
  // The total stays what it was at the show; only the first number moves.
  EXPECT_EQ(label.GetText(), "1/" + total);
  counter.Hide();
  // A counter still subscribed after Hide would now read 2.
  targets[1]->HealthComponent()->ForceKill(CharacterKillType::Ragdoll);
  ui.world.Step();
  EXPECT_EQ(label.GetText(), "1/" + total) << "not listening once hidden";
}

}  // namespace
