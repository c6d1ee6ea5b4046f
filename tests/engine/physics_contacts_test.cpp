/*
 * Checks which trigger and collision events objects receive, in what order and with what data. A
 * ContactRecorder on an object notes events as text, "trigger+ Mover" for an enter and "trigger-
 * Mover" for an exit, and Take hands over the notes and starts again from empty. Moves and other
 * changes are reported by the next Step, so each test changes the scene, steps, then reads the
 * logs. Extra steps before a read are there to expose events sent twice.
 */
#include <functional>

#include "physics_test_scene.h"

namespace {

using engine::SceneObject;
using Events = std::vector<std::string>;

class PhysicsContactsTest : public PhysicsTest {};

TEST_F(PhysicsContactsTest, TriggerEnterAndExitAsABodyPassesThrough) {
  SceneObject& zone = Trigger("Zone", {0, 0, 0}, {2, 2, 2});
  auto& zoneLog = zone.AddComponent<ContactRecorder>();
  SceneObject& mover = Mover("Mover", {-5, 0, 0});
  auto& moverLog = mover.AddComponent<ContactRecorder>();

  Step(2);
  EXPECT_EQ(zoneLog.Take(), Events{});

  mover.GetTransform().SetPosition({0, 0, 0});
  Step();
  EXPECT_EQ(zoneLog.Take(), Events{"trigger+ Mover"});
  EXPECT_EQ(moverLog.Take(), Events{"trigger+ Zone"});

  // The zone reaches 1 m from its centre, so at 0.5 the mover is still inside, and three steps
  // give a repeated enter the chance to show.
  mover.GetTransform().SetPosition({0.5f, 0, 0});
  Step(3);
  EXPECT_EQ(zoneLog.Take(), Events{}) << "staying inside says nothing";

  mover.GetTransform().SetPosition({5, 0, 0});
  Step();
  EXPECT_EQ(zoneLog.Take(), Events{"trigger- Mover"});
  EXPECT_EQ(moverLog.Take(), Events{"trigger- Zone"});
}

TEST_F(PhysicsContactsTest, LeavingATriggerOtherThanByMovingSendsOneExit) {
  struct Case {
    const char* name;
    std::function<void(SceneObject& zone, SceneObject& mover)> leave;
    bool zoneSurvives;
    // False where the mover is deactivated or destroyed, since its recorder then gets no exit.
    bool moverHears;  // the mover's own components are still there to be told
  };
  const Case cases[] = {
      {"mover collider disabled", [](SceneObject&, SceneObject& m) { m.GetComponent<engine::Collider>()->SetEnabled(false); }, true, true},
      {"mover body disabled and collider disabled",
       [](SceneObject&, SceneObject& m) {
         // Both are switched off between the same two steps, and the pair must still produce one
         // exit, not two.
         m.GetComponent<engine::Rigidbody>()->SetEnabled(false);
         m.GetComponent<engine::Collider>()->SetEnabled(false);
       },
       true, true},
      {"mover deactivated", [](SceneObject&, SceneObject& m) { m.SetActive(false); }, true, false},
      {"mover destroyed", [](SceneObject&, SceneObject& m) { engine::Destroy(m); }, true, false},
      {"trigger disabled", [](SceneObject& z, SceneObject&) { z.GetComponent<engine::Collider>()->SetEnabled(false); }, true, true},
      {"trigger destroyed", [](SceneObject& z, SceneObject&) { engine::Destroy(z); }, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    SceneObject& zone = World().GetWorld().CreateObject("Zone");
    auto& box = zone.AddComponent<engine::BoxCollider>();
    box.SetSize({2, 2, 2});
    box.SetTrigger(true);
    auto* zoneLog = &zone.AddComponent<ContactRecorder>();
    // Neither object is moved from the origin, so they overlap from the first step.
    SceneObject& mover = World().GetWorld().CreateObject("Mover");
    mover.AddComponent<engine::Rigidbody>().SetKinematic(true);
    mover.AddComponent<engine::SphereCollider>().SetRadius(0.25f);
    auto* moverLog = &mover.AddComponent<ContactRecorder>();
    // The raw pointers are good only until leave runs, as some rows destroy an object. A Ref turns
    // empty instead, so it can be tested afterwards.
    engine::Ref<ContactRecorder> zoneRef(zoneLog), moverRef(moverLog);
    Step();
    // The enter has to be seen first, otherwise a missing exit below would say nothing about
    // leaving.
    ASSERT_EQ(zoneLog->Take(), Events{"trigger+ Mover"});
    ASSERT_EQ(moverLog->Take(), Events{"trigger+ Zone"});

    c.leave(zone, mover);
    Step(3);
    if (c.zoneSurvives) {
      EXPECT_EQ(zoneRef->Take(), Events{"trigger- Mover"});
    }
    if (c.moverHears) {
      EXPECT_EQ(moverRef->Take(), Events{"trigger- Zone"});
    }
    // Separates the two silent rows: a deactivated mover still exists and must have heard nothing,
    // while a destroyed one leaves an empty Ref and there is nothing to ask.
    if (!c.moverHears && moverRef) {
      EXPECT_EQ(moverRef->Take(), Events{});
    }
  }
}

TEST_F(PhysicsContactsTest, ColliderEnabledAgainInsideATriggerEntersAgain) {
  SceneObject& zone = Trigger("Zone", {0, 0, 0}, {2, 2, 2});
  auto& zoneLog = zone.AddComponent<ContactRecorder>();
  SceneObject& mover = Mover("Mover", {0, 0, 0});
  Step();
  auto& collider = *mover.GetComponent<engine::Collider>();
  collider.SetEnabled(false);
  Step();
  collider.SetEnabled(true);
  Step();
  // The log is read once at the end, so the order of the three events is checked too. The extra
  // parentheses stop the commas in the braces from splitting the macro's arguments.
  EXPECT_EQ(zoneLog.Take(), (Events{"trigger+ Mover", "trigger- Mover", "trigger+ Mover"}));
}

TEST_F(PhysicsContactsTest, StaticTriggerIgnoresStaticColliders) {
  SceneObject& zone = Trigger("Zone", {0, 0, 0}, {2, 2, 2});
  auto& zoneLog = zone.AddComponent<ContactRecorder>();
  // Box adds a collider but no Rigidbody, so both sides are static. They overlap completely, so
  // the silence is not a matter of distance.
  Box("Wall", {0, 0, 0});
  Step(2);
  EXPECT_EQ(zoneLog.Take(), Events{});
}

TEST_F(PhysicsContactsTest, ReceiverMayDestroyAndDisableDuringNotification) {
  // The zone spans x from -2 to 2, so the movers at -1 and 1 both enter in the same step and two
  // enters are due together.
  SceneObject& zone = Trigger("Zone", {0, 0, 0}, {4, 2, 2});
  auto& zoneLog = zone.AddComponent<ContactRecorder>();
  SceneObject& first = Mover("First", {-1, 0, 0});
  SceneObject& second = Mover("Second", {1, 0, 0});
  engine::Ref<SceneObject> firstRef(first), secondRef(second);
  int calls = 0;
  zoneLog.onTriggerEnter = [&](engine::Collider& other) {
    ++calls;
    // Destroys the object whose enter is being delivered, while the physics world is still sending
    // events.
    engine::Destroy(other.GetSceneObject());
    // Whichever came second is taken out before its own enter is delivered.
    if (SceneObject* rest = (&other.GetSceneObject() == &first ? secondRef : firstRef).Get()) {
      rest->GetComponent<engine::Collider>()->SetEnabled(false);
    }
  };
  Step(3);
  EXPECT_EQ(calls, 1);
  // Either mover may be reported first, so the check only asks that they are not both alive.
  EXPECT_FALSE(firstRef && secondRef) << "the one entered first was destroyed";
  // The one taken out before its enter was announced never exits either.
  const Events events = zoneLog.Take();
  ASSERT_EQ(events.size(), 2u);
  // The order is open, so the name is taken from the log: "trigger+ " is nine characters long, and
  // what follows is the name the exit must repeat.
  EXPECT_EQ(events[0].substr(0, 9), "trigger+ ");
  EXPECT_EQ(events[1], "trigger- " + events[0].substr(9));
}

TEST_F(PhysicsContactsTest, CollisionEnterCarriesContactsAndImpactVelocityThenExit) {
  SceneObject& ground = Ground();
  auto& groundLog = ground.AddComponent<ContactRecorder>();
  SceneObject& ball = Ball("Ball", {0, 2.0f, 0});
  auto& ballLog = ball.AddComponent<ContactRecorder>();

  Step(60);
  // A single enter also means no bounce, which would add an exit and a second enter.
  ASSERT_EQ(ballLog.Take(), Events{"collision+ Ground"});
  ASSERT_EQ(groundLog.Take(), Events{"collision+ Ball"});
  // Take has already run, so the collision data is kept apart from the text notes and outlives it.
  const engine::Collision& hit = ballLog.collisions.at(0);
  EXPECT_EQ(hit.collider, ground.GetComponent<engine::Collider>());
  EXPECT_EQ(hit.rigidbody, nullptr) << "the ground is static";
  ASSERT_FALSE(hit.contacts.empty());
  EXPECT_NEAR(hit.contacts[0].normal.y, 1.0f, 1e-3f) << "from the ground towards the ball";
  EXPECT_NEAR(hit.contacts[0].point.y, 0.0f, 0.05f);
  // The centre falls from 2 to 0.5, its height at contact, so 1.5 m of fall gives about 5.4 m/s.
  // Each side sees the other's velocity relative to its own, hence the opposite signs below.
  const float impactSpeed = std::sqrt(2.0f * 9.81f * 1.5f);
  EXPECT_NEAR(hit.relativeVelocity.y, impactSpeed, 0.3f) << "the ground comes at the ball";
  EXPECT_NEAR(groundLog.collisions.at(0).relativeVelocity.y, -impactSpeed, 0.3f);
  EXPECT_NEAR(groundLog.collisions.at(0).contacts.at(0).normal.y, -1.0f, 1e-3f);
  EXPECT_EQ(groundLog.collisions.at(0).rigidbody, ball.GetComponent<engine::Rigidbody>());

  ball.GetTransform().SetPosition({0, 5, 0});
  Step();
  EXPECT_EQ(ballLog.Take(), Events{"collision- Ground"});
  EXPECT_EQ(groundLog.Take(), Events{"collision- Ball"});
}

TEST_F(PhysicsContactsTest, CompoundContactsReachTheColliderObjectAndTheBodyObject) {
  Ground();
  SceneObject& body = Object("Body", {0, 1.0f, 0});
  // The foot is off to one side, so without frozen rotation the body would tip over as it lands.
  body.AddComponent<engine::Rigidbody>().SetConstraints(engine::FreezeRotation);
  auto& bodyLog = body.AddComponent<ContactRecorder>();
  SceneObject& foot = Object("Foot", {0.5f, 0.5f, 0}, &body.GetTransform());
  foot.AddComponent<engine::BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
  auto& footLog = foot.AddComponent<ContactRecorder>();
  // The head stays well above the ground, so the foot alone makes contact and the body hears one
  // enter.
  SceneObject& head = Object("Head", {-0.5f, 1.5f, 0}, &body.GetTransform());
  head.AddComponent<engine::SphereCollider>().SetRadius(0.25f);

  Step(60);
  EXPECT_EQ(footLog.Take(), Events{"collision+ Ground"});
  // The body object has no collider of its own; it hears about the contact through the foot's.
  EXPECT_EQ(bodyLog.Take(), Events{"collision+ Ground"});
  EXPECT_EQ(body.GetComponent<engine::Rigidbody>(), foot.GetComponent<engine::Collider>()->AttachedRigidbody());
  EXPECT_NEAR(foot.GetTransform().Position().y, 0.25f, 0.05f) << "the child's box rests on the ground";
}

TEST_F(PhysicsContactsTest, TriggerOnABodyIgnoresItsOwnColliders) {
  // The blade's own sphere has the same centre as the edge trigger, so they overlap all the time
  // and any self-contact would be logged in the first steps.
  SceneObject& body = Mover("Blade", {0, 0, 0}, 0.5f);
  SceneObject& edge = Object("Edge", {0, 0, 0}, &body.GetTransform());
  auto& box = edge.AddComponent<engine::BoxCollider>();
  box.SetTrigger(true);
  auto& edgeLog = edge.AddComponent<ContactRecorder>();
  SceneObject& enemy = Mover("Enemy", {10, 0, 0});
  Step(2);
  EXPECT_EQ(edgeLog.Take(), Events{});

  enemy.GetTransform().SetPosition({0.2f, 0, 0});
  Step();
  EXPECT_EQ(edgeLog.Take(), Events{"trigger+ Enemy"});
  EXPECT_EQ(box.AttachedRigidbody(), body.GetComponent<engine::Rigidbody>());
}

}  // namespace
