// The characters' figures as the game loads them: the committed files are what
// the generator makes, each template builds a skinned figure on its bones
// without a warning, its state machine reaches every state through the game's
// parameters, its clips move the bones and the entry jump, the throw and the
// push in the air report on the bus; the bones fall as a ragdoll, a cut hides
// the body behind its pieces and a health bar over the head shows each hit.
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "characters/animation/character_animation_events_handler.h"
#include "characters/character_base.h"
#include "characters/health/character_health_bar.h"
#include "characters/health/damage_info.h"
#include "characters/health/health_component.h"
#include "characters/weapons/katana_weapon.h"
#include "core/delay_manager.h"
#include "core/events/events_manager.h"
#include "core/events/i_event_handler.h"
#include "core/utils/layer_names.h"
#include "engine/animation/animation.h"
#include "engine/assets/instantiate.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/scene/layers.h"
#include "engine/slicing/kit/slicing_kit.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "figure_files.h"
#include "support/log_capture.h"
#include "support/test_world.h"

namespace {

using testing_support::ScopedLogCapture;
using testing_support::TestWorld;

// The game's layers, by the indices the templates store.
constexpr int kEnemyRagdoll = 8;
constexpr int kPlayerRagdoll = 9;
constexpr int kPlayerCharacter = 10;
constexpr int kEnemyCharacter = 11;

// The order matters here as much as the names: the template test compares the skin's bone at index
// b with entry b, so a bone added or moved in the figure has to be added or moved at the same
// place in this list.
constexpr const char* kBones[] = {"Hips", "Spine", "Chest", "Head", "UpperArmL", "LowerArmL", "HandL", "UpperArmR",
                                  "LowerArmR", "HandR", "UpperLegL", "LowerLegL", "FootL", "UpperLegR", "LowerLegR", "FootR"};

// Keeps the keys in the order they arrive and drops the arguments, so one comparison checks which
// events came, how often and in what order. Tests hand its address to the bus, so it has to be
// unsubscribed before it goes out of scope.
class BusRecorder : public IEventHandler {
 public:
  void OnEvent(const std::string& eventKey, const std::vector<std::any>&) override { keys.push_back(eventKey); }
  std::vector<std::string> keys;
};

// Compares text with text, so a change in the generator fails here until the files in the assets
// folder are written again. A file that can't be opened ends the test at once, while a stale one
// is reported and the loop goes on to the next.
TEST(FiguresFilesTest, CommittedFilesAreWhatTheGeneratorMakes) {
  for (const auto& [path, text] : figures::FigureFiles()) {
    SCOPED_TRACE(path);
    // The generator's paths are relative to Resources and carry no extension, so both are added
    // here. Binary mode keeps line endings as they are on disk; a text-mode read could hide a
    // difference on some platforms.
    std::ifstream in(TestWorld::AssetsDir() + "/Resources/" + path + ".json", std::ios::binary);
    ASSERT_TRUE(in) << "run cutline-figures on the assets folder";
    std::stringstream committed;
    committed << in.rdbuf();
    EXPECT_EQ(committed.str(), text) << "stale: run cutline-figures on the assets folder";
  }
}

// Each test gets its own world with nothing spawned in it. Members are built before the
// constructor's body runs, so world_ already exists when the delay manager is asked for.
class FiguresTest : public ::testing::Test {
 protected:
  // The game's managers of an earlier test's world were destroyed with it; the
  // figures' components find fresh ones here, before any log is watched.
  FiguresTest() { DelayManager::Instance(); }

