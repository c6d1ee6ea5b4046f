/*
 * Checks what well-formed templates turn into. Text goes through Parse into a prototype,
 * Instantiate copies that into the running world, and the checks read the copy, so a value has to
 * survive both loading and copying. References between objects are pointed anew into each copy,
 * while settings and templates are shared by all copies. The same Instantiate also copies live
 * objects, and other tests cover when Awake runs and how fields are printed as JSON.
 */
#include <glm/gtc/epsilon.hpp>

#include "assets_test_types.h"

namespace {

using engine::SceneObject;
using testing_support::ScopedLogCapture;

// Every field kind, references by id both ways (a later id, an object standing
// for its component), a nested record and lists.
const char* kEverything = R"({
  "name": "Root", "id": 1,
  "components": [{"type": "AssetsTestEverything", "id": 2, "fields": {
    "_flag": true, "_i32": -7, "_i64": 9000000000, "_u32": 4000000000, "_float": 2.5, "_double": 0.125,
    "_text": "hello", "_color": "Blue", "_plain": 5,
    "_v2": [1, 2], "_v3": [1, 2, 3], "_v4": [1, 2, 3, 4], "_rotation": [0, 90, 0],
    "_object": {"ref": 10}, "_probe": {"ref": 10},
    "_settings": {"asset": "Data/Settings"}, "_template": {"template": "Prefabs/Small"},
    "_ints": [3, 1, 2], "_bools": [true, false, true], "_objects": [{"ref": 1}, null, {"ref": 10}],
    "_record": {"label": "r", "count": 4, "target": {"ref": 10}},
    "_records": [{"label": "a"}, {"label": "b", "count": 2, "target": {"ref": 1}}]
  }}],
  "children": [{"name": "Child", "id": 10, "active": false, "layer": 3,
                "transform": {"position": [1, 2, 3], "rotation": [0, 0, 0, 1], "scale": [2, 2, 2]},
                "components": [{"type": "AssetsTestProbe", "id": 11, "fields": {"_speed": 4}}]}]
})";

