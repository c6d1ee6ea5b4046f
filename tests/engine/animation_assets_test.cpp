// Controllers, clips and behaviours authored as JSON and loaded through
// Resources, and what a malformed controller leaves working.
#include <filesystem>
#include <fstream>

#include "animation_rig.h"
#include "engine/assets/field_visitor.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/template.h"
#include "support/log_capture.h"

namespace animation_test {

// A behaviour data names by class, with one authored field.
class ExitKeyBehaviour : public engine::StateMachineBehaviour {
  ENGINE_TYPE(ExitKeyBehaviour)
 public:
  std::string exitKey;
  std::vector<std::string> sent;
  // Records the key on the instance that got the call, so a test can tell which animator's copy
  // was told of the exit.
  void OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&, int) override { sent.push_back(exitKey); }
  void Reflect(engine::FieldVisitor& v) override {
    // Keeps the base class's own authored fields loadable beside exitKey.
    StateMachineBehaviour::Reflect(v);
    v.Field("exitKey", exitKey);
  }
};
// Registers the class, so that the type name "ExitKeyBehaviour" in the JSON below can be resolved
// to it.
ENGINE_DEFINE_TYPE(ExitKeyBehaviour, engine::StateMachineBehaviour)

namespace {

using testing_support::ScopedLogCapture;

// Moves Bone's x from 0 to 1 in half a second. Both tangents equal the slope 1 / 0.5 = 2, so the
// curve is a straight line and its value at 0.25 seconds is exactly half.
constexpr const char* kRunClip = R"({"type": "AnimationClip", "fields": {
  "curves": [{"path": "Bone", "property": "localPosition.x",
              "curve": {"keys": [{"time": 0, "value": 0, "inTangent": 2, "outTangent": 2},
                                 {"time": 0.5, "value": 1, "inTangent": 2, "outTangent": 2}]}}]}})";

// Starts in Idle and moves to Run when Speed exceeds 0.1. That transition has duration 0, so no
// blend with Idle disturbs the bone position the test measures.
constexpr const char* kController = R"({"type": "AnimatorController", "fields": {
  "parameters": [{"name": "Speed", "type": "Float"}, {"name": "Throw", "type": "Trigger"}],
  "layers": [{"name": "Base", "defaultState": "Idle", "states": [
    {"name": "Idle", "behaviours": [{"type": "ExitKeyBehaviour", "fields": {"exitKey": "Game/IdleLeft"}}],
     "transitions": [{"destination": "Run", "duration": 0,
                      "conditions": [{"mode": "Greater", "parameter": "Speed", "threshold": 0.1}]}]},
    {"name": "Run", "clip": {"asset": "Animation/Run"}, "loop": true,
     "transitions": [{"destination": "Idle", "conditions": [{"mode": "Less", "parameter": "Speed", "threshold": 0.1}]}]}],
   "anyStateTransitions": [{"destination": "Idle", "conditions": [{"mode": "If", "parameter": "Throw"}]}]}]}})";

class AnimationAssetsTest : public ::testing::Test {
 protected:
  AnimationAssetsTest() : resources_(assets_.Path()) {
    // Replaces the world's own resources, so assets named in the data are looked up in the
    // temporary folder.
    world_.GetEngine().SetService<engine::Resources>(&resources_);
    // Both tests' controllers refer to this clip, so it is written before either body runs.
    WriteResource("Animation/Run", kRunClip);
  }
  // The world outlives resources_, because members are destroyed in reverse order. Putting its own
  // service back keeps the engine from holding a pointer to a destroyed object.
  ~AnimationAssetsTest() override { world_.GetEngine().SetService<engine::Resources>(&world_.GetResources()); }

  void WriteResource(const std::string& path, const std::string& text) {
    // "Animation/Run" becomes Resources/Animation/Run.json under the temporary folder.
    const std::filesystem::path file = std::filesystem::path(assets_.Path()) / "Resources" / (path + ".json");
    // Opening a stream does not create folders, so they have to exist first.
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the text is complete on disk
    // before a load.
    std::ofstream(file) << text;
  }

  engine::SceneObject& Character() {
    engine::SceneObject& root = world_.GetWorld().CreateObject("Character");
    // The child's name must match the path "Bone" in the clip's curve.
    world_.GetWorld().CreateObject("Bone", &root.GetTransform());
    return root;
  }

  // Declared first because resources_ is built from its path; it is also destroyed last.
  testing_support::TempFolder assets_;
  testing_support::TestWorld world_;
  engine::Resources resources_;
};