  // Returns a reference, so it can't use an ASSERT, which needs a void function. A template that
  // fails to load is recorded as a failure, and an empty object named after it is returned so that
  // the reference still has something to refer to.
  engine::SceneObject& Spawn(const std::string& prefab, glm::vec3 at = glm::vec3(0.0f)) {
    auto figure = world_.GetResources().LoadTemplate("Prefabs/Characters/" + prefab);
    EXPECT_TRUE(figure) << prefab;
    if (!figure) return world_.GetWorld().CreateObject("Missing " + prefab);
    engine::SceneObject& object = engine::Instantiate(*figure);
    object.GetTransform().SetPosition(at);
    return object;
  }
  static engine::Animator& AnimatorOf(engine::SceneObject& character) {
    return *character.GetComponentInChildren<engine::Animator>();
  }
  // The search starts at the animator's object, not at the character's root, because the rig hangs
  // below the animator. "Head" becomes "Rig/Hips/Spine/Chest/Head".
  static engine::Transform& Bone(engine::SceneObject& character, const std::string& name) {
    engine::Transform* bone = AnimatorOf(character).GetTransform().Find(std::string("Rig/") + PathTo(name));
    EXPECT_TRUE(bone) << name;
    return *bone;
  }
  static std::string PathTo(const std::string& name) {
    // Holds just the bones these tests ask for by name. The lookup uses at(), so another name
    // throws std::out_of_range; add its path here before passing it to Bone.
    static const std::map<std::string, std::string> paths = {
        {"Hips", "Hips"}, {"Chest", "Hips/Spine/Chest"}, {"Head", "Hips/Spine/Chest/Head"},
        {"UpperArmR", "Hips/Spine/Chest/UpperArmR"}, {"LowerArmR", "Hips/Spine/Chest/UpperArmR/LowerArmR"},
        {"UpperLegL", "Hips/UpperLegL"}, {"LowerLegL", "Hips/UpperLegL/LowerLegL"}};
    return paths.at(name);
  }
  // Every bone's local rotation and the hips' position, to tell poses apart.
  static std::vector<float> PoseOf(engine::SceneObject& character) {
    // Five numbers go in for each transform, the four of its local rotation and its local height.
    // The walk starts at the rig itself and takes a parent before its children, so two poses of
    // one figure line up index by index as long as its hierarchy stays the same.
    std::vector<float> pose;
    engine::Transform& rig = *AnimatorOf(character).GetTransform().Find("Rig");
    // A std::function rather than a plain lambda, because the walk calls itself by name for each
    // child.
    std::function<void(engine::Transform&)> walk = [&](engine::Transform& t) {
      const glm::quat q = t.LocalRotation();
      pose.insert(pose.end(), {q.x, q.y, q.z, q.w, t.LocalPosition().y});
      for (size_t i = 0; i < t.ChildCount(); ++i) walk(t.GetChild(i));
    };
    walk(rig);
    return pose;
  }
  TestWorld world_;
};

TEST_F(FiguresTest, EachTemplateBuildsASkinnedFigureOnItsBonesWithoutAWord) {
  struct Case {
    const char* prefab;
    int layer;
    int ragdollLayer;
  };
  const Case cases[] = {{"PlayerThirdPerson", kPlayerCharacter, kPlayerRagdoll},
                        {"KatanaEnemy", kEnemyCharacter, kEnemyRagdoll},
                        {"GunEnemy", kEnemyCharacter, kEnemyRagdoll},
                        {"Hostage", kEnemyCharacter, kEnemyRagdoll}};
  // The constants at the top repeat the indices stored in the templates. Checking them against the
  // layer names first means that a renumbered layer shows up here, not as a puzzling mismatch on
  // some figure below.
  EXPECT_EQ(engine::Layers::NameToLayer(LayerNames::PlayerCharacter), kPlayerCharacter);
  EXPECT_EQ(engine::Layers::NameToLayer(LayerNames::PlayerRagdoll), kPlayerRagdoll);
  EXPECT_EQ(engine::Layers::NameToLayer(LayerNames::EnemyCharacter), kEnemyCharacter);
  EXPECT_EQ(engine::Layers::NameToLayer(LayerNames::EnemyRagdoll), kEnemyRagdoll);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefab);
    // Capture starts before the spawn, so a message logged while the template is loaded or its
    // components wake counts as a failure too, along with those of the 30 frames that follow.
    ScopedLogCapture log;
    engine::SceneObject& character = Spawn(c.prefab);
    world_.Step(30);
    for (const auto& line : log.Lines()) ADD_FAILURE() << line.text;

