#pragma once
// What the script driver asks of the interface, kept to an interface so the runner
// and the state line need no UI type; UiScriptInterface answers from the UiSystem,
// tests may answer with a fake.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class ScriptInterface {
 public:
  struct TapTarget {
    std::optional<glm::vec2> centre;  // window pixels; empty when it cannot be tapped
    std::string why;                  // then: why not
  };
  struct Button {
    std::string path;  // names from the scene root, '/' between
    std::string kind;  // class of the game component on it, else of the control
    glm::vec2 centre{0.0f};  // window pixels
    std::string field;  // the screen's field holding it, such as "_reviveButton"; empty when none does
  };

  virtual ~ScriptInterface() = default;
  // The object at `path` (a unique trailing part is enough), if it is visible and interactable.
  virtual TapTarget FindTapTarget(std::string_view path) = 0;
  // Visible interactable controls, back to front.
  virtual std::vector<Button> VisibleButtons() = 0;
};

}  // namespace engine
