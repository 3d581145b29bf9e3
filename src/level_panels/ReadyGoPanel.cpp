/*
 * Shows the goal of a level for a short time and then hands the board over to the player. InitUI
 * fills the text, starts the timed close and stamps the start time; IEClose waits, marks the level
 * as started, closes the panel and sets off the curtains and the tutorial. OnExit starts the
 * separate tutorial hint for levels listed in the guide table. The static lookup of a level's row
 * also serves PlayPanel, so a change to the variant rule shows in both panels.
 */
#include "level_panels/ReadyGoPanel.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/res/Props.h"
#include "engine/services/Clock.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "foundation/ConfigTable.h"
#include "foundation/DataManager.h"
#include "foundation/GameController.h"
#include "foundation/SoundController.h"
#include "hud/GamePanelUI.h"
#include "hud/Guide.h"
#include "level/LevelManager.h"
#include "level/PassLevel.h"
#include "ui/UI.h"

namespace {

using engine::Ease;
using engine::Ref;
namespace tw = engine::tween;

void PlaySound(const char* key) {
  if (SoundController* sound = SoundController::Sound.get()) sound->playNow(key);
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// The HUD's side curtains and the tutorial's two starts, on the objects that have them: a
// start that is a timed routine runs on its own object.
template <typename Hud>
void OpenCurtains(Hud* hud) {
  // The test depends on the template parameter, so a HUD type without this method compiles to an
  // empty function instead of an error.
  if constexpr (requires { hud->Playlianzi(); }) {
    if (hud) hud->Playlianzi();
  }
}

template <typename Tutorial>
void StartTutorial(Tutorial* guide) {
  // The timed form is tested first: a StartGuide that returns a routine would also pass the plain
  // test below, and would then be called without being handed to StartRoutine.
  if constexpr (requires { guide->StartRoutine(guide->StartGuide()); }) {
    if (guide) guide->StartRoutine(guide->StartGuide());
  } else if constexpr (requires { guide->StartGuide(); }) {
    if (guide) guide->StartGuide();
  }
}

template <typename Tutorial>
void StartHint(Tutorial* guide) {
  if constexpr (requires { guide->StartRoutine(guide->StartGuide2()); }) {
    if (guide) guide->StartRoutine(guide->StartGuide2());
  } else if constexpr (requires { guide->StartGuide2(); }) {
    if (guide) guide->StartGuide2();
  }
}

}  // namespace

void ReadyGoPanel::Deserialize(const engine::Props& p) {
  BasePanel::Deserialize(p);
  iCloseTime = p.GetFloat("iCloseTime", 1.0f);
  // When the property is absent, InitLanguageFont takes the label from the generated details
  // instead.
  if (p.Has("TextRemark")) TextRemark = p.GetComponent<engine::Text>("TextRemark");
}

int ReadyGoPanel::LevelSelectValue(int lv, std::string_view column) {
  DataManager& dm = DataManager::Instance();
  const std::string key = std::to_string(lv);
  // The plain row is looked up first even when the variant row replaces it, so a level with a "_1"
  // row needs its plain row too.
  const ConfigTable::Row* row = &dm.dDataLevelSelect[key];
  // The two settings cover separate ranges. Level 30 reads row "30_1" when "DB_Level_Type" is 2,
  // whatever "DB_Level_10_Type" holds; a level above 100 stays on its plain row.
  const bool variant = (dm.GetDBKey("DB_Level_10_Type", 0) == 2 && lv < 26) ||
                       (dm.GetDBKey("DB_Level_Type", 0) == 2 && lv > 25 && lv <= 100);
  if (variant) row = &dm.dDataLevelSelect[key + "_1"];
  return ConfigTable::ToInt((*row)[column]);
}

std::string ReadyGoPanel::GoalText(int lv) {
  const int type = LevelSelectValue(lv, "type");
  std::string text = DataManager::Instance().LanguageText("Level_Type_" + std::to_string(type));
  if (type < 6 || type == 7 || type == 9)
    ReplaceAll(text, "%s", std::to_string(LevelSelectValue(lv, "iNumber")));
  ReplaceAll(text, "BR", "\n");
  return text;
}

void ReadyGoPanel::InitLanguageFont() {
  if (!TextRemark) TextRemark = detail.TextRemark_Text;
  const int lv = LevelManager::Instance().iLevelIndex;
  const int type = LevelSelectValue(lv, "type");
  DataManager& dm = DataManager::Instance();
  // A colour list that is too short gives white instead of a read past its end.
  auto colour = [&dm](size_t i) {
    return i < dm.LanguageColor.size() ? dm.LanguageColor[i] : engine::Color::white();
  };
  dm.SetLanguageFont(TextRemark.get(), colour(0), colour(2), 0,
                     "Level_Type_" + std::to_string(type), "Public");
  if (TextRemark) TextRemark->SetText(GoalText(lv));
}

void ReadyGoPanel::InitUI() {
  panel = this;
  // Counted once per banner; PlayPanel::StartChina reads the count to time its sale and sets it
  // back to 0.
  DataManager::Instance().InToCount += 1;
  PlaySound("ui_infoboard_in");
  try {
    InitLanguageFont();
  } catch (const std::exception& e) {
    // Play must still open: the banner shows no goal text and closes after its time.
    engine::Log::Error(std::string("UI error :") + e.what());
  }
  // Started outside the try block, because this routine is what closes the banner and lets the
  // level begin.
  StartRoutine(IEClose());
  if (GameController* gc = GameController::Instance.get()) {
    const std::string now = engine::Clock::LocalTimeText();
    // A start from PlayPanel has already stamped playTime; only a level entered with the field
    // still "0" takes the banner's time for both fields.
    if (gc->playTime == "0") gc->playTime = now;
    gc->startTime = now;
  }
}

engine::Routine ReadyGoPanel::IEClose() {
  co_await engine::Wait(iCloseTime);
  // The flag is checked after the wait, so a banner already marked as closed is not closed again
  // and does not start the tutorial a second time.
  if (bClose) co_return;
  bClose = true;
  PassLevel::isLevelStart = true;
  PlaySound("ui_infoboard_out");
  // Nothing after this call reads the banner's own members; the curtains and the tutorial are
  // reached through their own static references.
  UI::Instance().ClosePanel(true, false);
  OpenCurtains(GamePanelUI::action.get());
  if (LevelManager::Instance().isOpenGuide) StartTutorial(Guide::action.get());
}

engine::Routine ReadyGoPanel::OnEnter() {
  return EnterByDrop(0.18f);
}

void ReadyGoPanel::OnExitBase(bool isShowExit, bool closeMsk) {
  ExitBySlide(isShowExit, closeMsk, 1, 0.2f);
}

void ReadyGoPanel::OnExit() {
  const int lv = LevelManager::Instance().iLevelIndex;
  // The hint depends on the level having a row in the guide table, while the tutorial in IEClose
  // depends on isOpenGuide, so either can run without the other.
  if (DataManager::Instance().dDataGameGuide.Contains(std::to_string(lv)))
    StartHint(Guide::action.get());
}