    EXPECT_EQ(character.Layer(), c.layer);
    auto* skin = character.GetComponentInChildren<engine::SkinnedMeshRenderer>();
    ASSERT_TRUE(skin);
    ASSERT_TRUE(skin->GetMesh());
    EXPECT_EQ(skin->GetMesh()->Check(), "");
    EXPECT_TRUE(skin->GetMesh()->IsSkinned());
    ASSERT_EQ(skin->Bones().size(), std::size(kBones));
    for (size_t b = 0; b < std::size(kBones); ++b) {
      ASSERT_TRUE(skin->Bones()[b]) << kBones[b];
      EXPECT_EQ(skin->Bones()[b]->Name(), kBones[b]);
    }
    EXPECT_TRUE(skin->GetMaterial());
    const engine::Bounds& rest = skin->GetMesh()->GetBounds();
    EXPECT_NEAR(rest.min.y, 0.0f, 0.05f) << "the feet on the ground";
    EXPECT_GT(rest.max.y, 1.7f) << "a figure as tall as a grown-up";
    // At rest the skin sits where it was authored: each bone matrix is the renderer's own placement.
    std::vector<glm::mat4> matrices;
    skin->BoneMatrices(matrices);
    ASSERT_EQ(matrices.size(), std::size(kBones));
    engine::Animator& animator = AnimatorOf(character);
    EXPECT_TRUE(animator.GetRuntimeAnimatorController()) << "the controller loaded";

    auto* ragdoll = character.GetComponentInChildren<engine::Ragdoll>();
    ASSERT_TRUE(ragdoll);
    // Fewer bodies than the skin has bones: 3 for hips, chest and head plus 2 for each of 4 limbs
    // makes 11, against 16 bones. Spine, hands and feet have no body of their own.
    EXPECT_EQ(ragdoll->Bones().size(), 11u) << "hips, chest, head, two bodies per limb";
    for (engine::Rigidbody* body : ragdoll->Bones()) {
      // Until the character is killed the animation moves the bones, so the bodies must be
      // kinematic; simulated ones would pull against the clips.
      EXPECT_TRUE(body->IsKinematic());
      EXPECT_EQ(body->GetSceneObject().Layer(), c.ragdollLayer) << body->GetSceneObject().Name();
      EXPECT_TRUE(body->GetSceneObject().GetComponent<engine::Sliceable>()) << body->GetSceneObject().Name();
      EXPECT_TRUE(body->GetSceneObject().GetComponent("CollisionEntity")) << body->GetSceneObject().Name();
    }
    EXPECT_TRUE(character.GetComponent<engine::Slicer>());
    EXPECT_TRUE(character.GetComponent("HealthComponent"));
    EXPECT_TRUE(character.GetComponent("CollisionEntity")) << "the main collider reports the character's triggers";
    // The four templates share one world, so each figure is destroyed and a frame is run before
    // the next is spawned at the same spot.
    engine::Destroy(character);
    world_.Step();
  }
}

// Takes a character through its life in order: initialised, held inactive, match started, made
// active, disposed. Capture begins after the first frame because messages from the spawn itself
// are covered by the template test.
TEST_F(FiguresTest, EachCharacterStartsPlaysAndStopsAsTheLevelDrivesIt) {
  for (const char* prefab : {"PlayerThirdPerson", "KatanaEnemy", "GunEnemy", "Hostage"}) {
    SCOPED_TRACE(prefab);
    engine::SceneObject& object = Spawn(prefab);
    world_.Step();
    ScopedLogCapture log;
    auto* character = object.GetComponent<CharacterBase>();
    ASSERT_TRUE(character);
    character->Initialize();
    character->SwitchCharacterAvailability(false, CharacterActivityType::All);
    world_.Step(10);
    character->StartMatch();
    character->SwitchCharacterAvailability(true, CharacterActivityType::All);
    world_.Step(60);
    EXPECT_TRUE(character->IsAlive());
    EXPECT_TRUE(character->CharacterAnimationController());
    EXPECT_TRUE(character->HealthComponent());
    EXPECT_TRUE(character->MovementController());
    EXPECT_TRUE(character->CenterPoint());
    EXPECT_FALSE(AnimatorOf(object).GetBool("Attack")) << "alone, its blade strikes nobody (not its own body)";
    // Disposed before the log is read, so a warning raised while shutting down fails the test as
    // well.
    character->Dispose();
    world_.Step();
    for (const auto& line : log.Lines()) ADD_FAILURE() << line.text;
    engine::Destroy(object);
    world_.Step();
  }
}

