// Locations by saved index, the current level's wrap, and the key-card looks.
#include <gtest/gtest.h>

#include "core/statistics_manager.h"
#include "levels/key_cards_settings.h"
#include "levels_fixture.h"

namespace {

using levels_testing::Json;
using levels_testing::LevelsWorld;
using levels_testing::TestLocation;

class LocationsTest : public ::testing::Test {
 protected:
  // The first list holds the tutorials and the second the regular locations. They have different
  // numbers of levels, so a lookup that counted levels instead of locations would give wrong
  // names.
  std::shared_ptr<LocationsSettings> TwoTutorialsThreeRegular() {
    return fixture.assets.AddAsset<LocationsSettings>(
        "Data/Locations",
        levels_testing::LocationsDocument({{"T0", {"", ""}}, {"T1", {""}}}, {{"R0", {"", "", ""}}, {"R1", {""}}, {"R2", {""}}}));
  }

  LevelsWorld fixture;
};

TEST_F(LocationsTest, TutorialsComeFirstThenTheRegularLocationsCycle) {
  const auto settings = TwoTutorialsThreeRegular();
  // Past the two tutorials the index wraps over the three regular locations. Index 5 gives (5 - 2)
  // % 3 = 0, so R0, and index 11 gives 9 % 3 = 0, R0 again.
  const std::vector<std::pair<int, std::string>> table = {
      {0, "T0"}, {1, "T1"}, {2, "R0"}, {3, "R1"}, {4, "R2"}, {5, "R0"}, {6, "R1"}, {11, "R0"}};
  for (const auto& [index, name] : table) {
    const LocationInfo* location = settings->LocationByIndex(index);
    ASSERT_NE(location, nullptr) << index;
    EXPECT_EQ(location->LocationName, name) << "index " << index;
  }
}

TEST_F(LocationsTest, CurrentAndNextFollowTheSavedIndexAndTutorialsAreFlagged) {
  const auto settings = TwoTutorialsThreeRegular();
  StatisticsManager& statistics = StatisticsManager::Instance();
  statistics.SetCurrentLocationIndex(1);
  EXPECT_EQ(settings->CurrentLocation()->LocationName, "T1");
  // Index 1 is the last tutorial, so the next location crosses into the regular list. The tutorial
  // flag follows the current location, not the next one.
  EXPECT_EQ(settings->NextLocation()->LocationName, "R0");
  EXPECT_TRUE(settings->IsTutorialSequence());
  statistics.SetCurrentLocationIndex(4);
  // Index 4 is R2, the last regular location. The next one wraps to R0 and does not return to the
  // tutorials.
  EXPECT_EQ(settings->NextLocation()->LocationName, "R0");
  EXPECT_FALSE(settings->IsTutorialSequence());
}

TEST_F(LocationsTest, CurrentLevelInfoWrapsBeyondTheLocationsLength) {
  fixture.assets.AddTemplate("Levels/A", levels_testing::LevelDocument("A"));
  fixture.assets.AddTemplate("Levels/B", levels_testing::LevelDocument("B"));
  const auto settings = fixture.assets.AddAsset<LocationsSettings>(
      "Data/Locations", levels_testing::LocationsDocument({}, {{"R0", {"Levels/A", "Levels/B"}}}));
  StatisticsManager& statistics = StatisticsManager::Instance();
  // The location has two levels, so index 5 gives 5 % 2 = 1, the second one. The saved index
  // itself may run past the end.
  const std::vector<std::pair<int, std::string>> table = {{0, "Levels/A"}, {1, "Levels/B"}, {2, "Levels/A"}, {5, "Levels/B"}};
  for (const auto& [levelIndex, path] : table) {
    statistics.SetCurrentLocationLevelIndex(levelIndex);
    const LevelInfo* level = settings->CurrentLevelInfo();
    ASSERT_NE(level, nullptr);
    ASSERT_NE(level->LevelTemplate, nullptr);
    EXPECT_EQ(level->LevelTemplate->ResourcePath(), path) << "level index " << levelIndex;
  }
}

TEST_F(LocationsTest, WithoutLocationsThereIsNothingRatherThanACrash) {
  // With both lists empty there is no length to wrap by, so the lookups must return null before
  // taking a remainder. Callers have to check for it.
  const auto settings = fixture.assets.AddAsset<LocationsSettings>("Data/Locations", levels_testing::LocationsDocument({}, {}));
  EXPECT_EQ(settings->CurrentLocation(), nullptr);
  EXPECT_EQ(settings->CurrentLevelInfo(), nullptr);
}

TEST_F(LocationsTest, KeyCardInfoIsTheFirstOfItsTypeOrAnEmptyRecord) {
  // Red is listed twice with different sprites, so the result shows which entry wins: the first in
  // list order.
  const auto settings = fixture.assets.AddAsset<KeyCardsSettings>(
      "Data/KeyCards", {{"type", "KeyCardsSettings"},
                        {"fields",
                         {{"_keyCardInfos",
                           {{{"CardType", "Red"}, {"CardSprite", "Sprites/RedCard"}},
                            {{"CardType", "Red"}, {"CardSprite", "Sprites/Other"}},
                            {{"CardType", "Blue"}, {"CardSprite", "Sprites/BlueCard"}}}}}}});
  EXPECT_EQ(settings->GetKeyCardInfo(KeyCardType::Red).CardSprite, "Sprites/RedCard");
  EXPECT_EQ(settings->GetKeyCardInfo(KeyCardType::Blue).CardSprite, "Sprites/BlueCard");
  // A type that is not listed gives a record with card type None and no sprite, so callers test
  // the type and not a pointer.
  const KeyCardInfo missing = settings->GetKeyCardInfo(KeyCardType::Green);
  EXPECT_EQ(missing.CardType, KeyCardType::None);
  EXPECT_TRUE(missing.CardSprite.empty());
}

}  // namespace
