/*
 * Shows one challenge slot with its progress and rewards, and lets the player claim it or pay gold
 * to swap it. Awake sets the day text that both buttons build their keys from, so it has to run
 * before them. InitObj fills the view and sets brewardok, without which Btn1 pays nothing. Both
 * buttons update the stored slot first and then call InitObj to show its new challenge, though
 * Btn1 destroys the object when the slot stays empty.
 */
#include "meta/ChallengeObj.h"

#include <exception>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/res/Props.h"
#include "engine/services/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "foundation/ConfigTable.h"
#include "foundation/DBKey.h"
#include "foundation/DataManager.h"
#include "foundation/InitGame.h"
#include "foundation/SoundController.h"
#include "foundation/UserManager.h"
#include "foundation/Util.h"
#include "level_panels/PanelTexts.h"
#include "map/LevelSceneUI.h"
#include "map/MapController.h"
#include "meta/ChallengePanel.h"
#include "meta/MetaGrant.h"
#include "ui/BaseUIAnimation.h"
#include "ui/UI.h"

namespace {

constexpr const char* kSkipDay = "DB_ChallengeRes";

void Click() {
  if (SoundController* sound = SoundController::Sound) sound->playNow("button");
}

const ConfigTable::Row& RowOf(int id) {
  return DataManager::Instance().dDataChallenge[std::to_string(id)];
}

// The kind of an occupied slot's challenge, or "" for an empty slot or an unknown id.
std::string KindOf(int id) {
  if (id <= 0) return {};
  // Find gives null for an id without a row, which SkipCandidate relies on when it tries ids that
  // may not exist.
  const ConfigTable::Row* row = DataManager::Instance().dDataChallenge.Find(std::to_string(id));
  const std::string* kind = row ? row->Find("titlekey") : nullptr;
  return kind ? *kind : std::string();
}

void Wire(engine::GameObject* button, void (ChallengeObj::*handler)(), ChallengeObj* self) {
  if (!button) return;
  auto* b = button->GetComponent<engine::Button>();
  if (!b) return;
  // The listener holds a Ref and tests it, since the object can be destroyed while the button
  // still knows the handler.
  b->onClick.AddListener([ref = engine::Ref<ChallengeObj>(self), handler] {
    if (ref) (ref.get()->*handler)();
  });
}

}  // namespace

void ChallengeObj::Deserialize(const engine::Props& p) {
  objTitle = p.GetComponent<engine::Text>("objTitle");
  objTitle2 = p.GetComponent<engine::Text>("objTitle2");
  imglineText = p.GetComponent<engine::Text>("imglineText");
  btn1text = p.GetComponent<engine::Text>("btn1text");
  btn2text = p.GetComponent<engine::Text>("btn2text");
  btn3text = p.GetComponent<engine::Text>("btn3text");
  H24Text = p.GetComponent<engine::Text>("H24Text");
  objImg = p.GetComponent<engine::Image>("objImg");
  imgline = p.GetComponent<engine::Image>("imgline");
  btn2Obj = p.GetComponent<engine::Image>("btn2Obj");
  ClaimButton = p.GetComponent<engine::Image>("ClaimButton");
  reward = p.GetObject("reward");
  jiesuo = p.GetObject("jiesuo");
  btn2Sp = p.GetSprite("btn2Sp");
}

void ChallengeObj::Awake() {
  // Read once and kept, so the skip key and the claim key of this object use the same day for as
  // long as it lives.
  stimetemp = Util::GetNowTime_Day();
  if (DataManager::Instance().GetDBKey(kSkipDay + stimetemp, 0) == 1) Resbtn2();
  if (ClaimButton) Wire(ClaimButton->gameObject(), &ChallengeObj::Btn1, this);
  if (btn2Obj) Wire(btn2Obj->gameObject(), &ChallengeObj::Btn2, this);
}

