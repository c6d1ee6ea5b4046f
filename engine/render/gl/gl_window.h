#pragma once
// engine::GlWindow: an SDL window with a GL 3.3 core context current on it. Visible
// for play; hidden for headless screenshots and the renderer tests, which draw
// offscreen. High-DPI aware: the drawable may hold more pixels than the window.
#include <memory>
#include <string>

#include <glm/glm.hpp>

struct SDL_Window;

namespace engine {

struct GlWindowOptions {
  std::string title = "Cutline";
  glm::ivec2 size{720, 1280};  // window pixels, portrait
  bool visible = true;
};

class GlWindow {
 public:
  // Null, with the reason, when there is no display or no GL 3.3 context to be had.
  static std::unique_ptr<GlWindow> Create(const GlWindowOptions& options, std::string& why);
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  glm::ivec2 WindowSize() const;    // window pixels, as pointer events give them
  glm::ivec2 DrawableSize() const;  // framebuffer pixels
  bool Visible() const { return visible_; }
  void SwapBuffers();
  SDL_Window* Native() const { return window_; }
  // "vendor, renderer, version" of the context, for the log.
  std::string Describe() const;

 private:
  GlWindow(SDL_Window* window, void* context, bool visible) : window_(window), context_(context), visible_(visible) {}

  SDL_Window* window_;
  void* context_;
  bool visible_;
};

}  // namespace engine
