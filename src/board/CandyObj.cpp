/*
 * Sets up a board piece from its table row, moves it between cells and takes it off the board.
 * Set-up resolves the key and the level cell's special into a look, shows it on the render child
 * and swaps the sprite for an animated visual where an obstacle needs one. A move updates the
 * record and the spawner's grid first and then hands the motion to CandyObjAnim; DropEnd,
 * DropEndAnimChangeState and MoveEnd bring the piece back to rest. The state in the record ties
 * these steps together, since it decides whether the piece counts as busy, may start another swap
 * or is still part of a cascade.
 */
#include "board/CandyObj.h"

#include <algorithm>
#include <stdexcept>

#include "board/BeltKeys.h"
#include "board/BoardArt.h"
#include "board/BoardTables.h"
#include "board/CandyObjAnim.h"
#include "board/CandySpawner.h"
#include "board/LineScan.h"
#include "board/LiveBoard.h"
#include "board/Ulti.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Props.h"
#include "engine/tween/Tweens.h"
#include "foundation/ConfigTable.h"
#include "foundation/DataManager.h"
#include "foundation/GameController.h"
#include "foundation/SoundController.h"
#include "level/LevelManager.h"
#include "level/PassLevel.h"
#include "obstacles/TopSpawner.h"

namespace {

engine::SpriteRenderer* RendererOf(engine::GameObject* go) {
  return go ? go->GetComponent<engine::SpriteRenderer>() : nullptr;
}

engine::Vector3 CellPosition(int row, int col) {
  return DataManager::Instance().GetPositionByRowCol(row, col);
}

// Starts a skeleton's animation after putting it back to its first pose.
void PlayVisual(engine::GameObject* visual, const char* animation, bool loop,
                const char* skin = nullptr) {
  // The first pose is restored before skin and animation are applied, so nothing of an earlier
  // animation shows through. A null animation leaves the skeleton standing in that pose.
  if (!visual) return;
  engine::Skeleton* skeleton = visual->GetComponentInChildren<engine::Skeleton>(true);
  if (!skeleton) return;
  skeleton->Reinitialize();
  if (skin) skeleton->SetSkin(skin);
  if (animation) skeleton->SetAnimation(0, animation, loop);
}

// What a piece's set-up reads of the piece table for one key and level-cell special.
struct KeyRow {
  std::string key;
  int createSkill = -1;
  int type = 0;
  CandySetup::Look look;
  int shape = 1;
  std::string special;                      // "specialtype" of the key after set-up
  std::shared_ptr<engine::Sprite> picture;  // of the look (null: none, or not in its list)
};

// Reads everything set-up needs in one go: the type first, because the look is resolved from it,
// then the fields that depend on the look.
KeyRow ReadKeyRow(const std::string& key, int iCreateSkillType) {
  const ConfigTable& table = BoardTables::GameObj();
  KeyRow row;
  row.key = key;
  row.createSkill = iCreateSkillType;
  row.type = BoardTables::Int(table, key, "type");
  (void)BoardTables::Text(table, key, "bshadow");
  // This lookup goes to the table directly and answers with empty text for an absent row or
  // column, so keys that are merely tried out while resolving do not log errors.
  row.look = CandySetup::Resolve(key, row.type, iCreateSkillType, [&table](std::string_view k) {
    const ConfigTable::Row* r = table.Find(k);
    const std::string* cell = r ? r->Find("specialtype") : nullptr;
    return cell ? *cell : std::string();
  });
  row.shape = BoardTables::Int(table, key, "shape", 1);
  // Read under the key the look settled on, which can differ from the key asked for; the shape
  // above still comes from the original key.
  row.special = BoardTables::Text(table, row.look.key, "specialtype");
  if (row.look.picture != CandySetup::Picture::None)
    row.picture = BoardArt::Entry(CandySetup::ListName(row.look.picture), row.look.pictureIndex);
  return row;
}

// The count of living scopes decides whether rows are kept at all; with none alive each set-up
// reads the table again.
struct KeyRows {
  int scopes = 0;
  std::vector<KeyRow> rows;
};

KeyRows& RememberedRows() {
  static KeyRows rows;
  return rows;
}

// The row of a key: remembered while a KeyRowScope lives, read into `scratch` otherwise.
const KeyRow& RowOf(const std::string& key, int iCreateSkillType, KeyRow& scratch) {
  // The result refers either to the caller's scratch or to an element of the shared vector. A
  // later call may grow that vector and move its elements, so the reference must not be held
  // across another RowOf call.
  KeyRows& kept = RememberedRows();
  if (kept.scopes == 0) return scratch = ReadKeyRow(key, iCreateSkillType);
  // The special is compared as well as the key, because the same key with another special resolves
  // to another look.
  for (const KeyRow& row : kept.rows)
    if (row.createSkill == iCreateSkillType && row.key == key) return row;
  return kept.rows.emplace_back(ReadKeyRow(key, iCreateSkillType));
}

}  // namespace