TEST_F(FiguresTest, EachCharacterShowsAHealthBarOverItsHeadWhileAHitShows) {
  for (const char* prefab : {"PlayerThirdPerson", "KatanaEnemy", "Hostage"}) {
    SCOPED_TRACE(prefab);
    // Spawned away from the origin so that the x and z checks below prove that the bar goes with
    // its character; at the origin a bar left at zero would pass them too.
    engine::SceneObject& object = Spawn(prefab, {2, 0, 1});
    world_.Step();
    ScopedLogCapture log;
    auto* character = object.GetComponent<CharacterBase>();
    ASSERT_TRUE(character);
    character->Initialize();
    // The argument includes inactive objects in the search. The bar is hidden until a hit, so a
    // plain search would not find it.
    auto* bar = object.GetComponentInChildren<CharacterHealthBar>(true);
    ASSERT_TRUE(bar);
    engine::SceneObject& barObject = bar->GetSceneObject();
    auto* canvas = barObject.GetComponent<engine::Canvas>();
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->RenderMode(), engine::CanvasRenderMode::WorldSpace);
    EXPECT_TRUE(canvas->FaceCamera());
    EXPECT_FALSE(barObject.ActiveInHierarchy()) << "no bar before a hit";
    const glm::vec3 at = barObject.GetTransform().Position();
    // The head bone sits below the top of the skull, so 0.3 is added to reach it. Together the two
    // checks place the bar between 0.3 and 0.8 above the bone.
    const float headTop = Bone(object, "Head").Position().y + 0.3f;
    EXPECT_GT(at.y, headTop) << "over the head";
    EXPECT_LT(at.y, headTop + 0.5f) << "close to it";
    EXPECT_NEAR(at.x, 2.0f, 0.01f);
    EXPECT_NEAR(at.z, 1.0f, 0.01f);
    // A width of 0.64 over 128 units asks for a world scale of 0.005. The scale is read after the
    // parents' scaling, so a resized parent would be noticed here.
    EXPECT_NEAR(barObject.GetTransform().LossyScale().x * 128.0f, 0.64f, 0.01f) << "metres wide";
    engine::Transform* current = barObject.GetTransform().Find("Current");
    engine::Transform* falling = barObject.GetTransform().Find("Falling");
    ASSERT_TRUE(current && falling);
    engine::UiImage& front = *current->GetSceneObject().GetComponent<engine::UiImage>();
    engine::UiImage& back = *falling->GetSceneObject().GetComponent<engine::UiImage>();
    EXPECT_FLOAT_EQ(front.FillAmount(), 1.0f);

    DamageInfo hit;
    // A share of the current health, not a fixed amount, so the expected fill holds whatever
    // health the prefab has. With 100 health the hit takes 25, leaves 75 and the front bar shows
    // 0.75.
    hit.Damage = character->HealthComponent()->CurrentHealth() * 0.25f;
    ASSERT_TRUE(character->HealthComponent()->TryDamage(hit));
    EXPECT_TRUE(barObject.ActiveInHierarchy()) << "the hit shows";
    EXPECT_NEAR(front.FillAmount(), 0.75f, 1e-4f) << "the front bar drops at once";
    EXPECT_FLOAT_EQ(back.FillAmount(), 1.0f) << "the back bar waits";
    // At 60 frames a second this is a quarter of a second, still within the back bar's wait. The
    // next 60 frames have to cover the rest of the wait, the fall to 0.75 and the hiding of the
    // bar, so slower timings need a larger count there.
    world_.Step(15);
    EXPECT_FLOAT_EQ(back.FillAmount(), 1.0f) << "still waiting";
    world_.Step(60);
    EXPECT_NEAR(back.FillAmount(), 0.75f, 1e-4f) << "and follows";
    EXPECT_FALSE(barObject.ActiveInHierarchy()) << "hidden once shown";

    character->Dispose();
    EXPECT_FALSE(object.GetTransform().Find("InfoRoot")->GetSceneObject().ActiveSelf());
    for (const auto& line : log.Lines()) ADD_FAILURE() << line.text;
    engine::Destroy(object);
    world_.Step();
  }
}

