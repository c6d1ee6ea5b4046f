/*
 * Checks that MaterialCloner gives its renderer a material of its own that looks like the shared
 * one. Two renderers start from the same material, and recolouring the copy must not show on the
 * other.
 */
#include <gtest/gtest.h>

#include "core/utils/material_cloner.h"
#include "engine/render/render.h"
#include "support/test_world.h"

namespace {

TEST(MaterialClonerTest, TheClonedRendererChangesAloneAndKeepsTheLook) {
  testing_support::TestWorld world;
  auto shared = engine::Material::Lit({0.2f, 0.4f, 0.8f, 1.0f}, "Enemy");
  engine::SceneObject& plain = world.GetWorld().CreateObject("Plain");
  plain.AddComponent<engine::MeshRenderer>().SetMaterial(shared);
  engine::SceneObject& cloned = world.GetWorld().CreateObject("Cloned");
  cloned.SetActive(false);
  auto& renderer = cloned.AddComponent<engine::MeshRenderer>();
  renderer.SetMaterial(shared);
  // The cloner is added last and the object activated after that, so the renderer already holds
  // the shared material whenever the cloner runs.
  cloned.AddComponent<MaterialCloner>();
  cloned.SetActive(true);

  ASSERT_NE(renderer.GetMaterial(), shared);
  EXPECT_NE(renderer.GetMaterial()->Id(), shared->Id());
  EXPECT_EQ(renderer.GetMaterial()->Colour(), shared->Colour());
  EXPECT_EQ(renderer.GetMaterial()->Shader(), shared->Shader());
  renderer.GetMaterial()->SetColour({1, 0, 0, 1});
  EXPECT_EQ(plain.GetComponent<engine::MeshRenderer>()->GetMaterial()->Colour(), glm::vec4(0.2f, 0.4f, 0.8f, 1.0f));
}

}  // namespace
