#pragma once
// One piece shown on the level editor's grid, in any layer: the cell placeholders (which carry
// the cell's collider, so a cell stays clickable when all its layers are empty) and every
// painted or loaded piece. It remembers its cell, key and Index, shifts its picture so that a
// piece covering several cells is drawn over all of them from its anchor (top-left) cell, and
// draws the four sides of a rope on its four images.

#include <array>
#include <string>

#include "editor/EditorLevel.h"
#include "editor/EditorTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

class EditorObj : public engine::Component {
 public:
  const char* typeName() const override { return "EditorObj"; }

  // A new object under `parent`: the root (collider added by the caller for placeholders) and
  // its four images, drawn at `sortingOrder`.
  static EditorObj* Make(engine::Transform* parent, int sortingOrder);

  // Sets the object up for a cell and a layer: its place (col x CandySzie, row x CandySzie),
  // key, Index, footprint and picture. A placeholder (NONE) shows nothing.
  void InitObj(int row, int col, EditorObjType type, const EditorPiece& piece, bool bskill);
  // The local offset of the main image for the footprint.
  engine::Vector3 GetImgPostion() const;
  // Sets and draws the sides of a rope (nothing for a key without "SZ").
  void resetTop(bool s1, bool s2, bool s3, bool s4);

  engine::Vector2 Position;  // x row, y column
  std::array<engine::Ref<engine::SpriteRenderer>, 4> render;
  int shape = 1;
  int direction = 1;
  std::string Key;
  int Index = 0;
  bool top1 = false, top2 = false, top3 = false, top4 = false;
  EditorObjType type = EditorObjType::NONE;
};
