/*
 * Runs the map scene from entry to the arrival pop-ups, and holds the reward, offer and cover
 * helpers around it. Start loads the button positions, has the scroll fill its pages around the
 * player's level and waits until the two load counters match. Then either the avatar walks to a
 * newly won level and unlocks it, or the pop-ups follow directly. Two DataManager flags,
 * bLevelMoveing and bLevelMoveing2, hold back level taps until the arrival is through. What was
 * offered, gifted or bought is read from and written to stored DB keys, so several queue builders
 * change state as they run.
 */
#include "map/MapController.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/ConfigTable.h"
#include "foundation/DBKey.h"
#include "foundation/DataManager.h"
#include "foundation/GameController.h"
#include "foundation/InitGame.h"
#include "foundation/LoadingSceneUI.h"
#include "foundation/SceneManager.h"
#include "foundation/SoundController.h"
#include "foundation/UserManager.h"
#include "foundation/Util.h"
#include "level/LevelManager.h"
#include "map/LevelSceneUI.h"
#include "map/MapBtn.h"
#include "map/MapCell.h"
#include "map/MapRules.h"
#include "map/ScrollLoopController.h"
#include "shop/SaleChinaPanel.h"
#include "ui/CoroutineController.h"
#include "ui/UI.h"

namespace {
// AddMarker gives these names to the effects and RemoveMarkers finds them by name, so both must
// use the same constants.
constexpr const char* kMarkerName = "parUI_levelSelect";
constexpr const char* kUnlockName = "parUI_levelUnlock";
}  // namespace

void MapController::Awake() {
  controller = this;
}

// Both lists get their full size before the table is read, so a broken table leaves every level at
// (0, 0) but the lists can still be indexed by level.
bool MapController::LoadLayout() {
  DataManager& dm = DataManager::Instance();
  mapposTmp2.assign(map_rules::kLayoutSlots + 1, {});
  mapposTmp.assign(size_t(DataManager::iLevelMax) + 1, {});
  try {
    for (int i = 1; i <= map_rules::kLayoutSlots; ++i) {
      const ConfigTable::Row& row = dm.dDataMapBtnConf[std::to_string(i)];
      const int x = ConfigTable::ToInt(row["x"]);
      const int y = ConfigTable::ToInt(row["y"]);
      // The table measures from the top left corner of a 720 x 1280 page, the buttons from its
      // bottom centre: x 500, y 1000 becomes (140, 280).
      mapposTmp2[size_t(i)] = {float(x - 360), float(1280 - y)};
    }
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("map: the button layout \"MapBtnConf\" is broken: ") + e.what());
    return false;
  }
  // Levels that share a layout slot share its position; the page offset is not part of it.
  for (int level = 1; level <= DataManager::iLevelMax; ++level)
    mapposTmp[size_t(level)] = mapposTmp2[size_t(map_rules::LayoutSlotOfLevel(level))];
  return true;
}

void MapController::Start() {
  mapCount = DataManager::iMapSize;
  maxLevel = DataManager::iLevelMax;
  controller = this;
  // The counters are cleared and the layout is loaded before the scroll gets its pages, since
  // filling a page changes the counters and reads mapposTmp.
  LoadMapCount = 0;
  mapLoadEndCount = 0;
  LoadLayout();
  DataManager& dm = DataManager::Instance();
  if (scroll) {
    std::vector<int> pages(size_t(std::max(0, mapCount)));
    for (int i = 0; i < mapCount; ++i) pages[size_t(i)] = i;
    scroll->initWithData(std::move(pages));
    const int passed = map_rules::ClampPassed(UserManager::Instance().iNowPassLevelID);
    const int page = map_rules::StartPage(passed);
    scroll->SetMap(page, mapCount);
    // Below 7 passed levels the view stays where it is. From 7 on it jumps to the player's level,
    // and bLevelMoveing2 blocks taps until the arrival clears it.
    if (passed >= 7) {
      if (MapScrollView) MapScrollView->SetAnchoredPosition({-360, MyLevelContentY(false)});
      if (InitGame::isChina) checkVipStateCN();
      dm.bLevelMoveing2 = true;
    }
  }
  StartRoutine(checkLoadEnd());
}

// Clears the shared reference only while it still points here, so a map that has already taken it
// over stays registered.
void MapController::OnDestroy() {
  if (controller.get() == this) controller.reset();
}

