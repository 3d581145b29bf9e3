/*
 * Chooses the gift when the panel starts and grants it when the button is pressed, with RewardID
 * carrying the choice between the two. The press reads the clock afresh, so the count and the
 * claim key follow the window at that moment.
 */
#include "shop/FreeDropsChinaPanel.h"

#include <string>

#include "engine/res/Resources.h"
#include "engine/services/Clock.h"
#include "engine/services/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/DataManager.h"
#include "foundation/Util.h"
#include "map/LevelSceneUI.h"
#include "shop/ChinaRules.h"
#include "ui/BaseUIAnimation.h"
#include "ui/UI.h"

namespace {
void ShowIcon(engine::Image* image, int id) {
  if (!image) return;
  if (auto sprite =
          engine::Resources::TryLoadSprite("Img/ShowIcon/boosters_icon_" + std::to_string(id)))
    image->SetSprite(sprite);
}
}  // namespace

void FreeDropsChinaPanel::InitUI() {
  panel = this;
  const double t = engine::Clock::TimeOfDaySeconds();
  if (china_rules::InNoonWindow(t)) {
    RewardID = 13;
    if (detail.TextCount_Text) detail.TextCount_Text->SetText("x2");
    ShowIcon(detail.OpenSkillImg_Image.get(), RewardID);
  } else if (china_rules::InEveningWindow(t)) {
    // The upper bound is excluded, so the draw is 1 to 99: 20 gives item 9, 21 gives item 10, 41
    // gives item 11, which makes 20, 20 and 59 chances in 99.
    RewardID = china_rules::EveningItem(engine::Random::Range(1, 100));
    ShowIcon(detail.OpenSkillImg_Image.get(), RewardID);
  }
}

void FreeDropsChinaPanel::OnRetrytBtn() {
  DataManager& dm = DataManager::Instance();
  const double t = engine::Clock::TimeOfDaySeconds();
  const std::string d = Util::getInterNetTime();
  auto claim = [&](const std::string& key, int count) {
    if (dm.GetDBKey(key, 0) != 0) return;
    // The flag is stored before the grant, so a second press for the same window and date finds it
    // set and gives nothing.
    dm.SaveDBKey(key, 1);
    china_rules::GrantItemNoShow(RewardID, count);
    if (BaseUIAnimation::action) BaseUIAnimation::action->ShowProp({RewardID}, {count});
  };
  if (china_rules::InNoonWindow(t)) claim(china_rules::NoonKey(d), 2);
  if (china_rules::InEveningWindow(t)) claim(china_rules::EveningKey(d), 1);
  if (LevelSceneUI* hud = LevelSceneUI::action.get()) hud->ResBtnChina();
  UI::Instance().ClosePanel(true, false);
}
