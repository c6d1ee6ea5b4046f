#pragma once
// The `state` line: one JSON object with the engine's own fields (frame, time,
// realTime, timeScale) and whatever the game adds through its hook. The engine knows
// nothing of the game; app/ passes the game's function in. Fields a feature adds are
// simply absent until that feature exists.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/host/script_interface.h"
#include "engine/scene/engine.h"

namespace engine {

using StateFields = std::function<void(nlohmann::json& state)>;

// With an interface, `buttons` lists its visible interactable controls (path, kind,
// x, y, and field where a screen's field holds the button) before the game's
// fields, so the game can add to each entry.
nlohmann::json BuildStateLine(Engine& engine, const StateFields& gameFields, ScriptInterface* ui = nullptr);

// A value as `until` compares it: a string's own text, anything else as compact JSON.
std::string StateValueText(const nlohmann::json& value);

}  // namespace engine
