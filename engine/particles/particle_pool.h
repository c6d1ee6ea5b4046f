#pragma once
// The live particles of one emitter, structure of arrays with a fixed capacity.
// Storage is made when the capacity is set and never during a frame; a dead
// particle is replaced by the last live one, so the live ones stay packed at
// the front and the spans the renderer reads have no holes.
#include <cstddef>
#include <glm/glm.hpp>
#include <span>
#include <vector>

namespace engine {

class ParticlePool {
 public:
  size_t Capacity() const { return capacity_; }
  size_t Count() const { return count_; }
  bool Full() const { return count_ == capacity_; }

  // Keeps the first min(Count, capacity) particles.
  void SetCapacity(size_t capacity);
  // The new particle's index; its values are whatever the slot held. Call only when not Full().
  size_t Add() { return count_++; }
  void Remove(size_t index);
  void Clear() { count_ = 0; }

  // Simulation state; positions and velocities are in the emitter's simulation space.
  std::vector<glm::vec3> position;
  std::vector<glm::vec3> velocity;
  std::vector<float> age;       // seconds lived
  std::vector<float> lifetime;  // seconds it lives, above 0
  std::vector<float> startSize;
  std::vector<glm::vec4> startColor;
  // What is drawn, refreshed after each step.
  std::vector<float> size;
  std::vector<glm::vec4> color;
  std::vector<float> rotation;          // degrees
  std::vector<glm::vec3> drawPosition;  // world space; filled for local-space emitters only

 private:
  size_t capacity_ = 0;
  size_t count_ = 0;
};

}  // namespace engine