// The settings and the small template have to be written before Parse, because asset references
// are looked up while the text is parsed.
TEST_F(AssetsTest, LoadsEveryFieldKindAndCopiesIt) {
  WriteResource("Data/Settings", R"({"type": "AssetsTestSettings", "fields": {"_speed": 3}})");
  WriteResource("Prefabs/Small", R"({"name": "Small"})");
  ScopedLogCapture log;
  auto tpl = Parse(kEverything);
  ASSERT_TRUE(tpl);
  EXPECT_EQ(log.Lines().size(), 0u) << log.Lines()[0].text;

  SceneObject& copy = engine::Instantiate(*tpl);
  auto* e = copy.GetComponent<AssetsTestEverything>();
  ASSERT_NE(e, nullptr);
  SceneObject* child = &copy.GetTransform().GetChild(0).GetSceneObject();
  // Only the root of a copy gets the suffix; children keep their names, so lookups by path inside
  // a copy still work.
  EXPECT_EQ(copy.Name(), "Root(Clone)");
  EXPECT_EQ(child->Name(), "Child");
  EXPECT_FALSE(child->ActiveSelf());
  EXPECT_EQ(child->Layer(), 3);
  EXPECT_EQ(child->GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
  EXPECT_EQ(child->GetTransform().LocalScale(), glm::vec3(2));

  EXPECT_TRUE(e->_flag);
  EXPECT_EQ(e->_i32, -7);
  // 9000000000 doesn't fit in 32 bits, and 4000000000 below fits only when unsigned, so a detour
  // through a 32-bit signed integer would show in either check.
  EXPECT_EQ(e->_i64, 9000000000);
  EXPECT_EQ(e->_u32, 4000000000u);
  EXPECT_FLOAT_EQ(e->_float, 2.5f);
  EXPECT_DOUBLE_EQ(e->_double, 0.125);
  EXPECT_EQ(e->_text, "hello");
  EXPECT_EQ(e->_color, AssetsTestColor::Blue);
  // The file says 5, the value behind B; this enum is written as a number and not by name.
  EXPECT_EQ(e->_plain, AssetsTestPlain::B);
  EXPECT_EQ(e->_v2, glm::vec2(1, 2));
  EXPECT_EQ(e->_v3, glm::vec3(1, 2, 3));
  EXPECT_EQ(e->_v4, glm::vec4(1, 2, 3, 4));
  // Euler degrees mean what they mean on a Transform.
  engine::Transform& t = copy.GetTransform();
  // _rotation was given as three numbers, which are Euler degrees; the child's four numbers are a
  // quaternion. Setting the same angles on a Transform gives the expected result, compared with a
  // small tolerance because both sides are computed in floats.
  t.SetLocalEulerAngles({0, 90, 0});
  EXPECT_TRUE(glm::all(glm::epsilonEqual(glm::vec4(e->_rotation.x, e->_rotation.y, e->_rotation.z, e->_rotation.w),
                                         glm::vec4(t.LocalRotation().x, t.LocalRotation().y, t.LocalRotation().z,
                                                   t.LocalRotation().w), 1e-5f)));
  // Both fields say ref 10, the child object. The field's type decides whether that means the
  // object or the component on it.
  EXPECT_EQ(e->_object.Get(), child);
  EXPECT_EQ(e->_probe.Get(), child->GetComponent<AssetsTestProbe>());
  ASSERT_TRUE(e->_settings);
  EXPECT_FLOAT_EQ(e->_settings->_speed, 3.0f);
  EXPECT_EQ(e->_settings->Name(), "Settings");
  ASSERT_TRUE(e->_template);
  EXPECT_EQ(e->_template->Name(), "Small");
  EXPECT_EQ(e->_ints, (std::vector<int32_t>{3, 1, 2}));
  EXPECT_EQ(e->_bools, (std::vector<bool>{true, false, true}));
  ASSERT_EQ(e->_objects.size(), 3u);
  EXPECT_EQ(e->_objects[0].Get(), &copy);
  // A null entry keeps its place in the list, so the entries after it don't move up.
  EXPECT_FALSE(e->_objects[1]);
  EXPECT_EQ(e->_objects[2].Get(), child);
  EXPECT_EQ(e->_record.label, "r");
  EXPECT_EQ(e->_record.count, 4);
  EXPECT_EQ(e->_record.target.Get(), child);
  ASSERT_EQ(e->_records.size(), 2u);
  EXPECT_EQ(e->_records[0].label, "a");
  EXPECT_EQ(e->_records[1].target.Get(), &copy);
  EXPECT_FLOAT_EQ(child->GetComponent<AssetsTestProbe>()->_speed, 4.0f);
}

// Two copies of one template have to be independent in their objects yet share their assets.
TEST_F(AssetsTest, CopiesPointIntoThemselvesAndShareAssets) {
  WriteResource("Data/Settings", R"({"type": "AssetsTestSettings"})");
  auto tpl = Parse(R"({"name": "Pair", "components": [{"type": "AssetsTestEverything",
      "fields": {"_object": {"ref": 5}, "_settings": {"asset": "Data/Settings"}}}],
      "children": [{"name": "Other", "id": 5}]})");
  ASSERT_TRUE(tpl);
  SceneObject& first = engine::Instantiate(*tpl);
  SceneObject& second = engine::Instantiate(*tpl);
  auto* a = first.GetComponent<AssetsTestEverything>();
  auto* b = second.GetComponent<AssetsTestEverything>();
  EXPECT_EQ(a->_object.Get(), &first.GetTransform().GetChild(0).GetSceneObject());
  EXPECT_EQ(b->_object.Get(), &second.GetTransform().GetChild(0).GetSceneObject());
  EXPECT_EQ(a->_settings, b->_settings);
  // The copies hold the very object in the cache, not a private duplicate of the settings.
  EXPECT_EQ(a->_settings, resources_.Load<AssetsTestSettings>("Data/Settings"));
  // The prototype is never part of the running world.
  EXPECT_EQ(world_.GetWorld().Find("Pair"), nullptr);
  // The prototype and both copies have a child called Other. Getting the first copy's child shows
  // that the search doesn't reach the prototype, which was made earlier.
  EXPECT_EQ(world_.GetWorld().Find("Other"), &first.GetTransform().GetChild(0).GetSceneObject());
}

