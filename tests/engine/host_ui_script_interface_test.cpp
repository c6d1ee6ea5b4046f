// What the state line says of each button: its kind (what it does, not how it
// is dressed) and the screen field that holds it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/assets/field_visitor.h"
#include "engine/host/ui_script_interface.h"
#include "engine/scene/ref.h"
#include "engine/ui/ui.h"
#include "support/test_world.h"
#include "ui_test_scene.h"

// Stands for a press effect: it dresses every button and says nothing of it.
class PressPopTestDecoration : public engine::Component {
  ENGINE_TYPE(PressPopTestDecoration)
};
ENGINE_DEFINE_TYPE(PressPopTestDecoration, engine::Component)

class PressPopTestDecorationVariant final : public PressPopTestDecoration {
  ENGINE_TYPE(PressPopTestDecorationVariant)
};
// The buttons carry this subtype while the test names its base as the decoration, so the match has
// to accept derived types.
ENGINE_DEFINE_TYPE(PressPopTestDecorationVariant, PressPopTestDecoration)

class OpenShopTestButton final : public engine::Component {
  // Stands for the component that gives a button its purpose; its type name is the kind expected
  // for the shop button.
  ENGINE_TYPE(OpenShopTestButton)
};
ENGINE_DEFINE_TYPE(OpenShopTestButton, engine::Component)

struct TabsTestRecord {
  // Puts the reference one level down, inside a record in a field. The name reported is the outer
  // "_tabs", not "Tabs".
  std::vector<engine::Ref<engine::Button>> Tabs;
  void Reflect(engine::FieldVisitor& v) { v.Field("Tabs", Tabs); }
};

// Stands for a screen wiring its buttons through reference fields of every shape.
class WiringTestScreen final : public engine::Component {
  ENGINE_TYPE(WiringTestScreen)
 public:
  // The strings given here are the field names the test expects back, so renaming one changes the
  // result even if the member keeps its name.
  void Reflect(engine::FieldVisitor& v) override {
    engine::Component::Reflect(v);
    v.Field("_title", _title);
    v.Field("_reviveButton", _reviveButton);
    v.Field("_panelButtons", _panelButtons);
    v.Field("_tabs", _tabs);
  }
  // Left unset: a reference that holds no button and must not disturb the search.
  engine::Ref<engine::Text> _title;
  engine::Ref<engine::Button> _reviveButton;
  // Refers to the scene objects instead of their Button components, so a button must also be found
  // through the object it sits on.
  std::vector<engine::Ref<engine::SceneObject>> _panelButtons;
  TabsTestRecord _tabs;
};
ENGINE_DEFINE_TYPE(WiringTestScreen, engine::Component)

namespace {

TEST(UiScriptInterface, NamesEachButtonByWhatItDoesAndByTheFieldHoldingIt) {
  testing_support::TestWorld world;
  world.Step();
  engine::SceneObject& canvas = ui_test::MakeCanvas(world, "Screens");
  engine::SceneObject& screen = ui_test::MakeRect(canvas, "Revive", {0, 0}, {720, 1280});
  auto& wiring = screen.AddComponent<WiringTestScreen>();
  engine::SceneObject& revive = ui_test::MakeButton(screen, "ReviveButton", {100, 100}, {200, 100});
  engine::SceneObject& panel = ui_test::MakeButton(screen, "PanelButton", {100, 300}, {200, 100});
  engine::SceneObject& tab = ui_test::MakeButton(screen, "TabButton", {100, 500}, {200, 100});
  engine::SceneObject& shop = ui_test::MakeButton(screen, "ShopButton", {100, 700}, {200, 100});
  // Placed under the canvas, outside the screen, and held by no field.
  engine::SceneObject& loose = ui_test::MakeButton(canvas, "LooseButton", {100, 900}, {200, 100});
  wiring._reviveButton = engine::Ref<engine::Button>(revive.GetComponent<engine::Button>());
  wiring._panelButtons.emplace_back(panel);
  wiring._tabs.Tabs.emplace_back(tab.GetComponent<engine::Button>());
  for (engine::SceneObject* button : {&revive, &panel, &tab, &shop, &loose}) {
    // Added before the shop's own component below. Taking the first game component found would
    // therefore name the decoration, which makes the shop row a real test of skipping it.
    button->AddComponent<PressPopTestDecorationVariant>();
  }
  shop.AddComponent<OpenShopTestButton>();
  world.Step();

  engine::UiScriptInterface ui(world.GetUi());
  ui.SetDecorationKinds({&PressPopTestDecoration::StaticType()});
  std::map<std::string, engine::ScriptInterface::Button> byName;
  for (const engine::ScriptInterface::Button& button : ui.VisibleButtons()) {
    // Keeps the part after the last slash, so a path ending in "/TabButton" is stored as
    // "TabButton". Without a slash rfind gives npos, adding 1 wraps to 0, and the whole path is
    // used.
    byName[button.path.substr(button.path.rfind('/') + 1)] = button;
  }
  struct Case {
    std::string name, kind, field;
  };
  // A button with nothing but decoration falls back to the kind "Button". The shop button lies
  // under the screen but is in none of its fields, so its field is empty: being a child is not
  // enough.
  const Case cases[] = {{"ReviveButton", "Button", "_reviveButton"},
                        {"PanelButton", "Button", "_panelButtons"},
                        {"TabButton", "Button", "_tabs"},
                        {"ShopButton", "OpenShopTestButton", ""},
                        {"LooseButton", "Button", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Must stop the test here, because the operator[] lookups below would quietly insert an empty
    // entry for a missing name.
    ASSERT_TRUE(byName.count(c.name));
    EXPECT_EQ(byName[c.name].kind, c.kind);
    EXPECT_EQ(byName[c.name].field, c.field);
  }

  // Without the decoration named, it is the first game component found.
  engine::UiScriptInterface plain(world.GetUi());
  EXPECT_EQ(plain.KindOf(revive), "PressPopTestDecorationVariant");
}

}  // namespace
