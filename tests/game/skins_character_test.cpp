// Skins on a character's body: bone rebinding against the skeleton, and the
// worn skin on the player figure the game builds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/player_character.h"
#include "characters/skins/character_skin_controller.h"
#include "engine/assets/instantiate.h"
#include "engine/render/mesh_primitives.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "meta/rewards/default_skin_reward.h"
#include "meta/skins/default_skin_resource_handler.h"
#include "meta/skins/skins_manager.h"
#include "support/log_capture.h"
#include "support/set_field.h"
#include "support/test_world.h"

namespace {

using BoneList = std::vector<engine::Ref<engine::SceneObject>>;

// A skeleton Root > A > B > C with one skinned part on the root, its mesh bound to A, B, C.
class RebindTest : public ::testing::Test {
 protected:
  // The bones end up in one chain, each parented to the one before it. SetBones comes before
  // BindCurrentPose, so the box mesh gets one bind pose for each of A, B and C. Those three bind
  // poses are the fixed count the rebinding tests hold the part to.
  void SetUp() override {
    engine::SceneObject& character = world.GetWorld().CreateObject("Character");
    root = &world.GetWorld().CreateObject("Root");
    root->GetTransform().SetParent(&character.GetTransform());
    engine::SceneObject* parent = root;
    for (const char* name : {"A", "B", "C"}) {
      engine::SceneObject& bone = world.GetWorld().CreateObject(name);
      bone.GetTransform().SetParent(&parent->GetTransform());
      bones.emplace_back(bone);
      parent = &bone;
    }
    part = &root->AddComponent<engine::SkinnedMeshRenderer>();
    part->SetMesh(engine::CreateBoxMesh());
    part->SetBones(bones);
    part->BindCurrentPose();
    controller = &character.AddComponent<CharacterSkinController>();
    // The root goes straight into the private field because this character is put together by
    // hand, with no prefab to fill it in. It is the skeleton in which source names are looked up.
    testing_support::SetField(*controller, "_skeletonRoot", engine::Ref<engine::SceneObject>(*root));
  }

  // Source bones named like these, living elsewhere (another figure's skeleton).
  BoneList Source(std::initializer_list<const char*> names) {
    BoneList source;
    // These objects are never parented, so they stay outside the character's skeleton. A source
    // bone can therefore stand only for a name, to be matched with the skeleton's own bone.
    for (const char* name : names) source.emplace_back(world.GetWorld().CreateObject(name));
    return source;
  }

