/*
 * Fills the panda meter, shows the ready and armed effects on the icon, and gives the icon its
 * press feedback. Score fed into iScore is chased by iNowScore in timed steps; when the shown
 * score reaches iMarkScore, skillReady is set, the ready effect appears and the routine ends.
 * ResetScore starts the next round, with meterRunning_ keeping a second routine from running
 * beside the first. The press feedback shares no state with the meter and finds its own presses
 * through the board's touch test.
 */
#include "hud/pandaSkill.h"

#include <algorithm>

#include "board/CandySpawner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Props.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "level/LevelManager.h"

namespace {

void SetCanvasOrder(engine::GameObject* go, int order) {
  if (!go) return;
  if (engine::Canvas* canvas = go->GetComponent<engine::Canvas>()) canvas->SetSortingOrder(order);
}

engine::GameObject* Child(engine::GameObject* go, const char* path) {
  engine::Transform* t = go ? go->transform()->Find(path) : nullptr;
  return t ? t->gameObject() : nullptr;
}

}  // namespace

// Properties missing from the template leave their fields empty, which the methods below test
// before use.
void pandaSkill::Deserialize(const engine::Props& p) {
  if (p.Has("Scoreprogress")) Scoreprogress = p.GetComponent<engine::Image>("Scoreprogress");
  if (p.Has("pandai_fx_pt")) pandai_fx_pt = p.GetObject("pandai_fx_pt");
  if (p.Has("PandaPat")) PandaPat = p.GetObject("PandaPat");
  if (p.Has("pandai_fx")) pandai_fx = p.GetTemplate("pandai_fx");
  if (p.Has("pandaiicon_fx_anim")) pandaiicon_fx_anim = p.GetTemplate("pandaiicon_fx_anim");
}

int pandaSkill::MarkScoreFor(int iPandaScore) {
  return iPandaScore > 0 ? iPandaScore : kDefaultMarkScore;
}

void pandaSkill::Start() {
  action = this;
  iNowScore = iScore = 0;
  skillReady = false;
  // The mark can rise here but not fall: from the starting 50000, a level value of 80000 lifts it,
  // while 30000 leaves it alone.
  iMarkScore = std::max(iMarkScore, MarkScoreFor(LevelManager::Instance().iPandaScore));
  if (LevelManager::Instance().iLevelIndex != 5) {
    // Set before the routine starts, because PandaMeter clears it itself when it ends.
    meterRunning_ = true;
    meter_ = StartRoutine(PandaMeter());
  }
}

void pandaSkill::Update() {
  iMarkScore = std::max(iMarkScore, MarkScoreFor(LevelManager::Instance().iPandaScore));
}

void pandaSkill::OnDestroy() {
  // Another instance may have published itself by now, and its reference must survive.
  if (action.get() == this) action.reset();
}

// The fill is drawn before the score advances, so a full meter is noticed one step after the shown
// score reaches the mark. With 50000 fed against a mark of 50000, 863 steps of 58 bring the score
// up and the 864th sets skillReady.
bool pandaSkill::MeterStep() {
  // Keeps the division below from dividing by zero.
  if (iMarkScore <= 0) iMarkScore = kDefaultMarkScore;
  float fraction = float(iNowScore) / float(iMarkScore);
  if (fraction >= 1) {
    skillReady = true;
    ShowPanda();
    fraction = 1;
  }
  UpdateFillAmout(fraction);
  if (skillReady) return false;
  // The last step is cut to land on the fed score: with 100 fed, the shown score goes 0, 58, 100.
  if (iNowScore < iScore) iNowScore = std::min(iNowScore + kScoreStep, iScore);
  return true;
}

engine::Routine pandaSkill::PandaMeter() {
  while (!skillReady) {
    co_await engine::Wait(0.1);
    if (!MeterStep()) break;
  }
  meterRunning_ = false;
}

void pandaSkill::MakeReady() {
  iScore = iNowScore = iMarkScore;
  skillReady = true;
  UpdateFillAmout(1);
  ShowPanda();
}

void pandaSkill::ShowPanda() {
  if (!isShow) return;
  // Spent even when the template or its parent is missing, so later calls do nothing until
  // HidePanda.
  isShow = false;
  if (!pandai_fx || !pandai_fx_pt) return;
  pandai_fxObj = engine::Instantiate(pandai_fx, pandai_fx_pt->transform());
  if (pandai_fxObj) pandai_fxObj->transform()->SetLocalPosition({0, 0, 0});
}

void pandaSkill::HidePanda() {
  if (pandai_fxObj) engine::Destroy(pandai_fxObj.get());
  pandai_fxObj.reset();
  isShow = true;
}

