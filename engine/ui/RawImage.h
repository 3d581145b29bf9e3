#pragma once
// Draws a texture (a region of it, `uvRect`, in texture fractions from the bottom-left corner)
// stretched over its RectTransform. Without a texture it is a rectangle of solid colour.

#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
 public:
  const char* typeName() const override { return "RawImage"; }

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  void SetTexture(std::shared_ptr<Texture> t);
  // x, y: bottom-left corner of the region, width and height: its size, all in fractions of
  // the texture (0, 0, 1, 1 is the whole texture).
  Rect uvRect() const { return uvRect_; }
  void SetUVRect(Rect r);
  // The resource path the texture came from (templates refer to it), empty for code-made ones.
  const std::string& texturePath() const { return texturePath_; }
  void SetTexturePath(std::string path) { texturePath_ = std::move(path); }
  // Makes the rectangle the texture's size in pixels (one reference unit a pixel) times the
  // region.
  void SetNativeSize();

  void PopulateMesh(UIMesh& mesh) override;

 private:
  std::shared_ptr<Texture> texture_;
  Rect uvRect_{0, 0, 1, 1};
  std::string texturePath_;
};

}  // namespace engine
