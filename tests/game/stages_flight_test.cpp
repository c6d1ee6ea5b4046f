// The flight-slicer stage in a built level, played through pointer input: the
// blade is aimed by dragging, thrown on the release, steered by drags in slow
// motion, kills what it flies through and dies on anything else; the level is
// won back by the last kill and lost with the blade.
#include <cmath>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "characters/health/health_component.h"
#include "stages/flight_slicer_input_controller.h"
#include "stages_flight_fixture.h"

namespace {

using flight_testing::FlightWorld;

constexpr int kThrowFrames = 240;  // the throwing animation reaching its release point
// An upper bound, not an expected duration: StepUntil returns on the first frame its condition
// holds, so the full count is spent just when the blade misses.
constexpr int kFlightFrames = 2400;

// Heading in degrees about the vertical axis: 0 along +Z and positive toward +X, so a forward of
// (1, 0, 0) gives 90. The y part is ignored, so pitch does not count. The result wraps at 180, so
// comparing two headings by size works just while both stay near straight ahead.
float Yaw(const engine::Transform& transform) {
  const glm::vec3 forward = transform.Forward();
  return glm::degrees(std::atan2(forward.x, forward.z));
}

// Builds a fresh non-tutorial level for each test and leaves the stage unentered, so a test can
// place its enemies and walls first and then call EnterStage with the list it wants counted.
class FlightStageTest : public ::testing::Test {
 protected:
  // A stage with one enemy straight ahead of the player, the blade thrown at it.
  CharacterBase& EnterWithEnemyAhead(float distance = 6.0f) {
    // Positions are taken relative to the player, with +Z as ahead, so the tests do not depend on
    // where the level spawns it. The default 6 metres makes for a quick hit; tests that study the
    // flight itself pass 30 so that the enemy does not end it early.
    const glm::vec3 from = fixture.Player().GetTransform().Position();
    CharacterBase& enemy = fixture.Enemy(from + glm::vec3(0, 0, distance));
    fixture.EnterStage({&enemy});
    return enemy;
  }
  // Letting go starts the throwing animation; the blade becomes active later, when that animation
  // reaches its release point, so the flight has to be waited for. The helper returns void because
  // ASSERT_TRUE needs that, and a failure leaves this helper, not the calling test.
  void ThrowAndWaitForFlight() {
    fixture.AimAndThrow();
    ASSERT_TRUE(fixture.StepUntil([this] { return fixture.IsFlying(); }, kThrowFrames)) << "the blade never left the hand";
  }

