/*
 * Builds the test ad's object tree in code and keeps its texts and close button in step with the
 * network. Data flows one way: Refresh asks the network for a TestAdCard and writes it into the
 * widgets. Input flows back through two button handlers that call ClickCard and CloseCard. The
 * view keeps no ad state of its own, and network_ may turn null at any time through Detach, so it
 * is tested before each use.
 */
#include "engine/platform/desktop_ad_network_card.h"

#include <cmath>

#include "engine/platform/desktop_ad_network.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/ui.h"

namespace engine {

ENGINE_DEFINE_TYPE(TestAdCardView, Component)

namespace {

constexpr glm::vec4 kBackdrop{0.02f, 0.03f, 0.06f, 0.88f};
constexpr glm::vec4 kPanel{0.97f, 0.97f, 0.99f, 1.0f};
constexpr glm::vec4 kInk{0.10f, 0.11f, 0.16f, 1.0f};
constexpr glm::vec4 kAccent{0.98f, 0.55f, 0.12f, 1.0f};
constexpr glm::vec4 kClose{0.16f, 0.17f, 0.22f, 1.0f};

// A rectangle centred on a point of its parent: anchor = pivot = that point.
SceneObject& Rect(SceneObject& parent, const char* name, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size) {
  SceneObject& object = parent.GetWorld().CreateObject(name, &parent.GetTransform());
  auto& rect = object.AddComponent<RectTransform>();
  rect.SetAnchors(anchor, anchor);
  rect.SetPivot(anchor);
  rect.SetAnchoredPosition(offset);
  rect.SetSizeDelta(size);
  return object;
}

UiImage& Image(SceneObject& object, std::string_view sprite, glm::vec4 colour) {
  auto& image = object.AddComponent<UiImage>();
  image.SetSprite(sprite);
  // Sliced keeps the rounded corners from being stretched along with the rectangle.
  if (sprite == "builtin:rounded") image.SetType(ImageType::Sliced);
  image.SetColor(colour);
  return image;
}

Text& Label(SceneObject& parent, const char* name, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size, float fontSize,
            glm::vec4 colour) {
  auto& text = Rect(parent, name, anchor, offset, size).AddComponent<Text>();
  text.SetFontSize(fontSize);
  text.SetColor(colour);
  // Labels lie on top of buttons; as raycast targets they would catch taps meant for the button
  // below.
  text.SetRaycastTarget(false);
  return text;
}

}  // namespace

TestAdCardView& TestAdCardView::Build(World& world, DesktopAdNetwork& network) {
  SceneObject& root = world.CreateObject(kObjectName);
  world.KeepAcrossLoads(root);
  root.AddComponent<RectTransform>();
  root.AddComponent<Canvas>().SetSortingOrder(kSortingOrder);
  root.AddComponent<CanvasScaler>();
  root.AddComponent<GraphicRaycaster>();

  SceneObject& backdrop = Rect(root, "Backdrop", glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(0.0f));
  backdrop.GetComponent<RectTransform>()->Stretch();
  Image(backdrop, "builtin:white", kBackdrop);

  SceneObject& panel = Rect(root, "Panel", glm::vec2(0.5f), glm::vec2(0.0f), {600.0f, 860.0f});
  Image(panel, "builtin:rounded", kPanel);
  auto& click = panel.AddComponent<Button>();
  Label(panel, "Badge", {0.5f, 0.0f}, {0.0f, 70.0f}, {520.0f, 60.0f}, 34.0f, kAccent).SetText("TEST AD");
  Text& title = Label(panel, "Title", {0.5f, 0.0f}, {0.0f, 180.0f}, {520.0f, 150.0f}, 44.0f, kInk);
  Text& countdown = Label(panel, "Countdown", glm::vec2(0.5f), {0.0f, 60.0f}, {520.0f, 120.0f}, 56.0f, kInk);
  Label(panel, "Hint", {0.5f, 1.0f}, {0.0f, -90.0f}, {520.0f, 60.0f}, 28.0f, kInk * glm::vec4(1, 1, 1, 0.6f))
      .SetText("Tap the card to visit the advertiser");

  // Anchor and pivot share the panel's corner, so the offset of 24 units each way insets the
  // button from both edges.
  SceneObject& close = Rect(panel, "Close", {1.0f, 0.0f}, {-24.0f, 24.0f}, {96.0f, 96.0f});
  Image(close, "builtin:circle", kClose);
  auto& closeButton = close.AddComponent<Button>();
  Label(close, "Label", glm::vec2(0.5f), glm::vec2(0.0f), {96.0f, 96.0f}, 56.0f, glm::vec4(1.0f)).SetText("×");

  auto& view = root.AddComponent<TestAdCardView>();
  view.network_ = &network;
  view.title_ = &title;
  view.countdown_ = &countdown;
  view.close_ = &closeButton;
  // The handlers hold a Ref instead of the reference itself, so a click arriving after the view is
  // gone resolves to null. The second test, on network_, covers a view that still exists but was
  // detached.
  Ref<TestAdCardView> self(view);
  click.OnClick.Add([self] {
    if (TestAdCardView* v = self.Get(); v && v->network_) v->network_->ClickCard();
  }, &view);
  closeButton.OnClick.Add([self] {
    // CloseCard checks by itself whether closing is allowed. When it succeeds it detaches and
    // destroys this view, so nothing may use v after the call.
    if (TestAdCardView* v = self.Get(); v && v->network_) v->network_->CloseCard();
  }, &view);
  // Fills the texts and the button state before the first Update. It needs network_ and the three
  // Refs assigned above.
  view.Refresh();
  return view;
}

const std::string& TestAdCardView::CountdownText() const {
  // The function returns a reference, so the case without a text needs a string that outlives the
  // call.
  static const std::string none;
  const Text* text = countdown_.Get();
  return text ? text->GetText() : none;
}

void TestAdCardView::Update() { Refresh(); }

void TestAdCardView::Refresh() {
  const std::optional<TestAdCard> card = network_ ? network_->Card() : std::nullopt;
  // Without a card the widgets keep their last content.
  if (!card) return;
  // Rounded up so that the line reaches zero only when the countdown is really over: 4.2 s left
  // shows 5, 0.3 shows 1. "Close in" therefore never stands beside a close button that already
  // works.
  const int seconds = static_cast<int>(std::ceil(card->secondsLeft));
  const bool rewarded = card->ad.format == AdFormat::Rewarded;
  std::string line;
  if (seconds > 0) {
    line = std::string(rewarded ? "Reward in " : "Close in ") + std::to_string(seconds) + " s";
  } else {
    line = rewarded ? "Reward earned" : "Ad finished";
  }
  if (Text* title = title_.Get()) title->SetText(card->title);
  if (Text* countdown = countdown_.Get()) countdown->SetText(std::move(line));
  if (Button* close = close_.Get()) close->SetInteractable(card->closeAllowed);
}

}  // namespace engine
