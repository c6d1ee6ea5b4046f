/*
 * Instantiates a small card template and checks that its SortingOrder component passes order and
 * layer name to the renderer and, if allowed, raises the object. The results are read straight
 * after Instantiate, with no world step in between.
 */
#include <gtest/gtest.h>

#include "core/utils/sorting_order.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/template.h"
#include "engine/render/render.h"
#include "support/log_capture.h"
#include "support/test_world.h"

namespace {

std::shared_ptr<const engine::Template> Card(bool lift) {
  // The "ref" of 2 ties the mesh field to the MeshRenderer with id 2. The flag is spliced in as
  // text, and the closing string ends the fields, the component, the list and the object.
  const std::string text = R"({"name": "Card", "transform": {"position": [0, 1, 0]},
    "components": [{"type": "MeshRenderer", "id": 2},
                   {"type": "SortingOrder", "fields": {"sortingRender": 3, "sortingRenderName": "Front",
                    "mesh": {"ref": 2}, "shouldChangeTransform": )" +
                           std::string(lift ? "true" : "false") + "}}]}";
  return engine::Template::Parse(text, {"card.json", "", nullptr});
}

TEST(SortingOrderTest, SetsTheRenderersOrderAndLiftsTheObjectUnlessToldNot) {
  testing_support::TestWorld world;
  testing_support::ScopedLogCapture log;
  struct Case {
    const char* name;
    bool lift;
    float height;
  };
  // The template stands at y = 1; with an order of 3 the lifted copy ends 0.003 higher.
  for (const Case& c : {Case{"lifted", true, 1.003f}, Case{"kept in place", false, 1.0f}}) {
    SCOPED_TRACE(c.name);
    auto card = Card(c.lift);
    ASSERT_TRUE(card);
    engine::SceneObject& copy = engine::Instantiate(*card);
    const auto* renderer = copy.GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->SortingOrder(), 3);
    EXPECT_EQ(renderer->SortingLayerName(), "Front");
    EXPECT_NEAR(copy.GetTransform().LocalPosition().y, c.height, 1e-6f);
  }
  EXPECT_EQ(log.Errors(), 0);
}

}  // namespace
