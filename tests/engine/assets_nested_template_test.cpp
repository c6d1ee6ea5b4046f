// A template child that is a copy of another template, with the outer file's
// pose, name, added parts and field overrides on top.
#include "assets_test_types.h"

namespace {

using engine::SceneObject;
using testing_support::ScopedLogCapture;

// The speeds 1 and 5, the layer and the scale differ from what the outer level sets, so a check
// can tell an inherited value from an overridden one. The level below nests this template twice
// without a duplicate id report, so ids 1 and 2 count only within their own copy.
const char* kGuard = R"({
  "name": "Guard", "layer": 11, "transform": {"position": [0, 1, 0], "scale": [2, 2, 2]},
  "components": [{"type": "AssetsTestProbe", "id": 1, "fields": {"_speed": 1, "_other": {"ref": 2}}}],
  "children": [{"name": "Body", "id": 2, "children": [{"name": "Head",
    "components": [{"type": "AssetsTestProbe", "fields": {"_speed": 5}}]}]}]
})";

TEST_F(AssetsTest, NestedTemplateIsCopiedWithOverridesAndOuterReferences) {
  WriteResource("Prefabs/Guard", kGuard);
  ScopedLogCapture log;
  // The first Guard copy uses every kind of change; the second only switches itself off and serves
  // as the comparison. An override without a path applies to the nested root, and "Body/Head" is
  // looked up from that root. Ids 20 and 21 belong to the outer level and can be used by
  // overrides, added components and siblings alike.
  auto tpl = Parse(R"({"name": "Level", "children": [
    {"name": "Point", "id": 20, "transform": {"position": [9, 0, 9]}},
    {"template": "Prefabs/Guard", "name": "Guard_1", "id": 21, "transform": {"position": [3, 0, 4]},
     "components": [{"type": "AssetsTestEverything", "fields": {"_object": {"ref": 20}}}],
     "children": [{"name": "Marker"}],
     "overrides": [{"component": "AssetsTestProbe", "fields": {"_speed": 7}},
                   {"path": "Body/Head", "component": "AssetsTestProbe", "fields": {"_other": {"ref": 20}}}]},
    {"template": "Prefabs/Guard", "active": false},
    {"name": "Holder", "components": [{"type": "AssetsTestProbe", "fields": {"_partner": {"ref": 21}}}]}
  ]})");
  ASSERT_TRUE(tpl);
  EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0].text;

  SceneObject& level = engine::Instantiate(*tpl);
  engine::Transform* guard = level.GetTransform().Find("Guard_1");
  ASSERT_NE(guard, nullptr);
  SceneObject& g = guard->GetSceneObject();
  EXPECT_EQ(g.Layer(), 11);
  EXPECT_EQ(guard->LocalPosition(), glm::vec3(3, 0, 4));  // the outer pose wins, key by key
  // The outer transform gives only a position, so the scale still comes from the nested template.
  EXPECT_EQ(guard->LocalScale(), glm::vec3(2));
  auto* probe = g.GetComponent<AssetsTestProbe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_FLOAT_EQ(probe->_speed, 7.0f);
  // A reference inside the nested copy points into this copy, not the template's prototype.
  EXPECT_EQ(probe->_other.Get(), &guard->Find("Body")->GetSceneObject());
  auto* head = guard->Find("Body/Head")->GetSceneObject().GetComponent<AssetsTestProbe>();
  // The override for Head sets only _other; fields it doesn't name keep the nested template's
  // value.
  EXPECT_FLOAT_EQ(head->_speed, 5.0f);
  EXPECT_EQ(head->_other.Get(), &level.GetTransform().Find("Point")->GetSceneObject());
  EXPECT_EQ(g.GetComponent<AssetsTestEverything>()->_object.Get(), head->_other.Get());
  EXPECT_NE(guard->Find("Marker"), nullptr);

  // No outer name was given, so this copy is found under the template's own name. Its speed of 1
  // shows that the first copy's override to 7 didn't reach the shared template.
  engine::Transform* second = level.GetTransform().Find("Guard");
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(second->GetSceneObject().ActiveSelf());
  EXPECT_FLOAT_EQ(second->GetSceneObject().GetComponent<AssetsTestProbe>()->_speed, 1.0f);
  // An id on a nested child stands for its root, or the root's first component of the asked class.
  auto* holder = level.GetTransform().Find("Holder")->GetSceneObject().GetComponent<AssetsTestProbe>();
  EXPECT_EQ(holder->_partner.Get(), probe);
}

// Whatever is wrong with the nested child, the level still loads and the child keeps its place,
// even when its template can't be found.
TEST_F(AssetsTest, BadNestedTemplatesAreReportedOnce) {
  WriteResource("Prefabs/Guard", kGuard);
  struct Case {
    const char* child;
    const char* expected;
  };
  // Guard's root has no AssetsTestEverything, so that override has nothing to apply to. In the
  // last row the list is empty and is still reported, because the key itself doesn't belong on a
  // plain child.
  const Case cases[] = {
      {R"({"template": "Prefabs/Missing"})", "no template at \"Prefabs/Missing\""},
      {R"({"template": 5})", "a template's resource path"},
      {R"({"template": "Prefabs/Guard", "overrides": [{"path": "Nope", "component": "AssetsTestProbe"}]})", "no object"},
      {R"({"template": "Prefabs/Guard", "overrides": [{"component": "AssetsTestEverything"}]})", "no component"},
      {R"({"template": "Prefabs/Guard", "overrides": [{"component": "AssetsTestProbe", "fields": {"_speed": "x"}}]})",
       "overrides[0].fields._speed"},
      {R"({"name": "Plain", "overrides": []})", "only a nested template"},
  };
  for (const Case& c : cases) {
    ScopedLogCapture log;
    auto tpl = Parse(std::string(R"({"name": "Level", "children": [)") + c.child + "]}");
    ASSERT_TRUE(tpl) << c.child;
    // Counts lines of any level, so an extra warning beside the expected message fails the row as
    // well.
    ASSERT_EQ(log.Lines().size(), 1u) << c.child;
    EXPECT_NE(log.Lines()[0].text.find(c.expected), std::string::npos) << log.Lines()[0].text;
    EXPECT_EQ(tpl->Root().GetTransform().ChildCount(), 1u) << c.child;
  }
}

// Loading Prefabs/Loop asks for Prefabs/Loop again before the first load has finished. The inner
// request has to be refused, or the loading would never end; the outer template is still returned
// with its one child.
TEST_F(AssetsTest, TemplateNestingItselfIsRefused) {
  WriteResource("Prefabs/Loop", R"({"name": "Loop", "children": [{"template": "Prefabs/Loop"}]})");
  ScopedLogCapture log;
  auto tpl = resources_.LoadTemplate("Prefabs/Loop");
  ASSERT_TRUE(tpl);
  EXPECT_FALSE(log.Lines().empty());
  EXPECT_EQ(tpl->Root().GetTransform().ChildCount(), 1u);
}

}  // namespace
