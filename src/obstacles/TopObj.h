#pragma once
// One top on the board (the layer over the pieces): a flea, a lock, a box or chain cover, rope
// walls on the sides of its cell, a door entrance or exit, a cake exit or a chain marker. The
// object shows its key's picture on `render` (for a rope top the upper wall; `render2` to
// `render4` the lower, left and right walls). TopSpawner builds and owns the grid of tops.
//
// What a hit does to a top, and the tops' moves on belts, come with the obstacles' own rules;
// until then CheckRemove, RemvoeSZ and RemvoeSZ2 change nothing, and DropTo / DropTo2 move the
// top's grid slot and put it on its new cell at once.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "obstacles/Top.h"

namespace engine {
class Props;
class SpriteRenderer;
class Template;
}  // namespace engine

class TopObj : public engine::Component {
 public:
  using TemplatePtr = std::shared_ptr<const engine::Template>;

  const char* typeName() const override { return "TopObj"; }
  void Deserialize(const engine::Props& p);

  // Sets up a new top of `key` on cell [row, col] (the caller has put it into the grid).
  void InitTopObj(int row, int col, std::string key);
  // The rope walls of a rope top (a key containing "SZ"), from its level cell's side flags.
  void initSZ();

  // A hit on the top; the removal of the piece under it does not use the result.
  bool CheckRemove();
  // Lowers the rope walls of the top's own cell / of one side (1 up, 2 down, 3 left, 4 right).
  void RemvoeSZ();
  void RemvoeSZ2(int type);
  // One belt step to [row, col] (the grid slot moves at once), and the move from the last
  // cell of a belt chain to its first cell.
  void DropTo(int row, int col);
  void DropTo2(int row, int col);

  // The first sprite-list entry of a rope key's walls: 24 for a key containing "SZB", else 20
  // "SZ4", 16 "SZ3", 12 "SZ2", 8 "SZ1"; -1 for a key that is not a rope.
  static int RopeBaseIndex(std::string_view key);
  // The four side flags (upper, lower, left, right) of a top cell string's field 2: '1' sets a
  // side. Missing characters read as no wall.
  static std::array<bool, 4> RopeSides(std::string_view flags);

  Top top;
  engine::Ref<engine::GameObject> render, render2, render3, render4;
  TemplatePtr tiaosaoObj;
  engine::Ref<engine::GameObject> tiaosao;
  TemplatePtr jumpObj, parSuo;
  engine::Ref<engine::GameObject> jumpobj;
  TemplatePtr pararrows;
  bool LockTop = false;
  bool jumplock = false;
  float speed = 1.9f;
  bool isRemove = false;
  bool isJump = false;
  bool noJump = false;
  bool isDrop = false;
  bool top1 = false, top2 = false, top3 = false, top4 = false;
  std::string topKey1, topKey2, topKey3, topKey4;
  TemplatePtr parSZ1, parSZ2, parSZ3, parSZ4;
  TemplatePtr parXZ1, parXZ2;
  TemplatePtr parhuasuo1, parhuasuo2, parhuasuo3;
  bool xzlock = false;
  bool isRemoveSZ = false;
  bool isRemoveSZ2 = false, isRemoveSZ3 = false, isRemoveSZ4 = false, isRemoveSZ5 = false;

 private:
  // The sprite renderer of render .. render4 (side 0 .. 3).
  engine::SpriteRenderer* SideRenderer(int side) const;
  void MoveInGrid(int row, int col, bool clearOld);
};
