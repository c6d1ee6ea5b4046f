/*
 * Swaps the renderer's material for a clone at Awake. Code that fetches the material earlier still
 * holds the shared one.
 */
#include "core/utils/material_cloner.h"

#include "engine/assets/field_visitor.h"

ENGINE_DEFINE_TYPE(MaterialCloner, engine::Component)

void MaterialCloner::Reflect(engine::FieldVisitor& v) {
  Component::Reflect(v);
  v.Field("meshRenderer", meshRenderer);
}

void MaterialCloner::Awake() {
  // Unauthored, it takes the renderer on its own object.
  engine::MeshRenderer* renderer = meshRenderer ? meshRenderer.Get() : GetSceneObject().GetComponent<engine::MeshRenderer>();
  // Without a renderer or a material there is nothing to clone.
  if (!renderer || !renderer->GetMaterial()) return;
  renderer->SetMaterial(renderer->GetMaterial()->Clone());
}
