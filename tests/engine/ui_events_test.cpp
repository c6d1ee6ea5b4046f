/*
 * Feeds pointer and key events into a small interface and checks who receives them, in what order,
 * and how the controls react. The fixture queues an event, steps the world so it is handled, and
 * recorder components append what they were sent to one shared log. The first tests cover routing:
 * hit order, bubbling, dragging, blocking and presses that fall through to the scene. The later
 * ones drive whole controls, from buttons to a scrolling list, through the same taps and drags.
 * Clearing the log between gestures keeps each comparison to one gesture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui_test_scene.h"

namespace {

using engine::PointerEventData;
using engine::PointerPhase;
using engine::SceneObject;

// Writes every pointer call it gets, tagged with its object's name.
class Recorder final : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IPointerClickHandler,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler,
                       public engine::IEndDragHandler {
 public:
  // Holds a reference to the caller's vector, so several recorders write into one log and the
  // order of calls across objects is kept.
  explicit Recorder(std::vector<std::string>& log) : log_(log) {}
  void OnPointerDown(PointerEventData&) override { Write("down"); }
  void OnPointerUp(PointerEventData&) override { Write("up"); }
  void OnPointerClick(PointerEventData&) override { Write("click"); }
  void OnBeginDrag(PointerEventData&) override { Write("begin"); }
  void OnDrag(PointerEventData&) override { Write("drag"); }
  void OnEndDrag(PointerEventData&) override { Write("end"); }

 private:
  void Write(const std::string& what) { log_.push_back(Name() + ":" + what); }
  std::vector<std::string>& log_;
};

class UiEvents : public ::testing::Test {
 protected:
  UiEvents() : canvas_(ui_test::MakeCanvas(world_)) {}

  // Puts an image and a Recorder on the same object, so a hit on the image reaches the log.
  // topLeft is relative to the parent, or to the fixture's canvas when none is given.
  SceneObject& Target(const std::string& name, glm::vec2 topLeft, glm::vec2 size, SceneObject* parent = nullptr) {
    SceneObject& o = ui_test::MakeImage(parent ? *parent : canvas_, name, topLeft, size);
    o.AddComponent<Recorder>(log_);
    return o;
  }
  // Steps after each queued event, so every phase is handled in a step of its own and state can be
  // checked between calls.
  void Pointer(PointerPhase phase, glm::vec2 at) {
    world_.GetInput().QueuePointer(phase, at);
    world_.Step();
  }
  void Tap(glm::vec2 at) {
    Pointer(PointerPhase::Down, at);
    Pointer(PointerPhase::Up, at);
  }

  testing_support::TestWorld world_;
  SceneObject& canvas_;
  std::vector<std::string> log_;
};

using Log = std::vector<std::string>;

TEST_F(UiEvents, TapSendsDownUpAndClick) {
  Target("Play", {100, 100}, {200, 100});
  Tap({150, 150});
  EXPECT_EQ(log_, (Log{"Play:down", "Play:up", "Play:click"}));
}

TEST_F(UiEvents, UpGoesToThePressedObjectAndClickNeedsTheSameObject) {
  Target("A", {0, 0}, {100, 100});
  Target("B", {200, 0}, {100, 100});
  Pointer(PointerPhase::Down, {50, 50});
  Pointer(PointerPhase::Up, {250, 50});
  // The release is over B, yet A gets it because A took the press; with press and release on
  // different objects neither gets a click.
  EXPECT_EQ(log_, (Log{"A:down", "A:up"}));
  log_.clear();
  Pointer(PointerPhase::Down, {50, 50});
  Pointer(PointerPhase::Up, {500, 600});  // over nothing
  EXPECT_EQ(log_, (Log{"A:down", "A:up"}));
}

TEST_F(UiEvents, DragBeginsPastTheThresholdAndEndsWhereverReleased) {
  Target("Stick", {0, 0}, {200, 200});
  Pointer(PointerPhase::Down, {100, 100});
  Pointer(PointerPhase::Move, {105, 100});  // under the threshold
  Pointer(PointerPhase::Move, {130, 100});
  Pointer(PointerPhase::Move, {400, 700});  // off the object
  Pointer(PointerPhase::Up, {400, 700});
  // The 5-pixel move logs nothing. The move to 30 pixels from the press crosses the threshold and
  // logs both begin and drag, and on release up comes before end.
  EXPECT_EQ(log_, (Log{"Stick:down", "Stick:begin", "Stick:drag", "Stick:drag", "Stick:up", "Stick:end"}));
}

TEST_F(UiEvents, EventsBubbleToTheNearestParentWithAHandler) {
  SceneObject& card = Target("Card", {0, 0}, {400, 400});
  SceneObject& icon = ui_test::MakeImage(card, "Icon", {50, 50}, {100, 100});
  Tap({100, 100});
  EXPECT_EQ(log_, (Log{"Card:down", "Card:up", "Card:click"}));
  // A child that is no raycast target lets the touch fall through to what is under it.
  log_.clear();
  icon.GetComponent<engine::UiImage>()->SetRaycastTarget(false);
  Tap({100, 100});
  EXPECT_EQ(log_, (Log{"Card:down", "Card:up", "Card:click"}));
}

TEST_F(UiEvents, LaterSiblingsAreHitFirstAndMovingToFrontChangesThat) {
  SceneObject& back = Target("Back", {0, 0}, {300, 300});
  Target("Front", {100, 100}, {300, 300});
  // (200, 200) lies where the two squares overlap, which is x and y from 100 to 300.
  Tap({200, 200});
  EXPECT_EQ(log_.front(), "Front:down");
  log_.clear();
  engine::SetAsLastSibling(back.GetTransform());
  Tap({200, 200});
  EXPECT_EQ(log_.front(), "Back:down");
  log_.clear();
  Tap({350, 350});  // only Front is there
  EXPECT_EQ(log_.front(), "Front:down");
}

TEST_F(UiEvents, HigherSortingOrderCanvasIsHitFirst) {
  SceneObject& popupCanvas = ui_test::MakeCanvas(world_, "Popups", 10);
  // Created first but sorted in front.
  Target("Popup", {0, 0}, {720, 1280}, &popupCanvas);
  Target("Hud", {0, 0}, {200, 200});
  Tap({100, 100});
  EXPECT_EQ(log_.front(), "Popup:down");
  log_.clear();
  // The popup covers the whole window, so disabling its canvas is what lets the same tap reach
  // Hud.
  popupCanvas.GetComponent<engine::Canvas>()->SetEnabled(false);
  Tap({100, 100});
  EXPECT_EQ(log_.front(), "Hud:down");
}

TEST_F(UiEvents, BlockingOverlayStopsEverythingBelow) {
  Target("Play", {100, 100}, {200, 100});
  // Fully transparent and without handlers, this image still takes the hit: the tap is neither
  // passed to Play nor reported as being off the interface.
  SceneObject& blocker = ui_test::MakeImage(canvas_, "Blocker", {0, 0}, {0, 0}, glm::vec4(0.0f));
  ui_test::RectOf(blocker).Stretch();
  int notOverUi = 0;
  world_.GetUi().OnPointerNotOverUi.Add([&](const engine::PointerEvent&) { ++notOverUi; });
  Tap({150, 150});
  EXPECT_TRUE(log_.empty());
  EXPECT_EQ(notOverUi, 0);
  blocker.SetActive(false);
  Tap({150, 150});
  EXPECT_EQ(log_.size(), 3u);
}

TEST_F(UiEvents, CanvasGroupsGateRaycastsAndInteractivity) {
  SceneObject& panel = ui_test::MakeRect(canvas_, "Panel", {0, 0}, {720, 1280});
  auto& group = panel.AddComponent<engine::CanvasGroup>();
  SceneObject& buttonObject = ui_test::MakeButton(panel, "Buy", {100, 100}, {200, 100});
  auto& button = *buttonObject.GetComponent<engine::Button>();
  int clicks = 0;
  button.OnClick.Add([&] { ++clicks; });

  struct Case {
    const char* name;
    bool interactable, blocks;
    int clicks;
  };
  // Each flag stops the click in its own way: clearing the first makes IsInteractable false, while
  // clearing the second leaves it true and lets the touch miss the button.
  const Case cases[] = {
      {"open", true, true, 1},
      {"not interactable", false, true, 0},
      {"lets touches through", true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clicks = 0;
    group.SetInteractable(c.interactable);
    group.SetBlocksRaycasts(c.blocks);
    Tap({150, 150});
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(button.IsInteractable(), c.interactable);
  }
  group.SetInteractable(false);
  // The step lets the button take on its disabled state and tint before they are read.
  world_.Step();
  EXPECT_EQ(button.CurrentState(), engine::SelectionState::Disabled);
  EXPECT_EQ(buttonObject.GetComponent<engine::UiImage>()->Tint(), button.Colors().disabledColor);
}

TEST_F(UiEvents, DisabledRaycasterMakesItsCanvasIgnoreTouches) {
  Target("Play", {100, 100}, {200, 100});
  canvas_.GetComponent<engine::GraphicRaycaster>()->SetEnabled(false);
  Tap({150, 150});
  EXPECT_TRUE(log_.empty());
}

TEST_F(UiEvents, PressesOverNoInterfaceGoToTheScene) {
  Target("Play", {100, 100}, {200, 100});
  std::vector<PointerPhase> phases;
  world_.GetUi().OnPointerNotOverUi.Add([&](const engine::PointerEvent& e) { phases.push_back(e.phase); });
  Pointer(PointerPhase::Down, {500, 900});
  Pointer(PointerPhase::Move, {150, 150});  // over the button, but the press began in the world
  Pointer(PointerPhase::Up, {150, 150});
  // A gesture belongs to whoever took its press: all three phases go to the scene, and the
  // recorder on Play gets nothing even though the release is over it.
  EXPECT_EQ(phases, (std::vector<PointerPhase>{PointerPhase::Down, PointerPhase::Move, PointerPhase::Up}));
  EXPECT_TRUE(log_.empty());
  EXPECT_FALSE(world_.GetUi().IsPointerOverUi({500, 900}));
  EXPECT_TRUE(world_.GetUi().IsPointerOverUi({150, 150}));
}

TEST_F(UiEvents, ButtonPressedLookFollowsThePointer) {
  SceneObject& object = ui_test::MakeButton(canvas_, "Play", {100, 100}, {200, 100});
  auto& button = *object.GetComponent<engine::Button>();
  Pointer(PointerPhase::Down, {150, 150});
  EXPECT_EQ(button.CurrentState(), engine::SelectionState::Pressed);
  EXPECT_EQ(object.GetComponent<engine::UiImage>()->Tint(), button.Colors().pressedColor);
  // Still held but off the button, so the pressed look goes away before the release.
  Pointer(PointerPhase::Move, {600, 600});
  EXPECT_EQ(button.CurrentState(), engine::SelectionState::Normal);
  Pointer(PointerPhase::Up, {600, 600});
  button.SetInteractable(false);
  int clicks = 0;
  // Subscribed after the first gesture, so the count covers just the tap on the disabled button.
  button.OnClick.Add([&] { ++clicks; });
  Tap({150, 150});
  EXPECT_EQ(clicks, 0);
}

TEST_F(UiEvents, ToggleFlipsAndReports) {
  SceneObject& object = ui_test::MakeImage(canvas_, "Sound", {0, 0}, {100, 100});
  SceneObject& check = ui_test::MakeImage(object, "Check", {10, 10}, {80, 80});
  auto& toggle = object.AddComponent<engine::Toggle>();
  toggle.SetCheckGraphic(check.GetComponent<engine::UiImage>());
  std::vector<bool> values;
  toggle.OnValueChanged.Add([&](bool on) { values.push_back(on); });
  Tap({50, 50});
  Tap({50, 50});
  EXPECT_EQ(values, (std::vector<bool>{true, false}));
  EXPECT_FALSE(check.GetComponent<engine::UiImage>()->Enabled());
  toggle.SetIsOnWithoutNotify(true);
  // Still two entries: this setter changes the state and the check graphic without calling
  // OnValueChanged.
  EXPECT_EQ(values.size(), 2u);
  EXPECT_TRUE(check.GetComponent<engine::UiImage>()->Enabled());
}

TEST_F(UiEvents, DropdownOpensPicksAndCloses) {
  SceneObject& object = ui_test::MakeImage(canvas_, "Language", {100, 100}, {400, 80});
  SceneObject& caption = ui_test::MakeRect(object, "Caption", {0, 0}, {400, 80});
  auto& dropdown = object.AddComponent<engine::Dropdown>();
  dropdown.SetCaptionText(&caption.AddComponent<engine::Text>());
  dropdown.SetOptions({"English", "Русский", "中文"});
  std::vector<int> picked;
  dropdown.OnValueChanged.Add([&](int v) { picked.push_back(v); });

  Tap({300, 140});
  ASSERT_TRUE(dropdown.IsExpanded());
  // Lays out the freshly opened list so that WindowCenter reads settled positions.
  world_.GetUi().UpdateLayout();
  const std::vector<SceneObject*> items = dropdown.Items();
  ASSERT_EQ(items.size(), 3u);
  const glm::vec2 third = ui_test::RectOf(*items[2]).WindowCenter();
  // The list hangs from the field's bottom edge, 100 + 80 = 180, with rows 96 high. The third
  // row's centre is two and a half rows down, at 180 + 240 = 420.
  EXPECT_NEAR(third.y, 180 + 96 * 2.5f, 1e-3f);
  Tap(third);
  EXPECT_FALSE(dropdown.IsExpanded());
  // Values are zero-based indices into the options, so the third is 2.
  EXPECT_EQ(picked, (std::vector<int>{2}));
  EXPECT_EQ(caption.GetComponent<engine::Text>()->GetText(), "中文");

  // A tap beside the open list closes it without picking.
  Tap({300, 140});
  ASSERT_TRUE(dropdown.IsExpanded());
  // The three rows end at y 180 + 288 = 468, so a tap at y 1200 is well clear of them.
  Tap({650, 1200});
  EXPECT_FALSE(dropdown.IsExpanded());
  EXPECT_EQ(picked.size(), 1u);
}

TEST_F(UiEvents, InputFieldTypesWhileSelected) {
  SceneObject& object = ui_test::MakeImage(canvas_, "Name", {100, 100}, {400, 80});
  SceneObject& label = ui_test::MakeRect(object, "Text", {0, 0}, {400, 80});
  auto& field = object.AddComponent<engine::InputField>();
  field.SetTextComponent(&label.AddComponent<engine::Text>());
  field.SetCharacterLimit(5);
  std::vector<std::string> ends;
  field.OnEndEdit.Add([&](const std::string& s) { ends.push_back(s); });
  // Queues press and release together. Nothing reaches the field until the next step, so several
  // keys can be queued and then handled in order in one step.
  auto key = [&](const char* name) {
    world_.GetInput().QueueKey(name, true);
    world_.GetInput().QueueKey(name, false);
  };

  key("A");  // not selected: ignored
  world_.Step();
  EXPECT_EQ(field.GetText(), "");
  Tap({150, 140});
  EXPECT_TRUE(field.IsFocused());
  world_.GetInput().QueueKey("Left Shift", true);
  key("B");
  world_.GetInput().QueueKey("Left Shift", false);
  for (const char* k : {"O", "B", "Space", "X", "Y", "Z"}) key(k);
  world_.Step();
  // Shift is held for the first key alone, giving one capital. "Bob x" reaches the limit of five,
  // so Y and Z are dropped.
  EXPECT_EQ(field.GetText(), "Bob x");  // five at most
  for (const char* k : {"Left", "Backspace", "Home", "Delete"}) key(k);
  world_.Step();
  // From the end, Left puts the caret between the space and x, Backspace removes the space for
  // "Bobx", then Home and Delete remove the B.
  EXPECT_EQ(field.GetText(), "obx");
  // Inserts at the caret, which Home left at the start, and takes effect without a step.
  field.InsertText("Ж");
  EXPECT_EQ(field.GetText(), "Жobx");
  key("Return");
  world_.Step();
  EXPECT_FALSE(field.IsFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"Жobx"}));
  EXPECT_EQ(label.GetComponent<engine::Text>()->GetText(), "Жobx");
}

TEST_F(UiEvents, ScrollRectDragsItsContentWithinBounds) {
  SceneObject& view = ui_test::MakeImage(canvas_, "List", {0, 200}, {720, 600});
  view.AddComponent<engine::Mask>();
  auto& scroll = view.AddComponent<engine::ScrollRect>();
  scroll.SetMovementType(engine::MovementType::Clamped);
  // Without inertia the content stays where the drag leaves it, so its position can be checked
  // after a further step.
  scroll.SetInertia(false);
  SceneObject& content = ui_test::MakeRect(view, "Content", {0, 0}, {720, 1500});
  scroll.SetContent(&ui_test::RectOf(content));
  SceneObject& row = ui_test::MakeButton(content, "Row3", {0, 300}, {720, 100});
  int clicks = 0;
  row.GetComponent<engine::Button>()->OnClick.Add([&] { ++clicks; });
  world_.Step();

  Pointer(PointerPhase::Down, {360, 550});
  Pointer(PointerPhase::Move, {360, 450});
  // The first move starts the drag at y 450, and this one shifts the content by 450 - 350 = 100,
  // not by the 200 travelled since the press. Moving up makes the anchored y negative.
  Pointer(PointerPhase::Move, {360, 350});
  Pointer(PointerPhase::Up, {360, 350});
  world_.Step();
  // The content follows from where the drag began, past the threshold.
  EXPECT_NEAR(ui_test::RectOf(content).AnchoredPosition().y, -100.0f, 1e-3f);
  EXPECT_EQ(clicks, 0);  // the list took the drag
  // The content is 1500 high in a 600-high view, leaving 900 to scroll; 100 of that is about
  // 0.111.
  EXPECT_NEAR(scroll.NormalizedPosition().y, 100.0f / 900.0f, 1e-3f);

  // Clamped at the far end, and a row scrolled out of the mask no longer takes taps.
  Pointer(PointerPhase::Down, {360, 700});
  Pointer(PointerPhase::Move, {360, 100});
  Pointer(PointerPhase::Move, {360, -2000});
  Pointer(PointerPhase::Up, {360, -2000});
  world_.Step();
  // The pointer travels far more than the 800 pixels still left to scroll, and the content halts
  // at 600 - 1500 = -900, where its bottom meets the view's.
  EXPECT_NEAR(ui_test::RectOf(content).AnchoredPosition().y, -900.0f, 1e-3f);
  Tap({360, 10});  // above the list, where the row now sits
  EXPECT_EQ(clicks, 0);
}

}  // namespace
