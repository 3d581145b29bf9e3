/*
 * Places one piece on the editor grid and draws it on up to four images. Make builds the object
 * and its images; InitObj then gives it a cell, a layer and a picture on the first image. For a
 * rope, resetTop must follow InitObj, because it reads the stored Key before spreading the sides
 * over the four images. The stored shape and direction decide both the drawn width and the
 * picture's offset.
 */
#include "editor/EditorObj.h"

#include "editor/EditorArt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/DataManager.h"

namespace {

// Scales an image so that its picture spans `columns` cells.
void Fit(engine::SpriteRenderer* r, int columns) {
  // One factor for both axes keeps the picture's proportions, so the width alone decides the fit.
  // A missing sprite or a width of 0 leaves the scale at 1 and avoids a division by zero.
  const auto& sprite = r->sprite();
  float scale = 1;
  if (sprite && sprite->size().x > 0)
    scale = DataManager::CandySzie * float(columns) / sprite->size().x;
  r->transform()->SetLocalScale({scale, scale, 1});
}

}  // namespace

EditorObj* EditorObj::Make(engine::Transform* parent, int sortingOrder) {
  engine::GameObject* root = engine::GameObject::Create("EditorObj", parent);
  EditorObj* obj = root->AddComponent<EditorObj>();
  for (size_t i = 0; i < obj->render.size(); ++i) {
    engine::GameObject* image =
        engine::GameObject::Create("render" + std::to_string(i + 1), root->transform());
    auto* r = image->AddComponent<engine::SpriteRenderer>();
    r->SetSortingOrder(sortingOrder);
    obj->render[i] = r;
  }
  return obj;
}

void EditorObj::InitObj(int row, int col, EditorObjType t, const EditorPiece& piece, bool bskill) {
  Key = piece.key;
  Index = piece.index;
  Position = {float(row), float(col)};
  type = t;
  transform()->SetLocalPosition(DataManager::Instance().GetPositionByRowCol(row, col));
  if (t == EditorObjType::NONE) return;
  const DataManager& data = DataManager::Instance();
  // Layers outside this test, and special pieces passed with bskill, keep the default shape 1 and
  // direction 1 and stay centred on their own cell.
  const bool shifted =
      t == EditorObjType::ICE ||
      ((t == EditorObjType::OBJ || t == EditorObjType::SKILL || t == EditorObjType::OBJDROP) &&
       !bskill);
  if (shifted) {
    shape = piece.shape;
    direction = t == EditorObjType::ICE ? piece.direction : 1;
  }
  engine::SpriteRenderer* main = render[0].get();
  if (!main) return;
  main->SetSprite(editor_art::PieceSprite(t, piece.key, piece.index, bskill, data));
  const EditorFootprint f = FootprintOf(shape, direction);
  Fit(main, f.columns);
  if (shifted) main->transform()->SetLocalPosition(GetImgPostion());
  if (t == EditorObjType::OBJDROP) {
    // A forced drop shows small in the cell's corner, under the candy of the cell.
    main->transform()->SetLocalScale(main->transform()->localScale() * 0.5f);
    // This replaces the footprint offset set just above instead of adding to it.
    main->transform()->SetLocalPosition({-0.2f, 0.2f, 0});
  }
}

engine::Vector3 EditorObj::GetImgPostion() const {
  const auto offset = ::GetImgPostion(shape, direction, DataManager::CandySzie);
  return {offset[0], offset[1], 0};
}

void EditorObj::resetTop(bool s1, bool s2, bool s3, bool s4) {
  if (Key.find("SZ") == std::string::npos) return;
  top1 = s1;
  top2 = s2;
  top3 = s3;
  top4 = s4;
  int k = 0;
  if (Key.find("SZ1") != std::string::npos) k = 26;
  if (Key.find("SZ2") != std::string::npos) k = 30;
  if (Key.find("SZ3") != std::string::npos) k = 34;
  if (Key.find("SZ4") != std::string::npos) k = 38;
  if (Key.find("SZB") != std::string::npos) k = 42;
  const bool sides[] = {s1, s2, s3, s4};
  // Side i takes picture k + i, so the second side of "SZ3" is 34 + 1 = 35. A side that is off
  // clears its image, including the picture InitObj put on the first one.
  for (size_t i = 0; i < render.size(); ++i) {
    engine::SpriteRenderer* r = render[i].get();
    if (!r) continue;
    r->SetSprite(sides[i] ? editor_art::TopSprite(k + int(i)) : nullptr);
    Fit(r, 1);
  }
}