// Gives the largest single change, not a sum, so one moving bone is enough and many tiny drifts
// don't add up to a movement. Poses {0, 1} and {0.5, 0.9} give 0.5. Numbers beyond the shorter
// list are ignored, and an empty list gives 0.
float Difference(const std::vector<float>& a, const std::vector<float>& b) {
  float most = 0.0f;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) most = std::max(most, std::abs(a[i] - b[i]));
  return most;
}

// Sets parameters, then runs frames until `layer` plays `state`.
struct Step {
  const char* what;
  // May do nothing, for a state that the machine should enter without being told once the previous
  // clip has run.
  std::function<void(engine::Animator&)> set;
  // Layer 0 holds the whole-body states and layer 1 the strikes and aiming played over them, with
  // "Empty" when there is none.
  int layer;
  const char* state;
};

// Steps build on each other: parameters set by one stay set for the next, and each starts from the
// state the last one left. A state not reached ends this function, skipping the remaining steps,
// but the calling test carries on with its own checks after the call.
void RunSteps(TestWorld& world, engine::SceneObject& character, engine::Animator& animator, const std::vector<Step>& steps,
              const std::function<std::vector<float>(engine::SceneObject&)>& pose) {
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.set(animator);
    int frames = 0;
    // Gives up after 240 frames, four seconds, so a missing transition fails instead of hanging.
    // If the state is already playing, no frame is run.
    while (animator.GetCurrentAnimatorStateInfo(step.layer).name != step.state && frames < 240) {
      world.Step();
      ++frames;
    }
    ASSERT_EQ(animator.GetCurrentAnimatorStateInfo(step.layer).name, step.state);
    // Its clip moves the bones: two moments a fifth of a second apart differ.
    const std::vector<float> before = pose(character);
    // These frames also carry the state machine forward. A step that waits for the next state by
    // itself begins its search after them, so a state much shorter than this could be over before
    // it is looked for.
    world.Step(12);
    EXPECT_GT(Difference(before, pose(character)), 1e-3f) << "no bone moved in " << step.state;
  }
}

// The returned function keeps the pointer, not a copy of the text, so pass a string literal or
// something else that outlives the steps.
std::function<void(engine::Animator&)> Trigger(const char* name) {
  return [name](engine::Animator& a) { a.SetTrigger(name); };
}
std::function<void(engine::Animator&)> Flag(const char* name, bool value) {
  return [name, value](engine::Animator& a) { a.SetBool(name, value); };
}
// The value stays until another step changes it. The player's 4.0 lasts through the jump pad and
// the slide, which is why both lead back to "Run"; after 0.0 the throws and the air push end in
// "Idle".
std::function<void(engine::Animator&)> Speed(float speed) {
  return [speed](engine::Animator& a) { a.SetFloat("Speed", speed); };
}

