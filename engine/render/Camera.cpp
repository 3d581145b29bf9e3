/*
 * Maps between world units and screen pixels for an orthographic view and keeps a list of live
 * cameras from which main() picks. All cameras share one screen size, so SetScreenSize changes the
 * scale and aspect of each.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

int g_screenWidth = 540;
int g_screenHeight = 960;

// Leaving the list allocated lets a camera destroyed during program exit still unregister itself.
std::vector<Camera*>& Cameras() {
  static auto* all = new std::vector<Camera*>();  // never destroyed (see Drawable.cpp)
  return *all;
}

}  // namespace

Camera::Camera() {
  Cameras().push_back(this);
}

Camera::~Camera() {
  auto& all = Cameras();
  // Erasing this way keeps the remaining cameras in creation order, which main() uses to decide
  // which is first.
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : Cameras()) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->gameObject()->tag() == "MainCamera") return c;
    if (!first) first = c;
  }
  return first;
}

float Camera::aspect() const {
  return float(g_screenWidth) / float(g_screenHeight);
}

// With size 5 and height 960 this is 10 / 960, or 96 pixels per unit.
float Camera::unitsPerPixel() const {
  return 2.0f * orthographicSize_ / float(g_screenHeight);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector3 eye = transform()->position();
  float ppu = 1.0f / unitsPerPixel();
  return {(world.x - eye.x) * ppu + g_screenWidth * 0.5f,
          (world.y - eye.y) * ppu + g_screenHeight * 0.5f, world.z - eye.z};
}

// Inverse of WorldToScreenPoint: screen z is the distance from the camera along z, so 0 gives the
// camera's own z.
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  Vector3 eye = transform()->position();
  float upp = unitsPerPixel();
  return {(screen.x - g_screenWidth * 0.5f) * upp + eye.x,
          (screen.y - g_screenHeight * 0.5f) * upp + eye.y, screen.z + eye.z};
}

Rect Camera::worldRect() const {
  Vector3 eye = transform()->position();
  float h = 2.0f * orthographicSize_;
  float w = h * aspect();
  return {eye.x - w / 2, eye.y - h / 2, w, h};
}

int Camera::screenWidth() {
  return g_screenWidth;
}
int Camera::screenHeight() {
  return g_screenHeight;
}

void Camera::SetScreenSize(int width, int height) {
  // At least one pixel each way keeps the divisions by height from hitting zero.
  g_screenWidth = std::max(1, width);
  g_screenHeight = std::max(1, height);
}

}  // namespace engine
