#pragma once
// An orthographic camera: `orthographicSize` is half the visible height in world units; the
// view is centred on the camera's world position. Screen coordinates are pixels, origin at the
// bottom left, y up.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Component {
 public:
  Camera();
  ~Camera() override;
  const char* typeName() const override { return "Camera"; }

  // The first enabled camera tagged "MainCamera", else the first enabled camera.
  static Camera* main();

  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float s) { orthographicSize_ = s; }
  Color backgroundColor() const { return background_; }
  void SetBackgroundColor(Color c) { background_ = c; }
  int depth() const { return depth_; }
  void SetDepth(int d) { depth_ = d; }
  // Blur effect: only its radius is kept; nothing is blurred.
  float blurRadius() const { return blurRadius_; }
  void SetBlurRadius(float r) { blurRadius_ = r; }

  float aspect() const;
  // World units per screen pixel.
  float unitsPerPixel() const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  // Visible world rectangle.
  Rect worldRect() const;

  // The screen size in pixels that cameras and overlay canvases use.
  static int screenWidth();
  static int screenHeight();
  static void SetScreenSize(int width, int height);

 private:
  float orthographicSize_ = 5.0f;
  Color background_{0.1f, 0.1f, 0.15f, 1};
  int depth_ = 0;
  float blurRadius_ = 0;
};

}  // namespace engine
