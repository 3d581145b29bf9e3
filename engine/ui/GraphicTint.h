#pragma once
// A colour multiplier over the graphics of an object, set by the widgets that drive them: a
// selectable's state tint on its target graphic, a toggle's fade of its checkmark. Each owner
// keeps its own colour; the graphics draw with their own colour times every owner's colour,
// so game code can still set an image's colour while a button tints it.
//
// Widgets add it to the target graphic's object on first use (GraphicTint::On); it is a mesh
// modifier, applied after the other modifiers that were on the object before it.

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace engine {

class GraphicTint : public Component, public IMeshModifier {
 public:
  const char* typeName() const override { return "GraphicTint"; }

  // The tint of `graphic`'s object, added when missing; null for a null graphic.
  static GraphicTint* On(Graphic* graphic);

  // Sets the colour of one owner (a widget's id); white removes the owner's entry.
  void Set(uint64_t owner, Color c);
  Color Get(uint64_t owner) const;
  // The product of every owner's colour.
  Color combined() const;

  void ModifyMesh(UIMesh& mesh) override;
  void OnEnable() override { Dirty(); }
  void OnDisable() override { Dirty(); }

 private:
  void Dirty();
  std::vector<std::pair<uint64_t, Color>> tints_;
};

}  // namespace engine
