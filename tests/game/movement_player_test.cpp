/*
 * Drives the player movement controllers through simulated finger drags or direct Move calls and
 * checks the resulting velocity, yaw and facing. A queued pointer event is handed out during a
 * frame, sent on as a key on the event bus, picked up by the input reader and passed to the
 * controller as a drag. MakePlayer must run first in each world, since the fixture's pointers
 * refer to objects of that world and are stale after Fresh. Tests that call Move directly read the
 * velocity at once, without a physics step in between. The last test covers the authored speed of
 * a spline.
 */
#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "characters/movement/movement_controller_first_person.h"
#include "characters/movement/movement_controller_third_person.h"
#include "characters/movement/spline.h"
#include "support/log_capture.h"
#include "characters/movement/yaw_angles.h"
#include "characters/player_character_third_person.h"
#include "core/events/event_keys.h"
#include "core/events/events_manager.h"
#include "input/input_reader_base.h"
#include "movement_fixture.h"

namespace {

using movement_testing::MovementTest;
using movement_testing::RefTo;
using movement_testing::SetField;

constexpr float kSpeed = 4.0f;
const glm::vec2 kFingerStart{360.0f, 640.0f};  // window pixels, y down

// The third-person player: body, control point, centre point and an input
// reader on the default pointer keys, with a stand-in touch area that sends
// the keys on the bus as the interface does.
class PlayerMovementTest : public MovementTest {
 protected:
  // Movement must derive from MovementControllerPlayer, as the fixture keeps it in a pointer of
  // that type. Call this once per world: a second call would add a second pointer listener, and
  // each key would be sent twice.
  template <class Movement = MovementControllerThirdPerson>
  Movement& MakePlayer() {
    root = &Object("Player", {0, 0, 0});
    body = &root->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    body->SetConstraints(engine::FreezeRotation);
    auto& capsule = root->AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(0.3f);
    capsule.SetHeight(1.8f);
    collider = &capsule;
    controlPoint = &Object("ControlPoint", {0, 0, 0}, &root->GetTransform());
    // A child of the root, not of the control point as in the enemy rig, so its facing does not
    // follow the control point's yaw.
    centerPoint = &Object("CenterPoint", {0, 0.9f, 0}, &root->GetTransform());

    reader = &Object("Reader", {0, 0, 0}).AddComponent<InputReaderBase>();
    SetField(*reader, "_downEventKey", std::string(EventKeys::GameDefaultPointerDown));
    SetField(*reader, "_upEventKey", std::string(EventKeys::GameDefaultPointerUp));
    // The listener belongs to this world's input and goes with it, while the event bus it sends to
    // is reached through a global instance.
    World().GetInput().OnPointer.Add([](const engine::PointerEvent& e) {
      if (e.phase == engine::PointerPhase::Down) EventsManager::Instance().Send(std::string(EventKeys::GameDefaultPointerDown));
      if (e.phase == engine::PointerPhase::Up) EventsManager::Instance().Send(std::string(EventKeys::GameDefaultPointerUp));
    });

    character = &root->AddComponent<PlayerCharacterThirdPerson>();
    Movement& added = root->AddComponent<Movement>();
    movement = &added;
    SetField(added, "_character", engine::Ref<CharacterBase>(character));
    SetField(added, "_rigidbody", engine::Ref<engine::Rigidbody>(body));
    SetField(added, "_mainCollider", engine::Ref<engine::Collider>(collider));
    SetField(added, "_controlPoint", RefTo(*controlPoint));
    SetField(added, "_speed", kSpeed);
    SetField(added, "_inputReader", engine::Ref<InputReaderBase>(reader));
    SetField(*character, "_movementController", engine::Ref<MovementControllerBase>(movement));
    SetField(*character, "_centerPoint", RefTo(*centerPoint));
    // Comes last, once the references and the speed have been filled in.
    added.Initialize();
    return added;
  }

  // Finger down, one frame, then moved by `screenDrag` (screen pixels, y up).
  void DragBy(glm::vec2 screenDrag) {
    World().GetInput().QueuePointer(engine::PointerPhase::Down, kFingerStart);
    Step();
    // Window pixels grow downwards, so y is negated: a drag of {0, 80} moves the finger from 640
    // to 560. The finger stays down afterwards, and a caller that wants it lifted queues the Up
    // itself.
    World().GetInput().QueuePointer(engine::PointerPhase::Move, kFingerStart + glm::vec2(screenDrag.x, -screenDrag.y));
    Step();
  }
  float Yaw() const { return yaw_angles::Yaw(controlPoint->GetTransform().Rotation()); }
  static glm::vec3 Flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }

  engine::SceneObject* root = nullptr;
  engine::SceneObject* controlPoint = nullptr;
  engine::SceneObject* centerPoint = nullptr;
  engine::Rigidbody* body = nullptr;
  engine::Collider* collider = nullptr;
  InputReaderBase* reader = nullptr;
  PlayerCharacterThirdPerson* character = nullptr;
  // Typed as the player base class so third- and first-person controllers share the same tests'
  // setup.
  MovementControllerPlayer* movement = nullptr;
};

TEST_F(PlayerMovementTest, TheDragHeadingBecomesTheRunHeadingInWorldAxes) {
  struct Case {
    const char* name;
    glm::vec2 drag;  // screen pixels, y up
    float yaw;       // degrees
  };
  const Case cases[] = {
      {"up runs to +z", {0, 80}, 0.0f},     {"right runs to +x", {80, 0}, 90.0f},
      {"down runs to -z", {0, -80}, 180.0f}, {"left runs to -x", {-80, 0}, 270.0f},
      {"up-right", {60, 60}, 45.0f},        {"down-left", {-60, -60}, 225.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    MakePlayer();
    DragBy(c.drag);
    // Wrapped because a heading of 0 may read as 359.9, which is only 0.1 away.
    EXPECT_NEAR(yaw_angles::Wrap(Yaw() - c.yaw), 0.0f, 0.5f);
    const glm::vec3 velocity = body->Velocity();
    // Only the heading of the drag counts, not its length: {80, 0} gives (4, 0, 0), and {60, 60},
    // though longer, gives about 2.83 on both x and z.
    const glm::vec3 expected = yaw_angles::AboutVertical(c.yaw) * glm::vec3(0, 0, kSpeed);
    EXPECT_NEAR(velocity.x, expected.x, 0.05f);
    EXPECT_NEAR(velocity.z, expected.z, 0.05f);
  }
}

TEST_F(PlayerMovementTest, LiftingTheFingerStopsTheRunMidDrag) {
  MakePlayer();
  DragBy({0, 80});
  // No further pointer events are queued; a finger held still must keep the run going.
  Step(5);
  ASSERT_GT(glm::length(body->Velocity()), kSpeed * 0.9f);
  // The finger lifts where it first went down, and a single frame has to be enough to bring the
  // body to rest.
  World().GetInput().QueuePointer(engine::PointerPhase::Up, kFingerStart);
  Step();
  EXPECT_NEAR(glm::length(body->Velocity()), 0.0f, 1e-4f);
  const glm::vec3 stoppedAt = root->GetTransform().Position();
  Step(10);
  EXPECT_NEAR(glm::length(root->GetTransform().Position() - stoppedAt), 0.0f, 1e-4f);
}

TEST_F(PlayerMovementTest, TheRunKeepsItsRealTimeSpeedInSlowMotionAndStaysFiniteWhenTimeStops) {
  struct Case {
    float timeScale;
    float expectedSpeed;
  };
  // The speed is divided by the time scale: at 0.25 it is 16, which covers 4 units per real
  // second. At 0 the division is left out and the plain speed remains, so the velocity cannot
  // become infinite.
  for (const Case c : {Case{1.0f, kSpeed}, Case{0.25f, kSpeed / 0.25f}, Case{0.0f, kSpeed}}) {
    SCOPED_TRACE("time scale " + std::to_string(c.timeScale));
    Fresh();
    MakePlayer();
    World().GetTime().SetTimeScale(c.timeScale);
    movement->Move({0.0f, 50.0f});
    const glm::vec3 velocity = body->Velocity();
    ASSERT_TRUE(std::isfinite(velocity.z));
    EXPECT_NEAR(velocity.z, c.expectedSpeed, 1e-3f);
  }
}

TEST_F(PlayerMovementTest, TheRunMayFallButIsNeverLifted) {
  MakePlayer();
  // Move keeps a downward velocity and cuts an upward one to zero: -3 stays -3, 2 becomes 0. No
  // frame runs in between, so physics has no part in the result.
  body->SetVelocity({0.0f, -3.0f, 0.0f});
  movement->Move({0.0f, 50.0f});
  EXPECT_NEAR(body->Velocity().y, -3.0f, 1e-4f);
  body->SetVelocity({0.0f, 2.0f, 0.0f});
  movement->Move({0.0f, 50.0f});
  EXPECT_NEAR(body->Velocity().y, 0.0f, 1e-4f);
}

TEST_F(PlayerMovementTest, SwitchedOffItIgnoresDragsAndItsBodyIsKinematic) {
  MakePlayer();
  movement->SwitchActivity(false);
  EXPECT_TRUE(body->IsKinematic());
  EXPECT_FALSE(collider->Enabled());
  EXPECT_FALSE(movement->IsActive());
  DragBy({80, 0});
  EXPECT_NEAR(Yaw(), 0.0f, 1e-3f);

  movement->SwitchActivity(true);
  movement->SwitchActivity(true);  // subscribes once only
  int drags = 0;
  reader->OnDrag.Add([&](glm::vec2) { ++drags; });
  // The finger from DragBy is still down 80 pixels to the right, so this frame raises a drag
  // without a new pointer event, and the yaw goes to 90.
  Step();
  EXPECT_EQ(drags, 1);
  EXPECT_NEAR(Yaw(), 90.0f, 0.5f);
}

// Carried along a path (the entry jump), the centre point faces the way it is
// carried; switching movement back on ends that.
TEST_F(PlayerMovementTest, AutomaticFacingFollowsTheCarriedPath) {
  MakePlayer();
  movement->SwitchActivity(false);
  // Set after the switch-off, because switching movement on clears this flag.
  movement->SetIsAutomaticForwardControl(true);
  // Counts from 1 since the root already stands at the origin; frame 0 would be no move. Each
  // frame also climbs 0.05, which must not tilt the facing.
  for (int frame = 1; frame <= 5; ++frame) {
    root->GetTransform().SetPosition({0.1f * frame, 0.05f * frame, 0.0f});
    Step();
  }
  const glm::vec3 facing = centerPoint->GetTransform().Forward();
  EXPECT_NEAR(facing.x, 1.0f, 1e-3f);
  EXPECT_NEAR(facing.y, 0.0f, 1e-3f);

  // A move below the threshold on every axis is not a heading.
  root->GetTransform().SetPosition(root->GetTransform().Position() + glm::vec3(0.0f, 0.0f, -0.005f));
  Step();
  EXPECT_NEAR(centerPoint->GetTransform().Forward().x, 1.0f, 1e-3f);

  movement->SwitchActivity(true);
  EXPECT_FALSE(movement->IsAutomaticForwardControl());
  // This jump is mostly along +z and far above the threshold, so the facing would swing round if
  // automatic control were still on.
  root->GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
  Step();
  EXPECT_NEAR(centerPoint->GetTransform().Forward().x, 1.0f, 1e-3f);
}

TEST_F(PlayerMovementTest, FirstPersonStrafesRelativeToTheFacingAndTurnsToItsTarget) {
  auto& firstPerson = MakePlayer<MovementControllerFirstPerson>();
  SetField(firstPerson, "_rotationVelocity", 5.0f);
  controlPoint->GetTransform().SetRotation(yaw_angles::AboutVertical(90.0f));
  struct Case {
    const char* name;
    glm::vec2 drag;
    glm::vec3 velocity;
  };
  // The control point has yaw 90, so forward is +x and right is -z. Drags of 30 and 200 pixels
  // give the same speed, and a zero drag must give zero velocity rather than the NaN of
  // normalising a zero vector.
  const Case cases[] = {
      {"forward is the facing", {0, 30}, {kSpeed, 0, 0}},
      {"right of the facing", {200, 0}, {0, 0, -kSpeed}},
      {"no drag stands", {0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    firstPerson.Move(c.drag);
    EXPECT_NEAR(glm::length(body->Velocity() - c.velocity), 0.0f, 1e-3f);
  }

  // At the height of the centre point and straight along -z, which is yaw 180. The last case left
  // the body standing, so that heading does not shift while it turns.
  engine::SceneObject& target = Object("Final", {0, 0.9f, -20});
  firstPerson.SetCurrentTarget(&target.GetTransform());
  Step(120);
  EXPECT_NEAR(yaw_angles::Wrap(Yaw() - 180.0f), 0.0f, 1.0f);
}

TEST_F(PlayerMovementTest, ASplineReadsItsAuthoredSpeedAndANegativeOneAsZero) {
  Spline& plain = Object("Plain", {0, 0, 0}).AddComponent<Spline>();
  EXPECT_FLOAT_EQ(plain.MoveSpeed(), Spline::kDefaultMoveSpeed);

  testing_support::ScopedLogCapture log;
  engine::SceneObject& object = World().GetWorld().CreateObject("Backwards");
  // Switched off while the field is filled, so the spline wakes with -0.5 already in place, as an
  // authored one would.
  object.SetActive(false);
  Spline& backwards = object.AddComponent<Spline>();
  SetField(backwards, "_moveSpeed", -0.5f);
  object.SetActive(true);
  EXPECT_FLOAT_EQ(backwards.MoveSpeed(), 0.0f);
  EXPECT_EQ(log.Warnings(), 1);
}

}  // namespace