// With 20 levels passed, p is 19 / 13 = 1; a button y of 500 then gives -1280 - 500 - 200 = -1980.
// Level 13 is still on page 0, level 14 on page 1. With nothing passed the result is -200, or -600
// for a jump because of its minimum of 400.
float MapController::MyLevelContentY(bool jump) const {
  const int passed = map_rules::ClampPassed(UserManager::Instance().iNowPassLevelID);
  const int p = passed <= 0 ? 0 : (passed - 1) / map_rules::kButtonsPerPage;
  float y = passed >= 1 && size_t(passed) < mapposTmp.size() ? mapposTmp[size_t(passed)].y : 0;
  y = float(int(y));
  if (jump) y = std::max(400.0f, y);
  return -map_rules::kPageHeight * float(p) - y - 200;
}

void MapController::GoToMyLevel() {
  const int passed = map_rules::ClampPassed(UserManager::Instance().iNowPassLevelID);
  const int p = passed <= 0 ? 0 : (passed - 1) / map_rules::kButtonsPerPage;
  if (scroll) scroll->SetMap(p, DataManager::iMapSize);
  if (MapScrollView) {
    MapScrollView->SetAnchoredPosition({-360, MyLevelContentY(true)});
    // Without this, leftover scroll speed would carry the view away from the level.
    if (scroll && scroll->scrollRect) scroll->scrollRect->StopMovement();
  }
}

// Page objects are reused, so finding a button in the slot is not enough: it must be active and
// carry this level's number. Callers have to expect null for a level whose page is not built.
MapBtn* MapController::ButtonOf(int level) const {
  if (!scroll || level < 1) return nullptr;
  auto* cell = dynamic_cast<MapCell*>(scroll->CellAt(map_rules::PageOfLevel(level)));
  if (!cell) return nullptr;
  const size_t slot = size_t(map_rules::SlotOfLevel(level));
  if (slot >= cell->Btns.size() || !cell->Btns[slot]) return nullptr;
  MapBtn* b = cell->Btns[slot].get();
  return b->Level() == level && b->gameObject()->activeSelf() ? b : nullptr;
}

// ---- arrival --------------------------------------------------------------------------------

engine::Routine MapController::checkLoadEnd() {
  for (;;) {
    co_await engine::Wait(0.1);
    // Both counters start at 0 and so match before any page is requested; the second test keeps
    // that from passing as loaded.
    if (LoadMapCount == mapLoadEndCount && LoadMapCount != 0) break;
  }
  if (LoadingSceneUI::action) LoadingSceneUI::action->HideLoadingSceneUI();
  MoveCandyPeople();
}

// Three ways lead on from here: no new win goes straight to the pop-ups, a win of the last level
// only opens the taps again, and any other win starts the walk that ends in OpenNextLevelBtn.
void MapController::MoveCandyPeople() {
  DataManager& dm = DataManager::Instance();
  UserManager& um = UserManager::Instance();
  if (!um.OpenNewLevel) {
    dm.bLevelMoveing2 = false;
    CoroutineController::Instance()->StartRoutine(IEOPENUI(false));
    return;
  }
  // There is no next button to walk to and nothing to unlock after the last level.
  if (um.iNowPassLevelID >= DataManager::iLevelMax) {
    dm.bLevelMoveing2 = false;
    return;
  }
  // The flag is used up here, so the walk runs once per win. bLevelMoveing now blocks taps until
  // IEOPENUI clears it, 0.4 s after the unlock.
  um.OpenNewLevel = false;
  dm.bLevelMoveing = true;
  const int passed = std::max(0, um.iNowPassLevelID);
  auto* avatar =
      PeopleObjIcon ? static_cast<engine::RectTransform*>(PeopleObjIcon->transform()) : nullptr;
  engine::Vector2 target{};
  if (NextLevelBtn) {
    const engine::Vector2 b =
        static_cast<engine::RectTransform*>(NextLevelBtn->transform())->anchoredPosition();
    // The page is that of level passed + 1, whose zero-based number is passed: with 13 passed,
    // level 14 lies on page 13 / 13 = 1, which adds 1280.
    target = {b.x + 360, b.y + map_rules::kPageHeight * float(passed / map_rules::kButtonsPerPage) +
                             map_rules::kAvatarHeight};
  }
  walking = true;
  // The tween or routine may finish after the map is gone, so the end of the walk checks its
  // reference before touching the controller.
  auto arrive = [self = engine::Ref<MapController>(this)] {
    if (!self) return;
    self->walking = false;
    self->OpenNextLevelBtn();
  };
  if (avatar && NextLevelBtn) {
    engine::tween::DoVector3(
        avatar,
        [avatar] {
          return engine::Vector3{avatar->anchoredPosition().x, avatar->anchoredPosition().y, 0};
        },
        [avatar](engine::Vector3 v) {
          avatar->SetAnchoredPosition({v.x, v.y});
        },
        {target.x, target.y, 0}, 1.0f)
        ->SetEase(engine::Ease::InSine)
        ->SetTarget(avatar)
        ->OnComplete(arrive);
  } else {
    // Without an avatar or a next button the same second passes, then the unlock still comes. The
    // callback is passed as a parameter because a coroutine keeps its parameters, while the
    // captures of a temporary lambda would be gone after the first wait.
    StartRoutine([](auto done) -> engine::Routine {
      co_await engine::Wait(1.0);
      done();
    }(arrive));
  }
  // Starts alongside the walk, not after it, with the button and star count that MapCell::UpBtn
  // stored.
  if (TempSaveNowPassBtn) TempSaveNowPassBtn->StarAni(TempSaveNowPassStarCount);
}