// Copies a live object without any template. What matters is where a reference points: inside the
// copied tree it moves to the matching part of the copy, outside it stays as it is.
TEST_F(AssetsTest, CopyOfLiveObjectKeepsRuntimeValuesAndOutsideReferences) {
  SceneObject& outside = world_.GetWorld().CreateObject("Outside");
  SceneObject& original = world_.GetWorld().CreateObject("Live");
  SceneObject& inner = world_.GetWorld().CreateObject("Inner", &original.GetTransform());
  auto& probe = original.AddComponent<AssetsTestProbe>();
  auto& innerProbe = inner.AddComponent<AssetsTestProbe>();
  probe._speed = 9.0f;               // changed at run time, after Awake
  probe._other = &outside;           // outside the copied tree: kept
  probe._partner = &innerProbe;      // inside: remapped
  // The two probes point at each other, so whichever is copied first refers to one that comes
  // later. Remapping has to wait until both exist.
  innerProbe._partner = &probe;
  innerProbe.SetEnabled(false);
  original.GetTransform().SetLocalPosition({4, 5, 6});

  SceneObject& copy = engine::Instantiate(original);
  auto* copyProbe = copy.GetComponent<AssetsTestProbe>();
  auto* copyInner = copy.GetTransform().GetChild(0).GetSceneObject().GetComponent<AssetsTestProbe>();
  ASSERT_NE(copyProbe, nullptr);
  ASSERT_NE(copyInner, nullptr);
  EXPECT_EQ(copy.Name(), "Live(Clone)");
  EXPECT_EQ(copy.GetTransform().GetChild(0).GetSceneObject().Name(), "Inner");
  EXPECT_EQ(copy.GetTransform().LocalPosition(), glm::vec3(4, 5, 6));
  EXPECT_FLOAT_EQ(copyProbe->_speed, 9.0f);
  // Awake on the copy already sees 9, so the field values are carried over before it runs.
  EXPECT_FLOAT_EQ(copyProbe->speedAtAwake, 9.0f);
  EXPECT_EQ(copyProbe->_other.Get(), &outside);
  EXPECT_EQ(copyProbe->_partner.Get(), copyInner);
  EXPECT_EQ(copyInner->_partner.Get(), copyProbe);
  // The enabled switch isn't one of the probe's own fields, but it has to be copied along with
  // them.
  EXPECT_FALSE(copyInner->Enabled());
  EXPECT_EQ(probe._partner.Get(), &innerProbe);  // the original is untouched
}

// Awake may use references to other objects, so the whole tree has to be built, filled and
// remapped before it runs on any component.
TEST_F(AssetsTest, AwakeSeesLoadedFieldsAndRunsOncePerCopy) {
  auto tpl = Parse(R"({"name": "A", "components": [{"type": "AssetsTestProbe",
      "fields": {"_speed": 7, "_other": {"ref": 2}}}], "children": [{"name": "B", "id": 2}]})");
  ASSERT_TRUE(tpl);
  SceneObject& copy = engine::Instantiate(*tpl);
  auto* probe = copy.GetComponent<AssetsTestProbe>();
  EXPECT_EQ(probe->awakeCount, 1);
  EXPECT_EQ(probe->enableCount, 1);
  EXPECT_FLOAT_EQ(probe->speedAtAwake, 7.0f);
  // The pointer seen in Awake is this copy's own child, not the prototype's.
  EXPECT_EQ(probe->otherAtAwake, &copy.GetTransform().GetChild(0).GetSceneObject());
}

