// The start show of the head-up display: the window during which the chosen pre-level boosters
// and the retry help are applied (DataManager bplayGameSkill; swaps, boosters, the panda swap
// and pause wait for it), and the schedule its five steps share (delayTime).
//
// When a step's time comes it consumes its flag and applies its help: +5 moves (spending one
// +5-moves booster), or a plain piece of an eligible cell turned into a special (the colour
// bomb and the striped special spend their pre-level booster only when a piece still stands on
// the target when the flight lands; the retry help spends nothing). A step with no eligible
// cell is skipped and spends nothing.
//
// Each special flies in from the board's origin as a copy of its picture, shrinking from three
// times its size onto the target piece (the colour bomb as the bomb's own skeleton).
//
// The +5 moves pop a "+5" badge with its effect; when the badge has run (1.51 s) a star
// carries the moves to the moves number (0.8 s) and they are added.
#include "board/CandyObj.h"
#include "board/CandySpawner.h"
#include "board/GribSpawner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Resources.h"
#include "engine/services/Random.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "foundation/DataManager.h"
#include "foundation/GameController.h"
#include "foundation/SoundController.h"
#include "foundation/UserManager.h"
#include "hud/GamePanelUI.h"
#include "level/LevelManager.h"
#include "obstacles/TopSpawner.h"

float GamePanelUI::StartShowWindow(bool play1, bool play2, bool play3, bool retry1, bool retry2) {
  float w = play3 ? 3.5f : 0.5f;
  if (play2) w += 3;
  if (play1) w += 3;
  if (retry1) w += 0.5f;
  if (retry2) w += 0.5f;
  return w;
}

void GamePanelUI::SetbplayGameSkill() {
  DataManager& dm = DataManager::Instance();
  dm.bplayGameSkill = true;
  StartRoutine(
      CloseStartShowAfter(StartShowWindow(dm.bSelectPlaySkill1, dm.bSelectPlaySkill2,
                                          dm.bSelectPlaySkill3, dm.bRetrySkill1, dm.bRetrySkill2)));
}

engine::Routine GamePanelUI::CloseStartShowAfter(float seconds) {
  co_await engine::Wait(seconds);
  DataManager::Instance().bplayGameSkill = false;
}

namespace {

// One step's place in the schedule: its share is added when its flag is set, then the step
// waits what the shared delay holds at that moment.
float Schedule(float& delayTime, bool flag, float share) {
  if (flag) delayTime += share;
  return delayTime;
}

// The flying copy of a special: from the world origin under the pieces' parent to the target
// piece, scaling from 3 to 1, both over `flight` with ease InSine; gone when it lands.
void FlySpecial(SkillType kind, const CandyObj& target, float flight) {
  CandySpawner* spawner = CandySpawner::spawn.get();
  if (!spawner) return;
  engine::Transform* parent =
      spawner->CandyParent ? spawner->CandyParent->transform() : spawner->transform();
  engine::GameObject* copy = nullptr;
  if (kind == SkillType::C_SKILL) {
    if (auto tmpl = engine::Resources::TryLoadTemplate("Prefabs/Board/Skill_cc"))
      copy = engine::Instantiate(tmpl, parent);
  } else if (GameController* gc = GameController::Instance.get()) {
    const auto& list = kind == SkillType::L_SKILL   ? gc->Skill_L
                       : kind == SkillType::V_SKILL ? gc->Skill_V
                                                    : gc->Skill_H;
    const int colour = target.candy.CandyType;
    if (colour >= 1 && size_t(colour) <= list.size() && list[size_t(colour - 1)]) {
      copy = engine::GameObject::Create("StartShowSpecial", parent);
      auto* sprite = copy->AddComponent<engine::SpriteRenderer>();
      sprite->SetSprite(list[size_t(colour - 1)]);
      sprite->SetSortingOrder(60);
    }
  }
  if (!copy) return;
  copy->transform()->SetPosition({0, 0, -1});
  copy->transform()->SetLocalScale({3, 3, 1});
  engine::Vector3 to = target.transform()->position();
  to.z = -1;
  engine::tween::DoMove(copy->transform(), to, flight)->SetEase(engine::Ease::InSine);
  engine::tween::DoScale(copy->transform(), {1, 1, 1}, flight)->SetEase(engine::Ease::InSine);
  engine::Destroy(copy, flight);
}

// The +5 badge's pop and the star's flight to the moves counter.
constexpr double kAddMoveBadge = 1.51;
constexpr double kAddMoveFlight = 0.8;

void PlayShowSound(const char* name) {
  if (SoundController* sound = SoundController::Sound.get()) sound->playNow(name);
}

}  // namespace