void pandaSkill::UpdateFillAmout(float fraction) {
  if (Scoreprogress) Scoreprogress->SetFillAmount(fraction);
}

void pandaSkill::ResetScore() {
  // Must come before the routine starts, since PandaMeter tests skillReady first and would end at
  // once.
  skillReady = false;
  iScore = 0;
  iNowScore = 0;
  HidePanda();
  // After MakeReady the old routine may still be in its 0.1 s wait. It then finds skillReady
  // cleared and carries on, so no new one is started.
  if (!meterRunning_ && LevelManager::Instance().iLevelIndex != 5) {
    meterRunning_ = true;
    meter_ = StartRoutine(PandaMeter());
  }
}

void pandaSkill::ClickPanda(bool on) {
  if (!on) {
    if (_pandaiicon_fx_anim) engine::Destroy(_pandaiicon_fx_anim.get());
    _pandaiicon_fx_anim.reset();
    return;
  }
  // Repeated calls with true keep the one live animation.
  if (_pandaiicon_fx_anim || !pandaiicon_fx_anim || !PandaPat) return;
  _pandaiicon_fx_anim = engine::Instantiate(pandaiicon_fx_anim, PandaPat->transform());
  if (_pandaiicon_fx_anim) _pandaiicon_fx_anim->transform()->SetLocalPosition({52, 60, 0});
}

// Adds 1000 to each order that Restore sets, so the light stays above the mount and the icon above
// the light.
void pandaSkill::Thehighest() {
  if (!pandai_fxObj) return;
  SetCanvasOrder(pandai_fx_pt.get(), 1100);
  SetCanvasOrder(PandaPat.get(), 1103);
  SetCanvasOrder(Child(pandai_fxObj.get(), "pandai_fx_light/fx_light"), 1102);
}

void pandaSkill::Restore() {
  if (!pandai_fxObj) return;
  SetCanvasOrder(pandai_fx_pt.get(), 100);
  SetCanvasOrder(PandaPat.get(), 103);
  SetCanvasOrder(Child(pandai_fxObj.get(), "pandai_fx_light/fx_light"), 102);
}

// ---- the icon's press feedback ------------------------------------------------------------------

void pandaSkillCon::Deserialize(const engine::Props& p) {
  // Any value other than 1 counts as DEFAULT.
  btnType = p.GetInt("btnType", 0) == 1 ? BTN_TYPE::NORMAL : BTN_TYPE::DEFAULT;
  if (p.Has("clickedSprite")) clickedSprite = p.GetSprite("clickedSprite");
}

void pandaSkillCon::Start() {
  render = gameObject()->GetComponent<engine::Image>();
  // Taken before a press can swap the sprite, as OnPointerUp puts this one back.
  if (render) defauleSprite = render->sprite();
}

void pandaSkillCon::Update() {
  // The icon's collider is found by the board's touch test, as the HUD's panda tap does.
  if (engine::Input::GetMouseButtonDown(0)) {
    CandySpawner* spawner = CandySpawner::spawn.get();
    engine::GameObject* hit =
        spawner ? spawner->CandyTouchChecker(engine::Input::mousePosition()) : nullptr;
    // Climbs from the icon through its parents, so a collider on the icon or on an ancestor
    // counts, but one on a child does not.
    for (engine::Transform* t = transform(); t && hit; t = t->parent())
      if (t->gameObject() == hit) {
        OnPointerDown();
        break;
      }
  }
  // Tested after the press, so a press and release within one frame still ends released. The
  // release may happen anywhere on the screen.
  if (pressed_ && engine::Input::GetMouseButtonUp(0)) OnPointerUp();
}

void pandaSkillCon::OnPointerDown() {
  // Set before the image test, so pressed() works without a picture too.
  pressed_ = true;
  if (!render) return;
  if (btnType == BTN_TYPE::NORMAL) {
    if (clickedSprite) render->SetSprite(clickedSprite);
  } else {
    render->SetColor(engine::Color{0.55f, 0.55f, 0.55f, 1});
  }
}

void pandaSkillCon::OnPointerUp() {
  pressed_ = false;
  if (!render) return;
  if (btnType == BTN_TYPE::NORMAL) {
    if (defauleSprite) render->SetSprite(defauleSprite);
  } else {
    render->SetColor(engine::Color::white());
  }
}

void fx_prop_rotation::FixedUpdate() {
  // A full turn takes 72 physics steps, whatever the frame rate.
  transform()->SetLocalRotationZ(transform()->localRotationZ() + 5);
}
