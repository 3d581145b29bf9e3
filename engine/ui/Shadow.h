#pragma once
// Draws a copy of its graphic's mesh beneath it, moved by `effectDistance` (reference units,
// y up) and tinted `effectColor`. With `useGraphicAlpha` the copy's alpha follows the
// graphic's own (a fading label fades its shadow too).

#include "engine/core/Math.h"
#include "engine/ui/MeshEffect.h"

namespace engine {

class Shadow : public MeshEffect {
 public:
  const char* typeName() const override { return "Shadow"; }
  void ModifyMesh(UIMesh& mesh) override;

  Color effectColor() const { return effectColor_; }
  void SetEffectColor(Color c);
  Vector2 effectDistance() const { return effectDistance_; }
  void SetEffectDistance(Vector2 d);
  bool useGraphicAlpha() const { return useGraphicAlpha_; }
  void SetUseGraphicAlpha(bool on);

 protected:
  // Appends to `out` a copy of `vertices` moved by `offset` and tinted.
  void AppendCopy(const std::vector<UIVertex>& vertices, Vector2 offset,
                  std::vector<UIVertex>& out) const;

 private:
  Color effectColor_{0, 0, 0, 0.5f};
  Vector2 effectDistance_{1, -1};
  bool useGraphicAlpha_ = true;
};

}  // namespace engine
