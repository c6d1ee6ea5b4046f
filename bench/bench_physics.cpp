// One 1/60 s physics step with 50 awake mixed bodies resting on the ground: the
// engine's PhysicsWorld beside the same scene in bare Bullet, set up the same
// way, so the difference is what the wrapper adds (syncing Transforms, contact
// tracking).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "engine/time/clock.h"

namespace {

// Times one crowd of bodies in two scene classes through a shared benchmark template. Helpers
// derive each body's kind, place and half height from its index, and both constructors use them,
// so a change there reaches both scenes alike. BM_PhysicsStep builds a scene, steps it until the
// bodies settle, then times Step alone. EngineScene steps its PhysicsWorld directly, which keeps
// the engine's frame loop out of the figure.
constexpr float kStep = 1.0f / 60.0f;
constexpr int kBodies = 50;
constexpr int kSettleSteps = 120;  // so contacts exist before timing starts

enum class Kind { Box, Sphere, Capsule, Hull };

// The cast relies on the enumerators running from 0 to 3, in step with the modulus. Fifty bodies
// give 13 boxes, 13 spheres, 12 capsules and 12 hulls.
Kind KindOf(int i) { return static_cast<Kind>(i % 4); }

// Resting on the ground (top at y = 0) in a grid 1.5 m apart.
btVector3 Place(int i, float halfHeight) {
  // Integer division picks the row: body 37 is in column 7 of row 3, so x = 3.5 and z = 1.5.
  return btVector3(static_cast<float>(i % 10) * 1.5f - 7.0f, halfHeight, static_cast<float>(i / 10) * 1.5f - 3.0f);
}

std::vector<glm::vec3> HullPoints() {
  return {{-0.4f, -0.4f, -0.4f}, {0.4f, -0.4f, -0.4f}, {-0.4f, -0.4f, 0.4f}, {0.4f, -0.4f, 0.4f},
          {-0.3f, 0.4f, -0.3f},  {0.3f, 0.4f, -0.3f},  {-0.3f, 0.4f, 0.3f},  {0.3f, 0.4f, 0.3f}};
}

// A capsule's 0.75 is half its 1.0 cylinder plus its 0.25 cap radius. A wrong height would start a
// body sunk in the ground or hanging above it.
float HalfHeight(Kind kind) { return kind == Kind::Capsule ? 0.75f : (kind == Kind::Hull ? 0.4f : 0.5f); }

class BareScene {
 public:
  BareScene() {
    world_.setGravity(btVector3(0, -9.81f, 0));
    world_.setForceUpdateAllAabbs(false);
    ground_ = std::make_unique<btBoxShape>(btVector3(25, 0.5f, 25));
    groundObject_.setCollisionShape(ground_.get());
    groundObject_.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    groundObject_.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    // With forced bounds updates off, a sleeping ground is skipped when Bullet refreshes bounds
    // each step.
    groundObject_.setActivationState(ISLAND_SLEEPING);
    world_.addCollisionObject(&groundObject_);
    for (int i = 0; i < kBodies; ++i) {
      const Kind kind = KindOf(i);
      std::unique_ptr<btCollisionShape> shape;
      switch (kind) {
        case Kind::Box: shape = std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)); break;
        case Kind::Sphere: shape = std::make_unique<btSphereShape>(0.5f); break;
        case Kind::Capsule: shape = std::make_unique<btCapsuleShape>(0.25f, 1.0f); break;
        case Kind::Hull: {
          auto hull = std::make_unique<btConvexHullShape>();
          for (const glm::vec3& p : HullPoints()) hull->addPoint(btVector3(p.x, p.y, p.z), false);
          hull->recalcLocalAabb();
          hull->setMargin(0.01f);
          shape = std::move(hull);
          break;
        }
      }
      btVector3 inertia;
      shape->calculateLocalInertia(1.0f, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape.get(), inertia);
      info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), Place(i, HalfHeight(kind)));
      auto body = std::make_unique<btRigidBody>(info);
      // Bullet lets a body drift towards sleep only while its speed is strictly below the
      // threshold, so zero keeps even a motionless one awake.
      body->setSleepingThresholds(0, 0);
      body->setDamping(0.0f, 0.05f);
      world_.addRigidBody(body.get());
      // The body holds a raw pointer to its shape; moving the unique_ptr leaves that address
      // unchanged.
      shapes_.push_back(std::move(shape));
      bodies_.push_back(std::move(body));
    }
  }
  ~BareScene() {
    // Members are destroyed in reverse order, bodies before world_, and Bullet's world destructor
    // visits the objects still registered, so they must be taken out first.
    for (auto& body : bodies_) world_.removeRigidBody(body.get());
    world_.removeCollisionObject(&groundObject_);
  }
  // Zero substeps makes Bullet advance once by exactly kStep, with no time accumulator or
  // interpolation.
  void Step() { world_.stepSimulation(kStep, 0, kStep); }

 private:
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  // Holds pointers to the four members above, so it must be declared after them.
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
  std::unique_ptr<btCollisionShape> ground_;
  btCollisionObject groundObject_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

class EngineScene {
 public:
  EngineScene() {
    engine_.AddSystem(physics_);
    engine_.SetService<engine::PhysicsWorld>(&physics_);
    engine::World& world = engine_.GetWorld();
    engine::SceneObject& ground = world.CreateObject("Ground");
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<engine::BoxCollider>().SetSize({50, 1, 50});
    for (int i = 0; i < kBodies; ++i) {
      const Kind kind = KindOf(i);
      engine::SceneObject& o = world.CreateObject("Body");
      const btVector3 at = Place(i, HalfHeight(kind));
      o.GetTransform().SetPosition({at.x(), at.y(), at.z()});
      o.AddComponent<engine::Rigidbody>().SetSleepThreshold(0.0f);
      switch (kind) {
        // No size is set here or for the sphere, so the comparison rests on the default colliders
        // matching the bare scene's.
        case Kind::Box: o.AddComponent<engine::BoxCollider>(); break;
        case Kind::Sphere: o.AddComponent<engine::SphereCollider>(); break;
        case Kind::Capsule: {
          auto& capsule = o.AddComponent<engine::CapsuleCollider>();
          capsule.SetRadius(0.25f);
          // Full height, caps included: the bare capsule's 1.0 cylinder plus two radii of 0.25.
          capsule.SetHeight(1.5f);
          break;
        }
        case Kind::Hull: o.AddComponent<engine::ConvexHullCollider>().SetPoints(HullPoints()); break;
      }
    }
  }
  void Step() { physics_.FixedStep(kStep); }

 private:
  // Declared first so it outlives the engine's world.
  engine::PhysicsWorld physics_;
  engine::Engine engine_{std::make_unique<engine::SteppedClock>(kStep)};
};

template <class Scene>
void BM_PhysicsStep(benchmark::State& state) {
  Scene scene;
  for (int i = 0; i < kSettleSteps; ++i) scene.Step();
  for (auto _ : state) scene.Step();
  state.SetItemsProcessed(state.iterations() * kBodies);
}

void BM_PhysicsStepBareBullet(benchmark::State& state) { BM_PhysicsStep<BareScene>(state); }
void BM_PhysicsStepEngine(benchmark::State& state) { BM_PhysicsStep<EngineScene>(state); }

BENCHMARK(BM_PhysicsStepBareBullet)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepEngine)->Unit(benchmark::kMicrosecond);

}  // namespace