engine::Routine GamePanelUI::BadRewardadd5() {
  DataManager& dm = DataManager::Instance();
  co_await engine::Wait(Schedule(delayTime, dm.bSelectPlaySkill1, 2));
  if (!dm.bSelectPlaySkill1) co_return;
  dm.bSelectPlaySkill1 = false;
  PlayShowSound("ui_add_5moves");
  // The badge's pop, then the star's flight to the moves counter.
  PopAddMoveBadge();
  co_await engine::Wait(kAddMoveBadge);
  UserManager::Instance().DelSkillConut(Put_SkillType::play1);
  FlyAddMoveStar();
  co_await engine::Wait(kAddMoveFlight);
  UpdateMove(5);
}

void GamePanelUI::PopAddMoveBadge() {
  if (!AddMove5) return;
  engine::Transform* badge = AddMove5->transform();
  engine::GameObject* badgeObj = AddMove5->gameObject();
  badgeObj->SetActive(true);
  badge->SetLocalScale({0, 0, 1});
  if (fx_addmove)
    if (engine::GameObject* fx = engine::Instantiate(fx_addmove, badge->parent()))
      engine::Destroy(fx, 5);
  namespace tw = engine::tween;
  tw::DoFade(AddMove5.get(), 0, 0.5f)->SetDelay(1.3f)->SetEase(engine::Ease::OutSine);
  auto pop = engine::Sequence::Create();
  pop->Append(tw::DoScale(badge, {1.5f, 1.5f, 1}, 0.17f)->SetEase(engine::Ease::OutSine));
  pop->Append(tw::DoScale(badge, {1, 1, 1}, 0.17f)->SetEase(engine::Ease::InSine));
  pop->AppendInterval(0.83f);
  pop->Append(tw::DoScale(badge, {0.8f, 0.8f, 1}, 0.17f)->SetEase(engine::Ease::OutSine));
  pop->Append(tw::DoScale(badge, {2, 2, 1}, 0.17f)->SetEase(engine::Ease::InSine));
}

void GamePanelUI::FlyAddMoveStar() {
  if (!fx_star_fly || !AddMove3 || !ImgMovesBg || !iMove_Num3) return;
  engine::GameObject* star = engine::Instantiate(fx_star_fly, AddMove3->transform()->parent());
  if (!star) return;
  star->transform()->SetParent(ImgMovesBg->transform(), true);
  const engine::Vector3 to = iMove_Num3->transform()->localPosition() - engine::Vector3{20, 0, 0};
  engine::tween::DoLocalMove(star->transform(), to, float(kAddMoveFlight))
      ->SetEase(engine::Ease::InSine);
  engine::Destroy(star, 5);
}

engine::Routine GamePanelUI::showKkill5() {
  DataManager& dm = DataManager::Instance();
  co_await engine::Wait(Schedule(delayTime, dm.bSelectPlaySkill3, 0.1f));
  if (!dm.bSelectPlaySkill3) co_return;
  dm.bSelectPlaySkill3 = false;
  co_await SpecialStep("ui_add_shill_c", true, SkillType::C_SKILL, 0.8f, Put_SkillType::play3);
}

engine::Routine GamePanelUI::showKkill4() {
  DataManager& dm = DataManager::Instance();
  co_await engine::Wait(Schedule(delayTime, dm.bSelectPlaySkill2, 2));
  if (!dm.bSelectPlaySkill2) co_return;
  dm.bSelectPlaySkill2 = false;
  co_await SpecialStep("ui_add_shill", false, SkillType::H_SKILL, 0.8f, Put_SkillType::play2);
}

engine::Routine GamePanelUI::showRetryKill1() {
  DataManager& dm = DataManager::Instance();
  co_await engine::Wait(Schedule(delayTime, dm.bRetrySkill1, 0.1f));
  if (!dm.bRetrySkill1) co_return;
  dm.bRetrySkill1 = false;
  co_await SpecialStep("ui_add_shill", true, SkillType::H_SKILL, 0.5f, Put_SkillType::NONE);
}