// Ends the walk: it works out the next level's picture, opens its button, selects the level and
// starts the pop-up wait. A missing button only skips the visible part.
void MapController::OpenNextLevelBtn() {
  DataManager& dm = DataManager::Instance();
  const int next = UserManager::Instance().iNowPassLevelID + 1;
  int kind = 1;
  try {
    // The plain row is read first, and the "_1" row replaces its kind under the same conditions as
    // in MapCell. If a lookup throws, the last kind found stays, or 1 when there is none, and the
    // unlock goes on.
    if (int(dm.dDataLevelSelect.size()) >= next) {
      kind = ConfigTable::ToInt(dm.dDataLevelSelect[std::to_string(next)]["type"]);
      if ((dm.GetDBKey("DB_Level_10_Type", 0) == 2 && next < 26) ||
          (dm.GetDBKey("DB_Level_Type", 0) == 2 && next >= 26 && next <= 100))
        kind = ConfigTable::ToInt(dm.dDataLevelSelect[std::to_string(next) + "_1"]["type"]);
    }
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("map: no kind for level ") + std::to_string(next) + ": " +
                       e.what());
  }
  if (NextLevelBtn) {
    GameController* gc = GameController::Instance;
    if (gc && kind >= 1 && kind <= int(gc->MapBtnType1.size()))
      if (auto* img = NextLevelBtn->gameObject()->GetComponent<engine::Image>())
        img->SetSprite(gc->MapBtnType1[size_t(kind - 1)]);
    if (auto* button = NextLevelBtn->gameObject()->GetComponent<engine::Button>())
      button->SetEnabled(true);
    NextLevelBtn->SetLevel(next);
  }
  // The level must be selected before IEOPENUI queues the Play panel, since the queue itself
  // carries only panel types and no level number.
  DataManager::iSelectNowLv = next;
  LevelManager::isNetLoadOver = false;
  LevelManager::Instance().iLevelIndex = next;
  if (SoundController* sound = SoundController::Sound) sound->playNow("ui_level_unlock");
  if (NextLevelBtn) AddMarker(NextLevelBtn->transform(), true);
  CoroutineController::Instance()->StartRoutine(IEOPENUI(true));
}

engine::Routine MapController::IEOPENUI(bool isUnlockLevel) {
  co_await engine::Wait(0.4);
  DataManager& dm = DataManager::Instance();
  // Both flags fall before any panel opens, so taps are released even when the queue turns out
  // empty.
  dm.bLevelMoveing = false;
  dm.bLevelMoveing2 = false;
  if (InitGame::isChina)
    openChinaUI(isUnlockLevel);
  else
    openGoogleUI(isUnlockLevel);
}

bool MapController::OpenReplayRequest() {
  DataManager& dm = DataManager::Instance();
  if (!dm.bReplay) return false;
  // Cleared before opening, so a request is served once. The clamp turns a level of 0 into 1 and
  // anything past the last level into the last.
  dm.bReplay = false;
  SelectAndOpenPlay(std::clamp(dm.iReplay, 1, DataManager::iLevelMax));
  return true;
}