CandyObj::KeyRowScope::KeyRowScope() {
  ++RememberedRows().scopes;
}

CandyObj::KeyRowScope::~KeyRowScope() {
  KeyRows& kept = RememberedRows();
  // Only the outermost scope clears the rows: with two nested scopes the count goes from 2 to 1
  // and the rows stay, then from 1 to 0 and they go.
  if (--kept.scopes == 0) kept.rows.clear();
}

void CandyObj::Deserialize(const engine::Props& p) {
  render = p.GetObject("render");
  skill_ballObj = p.GetObject("skill_ballObj");
  CandyBombObj = p.GetObject("CandyBombObj");
  Tips = p.GetObject("Tips");
  CellTips = p.GetObject("CellTips");
  candGuns = p.GetTemplate("candGuns");
  par_candGuns = p.GetTemplate("par_candGuns");
  ejectorGuns = p.GetTemplate("ejectorGuns");
  par_ejectorGuns = p.GetTemplate("par_ejectorGuns");
  Jellymove = p.GetTemplate("Jellymove");
  Skill_cc = p.GetTemplate("Skill_cc");
}

// ---- set-up -----------------------------------------------------------------------------

void CandyObj::InitCandyObj(int row, int col, std::string key, int iCreateSkillType,
                            std::string _index) {
  // A fresh record keeps flags and counters of an earlier use from carrying over, and the old
  // obstacle visuals have to go before new ones are made below.
  candy = Candy{};
  ClearVisuals();

  if (!Tips || !CellTips) engine::Log::Error("Tips==null");
  if (Tips) Tips->SetActive(false);
  if (CellTips) CellTips->SetActive(false);
  if (skill_ballObj) skill_ballObj->SetActive(false);
  if (CandyBombObj) CandyBombObj->SetActive(false);

  candy.Key = key;
  candy.Position = Position(float(row), float(col));
  candy.State = CandyState::NONE;
  engine::SpriteRenderer* sprite = RendererOf(render.get());
  if (sprite) sprite->SetSortingOrder(2);

  transform()->SetLocalPosition(CellPosition(row, col));

  // Declared out here because keyRow may refer to it until the end of the set-up.
  KeyRow scratch;
  const KeyRow& keyRow = RowOf(key, iCreateSkillType, scratch);
  candy.CandyType = keyRow.type;

  candyObjAnim = render ? render->GetComponent<CandyObjAnim>() : nullptr;
  if (candyObjAnim) candyObjAnim->Reset();
  if (sprite) sprite->SetEnabled(true);

  look_ = keyRow.look;
  candy.nowSkillType = look_.skillType;
  candy.skillType = candy.nowSkillType;
  // The look may stand for another row than the requested one, so the provisional key and type
  // stored above are replaced by the resolved ones.
  candy.Key = look_.key;
  candy.CandyType = look_.candyType;
  ShowLook(look_, 2, keyRow.picture);

  if (render) render->transform()->SetLocalScale({1, 1, 1});
  SetColliderEnabled(true);

  shape = keyRow.shape;
  // The shape must be set first, since the offset is computed from it, and the offset must be in
  // place before MakeVisual copies it to the obstacle visuals below.
  if (render) render->transform()->SetLocalPosition(GetImgPostion());

  // Only part "0" of a multi-cell piece shows a picture; the other parts occupy their cells
  // unseen.
  if (_index != "0" && sprite) sprite->SetEnabled(false);

  const std::string special = keyRow.special;
  GameController* gc = GameController::Instance.get();
  // Each of these kinds hides the sprite and shows a skeleton instead. "200" and "205" build it on
  // part "0" alone, so a block of several cells gets a single visual.
  if (special == "200" && _index == "0") {
    if (sprite) sprite->SetEnabled(false);
    Machine = MakeVisual(gc ? gc->CandyMachine : nullptr);
    PlayVisual(Machine.get(), "static", false);
  } else if (special == "202") {
    if (sprite) sprite->SetEnabled(false);
    candGunObj = MakeVisual(candGuns);
    PlayVisual(candGunObj.get(), "level0_static", true);
  } else if (special == "208") {
    if (sprite) sprite->SetEnabled(false);
    ejectorGunObj = MakeVisual(ejectorGuns);
    PlayVisual(ejectorGunObj.get(), "level0_static", true);
  } else if (special == "203") {
    if (sprite) sprite->SetEnabled(false);
    candyJellyObj = MakeVisual(gc ? gc->jellyObj : nullptr);
    PlayVisual(candyJellyObj.get(), "static", true, candy.Key == "GD2" ? "jelly2" : "jelly1");
  } else if (special == "204") {
    if (sprite) sprite->SetEnabled(false);
    candGunObj = MakeVisual(gc ? gc->jellyMachineObj : nullptr);
    PlayVisual(candGunObj.get(), "static", true);
  } else if (special == "205" && _index == "0") {
    if (sprite) sprite->SetEnabled(false);
    Wheel = MakeVisual(gc ? gc->wheellObj : nullptr);
    PlayVisual(Wheel.get(), nullptr, false);
  }

  if (shape != 1 && candyObjAnim) candyObjAnim->isUse = false;

  // Text that is no number is logged with its cell and taken as part 0, so one bad level entry
  // does not end the set-up.
  try {
    index = _index == "0" ? 0 : ConfigTable::ToInt(_index);
  } catch (const std::exception&) {
    engine::Log::Error("CandyObj: the part index \"" + _index + "\" of \"" + key + "\" at row " +
                       std::to_string(row) + ", column " + std::to_string(col) +
                       " is not a number");
    index = 0;
  }
  isQingping.fill(false);
  isQingpingList.fill(false);
}

