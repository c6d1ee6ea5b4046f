// The skin store through the real save folder and the authored skins: first-run
// grants, progress towards skins, the worn skin, and what a later run reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "meta/rewards/default_skin_reward.h"
#include "meta/skins/default_skin_resource_handler.h"
#include "support/log_capture.h"
#include "support/test_world.h"

namespace {

using RewardPtr = std::shared_ptr<Olvaren::ResourcesFramework::RewardSO>;

// Finds the authored skin by id and returns the store's own object, so Collect and Use on it
// change the real store. An unknown id records a failure without stopping the test, and the static
// spare gives the caller a valid reference to go on with.
DefaultSkinReward& Skin(const std::string& id) {
  for (const RewardPtr& reward : DefaultSkinResourceHandler::Instance().AvailableSkins()) {
    auto* skin = dynamic_cast<DefaultSkinReward*>(reward.get());
    if (skin && skin->SkinId() == id) return *skin;
  }
  ADD_FAILURE() << "no authored skin " << id;
  static DefaultSkinReward none;
  return none;
}

// Returns a copy, so a test can sort the list without touching the store's order.
std::vector<std::string> Owned() { return DefaultSkinResourceHandler::Instance().PurchasedSkins(); }

// Builds a value that carries only progress and names no skin. The amount is a step to be added,
// not a new total: two calls with 1 bring a skin to 2.
SkinValue Progress(int32_t amount) {
  SkinValue value;
  value.Progress = {SkinGetType::Ads, amount};
  return value;
}

// The folder belongs to the fixture and each world to its test, so a second Run after the first
// world is gone reads what that world left on disk.
class SkinStoreTest : public ::testing::Test {
 protected:
  // One run of the game on the shared save folder; the store comes up as at start.
  std::unique_ptr<testing_support::TestWorld> Run() {
    // The world comes first because it brings the save folder the store is to read; only then is
    // the store woken.
    auto world = std::make_unique<testing_support::TestWorld>(1, dataDir.Path());
    DefaultSkinResourceHandler::Instance().DummyCall();
    return world;
  }
  testing_support::TempFolder dataDir;
};

TEST_F(SkinStoreTest, FirstRunOwnsAndWearsTheDefaultSkinAndAlterationsSurviveARestart) {
  {
    // The inner scope destroys this world before the second Run, so the two runs never overlap on
    // the same folder.
    auto world = Run();
    DefaultSkinResourceHandler& store = DefaultSkinResourceHandler::Instance();
    EXPECT_EQ(Owned(), std::vector<std::string>{"classic"});
    EXPECT_EQ(store.UsedSkin(), "classic");
    ASSERT_NE(store.UsedSkinReward(), nullptr);
    EXPECT_EQ(store.UsedSkinReward()->CurrentSkinState(), SkinState::Used);
    EXPECT_EQ(Skin("gold").CurrentSkinState(), SkinState::Locked);

    std::vector<ISkinReward*> changes;
    store.OnChangeUsedSkin.Add([&](ISkinReward* skin) { changes.push_back(skin); });
    // Gold goes from Locked to Unlocked with Collect and to Used with Use. Only one skin is worn
    // at a time, so classic drops back to Unlocked while staying owned.
    Skin("gold").Collect();
    Skin("gold").Use();
    Skin("gold").Use();  // already worn: no second event
    Skin("gold").Collect();  // already owned: nothing changes
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], static_cast<ISkinReward*>(&Skin("gold")));
    EXPECT_EQ(Skin("classic").CurrentSkinState(), SkinState::Unlocked);
    // One step out of the three neon needs: it stays unowned, but the partial progress has to be
    // saved too.
    Skin("neon").Collect(Progress(1), true);
    // No pause, no quit: the process simply ends here.
  }
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dataDir.Path()) / "GameSave.es3"));
  {
    auto world = Run();
    DefaultSkinResourceHandler& store = DefaultSkinResourceHandler::Instance();
    // Neon is missing from the list because its progress is short of the target; the owned skins
    // come back in the order they were gained.
    EXPECT_EQ(Owned(), (std::vector<std::string>{"classic", "gold"}));  // the defaults are not granted again
    EXPECT_EQ(store.UsedSkin(), "gold");
    EXPECT_EQ(Skin("gold").CurrentSkinState(), SkinState::Used);
    EXPECT_EQ(Skin("neon").GetSkinProgressInfo(), (SkinProgressInfo{SkinGetType::Ads, 1}));
  }
}

