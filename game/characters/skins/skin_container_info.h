#pragma once
// One dressable part of a character: the skinned part that shows a body slot.
#include "engine/assets/field_visitor.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/ref.h"
#include "meta/skins/skin_type.h"

struct SkinContainerInfo {
  ::SkinType SkinType = ::SkinType::None;
  engine::Ref<engine::SkinnedMeshRenderer> Renderer;

  void Reflect(engine::FieldVisitor& v) {
    v.Field("SkinType", SkinType);
    v.Field("Renderer", Renderer);
  }
};
