/*
 * Validates the interface shaders as GLSL ES 3.00 with an external tool, then draws a sample
 * interface into an offscreen buffer and judges it by its pixels. The fixture owns a hidden window
 * for the GL context and a framebuffer of fixed size. A scene built in the test world becomes a
 * draw list, is rendered, and is read back as an image whose row 0 is the top, so checks can use
 * the coordinates that placed the objects. Both tests skip when the validator or the GL context is
 * not available.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <epoxy/gl.h>

#include "engine/render/gl/gl_window.h"
#include "engine/render/image.h"
#include "engine/ui/gl_ui_renderer.h"
#include "engine/ui/ui_shader_source.h"
#include "ui_test_scene.h"

namespace {

constexpr glm::ivec2 kSize{720, 1280};

TEST(UiShaders, ValidateAsGlslEs300) {
  if (std::system("glslangValidator --version > /dev/null 2>&1") != 0) {
    GTEST_SKIP() << "glslangValidator is not installed (Debian package glslang-tools)";
  }
  testing_support::TempFolder folder;
  const engine::ShaderProgramSource source = engine::UiShaderSource(engine::ShaderDialect::Es300);
  for (const auto& [text, stage] : {std::pair{source.vertex, "vert"}, std::pair{source.fragment, "frag"}}) {
    // The stage name doubles as the file extension, which is how glslangValidator tells a vertex
    // shader from a fragment shader.
    const std::string file = folder.Path() + "/ui." + stage, log = folder.Path() + "/log.txt";
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the validator opens the file.
    std::ofstream(file) << text;
    const int status = std::system(("glslangValidator " + file + " > " + log + " 2>&1").c_str());
    std::ifstream read(log);
    EXPECT_EQ(status, 0) << stage << ":\n" << std::string(std::istreambuf_iterator<char>(read), {});
  }
}

// A sample screen drawn offscreen: rounded buttons, a filled bar, and text in three scripts.
class UiGlRender : public ::testing::Test {
 protected:
  // A skip in here prevents the test body from running, but TearDown still runs, which is why that
  // checks the window first.
  void SetUp() override {
    std::string why;
    window_ = engine::GlWindow::Create({.title = "ui tests", .size = kSize, .visible = false}, why);
    if (!window_) GTEST_SKIP() << "no display or GL 3.3 context (" << why << "); run under xvfb-run";
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kSize.x, kSize.y);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    glViewport(0, 0, kSize.x, kSize.y);
  }
  void TearDown() override {
    if (!window_) return;
    // The GL objects are deleted while the context still exists; window_ goes later, with the
    // fixture.
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &colour_);
  }

  engine::Image Draw(engine::GlUiRenderer& renderer) {
    glClearColor(0.1f, 0.12f, 0.2f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    renderer.Render(world_.GetUi().BuildDrawList(), kSize);
    engine::Image image;
    image.size = kSize;
    std::vector<uint8_t> rows(static_cast<size_t>(kSize.x) * kSize.y * 4);
    glReadPixels(0, 0, kSize.x, kSize.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    image.rgba.resize(rows.size());
    const size_t stride = static_cast<size_t>(kSize.x) * 4;
    // GL returns the bottom row first, so rows are copied in reverse: y = 0 takes source row 1279.
    // A row is 720 * 4 = 2880 bytes, a multiple of 4, so the default pack alignment adds no gaps.
    for (int y = 0; y < kSize.y; ++y) std::copy_n(&rows[(kSize.y - 1 - y) * stride], stride, &image.rgba[y * stride]);
    return image;
  }

  // Pixels in a window rectangle brighter than the background.
  static int LitPixels(const engine::Image& image, glm::ivec2 min, glm::ivec2 max) {
    // Red alone is compared, against a background red of about 26 out of 255. The max edge is
    // exclusive.
    int lit = 0;
    for (int y = min.y; y < max.y; ++y) {
      for (int x = min.x; x < max.x; ++x) lit += image.Pixel(x, y).r > 128 ? 1 : 0;
    }
    return lit;
  }

  std::unique_ptr<engine::GlWindow> window_;
  GLuint framebuffer_ = 0, colour_ = 0;
  testing_support::TestWorld world_;
};

engine::Text& Label(engine::SceneObject& parent, const std::string& name, glm::vec2 topLeft, glm::vec2 size,
                    const std::string& text, float fontSize) {
  auto& label = ui_test::MakeRect(parent, name, topLeft, size).AddComponent<engine::Text>();
  label.SetText(text);
  label.SetFontSize(fontSize);
  return label;
}

TEST_F(UiGlRender, DrawsASampleScreen) {
  engine::SceneObject& canvas = ui_test::MakeCanvas(world_);
  Label(canvas, "Title", {40, 120}, {640, 90}, "Level Complete", 64);
  Label(canvas, "Russian", {40, 230}, {640, 70}, "Уровень пройден", 48);
  Label(canvas, "Chinese", {40, 320}, {640, 70}, "关卡完成", 52);

  auto& barBack = *ui_test::MakeImage(canvas, "Bar", {80, 480}, {560, 48}, {0.25f, 0.27f, 0.35f, 1.0f}).GetComponent<engine::UiImage>();
  barBack.SetSprite("builtin:rounded");
  barBack.SetType(engine::ImageType::Sliced);
  barBack.SetBorderScale(0.5f);
  // The fill covers the same rectangle as its parent bar. 0.6 of 560 is 336, so it ends at x = 80
  // + 336 = 416.
  auto& fill = *ui_test::MakeImage(barBack.GetSceneObject(), "Fill", {0, 0}, {560, 48}, {1.0f, 0.75f, 0.2f, 1.0f})
                    .GetComponent<engine::UiImage>();
  fill.SetType(engine::ImageType::Filled);
  fill.SetFillAmount(0.6f);

  auto& ring = *ui_test::MakeImage(canvas, "Timer", {300, 580}, {120, 120}, {0.4f, 0.8f, 1.0f, 1.0f}).GetComponent<engine::UiImage>();
  ring.SetSprite("builtin:circle");
  ring.SetType(engine::ImageType::Filled);
  ring.SetFillMethod(engine::FillMethod::Radial360);
  ring.SetFillOrigin(engine::FillOrigin::Top);
  ring.SetFillAmount(0.7f);

  const glm::vec4 green{0.2f, 0.8f, 0.35f, 1.0f};
  for (int i = 0; i < 2; ++i) {
    engine::SceneObject& button = ui_test::MakeButton(canvas, i == 0 ? "Next" : "Retry", {110, 820.0f + i * 170.0f}, {500, 130});
    auto& image = *button.GetComponent<engine::UiImage>();
    image.SetSprite("builtin:rounded");
    image.SetType(engine::ImageType::Sliced);
    image.SetColor(i == 0 ? green : glm::vec4(0.95f, 0.35f, 0.3f, 1.0f));
    auto& text = Label(button, "Label", {0, 0}, {500, 130}, i == 0 ? "NEXT" : "Ещё раз 再来", 52);
    text.SetRaycastTarget(false);
  }

  // Needs the context made in SetUp, and being local it is destroyed before TearDown.
  engine::GlUiRenderer renderer;
  ASSERT_TRUE(renderer.Ready());
  world_.Step();
  const engine::Image image = Draw(renderer);
  if (const char* folder = std::getenv("CUTLINE_UI_SHOTS")) {
    std::string why;
    EXPECT_TRUE(engine::WritePng(std::string(folder) + "/ui_sample.png", image, why)) << why;
  }

  // Text in every script left light pixels in its row.
  EXPECT_GT(LitPixels(image, {40, 120}, {680, 210}), 500);
  EXPECT_GT(LitPixels(image, {40, 230}, {680, 300}), 300);
  EXPECT_GT(LitPixels(image, {40, 320}, {680, 390}), 300);
  // The bar is filled to 60%: orange before, track colour after.
  const glm::ivec4 filled = image.Pixel(300, 504), empty = image.Pixel(500, 504);
  // The samples at x = 300 and x = 500 lie on either side of the fill's end at 416. Blue is 0.2 *
  // 255 = 51 in the fill; red is about 64 in the bare track.
  EXPECT_GT(filled.r, 200);
  EXPECT_LT(filled.b, 100);
  EXPECT_LT(empty.r, 100);
  // Button face in its colour, and its rounded corner shows the background.
  const glm::ivec4 face = image.Pixel(140, 885);
  // 0.8 * 255 = 204 and 0.2 * 255 = 51; the margin of 6 allows for rounding.
  EXPECT_NEAR(face.g, 204, 6);
  EXPECT_NEAR(face.r, 51, 6);
  // Two pixels in from the button's corner at (110, 820). Background green is about 31, the
  // button's is 204.
  const glm::ivec4 corner = image.Pixel(112, 822);
  EXPECT_LT(corner.g, 60);
  // Scissored: a masked child does not spill out.
  engine::SceneObject& view = ui_test::MakeRect(canvas, "View", {0, 1200}, {720, 40});
  view.AddComponent<engine::Mask>();
  // The child spans y 1100 to 1400 and the mask 1200 to 1240, so y = 1190 is inside the child but
  // outside the mask and must stay background. No Step runs before the next Draw, so the draw list
  // itself has to pick up the new objects.
  ui_test::MakeImage(view, "Spill", {0, -100}, {720, 300});
  const engine::Image masked = Draw(renderer);
  EXPECT_GT(masked.Pixel(360, 1220).r, 200);
  EXPECT_LT(masked.Pixel(360, 1190).r, 100);
}

}  // namespace