TEST_F(AssetsTest, InactiveRootOrParentDefersAwake) {
  auto tpl = Parse(R"({"name": "Sleeper", "active": false, "components": [{"type": "AssetsTestProbe"}]})");
  ASSERT_TRUE(tpl);
  SceneObject& copy = engine::Instantiate(*tpl);
  auto* probe = copy.GetComponent<AssetsTestProbe>();
  EXPECT_FALSE(copy.ActiveSelf());
  EXPECT_EQ(probe->awakeCount, 0);
  // Awake was put off, not dropped: the first activation runs it.
  copy.SetActive(true);
  EXPECT_EQ(probe->awakeCount, 1);

  SceneObject& parent = world_.GetWorld().CreateObject("Parent");
  parent.SetActive(false);
  auto awake = Parse(R"({"name": "Under", "components": [{"type": "AssetsTestProbe"}]})");
  // The new root is active itself and only its parent is not. The parent is passed to Instantiate,
  // because attaching it afterwards would be too late: Awake would already have run.
  SceneObject& under = engine::Instantiate(*awake, &parent.GetTransform());
  EXPECT_EQ(under.GetTransform().Parent(), &parent.GetTransform());
  EXPECT_EQ(under.GetComponent<AssetsTestProbe>()->awakeCount, 0);
}

// Copying such a component as an AssetsTestProbe would lose whatever its real class adds. It is
// left out of the copy instead, with one error that names the macro to look for.
TEST_F(AssetsTest, ComponentWithoutItsOwnTypeIsNotSlicedOnCopy) {
  SceneObject& original = world_.GetWorld().CreateObject("Odd");
  original.AddComponent<AssetsTestUnregistered>();
  ScopedLogCapture log;
  SceneObject& copy = engine::Instantiate(original);
  EXPECT_EQ(copy.GetComponent<AssetsTestProbe>(), nullptr);
  EXPECT_EQ(log.Errors(), 1);
  EXPECT_TRUE(log.Contains("ENGINE_TYPE"));
}

// Prints a copy and not the template, so references have to be described from live objects; the
// ids in the text play no part.
TEST_F(AssetsTest, PrintsFieldsAsJson) {
  WriteResource("Data/Settings", R"({"type": "AssetsTestSettings"})");
  WriteResource("Prefabs/Small", R"({"name": "Small"})");
  auto tpl = Parse(kEverything);
  ASSERT_TRUE(tpl);
  SceneObject& copy = engine::Instantiate(*tpl);
  const nlohmann::json json = engine::FieldsToJson(*copy.GetComponent<AssetsTestEverything>());
  // An enum with registered names prints as its name, a plain one as its number, matching how each
  // is written in a template.
  EXPECT_EQ(json["_color"], "Blue");
  EXPECT_EQ(json["_plain"], 5);
  EXPECT_EQ(json["_i64"], 9000000000);
  EXPECT_EQ(json["_v3"], nlohmann::json::parse("[1.0, 2.0, 3.0]"));
  // References print as a path below the root. A component reference adds the class name, so it
  // can be told from the plain object reference on the next line.
  EXPECT_EQ(json["_probe"]["ref"], "Child/AssetsTestProbe");
  EXPECT_EQ(json["_object"]["ref"], "Child");
  // Assets and templates print as their resource path, in the same form the loader reads.
  EXPECT_EQ(json["_settings"]["asset"], "Data/Settings");
  EXPECT_EQ(json["_template"]["template"], "Prefabs/Small");
  EXPECT_TRUE(json["_record"]["target"]["ref"] == "Child");
  EXPECT_EQ(json["_bools"], nlohmann::json::parse("[true, false, true]"));
  EXPECT_EQ(json["_records"][1]["label"], "b");
}

}  // namespace