namespace {

// Adds the free gift that belongs to this number of passed levels. The stored DB_SkillOpen_ value
// must be 1 and is set to 0 at once, so a gift is queued a single time even if its panel is not
// opened later.
void BoosterGift(std::vector<UIPanelType>& list, int passed) {
  DataManager& dm = DataManager::Instance();
  const map_rules::BoosterGift gift = map_rules::GiftForPassed(passed);
  // Keys 0 and 1 carry no gift in this queue.
  if (gift.key == 0 || gift.key == 1) return;
  const std::string key = "DB_SkillOpen_" + std::to_string(gift.key);
  if (dm.GetDBKey(key, 0) != 1) return;
  dm.SaveDBKey(key, 0);
  dm.FreeDropsCount = 1;
  // Both branches store the gift's id in FreeDropsID; the queue may be built after the map is
  // gone, hence the second one.
  if (MapController* map = MapController::controller)
    map->ShowSkillIcon(gift.giftId);
  else
    dm.FreeDropsID = gift.giftId;
  list.push_back(UIPanelType::FreeDrops);
}

void OpenQueue(std::vector<UIPanelType> list) {
  // Panels this build does not have yet are left out (one line each), the queue goes on.
  std::vector<UIPanelType> built;
  for (UIPanelType t : list)
    if (UI::Instance().panelPathDict.count(t))
      built.push_back(t);
    else
      engine::Log::Info(std::string("map: the arrival panel ") + Name(t) +
                        " is not in this build yet");
  // Taking back() of an empty list would be undefined, so nothing is opened when no queued panel
  // is available.
  if (built.empty()) return;
  // The queue is opened from its end: [Play, FreeDrops, RateUs] opens RateUs and passes [Play,
  // FreeDrops] along, which leaves Play at the bottom. A panel meant to come earlier must
  // therefore be pushed later.
  const UIPanelType first = built.back();
  built.pop_back();
  UI::Instance().OpenPanel(first, built);
}
}  // namespace

// Building the list has effects: it uses up the booster gift and clears IsSignTan. A second call
// can therefore return a shorter list, so call it only when the result will be opened.
std::vector<UIPanelType> MapController::ArrivalQueue(bool isUnlockLevel) {
  DataManager& dm = DataManager::Instance();
  const int passed = UserManager::Instance().iNowPassLevelID;
  std::vector<UIPanelType> list;
  if (isUnlockLevel) {
    list.push_back(UIPanelType::Play);
    BoosterGift(list, passed);
    if (!dm.b_isIOS && map_rules::RateUsAfter(passed)) list.push_back(UIPanelType::RateUs);
  }
  // From 10 passed levels on, and only while today's sign-in key is still 0. Clearing IsSignTan
  // keeps later returns to the map from queueing it again.
  if (dm.IsSignTan && passed > 9 && dm.GetDBKey("DB_Sgin_" + Util::GetNowTime_Day(), 0) == 0) {
    list.push_back(UIPanelType::Sign);
    dm.IsSignTan = false;
  }
  return list;
}

void MapController::openGoogleUI(bool isUnlockLevel) {
  // A replay request is looked at only without an unlock; after a new win the queue goes first and
  // the request stays set.
  if (!isUnlockLevel && OpenReplayRequest()) return;
  OpenQueue(ArrivalQueue(isUnlockLevel));
}

// After an unlock, Play goes in first, with a booster gift or the first offer above it; otherwise
// a lose sale or a replay request may end the arrival early. Rotation, VIP reward and sign-in are
// then pushed in this order, so the sign-in, if due, opens first.
void MapController::openChinaUI(bool isUnlockLevel) {
  DataManager& dm = DataManager::Instance();
  const int passed = UserManager::Instance().iNowPassLevelID;
  std::vector<UIPanelType> list;
  if (isUnlockLevel) {
    list.push_back(UIPanelType::Play);
    if (passed <= 17) {
      // Any key other than 0 takes this branch, also key 1, for which BoosterGift adds nothing.
      // Pack 5 is offered only with exactly one level passed and no purchase of it recorded.
      if (map_rules::GiftForPassed(passed).key != 0) {
        BoosterGift(list, passed);
      } else if (passed == 1 && dm.GetDBKey("PayKeyLogFruvelle_BUYLB5", 0) <= 0) {
        dm.iSaleKey = 5;
        list.push_back(UIPanelType::SaleChina);
      }
    }
  } else if (SaleChinaPanel::OpenLoseSale() || OpenReplayRequest()) {
    // The test stops at the first true answer, so a lose sale leaves a waiting replay request
    // untouched.
    return;
  }
  ChinaGiftRotation(list);
  const std::string day = Util::GetNowTime_Day();
  if (dm.bvipcn && dm.GetDBKey("DB_RewardChinaVIP_" + day, 0) == 0)
    list.push_back(UIPanelType::VipRewardChina);
  if (dm.GetDBKey("DB_in_map_openSale" + day, 0) == 0 && passed >= 20 &&
      dm.GetDBKey("DB_Sgin_" + day, 0) == 0)
    list.push_back(UIPanelType::SignChina);
  OpenQueue(std::move(list));
}