TEST_F(SkinStoreTest, AdvertisementSkinIsOwnedWhenItsProgressReachesTheTarget) {
  auto world = Run();
  DefaultSkinReward& neon = Skin("neon");
  // GetInfo gives the target, GetSkinProgressInfo what has been gathered so far. The skin stays
  // locked at 1 and 2, and the third step reaches 3.
  ASSERT_EQ(neon.GetInfo(), (SkinProgressInfo{SkinGetType::Ads, 3}));
  neon.Collect(Progress(1), true);
  neon.Collect(Progress(1), true);
  EXPECT_EQ(neon.GetSkinProgressInfo().Value, 2);
  EXPECT_EQ(neon.CurrentSkinState(), SkinState::Locked);
  neon.Collect(Progress(1), true);
  // Reaching the target makes the skin owned but does not put it on, hence Unlocked and not Used.
  EXPECT_EQ(neon.CurrentSkinState(), SkinState::Unlocked);
  EXPECT_EQ(neon.GetSkinProgressInfo(), SkinProgressInfo{});  // the entry is gone once owned
}

TEST_F(SkinStoreTest, UnlockRandomTakesOnlyUnownedSkinsAndStopsWhenAllAreOwned) {
  auto world = Run();
  DefaultSkinResourceHandler& store = DefaultSkinResourceHandler::Instance();
  const size_t all = store.AvailableSkins().size();
  // Counting starts at 1 because the default skin is already owned. With twelve skins the loop
  // runs eleven times, and each call must add exactly one, so drawing an owned skin again would
  // show at once.
  for (size_t owned = 1; owned < all; ++owned) {
    store.UnlockRandom();
    EXPECT_EQ(Owned().size(), owned + 1);
  }
  EXPECT_TRUE(store.NotPurchasedSkins().empty());
  // Nothing is left to draw from here, and the call must leave the list as it is.
  store.UnlockRandom();
  EXPECT_EQ(Owned().size(), all);
  std::vector<std::string> sorted = Owned();
  std::sort(sorted.begin(), sorted.end());
  // std::unique only drops equal neighbours, which is why the list is sorted first; getting the
  // end back means no id occurs twice.
  EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
  EXPECT_EQ(store.UsedSkin(), "classic");  // unlocking does not dress
}

TEST_F(SkinStoreTest, TheTwelveAuthoredSkinsLoadCleanlyAndAreOfferedAsDesigned) {
  // Capturing starts before the world is made, so messages from loading the skins count as well.
  testing_support::ScopedLogCapture log;
  auto world = Run();
  std::map<SkinGetType, int> ways;
  for (const RewardPtr& reward : DefaultSkinResourceHandler::Instance().AvailableSkins()) {
    auto* skin = dynamic_cast<DefaultSkinReward*>(reward.get());
    ASSERT_NE(skin, nullptr);
    ++ways[skin->GetInfo().Type];
    EXPECT_FALSE(skin->Text().empty()) << skin->SkinId();
    const auto* look = dynamic_cast<const RendererSkinInfo*>(skin->SkinInfo());
    ASSERT_NE(look, nullptr);
    ASSERT_EQ(look->SkinElements.size(), 1u) << skin->SkinId();
    const RendererSkinElement& body = look->SkinElements[0];
    EXPECT_EQ(body.Type, SkinType::FullBody);
    ASSERT_NE(body.Mesh, nullptr) << skin->SkinId();
    EXPECT_GT(body.Mesh->GetMesh()->TriangleCount(), 0u) << skin->SkinId();
    // The same number as the bones of the player's figure, so every bind pose has its own bone
    // when the skin is worn.
    EXPECT_EQ(body.Mesh->GetMesh()->GetData().bindPoses.size(), 16u) << skin->SkinId();
    EXPECT_FALSE(body.Materials.empty()) << skin->SkinId();
  }
  EXPECT_EQ(DefaultSkinResourceHandler::Instance().AvailableSkins().size(), 12u);
  EXPECT_EQ(ways[SkinGetType::None], 1);  // the default one
  EXPECT_EQ(ways[SkinGetType::MainCurrency], 8);
  EXPECT_EQ(ways[SkinGetType::Ads], 1);
  // Only the sum is fixed, so a skin may move between these two ways. Together with the others it
  // makes 1 + 8 + 1 + 2 = 12.
  EXPECT_EQ(ways[SkinGetType::ChestRoom] + ways[SkinGetType::Days], 2);  // kept for later rewards
  EXPECT_EQ(log.Warnings(), 0);
  EXPECT_EQ(log.Errors(), 0);
}

}  // namespace