void ChallengeObj::InitObj(int indexID, int slot) {
  iNowID = indexID;
  // The same object is reused for the next challenge, which must not inherit the claimable state
  // of the last one.
  brewardok = false;
  index = slot;
  const ConfigTable::Row& row = RowOf(indexID);
  const std::string& kind = row["titlekey"];
  const std::string& number = row["number"];
  if (objTitle) objTitle->SetText(row["title"]);
  InitLanguageFont(indexID);
  if (objImg)
    if (auto sprite = Util::GetResourcesSprite("Img/challenge/" + row["icon"], 0, 0))
      objImg->SetSprite(sprite);
  DataManager& dm = DataManager::Instance();
  const int count = dm.getChallenge(kind, indexID);
  if (imglineText) imglineText->SetText(std::to_string(count) + " / " + number);
  const int target = ConfigTable::ToInt(number);
  if (count < target) {
    if (ClaimButton && btn2Sp) ClaimButton->SetSprite(btn2Sp);
    if (btn2Obj) btn2Obj->gameObject()->SetActive(true);
  } else {
    // A reached target opens Btn1 and hides the skip button, so a finished challenge offers no
    // skip.
    brewardok = true;
    if (btn2Obj) btn2Obj->gameObject()->SetActive(false);
  }
  // A count of 3 with a target of 12 fills 0.25 of the bar. A target of 0 or below shows a full
  // bar, which also avoids dividing by zero.
  if (imgline) imgline->SetFillAmount(target > 0 ? float(count) / float(target) : 1.0f);
  const std::vector<std::string> ids = meta_grant::SplitBar(row["reward1"]);
  const std::vector<std::string> counts = meta_grant::SplitBar(row["reward2"]);
  // The view has room for three rewards, found as "reward1" to "reward3", while Btn1 walks the
  // whole list when it pays.
  for (size_t k = 0; k < ids.size() && k < 3; ++k) {
    engine::Transform* node =
        reward ? reward->transform()->Find("reward" + std::to_string(k + 1)) : nullptr;
    if (!node) continue;
    if (auto* img = node->gameObject()->GetComponent<engine::Image>())
      if (auto sprite = Util::GetResourcesSprite("Img/ShowIcon/boosters_icon_" + ids[k], 0, 0))
        img->SetSprite(sprite);
    if (engine::Transform* t = node->Find("Text"))
      if (auto* label = t->gameObject()->GetComponent<engine::Text>())
        label->SetText("x" + (k < counts.size() ? counts[k] : std::string("0")));
    node->gameObject()->SetActive(true);
  }
  // This object may have shown three rewards for the challenge before, so the third node is
  // switched off for a pair.
  if (ids.size() == 2 && reward)
    if (engine::Transform* third = reward->transform()->Find("reward3"))
      third->gameObject()->SetActive(false);
}

void ChallengeObj::InitLanguageFont(int indexID) {
  const std::string id = std::to_string(indexID);
  panel_texts::Set(objTitle.get(), "challenge" + id, "ChallengePanel");
  panel_texts::Set(objTitle2.get(), "achallenge" + id, "ChallengePanel");
  panel_texts::Set(btn1text.get(), "Challenge_Claim", "ChallengePanel");
  panel_texts::Set(btn3text.get(), "Challenge_Skip", "ChallengePanel");
}

void ChallengeObj::Btn1() {
  Click();
  if (!brewardok) return;
  DataManager& dm = DataManager::Instance();
  const std::string dayKey = DBKey::DB_OpenToDayUI + stimetemp;
  const int added = dm.GetDBKey(dayKey, 0);
  // The slot and the progress are cleared before AddChallenge runs. The slot read back below is
  // therefore above 0 only if it was filled again.
  dm.SaveDBKey(DBKey::ChallengeSlot(index), 0);
  const ConfigTable::Row& row = RowOf(iNowID);
  dm.SetChallenge(row["titlekey"], 0, true, iNowID);
  // The day key is saved only when AddChallenge succeeds, so after a failed try the next claim of
  // the day tries again.
  if (added == 0 && InitGame::Action && InitGame::Action->AddChallenge(false))
    dm.SaveDBKey(dayKey, 1);
  const int newId = dm.GetDBKey(DBKey::ChallengeSlot(index), 0);
  std::vector<int> ids, counts;
  const std::vector<std::string> r1 = meta_grant::SplitBar(row["reward1"]);
  const std::vector<std::string> r2 = meta_grant::SplitBar(row["reward2"]);
  for (size_t k = 0; k < r1.size(); ++k) {
    // The try sits inside the loop, so a damaged entry costs that one reward and the later ones
    // are still paid. Both numbers are parsed before SendReward, and the lists for the animation
    // take only rewards that were sent.
    try {
      const int id = ConfigTable::ToInt(r1[k]);
      const int count = k < r2.size() ? ConfigTable::ToInt(r2[k]) : 0;
      meta_grant::SendReward(id, count);
      ids.push_back(id);
      counts.push_back(count);
    } catch (const std::exception& e) {
      engine::Log::Error("Challenge " + std::to_string(iNowID) +
                         ": a reward is broken: " + e.what());
    }
  }
  ChallengePanel* list = ChallengePanel::panel.get();
  if (BaseUIAnimation* anim = BaseUIAnimation::action)
    anim->ShowProp(ids, counts, list ? list->gameObject() : nullptr);
  if (LevelSceneUI* hud = LevelSceneUI::action) hud->ResChallenge();
  // newId goes to InitObj only now, because until here row and iNowID have to describe the claimed
  // challenge.
  if (newId <= 0)
    engine::Destroy(gameObject());
  else
    InitObj(newId, index);
  if (list && list->iCount == 1) list->AddNull();
}