bool MapController::ChinaGiftRotation(std::vector<UIPanelType>& list) {
  DataManager& dm = DataManager::Instance();
  const int passed = UserManager::Instance().iNowPassLevelID;
  const std::string opened = "OpenChinaLogic1" + Util::GetNowTime_Day();
  // The day's counter may stand at 0 to 4, which gives the five openings. bFirstLoginMap is shared
  // with OpenChinaLogic, so whichever gets past its checks first uses it up for both.
  if (passed <= 20 || !dm.bFirstLoginMap || dm.GetDBKey(opened, 0) > 4) return false;
  dm.bFirstLoginMap = false;
  const int a = dm.GetDBKey("PayKeyLogFruvelle_BUYLB3", 0);
  const int b = dm.GetDBKey("PayKeyLogFruvelle_BUYLB9", 0);
  const int x = dm.GetDBKey("DB_LIBAO_INDEX", 0);
  struct Row {
    int a, b, x, pack, slot, next;
    bool notForVip;
  };
  // Each row matches the stored values for pack 3 (a), pack 9 (b) and the rotation index (x)
  // exactly. With neither bought, index 0 offers pack 3, index 1 pack 10 and index 2 pack 9, after
  // which the index returns to 0.
  static const Row kRows[] = {
      {0, 0, 0, 3, 1, 1, false},  {0, 0, 1, 10, 2, 2, true}, {0, 0, 2, 9, 3, 0, false},
      {0, 1, 0, 10, 2, 1, false}, {0, 1, 1, 3, 3, 0, false}, {1, 0, 0, 10, 2, 1, true},
      {1, 0, 1, 9, 3, 0, false},  {1, 1, 0, 10, 2, 0, true},
  };
  for (const Row& r : kRows) {
    if (r.a != a || r.b != b || r.x != x) continue;
    // The index moves on before the VIP test, so a VIP player passes over a row not meant for them
    // instead of meeting it again next time.
    dm.SaveDBKey("DB_LIBAO_INDEX", r.next);
    if (r.notForVip && dm.bvipcn) return false;
    AddOpen();
    SetLogiclast(r.slot);
    // iSaleKey carries the pack number, as the queue entry itself is only a panel type.
    dm.iSaleKey = r.pack;
    list.push_back(UIPanelType::SaleChina);
    return true;
  }
  return false;
}

// Offers one pack directly instead of adding it to a queue. It shares the day's counter with
// ChinaGiftRotation but stops earlier, running only while the counter is 0 or 1.
void MapController::OpenChinaLogic() {
  DataManager& dm = DataManager::Instance();
  const int passed = UserManager::Instance().iNowPassLevelID;
  if (passed <= 20 || !dm.bFirstLoginMap ||
      dm.GetDBKey("OpenChinaLogic1" + Util::GetNowTime_Day(), 0) > 1)
    return;
  dm.bFirstLoginMap = false;
  const int last1 = dm.GetDBKey("OpenChinaLogiclast1", 0);
  const int last2 = dm.GetDBKey("OpenChinaLogiclast2", 0);
  static const int kPack[] = {3, 10, 9};
  // The stored slots are 1 to 3, so i from 1 to 3 leaves out the last two offers, while 4 to 6
  // goes through the same packs without that rule. With slots 1 and 2 offered last and pack 9
  // bought, i = 3 is passed over and i = 4 offers pack 3 again, stored as slot 1.
  for (int i = 1; i <= 6; ++i) {
    if (i == last1 || i == last2) continue;
    const int pack = kPack[(i - 1) % 3];
    const int slot = (i - 1) % 3 + 1;
    if (dm.GetDBKey("PayKeyLogFruvelle_BUYLB" + std::to_string(pack), 0) != 0) continue;
    AddOpen();
    SetLogiclast(slot);
    dm.iSaleKey = pack;
    OpenPanelIfBuilt(UIPanelType::SaleChina);
    return;
  }
}

