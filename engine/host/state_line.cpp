/*
 * Builds the JSON object that the script's `state` command prints and `until` searches, running
 * the game's hook last on that same object so that it can change the engine's fields as well as
 * add its own.
 */
#include "engine/host/state_line.h"

namespace engine {

nlohmann::json BuildStateLine(Engine& engine, const StateFields& gameFields, ScriptInterface* ui) {
  const Time& time = engine.GetTime();
  nlohmann::json state = nlohmann::json::object();
  state["frame"] = time.FrameCount();
  state["time"] = time.TimeSinceStart();
  state["realTime"] = time.RealtimeSinceStartup();
  state["timeScale"] = time.TimeScale();
  if (ui) {
    nlohmann::json buttons = nlohmann::json::array();
    for (const ScriptInterface::Button& button : ui->VisibleButtons()) {
      nlohmann::json entry = {{"path", button.path}, {"kind", button.kind}, {"x", button.centre.x}, {"y", button.centre.y}};
      if (!button.field.empty()) entry["field"] = button.field;
      buttons.push_back(std::move(entry));
    }
    state["buttons"] = std::move(buttons);
  }
  if (gameFields) gameFields(state);
  return state;
}

// dump() would put quotes round a string: the text on yields on, while the boolean yields true and
// the number 3 yields 3.
std::string StateValueText(const nlohmann::json& value) {
  if (value.is_string()) return value.get<std::string>();
  return value.dump();
}

}  // namespace engine
