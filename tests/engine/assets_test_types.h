/*
 * Supplies data types whose Reflect methods pass each field to a visitor under a string key, and a
 * gtest fixture that feeds them from JSON. The fixture writes files into a temporary folder, and
 * its Resources, installed in the test world as both a service and a system, reads from there. A
 * probe component copies its fields during Awake, so a test can tell whether they were filled in
 * before or after that call.
 */
#pragma once
// Component, record and settings types for the asset tests, and a fixture with
// its own Resources over a temporary assets folder the test writes into.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "support/log_capture.h"
#include "support/test_world.h"

enum class AssetsTestColor { Red = 1, Green = 2, Blue = 3 };
inline constexpr engine::EnumName kAssetsTestColorNames[] = {{"Red", 1}, {"Green", 2}, {"Blue", 3}};
// The parameter has no name because its type alone picks this overload; the value passed makes no
// difference.
constexpr std::span<const engine::EnumName> EnumNames(AssetsTestColor) { return kAssetsTestColorNames; }

// Has no EnumNames overload, unlike AssetsTestColor, so the two enums cover a field with value
// names and one without.
enum class AssetsTestPlain : int32_t { A = 0, B = 5 };

// Declared early because AssetsTestEverything holds a Ref to it ahead of the full definition.
class AssetsTestProbe;

struct AssetsTestRecord {
  std::string label;
  int32_t count = 0;
  engine::Ref<engine::SceneObject> target;
  void Reflect(engine::FieldVisitor& v) {
    v.Field("label", label);
    v.Field("count", count);
    v.Field("target", target);
  }
};

class AssetsTestSettings : public engine::DataAsset {
  ENGINE_TYPE(AssetsTestSettings)
 public:
  float _speed = 1.0f;
  std::vector<std::string> _names;
  std::shared_ptr<const engine::Template> _prefab;
  // Points at the class's own type, so one settings asset can lead to another.
  std::shared_ptr<AssetsTestSettings> _next;
  void Reflect(engine::FieldVisitor& v) override {
    DataAsset::Reflect(v);
    v.Field("_speed", _speed);
    v.Field("_names", _names);
    v.Field("_prefab", _prefab);
    v.Field("_next", _next);
  }
};

class AssetsTestOtherSettings : public engine::DataAsset {
  ENGINE_TYPE(AssetsTestOtherSettings)
};

// One field of every supported kind.
class AssetsTestEverything : public engine::Component {
  ENGINE_TYPE(AssetsTestEverything)
 public:
  bool _flag = false;
  int32_t _i32 = 0;
  int64_t _i64 = 0;
  uint32_t _u32 = 0;
  float _float = 0.0f;
  double _double = 0.0;
  std::string _text;
  AssetsTestColor _color = AssetsTestColor::Red;
  AssetsTestPlain _plain = AssetsTestPlain::A;
  glm::vec2 _v2{0.0f};
  glm::vec3 _v3{0.0f};
  glm::vec4 _v4{0.0f};
  // glm::quat takes w first, so this is the identity rotation.
  glm::quat _rotation{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Ref<engine::SceneObject> _object;
  engine::Ref<AssetsTestProbe> _probe;
  std::shared_ptr<AssetsTestSettings> _settings;
  std::shared_ptr<const engine::Template> _template;
  std::vector<int32_t> _ints;
  std::vector<bool> _bools;
  std::vector<engine::Ref<engine::SceneObject>> _objects;
  AssetsTestRecord _record;
  std::vector<AssetsTestRecord> _records;

  void Reflect(engine::FieldVisitor& v) override;
};

// Remembers what its fields held when Awake ran.
class AssetsTestProbe : public engine::Component {
  ENGINE_TYPE(AssetsTestProbe)
 public:
  float _speed = 0.0f;
  engine::Ref<engine::SceneObject> _other;
  engine::Ref<AssetsTestProbe> _partner;

  // This and the three members below are left out of Reflect, so loaded data cannot set them.
  // Minus one differs from the 0 default of _speed, which separates "Awake has not run" from
  // "Awake saw the default".
  float speedAtAwake = -1.0f;
  engine::SceneObject* otherAtAwake = nullptr;
  int awakeCount = 0;
  int enableCount = 0;

  void Reflect(engine::FieldVisitor& v) override {
    Component::Reflect(v);
    v.Field("_speed", _speed);
    v.Field("_other", _other);
    v.Field("_partner", _partner);
  }

 protected:
  void Awake() override {
    ++awakeCount;
    speedAtAwake = _speed;
    // Resolves the reference at this moment and keeps a plain, non-owning pointer, so a reference
    // filled in later still shows as null here.
    otherAtAwake = _other.Get();
  }
  void OnEnable() override { ++enableCount; }
};

// Forgets ENGINE_TYPE, so it reports its base's class.
class AssetsTestUnregistered : public AssetsTestProbe {};

// A TestWorld whose Resources read a temporary assets folder.
class AssetsTest : public ::testing::Test {
 protected:
  // resources_ is built from the path of assets_, so assets_ has to stay declared before it.
  AssetsTest() : resources_(assets_.Path()) {
    world_.GetEngine().SetService<engine::Resources>(&resources_);
    world_.GetEngine().AddSystem(resources_);
  }
  // resources_ is destroyed before world_, being declared after it, so it must leave the engine's
  // system list while both are alive.
  ~AssetsTest() override { world_.GetEngine().RemoveSystem(resources_); }

  // Writes Resources/<path>.json.
  void WriteResource(const std::string& path, const std::string& text) { WriteFile("Resources/" + path + ".json", text); }
  void WriteFile(const std::string& relative, const std::string& text) {
    const std::filesystem::path file = std::filesystem::path(assets_.Path()) / relative;
    // An ofstream does not create folders, so they are made first. The temporary stream closes at
    // the end of its statement, which leaves the file complete when this returns.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  std::string ResourceFile(const std::string& path) const { return assets_.Path() + "/Resources/" + path + ".json"; }

  // Parses text from memory without writing it to disk; file is just the name passed along with
  // it.
  std::shared_ptr<const engine::Template> Parse(const std::string& text, const std::string& file = "test.json") {
    return engine::Template::Parse(text, {file, "", &resources_});
  }

  testing_support::TestWorld world_;
  testing_support::TempFolder assets_;
  engine::Resources resources_;
};
