#pragma once
// A component that logs each life-cycle call as "name.Step" into a shared list,
// with optional hooks that run inside a step (to add, destroy or disable things
// in the middle of the world's walk).
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/scene.h"

namespace scene_testing {

using CallLog = std::vector<std::string>;

// Returns the calls so far and starts a fresh list, for state-after-each-step checks.
inline CallLog Take(CallLog& log) { return std::exchange(log, {}); }

class Recorder : public engine::Component {
 public:
  Recorder(CallLog& log, std::string name) : log_(&log), name_(std::move(name)) {}

  // Runs after the step is logged; step names as logged ("Update", "OnDestroy", ...).
  Recorder& On(const std::string& step, std::function<void(Recorder&)> hook) {
    hooks_[step] = std::move(hook);
    return *this;
  }
  const std::string& Label() const { return name_; }

  void OnApplicationPause(bool paused) override { Record(paused ? "Pause" : "Resume"); }

 protected:
  void Awake() override { Record("Awake"); }
  void OnEnable() override { Record("OnEnable"); }
  void Start() override { Record("Start"); }
  void Update() override { Record("Update"); }
  void LateUpdate() override { Record("LateUpdate"); }
  void FixedUpdate() override { Record("FixedUpdate"); }
  void OnDisable() override { Record("OnDisable"); }
  void OnDestroy() override { Record("OnDestroy"); }

 private:
  void Record(const std::string& step) {
    log_->push_back(name_ + "." + step);
    if (auto it = hooks_.find(step); it != hooks_.end()) it->second(*this);
  }

  CallLog* log_;
  std::string name_;
  std::map<std::string, std::function<void(Recorder&)>> hooks_;
};

}  // namespace scene_testing