  testing_support::TestWorld world;
  engine::SceneObject* root = nullptr;
  BoneList bones;
  engine::SkinnedMeshRenderer* part = nullptr;
  CharacterSkinController* controller = nullptr;
};

TEST_F(RebindTest, KeepsOneBonePerBindPoseWhateverTheSourceHolds) {
  struct Case {
    const char* name;
    std::vector<const char*> source;
    std::vector<std::string> expected;
    int warnings;
  };
  // Each slot is settled by itself. With the source {"B"}, slot 0 finds B in the skeleton, while
  // slots 1 and 2 have no source and keep the part's own B and C. That gives B, B, C and two
  // warnings, one for each slot kept. Bones past the third are dropped without a warning.
  const Case cases[] = {
      {"same bones in a new order", {"C", "A", "B"}, {"C", "A", "B"}, 0},
      {"a bone the skeleton lacks keeps the part's own", {"A", "Tail", "C"}, {"A", "B", "C"}, 1},
      {"a shorter source keeps the part's own at the end", {"B"}, {"B", "B", "C"}, 2},
      {"a longer source is cut to the bind poses", {"C", "B", "A", "A"}, {"C", "B", "A"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case before left its own binding on the part, and kept bones come from whatever the part
    // holds, so every case has to start again from A, B, C.
    part->SetBones(bones);
    BoneList source;
    for (const char* name : c.source) source.emplace_back(world.GetWorld().CreateObject(name));
    testing_support::ScopedLogCapture log;
    controller->RebindBones(*part, source);
    std::vector<std::string> got;
    for (const auto& bone : part->Bones()) got.push_back(bone ? bone->Name() : "(none)");
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(log.Warnings(), c.warnings);
    std::vector<glm::mat4> matrices;
    part->BoneMatrices(matrices);
    // One matrix for each bind pose, though the sources hold from one to four bones.
    EXPECT_EQ(matrices.size(), 3u);
  }
}

TEST_F(RebindTest, AMissingBoneWithNoneToKeepTakesTheSkeletonRoot) {
  // Emptying the list leaves the mesh with its three bind poses but the part with no bone to fall
  // back on. Slot 1 asks for Wing, which is in neither place, so the skeleton root fills it and no
  // slot stays empty.
  part->SetBones({});
  testing_support::ScopedLogCapture log;
  controller->RebindBones(*part, Source({"A", "Wing", "C"}));
  ASSERT_EQ(part->Bones().size(), 3u);
  EXPECT_EQ(part->Bones()[1].Get(), root);
  EXPECT_EQ(log.CountContaining("'Wing' is not in the skeleton"), 1);
}

TEST_F(RebindTest, ALookWithoutTheSlotHidesThePartAndOneWithoutSourceKeepsTheBinding) {
  auto mesh = std::make_shared<engine::MeshAsset>();
  RendererSkinInfo hatOnly;
  hatOnly.SkinElements.push_back({SkinType::Hat, mesh, {}, nullptr});
  controller->SetSkin(&hatOnly);  // the one container, found on the root, is the full body
  EXPECT_FALSE(part->Enabled());

  // The same controller is used again, so this look also has to undo the hiding left by the one
  // before.
  RendererSkinInfo body;
  body.SkinElements.push_back({SkinType::FullBody, mesh, {}, nullptr});
  controller->SetSkin(&body);
  EXPECT_TRUE(part->Enabled());
  EXPECT_EQ(part->GetMesh(), mesh->GetMesh());
  // Compares the references themselves, not names: the part still holds the very bones given to it
  // in SetUp.
  EXPECT_EQ(part->Bones(), bones);
}

// The player figure as the game builds it, wearing what the store says.
class PlayerSkinTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so tests may use `body` and
  // `controller` without checking them for null.
  void SetUp() override {
    DefaultSkinResourceHandler::Instance().DummyCall();
    player = &engine::Instantiate(*world.GetResources().LoadTemplate("Prefabs/Characters/PlayerThirdPerson"));
    world.Step();
    body = player->GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
    ASSERT_NE(body, nullptr);
    controller = player->GetComponent<PlayerCharacter>()->SkinController();
    ASSERT_NE(controller, nullptr);
  }

  // Walks the store's skins and returns the mesh of the first element, or null when no skin has
  // that id. The pointer is borrowed from the skin's asset and serves for comparing identity. The
  // static cast relies on the skin's info being a RendererSkinInfo with at least one element that
  // has a mesh.
  static const engine::Mesh* MeshOf(const std::string& skinId) {
    for (const auto& reward : DefaultSkinResourceHandler::Instance().AvailableSkins()) {
      auto* skin = dynamic_cast<DefaultSkinReward*>(reward.get());
      if (skin && skin->SkinId() == skinId) {
        return static_cast<const RendererSkinInfo*>(skin->SkinInfo())->SkinElements[0].Mesh->GetMesh().get();
      }
    }
    return nullptr;
  }

  testing_support::TestWorld world;
  engine::SceneObject* player = nullptr;
  engine::SkinnedMeshRenderer* body = nullptr;
  CharacterSkinController* controller = nullptr;
};

TEST_F(PlayerSkinTest, WearingASkinChangesWhatThePlayersBodyDraws) {
  testing_support::ScopedLogCapture log;
  controller->Initialize();  // as the player's own Initialize does
  EXPECT_EQ(body->GetMesh().get(), MeshOf("classic"));
  // Copied after the first dressing and before the second, so the later comparison would show a
  // bone swapped by the change of skin.
  const BoneList figureBones = body->Bones();
  ASSERT_EQ(figureBones.size(), 16u);

  // The skin is first owned, then marked as worn in the store, and only then put on this
  // controller by DressWithUsedSkin.
  DefaultSkinResourceHandler::Instance().AddResource(SkinValue("shadow"));
  DefaultSkinResourceHandler::Instance().Use("shadow");
  SkinsManager::Instance().DressWithUsedSkin(*controller);

  // Without this check an unknown id would give null, and the next comparison would pass for a
  // body with no mesh.
  ASSERT_NE(MeshOf("shadow"), nullptr);
  EXPECT_EQ(body->GetMesh().get(), MeshOf("shadow"));
  // Two separate meshes could still look alike, so the vertex colours are compared as well.
  EXPECT_NE(body->GetMesh()->GetData().colours, MeshOf("classic")->GetData().colours);
  EXPECT_EQ(body->Bones(), figureBones);  // the figure's own bones still move it
  std::vector<glm::mat4> matrices;
  body->BoneMatrices(matrices);
  EXPECT_EQ(matrices.size(), 16u);
  EXPECT_EQ(log.Warnings(), 0);
}

}  // namespace
