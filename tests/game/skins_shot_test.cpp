// A picture to look at: the player figure in each of the authored skins, the
// worn one first. Set CUTLINE_RENDER_SHOTS to a folder and run under a display
// (xvfb-run) to get skins.png; otherwise it is skipped.
#include <gtest/gtest.h>

#include <string>

#include "characters/player_character.h"
#include "characters/skins/character_skin_controller.h"
#include "core/delay_manager.h"
#include "engine/assets/instantiate.h"
#include "meta/skins/default_skin_resource_handler.h"
#include "support/gl_shot_stage.h"
#include "support/test_world.h"

namespace {

TEST(SkinsShot, ThePlayerInEverySkin) {
  testing_support::TestWorld world;
  testing_support::GlShotStage stage(world, {1280, 720}, false);
  if (!stage.Skip().empty()) GTEST_SKIP() << stage.Skip();
  DelayManager::Instance();
  stage.AddFloorAndSun({30, 30});

  DefaultSkinResourceHandler& store = DefaultSkinResourceHandler::Instance();
  store.DummyCall();
  const auto& skins = store.AvailableSkins();
  const int count = static_cast<int>(skins.size());
  for (int i = 0; i < count; ++i) {
    engine::SceneObject& player =
        engine::Instantiate(*world.GetResources().LoadTemplate("Prefabs/Characters/PlayerThirdPerson"));
    const int row = i / 6;
    const int column = i % 6;
    player.GetTransform().SetPosition({-3.0f + 1.2f * float(column), 0, 1.8f * float(row)});
    player.GetTransform().SetEulerAngles({0, 180, 0});
    world.Step();
    auto* skin = dynamic_cast<ISkinReward*>(skins[static_cast<size_t>(i)].get());
    ASSERT_NE(skin, nullptr);
    player.GetComponent<PlayerCharacter>()->SkinController()->SetSkin(skin->SkinInfo());
  }
  stage.AddCamera({0, 2.6f, -4.6f}, {18, 0, 0}, 50);
  world.Step(20);
  std::string why;
  EXPECT_TRUE(stage.Save("skins.png", why)) << why;
}

}  // namespace