// CandySzie is the size of a whole cell, so half of it moves the picture from the centre of the
// anchor cell to the border or corner it shares with its neighbours. With a size of 1, shape 4
// gives (0.5, -0.5), right and down, and shape 2 gives (0.5, 0).
engine::Vector3 CandyObj::GetImgPostion() const {
  const float S = DataManager::CandySzie;
  if (shape == 4) return {S / 2, -S / 2, 0};
  if (shape == 2) return {S / 2, 0, 0};
  return {0, 0, 0};
}

void CandyObj::SetRenderSprite(const CandySetup::Look& look,
                               std::shared_ptr<engine::Sprite> picture) {
  engine::SpriteRenderer* sprite = RendererOf(render.get());
  if (!sprite) return;
  if (look.picture == CandySetup::Picture::None) {
    sprite->SetSprite(nullptr);
    return;
  }
  const char* list = CandySetup::ListName(look.picture);
  // A picture handed in as null is looked up again here, so an entry absent from its list gets a
  // warning at each set-up, even when its row was remembered.
  if (!picture) picture = BoardArt::Entry(list, look.pictureIndex);
  if (!picture)
    engine::Log::Warning(std::string("CandyObj: no picture ") + std::to_string(look.pictureIndex) +
                         " in " + list + " for \"" + candy.Key + "\"");
  sprite->SetSprite(std::move(picture));
}

void CandyObj::ShowLook(const CandySetup::Look& look, int ballOrder,
                        std::shared_ptr<engine::Sprite> picture) {
  SetRenderSprite(look, std::move(picture));
  if (look.ball) ShowBall(look.ballColour, ballOrder);
  if (look.colourBomb) ShowColourBombRing();
}

void CandyObj::ShowBall(int colour, int order) {
  if (!skill_ballObj) return;
  skill_ballObj->SetActive(true);
  if (engine::Transform* ball = skill_ballObj->transform()->Find("ball")) {
    if (engine::SpriteRenderer* r = RendererOf(ball->gameObject())) {
      r->SetSortingOrder(order);
      // Colours count from 1 and list entries from 0, so colour 3 takes entry 2. If there is no
      // such entry, the ball keeps the picture it had.
      if (auto picture = BoardArt::Entry("Skill_L", colour - 1)) r->SetSprite(picture);
    }
  }
}

