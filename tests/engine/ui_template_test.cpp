/*
 * Loads a whole screen from JSON text and takes it through to a tap. The text is parsed into a
 * template, instantiated into the test world and laid out by a step; the button is then found by
 * path and pressed at its computed centre. Along the way the test checks that loading logs nothing
 * and that values from the data reach the layout, the button and the drawn vertices.
 */
#include <gtest/gtest.h>

#include "engine/assets/instantiate.h"
#include "engine/assets/template.h"
#include "support/log_capture.h"
#include "ui_test_scene.h"

namespace {

// A screen as data: every interface component reads its fields by name, enums by their names.
constexpr const char* kScreen = R"({
  "name": "ReviveScreen",
  "components": [
    {"type": "RectTransform", "fields": {"_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]}},
    {"type": "Canvas", "fields": {"_sortingOrder": 5}},
    {"type": "CanvasScaler", "fields": {"_uiScaleMode": "ScaleWithScreenSize", "_referenceResolution": [720, 1280], "_matchWidthOrHeight": 1}},
    {"type": "GraphicRaycaster"},
    {"type": "CanvasGroup", "fields": {"_alpha": 0.5}}
  ],
  "children": [
    {"name": "Panel", "components": [
      {"type": "RectTransform", "fields": {"_anchorMin": [0.5, 0.5], "_anchorMax": [0.5, 0.5], "_sizeDelta": [600, 400]}},
      {"type": "UiImage", "fields": {"_sprite": "builtin:rounded", "_type": "Sliced", "_color": [1, 1, 1, 1]}},
      {"type": "VerticalLayoutGroup", "fields": {"_padding": {"left": 20, "right": 20, "top": 20, "bottom": 20},
                                                  "_spacing": 10, "_childAlignment": "UpperCenter",
                                                  "_childForceExpandWidth": true}}
    ], "children": [
      {"name": "Title", "components": [
        {"type": "RectTransform"},
        {"type": "Text", "fields": {"_text": "Продолжить?", "_fontSize": 48, "_alignment": "MiddleCenter",
                                    "_bestFit": true, "_minSize": 20, "_maxSize": 48}},
        {"type": "LayoutElement", "fields": {"_preferredHeight": 120}}
      ]},
      {"name": "ReviveButton", "id": 7, "components": [
        {"type": "RectTransform"},
        {"type": "UiImage", "fields": {"_type": "Filled", "_fillMethod": "Radial360", "_fillOrigin": "Top", "_fillAmount": 0.5}},
        {"type": "Button", "fields": {"_interactable": true, "_colors": {"pressedColor": [0.5, 0.5, 0.5, 1]}}},
        {"type": "LayoutElement", "fields": {"_preferredHeight": 200}}
      ]}
    ]}
  ]
})";

TEST(UiTemplate, ScreenLoadsFromDataAndTakesTaps) {
  testing_support::TestWorld world;
  // Started before parsing, so that messages from both parsing and instantiating are captured.
  testing_support::ScopedLogCapture log;
  const auto screen = engine::Template::Parse(kScreen, {"ReviveScreen.json", "Screens/ReviveScreen", nullptr});
  ASSERT_NE(screen, nullptr);
  engine::SceneObject& copy = engine::Instantiate(*screen);
  EXPECT_EQ(log.Errors() + log.Warnings(), 0);
  // Puts the text of each captured line into the test output, and fails on lines of other levels
  // too.
  for (const auto& line : log.Lines()) ADD_FAILURE() << line.text;
  // 1080 / 720 and 1920 / 1280 are both 1.5, so the canvas scale is 1.5 whichever side is matched.
  world.GetInput().SetWindowSize({1080, 1920});
  world.Step();

  engine::UiSystem& ui = world.GetUi();
  const engine::UiLookup found = ui.Find("Panel/ReviveButton");
  ASSERT_NE(found.object, nullptr) << found.error;
  const auto center = ui.CenterOf(*found.object);
  ASSERT_TRUE(center.has_value());
  // Panel of 600 x 400 canvas pixels centred at 1.5x; the button fills the column under the title.
  EXPECT_NEAR(center->x, 540.0f, 1e-2f);
  // The panel's top is 960 - 400 * 1.5 / 2 = 660. Below it come 20 padding, the 120 title, 10
  // spacing and half of the 200 button: 250 * 1.5 = 375, so y = 1035.
  EXPECT_NEAR(center->y, 960.0f - 300.0f + 1.5f * (20 + 120 + 10 + 100), 1e-2f);
  // An alpha of 0.5 on the group fades the button but does not block input.
  EXPECT_TRUE(ui.IsInteractable(*found.object));
  EXPECT_EQ(copy.GetComponent<engine::Canvas>()->SortingOrder(), 5);

  int clicks = 0;
  found.object->GetComponent<engine::Button>()->OnClick.Add([&] { ++clicks; });
  // Press and release are queued at the same point and handled by one step, which must yield
  // exactly one click.
  world.GetInput().QueuePointer(engine::PointerPhase::Down, *center);
  world.GetInput().QueuePointer(engine::PointerPhase::Up, *center);
  world.Step();
  EXPECT_EQ(clicks, 1);
  // The data gives this colour inside a nested object, so the check covers nested fields as well.
  EXPECT_EQ(found.object->GetComponent<engine::Button>()->Colors().pressedColor, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
  // Faded to half by the screen's group.
  EXPECT_EQ(ui.DrawList().Vertices().front().colour.a, 128);
}

}  // namespace
