// Copying a big template: 1,000 objects in a ten-way tree, one component each
// with three references into the tree. Target: under 2 ms per copy.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"

namespace {

class BenchLink : public engine::Component {
  ENGINE_TYPE(BenchLink)
 public:
  float _speed = 0.0f;
  std::string _label;
  engine::Ref<engine::SceneObject> _parent;
  engine::Ref<BenchLink> _sibling;
  std::vector<engine::Ref<engine::SceneObject>> _watched;
  void Reflect(engine::FieldVisitor& v) override {
    Component::Reflect(v);
    v.Field("_speed", _speed);
    v.Field("_label", _label);
    v.Field("_parent", _parent);
    v.Field("_sibling", _sibling);
    v.Field("_watched", _watched);
  }
};

// Object ids run from 0 to 999 and component ids from 1000 to 1999, so a reference number names
// exactly one thing.
constexpr int kObjects = 1000;

// Builds object id and, by recursion, everything below it. The children of id are id * 10 + 1 to
// id * 10 + 10, so object 1 holds 11 to 20, and object 12 points back to (12 - 1) / 10 = 1. The
// root has no parent and refers to itself.
nlohmann::json MakeObject(int id) {
  std::string name = "O";  // appended, not "O" + ...: GCC 12 at -O3 warns falsely on that
  name += std::to_string(id);
  nlohmann::json object = {{"name", name}, {"id", id}};
  // 7 and 13 share no factor with 1000, so every component is a sibling target once and every
  // object is watched once. Object 200 gets sibling 1000 + 1400 % 1000 = 1400.
  object["components"] = nlohmann::json::array({{{"type", "BenchLink"},
                                                 {"id", kObjects + id},
                                                 {"fields",
                                                  {{"_speed", id * 0.5},
                                                   {"_label", "link"},
                                                   {"_parent", {{"ref", id == 0 ? 0 : (id - 1) / 10}}},
                                                   {"_sibling", {{"ref", kObjects + (id * 7) % kObjects}}},
                                                   {"_watched", {{{"ref", (id * 13) % kObjects}}}}}}}});
  nlohmann::json children = nlohmann::json::array();
  // Object 99 would have children 991 to 1000; the second test stops at 999, which keeps the total
  // at 1000.
  for (int child = id * 10 + 1; child <= id * 10 + 10 && child < kObjects; ++child) children.push_back(MakeObject(child));
  object["children"] = std::move(children);
  return object;
}

void BM_InstantiateTemplate(benchmark::State& state) {
  engine::SetLogSink([](engine::LogLevel, std::string_view) {});
  engine::Engine engine(std::make_unique<engine::SteppedClock>(1.0 / 60.0));
  auto tpl = engine::Template::FromJson(MakeObject(0), {"bench", "", nullptr});
  for (auto _ : state) {
    engine::SceneObject& copy = engine::Instantiate(*tpl);
    benchmark::DoNotOptimize(&copy);
    // Removal is not timed, and flushing in each pass keeps earlier copies from piling up in the
    // world.
    state.PauseTiming();
    engine::Destroy(copy);
    engine.GetWorld().FlushDestroyed();
    state.ResumeTiming();
  }
  state.counters["objects"] = kObjects;
  state.counters["references"] = 3 * kObjects;
}
BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMillisecond);

}  // namespace

ENGINE_DEFINE_TYPE(BenchLink, engine::Component)