TEST_F(AnimationAssetsTest, AControllerFromDataRunsWithItsClipsAndBehaviours) {
  WriteResource("Animation/Runner", kController);
  WriteResource("Prefabs/Runner", R"({"name": "Runner",
      "components": [{"type": "Animator", "fields": {"_controller": {"asset": "Animation/Runner"}, "_updateMode": "UnscaledTime"}}],
      "children": [{"name": "Bone"}]})");
  ScopedLogCapture log;
  auto prefab = resources_.LoadTemplate("Prefabs/Runner");
  ASSERT_TRUE(prefab);
  engine::SceneObject& first = engine::Instantiate(*prefab);
  // A second instance of the same template, left untouched, to show whether the two share
  // behaviour objects.
  engine::SceneObject& second = engine::Instantiate(*prefab);
  auto* animator = first.GetComponent<engine::Animator>();
  ASSERT_TRUE(animator);
  EXPECT_EQ(animator->UpdateMode(), engine::AnimatorUpdateMode::UnscaledTime);
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "Idle");

  animator->SetFloat("Speed", 2.0f);
  // Takes the transition to Run without letting time pass, so the whole 0.25 seconds that follow
  // count as clip time and put the bone at 0.5.
  animator->Evaluate(0.0f);
  animator->Evaluate(0.25f);
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "Run");
  EXPECT_NEAR(first.GetTransform().Find("Bone")->LocalPosition().x, 0.5f, 1e-4f);

  auto mine = animator->GetBehaviours<ExitKeyBehaviour>();
  auto theirs = second.GetComponent<engine::Animator>()->GetBehaviours<ExitKeyBehaviour>();
  // The sizes are asserted, not just expected, because the lines below index the first element.
  ASSERT_EQ(mine.size(), 1u);
  ASSERT_EQ(theirs.size(), 1u);
  EXPECT_NE(mine[0], theirs[0]) << "each animator has its own copy";
  // Leaving Idle was reported once, with the key from the data. The second animator never left
  // Idle, so its list stays empty.
  EXPECT_EQ(mine[0]->sent, std::vector<std::string>{"Game/IdleLeft"});
  EXPECT_TRUE(theirs[0]->sent.empty());
  // Valid data must load and run without a single log line, warnings included.
  EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(AnimationAssetsTest, AMalformedControllerGivesOneErrorAndAUsableAnimator) {
  struct Case {
    const char* name;
    std::string text;
    const char* error;
    const char* stateAfterSpeed;  // current state after Speed = 2 and a frame
  };
  const std::string parameters = R"("parameters": [{"name": "Speed", "type": "Float"}, {"name": "Flag", "type": "Bool"}])";
  // Leaves the transitions array open. The run fragment begins by closing it, so other transitions
  // can be put in between.
  const std::string idle = R"({"name": "Idle", "transitions": [)";
  const std::string toRun = R"({"destination": "Run", "conditions": [{"mode": "Greater", "parameter": "Speed", "threshold": 0.1}]})";
  const std::string run = R"(]}, {"name": "Run", "clip": {"asset": "Animation/Run"}})";
  // The extra transition goes before the good one and must end in a comma; extra states follow Run
  // and must begin with one.
  auto controller = [&](const std::string& extraTransition, const std::string& states = "") {
    return R"({"type": "AnimatorController", "fields": {)" + parameters + R"(, "layers": [{"states": [)" + idle +
           extraTransition + toRun + run + states + "]}]}}";
  };
  // In the first six cases the good transition to Run is still there, so reaching Run shows that
  // just the faulty part was dropped. The last two leave no usable layer, so the state name is
  // empty.
  const Case cases[] = {
      {"a transition to an unknown state",
       controller(R"({"destination": "Nowhere", "conditions": [{"mode": "If", "parameter": "Flag"}]}, )"),
       "destination state \"Nowhere\"", "Run"},
      {"a condition on an unknown parameter",
       controller(R"({"destination": "Run", "conditions": [{"mode": "If", "parameter": "Missing"}]}, )"),
       "\"Missing\" does not exist", "Run"},
      {"Equals on a float", controller(R"({"destination": "Run", "conditions": [{"mode": "Equals", "parameter": "Speed"}]}, )"),
       "mode Equals does not apply", "Run"},
      {"a transition that would always fire", controller(R"({"destination": "Run"}, )"), "neither conditions nor an exit time",
       "Run"},
      {"an unknown behaviour class",
       controller("", R"(, {"name": "Odd", "behaviours": [{"type": "NoSuchBehaviour"}]})"), "\"NoSuchBehaviour\"", "Run"},
      {"a duplicate state", controller("", R"(, {"name": "Run"})"), "declared twice", "Run"},
      {"a bad field type", R"({"type": "AnimatorController", "fields": {"layers": 5}})", "layers", ""},
      {"not JSON at all", R"({"type": "AnimatorController", "fields": {)", "Case7.json", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The index comes from pointer distance, which needs c to be a reference into the array. It
    // also names the file, so the last case expects "Case7.json" and has to stay at index 7.
    const std::string path = std::string("Animation/Case") + std::to_string(&c - cases);
    WriteResource(path, c.text);
    // A new capture for each case, started before the load, so that errors are counted for this
    // case alone.
    ScopedLogCapture log;
    auto loaded = resources_.Load<engine::AnimatorController>(path);
    // Each case gets a new character, so no animator state carries over from the one before.
    engine::Animator& animator = Character().AddComponent<engine::Animator>();
    animator.SetRuntimeAnimatorController(loaded);
    animator.SetFloat("Speed", 2.0f);
    animator.Evaluate(0.1f);
    animator.Evaluate(0.1f);
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().name, c.stateAfterSpeed);
    // The capture also covers SetFloat and both evaluations, so an error repeated on each frame
    // would fail here too.
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_TRUE(log.Contains(c.error));
  }
}

}  // namespace
}  // namespace animation_test