void CandyObj::ShowColourBombRing() {
  if (!Skill_cc || !render) return;
  // At most one ring exists at a time. It hangs under render, not the root, so it is hidden and
  // scaled together with the picture.
  if (ccRing_) engine::DestroyImmediate(ccRing_.get());
  ccRing_ = engine::Instantiate(Skill_cc, render->transform());
  PlayVisual(ccRing_.get(), "static", true);
}

engine::GameObject* CandyObj::MakeVisual(const TemplatePtr& prefab) {
  if (!prefab) return nullptr;
  // The visual becomes a sibling of render under the root, so it travels with the piece and stays
  // visible while the sprite is disabled. It takes over render's offset to sit centred on a
  // multi-cell shape.
  engine::GameObject* visual = engine::Instantiate(prefab, transform());
  visual->transform()->SetLocalPosition(render ? render->transform()->localPosition()
                                               : engine::Vector3{});
  return visual;
}

void CandyObj::ClearVisuals() {
  // The loop runs over the addresses of the references, so each object is destroyed and its
  // reference emptied in one pass.
  for (engine::Ref<engine::GameObject>* visual :
       {&Machine, &Wheel, &candGunObj, &ejectorGunObj, &candyJellyObj, &ccRing_}) {
    if (*visual) engine::DestroyImmediate(visual->get());
    visual->reset();
  }
}

void CandyObj::SetColliderEnabled(bool on) {
  if (auto* collider = GetComponent<engine::BoxCollider2D>()) collider->SetEnabled(on);
}

// ---- markers ----------------------------------------------------------------------------

void CandyObj::ShowTips(float DesTime) {
  if (!Tips) return;
  Tips->SetActive(true);
  // A timer left from an earlier call is stopped, otherwise it would hide the marker before the
  // new time is up. A time of 0 starts no timer, and the marker stays until it is hidden
  // explicitly.
  if (tipsRoutine_) StopRoutine(tipsRoutine_);
  tipsRoutine_ = {};
  if (DesTime != 0) tipsRoutine_ = StartRoutine(HideTipsAfter(DesTime));
}

engine::Routine CandyObj::HideTipsAfter(float seconds) {
  co_await engine::Wait(seconds);
  // The routine forgets its own id before it ends, so a later ShowTips or NowHideTips does not try
  // to stop a routine that is already over.
  tipsRoutine_ = {};
  HideTips();
}

void CandyObj::HideTips() {
  if (Tips) Tips->SetActive(false);
}

void CandyObj::NowHideTips() {
  if (tipsRoutine_) StopRoutine(tipsRoutine_);
  tipsRoutine_ = {};
  HideTips();
  // A hint cut short by play: the idle count starts again (the end of a blink of its own does
  // not restart it, so an untouched board is hinted every 5.1 s).
  if (PassLevel* rules = PassLevel::action.get()) rules->ResetNowbCheckTipTime();
}

void CandyObj::ShowCellTips() {
  if (CellTips) CellTips->SetActive(true);
  if (engine::SpriteRenderer* sprite = RendererOf(render.get())) sprite->SetSortingOrder(2);
}

void CandyObj::HideCellTips() {
  if (Tips && CellTips) CellTips->SetActive(false);
  if (engine::SpriteRenderer* sprite = RendererOf(render.get())) sprite->SetSortingOrder(2);
}

void CandyObj::ChangeCandySwitchHigh(bool bHigh, int order) {
  if (engine::SpriteRenderer* sprite = RendererOf(render.get()))
    sprite->SetSortingOrder(bHigh ? order : 2);
}

void CandyObj::changeflystate() {
  StartRoutine(ClearFlyAfter(0.1f));
}

engine::Routine CandyObj::ClearFlyAfter(float seconds) {
  co_await engine::Wait(seconds);
  isFly = false;
}

// ---- moves ------------------------------------------------------------------------------

void CandyObj::ChangeCell(int x, int y) {
  if (CandySpawner* spawner = CandySpawner::spawn.get()) {
    // The old slot is emptied before the new one is filled; in the opposite order a move onto the
    // same cell would erase the piece from the grid. The record changes last because the old slot
    // is found through it.
    spawner->CandyObjArray.Set(candy.Position.row(), candy.Position.column(), nullptr);
    spawner->CandyObjArray.Set(x, y, this);
  }
  candy.Position = Position(float(x), float(y));
}