  FlightWorld fixture;
};

TEST_F(FlightStageTest, EnteringTheStageHandsTheBladeAndShowsTheAimingScreen) {
  EnterWithEnemyAhead();
  ASSERT_TRUE(fixture.Slicer().HasSlicer());
  ControllableFlightSlicer* blade = fixture.Blade();
  EXPECT_FALSE(blade->IsActive()) << "held, not flying";
  EXPECT_FALSE(blade->GetSceneObject().GetComponent<engine::Collider>()->Enabled()) << "the held blade cuts nobody";
  EXPECT_TRUE(blade->GetTransform().IsChildOf(fixture.PlayerPart("CenterPoint")));
  EXPECT_EQ(fixture.screens.Last(), "TargetingFlightSlicerScreen");
  EXPECT_EQ(fixture.Camera().CurrentCameraType(), "FlightSlicerPreTargetingCamera");
  // The counter holds the kills still to be made, not those made: one listed enemy gives 1, and
  // its death brings it to 0.
  EXPECT_EQ(fixture.Stage().KillCounter(), 1);
}

// Pointer steps a single frame after queuing the press, far less than the 0.1 second camera
// switch, so the release that follows falls inside the switch and has to cancel the aim.
TEST_F(FlightStageTest, ReleasingBeforeTheTargetingCameraIsInPlaceDoesNotThrow) {
  EnterWithEnemyAhead();
  fixture.Pointer(engine::PointerPhase::Down, FlightWorld::kCentre);
  EXPECT_EQ(fixture.Camera().CurrentCameraType(), "FlightSlicerTargetingCamera");
  EXPECT_FALSE(fixture.Slicer().IsReadyToLaunch());
  fixture.Pointer(engine::PointerPhase::Up, FlightWorld::kCentre);
  EXPECT_EQ(fixture.Camera().CurrentCameraType(), "FlightSlicerPreTargetingCamera");
  // Thirty frames are about half a second, several times the camera switch, so a completion left
  // pending by the cancelled aim would have shown itself by now.
  fixture.world.Step(30);
  EXPECT_FALSE(fixture.Slicer().IsReadyToLaunch()) << "the broken-off aim must not finish later";
  EXPECT_FALSE(fixture.Slicer().IsThrowing());

  // The next press aims again and a release then throws.
  fixture.AimAndThrow();
  EXPECT_TRUE(fixture.Slicer().IsThrowing());
}

TEST_F(FlightStageTest, DraggingTurnsTheAimAndTheBladeFliesWhereItPoints) {
  EnterWithEnemyAhead();
  fixture.Pointer(engine::PointerPhase::Down, FlightWorld::kCentre);
  ASSERT_TRUE(fixture.StepUntil([this] { return fixture.Slicer().IsReadyToLaunch(); }, 60));
  // The reader drags from a trailing anchor: one frame 100 px to the right turns the aim by 100 px worth.
  fixture.Pointer(engine::PointerPhase::Move, FlightWorld::kCentre + glm::vec2(100, 0));
  // The aim is read before the release and kept, because the blade's heading is compared with it
  // after the throwing animation. At 0.2 degrees per pixel, 100 pixels are worth 20 degrees, and
  // the 0.9 factor accepts anything above 18.
  const float aimYaw = Yaw(*fixture.Slicer().LookTarget());
  EXPECT_GT(aimYaw, 100 * flight_testing::kAimSpeed * 0.9f);
  // The release comes at the same point as the last move, so it adds no drag of its own and the
  // stored aim stays the one that is thrown.
  fixture.Pointer(engine::PointerPhase::Up, FlightWorld::kCentre + glm::vec2(100, 0));
  EXPECT_TRUE(fixture.Slicer().IsThrowing());
  ASSERT_TRUE(fixture.StepUntil([this] { return fixture.IsFlying(); }, kThrowFrames));

  ControllableFlightSlicer& blade = *fixture.Blade();
  // While held, the blade hangs below the player's CenterPoint; in flight it has to sit under the
  // level's spawn root, or it would go on moving with the player.
  EXPECT_EQ(blade.GetTransform().Parent(), fixture.level->IngameSpawnObjectsRoot()) << "the blade left the hand";
  EXPECT_NEAR(Yaw(blade.GetTransform()), aimYaw, 1.0f);
  EXPECT_EQ(fixture.level->CurrentGameCenter(), &blade.GetTransform());
  EXPECT_EQ(fixture.Camera().CurrentCameraType(), "FlightSlicerCamera");
  EXPECT_EQ(fixture.Camera().CurrentTarget(), &blade.GetTransform()) << "the camera follows the blade";
}

// The steering screen comes up some frames after the blade turns active, so the test waits for
// both in turn. The collider is checked at that later point, since it is off while the blade is
// held.
TEST_F(FlightStageTest, TheFlightRunsInSlowMotionWithTheSteeringScreen) {
  EnterWithEnemyAhead(30.0f);
  ThrowAndWaitForFlight();
  ASSERT_TRUE(fixture.StepUntil([this] { return fixture.screens.Last() == "FlightSlicerScreen"; }, 60));
  EXPECT_TRUE(fixture.Blade()->GetSceneObject().GetComponent<engine::Collider>()->Enabled()) << "cutting once followed";
  // Steps by real time because game time is what is being slowed: a second of game time would take
  // longer the lower the scale goes. One real second is enough for the scale to settle at its slow
  // value.
  fixture.world.StepRealSeconds(1.0);
  EXPECT_NEAR(fixture.TimeScale(), TimeChangeInfo::DefaultSlowMo.TimeScale, 1e-3f);
}

TEST_F(FlightStageTest, DraggingSteersTheBladeAndLettingGoLevelsItOut) {
  EnterWithEnemyAhead(30.0f);
  ThrowAndWaitForFlight();
  ASSERT_TRUE(fixture.StepUntil([this] { return fixture.screens.Last() == "FlightSlicerScreen"; }, 60));
  ControllableFlightSlicer& blade = *fixture.Blade();
  const float startYaw = Yaw(blade.GetTransform());

  fixture.Pointer(engine::PointerPhase::Down, FlightWorld::kCentre);
  fixture.Pointer(engine::PointerPhase::Move, FlightWorld::kCentre + glm::vec2(120, 0));
  // No pointer event arrives during these frames. The finger is still down at its dragged place,
  // so the blade has to stay under control and keep turning on the held input alone.
  fixture.world.Step(20);
  EXPECT_EQ(blade.ControlState(), ControllableFlightSlicer::ControlStates::Control);
  EXPECT_GT(Yaw(blade.GetTransform()), startYaw + 5.0f) << "held to the right, it keeps turning right";
  // A turn to the right is a negative roll, the same sign the steering cases below expect for a
  // positive x input.
  EXPECT_LT(blade.ZRotBody(), -10.0f) << "and banks into the turn";

  fixture.Pointer(engine::PointerPhase::Up, FlightWorld::kCentre + glm::vec2(120, 0));
  fixture.world.Step(2);
  EXPECT_EQ(blade.ControlState(), ControllableFlightSlicer::ControlStates::ReturnToDefault);
  const float bank = blade.ZRotBody();
  fixture.world.Step(60);
  // The bank is negative, so being greater than a fifth of it means that at least four fifths of
  // the tilt is gone: from -30 it must have risen above -6. The target goes straight to zero while
  // the body eases toward it, which is why the two are checked with such different tolerances.
  EXPECT_GT(blade.ZRotBody(), bank * 0.2f) << "levelled out gradually";
  EXPECT_NEAR(blade.ZRotBodyTarget(), 0.0f, 1e-4f);
}

TEST(FlightSlicerSteeringTest, TheTargetTiltFollowsTheInput) {
  FlightWorld fixture;
  // An empty enemy list still hands over the blade, which is all that is needed here: the blade is
  // steered directly and never thrown.
  fixture.EnterStage({});
  ControllableFlightSlicer& blade = *fixture.Blade();
  struct Case {
    glm::vec3 input;
    float roll;
    float pitch;
  };
  // Roll is -90 times x and pitch is 90 times y, with the input limited to one either way: x of
  // 0.5 gives -45, and y of -2 gives -90, not -180. The cases share one blade, so the zeros also
  // show that a new input replaces the earlier tilt instead of adding to it.
  for (const Case& c : {Case{{0.5f, 0, 0}, -45.0f, 0.0f}, Case{{-1, 0, 0}, 90.0f, 0.0f},
                        Case{{0, 0.5f, 0}, 0.0f, 45.0f}, Case{{0, -2, 0}, 0.0f, -90.0f}}) {
    blade.Steer(c.input, 0.0f);
    EXPECT_NEAR(blade.ZRotBodyTarget(), c.roll, 1e-3f) << c.input.x;
    EXPECT_NEAR(blade.XRotBodyTarget(), c.pitch, 1e-3f) << c.input.y;
  }
}

TEST_F(FlightStageTest, TheBladeKillsWhatItFliesThroughAndTheLastKillCompletesTheStage) {
  CharacterBase& enemy = EnterWithEnemyAhead();
  int completions = 0;
  fixture.Stage().OnCompletedEvent.Add([&] { ++completions; });
  ThrowAndWaitForFlight();
  ASSERT_TRUE(fixture.StepUntil([&] { return !enemy.IsAlive(); }, kFlightFrames)) << "the blade missed";
  EXPECT_EQ(enemy.HealthComponent()->KilledType(), CharacterKillType::Cutting);
  EXPECT_EQ(fixture.Stage().KillCounter(), 0);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(fixture.screens.Last(), "GameScreen");
  EXPECT_FALSE(fixture.Slicer().HasSlicer()) << "the blade is put away";

  fixture.world.StepRealSeconds(1.5);
  EXPECT_NEAR(fixture.TimeScale(), 1.0f, 1e-3f) << "slow motion ends with the stage";
  // Completing the stage is separate from finishing the level: OnCompletedEvent has fired once,
  // but OnLevelFinished must not have been raised.
  EXPECT_TRUE(fixture.results.empty()) << "the run goes on";
  EXPECT_TRUE(fixture.Player().IsAlive());
}

// The level reports every enemy killed in it; each report kicks the camera back for a moment.
TEST_F(FlightStageTest, EachKillInTheLevelKicksTheCameraBackForAMoment) {
  CharacterBase& enemy = EnterWithEnemyAhead(30.0f);
  CameraController& camera = fixture.Camera();
  // The event is raised by hand and nobody dies, so the kick is tested without a throw or a stage
  // completion. After 0.15 seconds the 0.1 second change is over and the 0.3 second kick is still
  // running.
  fixture.level->OnEnemyKilled.Invoke(&enemy);
  fixture.world.StepRealSeconds(flight_testing::kKickChangeTime + 0.05);
  EXPECT_NEAR(camera.AdditionalPositionOffset(), flight_testing::kKickOffset, 1e-3f);
  EXPECT_TRUE(fixture.Stage().IsCameraKicking());

  // A second kill restarts the kick from where the offset is now: it holds, then returns.
  fixture.world.StepRealSeconds(flight_testing::kKickTime - flight_testing::kKickChangeTime - 0.1);
  // This second report comes 0.25 seconds after the first. The next check is another 0.25 seconds
  // on, when the first kick would have run out at 0.3 but the second is still held; the last one
  // is at 0.35 seconds of the second kick, when the offset must be back to exactly zero.
  fixture.level->OnEnemyKilled.Invoke(&enemy);
  fixture.world.StepRealSeconds(flight_testing::kKickTime - 0.05);
  EXPECT_NEAR(camera.AdditionalPositionOffset(), flight_testing::kKickOffset, 1e-3f) << "the first return was cancelled";
  fixture.world.StepRealSeconds(0.1);
  EXPECT_FALSE(fixture.Stage().IsCameraKicking());
  EXPECT_FLOAT_EQ(camera.AdditionalPositionOffset(), 0.0f);
}

TEST_F(FlightStageTest, TheBladeDiesOnAWallAndTheLevelIsLost) {
  const glm::vec3 from = fixture.Player().GetTransform().Position();
  // The stage needs a living enemy that the blade cannot reach, or it could be won instead of
  // lost. At 15 metres to the side it also stands beyond the wall, which reaches 10 metres each
  // way.
  CharacterBase& aside = fixture.Enemy(from + glm::vec3(15, 0, 0));
  fixture.Wall(from + glm::vec3(0, 1, 5));
  fixture.EnterStage({&aside});
  int destroyed = 0;
  fixture.Slicer().OnFlightSlicerDestroyed.Add([&] { ++destroyed; });
  ThrowAndWaitForFlight();
  ASSERT_TRUE(fixture.StepUntil([&] { return destroyed > 0; }, kFlightFrames)) << "the blade flew through the wall";
  // The destroyed blade is switched off, not removed, so the slicer can still return it and its
  // object can be examined.
  EXPECT_FALSE(fixture.Blade()->GetSceneObject().ActiveSelf());
  EXPECT_EQ(fixture.results, std::vector<bool>{false});
  EXPECT_TRUE(aside.IsAlive());
}

// Nothing in its way: the blade would fly for ever and the stage never end.
TEST_F(FlightStageTest, ABladeThatHitsNothingIsLostWhenItsFlightTimeRunsOut) {
  const glm::vec3 from = fixture.Player().GetTransform().Position();
  CharacterBase& aside = fixture.Enemy(from + glm::vec3(15, 0, 0));
  fixture.EnterStage({&aside});
  int destroyed = 0;
  fixture.Slicer().OnFlightSlicerDestroyed.Add([&] { ++destroyed; });
  ThrowAndWaitForFlight();
  ControllableFlightSlicer& blade = *fixture.Blade();
  // A limit of zero stands for no limit, and the frame budget below is derived from it, so the
  // test cannot go on without a positive value.
  ASSERT_GT(blade.MaxFlightTime(), 0.0f) << "the blade prefab flies without a limit";
  // Flight time runs in slowed game time, so the limit is divided by the slow scale before it is
  // turned into frames: a 5 second limit at a scale of 0.25 would need 5 / 0.25 * 60 = 1200
  // frames. The extra 600 leave room for the change into slow motion.
  const int slowFrames = static_cast<int>(blade.MaxFlightTime() / TimeChangeInfo::DefaultSlowMo.TimeScale * 60.0f);
  ASSERT_TRUE(fixture.StepUntil([&] { return destroyed > 0; }, slowFrames + 600)) << "the blade flew on";
  EXPECT_GE(blade.FlightTime(), blade.MaxFlightTime() - 1e-3f);
  EXPECT_FALSE(blade.GetSceneObject().ActiveSelf());
  EXPECT_EQ(fixture.results, std::vector<bool>{false});
  EXPECT_TRUE(aside.IsAlive());
}

TEST_F(FlightStageTest, ThePlayersDisposeLetsGoOfTheBusTheReadersAndTheBlade) {
  EnterWithEnemyAhead();
  fixture.AimAndThrow();
  ASSERT_TRUE(fixture.Slicer().IsThrowing());
  // The throw is under way but the blade is still in the hand, the state in which a late animation
  // cue could release it. Both pointers are taken now so that the same objects can be checked
  // after the dispose.
  ControllableFlightSlicer* blade = fixture.Blade();
  FlightSlicerInputController* bladeInput = blade->InputController();
  ASSERT_TRUE(bladeInput->IsReadingDefaultInput());

  fixture.Player().Dispose();
  EXPECT_FALSE(fixture.Slicer().IsThrowing());
  EXPECT_FALSE(bladeInput->IsReadingDefaultInput());
  // The cue that would release the blade, then the presses that would start an aiming drag and a
  // steering drag. With the subscriptions gone, none of them may have an effect.
  EventsManager::Instance().Send(AnimationEventKeys::PlayerThrow);
  EventsManager::Instance().Send(EventKeys::GameCharacterTargetingPointerDown);
  EventsManager::Instance().Send(EventKeys::GameFlightPointerDown);
  fixture.world.Step(5);
  EXPECT_FALSE(blade->IsActive()) << "a throw cue after the dispose releases nothing";
  EXPECT_FALSE(fixture.TargetingReader().IsDrag());
  int destroyed = 0;
  // Subscribing after the dispose makes the count a test of the link from blade to slicer: killing
  // the blade would reach this handler if the slicer were still listening to it.
  fixture.Slicer().OnFlightSlicerDestroyed.Add([&] { ++destroyed; });
  blade->KillSlicer();
  EXPECT_EQ(destroyed, 0) << "the disposed blade reports to nobody";
}

}  // namespace