TEST_F(FiguresTest, ThePlayerReachesEveryStateAndItsClipsReportOnTheBus) {
  engine::SceneObject& player = Spawn("PlayerThirdPerson");
  engine::Animator& animator = AnimatorOf(player);
  BusRecorder bus;
  EventsManager::Instance().Subscribe("PlayerAnimation/Landing", &bus, false);
  EventsManager::Instance().Subscribe("PlayerAnimation/LandingEnd", &bus, false);
  const char* stageKeys[] = {"Player/Throw", "Player/AirPushStarted", "Player/AirAttackEnded"};
  for (const char* key : stageKeys) EventsManager::Instance().Subscribe(key, &bus, false);
  ScopedLogCapture log;
  world_.Step();
  ASSERT_EQ(animator.GetCurrentAnimatorStateInfo().name, "MenuIdle");

  // The order is part of the test. Steps with an empty setter expect the move to end by itself,
  // and the second throw is readied just to be called off, so that the way back without throwing
  // is walked too.
  const std::vector<Step> steps = {
      {"the shop pose", Trigger("ShopIdle"), 0, "ShopIdle"},
      {"choosing in the shop", Trigger("ShopSelect"), 0, "ShopSelect"},
      {"back to the shop pose", [](engine::Animator&) {}, 0, "ShopIdle"},
      {"leaving the shop", Trigger("Idle"), 0, "MenuIdle"},
      {"the entry jump", Trigger("StartJump"), 0, "StartJump"},
      {"its landing", [](engine::Animator&) {}, 0, "Landing"},
      {"standing ready", [](engine::Animator&) {}, 0, "Idle"},
      {"running", Speed(4.0f), 0, "Run"},
      {"a strike over the run", Flag("Attack", true), 1, "DefaultAttack"},
      {"the strike ends", Flag("Attack", false), 1, "Empty"},
      {"a jump pad", Trigger("JumpActivate"), 0, "Jump"},
      {"its landing", Trigger("JumpDeactivate"), 0, "JumpLand"},
      {"running on", [](engine::Animator&) {}, 0, "Run"},
      {"a slide", Trigger("DownSlipActivate"), 0, "Slide"},
      {"up again", Trigger("DownSlipDeactivate"), 0, "Run"},
      {"stopping", Speed(0.0f), 0, "Idle"},
      {"readying a throw", Trigger("ThrowPrepare"), 0, "ThrowPrepare"},
      {"the throw", Trigger("Throw"), 0, "Throw"},
      {"standing again", [](engine::Animator&) {}, 0, "Idle"},
      {"readying another", Trigger("ThrowPrepare"), 0, "ThrowPrepare"},
      {"called off", Trigger("BreakPreparingThrow"), 0, "Idle"},
      {"a push in the air", Trigger("AirPush"), 0, "AirPush"},
      {"down again", [](engine::Animator&) {}, 0, "Idle"},
      {"the level won", Trigger("Finish"), 0, "Finish"},
  };
  RunSteps(world_, player, animator, steps, &PoseOf);
  // A failed step returns from RunSteps to this point, so the recorder is taken off the bus in
  // that case as well, before it goes out of scope.
  EventsManager::Instance().Unsubscribe("PlayerAnimation/Landing", &bus);
  EventsManager::Instance().Unsubscribe("PlayerAnimation/LandingEnd", &bus);
  for (const char* key : stageKeys) EventsManager::Instance().Unsubscribe(key, &bus);
  // An exact list, so a repeated or extra report fails too. The landing from the jump pad must not
  // report as the entry jump's does, and the throw that was called off must not add a second
  // "Player/Throw".
  EXPECT_EQ(bus.keys, (std::vector<std::string>{"PlayerAnimation/Landing", "PlayerAnimation/LandingEnd", "Player/Throw",
                                                "Player/AirPushStarted", "Player/AirAttackEnded"}));
  for (const auto& line : log.Lines()) ADD_FAILURE() << line.text;
}