std::string CandyObj::TopKeyAt(int row, int col) const {
  TopSpawner* tops = TopSpawner::spawn.get();
  return tops ? tops->TopKeyAt(row, col) : std::string();
}

void CandyObj::DropTo(int x, int y, int type, int type2) {
  // The counter runs 1, 2, 3 and then 1 again, one step for each call; a drop flagged as inclined
  // leaves it unchanged.
  if (!candy.binclinedDrop) {
    candy.iDropCount += 1;
    if (candy.iDropCount > 3) candy.iDropCount = 1;
  }
  candy.State = CandyState::MOVE;
  ChangeCell(x, y);
  // Onto a cell with the top "O" the piece is first put one row higher, so a drop to row 3 starts
  // from the position of row 4 wherever the piece was before.
  if (TopKeyAt(x, y) == "O") transform()->SetLocalPosition(CellPosition(x + 1, y));
  if (render) render->SetActive(true);
  if (candyObjAnim) candyObjAnim->IEDrop({float(x), float(y)}, MoveType::NONE, type, type2);
}

void CandyObj::DropTo2(int x, int y) {
  candy.State = CandyState::MOVE;
  // Makes DropEnd skip the landing animation for this move; DropEnd sets the flag back to true for
  // the next one.
  candy.PlayMoveEndAnim = false;
  ChangeCell(x, y);
  if (candyObjAnim) candyObjAnim->IEDrop({float(x), float(y)}, MoveType::NONE, 6, 0);
}

void CandyObj::DropTo3(int x, int y) {
  candy.State = CandyState::MOVE;
  candy.PlayMoveEndAnim = false;
  const LevelManager::TextGrid& grid = LevelManager::Instance().transfer;
  std::string key, marker;
  // The negative tests must come before the casts, which would turn a negative index into a huge
  // one. Rows may differ in length, so the column is checked against its own row.
  if (x >= 0 && y >= 0 && size_t(x) < grid.size() && size_t(y) < grid[size_t(x)].size()) {
    // A cell text with too few fields ends the reading early. If only the second field is absent,
    // the marker stays empty and counts as different from "2" below.
    try {
      key = LevelManager::CellField(grid[size_t(x)][size_t(y)], 0);
      marker = LevelManager::CellField(grid[size_t(x)][size_t(y)], 1);
    } catch (const std::out_of_range&) {
    }
  }
  // The key is tested before the table is read, because reading a key without a row logs an error.
  // When all tests pass, the piece jumps to the belt's entry cell and slides in from there.
  if (!key.empty() && key != "N" &&
      BoardTables::Text(BoardTables::GameTransfer(), key, "function") == "2" && marker != "2") {
    if (auto entry = BeltKeys::Entry(key, x, y))
      transform()->SetLocalPosition(CellPosition(entry->row, entry->col));
    else
      transform()->SetLocalPosition({0, 0, 0});
  }
  // Unlike ChangeCell, this leaves the old slot untouched: when pieces move on one after another,
  // clearing it would drop a piece that had already been stored there.
  candy.Position = Position(float(x), float(y));
  if (CandySpawner* spawner = CandySpawner::spawn.get()) spawner->CandyObjArray.Set(x, y, this);
  if (candyObjAnim) candyObjAnim->IEDrop({float(x), float(y)}, MoveType::NONE, 6, 0);
}

void CandyObj::DropTo5(engine::Vector2 moveto, const std::vector<engine::Vector2>& pos,
                       int iCount) {
  candy.PlayMoveEndAnim = false;
  std::vector<engine::Vector3> path;
  // The positions are walked from last to first and the destination is added at the end: a list
  // p0, p1, p2 gives the path p2, p1, p0, moveto.
  for (auto it = pos.rbegin(); it != pos.rend(); ++it)
    path.push_back(CellPosition(int(it->x), int(it->y)));
  path.push_back(CellPosition(int(moveto.x), int(moveto.y)));
  candy.State = CandyState::MOVE;
  // The starting point has to be taken before ChangeCell, which overwrites the position in the
  // record.
  const engine::Vector3 old = CellPosition(candy.Position.row(), candy.Position.column());
  ChangeCell(int(moveto.x), int(moveto.y));
  if (candyObjAnim) StartRoutine(candyObjAnim->IEDrop2({old.x, old.y}, std::move(path), iCount));
}

