/*
 * Runs the slicing command-line tool in-process through RunSliceTool, with string streams in place
 * of its output and error channels. A test writes an OBJ file into its own temp folder, passes the
 * path and a cutting plane as four numbers (normal x, y, z, then offset), and checks the exit
 * status. Status 0 comes with one line of JSON on the output stream; status 2 leaves that stream
 * empty. Pieces asked for with --out are read back through the tool's own OBJ reader.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/slicing/slicing.h"
#include "slicing_test_meshes.h"
#include "support/log_capture.h"
#include "tools/slice/obj_file.h"
#include "tools/slice/slice_tool.h"

namespace {

class SlicingTool : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test name in the path keeps tests of one run out of each other's folders, so TearDown
    // can delete the whole folder.
    folder_ = std::filesystem::temp_directory_path() /
              ("cutline-slice-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = (folder_ / name).string();
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the tool opens it.
    std::ofstream(path) << text;
    return path;
  }
  int Run(std::vector<std::string> args) {
    // Cleared on each call because the table test runs the tool repeatedly; output or errors of an
    // earlier row would otherwise satisfy or spoil the checks of the next.
    out_.str("");
    err_.str("");
    return slice_tool::RunSliceTool(args, out_, err_);
  }

  std::filesystem::path folder_;
  std::ostringstream out_, err_;
};

// A unit cube of quads with negative (relative) indices, as exporters write them.
const char* kCubeObj = R"(# cube
o cube
v 0 0 0
v 1 0 0
v 1 1 0
v 0 1 0
v 0 0 1
v 1 0 1
v 1 1 1
v 0 1 1
vt 0 0
vt 1 1
usemtl body
f -8 -5 -6 -7
f -4 -3 -2 -1
f 1 2 6 5
f 2/1 3/2 7/2 6/1
f 3 4 8 7
f 4 1 5 8
)";

TEST_F(SlicingTool, CutsAGeneratedSphereAndReportsOneJsonLine) {
  std::ostringstream obj;
  slice_tool::WriteObj(obj, slicing_test::UvSphere(1.0f, 32, 16));
  const std::string in = Write("sphere.obj", obj.str());
  const std::string prefix = (folder_ / "piece").string();
  ASSERT_EQ(Run({in, "0", "1", "0", "0.25", "--out", prefix, "--repeat", "5"}), 0) << err_.str();

  const std::string text = out_.str();
  ASSERT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
  const nlohmann::json line = nlohmann::json::parse(text);
  const std::vector<std::string> keys = {"inputTriangles", "pieces", "outputTriangles", "closed", "inputVolume",
                                         "outputVolume", "capArea", "medianMs", "p99Ms"};
  // A nlohmann::json object iterates its keys alphabetically, not in text order. Both lists are
  // therefore sorted to compare the set of names, and field order is checked on the raw text
  // below, where position 1 is just after the opening brace.
  std::vector<std::string> order;
  for (auto it = line.begin(); it != line.end(); ++it) order.push_back(it.key());
  std::sort(order.begin(), order.end());
  std::vector<std::string> sortedKeys = keys;
  std::sort(sortedKeys.begin(), sortedKeys.end());
  EXPECT_EQ(order, sortedKeys);
  EXPECT_EQ(text.find("\"inputTriangles\""), 1u);  // fields in the documented order
  EXPECT_LT(text.find("\"closed\""), text.find("\"p99Ms\""));

  // 960 triangles: 14 middle rows of 32 quads give 896, and the two pole rows add 32 each.
  EXPECT_EQ(line["inputTriangles"], 2 * 32 * 15);
  EXPECT_EQ(line["pieces"], 2);
  EXPECT_EQ(line["closed"], nlohmann::json::array({true, true}));
  // Triangles crossing the plane are split and both pieces gain a cap, so the count grows while
  // the total volume must stay the same.
  EXPECT_GT(line["outputTriangles"].get<int>(), line["inputTriangles"].get<int>());
  EXPECT_NEAR(line["outputVolume"].get<double>(), line["inputVolume"].get<double>(), 1e-4);
  // At height 0.25 the unit sphere's section has squared radius 1 - 0.0625 = 0.9375, an area of
  // about 2.945. The mesh's section is a polygon inside that circle and so a little smaller, which
  // the tolerance of 0.05 allows for.
  EXPECT_NEAR(line["capArea"].get<double>(), 3.14159 * (1.0 - 0.25 * 0.25), 0.05);
  EXPECT_GE(line["p99Ms"].get<double>(), line["medianMs"].get<double>());

  // The written pieces read back as closed meshes.
  for (int p = 0; p < 2; ++p) {
    // The tool appends the piece index and ".obj" to the --out prefix, giving piece0.obj and
    // piece1.obj.
    std::ifstream piece(prefix + std::to_string(p) + ".obj");
    ASSERT_TRUE(piece) << p;
    engine::SliceMesh mesh;
    std::string error;
    ASSERT_TRUE(slice_tool::ReadObj(piece, "piece", mesh, error)) << error;
    EXPECT_TRUE(engine::IsClosed(mesh));
  }
}

TEST_F(SlicingTool, ReadsPolygonsAndNegativeIndices) {
  const std::string in = Write("cube.obj", kCubeObj);
  ASSERT_EQ(Run({in, "1", "0", "0", "0.5"}), 0) << err_.str();
  const nlohmann::json line = nlohmann::json::parse(out_.str());
  // Six quads at two triangles each. Negative indices count back from the latest vertex: with
  // eight read, -8 is vertex 1 and -1 is vertex 8.
  EXPECT_EQ(line["inputTriangles"], 12);
  EXPECT_EQ(line["closed"], nlohmann::json::array({true, true}));
  EXPECT_NEAR(line["inputVolume"].get<double>(), 1.0, 1e-6);
  EXPECT_NEAR(line["capArea"].get<double>(), 1.0, 1e-6);
}

TEST_F(SlicingTool, OpenInputIsCutAndTheRepairLogged) {
  std::string open = kCubeObj;
  // The erased face lies at y = 1 and the plane x = 0.5 crosses it, so the section outline is open
  // as well as the input. That is why two separate warnings are expected.
  open.erase(open.find("f 3 4 8 7\n"), std::string("f 3 4 8 7\n").size());  // no top
  const std::string in = Write("open.obj", open);
  testing_support::ScopedLogCapture log;
  ASSERT_EQ(Run({in, "1", "0", "0", "0.5"}), 0) << err_.str();
  EXPECT_EQ(log.Warnings(), 2);  // the tool's note on the input, the slicer's on its section
  EXPECT_TRUE(log.Contains("not closed"));
  EXPECT_TRUE(log.Contains("not a closed manifold"));
  EXPECT_EQ(nlohmann::json::parse(out_.str())["pieces"], 2);
}

TEST_F(SlicingTool, BadArgumentsAndMalformedFilesExitWithStatusTwo) {
  struct Case {
    const char* name;
    std::string obj;                 // empty: no file written
    std::vector<std::string> args;   // "IN" stands for the file
    // A fragment looked for in the error text. Where it starts with a colon and a number, it also
    // pins the line of the OBJ file being blamed.
    const char* message;
  };
  // Reported lines count comments and blanks, so "# c", an empty line and a short vertex give 3.
  // With three vertices, -3 is the furthest valid relative index, and 0 is invalid because
  // absolute indices start at 1.
  const std::vector<Case> cases = {
      {"too few arguments", "", {"IN", "0", "1"}, "usage"},
      {"normal not a number", kCubeObj, {"IN", "x", "1", "0", "0"}, "'x' is not a number"},
      {"bad repeat", kCubeObj, {"IN", "0", "1", "0", "0", "--repeat", "0"}, "--repeat"},
      {"unknown option", kCubeObj, {"IN", "0", "1", "0", "0", "--fast"}, "unexpected '--fast'"},
      {"missing file", "", {"IN", "0", "1", "0", "0"}, "cannot open"},
      {"bad number", "v 0 0 0\nv 1 0 zero\n", {"IN", "0", "1", "0", "0"}, ":2: 'zero' is not a number"},
      {"short vertex", "# c\n\nv 0 0\n", {"IN", "0", "1", "0", "0"}, ":3: v needs 3 numbers"},
      {"index past the end", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 4\n", {"IN", "0", "1", "0", "0"}, ":4: '4' names no vertex"},
      {"relative index too far", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf -1 -2 -4\n", {"IN", "0", "1", "0", "0"}, ":4: '-4'"},
      {"zero index", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 2\n", {"IN", "0", "1", "0", "0"}, ":4:"},
      {"two-corner face", "v 0 0 0\nv 1 0 0\nf 1 2\n", {"IN", "0", "1", "0", "0"}, ":3: a face needs at least 3"},
      {"missing normal", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1//1 2//1 3//1\n", {"IN", "0", "1", "0", "0"}, ":4: '1//1' names no normal"},
      {"no faces", "v 0 0 0\n", {"IN", "0", "1", "0", "0"}, "no faces"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rows without OBJ text point at a path that is not created, which is what the "missing file"
    // row needs.
    const std::string path = c.obj.empty() ? (folder_ / "absent.obj").string() : Write("bad.obj", c.obj);
    std::vector<std::string> args = c.args;
    for (std::string& arg : args) {
      if (arg == "IN") arg = path;
    }
    testing_support::ScopedLogCapture log;
    EXPECT_EQ(Run(args), 2);
    EXPECT_NE(err_.str().find(c.message), std::string::npos) << err_.str();
    EXPECT_TRUE(out_.str().empty());
  }
}

TEST_F(SlicingTool, RejectedPlaneExitsWithStatusTwoAndTheSlicersError) {
  const std::string in = Write("cube.obj", kCubeObj);
  testing_support::ScopedLogCapture log;
  // All four arguments parse as numbers, but a normal of length zero defines no plane, so the
  // refusal arrives as a logged error from the slicer instead of an argument message.
  EXPECT_EQ(Run({in, "0", "0", "0", "1"}), 2);
  EXPECT_EQ(log.Errors(), 1);
  EXPECT_TRUE(out_.str().empty());
}

}  // namespace
