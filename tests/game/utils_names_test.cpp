/*
 * Tests small helpers for names and values: cutting path extensions, stripping clone marks,
 * finding a descendant by name, an indexable pair, and setters that report whether they changed
 * anything. Most tests are tables of inputs and exact results, including the odd inputs whose
 * outcome callers may depend on. The search test needs a live world for its hierarchy; the others
 * work on plain values.
 */
#include <any>
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "core/utils/custom_set_property_utility.h"
#include "core/utils/pair.h"
#include "core/utils/path_utils.h"
#include "core/utils/scene_object_utils.h"
#include "support/test_world.h"

namespace {

TEST(PathUtilsTest, RemovePathExtension) {
  struct Case {
    const char* name;
    std::string path;
    std::string expected;
  };
  // The cut is made at the last dot, wherever the slashes are, so "a.b/c" becomes "a". The final
  // character is skipped in the search: for "a.b." it begins at the b and finds the dot before it,
  // which leaves "a". A path without a usable dot is not handed back unchanged.
  const Case cases[] = {
      {"file with extension", "Assets/Resources/Screens/MenuScreen.json", "Assets/Resources/Screens/MenuScreen"},
      {"two extensions lose the last", "a/b.tar.gz", "a/b.tar"},
      {"only dot in a folder name", "a.b/c", "a"},
      {"no dot at all", "Menu", ""},
      {"dot then one letter", ".x", ""},
      {"leading dot only", ".hidden", ""},
      {"trailing dot is not looked at", "name.", ""},
      {"trailing dot after another", "a.b.", "a"},
      {"one character", "a", ""},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PathUtils::RemovePathExtension(c.path), c.expected);
  }
}

TEST(SceneObjectUtilsTest, OriginalName) {
  struct Case {
    const char* name;
    std::string objectName;
    std::string expected;
  };
  // Each "(Clone)" is removed wherever it stands, not just at the end, and white space around the
  // name is trimmed. The mark is case-sensitive.
  const Case cases[] = {
      {"copy with a trailing space", "Enemy(Clone) ", "Enemy"},
      {"copy of a copy", "Enemy(Clone)(Clone)", "Enemy"},
      {"clone in the middle", "A(Clone)B", "AB"},
      {"surrounding white space", " \tMenuScreen\n", "MenuScreen"},
      {"original", "Player", "Player"},
      {"only a clone mark", "(Clone)", ""},
      {"lower case is not the mark", "Enemy(clone)", "Enemy(clone)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SceneObjectUtils::OriginalName(c.objectName), c.expected);
  }
}

TEST(SceneObjectUtilsTest, FindDeepChildIsBreadthFirstAndSeesInactiveObjects) {
  testing_support::TestWorld world;
  engine::World& w = world.GetWorld();
  // The tree is Root with children A and B; each has a child called Target, and the one under the
  // inactive B holds HiddenOnly.
  engine::SceneObject& root = w.CreateObject("Root");
  engine::SceneObject& a = w.CreateObject("A", &root.GetTransform());
  engine::SceneObject& targetUnderA = w.CreateObject("Target", &a.GetTransform());
  engine::SceneObject& b = w.CreateObject("B", &root.GetTransform());
  b.SetActive(false);
  engine::SceneObject& targetUnderB = w.CreateObject("Target", &b.GetTransform());
  engine::SceneObject& hiddenOnly = w.CreateObject("HiddenOnly", &targetUnderB.GetTransform());

  struct Case {
    const char* name;
    std::string search;
    engine::SceneObject* expected;
  };
  // Expected values are addresses, so the table tells the two objects named Target apart. The
  // search begins with the given object itself, and a miss gives a null pointer.
  const Case cases[] = {
      {"the parent itself", "Root", &root},
      {"first of two at the same depth, in child order", "Target", &targetUnderA},
      {"under an inactive object", "HiddenOnly", &hiddenOnly},
      {"missing", "Nobody", nullptr},
      {"exact match only", "target", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SceneObjectUtils::FindDeepChild(root, c.search), c.expected);
  }
  // Breadth first: a shallower match wins over a deeper one found earlier in depth-first order.
  engine::SceneObject& root2 = w.CreateObject("Root2");
  // First comes before the shallow X in child order, so a depth-first walk would meet the X below
  // it, at depth 2, before the one at depth 1.
  engine::SceneObject& first = w.CreateObject("First", &root2.GetTransform());
  w.CreateObject("X", &first.GetTransform());
  engine::SceneObject& shallowX = w.CreateObject("X", &root2.GetTransform());
  EXPECT_EQ(SceneObjectUtils::FindDeepChild(root2, "X"), &shallowX);
}

TEST(PairTest, ItemsByNameAndIndex) {
  Pair<int, std::string> pair(3, "three");
  EXPECT_EQ(pair.Length(), 2);
  // Indexing yields a std::any, and any_cast demands the exact stored type; asking for another one
  // throws bad_any_cast.
  EXPECT_EQ(std::any_cast<int>(pair[0]), 3);
  EXPECT_EQ(std::any_cast<std::string>(pair[1]), "three");
  pair.SetItem1(4);
  pair.SetItem2("four");
  EXPECT_EQ(pair.Item1(), 4);
  EXPECT_EQ(pair.Item2(), "four");
  EXPECT_THROW(pair[2], std::out_of_range);
  EXPECT_THROW(pair[-1], std::out_of_range);

  // A default-constructed pair holds zero values, and its getters must be callable on a const
  // object.
  const Pair<float, bool> empty;
  EXPECT_EQ(empty.Item1(), 0.0f);
  EXPECT_FALSE(empty.Item2());
}

TEST(CustomSetPropertyUtilityTest, SettersReportRealChanges) {
  glm::vec4 color(1, 0.5f, 0, 1);
  // Floats near 0.5 are about 6e-8 apart, so adding 1e-8 rounds back to 0.5 and the new colour
  // equals the stored one.
  EXPECT_FALSE(CustomSetPropertyUtility::SetColor(color, glm::vec4(1, 0.5f + 1e-8f, 0, 1)));
  // A difference in alpha alone counts as a change.
  EXPECT_TRUE(CustomSetPropertyUtility::SetColor(color, glm::vec4(1, 0.5f, 0, 0.9f)));
  EXPECT_EQ(color.a, 0.9f);

  int value = 3;
  EXPECT_FALSE(CustomSetPropertyUtility::SetStruct(value, 3));
  EXPECT_TRUE(CustomSetPropertyUtility::SetStruct(value, 4));
  EXPECT_EQ(value, 4);

  std::shared_ptr<int> current;
  // Pointers are compared by identity, with null as an ordinary value: null to null is no change,
  // while going to or from null is one.
  EXPECT_FALSE(CustomSetPropertyUtility::SetClass(current, std::shared_ptr<int>()));
  auto a = std::make_shared<int>(1);
  EXPECT_TRUE(CustomSetPropertyUtility::SetClass(current, a));
  EXPECT_FALSE(CustomSetPropertyUtility::SetClass(current, a));
  EXPECT_TRUE(CustomSetPropertyUtility::SetClass(current, std::shared_ptr<int>()));
  EXPECT_EQ(current, nullptr);
}

}  // namespace
