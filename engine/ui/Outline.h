#pragma once
// A shadow on all four diagonals: four copies of the mesh beneath it, moved by (±x, ±y) of
// `effectDistance` and tinted `effectColor`, which reads as an outline around a label.
//
// On a label (upright glyph quads from the glyph atlas) the four copies of a glyph are made
// once into one outline picture on the atlas page (FontLibrary::PlaceOutline), and the mesh
// gets one outline quad a glyph beneath the glyphs instead of four copies: the same picture
// at full opacity for a fifth of the drawing. With `useGraphicAlpha` the outline quad takes the
// glyph's alpha (a fading label fades its outline as one). Any other mesh gets the four copies.

#include "engine/ui/Shadow.h"

namespace engine {

class Outline : public Shadow {
 public:
  const char* typeName() const override { return "Outline"; }
  void ModifyMesh(UIMesh& mesh) override;

 private:
  // The outline quads from atlas pictures, then the mesh; false (mesh untouched) when the mesh
  // is not made of upright glyph quads or the page has no room.
  bool OutlineGlyphs(UIMesh& mesh) const;
};

}  // namespace engine
