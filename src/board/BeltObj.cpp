#include "board/BeltObj.h"

#include "board/BeltKeys.h"
#include "board/BoardArt.h"
#include "board/BoardTables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/ConfigTable.h"
#include "foundation/DataManager.h"

void BeltObj::InitBelt(int row, int col, std::string key) {
  belt = Belt{std::move(key), Position(float(row), float(col))};
  transform()->SetLocalPosition(DataManager::Instance().GetPositionByRowCol(row, col));
  const ConfigTable& table = BoardTables::GameTransfer();
  if (BoardTables::Text(table, belt.Key, "resType") == "0") {
    gameObject()->SetActive(false);
    return;
  }
  animator = GetComponentInChildren<engine::Animator>(true);
  if (const BeltKeys::Look* look = BeltKeys::Find(belt.Key)) {
    if (animator) animator->SetTrigger(look->trigger);
    transform()->SetLocalRotationZ(look->rotation);
    return;
  }
  // Pipes and other visible keys keep the default state and no rotation; the picture of their
  // own key (the editor's transfer picture) shows which way they lead.
  const int type = BoardTables::Int(table, belt.Key, "type");
  if (auto* r = GetComponentInChildren<engine::SpriteRenderer>(true))
    if (auto sprite = BoardArt::Entry("TransferSprite", type - 1)) r->SetSprite(sprite);
}

void BeltObj::PlayMove() {
  if (!gameObject()->activeInHierarchy() || !animator) return;
  animator->SetTrigger("move");
}