TEST_F(FiguresTest, EveryPlayerAttackClipSwingsTheSwordArm) {
  for (const char* name : {"AttackAcross", "AttackChop", "AttackRising", "DefaultAttack"}) {
    SCOPED_TRACE(name);
    auto clip = world_.GetResources().Load<engine::AnimationClip>(std::string("Animations/Characters/Player/") + name);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Check(), "");
    EXPECT_GT(clip->Length(), 0.3f);
    float swing = 0.0f;
    for (const engine::ClipCurve& curve : clip->curves) {
      // Curves are matched by the end of their path, which leaves out the lower arm and the hand:
      // they may move as well, but the swing has to come from the shoulder.
      if (!curve.path.ends_with("UpperArmR")) continue;
      const float start = curve.curve.Evaluate(0.0f);
      // Sampled every 0.02 seconds and measured from the curve's own first value, so a raised but
      // still arm counts as no swing. A curve that starts at -20 and peaks at 40 gives 60. The
      // widest of the arm's curves is kept.
      for (float t = 0.0f; t <= clip->Length(); t += 0.02f) swing = std::max(swing, std::abs(curve.curve.Evaluate(t) - start));
    }
    EXPECT_GT(swing, 45.0f) << "degrees the sword arm turns";
  }
}

TEST_F(FiguresTest, TheEnemyTargetsStrikesShootsAndWalksAndTheHostageCowers) {
  engine::SceneObject& enemy = Spawn("KatanaEnemy");
  engine::SceneObject& hostage = Spawn("Hostage", {3, 0, 0});
  ScopedLogCapture log;
  world_.Step();
  int shots = 0;
  auto* events = enemy.GetComponentInChildren<CharacterAnimationEventsHandler>();
  ASSERT_TRUE(events);
  // The counter is captured by reference and so has to outlive the steps that raise the event.
  events->OnShotAvailable.Add([&shots] { ++shots; }, events);
  // "Targeting" stays true through the strike and the shot, so clearing either flag leads back to
  // aiming. Walking is set before the target is lost, so the run still moves the bones while layer
  // 1 is "Empty", as the check in RunSteps demands.
  RunSteps(world_, enemy, AnimatorOf(enemy),
           {{"standing guard", [](engine::Animator&) {}, 0, "Idle"},
            {"the player seen", Flag("Targeting", true), 1, "Targeting"},
            {"in reach", Flag("Attack", true), 1, "Attack"},
            {"out of reach", Flag("Attack", false), 1, "Targeting"},
            {"a gun's shot", Flag("Shot", true), 1, "Shot"},
            {"aiming on", Flag("Shot", false), 1, "Targeting"},
            {"walking at the player", Speed(2.5f), 0, "Run"},
            {"the player lost", Flag("Targeting", false), 1, "Empty"}},
           &PoseOf);
  EXPECT_EQ(shots, 1) << "the shot's clip cues the weapon once";
  RunSteps(world_, hostage, AnimatorOf(hostage), {{"kneeling", [](engine::Animator&) {}, 0, "Idle"}}, &PoseOf);
  EXPECT_LT(Bone(hostage, "Hips").Position().y, 0.7f) << "on its knees";
  for (const auto& line : log.Lines()) ADD_FAILURE() << line.text;
}

TEST_F(FiguresTest, AKilledEnemyFallsAsOneRagdoll) {
  engine::SceneObject& ground = world_.GetWorld().CreateObject("Ground");
  // The box is 1 thick and centred half a unit down, which puts its top at y = 0, where the
  // figure's feet are.
  ground.GetTransform().SetPosition({0, -0.5f, 0});
  ground.AddComponent<engine::BoxCollider>().SetSize({20, 1, 20});
  // A character's body must not push its own bones: its main collider's layer
  // and its ragdoll's do not collide (the game's layer settings).
  world_.GetPhysics().SetLayersCollide(kEnemyCharacter, kEnemyRagdoll, false);
  engine::SceneObject& enemy = Spawn("KatanaEnemy");
  world_.Step(5);
  auto* character = enemy.GetComponent<CharacterBase>();
  ASSERT_TRUE(character);
  character->Initialize();
  world_.Step(5);
  character->HealthComponent()->ForceKill(CharacterKillType::Ragdoll);
  EXPECT_FALSE(character->IsAlive());
  // The kill has to switch the bones from animation to physics at once, so this is checked before
  // a frame is run.
  EXPECT_TRUE(enemy.GetComponentInChildren<engine::Ragdoll>(true)->IsSimulated());
  // Three seconds for the body to fall and settle before its height is measured.
  world_.Step(180);
  EXPECT_LT(Bone(enemy, "Head").Position().y, 0.6f) << "the body lies on the ground";
  EXPECT_GT(Bone(enemy, "Head").Position().y, -0.1f) << "and not through it";
  // Joints hold: the head stays by the chest, the shin by the thigh.
  EXPECT_LT(glm::distance(Bone(enemy, "Head").Position(), Bone(enemy, "Chest").Position()), 0.45f);
  // Both distances are upper limits only: they catch a joint that has come apart, not one that has
  // bent too far.
  EXPECT_LT(glm::distance(Bone(enemy, "LowerLegL").Position(), Bone(enemy, "UpperLegL").Position()), 0.55f);
}

