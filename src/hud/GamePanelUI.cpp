#include "hud/GamePanelUI.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/res/Props.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/GameTypes.h"
#include "level/LevelManager.h"
#include "level/PassLevel.h"
#include "shop/LoseBuyStepPanel.h"
#include "ui/UI.h"

namespace {

bool IsWolfLevel() {
  return LevelManager::Instance().levelTpye == LevelsType::WOLF;
}

}  // namespace

void GamePanelUI::Deserialize(const engine::Props& p) {
  GameScoreText = p.GetComponent<engine::Text>("GameScoreText");
  imovetext = p.GetComponent<engine::Text>("imovetext");
  Moves_Img = p.GetObject("Moves_Img");
  iSprite_Num = p.GetObject("iSprite_Num");
  Scoreprogress = p.GetComponent<engine::Image>("Scoreprogress");
  star1 = p.GetComponent<engine::Image>("star1");
  star2 = p.GetComponent<engine::Image>("star2");
  star3 = p.GetComponent<engine::Image>("star3");
  if (engine::GameObject* bar = p.GetObject("img_buttom")) img_buttom = bar->transform();
  left = p.GetObject("left");
  right = p.GetObject("right");
  topbgimage = p.GetObject("topbgimage");
  animator = p.GetComponent<engine::Animator>("animator");
  Skill1_Btn = p.GetComponent<engine::Button>("Skill1_Btn");
  Skill2_Btn = p.GetComponent<engine::Button>("Skill2_Btn");
  Skill3_Btn = p.GetComponent<engine::Button>("Skill3_Btn");
  Skill4_Btn = p.GetComponent<engine::Button>("Skill4_Btn");
  Skill5_Btn = p.GetComponent<engine::Button>("Skill5_Btn");
}

// ---- set-up ------------------------------------------------------------------------------

void GamePanelUI::_Start() {
  if (img_buttom) {
    engine::Vector3 at = img_buttom->localPosition();
    at.y -= 80;
    img_buttom->SetLocalPosition(at);
    _img_buttom = at;
  }
  const LevelManager& lm = LevelManager::Instance();
  if ((IsWolfLevel() || lm.ObjTarget.size() == 1) && Moves_Img) engine::Destroy(Moves_Img);
}

// ---- star bar ----------------------------------------------------------------------------

float GamePanelUI::ScoreBarFill(int iStar, float p) {
  switch (iStar) {
    case 1:
      return 0.2f + 0.45f * p;
    case 2:
      return 0.65f + 0.25f * p;
    case 3:
      return std::min(1.0f, 0.9f + 0.1f * p);
    default:
      return 0.2f * p - 0.1f;
  }
}

engine::Image* GamePanelUI::StarImage(int k) const {
  switch (k) {
    case 1:
      return star1;
    case 2:
      return star2;
    case 3:
      return star3;
    default:
      return nullptr;
  }
}

void GamePanelUI::LightStar(int k) {
  bool& flag = starFlag[size_t(k - 1)];
  if (!flag) return;
  flag = false;
  if (engine::Image* img = StarImage(k)) img->SetEnabled(true);
}

void GamePanelUI::UpdateScoreprogressUI(int iStar, float iProgress) {
  const int stars = iStar >= 1 && iStar <= 3 ? iStar : 0;
  for (int k = 1; k <= 3; ++k) {
    if (k <= stars)
      LightStar(k);
    else if (engine::Image* img = StarImage(k))
      img->SetEnabled(false);
  }
  if (Scoreprogress) Scoreprogress->SetFillAmount(ScoreBarFill(stars, iProgress));
}

// ---- moves ---------------------------------------------------------------------------------

void GamePanelUI::_SetMovesText(int n) {
  shownMoves_ = std::max(n, 0);
  if (imovetext) imovetext->SetText(std::to_string(shownMoves_));
  if (n <= 0) StartRoutine(OpenResultUI());
}

void GamePanelUI::SetMovesView(int imovie, float dtime) {
  if (dtime > 0.1f)
    StartRoutine(IESetMovesView(imovie, dtime));
  else
    _SetMovesText(imovie);
}

engine::Routine GamePanelUI::IESetMovesView(int moves, float delay) {
  co_await engine::Wait(delay);
  _SetMovesText(moves);
}

void GamePanelUI::HideNumber() {
  if (!iSprite_Num) return;
  iSprite_Num->SetActive(false);
  if (engine::GameObject* parent = iSprite_Num->parent()) parent->SetActive(false);
}

engine::Routine GamePanelUI::HideNumberAfter(float dtime) {
  co_await engine::Wait(dtime);
  if (IsWolfLevel()) HideNumber();
}

void GamePanelUI::SetSprite_Num(int /*ispNumber*/, float dtime) {
  if (dtime > 0.1f) {
    StartRoutine(HideNumberAfter(dtime));
    return;
  }
  if (IsWolfLevel()) HideNumber();
}

void GamePanelUI::DescMoves_Img() {
  if (Moves_Img) engine::Destroy(Moves_Img);
}

// ---- end of moves --------------------------------------------------------------------------

engine::Routine GamePanelUI::OpenResultUI() {
  co_await engine::Wait(0.1);
  if (PassLevel::isWinFlag) co_return;
  StartRoutine(Open_LoseBuyStepUI());
}

engine::Routine GamePanelUI::Open_LoseBuyStepUI() {
  co_await engine::Wait(0.01);
  co_await engine::Wait(0.2);  // one look at the board: nothing can keep it busy yet
  if (LevelManager::iNowMove > 0 || PassLevel::isWinFlag || isOpenLoseBuyStep) co_return;
  isOpenLoseBuyStep = true;
  if (LevelManager::iNowMove <= 0 && !LoseBuyStepPanel::panel)
    UI::Instance().OpenPanel(UIPanelType::LoseBuyStep);
}

// ---- boosters ------------------------------------------------------------------------------

engine::Button* GamePanelUI::SkillButton(int index) const {
  switch (index) {
    case 1:
      return Skill1_Btn;
    case 2:
      return Skill4_Btn;
    case 3:
      return Skill3_Btn;
    case 4:
      return Skill2_Btn;
    case 5:
      return Skill5_Btn;
    default:
      return nullptr;
  }
}

void GamePanelUI::unSkill(int index) {
  if (engine::Button* btn = SkillButton(index)) btn->SetInteractable(true);
}
