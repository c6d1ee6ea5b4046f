/*
 * Feeds broken template text to the JSON loader and checks what gets logged and how much of the
 * template survives. The table tests send each row through Parse under a ScopedLogCapture made for
 * that row, so error counts don't carry over from one row to the next. Rows that still give a
 * template are also instantiated, because a prototype with skipped or defaulted parts has to be
 * copyable too. Errors are matched by fragments of their text, so rewording a loader message means
 * changing the rows here.
 */
#include "assets_test_types.h"
#include "engine/assets/json_field_loader.h"

namespace {

using testing_support::ScopedLogCapture;

// Takes bare members such as "_i32": 1.5, without braces, and puts them in a component on the
// second child. The first child has id 4 and no components, so a case can point at an object that
// exists but lacks the component class a field asks for.
std::string WithField(const std::string& fields) {
  return R"({"name": "Bad", "children": [{"name": "C", "id": 4}, {"name": "D", "components": [
      {"type": "AssetsTestEverything", "fields": {)" + fields + "}}]}]}";
}

// Each bad value: one error naming the file, the path inside it and what was
// expected; the field keeps its default and the rest of the file still loads.
TEST_F(AssetsTest, MalformedFieldValuesLogOneErrorAndKeepDefaults) {
  struct Case {
    const char* name;
    std::string fields;
    // Every fragment has to occur in the captured log.
    std::vector<std::string> fragments;
  };
  // The [1] is child D in WithField; moving the component there changes this prefix.
  const std::string path = "bad.json: children[1].components[0].fields.";
  // The numeric rows fail for different reasons: 3000000000 is a whole number but above the 32-bit
  // maximum of 2147483647, while 1.5 and 1e80 aren't usable as integers at all. The reference rows
  // differ too: no object has id 99, while id 4 is found but has no AssetsTestProbe.
  const std::vector<Case> cases = {
      {"string for float", R"("_float": "fast")", {path + "_float", "expected a number, got a string"}},
      {"float for int", R"("_i32": 1.5)", {path + "_i32", "expected an integer"}},
      {"int out of range", R"("_i32": 3000000000)", {path + "_i32", "from -2147483648 to 2147483647"}},
      {"number beyond any integer", R"("_i32": 1e80)", {path + "_i32", "expected an integer"}},
      {"negative unsigned", R"("_u32": -1)", {path + "_u32", "from 0 to 4294967295"}},
      {"number for bool", R"("_flag": 1)", {path + "_flag", "expected true or false"}},
      {"short vector", R"("_v3": [1, 2])", {path + "_v3", "expected [x, y, z], got an array"}},
      {"zero quaternion", R"("_rotation": [0, 0, 0, 0])", {path + "_rotation", "non-zero quaternion"}},
      {"unknown enum name", R"("_color": "Purple")", {path + "_color", "one of \"Red\" \"Green\" \"Blue\""}},
      {"name for plain enum", R"("_plain": "B")", {path + "_plain", "expected an integer, got a string"}},
      {"missing id", R"("_object": {"ref": 99})", {path + "_object", "no object or component with id 99"}},
      {"ref of wrong type", R"("_probe": {"ref": 4})", {path + "_probe", "expected a reference to AssetsTestProbe"}},
      {"ref as number", R"("_object": 4)", {path + "_object", R"(expected {"ref": id} or null)"}},
      {"missing asset", R"("_settings": {"asset": "Data/None"})", {path + "_settings", "AssetsTestSettings at \"Data/None\""}},
      {"escaping asset path", R"("_settings": {"asset": "../secret"})", {path + "_settings", "expected a resource path inside the assets folder, got \"../secret\""}},
      {"missing template", R"("_template": {"template": "Prefabs/None"})", {path + "_template", "\"Prefabs/None\""}},
      {"list element", R"("_ints": [1, "two", 3])", {path + "_ints[1]", "expected an integer"}},
      {"record field", R"("_records": [{}, {"count": "x"}])", {path + "_records[1].count", "expected an integer"}},
      {"record not object", R"("_record": 3)", {path + "_record", "expected an object of fields"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedLogCapture log;
    // The good _text sits in the same fields object as the bad value, so it shows that one failure
    // doesn't stop its neighbours from loading.
    auto tpl = Parse(WithField(c.fields + R"(, "_text": "still loaded")"), "bad.json");
    ASSERT_TRUE(tpl);
    // Fatal on purpose: the message two lines down reads Lines()[0], which needs at least one
    // logged line.
    ASSERT_EQ(log.Errors(), 1);
    for (const std::string& fragment : c.fragments) EXPECT_TRUE(log.Contains(fragment)) << log.Lines()[0].text;
    auto& copy = engine::Instantiate(*tpl);
    auto* e = copy.GetTransform().GetChild(1).GetSceneObject().GetComponent<AssetsTestEverything>();
    ASSERT_NE(e, nullptr);
    // A fresh component supplies the expected values, so the checks follow along when a default
    // changes in the type. The same list is compared for every row, which also catches a bad value
    // landing in a neighbouring field.
    const AssetsTestEverything defaults;
    EXPECT_EQ(e->_text, "still loaded");
    EXPECT_EQ(e->_float, defaults._float);
    EXPECT_EQ(e->_i32, defaults._i32);
    EXPECT_EQ(e->_u32, defaults._u32);
    EXPECT_EQ(e->_color, defaults._color);
    EXPECT_FALSE(e->_object);
    EXPECT_FALSE(e->_probe);
    EXPECT_FALSE(e->_settings);
    EXPECT_EQ(e->_v3, defaults._v3);
    EXPECT_EQ(e->_rotation, defaults._rotation);
  }
}

// Covers the structure around the fields. Only unreadable JSON or a root that isn't an object
// costs the whole template; a bad part inside is skipped or defaulted and the rest is kept.
TEST_F(AssetsTest, MalformedTemplatesLogOneErrorAndFallBack) {
  struct Case {
    const char* name;
    std::string text;
    bool parses;  // still gives a template
    std::vector<std::string> fragments;
  };
  // A settings class used as a component gets the same message as a class that doesn't exist. A
  // repeated id is reported where it turns up the second time, here at the child and not at the
  // root.
  const std::vector<Case> cases = {
      {"bad JSON", R"({"name": "X",, })", false, {"t.json: not valid JSON", "syntax error"}},
      {"truncated file", R"({"name": "X", "children": [{"name": )", false, {"t.json: not valid JSON", "unexpected end"}},
      {"not an object", R"([1, 2])", false, {"t.json: expected a template object, got an array"}},
      {"unknown class", R"({"components": [{"type": "NoSuchThing"}, {"type": "AssetsTestProbe"}]})", true,
       {"t.json: components[0].type: unknown component class \"NoSuchThing\"; component skipped"}},
      {"settings class as component", R"({"components": [{"type": "AssetsTestSettings"}]})", true,
       {"components[0].type: unknown component class"}},
      {"component without type", R"({"components": [{"fields": {}}]})", true, {"components[0].type: expected a component class name"}},
      {"duplicate id", R"({"id": 1, "children": [{"id": 1}]})", true, {"children[0].id: id 1 is used twice"}},
      {"name not a string", R"({"name": 5})", true, {"t.json: name: expected a string, got an integer"}},
      {"bad layer", R"({"layer": 40})", true, {"layer: expected a layer number from 0 to 31"}},
      {"bad rotation", R"({"transform": {"rotation": [1, 2]}})", true, {"transform.rotation: expected Euler degrees"}},
      {"children not a list", R"({"children": {}})", true, {"children: expected an array, got an object"}},
      {"child not an object", R"({"children": [3]})", true, {"children[0]: expected an object, got an integer"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedLogCapture log;
    auto tpl = Parse(c.text, "t.json");
    EXPECT_EQ(static_cast<bool>(tpl), c.parses);
    EXPECT_EQ(log.Errors(), 1);
    // The error count above is a non-fatal check, so the log may be empty here and Lines()[0]
    // needs the guard.
    for (const std::string& fragment : c.fragments) EXPECT_TRUE(log.Contains(fragment)) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    if (tpl) engine::Instantiate(*tpl);
  }
}

// A misspelt key is a warning and not an error, both at the top level and inside fields, and the
// template still loads.
TEST_F(AssetsTest, UnknownKeysAreWarnings) {
  ScopedLogCapture log;
  auto tpl = Parse(R"({"nmae": "X", "components": [{"type": "AssetsTestProbe", "fields": {"_sped": 1}}]})", "t.json");
  ASSERT_TRUE(tpl);
  EXPECT_EQ(log.Errors(), 0);
  EXPECT_EQ(log.Warnings(), 2);
  EXPECT_TRUE(log.Contains("t.json: nmae: unknown key"));
  EXPECT_TRUE(log.Contains("t.json: components[0].fields._sped: no such field"));
}

// Input far past a limit has to end in one error, not one for each extra level or element.
TEST_F(AssetsTest, DepthAndSizeLimitsHold) {
  struct Case {
    const char* name;
    std::string text;
    std::string fragment;
  };
  // The brackets are never closed, yet the expected message is about nesting, so the depth check
  // has to act before the parser reaches the end of the text.
  std::string deepJson(100000, '[');
  std::string deepChildren = R"({"name": "L0")";
  // Each round opens one list and one object inside it, five rounds more than the limit. The
  // closing part mirrors this: one brace for the innermost object, then "]}" for each round.
  for (int i = 0; i < engine::kMaxTemplateDepth + 5; ++i) deepChildren += R"(, "children": [{"name": "L")";
  deepChildren += "}";
  for (int i = 0; i < engine::kMaxTemplateDepth + 5; ++i) deepChildren += "]}";
  std::string hugeList = R"({"components": [{"type": "AssetsTestEverything", "fields": {"_ints": [0)";
  // The list already starts with one 0, so adding kMaxListLength more makes it exactly one element
  // too long.
  for (size_t i = 0; i < engine::kMaxListLength; ++i) hugeList += ",0";
  hugeList += "]}}]}";
  // The 64 and 100000 in the expected texts are written out, so they must be changed together with
  // kMaxTemplateDepth and kMaxListLength.
  const std::vector<Case> cases = {
      {"deep JSON", deepJson, "nested deeper than"},
      {"deep children", deepChildren, "children nested deeper than 64 levels"},
      {"huge list", hugeList, "_ints: expected at most 100000 elements"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedLogCapture log;
    auto tpl = Parse(c.text, "t.json");
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_TRUE(log.Contains(c.fragment)) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    if (tpl) engine::Instantiate(*tpl);
  }
}

}  // namespace
