#pragma once
// The start banner (stack panel ReadyGo), opened by the level rules when a level scene starts:
// the level's goal text for iCloseTime (1.0 s), then it closes itself, and its closing is the
// moment play begins. While the banner is alive the HUD refuses to pause (it tests `panel`).
//
// Set-up (InitUI): panel = this, DataManager InToCount + 1, the sound "ui_infoboard_in", the
// goal text (GoalText), IEClose, and the analytics record's playTime (when still "0") and
// startTime. A goal text that cannot be made (no "levelSelect" row, no language text) is logged
// as "UI error :" and the banner still closes after its time, so play opens all the same.
//
// Closing (IEClose, once): PassLevel isLevelStart, "ui_infoboard_out", the banner's exit, the
// HUD's curtains, and the level's tutorial when the level file asks for one
// (LevelManager isOpenGuide). When the banner is gone (OnExit) a level with a "GameGuide" row
// gets its hint panel. The HUD and the tutorial are called only while they exist.
//
// Slides: after 0.1 s it drops to -30 in 0.18 s, 13 in 0.12 s and 0 in 0.11 s (OutQuad each);
// its exit rises to 30 in 0.1 s (OutQuad) and falls to minus one screen height in 0.2 s
// (InQuad).

#include <string>
#include <string_view>

#include "ReadyGoPanelBase.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Props;
class Text;
}  // namespace engine

class ReadyGoPanel : public ReadyGoPanelBase {
 public:
  const char* typeName() const override { return "ReadyGoPanel"; }
  // Template properties: those of BasePanel, "iCloseTime" (seconds, 1.0 when absent) and
  // "TextRemark" (node path of the goal text; the bound "TextRemark" node when absent).
  void Deserialize(const engine::Props& p);

  engine::Routine OnEnter() override;
  void OnExitBase(bool isShowExit, bool closeMsk) override;
  void OnExit() override;
  void OnUpdate() override {}
  void InitUI() override;

  // Sets TextRemark to GoalText of the current level.
  void InitLanguageFont();
  // Waits iCloseTime; then, once: the closing step above.
  engine::Routine IEClose();

  // A column of the level's "levelSelect" row: the row keyed by the level, or the one keyed by
  // the level followed by "_1" when ("DB_Level_10_Type" is 2 and lv < 26) or ("DB_Level_Type"
  // is 2 and 25 < lv <= 100). The plain row must exist in either case. TableLookupError for a
  // missing row or column, std::invalid_argument for a cell that is no whole number.
  static int LevelSelectValue(int lv, std::string_view column);
  // The banner's goal text of a level: the language text of "Level_Type_" + type, every "%s"
  // replaced by "iNumber" when type < 6 or type is 7 or 9 (type 8 keeps its "%s"), every "BR"
  // a line break.
  static std::string GoalText(int lv);

  // The live banner; set at set-up and never cleared (a destroyed banner reads null).
  static inline engine::Ref<ReadyGoPanel> panel;
  engine::Ref<engine::Text> TextRemark;
  float iCloseTime = 1.0f;
  bool bClose = false;
};
