// Arbitrary bytes as a template: parse, copy into a fresh world, run a frame.
// Nothing may crash, leak or trip the sanitizers; errors are expected and muted.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"

namespace {

enum class FuzzMode { Idle = 0, Run = 1 };
inline constexpr engine::EnumName kFuzzModeNames[] = {{"Idle", 0}, {"Run", 1}};
// The argument is never read; its type alone selects this overload.
constexpr std::span<const engine::EnumName> EnumNames(FuzzMode) { return kFuzzModeNames; }

struct FuzzRecord {
  int32_t count = 0;
  engine::Ref<engine::SceneObject> target;
  std::vector<float> values;
  void Reflect(engine::FieldVisitor& v) {
    v.Field("count", count);
    v.Field("target", target);
    v.Field("values", values);
  }
};

// The fields differ in kind on purpose of coverage: numbers, text, an enum, a quaternion, a
// reference, packed bools and a list of structs that hold references and lists themselves. A field
// left out of Reflect is not offered to the visitor.
class FuzzMover : public engine::Component {
  ENGINE_TYPE(FuzzMover)
 public:
  float _speed = 0.0f;
  uint32_t _steps = 0;
  std::string _name;
  FuzzMode _mode = FuzzMode::Idle;
  glm::quat _turn{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Ref<engine::SceneObject> _target;
  std::vector<bool> _flags;
  std::vector<FuzzRecord> _records;
  void Reflect(engine::FieldVisitor& v) override {
    Component::Reflect(v);
    v.Field("_speed", _speed);
    v.Field("_steps", _steps);
    v.Field("_name", _name);
    v.Field("_mode", _mode);
    v.Field("_turn", _turn);
    v.Field("_target", _target);
    v.Field("_flags", _flags);
    v.Field("_records", _records);
  }

 protected:
  void Update() override {
    // The reference may be empty, so it is tested on each update. The step is _speed per update,
    // not scaled by time.
    if (_target) _target->GetTransform().Translate({_speed, 0.0f, 0.0f});
  }
};

// References to another component type and to its own type let an input describe chains and rings
// of links.
class FuzzLink : public engine::Component {
  ENGINE_TYPE(FuzzLink)
 public:
  engine::Ref<FuzzMover> _mover;
  std::vector<engine::Ref<FuzzLink>> _links;
  glm::vec3 _offset{0.0f};
  void Reflect(engine::FieldVisitor& v) override {
    Component::Reflect(v);
    v.Field("_mover", _mover);
    v.Field("_links", _links);
    v.Field("_offset", _offset);
  }
};

}  // namespace

ENGINE_DEFINE_TYPE(FuzzMover, engine::Component)
ENGINE_DEFINE_TYPE(FuzzLink, engine::Component)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A static initialiser runs once per process, so the sink is set on the first input only.
  static const bool muted = (engine::SetLogSink([](engine::LogLevel, std::string_view) {}), true);
  (void)muted;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // Each input gets its own engine. It is declared before the template and the copy, so it is
  // destroyed after both.
  engine::Engine engine(std::make_unique<engine::SteppedClock>(1.0 / 60.0));
  auto tpl = engine::Template::Parse(text, {"fuzz.json", "", nullptr});
  if (tpl) {
    // The template's own components may destroy the copy during the frame.
    const engine::Ref<engine::SceneObject> copy = engine::Instantiate(*tpl);
    engine.Frame();
    // This copies the live object rather than the template, so whatever the first frame changed
    // goes through copying too.
    if (copy) engine::Instantiate(*copy);
    engine.Frame();
  }
  return 0;
}