void CandyObj::DropEnd() {
  candy.iDropCount = std::min(candy.iDropCount, 3);
  if (SoundController* sound = SoundController::Sound.get()) sound->play("candy_fall4", 500);
  SetColliderEnabled(true);
  candy.isShake = false;
  const std::string top = TopKeyAt(candy.Position.row(), candy.Position.column());
  // On a cell with the top "I" or "O" the landing animation is skipped, and the piece is at rest
  // at once.
  if (top == "I" || top == "O") candy.PlayMoveEndAnim = false;
  if (candy.PlayMoveEndAnim) {
    // While the landing animation runs, isShake keeps InCascade true; DropEndAnimChangeState
    // clears it and can bring the state to rest.
    candy.isShake = true;
    if (candyObjAnim) candyObjAnim->PlayMoveEnd();
  } else {
    candy.State = CandyState::NONE;
  }
  // Skipping the animation holds for one landing only, so the flag is restored whichever branch
  // ran.
  candy.PlayMoveEndAnim = true;
}

void CandyObj::SetEnterClip(bool on) {
  engine::SpriteRenderer* sprite = RendererOf(render.get());
  if (!sprite) return;
  if (!on) {
    sprite->SetWorldClip(std::nullopt);
    return;
  }
  const int height = LevelManager::Instance().GribVisibleSize.height;
  // Works in the parent's coordinates, where the centre of row r lies at r cells: with 9 visible
  // rows the top row is row 8, and its upper side is at 8.5 cells. TransformPoint then gives the
  // world height that the clip needs.
  const engine::Vector3 local{0, (float(height) - 0.5f) * DataManager::CandySzie, 0};
  const engine::Transform* parent = transform()->parent();
  const float edge = parent ? parent->TransformPoint(local).y : local.y;
  constexpr float kFar = 1e5f;
  // The rectangle reaches so far left, right and down that only its upper side cuts anything: it
  // starts at -kFar and is edge + kFar high, which puts its top exactly at the edge.
  sprite->SetWorldClip(engine::Rect(-kFar, -kFar, 2 * kFar, edge + kFar));
}

void CandyObj::DropEndAnimChangeState(bool ismovestate) {
  // Without ismovestate only a MOVING piece is put to rest, so one whose removal has begun
  // meanwhile keeps its state.
  if (ismovestate || candy.State == CandyState::MOVING) candy.State = CandyState::NONE;
  SetEnterClip(false);
  candy.isShake = false;
  if (candyObjAnim) {
    candyObjAnim->IsHighShaking = false;
    if (candyObjAnim->IsFouronShaking) candyObjAnim->FourShake();
  }
}

void CandyObj::MoveTo(engine::Vector3 NewPos) {
  // With no animation component the piece jumps to the target and MoveEnd is called directly, so
  // the collider and the state are settled in that case too.
  if (candyObjAnim) {
    candyObjAnim->MoveTo(NewPos);
    return;
  }
  transform()->SetLocalPosition(NewPos);
  MoveEnd();
}

void CandyObj::MoveEnd() {
  SetColliderEnabled(true);
  // A removal that started during the slide must go on, so REMOVING is not overwritten with rest.
  if (candy.State != CandyState::REMOVING) candy.State = CandyState::NONE;
}

namespace {

// The end of a removal, as a routine of the piece: the shrink, then the piece leaves.
engine::Routine LeaveBoard(CandyObj* piece) {
  // The shrink takes 0.01 s and so is finished well within the 0.1 s wait that follows.
  engine::tween::DoScale(piece->transform(), engine::Vector3{0, 0, 0}, 0.01f);
  co_await engine::Wait(0.1);
  // Nothing is awaited after this point, so the last two steps still run in the same go although
  // this routine is itself among those stopped. The slot is emptied before the despawn, while the
  // record still names the cell.
  piece->StopAllRoutines();
  piece->RemoveFromList(piece->candy.Position.row(), piece->candy.Position.column());
  piece->DespawnCandy();
}

}  // namespace

void CandyObj::RemoveAnimEnd() {
  if (candy.State == CandyState::REMOVEEND) return;
  StartRoutine(LeaveBoard(this));
}

