/*
 * Prepares a chosen level and decides whether it may start. Each opening or resume fills the panel
 * again from the level number in LevelManager, the "levelSelect" row and the stored stars, then
 * sets up the boosters. A press on Start goes through the lives test and ends either in the game
 * scene or in a panel that offers lives or a sale. The row lookup is shared with ReadyGoPanel,
 * which also advances the InToCount that StartChina reads and keeps the playTime written here.
 */
#include "level_panels/PlayPanel.h"

#include <ctime>
#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ConfigTable.h"
#include "foundation/DBKey.h"
#include "foundation/DataManager.h"
#include "foundation/GameController.h"
#include "foundation/InitGame.h"
#include "foundation/SceneManager.h"
#include "foundation/UserManager.h"
#include "foundation/Util.h"
#include "hud/GamePanelUI.h"
#include "hud/SkillPlayBtn.h"
#include "level/LevelManager.h"
#include "level_panels/ReadyGoPanel.h"
#include "ui/UI.h"

namespace {

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty: it would match at every position and
// the loop would not end.
void Replace(std::string& text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

std::string LocalStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y:%m:%d %H:%M:%S", &local);
  return buf;
}

}  // namespace

int PlayPanel::LevelSelectValue(int level, const char* column) {
  return ReadyGoPanel::LevelSelectValue(level, column);
}

// Works on its own copy of the text. For type 3 and iNumber 12, "Get %sBRstars" becomes "Get 12",
// a line break and "stars". A type outside the test keeps its "%s".
std::string PlayPanel::GoalText(std::string text, int type, int iNumber) {
  if (type < 6 || type == 7 || type == 8 || type == 9) Replace(text, "%s", std::to_string(iNumber));
  Replace(text, "BR", "\n");
  return text;
}

// Either condition is enough: with iCutLove 1 and a power of 0, the level still starts while
// getLoveInfinite is above 0.
bool PlayPanel::HasLife() {
  UserManager& user = UserManager::Instance();
  return user.getPower() >= user.iCutLove || user.getLoveInfinite() > 0;
}

void PlayPanel::InitUI() {
  try {
    panel = this;
    DataManager& dm = DataManager::Instance();
    dm.bHaoPin = false;
    dm.b_openGoolgeVideo = false;
    LevelManager& lm = LevelManager::Instance();
    // The corrected number is written back to LevelManager, so the title, the goal, the stars and
    // the level that follows all use the same level.
    if (lm.iLevelIndex <= 0) lm.iLevelIndex = 1;
    InitLanguageFont();
    const int stars = dm.GetDBKey(DBKey::LevelStar(lm.iLevelIndex), 0);
    engine::Image* star[3] = {detail.Star1_Image.get(), detail.Star2_Image.get(),
                              detail.Star3_Image.get()};
    // Stars are put out from index `stars` upward: a stored 1 leaves the first lit and disables
    // the second and third. A stored 3 skips the loop.
    if (stars >= 0 && stars <= 2)
      for (int k = stars; k < 3; ++k)
        if (star[k]) star[k]->SetEnabled(false);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string(" OnStart Play  err ") + e.what());
  }
  // Outside the try block, so the boosters are set up even when a missing row stopped the texts
  // and stars.
  InitSkill();
}

void PlayPanel::InitLanguageFont() {
  DataManager& dm = DataManager::Instance();
  const engine::Color white = engine::Color::white();
  const int level = LevelManager::Instance().iLevelIndex;
  dm.SetLanguageFont(detail.Common_Start_Text.get(), white, white, 0, "Common_Start", "Public");
  dm.SetLanguageFont(detail.Level_Interface_LevelS_Text.get(), white, white, 0,
                     "Level_Interface_Level", "Public");
  const int type = LevelSelectValue(level, "type");
  const std::string key = "Level_Type_" + std::to_string(type);
  dm.SetLanguageFont(detail.TextRemark_Text.get(), white, white, 0, key, "Public");
  // The table text still holds its "%s" and "BR" marks, so the finished goal text is set after the
  // font call, which works from the same key.
  if (engine::Text* remark = detail.TextRemark_Text.get())
    remark->SetText(GoalText(dm.LanguageText(key), type, LevelSelectValue(level, "iNumber")));
  if (engine::Text* title = detail.Level_Interface_LevelS_Text.get())
    title->SetText(GamePanelUI::LevelCaption(level));
}