engine::Routine MapController::IEOpenChinaLogic() {
  co_await engine::Wait(0.2);
  OpenChinaLogic();
}

// The older value has to move to "last2" before it is overwritten: with 1 stored, a call with 2
// leaves last1 = 2 and last2 = 1. A stored 0 means no offer yet and is not moved.
void MapController::SetLogiclast(int slot) {
  DataManager& dm = DataManager::Instance();
  const int last = dm.GetDBKey("OpenChinaLogiclast1", 0);
  if (last != 0) dm.SaveDBKey("OpenChinaLogiclast2", last);
  dm.SaveDBKey("OpenChinaLogiclast1", slot);
}

void MapController::AddOpen() {
  DataManager& dm = DataManager::Instance();
  // The day is part of the key, so the count starts from 0 on a new day without any reset.
  const std::string key = "OpenChinaLogic1" + Util::GetNowTime_Day();
  dm.SaveDBKey(key, dm.GetDBKey(key, 0) + 1);
}

void MapController::checkVipStateCN() {
  DataManager& dm = DataManager::Instance();
  const int over = dm.GetDBKey("CnVipOverTime", 0);
  // An end time of 0 means no VIP was stored, and an end time equal to now already counts as over.
  const bool vip = over != 0 && over > Util::GetNowTime();
  dm.bvipcn = vip;
  // Both values are written on every call, so an expired VIP falls back to 30 lives and the longer
  // interval of 300.
  dm.iLoveMaxAll = vip ? 35 : 30;
  LevelManager::Instance().ResTime = vip ? 150 : 300;
}

bool MapController::GetOpenCount(int i) {
  DataManager& dm = DataManager::Instance();
  const std::string key = "DB_MapCount_" + std::to_string(i);
  const int c = dm.GetDBKey(key, 0);
  // The stored count runs 0, 1, 2, 3 and back to 0, and only 0 answers true: calls 1, 5 and 9.
  // Each call advances it, so ask once per visit.
  dm.SaveDBKey(key, c == 3 ? 0 : c + 1);
  return c == 0;
}

// ---- the road to a level ----------------------------------------------------------------------

bool MapController::OpenPanelIfBuilt(UIPanelType type, const std::vector<UIPanelType>& list) {
  if (!UI::Instance().panelPathDict.count(type)) {
    engine::Log::Info(std::string("map: the panel ") + Name(type) + " is not in this build yet");
    return false;
  }
  UI::Instance().OpenPanel(type, list);
  return true;
}

void MapController::SelectAndOpenPlay(int level) {
  // All three values are set before either road is taken, because both the panel and the direct
  // scene change start from the selected level.
  DataManager::iSelectNowLv = level;
  LevelManager::isNetLoadOver = false;
  LevelManager::Instance().iLevelIndex = level;
  if (UI::Instance().panelPathDict.count(UIPanelType::Play)) {
    UI::Instance().OpenPanel(UIPanelType::Play);
    return;
  }
  // Without the pre-level panel the tap goes straight into the level.
  engine::Log::Info("map: no pre-level panel in this build; level " + std::to_string(level) +
                    " starts at once");
  SceneManager::Instance().ChangeScene(EnumSceneType::GameScene);
}

// ---- rewards ----------------------------------------------------------------------------------

