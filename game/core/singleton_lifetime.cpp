#include "core/singleton_lifetime.h"

#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/scene/engine.h"

namespace {

using Resets = std::vector<std::function<void()>>;

std::unordered_map<engine::Engine*, Resets>& ResetsByEngine() {
  static std::unordered_map<engine::Engine*, Resets> resets;
  return resets;
}

void RunResets(engine::Engine* stopping) {
  // A destructor may ask for another singleton and so register a new reset;
  // draining until empty catches those too.
  for (;;) {
    auto it = ResetsByEngine().find(stopping);
    if (it == ResetsByEngine().end() || it->second.empty()) break;
    std::function<void()> reset = std::move(it->second.back());
    it->second.pop_back();
    reset();
  }
  ResetsByEngine().erase(stopping);
}

}  // namespace

void ResetWhenEngineStops(std::function<void()> reset) {
  engine::Engine* running = engine::Engine::TryCurrent();
  if (running == nullptr) return;
  auto [it, isNew] = ResetsByEngine().try_emplace(running);
  if (isNew) {
    // A singleton first asked for by an OnDestroy step while the world dies
    // registers after the shutdown resets ran; the second pass catches it.
    running->OnShutdown.Add([running] { RunResets(running); });
    running->OnWorldDestroyed.Add([running] { RunResets(running); });
  }
  it->second.push_back(std::move(reset));
}