void PlayPanel::InitSkill() {
  engine::Transform* father = transform()->Find("bg/SkillFather");
  if (!father) return;
  for (int index = 9; index <= 11; ++index) {
    // Booster indices 9, 10 and 11 belong to the objects numbered 1, 2 and 3.
    engine::Transform* t = father->Find("S_SkillPlayButton" + std::to_string(index - 8));
    if (!t) continue;
    if (SkillPlayBtn* button = t->gameObject()->GetComponent<SkillPlayBtn>()) {
      // Guarded button by button: a fault in one is logged and the next ones are still set up.
      try {
        button->InitSkill(index);
      } catch (const std::exception& e) {
        engine::Log::Error(std::string("UI error :") + e.what());
      }
    }
  }
}

void PlayPanel::OnStartButton() {
  if (InitGame::isChina) {
    StartChina();
    return;
  }
  if (GameController* gc = GameController::Instance.get()) {
    // "0" marks a field as not yet filled; ReadyGoPanel tests playTime for it.
    gc->playTime = gc->startTime = gc->endTime = gc->isWin = gc->move = gc->star = "0";
    gc->order.clear();
    gc->inProps.clear();
    // Stamped at the press, even if the lives test then fails. ReadyGoPanel::InitUI finds a value
    // other than "0", keeps it and adds only startTime.
    gc->playTime = LocalStamp();
  }
  if (!HasLife()) {
    // The player is told why the level does not start, and is offered the lives shop: its
    // refill (or the gold shop when gold is short) is the way on besides waiting.
    if (GameController* gc = GameController::Instance.get()) {
      try {
        gc->ShowToast(DataManager::Instance().LanguageText("PLAY_NO_LIVES"));
      } catch (const std::exception& e) {
        engine::Log::Warning(std::string("PlayPanel: no text for PLAY_NO_LIVES: ") + e.what());
      }
    }
    UI::Instance().OpenPanel(UIPanelType::BuyLives);
    return;
  }
  UI::Instance().ClosePanel(true, false);
  SceneManager::Instance().ChangeScene(EnumSceneType::GameScene);
}

// The China edition's start (a build of its own store): without a life the lives sale (at most
// four times a day), then the China lives panel; every third level start from passed level 20
// the booster sale, which leads into the level when it closes; the scene changes with the panel
// still up.
void PlayPanel::StartChina() {
  DataManager& dm = DataManager::Instance();
  if (!HasLife()) {
    // The day is part of the key, so a new day starts again from 0. Stored counts 0 to 3 open the
    // sale and become 1 to 4; the fifth press without a life that day gets the lives panel.
    const std::string key = "DB_OPenSaleKey4" + Util::GetNowTime_Day();
    const int opened = dm.GetDBKey(key, 0);
    if (opened < 4) {
      dm.SaveDBKey(key, opened + 1);
      dm.iSaleKey = 4;
      UI::Instance().OpenPanel(UIPanelType::SaleChina);
    } else {
      engine::Log::Info("Call_PlayGame ======  3");
      UI::Instance().OpenPanel(UIPanelType::BuyLivesChina);
    }
    return;
  }
  // ReadyGoPanel::InitUI adds one for each start banner. At 3 the count starts over even when the
  // passed level is below 20, in which case the level simply starts.
  if (dm.InToCount == 3) {
    dm.InToCount = 0;
    if (UserManager::Instance().iNowPassLevelID >= 20) {
      dm.OpenSaleChina = true;
      // The whole "or" chain is the condition: 8 when at least one of the three boosters is
      // selected, 6 when none is.
      dm.iSaleKey = dm.bSelectPlaySkill1 || dm.bSelectPlaySkill2 || dm.bSelectPlaySkill3 ? 8 : 6;
      UI::Instance().OpenPanel(UIPanelType::SaleChina);
      return;
    }
  }
  SceneManager::Instance().ChangeScene(EnumSceneType::GameScene);
}
