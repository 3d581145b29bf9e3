/*
 * Lets one tile of a seven-day cycle be signed per day and pays its reward. InitUI fixes the day
 * in nowTime, ReadCycle turns the stored keys into a today flag and a count, and InitDay draws the
 * tiles from them. Continue offers all seven days to ClickSign, which accepts the one after the
 * count, stores the flag and count and hands over to RewardID. InitData has to run after nowTime
 * is set and before InitDay. Signing changes the stored keys but not the two fields read from
 * them.
 */
#include "meta/SignPanel.h"

#include <exception>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/res/Props.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ConfigTable.h"
#include "foundation/DataManager.h"
#include "foundation/SoundController.h"
#include "foundation/Util.h"
#include "level_panels/PanelTexts.h"
#include "map/LevelSceneUI.h"
#include "map/MapController.h"
#include "meta/MetaGrant.h"
#include "ui/BaseUIAnimation.h"
#include "ui/UI.h"

namespace {

constexpr const char* kSigned = "DB_GGQianDaoBooL";
constexpr const char* kCount = "DB_GGQianDaoCount";
constexpr const char* kRewarded = "DB_Sgin_";

engine::GameObject* Child(engine::GameObject* go, const char* path) {
  if (!go) return nullptr;
  engine::Transform* t = go->transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}

void SetLabel(engine::GameObject* tile, const char* path, const std::string& text) {
  if (engine::GameObject* go = Child(tile, path))
    if (auto* label = go->GetComponent<engine::Text>()) label->SetText(text);
}

void SetIcon(engine::GameObject* tile, const char* path, const std::string& id) {
  if (engine::GameObject* go = Child(tile, path))
    if (auto* img = go->GetComponent<engine::Image>())
      if (auto sprite = Util::GetResourcesSprite("Img/ShowIcon/boosters_icon_" + id, 0, 0))
        img->SetSprite(sprite);
}

void Trigger(engine::GameObject* tile, const char* name) {
  if (!tile) return;
  if (auto* anim = tile->GetComponent<engine::Animator>()) anim->SetTrigger(name);
}

}  // namespace

void SignPanel::Deserialize(const engine::Props& p) {
  BasePanel::Deserialize(p);
  title = p.GetComponent<engine::Text>("title");
  SignIn = p.GetComponent<engine::Text>("SignIn");
  for (engine::Text* t : p.GetComponents<engine::Text>("ContinueText"))
    ContinueText.emplace_back(t);
  SignObl = p.GetObject("SignObl");
}

SignPanel::Cycle SignPanel::ReadCycle(const std::string& today, const std::string& yesterday) {
  DataManager& dm = DataManager::Instance();
  Cycle c;
  c.signedToday = dm.GetDBKey(kSigned + today, 0);
  // A gap breaks the cycle: with a count of 3 last signed two days ago, both flags read 0, the
  // stored count becomes 0 and tile 1 is next. A day already signed keeps its count whatever
  // yesterday was.
  if (c.signedToday == 0 && dm.GetDBKey(kSigned + yesterday, 0) == 0) dm.SaveDBKey(kCount, 0);
  c.count = dm.GetDBKey(kCount, 0);
  // ClickSign stores 0 after day 7, so a count of 0 with today signed means that day 7 was signed
  // today. The panel then works with 6, which puts CurrentTile on 7 and ticks the first six tiles.
  if (c.count == 0 && c.signedToday != 0) c.count = 6;
  return c;
}

std::vector<std::pair<int, int>> SignPanel::DayRewards(int day) {
  const ConfigTable::Row& row = DataManager::Instance().dDataSign[std::to_string(day)];
  const std::string& icons = row["icon"];
  const std::string& counts = row["inumber1"];
  std::vector<std::pair<int, int>> out;
  // Days 1 to 6 hold plain numbers; day 7 packs its lists with '|', icons and counts matched by
  // position, and entries past the third are ignored.
  if (day != 7) {
    out.emplace_back(ConfigTable::ToInt(icons), ConfigTable::ToInt(counts));
    return out;
  }
  const std::vector<std::string> ids = meta_grant::SplitBar(icons);
  const std::vector<std::string> nums = meta_grant::SplitBar(counts);
  if (ids.size() < 3 || nums.size() < 3)
    throw std::invalid_argument("Data/Sign row 7 needs three rewards in \"icon\" and \"inumber1\"");
  for (size_t i = 0; i < 3; ++i)
    out.emplace_back(ConfigTable::ToInt(ids[i]), ConfigTable::ToInt(nums[i]));
  return out;
}

engine::GameObject* SignPanel::Tile(int day) const {
  const std::string name = "btn" + std::to_string(day);
  return Child(SignObl.get(), name.c_str());
}

void SignPanel::InitUI() {
  panel = this;
  nowTime = Util::GetNowTime_Day();
  InitData();
  InitDay();
  InitLanguageFont();
}

void SignPanel::InitData() {
  const Cycle c = ReadCycle(nowTime, Util::GetLast_Day());
  iNowQiandao = c.signedToday;
  iNowQiandaoCount = c.count;
}