engine::Routine GamePanelUI::showRetryKill2() {
  DataManager& dm = DataManager::Instance();
  co_await engine::Wait(Schedule(delayTime, dm.bRetrySkill2, 0.1f));
  if (!dm.bRetrySkill2) co_return;
  dm.bRetrySkill2 = false;
  co_await SpecialStep("ui_add_shill", true, SkillType::L_SKILL, 0.5f, Put_SkillType::NONE);
}

void GamePanelUI::UpdateMove(int imove) {
  LevelManager::iNowMove += imove;
  _SetMovesText(LevelManager::iNowMove);
}

bool GamePanelUI::GetBMDCandy(int x, int y) {
  const LevelManager::Size size = LevelManager::Instance().GribVisibleSize;
  if (x < 0 || y < 0 || x >= size.height || y >= size.width) return false;
  if (TopSpawner* tops = TopSpawner::spawn.get(); tops && tops->TopAt(x, y)) return false;
  CandySpawner* spawner = CandySpawner::spawn.get();
  GribSpawner* grid = GribSpawner::spawn.get();
  const CandyObj* piece = spawner ? spawner->PieceAt(x, y) : nullptr;
  if (!piece || !grid || !grid->CellAt(x, y)) return false;
  if (piece->candy.Key == "FM" || piece->candy.Key == "QP") return false;
  return piece->candy.CandyType <= 5;
}

std::vector<std::pair<int, int>> GamePanelUI::GetBaiMingdan() {
  std::vector<std::pair<int, int>> out;
  const LevelManager::Size size = LevelManager::Instance().GribVisibleSize;
  for (int r = 0; r < size.height; ++r)
    for (int c = 0; c < size.width; ++c)
      if (GetBMDCandy(r, c)) out.emplace_back(r, c);
  return out;
}

std::vector<std::pair<int, int>> GamePanelUI::GetBaiMingdan2() {
  std::vector<std::pair<int, int>> out;
  const DataManager& dm = DataManager::Instance();
  if (dm.SkillRow != -1) {
    const int r = dm.SkillRow, c = dm.SkillCol;
    for (auto [x, y] :
         {std::pair{r + 1, c}, std::pair{r - 1, c}, std::pair{r, c + 1}, std::pair{r, c - 1}})
      if (GetBMDCandy(x, y)) out.emplace_back(x, y);
    return out;
  }
  for (auto [r, c] : GetBaiMingdan())
    if (GetBMDCandy(r + 1, c) || GetBMDCandy(r - 1, c) || GetBMDCandy(r, c + 1) ||
        GetBMDCandy(r, c - 1))
      out.emplace_back(r, c);
  return out;
}

engine::Routine GamePanelUI::SpecialStep(const char* sound, bool secondList, SkillType kind,
                                         float flight, Put_SkillType spend) {
  const std::vector<std::pair<int, int>> cells = secondList ? GetBaiMingdan2() : GetBaiMingdan();
  // No eligible cell: the step is skipped and nothing is spent.
  if (cells.empty()) co_return;
  PlayShowSound(sound);
  const auto [row, col] = cells[size_t(engine::Random::Range(0, int(cells.size())))];
  DataManager& dm = DataManager::Instance();
  if (secondList && dm.bRetryAdd2Skill) {
    dm.SkillRow = row;
    dm.SkillCol = col;
  }
  // The stripe's direction is drawn when the step fires; the copy shows the one drawn.
  SkillType made = kind;
  if (made == SkillType::H_SKILL)
    made = engine::Random::Range(0, 1000) < 500 ? SkillType::H_SKILL : SkillType::V_SKILL;
  if (CandySpawner* board = CandySpawner::spawn.get())
    if (const CandyObj* aimed = board->PieceAt(row, col)) FlySpecial(made, *aimed, flight);
  co_await engine::Wait(flight);
  CandySpawner* spawner = CandySpawner::spawn.get();
  CandyObj* piece = spawner ? spawner->PieceAt(row, col) : nullptr;
  if (!piece) co_return;
  if (spend != Put_SkillType::NONE) UserManager::Instance().DelSkillConut(spend);
  piece->ChangeToSkill(made, false, false, false);
}
