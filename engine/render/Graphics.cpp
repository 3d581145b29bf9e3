#include "engine/render/Graphics.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/SdlBackend.h"

namespace engine {
namespace {

struct GraphicsState {
  SdlBackend backend;
  GraphicsMode mode = GraphicsMode::Headless;
  DrawList list;
  std::vector<Drawable*> drawables;  // this frame's snapshot of the registry
};

// Never destroyed: drawables and textures still alive at exit must not outlive it.
GraphicsState& G() {
  static auto* g = new GraphicsState();
  return *g;
}

constexpr Color kNoCameraBackground{0, 0, 0, 1};

}  // namespace

bool Graphics::Init(GraphicsMode mode, int width, int height, const std::string& title) {
  GraphicsState& g = G();
  std::string error;
  if (!g.backend.Open(mode == GraphicsMode::Window, width, height, title, &error)) {
    Log::Error("Graphics couldn't start: " + error);
    return false;
  }
  g.mode = mode;
  Camera::SetScreenSize(g.backend.width(), g.backend.height());
  return true;
}

void Graphics::Shutdown() {
  GraphicsState& g = G();
  g.list.Clear();
  g.drawables.clear();
  g.backend.Close();
}

bool Graphics::initialized() {
  return G().backend.isOpen();
}
GraphicsMode Graphics::mode() {
  return G().mode;
}

void Graphics::DrawFrame() {
  GraphicsState& g = G();
  g.list.Clear();
  Camera* camera = Camera::main();
  DrawContext ctx;
  ctx.list = &g.list;
  ctx.camera = camera;
  ctx.screenWidth = Camera::screenWidth();
  ctx.screenHeight = Camera::screenHeight();
  // A snapshot: drawables created while collecting wait for the next frame.
  g.drawables = Drawable::All();
  for (Drawable* d : g.drawables)
    if (d->alive() && d->drawsItself() && d->isActiveAndEnabled()) d->CollectDraw(ctx);
  g.list.Sort();
  if (!g.backend.isOpen()) return;
  g.backend.Render(g.list, camera ? camera->backgroundColor() : kNoCameraBackground);
  g.backend.Present();
}

const DrawList& Graphics::lastDrawList() {
  return G().list;
}

std::vector<uint32_t> Graphics::ReadPixels(int* width, int* height) {
  return G().backend.ReadPixels(width, height);
}

bool Graphics::SaveScreenshot(const std::string& path, std::string* error) {
  std::string why;
  if (G().backend.SavePng(path, &why)) return true;
  if (error) *error = why;
  return false;
}

int Graphics::width() {
  return initialized() ? G().backend.width() : Camera::screenWidth();
}
int Graphics::height() {
  return initialized() ? G().backend.height() : Camera::screenHeight();
}

void Graphics::SetLogicalSize(int width, int height) {
  GraphicsState& g = G();
  if (g.backend.isOpen()) {
    g.backend.Resize(width, height);
    Camera::SetScreenSize(g.backend.width(), g.backend.height());
  } else {
    Camera::SetScreenSize(width, height);
  }
}

bool Graphics::WindowToScreen(float windowX, float windowY, Vector2* screen) {
  if (!G().backend.isOpen()) {
    if (screen) *screen = {windowX + 0.5f, float(Camera::screenHeight()) - (windowY + 0.5f)};
    return false;
  }
  return G().backend.WindowToScreen(windowX, windowY, screen);
}

}  // namespace engine