TEST_F(FiguresTest, ACutThroughABodyColliderSplitsTheWholeFigure) {
  engine::SceneObject& enemy = Spawn("KatanaEnemy");
  world_.Step(2);
  engine::Transform& chest = Bone(enemy, "Chest");
  auto* body = chest.GetSceneObject().GetComponent<engine::Sliceable>();
  ASSERT_TRUE(body);
  engine::SliceArena arena;
  engine::SliceResult result;
  // A level plane through the chest.
  const float height = chest.Position().y;
  // The plane is given by its normal and its distance along that normal. With the normal pointing
  // straight up, the distance is simply the chest's world height.
  ASSERT_TRUE(body->Cut({0, 1, 0}, height, engine::SliceOptions{}, arena, result));
  EXPECT_GE(result.pieces.size(), 2u);
  engine::Transform* model = enemy.GetTransform().Find("CenterPoint/Model");
  ASSERT_TRUE(model);
  EXPECT_FALSE(model->GetSceneObject().ActiveSelf()) << "the model is hidden behind its pieces";
  // The cut was made on the chest's own part, yet it is counted at the root and ends the whole
  // character: a part passes its cut on to the figure's slicer.
  EXPECT_EQ(enemy.GetComponent<engine::Slicer>()->CutCount(), 1);
  EXPECT_TRUE(enemy.GetComponent<engine::Slicer>()->IsDead());
}

TEST_F(FiguresTest, ThePlayersKatanaCutsEnemiesButSparesHostages) {
  engine::SceneObject& player = Spawn("PlayerThirdPerson");
  world_.Step(2);
  auto* katana = player.GetComponentInChildren<KatanaWeapon>(true);
  ASSERT_TRUE(katana);
  // The weapon is initialised and then switched on before the search below, because the knife is
  // recognised by already cutting.
  katana->Initialize();
  katana->SwitchAvailability(true);
  engine::Knife* knife = nullptr;
  for (engine::Knife* each : player.GetComponentsInChildren<engine::Knife>(true)) {
    if (each->IsCutting()) knife = each;
  }
  ASSERT_TRUE(knife) << "a knife in the player's hand";
  // Each body stands where the blade is: the blade touches both at once.
  const glm::vec3 blade = knife->GetTransform().Position();
  // Takes x and z from the blade but keeps y at 0, so the bodies stand on ground level and the
  // blade passes through them at the height of the hand.
  engine::SceneObject& hostage = Spawn("Hostage", {blade.x, 0.0f, blade.z});
  engine::SceneObject& enemy = Spawn("KatanaEnemy", {blade.x, 0.0f, blade.z});
  world_.Step(3);
  EXPECT_EQ(hostage.GetComponent<engine::Slicer>()->CutCount(), 0);
  // At least one, not exactly one: the blade stays inside the enemy for several frames. The
  // hostage shares the same spot, so its count of 0 can't come from the blade having missed it.
  EXPECT_GE(enemy.GetComponent<engine::Slicer>()->CutCount(), 1);
}

}  // namespace
