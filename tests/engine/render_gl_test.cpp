/*
 * Checks the shaders and the OpenGL renderer by drawing real frames and reading pixels back. The
 * RenderShaders tests work on source text and need no window. The GlRenderTest fixture shares one
 * hidden window across its tests and gives each a fresh world whose renderer is replaced with a
 * GlRenderer. A typical test sets up objects, calls Frame to step the world and read the image,
 * then uses At to compare the pixel under a world point with the expected colour. Without a
 * display those tests are skipped.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/gl_window.h"
#include "engine/render/null_renderer.h"
#include "engine/render/render.h"
#include "engine/render/shader_source.h"
#include "render_demo_scene.h"
#include "support/log_capture.h"
#include "support/test_world.h"

namespace {

namespace fs = std::filesystem;

constexpr glm::ivec2 kSize{360, 640};  // window pixels, portrait

std::string ShaderFolder() { return testing_support::TestWorld::AssetsDir() + "/Shaders"; }

struct ShaderProgramCase {
  std::string name;
  engine::ShaderVariant variant;
};

// Every fragment shader in the folder, in each variant it is built as.
std::vector<ShaderProgramCase> AllPrograms() {
  std::vector<ShaderProgramCase> programs;
  // The iteration order of a directory is unspecified, so nothing may depend on the order of the
  // returned list.
  for (const auto& entry : fs::directory_iterator(ShaderFolder())) {
    // Only fragment files name a program. The variant passed along with the name tells the loader
    // which kind of program to build around it.
    if (entry.path().extension() != ".frag") continue;
    const std::string name = entry.path().stem().string();
    if (engine::IsSkyShader(name)) {
      programs.push_back({name, engine::ShaderVariant::Sky});
    } else {
      programs.push_back({name, engine::ShaderVariant::Mesh});
      programs.push_back({name, engine::ShaderVariant::SkinnedMesh});
    }
  }
  return programs;
}

// Anything that is neither Sky nor Mesh reads as skinned, so a new variant needs its own branch
// here to be named rightly in failure traces.
const char* VariantName(engine::ShaderVariant variant) {
  return variant == engine::ShaderVariant::Sky ? "sky" : variant == engine::ShaderVariant::Mesh ? "mesh" : "skinned";
}

TEST(RenderShaders, EveryShaderValidatesAsGlslEs300) {
  // The exit status is non-zero when the shell cannot find the tool, which turns the test into a
  // skip and not a failure.
  if (std::system("glslangValidator --version > /dev/null 2>&1") != 0) {
    GTEST_SKIP() << "glslangValidator is not installed (Debian package glslang-tools)";
  }
  testing_support::TempFolder folder;
  const std::vector<ShaderProgramCase> programs = AllPrograms();
  // This also stops an empty or wrong folder from passing, since the loop below would then check
  // nothing.
  ASSERT_GE(programs.size(), 6u);  // Lit and Unlit twice, the two skies
  for (const ShaderProgramCase& program : programs) {
    SCOPED_TRACE(program.name + " " + VariantName(program.variant));
    engine::ShaderProgramSource source;
    std::string why;
    ASSERT_TRUE(engine::LoadShaderProgram(ShaderFolder(), program.name, program.variant, engine::ShaderDialect::Es300, source, why)) << why;
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the text begins with the header. GLSL ES needs the version line first.
    EXPECT_EQ(source.vertex.rfind("#version 300 es\nprecision highp float;\n", 0), 0u);
    // The stage name doubles as the file extension, from which glslangValidator tells a vertex
    // shader from a fragment shader.
    for (const auto& [text, stage] : {std::pair{source.vertex, "vert"}, std::pair{source.fragment, "frag"}}) {
      const std::string file = folder.Path() + "/shader." + stage;
      // The unnamed stream is closed at the end of this statement, so the whole text is on disk
      // before the validator opens it.
      std::ofstream(file) << text;
      const std::string log = folder.Path() + "/log.txt";
      // Both output streams go to the log file, so the validator's own messages can be shown if
      // the status is not zero.
      const int status = std::system(("glslangValidator " + file + " > " + log + " 2>&1").c_str());
      std::ifstream read(log);
      const std::string output((std::istreambuf_iterator<char>(read)), std::istreambuf_iterator<char>());
      EXPECT_EQ(status, 0) << stage << ":\n" << output;
    }
  }
}

TEST(RenderShaders, SourcesCarryNoVersionAndIncludesExpand) {
  // This walks the whole folder, not just the fragment files, so shared include files are held to
  // the same rules.
  for (const auto& entry : fs::directory_iterator(ShaderFolder())) {
    SCOPED_TRACE(entry.path().filename().string());
    std::ifstream file(entry.path());
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The version line depends on the dialect being built, so a source carrying its own would
    // clash with the one the loader puts in front.
    EXPECT_EQ(text.find("#version"), std::string::npos);
    // What WebGL2 lacks.
    for (const char* banned : {"gl_FragColor", "texture2D", "precision "}) EXPECT_EQ(text.find(banned), std::string::npos) << banned;
  }
  testing_support::TempFolder folder;
  // A stub vertex shader is provided so that the failures below come from the includes in the
  // fragment files and not from a missing Mesh.vert.
  std::ofstream(folder.Path() + "/Mesh.vert") << "void main() {}\n";
  // A file including itself has no end, so loading must stop at a nesting limit and report it.
  std::ofstream(folder.Path() + "/Loop.frag") << "#include \"Loop.frag\"\n";
  std::ofstream(folder.Path() + "/Lost.frag") << "#include \"Nowhere.glsl\"\n";
  engine::ShaderProgramSource source;
  std::string why;
  EXPECT_FALSE(engine::LoadShaderProgram(folder.Path(), "Loop", engine::ShaderVariant::Mesh, engine::ShaderDialect::Desktop330, source, why));
  EXPECT_NE(why.find("nest too deep"), std::string::npos) << why;
  EXPECT_FALSE(engine::LoadShaderProgram(folder.Path(), "Lost", engine::ShaderVariant::Mesh, engine::ShaderDialect::Desktop330, source, why));
  // The message has to name the file that could not be found, not just the shader that asked for
  // it.
  EXPECT_NE(why.find("Nowhere.glsl"), std::string::npos) << why;
}

// A hidden window shared by the suite; each test gets its own world and renderer.
class GlRenderTest : public ::testing::Test {
 protected:
  // Runs once before the suite's first test. A window that cannot be created is not a failure
  // here: the pointer stays null and the reason is kept for SetUp to report. The raw pointer owns
  // the window from here until TearDownTestSuite deletes it.
  static void SetUpTestSuite() {
    std::string why;
    window_ = engine::GlWindow::Create({.title = "render tests", .size = kSize, .visible = false}, why).release();
    if (!window_) skipReason_ = "no display or GL 3.3 context (" + why + "); run under xvfb-run";
  }
  static void TearDownTestSuite() {
    delete window_;
    window_ = nullptr;
  }

  void SetUp() override {
    // Skipping in SetUp keeps the test body from running, so the bodies can use renderer_ without
    // checking it for null.
    if (!window_) GTEST_SKIP() << skipReason_;
    UseShaders(ShaderFolder());
  }

  // Swaps in a renderer that reads its shaders from the given folder. An earlier one is taken out
  // of the engine before it is destroyed, so the engine does not keep a system that is gone, and
  // it is destroyed before its successor is made on the same window. The world's own renderer is
  // removed too, and the Renderer service is pointed at the new one.
  void UseShaders(const std::string& folder) {
    if (renderer_) world_.GetEngine().RemoveSystem(*renderer_);
    renderer_.reset();
    renderer_ = std::make_unique<engine::GlRenderer>(*window_, engine::GlRendererOptions{.shaderFolder = folder, .samples = 4});
    world_.GetEngine().RemoveSystem(world_.GetRenderer());
    world_.GetEngine().AddSystem(*renderer_);
    world_.GetEngine().SetService<engine::Renderer>(renderer_.get());
  }

  // Advances the world by one step, which draws it, then reads the result. Calls therefore move
  // time on as well, which the trail test relies on. A failed read is recorded but does not stop
  // the test.
  engine::Image Frame() {
    world_.Step();
    engine::Image image;
    EXPECT_TRUE(renderer_->ReadPixels(image));
    return image;
  }

  // The pixel under a world point, 0..1 per channel.
  static glm::vec3 At(const engine::Image& image, const engine::Camera& camera, glm::vec3 world) {
    const glm::vec3 screen = camera.WorldToScreenPoint(world);
    // The image may have more pixels than the camera's target, as on a high-DPI screen. An image
    // of 720 by 1280 for a target of 360 by 640 gives a scale of 2. The point must be in view,
    // since nothing here clamps the pixel.
    const glm::vec2 scale = glm::vec2(image.size) / glm::vec2(camera.TargetSize());
    return glm::vec3(image.Pixel(int(screen.x * scale.x), int(screen.y * scale.y))) / 255.0f;
  }

  static void SaveForViewing(engine::Renderer& renderer, const std::string& name) {
    // Set CUTLINE_RENDER_SHOTS to a folder to look at what the tests drew.
    const char* folder = std::getenv("CUTLINE_RENDER_SHOTS");
    // Without the variable nothing is written, so ordinary runs leave no files behind. The folder
    // must already exist, as SaveScreenshot fails on a missing one.
    if (!folder) return;
    std::string why;
    EXPECT_TRUE(renderer.SaveScreenshot(std::string(folder) + "/" + name + ".png", why)) << why;
  }

  // Sets only the pose; field of view, clip planes and the rest stay at the component's defaults.
  engine::Camera& AddCamera(glm::vec3 position, glm::vec3 euler) {
    auto& object = world_.GetWorld().CreateObject("Camera");
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetEulerAngles(euler);
    return object.AddComponent<engine::Camera>();
  }

  static inline engine::GlWindow* window_ = nullptr;
  static inline std::string skipReason_;
  testing_support::TestWorld world_;
  std::unique_ptr<engine::GlRenderer> renderer_;
};

TEST_F(GlRenderTest, EveryShaderCompilesAsGlsl330) {
  for (const ShaderProgramCase& program : AllPrograms()) {
    SCOPED_TRACE(program.name + " " + VariantName(program.variant));
    // An empty string means the program compiled. Comparing it with the returned text puts the
    // driver's message straight into the failure output.
    EXPECT_EQ(renderer_->CheckShader(program.name, program.variant), "");
  }
}

TEST_F(GlRenderTest, DemoSceneShowsEachObjectInItsColour) {
  const render_demo::Scene scene = render_demo::Build(world_.GetWorld());
  const engine::Image image = Frame();
  SaveForViewing(*renderer_, "demo");
  ASSERT_EQ(image.size, kSize);  // not high-DPI under Xvfb
  const engine::Camera& camera = *scene.camera;

  // The colour tests are loose comparisons between channels, because lighting and blending shift
  // the exact values. They capture nothing, so they convert to plain function pointers.
  struct Probe {
    const char* name;
    glm::vec3 world;
    bool (*looks)(glm::vec3 rgb);
  };
  // Find's result is used without a check, so each name must match an object that the demo scene
  // creates.
  const auto transform = [&](const char* name) -> engine::Transform& { return world_.GetWorld().Find(name)->GetTransform(); };
  // Taken while the arm is raised and kept as a fixed world point, so the same spot can be looked
  // at again once the arm has moved away.
  const glm::vec3 armTip = scene.leftArm->GetTransform().TransformPoint({0, -0.55f, 0});
  // The sky probe turns pixel (6, 6) into a world point at depth 150, inside the far plane of 200,
  // and At turns it back into that pixel. The cone probes lie 3 units from the tip on the centre
  // line, well within the fan's radius of 4.
  const Probe probes[] = {
      {"sky beside the track", camera.ScreenToWorldPoint({6, 6, 150}), [](glm::vec3 c) { return c.b > 0.85f && c.b > c.r + 0.05f; }},
      {"lit floor", {3.5f, 0, 1.5f}, [](glm::vec3 c) { return c.r > 0.75f && c.g > 0.7f && c.b > 0.6f; }},
      {"player's chest", transform("Chest").Position(), [](glm::vec3 c) { return c.b > 0.6f && c.b > c.r + 0.3f; }},
      {"raised sword arm", armTip, [](glm::vec3 c) { return c.b > 0.6f && c.b > c.r + 0.3f; }},
      {"enemy", transform("Enemy").Position() + glm::vec3(0, 0.3f, 0), [](glm::vec3 c) { return c.r > 0.6f && c.r > c.g + 0.3f; }},
      {"hostage", transform("Ball").Position(), [](glm::vec3 c) { return c.r > 0.6f && c.g > 0.5f && c.b < 0.4f; }},
      {"crate", transform("Crate").Position() + glm::vec3(0, 0.3f, 0), [](glm::vec3 c) { return c.g > c.r + 0.1f && c.g > c.b; }},
      {"calm cone over the floor", transform("Calm cone").TransformPoint({0, 0, 3}), [](glm::vec3 c) { return c.g > c.r + 0.1f; }},
      {"alarm cone over the floor", transform("Alarm cone").TransformPoint({0, 0, 3}), [](glm::vec3 c) { return c.r > c.g + 0.15f; }},
      {"blob shadow before the feet", {0.0f, 0.0f, 1.25f}, [](glm::vec3 c) { return c.r < 0.78f && c.g < 0.75f; }},
  };
  for (const Probe& p : probes) {
    const glm::vec3 rgb = At(image, camera, p.world);
    EXPECT_TRUE(p.looks(rgb)) << p.name << ": " << rgb.r << " " << rgb.g << " " << rgb.b;
  }

  // The arm's pose comes from its bone: lowered, its tip's pixel shows the floor again.
  scene.leftArm->GetTransform().SetLocalEulerAngles({0, 0, 0});
  // The player's blue exceeds its red by more than 0.3, while the floor has less blue than red, so
  // the same comparison tells the arm from what is behind it.
  const glm::vec3 after = At(Frame(), camera, armTip);
  EXPECT_FALSE(after.b > after.r + 0.3f) << after.r << " " << after.g << " " << after.b;
}

// Compares the fog drawn by the shader with the amount that RenderSettings works out on the CPU.
// The wall is unlit, so fog is what changes its colour. It is probed at the centre of the view,
// where depth and distance from the camera are both 20.
TEST_F(GlRenderTest, FogCoversDistantSurfacesAsSettingsSay) {
  engine::Camera& camera = AddCamera({0, 0, 0}, {0, 0, 0});
  const glm::vec4 colour{0.9f, 0.2f, 0.1f, 1.0f};
  auto& wall = world_.GetWorld().CreateObject("Wall");
  wall.GetTransform().SetPosition({0, 0, 20});
  auto& renderer = wall.AddComponent<engine::MeshRenderer>();
  renderer.SetMesh(engine::CreateQuadMesh({40, 40}));
  renderer.SetMaterial(engine::Material::Unlit(colour));

  struct Case {
    const char* name;
    engine::FogMode mode;
  };
  const Case cases[] = {{"off", engine::FogMode::Off},
                        {"linear", engine::FogMode::Linear},
                        {"exponential", engine::FogMode::Exponential},
                        {"exponential squared", engine::FogMode::ExponentialSquared}};
  // This is a reference to the live settings, so each change of mode below takes effect on the
  // next frame.
  engine::RenderSettings& settings = renderer_->Settings();
  settings.fogColour = {0.2f, 0.6f, 0.95f, 1.0f};
  settings.fogStart = 5.0f;
  settings.fogEnd = 40.0f;
  settings.fogDensity = 0.07f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settings.fog = c.mode;
    const engine::Image image = Frame();
    SaveForViewing(*renderer_, std::string("fog ") + c.name);
    // With linear fog from 5 to 40, a distance of 20 gives (20 - 5) / 35, about 0.43, which brings
    // red from 0.9 down to about 0.6.
    const float amount = settings.FogAmount(20.0f);
    const glm::vec3 expected = glm::mix(glm::vec3(colour), glm::vec3(settings.fogColour), amount);
    const glm::vec3 seen = At(image, camera, {0, 0, 20});
    for (int channel = 0; channel < 3; ++channel) EXPECT_NEAR(seen[channel], expected[channel], 2.5f / 255.0f) << "channel " << channel;
  }
  // The three modes really differ at this distance.
  settings.fog = engine::FogMode::Linear;
  // FogAmount follows the current mode, so each value must be stored before the mode changes. By
  // the usual formulas they are about 0.43, 0.75 and 0.86. If they were close together, a shader
  // that used the wrong mode could still pass the loop above.
  const float linear = settings.FogAmount(20.0f);
  settings.fog = engine::FogMode::Exponential;
  const float exponential = settings.FogAmount(20.0f);
  settings.fog = engine::FogMode::ExponentialSquared;
  EXPECT_GT(std::abs(linear - exponential), 0.1f);
  EXPECT_GT(std::abs(exponential - settings.FogAmount(20.0f)), 0.08f);
}

TEST_F(GlRenderTest, MissingShaderAndTextureAreNamedOnceAndDrawnMagenta) {
  testing_support::TempFolder folder;
  // The real shaders are copied so that the sky and the good materials still draw from the
  // temporary folder.
  for (const auto& entry : fs::directory_iterator(ShaderFolder())) fs::copy(entry.path(), folder.Path());
  // This file is found but cannot compile, as nonsense is not declared. That is a different
  // failure from the missing shader, which has no file at all.
  std::ofstream(folder.Path() + "/Broken.frag") << "layout(location = 0) out vec4 oColour;\nvoid main() { oColour = nonsense; }\n";
  UseShaders(folder.Path());
  engine::Camera& camera = AddCamera({0, 0, 0}, {0, 0, 0});

  // Capture starts before the texture is loaded, so an error is counted whether it is logged at
  // loading or at drawing.
  testing_support::ScopedLogCapture log;
  // The name is also the text looked for in the log, so it has to appear in the error of its own
  // case and in no other.
  struct Case {
    const char* name;
    std::shared_ptr<engine::Material> material;
    glm::vec3 position;
  };
  auto textured = engine::Material::Lit({1, 1, 1, 1}, "Textured");
  textured->SetTexture(engine::Texture::Load(folder.Path() + "/no-such-texture.png"));
  const Case cases[] = {
      {"Missing", std::make_shared<engine::Material>("missing shader", "Missing"), {-1.2f, 0, 6}},
      {"Broken", std::make_shared<engine::Material>("broken shader", "Broken"), {0, 0, 6}},
      {"no-such-texture.png", textured, {1.2f, 0, 6}},
  };
  for (const Case& c : cases) {
    auto& object = world_.GetWorld().CreateObject(c.name);
    object.GetTransform().SetPosition(c.position);
    auto& r = object.AddComponent<engine::MeshRenderer>();
    r.SetMesh(engine::CreateBoxMesh({0.8f, 0.8f, 0.8f}));
    r.SetMaterial(c.material);
  }
  // The first frame is thrown away. Drawing twice shows that an error is not logged again on each
  // frame.
  Frame();
  const engine::Image image = Frame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(log.CountContaining(c.name), 1);
    // The box is 0.8 deep, so 0.4 towards the camera from its centre is the middle of its front
    // face.
    EXPECT_EQ(At(image, camera, c.position - glm::vec3(0, 0, 0.4f)), glm::vec3(1, 0, 1));
  }
  // Together with the single match for each name, a total of three leaves no room for further
  // errors.
  EXPECT_EQ(log.Errors(), 3);
}

TEST_F(GlRenderTest, DynamicMeshChangesShowOnTheNextFrame) {
  engine::Camera& camera = AddCamera({0, 0, 0}, {0, 0, 0});
  auto mesh = engine::CreateQuadMesh({4, 4});
  mesh->MarkDynamic();
  // The material is white, so the colour on the vertices is what reaches the screen. The count is
  // taken from the positions to give each vertex one colour.
  mesh->Modify([](engine::Mesh::Data& d) { d.colours.assign(d.positions.size(), glm::vec4(1, 0, 0, 1)); });
  auto& r = world_.GetWorld().CreateObject("Card").AddComponent<engine::MeshRenderer>();
  r.GetTransform().SetPosition({0, 0, 5});
  r.SetMesh(mesh);
  r.SetMaterial(engine::Material::Unlit({1, 1, 1, 1}));
  EXPECT_EQ(At(Frame(), camera, {0, 0, 5}), glm::vec3(1, 0, 0));
  // Changes the mesh after it has been drawn once, so a renderer that kept using its first upload
  // would still show red.
  mesh->Modify([](engine::Mesh::Data& d) { d.colours.assign(d.positions.size(), glm::vec4(0, 1, 0, 1)); });
  EXPECT_EQ(At(Frame(), camera, {0, 0, 5}), glm::vec3(0, 1, 0));
}

TEST_F(GlRenderTest, AdditiveParticlesBrightenWhatIsBehindThem) {
  engine::Camera& camera = AddCamera({0, 0, 0}, {0, 0, 0});
  // Giving the three sky colours one grey makes the background flat and leaves headroom: 0.2 + 0.5
  // = 0.7 stays below 1, so the sum is not clipped.
  renderer_->Settings().skyTop = renderer_->Settings().skyHorizon = renderer_->Settings().skyBottom = {0.2f, 0.2f, 0.2f, 1};
  const glm::vec3 before = At(Frame(), camera, {0, 0, 5});
  const std::vector<engine::ParticleQuad> spark = {{{0, 0, 5}, 1.0f, {1, 1, 1, 1}, 45.0f}};
  // Submitted after the first frame was read, so before holds the bare sky and the next frame
  // shows the sum. Blue adds nothing and must stay as it was.
  renderer_->SubmitQuads(spark, engine::Material::Transparent({0.5f, 0.25f, 0.0f, 1}, engine::BlendMode::Additive));
  const glm::vec3 lit = At(Frame(), camera, {0, 0, 5});
  EXPECT_NEAR(lit.r, before.r + 0.5f, 2.0f / 255.0f);
  EXPECT_NEAR(lit.g, before.g + 0.25f, 2.0f / 255.0f);
  EXPECT_NEAR(lit.b, before.b, 2.0f / 255.0f);
}

// The camera looks straight down on a white unlit floor, so a pixel's red value is 1 minus the
// shadow's strength at that point.
TEST_F(GlRenderTest, BlobShadowIsASoftDarkDiscThatFadesAsItsObjectRises) {
  const engine::Camera& camera = AddCamera({0, 6, 0}, {90, 0, 0});
  auto& floor = world_.GetWorld().CreateObject("Floor").AddComponent<engine::MeshRenderer>();
  floor.SetMesh(engine::CreatePlaneMesh({10, 10}));
  floor.SetMaterial(engine::Material::Unlit({1, 1, 1, 1}));
  auto& body = world_.GetWorld().CreateObject("Body");
  auto& shadow = body.AddComponent<engine::BlobShadow>();
  shadow.SetRadius(1.0f);
  shadow.SetOpacity(0.8f);

  const engine::Image grounded = Frame();
  SaveForViewing(*renderer_, "blob_shadow");
  const float centre = At(grounded, camera, {0, 0, 0}).r;
  const float halfway = At(grounded, camera, {0.5f, 0, 0}).r;
  const float outside = At(grounded, camera, {0, 0, 1.3f}).r;
  // At the centre the full opacity applies, leaving 1 - 0.8 = 0.2 of the floor's white.
  EXPECT_NEAR(centre, 1.0f - 0.8f, 0.05f);
  EXPECT_GT(halfway, centre + 0.2f) << "soft, not a hard disc";
  EXPECT_LT(halfway, outside - 0.2f);
  EXPECT_GT(outside, 0.97f);

  body.GetTransform().SetPosition({0, 2, 0});  // half way to the fade height
  const engine::Image raised = Frame();
  EXPECT_NEAR(At(raised, camera, {0, 0, 0}).r, 1.0f - 0.8f * 0.5f, 0.05f);
  // This point is 0.9 from the centre, inside the radius of 1 used on the ground, so a clean floor
  // here shows that the disc has shrunk.
  EXPECT_GT(At(raised, camera, {0.9f, 0, 0}).r, 0.97f) << "smaller when higher";

  // Above the fade height the shadow must be gone even at its centre, where it is darkest.
  body.GetTransform().SetPosition({0, shadow.FadeHeight() + 1.0f, 0});
  EXPECT_GT(At(Frame(), camera, {0, 0, 0}).r, 0.97f);
}

TEST_F(GlRenderTest, LinesAndTrailsShowAsRibbonsInTheirColours) {
  const engine::Camera& camera = AddCamera({0, 0, 0}, {0, 0, 0});
  // The grey is the level that the checks for empty space compare with, and a faded trail tends
  // towards it.
  renderer_->Settings().skyTop = renderer_->Settings().skyHorizon = renderer_->Settings().skyBottom = {0.2f, 0.2f, 0.2f, 1};
  auto& line = world_.GetWorld().CreateObject("Line").AddComponent<engine::LineRenderer>();
  line.SetPoints({{-2, 0.5f, 10}, {2, 0.5f, 10}});
  line.SetWidth(0.4f, 0.4f);
  line.SetColours({1, 0, 0, 1}, {0, 0, 1, 1});
  line.SetMaterial(engine::Material::Unlit({1, 1, 1, 1}));

  // A blade's swing: half a second across the view with a one-second trail, so
  // the tail has half faded.
  auto& blade = world_.GetWorld().CreateObject("Blade");
  auto& trail = blade.AddComponent<engine::TrailRenderer>();
  trail.SetTime(1.0f);
  trail.SetWidth(0.4f);
  trail.SetMaterial(engine::Material::Transparent({1, 1, 1, 1}));
  engine::Image image;
  // One frame is drawn for each step, since the trail is built from where the blade has been. The
  // 31 positions run from x = -2 to 2, about 0.13 apart.
  for (int frame = 0; frame <= 30; ++frame) {
    blade.GetTransform().SetPosition({-2.0f + 4.0f * float(frame) / 30.0f, -0.5f, 10});
    image = Frame();
  }
  SaveForViewing(*renderer_, "ribbons");

  const glm::vec3 lineStart = At(image, camera, {-1.8f, 0.5f, 10}), lineEnd = At(image, camera, {1.8f, 0.5f, 10});
  EXPECT_TRUE(lineStart.r > 0.8f && lineStart.b < 0.2f) << lineStart.r << " " << lineStart.g << " " << lineStart.b;
  EXPECT_TRUE(lineEnd.b > 0.8f && lineEnd.r < 0.2f) << lineEnd.r << " " << lineEnd.g << " " << lineEnd.b;
  // The line reaches up to 0.5 + 0.2 = 0.7, so y = 1.0 is clear of it.
  EXPECT_NEAR(At(image, camera, {0, 1.0f, 10}).r, 0.2f, 0.02f) << "nothing beside the line";

  // The head was passed one or two frames ago and the tail about 28, so the tail must be dimmer
  // yet still brighter than the 0.2 background.
  const float head = At(image, camera, {1.8f, -0.5f, 10}).g, tail = At(image, camera, {-1.7f, -0.5f, 10}).g;
  EXPECT_GT(head, 0.9f);
  EXPECT_GT(tail, 0.35f);
  EXPECT_LT(tail, head - 0.15f) << "the tail fades";
  // The trail starts at x = -2, so this point lies 0.6 behind it, more than the ribbon's half
  // width of 0.2.
  EXPECT_NEAR(At(image, camera, {-2.6f, -0.5f, 10}).g, 0.2f, 0.02f) << "nothing behind the tail";
}

TEST_F(GlRenderTest, ScreenshotWritesThePngOfTheLastFrame) {
  testing_support::TempFolder folder;
  std::string why;
  // The renderer exists but Frame has not been called, so there is nothing to save and the call
  // must say so.
  EXPECT_FALSE(renderer_->SaveScreenshot(folder.Path() + "/early.png", why));
  EXPECT_EQ(why, "no frame has been drawn yet");
  render_demo::Build(world_.GetWorld());
  Frame();
  ASSERT_TRUE(renderer_->SaveScreenshot(folder.Path() + "/shot.png", why)) << why;
  std::ifstream png(folder.Path() + "/shot.png", std::ios::binary);
  // Zeroed first, so a file that cannot be read fails the comparison below and does not compare
  // leftover memory.
  char magic[8] = {};
  png.read(magic, 8);
  // A PNG file begins with one byte that is not text, followed by these three letters, hence the
  // offset of 1.
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
  EXPECT_FALSE(renderer_->SaveScreenshot(folder.Path() + "/no/such/folder/shot.png", why));
  EXPECT_NE(why.find("cannot write"), std::string::npos) << why;
}

}  // namespace
