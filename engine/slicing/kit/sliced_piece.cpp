/*
 * Tracks the pieces in a world and removes them by age and by number. New pieces go to the back of
 * the list, so the front is the oldest.
 */
#include "engine/slicing/kit/sliced_piece.h"

#include <algorithm>

#include "engine/assets/field_visitor.h"
#include "engine/scene/scene.h"

namespace engine {

ENGINE_DEFINE_TYPE(SlicedPiece, Component)
ENGINE_DEFINE_TYPE(SliceDebris, Component)

SliceDebris& SliceDebris::Current() {
  World& world = CurrentWorld();
  if (SliceDebris* found = world.FindObjectOfType<SliceDebris>(true)) return *found;
  return world.CreateObject("SliceDebris").AddComponent<SliceDebris>();
}

void SliceDebris::SetMaxPieces(int count) {
  maxPieces_ = std::max(count, 0);
  Prune();
}

int SliceDebris::LivePieces() {
  Prune();
  return static_cast<int>(pieces_.size());
}

// The lifetime is fixed when the piece is added; changing it later affects only pieces added
// afterwards.
void SliceDebris::Add(SlicedPiece& piece) {
  pieces_.emplace_back(piece);
  Destroy(piece.GetSceneObject(), pieceLifetime_);
  Prune();
}

void SliceDebris::Prune() {
  // Entries already gone or about to go are dropped first, so they do not use up the cap and push
  // out live pieces. With a cap of 48, a 49th live piece removes the front one.
  std::erase_if(pieces_, [](const Ref<SlicedPiece>& p) { return !p || p->GetSceneObject().IsDestroyRequested(); });
  while (static_cast<int>(pieces_.size()) > maxPieces_) {
    Destroy(pieces_.front()->GetSceneObject());
    pieces_.erase(pieces_.begin());
  }
}

void SliceDebris::Reflect(FieldVisitor& v) {
  Component::Reflect(v);
  v.Field("pieceLifetime", pieceLifetime_);
  v.Field("maxPieces", maxPieces_);
}

}  // namespace engine