// Returns a random id from 2 to 20 that is in no slot and whose kind differs from those of all
// three slots, or 0 when there is none. With slots 3, 7 and 0, the ids 3 and 7 drop out along with
// every id that shares a kind with them. The caller's own slot counts too, so a skip always
// changes the kind.
int ChallengeObj::SkipCandidate() {
  DataManager& dm = DataManager::Instance();
  int slots[3];
  std::string kinds[3];
  for (int i = 0; i < 3; ++i) {
    slots[i] = dm.GetDBKey(DBKey::ChallengeSlot(i + 1), 0);
    kinds[i] = KindOf(slots[i]);
  }
  std::vector<int> free;
  for (int r = 2; r <= 20; ++r) {
    if (r == slots[0] || r == slots[1] || r == slots[2]) continue;
    const std::string kind = KindOf(r);
    // An id without a kind is dropped first, so the "" of an empty slot rules out no real
    // candidate.
    if (kind.empty() || kind == kinds[0] || kind == kinds[1] || kind == kinds[2]) continue;
    free.push_back(r);
  }
  if (free.empty()) return 0;
  return free[size_t(engine::Random::Range(0, int(free.size())))];
}

void ChallengeObj::Btn2() {
  Click();
  DataManager& dm = DataManager::Instance();
  // The key holds the day but no slot number, so one skip uses up the day for all slots.
  if (dm.GetDBKey(kSkipDay + stimetemp, 0) == 1) return;
  UserManager& um = UserManager::Instance();
  // Too little gold leaves the day key unwritten, so the skip is still there once the player has
  // enough.
  if (um.getGold() < kSkipPrice) {
    dm.bOpenChallengeOpen = false;
    MapController::OpenPanelIfBuilt(UIPanelType::BuyGold);
    return;
  }
  // Without a challenge of another kind to take its place the skip is refused before the gold
  // is spent.
  if (SkipCandidate() == 0) {
    engine::Log::Warning("Challenge: no challenge of another kind to skip to; nothing charged");
    return;
  }
  um.buyResChallenge(kSkipPrice);
  Resbtn2();
  if (ChallengePanel* list = ChallengePanel::panel.get()) list->Resbtn2();
  dm.SaveDBKey(kSkipDay + stimetemp, 1);
  // Drawn anew, so it can differ from the id found by the test above; this is the one that gets
  // stored.
  const int r = SkipCandidate();
  if (r == 0) return;  // not met: the spend above changes no slot
  // Read before InitObj replaces iNowID, because the old challenge's progress has to be cleared as
  // well as the new one's.
  const std::string oldKind = KindOf(iNowID);
  dm.SetChallenge(KindOf(r), 0, true, r);
  dm.SetChallenge(oldKind, 0, true, iNowID);
  dm.SaveDBKey(DBKey::ChallengeSlot(index), r);
  InitObj(r, index);
}

// Changes only the look. The button still takes taps, and Btn2 turns them down by the day key.
void ChallengeObj::Resbtn2() {
  if (btn2Obj && btn2Sp) btn2Obj->SetSprite(btn2Sp);
  const engine::Color grey{0.5f, 0.5f, 0.5f, 1};
  for (engine::Text* t : {btn2text.get(), btn3text.get()})
    if (t)
      if (auto* outline = t->gameObject()->GetComponent<engine::Outline>())
        outline->SetEffectColor(grey);
}

void ChallengeObj::getIconImg(const std::string&) const {}
