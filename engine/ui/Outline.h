#pragma once
// A shadow on all four diagonals: four copies of the mesh beneath it, moved by (±x, ±y) of
// `effectDistance` and tinted `effectColor`, which reads as an outline around a label.

#include "engine/ui/Shadow.h"

namespace engine {

class Outline : public Shadow {
 public:
  const char* typeName() const override { return "Outline"; }
  void ModifyMesh(UIMesh& mesh) override;
};

}  // namespace engine