void SignPanel::InitDay() {
  DataManager& dm = DataManager::Instance();
  // With today signed, the field can be 6 for two reasons. Day 6 signed today has 6 in the store
  // too and leaves tile 7 unticked; day 7 signed today has 0 there and gets its tick.
  if (iNowQiandaoCount == 6 && dm.GetDBKey(kCount, 0) != 6 && iNowQiandao != 0)
    if (engine::GameObject* ok = Child(Tile(7), "ok")) ok->SetActive(true);
  for (int d = 1; d <= 7; ++d) {
    engine::GameObject* tile = Tile(d);
    const ConfigTable::Row& row = dm.dDataSign[std::to_string(d)];
    if (d < 7) {
      if (iNowQiandaoCount >= d)
        if (engine::GameObject* ok = Child(tile, "ok")) ok->SetActive(true);
      SetLabel(tile, "num", "x" + row["inumber1"]);
      SetIcon(tile, "Image", row["icon"]);
    } else {
      const std::vector<std::string> nums = meta_grant::SplitBar(row["inumber1"]);
      const std::vector<std::string> ids = meta_grant::SplitBar(row["icon"]);
      if (nums.size() < 2 || ids.size() < 2)
        throw std::invalid_argument("Data/Sign row 7 needs its rewards split by '|'");
      // This tile shows the first two rewards, while DayRewards returns three.
      SetLabel(tile, "num1", "x" + nums[0]);
      SetLabel(tile, "num2", "x" + nums[1]);
      SetIcon(tile, "Image1", ids[0]);
      SetIcon(tile, "Image2", ids[1]);
    }
  }
  engine::GameObject* current = Tile(CurrentTile(iNowQiandaoCount));
  if (iNowQiandao == 0) {
    Trigger(current, "add");
  } else if (detail.Continue_Button_Button) {
    detail.Continue_Button_Button->gameObject()->SetActive(false);
  }
}

void SignPanel::InitLanguageFont() {
  panel_texts::Set(title.get(), "Sign", "SignPanel");
  panel_texts::Set(SignIn.get(), "Sign_In", "SignPanel");
  // Labels are matched by their order in the template: index 0 takes "Sign_Day1", index 6
  // "Sign_Day7".
  for (size_t i = 0; i < ContinueText.size() && i < 7; ++i)
    panel_texts::Set(ContinueText[i].get(), "Sign_Day" + std::to_string(i + 1), "SignPanel");
}

void SignPanel::OnContinue_Button() {
  StartRoutine(Continue());
}

engine::Routine SignPanel::Continue() {
  co_await engine::Wait(DataManager::btnAnimationTime);
  try {
    // At most one call signs: with a count of 2, days 1 and 2 fail the test, day 3 signs, and the
    // flag it stores turns the rest away.
    for (int d = 1; d <= 7; ++d) ClickSign(d);
  } catch (const std::exception& e) {
    // A broken "Sign" row ends the signing here; the panel stays open.
    engine::Log::Error(std::string("UI error :") + e.what());
    co_return;
  }
  co_await engine::Wait(3.0);
  DataManager::Instance().bOpenSign = true;
  UI::Instance().ClosePanel(true, false);
}

void SignPanel::ClickSign(int iDay) {
  DataManager& dm = DataManager::Instance();
  // The flag is read from the store, since iNowQiandao keeps the value from the panel's start; a
  // second press therefore signs nothing.
  if (dm.GetDBKey(kSigned + nowTime, 0) == 1 || iDay != iNowQiandaoCount + 1) return;
  dm.SaveDBKey(kSigned + nowTime, 1);
  if (SoundController* sound = SoundController::Sound) sound->playNow("ui_reward_7days");
  engine::GameObject* tile = Tile(iDay);
  if (engine::GameObject* ok = Child(tile, "ok")) {
    ok->SetActive(true);
    if (engine::GameObject* stamp = Child(ok, "Image (1)")) {
      // The punch swings around the current scale, so the stamp is put at full size first.
      stamp->transform()->SetLocalScale({1, 1, 1});
      engine::tween::DoPunchScale(stamp->transform(), {0.2f, 0.2f, 1}, 1.0f, 5, 0.7f)
          ->SetTarget(stamp->transform());
    }
  }
  dm.SaveDBKey(kCount, iNowQiandaoCount + 1);
  // Day 7 writes 7 and at once 0, so the count at rest stays within 0 to 6.
  if (iDay == 7) dm.SaveDBKey(kCount, 0);
  if (detail.Continue_Button_Button) detail.Continue_Button_Button->gameObject()->SetActive(false);
  Trigger(tile, "none");
  RewardID(iDay);
}

void SignPanel::RewardID(int iDay) {
  // The two lists run in parallel, one entry per reward, so that a day 7 signing is shown as one
  // group of three.
  std::vector<int> ids, counts;
  for (const auto& [id, count] : DayRewards(iDay)) {
    meta_grant::SendReward(id, count);
    ids.push_back(id);
    counts.push_back(count);
  }
  if (BaseUIAnimation* anim = BaseUIAnimation::action) anim->ShowProp(ids, counts, gameObject());
  DataManager::Instance().SaveDBKey(kRewarded + nowTime, 1);
  if (LevelSceneUI* hud = LevelSceneUI::action) {
    hud->RefreshUI();
    if (hud->SignHongdian) hud->SignHongdian->SetActive(false);
  }
}
