// A busy interface: a shop screen of 300 elements (60 rows of a rounded panel, an
// icon, a name, a price and a button, in a scrolling column) laid out and turned
// into the frame's draw list. Target: 0.5 ms or less. Argument 1 masks the list
// as a shop would (rows out of view are skipped); 0 draws all 300.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/platform/input.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"

namespace {

constexpr int kRows = 60;  // five elements each

// Adds the rectangle and returns it, so that a caller can set the pivot in the same statement.
engine::RectTransform& Rect(engine::SceneObject& o, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 position,
                            glm::vec2 size) {
  auto& rect = o.AddComponent<engine::RectTransform>();
  rect.SetAnchors(anchorMin, anchorMax);
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(size);
  return rect;
}

// Builds canvas, list, content and rows from the top down, as each child needs its parent's
// transform at creation. The masked variant differs only in the Mask component, so both hold the
// same 300 row elements.
void BuildShop(engine::World& world, bool masked) {
  engine::SceneObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<engine::RectTransform>();
  canvas.AddComponent<engine::Canvas>();
  canvas.AddComponent<engine::CanvasScaler>();
  engine::SceneObject& view = world.CreateObject("List", &canvas.GetTransform());
  Rect(view, {0, 0}, {1, 1}, {0, 0}, {-40, -200});
  view.AddComponent<engine::UiImage>().SetColor({0.1f, 0.1f, 0.15f, 1.0f});
  if (masked) view.AddComponent<engine::Mask>();
  auto& scroll = view.AddComponent<engine::ScrollRect>();
  engine::SceneObject& content = world.CreateObject("Content", &view.GetTransform());
  auto& contentRect = Rect(content, {0, 0}, {1, 0}, {0, 0}, {0, 0});
  contentRect.SetPivot({0.5f, 0.0f});
  auto& column = content.AddComponent<engine::VerticalLayoutGroup>();
  column.SetSpacing(12);
  column.SetPadding({16, 16, 16, 16});
  // The height comes from the children, not from the zero size given above: 60 rows of 140, 59
  // gaps of 12 and 32 of padding add up to 9140, which leaves the mask plenty to cut.
  content.AddComponent<engine::ContentSizeFitter>().SetVerticalFit(engine::FitMode::PreferredSize);
  // The scroll view was added before its content existed, so the two are joined here.
  scroll.SetContent(&contentRect);

  // Each pass makes five elements: the row's own panel, then icon, name, price and button as its
  // children.
  for (int i = 0; i < kRows; ++i) {
    engine::SceneObject& row = world.CreateObject("Row" + std::to_string(i), &content.GetTransform());
    Rect(row, {0, 0}, {0, 0}, {0, 0}, {600, 140});
    auto& panel = row.AddComponent<engine::UiImage>();
    panel.SetSprite("builtin:rounded");
    panel.SetType(engine::ImageType::Sliced);
    auto& element = row.AddComponent<engine::LayoutElement>();
    element.SetPreferredSize({-1, 140});

    engine::SceneObject& icon = world.CreateObject("Icon", &row.GetTransform());
    Rect(icon, {0, 0.5f}, {0, 0.5f}, {80, 0}, {100, 100}).SetPivot({0.5f, 0.5f});
    icon.AddComponent<engine::UiImage>().SetSprite("builtin:circle");

    engine::SceneObject& name = world.CreateObject("Name", &row.GetTransform());
    Rect(name, {0, 0}, {1, 0.5f}, {0, 0}, {-300, 0}).SetPivot({0, 0});
    // Replaces the zero position passed to Rect just above.
    name.GetComponent<engine::RectTransform>()->SetAnchoredPosition({150, 10});
    auto& nameText = name.AddComponent<engine::Text>();
    // Latin, Cyrillic and Chinese names take turns, 20 rows each, so the text work covers several
    // scripts.
    nameText.SetText(i % 3 == 0 ? "Ninja skin" : i % 3 == 1 ? "Скин ниндзя" : "忍者皮肤");
    nameText.SetFontSize(36);
    nameText.SetAlignment(engine::TextAnchor::MiddleLeft);

    engine::SceneObject& price = world.CreateObject("Price", &row.GetTransform());
    Rect(price, {0, 0.5f}, {1, 1}, {150, 0}, {-300, 0}).SetPivot({0, 0});
    auto& priceText = price.AddComponent<engine::Text>();
    // Prices run from 100 in row 0 to 6000 in row 59, so no two rows share a price string.
    priceText.SetText(std::to_string(100 * (i + 1)) + " coins");
    priceText.SetFontSize(28);
    priceText.SetAlignment(engine::TextAnchor::MiddleLeft);

    engine::SceneObject& buy = world.CreateObject("Buy", &row.GetTransform());
    Rect(buy, {1, 0.5f}, {1, 0.5f}, {-100, 0}, {160, 90}).SetPivot({0.5f, 0.5f});
    auto& buyImage = buy.AddComponent<engine::UiImage>();
    buyImage.SetSprite("builtin:rounded");
    buyImage.SetType(engine::ImageType::Sliced);
    buyImage.SetBorderScale(0.5f);
    buyImage.SetColor({0.3f, 0.8f, 0.4f, 1.0f});
    buy.AddComponent<engine::Button>();
  }
}

// The shop is built once and then left alone, so the loop times repeated builds of the same list.
// It calls BuildDrawList directly, which keeps the rest of the engine's frame out of the
// measurement.
void BM_UiLayoutAndDrawListThreeHundred(benchmark::State& state) {
  engine::Engine engine(std::make_unique<engine::SteppedClock>());
  engine::Input input;
  engine::UiSystem ui(input);
  // Registered before the shop is built, so the service is in place when the interface components
  // are added.
  engine.SetService<engine::UiSystem>(&ui);
  BuildShop(engine.GetWorld(), state.range(0) != 0);
  engine.Frame();
  ui.BuildDrawList();  // glyphs rasterise once, on the first frame
  for (auto _ : state) {
    const engine::UiDrawList& list = ui.BuildDrawList();
    benchmark::DoNotOptimize(list.Vertices().data());
  }
  // Read after the loop, so these describe the last list built. The shop is the same for both
  // arguments, so a difference in batches or vertices comes from the mask.
  state.counters["nodes"] = static_cast<double>(ui.Layout().Nodes().size());
  state.counters["batches"] = static_cast<double>(ui.DrawList().Batches().size());
  state.counters["vertices"] = static_cast<double>(ui.DrawList().Vertices().size());
}
// Each argument is a separate run, read back through state.range(0).
BENCHMARK(BM_UiLayoutAndDrawListThreeHundred)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
