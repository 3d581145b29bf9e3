#pragma once
// Where content sits inside a rectangle: text alignment, and the alignment of the children of
// a layout group. Row-major from the top left, as templates number them.

namespace engine {

enum class TextAnchor {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

// 0 left, 0.5 centre, 1 right.
inline float TextAnchorX(TextAnchor a) {
  return float(int(a) % 3) * 0.5f;
}
// 0 top, 0.5 middle, 1 bottom (measured downwards, as layouts place rows).
inline float TextAnchorYFromTop(TextAnchor a) {
  return float(int(a) / 3) * 0.5f;
}

}  // namespace engine
