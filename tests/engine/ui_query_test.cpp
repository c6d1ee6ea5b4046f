/*
 * Exercises the queries that look up interface objects by path, tell whether they can be seen and
 * tapped, and list the buttons on screen. The fixture puts a menu and, in front of it, a shop on
 * one root canvas, each with a button named PlayButton, so that short paths can be ambiguous. It
 * lays the scene out once; tests that move or cover objects lay it out again before asking.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ui_test_scene.h"

namespace {

using engine::SceneObject;

class UiQuery : public ::testing::Test {
 protected:
  UiQuery() : canvas_(ui_test::MakeCanvas(world_, "UI")) {
    menu_ = &ui_test::MakeRect(canvas_, "MenuScreen", {0, 0}, {720, 1280});
    play_ = &ui_test::MakeButton(*menu_, "PlayButton", {160, 1000}, {400, 120});
    shop_ = &ui_test::MakeRect(canvas_, "ShopScreen", {0, 0}, {720, 1280});
    // A nested canvas lets tests hide the whole shop by disabling one component, leaving its
    // objects active.
    shop_->AddComponent<engine::Canvas>();
    close_ = &ui_test::MakeButton(*shop_, "CloseButton", {600, 40}, {80, 80});
    shopPlay_ = &ui_test::MakeButton(*shop_, "PlayButton", {160, 800}, {400, 120});
    world_.GetUi().UpdateLayout();
  }

  // Must be declared before canvas_, whose initialiser creates an object in this world.
  testing_support::TestWorld world_;
  SceneObject& canvas_;
  SceneObject* menu_;
  SceneObject* play_;
  SceneObject* shop_;
  SceneObject* close_;
  SceneObject* shopPlay_;
};

TEST_F(UiQuery, FindsObjectsByPathOrUniqueTrailingPart) {
  struct Case {
    const char* path;
    SceneObject* expected;
  };
  const Case cases[] = {
      {"UI/MenuScreen/PlayButton", play_},
      {"MenuScreen/PlayButton", play_},
      {"CloseButton", close_},
      {"ShopScreen/PlayButton", shopPlay_},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const engine::UiLookup found = world_.GetUi().Find(c.path);
    EXPECT_EQ(found.object, c.expected) << found.error;
  }
  // As plain text this is a suffix of "MenuScreen/PlayButton", so a simple string comparison would
  // wrongly accept it.
  EXPECT_EQ(world_.GetUi().Find("Screen/PlayButton").object, nullptr);  // names match whole
  // An ambiguous path is reported through the error text, with the number of matches.
  EXPECT_NE(world_.GetUi().Find("PlayButton").error.find("matches 2"), std::string::npos);
  EXPECT_NE(world_.GetUi().Find("NoSuchButton").error.find("NoSuchButton"), std::string::npos);

  // With the shop hidden only one PlayButton is visible, so the short path is enough.
  shop_->GetComponent<engine::Canvas>()->SetEnabled(false);
  EXPECT_EQ(world_.GetUi().Find("PlayButton").object, play_);
  EXPECT_EQ(engine::UiSystem::PathOf(*play_), "UI/MenuScreen/PlayButton");
}

TEST_F(UiQuery, VisibilityInteractivityAndCentres) {
  engine::UiSystem& ui = world_.GetUi();
  const auto center = ui.CenterOf(*play_);
  ASSERT_TRUE(center.has_value());
  // (160 + 400 / 2, 1000 + 120 / 2) = (360, 1060).
  EXPECT_EQ(*center, glm::vec2(360, 1060));
  // The shop is in front of the menu and its full-screen rect has no graphic, so taps reach the menu.
  EXPECT_TRUE(ui.IsVisible(*play_));
  EXPECT_TRUE(ui.IsInteractable(*play_));

  struct Case {
    const char* name;
    // Runs inside the loop, not when the table is built, so each change meets the scene as the
    // previous undo left it.
    std::function<void()> change;
    bool visible, interactable;
  };
  const Case cases[] = {
      {"inactive", [&] { play_->SetActive(false); }, false, false},
      {"faded out", [&] { menu_->AddComponent<engine::CanvasGroup>().SetAlpha(0.0f); }, false, false},
      {"off screen", [&] { ui_test::RectOf(*play_).SetAnchoredPosition({900, 1000}); }, false, false},
      {"not interactable", [&] { play_->GetComponent<engine::Button>()->SetInteractable(false); }, true, false},
      {"covered by a popup", [&] { ui_test::RectOf(ui_test::MakeImage(*shop_, "Dim", {0, 0}, {0, 0})).Stretch(); }, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.change();
    ui.UpdateLayout();
    // Visible and interactable can differ: a disabled or covered button is still visible, whereas
    // a hidden one is neither.
    EXPECT_EQ(ui.IsVisible(*play_), c.visible);
    EXPECT_EQ(ui.IsInteractable(*play_), c.interactable);
    // Undo for the next case.
    play_->SetActive(true);
    // The group exists only once the "faded out" case has added it, so earlier passes find null.
    if (auto* group = menu_->GetComponent<engine::CanvasGroup>()) group->SetAlpha(1.0f);
    ui_test::RectOf(*play_).SetAnchoredPosition({160, 1000});
    play_->GetComponent<engine::Button>()->SetInteractable(true);
    // The popup is switched off rather than removed, and before its case has run there is none to
    // find.
    if (engine::Transform* dim = shop_->GetTransform().Find("Dim")) dim->GetSceneObject().SetActive(false);
  }
}

TEST_F(UiQuery, ListsVisibleInteractableButtonsBackToFront) {
  std::vector<std::string> paths;
  for (const engine::UiButtonInfo& b : world_.GetUi().VisibleButtons()) paths.push_back(b.path);
  // The menu's button comes first because the shop is drawn over the menu; within the shop,
  // creation order holds.
  EXPECT_EQ(paths, (std::vector<std::string>{"UI/MenuScreen/PlayButton", "UI/ShopScreen/CloseButton",
                                             "UI/ShopScreen/PlayButton"}));
  const auto buttons = world_.GetUi().VisibleButtons();
  // Index 1 is the close button: (600 + 80 / 2, 40 + 80 / 2) = (640, 80).
  EXPECT_EQ(buttons[1].center, glm::vec2(640, 80));
  EXPECT_EQ(buttons[1].control, close_->GetComponent<engine::Button>());

  shop_->GetComponent<engine::Canvas>()->SetEnabled(false);
  paths.clear();
  for (const engine::UiButtonInfo& b : world_.GetUi().VisibleButtons()) paths.push_back(b.path);
  EXPECT_EQ(paths, (std::vector<std::string>{"UI/MenuScreen/PlayButton"}));
}

}  // namespace
