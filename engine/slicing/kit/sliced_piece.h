#pragma once
// What a cut leaves: pieces, each a scene object with a dynamic body, a
// hull collider, a Sliceable (pieces can be cut again) and this component,
// which holds the mesh for drawing. SliceDebris keeps them from piling up.
#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/slicing/slice_mesh.h"
#include "engine/slicing/slicer.h"

namespace engine {

class SlicedPiece final : public Component {
  ENGINE_TYPE(SlicedPiece)
 public:
  // In this object's space; shared so a renderer can hold it too.
  const std::shared_ptr<const SliceMesh>& Mesh() const { return mesh_; }
  SliceSide Side() const { return side_; }
  double SpawnTime() const { return spawnTime_; }  // scaled seconds since start

 private:
  friend class Sliceable;
  std::shared_ptr<const SliceMesh> mesh_;
  SliceSide side_ = SliceSide::Front;
  double spawnTime_ = 0.0;
};

// Lifetime and cap of the pieces in a world: found in the scene (authored)
// or made on the first cut with the defaults.
class SliceDebris final : public Component {
  ENGINE_TYPE(SliceDebris)
 public:
  static SliceDebris& Current();

  float PieceLifetime() const { return pieceLifetime_; }  // seconds of scaled time before a piece is destroyed
  void SetPieceLifetime(float seconds) { pieceLifetime_ = seconds; }
  int MaxPieces() const { return maxPieces_; }  // live pieces at most; the oldest go first
  void SetMaxPieces(int count);
  int LivePieces();

  // Takes a new piece: schedules its end and culls the oldest over the cap.
  void Add(SlicedPiece& piece);

  void Reflect(FieldVisitor& v) override;

 private:
  void Prune();

  float pieceLifetime_ = 6.0f;
  int maxPieces_ = 48;
  std::vector<Ref<SlicedPiece>> pieces_;  // oldest first
};

}  // namespace engine