void CandyObj::SkillCompoundMoveEnd() {
  // Hidden first, because Destroy may run a staged removal that lasts longer than this frame.
  if (render) render->SetActive(false);
  Destroy();
}

void CandyObj::SetBackAnimation(engine::GameObject* other) {
  // A piece already in MOVE ignores the call, so a second swap cannot start on top of a running
  // one. The state is set before the animation begins, which makes IsBusy true from here on.
  if (candy.State == CandyState::MOVE) return;
  candy.State = CandyState::MOVE;
  if (candyObjAnim) candyObjAnim->Exchange(gameObject(), other, candy.isSelect);
}

void CandyObj::SetBackAnimation2(int type) {
  if (candy.State == CandyState::MOVE) return;
  candy.State = CandyState::MOVE;
  if (candyObjAnim) candyObjAnim->Exchange2(gameObject(), type, true);
}

// Differs from InCascade in both directions: WAITREMOVE counts only here, while REMOVE and
// REMOVEEND count only there.
bool CandyObj::IsBusy() const {
  switch (candy.State) {
    case CandyState::MOVE:
    case CandyState::MOVING:
    case CandyState::REMOVING:
    case CandyState::WAIT:
    case CandyState::WAITREMOVE:
      return true;
    default:
      break;
  }
  // A shake can outlast the move, so the animation component is asked even when the state itself
  // is at rest.
  return candyObjAnim && (candyObjAnim->IsHighShaking || candyObjAnim->IsFouronShaking);
}

bool CandyObj::InCascade() const {
  switch (candy.State) {
    case CandyState::REMOVE:
    case CandyState::REMOVING:
    case CandyState::REMOVEEND:
    case CandyState::MOVE:
    case CandyState::MOVING:
    case CandyState::WAIT:
      return true;
    default:
      return candy.isShake;
  }
}

// ---- line scans -------------------------------------------------------------------------

std::vector<CandyObj*> CandyObj::Scan(engine::Vector2 Pos, int type, int direction) const {
  const LiveBoard board;
  // The scan yields cells, which are then turned into pieces in the same order. The piece's own
  // cell is passed along with the starting point, because the scan may begin at a different
  // position.
  const auto cells = LineScan::Run(board, int(Pos.x), int(Pos.y), LineScan::Direction(direction),
                                   type, candy.Position.row(), candy.Position.column());
  std::vector<CandyObj*> out;
  out.reserve(cells.size());
  for (const LineScan::Cell& c : cells) out.push_back(board.PieceAt(c.row, c.col));
  return out;
}

std::vector<CandyObj*> CandyObj::GetLeft(engine::Vector2 Pos, int type) const {
  return Scan(Pos, type, int(LineScan::Direction::Left));
}
std::vector<CandyObj*> CandyObj::GetRight(engine::Vector2 Pos, int type) const {
  return Scan(Pos, type, int(LineScan::Direction::Right));
}
std::vector<CandyObj*> CandyObj::GetTop(engine::Vector2 Pos, int type) const {
  return Scan(Pos, type, int(LineScan::Direction::Top));
}
std::vector<CandyObj*> CandyObj::GetBot(engine::Vector2 Pos, int type) const {
  return Scan(Pos, type, int(LineScan::Direction::Bot));
}

std::vector<CandyObj*> CandyObj::Line(engine::Vector2 Pos, int type, CandyObj* bonus,
                                      bool horizontal) const {
  std::vector<CandyObj*> first = horizontal ? GetLeft(Pos, type) : GetTop(Pos, type);
  std::vector<CandyObj*> second = horizontal ? GetRight(Pos, type) : GetBot(Pos, type);
  // With no match on either side the result is empty even if a bonus piece was given, so the bonus
  // alone does not make a line.
  if (first.empty() && second.empty()) return {};
  return Ulti::ListPlus(first, second, bonus);
}

std::vector<CandyObj*> CandyObj::GetRow(engine::Vector2 Pos, int type, CandyObj* bonus) const {
  return Line(Pos, type, bonus, true);
}

std::vector<CandyObj*> CandyObj::GetCollumn(engine::Vector2 Pos, int type, CandyObj* bonus) const {
  return Line(Pos, type, bonus, false);
}

// ---- specials and obstacles -------------------------------------------------------------