void MapController::SendReward(int id, int count) {
  if (SoundController* sound = SoundController::Sound) sound->playNow("reward");
  UserManager& um = UserManager::Instance();
  // All booster ids share this path and differ only in the type passed on.
  auto booster = [&](Put_SkillType type) { um.SendRewardSkill(0, count, type); };
  switch (id) {
    case 1:
      booster(Put_SkillType::skill_spoon);
      break;
    case 2:
      booster(Put_SkillType::skill_xipai);
      break;
    case 3:
      booster(Put_SkillType::skill_brush);
      break;
    case 4:
      booster(Put_SkillType::skill_dropper);
      break;
    case 5:
      booster(Put_SkillType::skill_cream);
      break;
    case 9:
      booster(Put_SkillType::play1);
      break;
    case 10:
      booster(Put_SkillType::play2);
      break;
    case 11:
      booster(Put_SkillType::play3);
      break;
    case 6:
      um.addGold(count);
      // The gold is already in the wallet here; the flying coins are only for show and are left
      // out where no map HUD exists.
      if (LevelSceneUI* hud = LevelSceneUI::action.get())
        hud->StartRoutine(LevelSceneUI::CreateGoldIcon(count));
      break;
    case 7:
      um.addPower(count);
      if (LevelSceneUI::action) LevelSceneUI::action->RefreshUI();
      break;
    case 8:
      // The count is in half hours, so 3 gives 1.5.
      um.AddLoveInfinite(float(count) * 0.5f);
      break;
    default:
      break;
  }
}

void MapController::ShowSkillIcon(int id, bool) {
  // Only the id is stored; the FreeDrops panel has to be opened by the caller or the queue.
  DataManager::Instance().FreeDropsID = id;
}

void MapController::ShowSkillIconForSuperSaleUI(int id) {
  DataManager& dm = DataManager::Instance();
  dm.FreeDropsID = id;
  dm.FreeDropsCount = 1;
  OpenPanelIfBuilt(UIPanelType::FreeDrops);
}

// ---- covers and markers -------------------------------------------------------------------------

void MapController::ShowCover(bool up) {
  engine::GameObject* cover = (up ? loadCloudUP : loadCloudDown).get();
  if (cover) {
    // A cover may still be fading out. Its tween has to end here, or its completion would hide the
    // cover that was just shown; alpha then returns to 1 because the fade may have stopped
    // halfway.
    engine::TweenManager::KillAll(cover);
    cover->SetActive(true);
    if (auto* group = cover->GetComponent<engine::CanvasGroup>()) group->SetAlpha(1);
  }
  if (scroll && scroll->scrollRect) {
    // Dragging stays off until OpenCovers turns it on again, so each ShowCover needs a later page
    // fill that leads there.
    scroll->scrollRect->SetVertical(false);
    scroll->scrollRect->StopMovement();
  }
}

// Scrolling is released at once, before the fade is over. A cover without a CanvasGroup cannot
// fade and is hidden directly.
void MapController::OpenCovers() {
  if (scroll && scroll->scrollRect) scroll->scrollRect->SetVertical(true);
  for (engine::GameObject* cover : {loadCloudUP.get(), loadCloudDown.get()}) {
    if (!cover || !cover->activeSelf()) continue;
    auto* group = cover->GetComponent<engine::CanvasGroup>();
    if (!group) {
      cover->SetActive(false);
      continue;
    }
    // Fades from the current alpha to 0 in 0.35 s. The cover is set as the tween's target so that
    // KillAll in ShowCover can find it.
    engine::tween::DoFloat(
        cover, [group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, 0,
        0.35f)
        ->SetTarget(cover)
        ->OnComplete([c = engine::Ref<engine::GameObject>(cover)] {
          if (c) c->SetActive(false);
        });
  }
}

void MapController::AddMarker(engine::Transform* button, bool unlock) {
  // A factory that is not set, or that returns null, is passed over, so the marker can appear even
  // without the unlock effect.
  auto place = [button](engine::GameObject* (*make)(engine::Transform*), const char* name) {
    if (!make) return;
    if (engine::GameObject* fx = make(button)) {
      fx->SetName(name);
      if (auto* rt = dynamic_cast<engine::RectTransform*>(fx->transform()))
        rt->SetAnchoredPosition({0, 15});
    }
  };
  if (unlock) place(parUI_levelUnlockObj, kUnlockName);
  place(parUI_levelSelectObj, kMarkerName);
}

void MapController::RemoveMarkers(engine::Transform* button) {
  // Counting down keeps the remaining indexes valid should a destroyed child leave the list at
  // once.
  for (int i = button->childCount() - 1; i >= 0; --i) {
    engine::GameObject* child = button->GetChild(i)->gameObject();
    if (child->name() == kMarkerName || child->name() == kUnlockName) engine::Destroy(child);
  }
}

void MapController::Register() {
  engine::Scenes::Register(kSceneName, &MapController::Build);
}
