#pragma once
// The controller of the map scene ("LevelScene"; live instance in `controller`, none while no
// map is loaded).
//
// The map is 50 pages of 720 x 1280 units stacked upwards in the scroll content `MapScrollView`
// (page d at height 1280 d); pages 0 to 48 carry 13 level buttons each, page 49 only the cloud
// cap. Six page objects are recycled by the page scroll (ScrollLoopController); button
// positions come from the table "MapBtnConf" (52 layout slots that repeat every four pages).
//
// On entry the map opens on the player's page, waits until its pages are in (checkLoadEnd),
// hides the loading overlay and runs the arrival: after a first win the avatar walks to the
// next level, the won level's stars pop in, the next level unlocks and 0.4 s later the arrival
// pop-ups open one after the other (the pre-level panel of the next level, a booster gift,
// rate-us, the daily sign-in); after a replay request the replayed level's pre-level panel.
//
// It also grants rewards by item id (SendReward) for the sign-in, challenges, treasure box and
// rewarded videos.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/GameTypes.h"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

class MapBtn;
class ScrollLoopController;

class MapController : public engine::Component {
 public:
  static constexpr const char* kSceneName = "LevelScene";

  const char* typeName() const override { return "MapController"; }
  void Awake() override;
  // The map set-up: the button positions, the page list, the window around the player's page
  // and its view, then the load-end wait.
  void Start() override;
  void OnDestroy() override;

  // Every 0.1 s: once every page the map shows is loaded (LoadMapCount == mapLoadEndCount, not
  // 0), hides the loading overlay when there is one and starts the avatar walk; then ends.
  engine::Routine checkLoadEnd();
  // The walk after a first win: the avatar to the next level in 1 s while the won level's
  // stars pop in; then the unlock. Without a first win straight to the arrival pop-ups.
  void MoveCandyPeople();
  // The next level's button gets its open picture, becomes the selected level, "ui_level_unlock"
  // plays, the unlock effect and the current-level marker appear; then the arrival pop-ups.
  void OpenNextLevelBtn();
  // 0.4 s, then the level taps open again and the arrival pop-ups open (on the persistent
  // routine host, so a map left within 0.4 s still opens them).
  static engine::Routine IEOPENUI(bool isUnlockLevel);
  // The arrival pop-up queue; the last queued opens first, the others follow in order.
  static void openGoogleUI(bool isUnlockLevel);
  static void openChinaUI(bool isUnlockLevel);
  // The arrival queue's panel types (without opening them), for the global edition.
  static std::vector<UIPanelType> ArrivalQueue(bool isUnlockLevel);

  // Grants one reward by item id: "reward" plays for every id; 1-5 and 9-11 boosters, 6 gold
  // (with the coin fly-in on the map), 7 lives (HUD refreshed), 8 unlimited lives of count
  // half hours; other ids nothing more.
  // Static: the wallet part holds in every scene (a grant made inside a level); the flying coins
  // only where the map HUD is.
  static void SendReward(int iOverResultiRewardID, int iOverResultiRewardCount);
  // The booster gift shown by the free-gift panel.
  void ShowSkillIcon(int id, bool hide = false);
  void ShowSkillIconForSuperSaleUI(int id);
  // Kept for the pop-up manager and the HUD; they have nothing to do on this map.
  void CheckVip() {}
  void OpenSign() {}
  void LevelMapUpdate() {}
  // The visit counter "DB_MapCount_<i>": true on every fourth call, the first included.
  static bool GetOpenCount(int i);
  // China edition: the gift-pack rotation of the arrival (packs 3, 10 and 9 by what was bought
  // and "DB_LIBAO_INDEX"; at most five openings a day, once a run), as the queue's entry.
  static bool ChinaGiftRotation(std::vector<UIPanelType>& list);
  // China edition, after the China sign-in or VIP reward pop-up: the first pack of 3, 10, 9 not
  // bought and not among the last two offered, on the first opening of the day in this run.
  static void OpenChinaLogic();
  static engine::Routine IEOpenChinaLogic();
  // Remembers an offer's slot ("OpenChinaLogiclast1", the one before in "...last2").
  static void SetLogiclast(int slot);
  // Counts an opening of the day ("OpenChinaLogic1" + day).
  static void AddOpen();
  // China edition: VIP state from "CnVipOverTime" (lives maximum and regeneration interval).
  static void checkVipStateCN();

  // The level tap's road: the level selected, and its pre-level panel opened (until the level
  // panels are in the build, straight into the level).
  static void SelectAndOpenPlay(int level);
  // The map's replay request (DataManager bReplay with iReplay): cleared, and that level's
  // pre-level panel opened. False when none is set.
  static bool OpenReplayRequest();
  // Opens a stack panel when this build has it; otherwise logs one line and does nothing.
  // True when it was opened.
  static bool OpenPanelIfBuilt(UIPanelType type, const std::vector<UIPanelType>& list = {});

  // The page scroll's covers: shown (drag stopped) while pages refill, opened and hidden 0.2 s
  // after the last fill.
  void ShowCover(bool up);
  void OpenCovers();
  // A current-level marker (and with `unlock` the unlock effect) under a button, at (0, 15).
  void AddMarker(engine::Transform* button, bool unlock);
  // Takes the markers and unlock effects off a button (its object is reused for another level).
  void RemoveMarkers(engine::Transform* button);
  // The content y that shows the passed level as the map opens on it (the go-to-my-level
  // target); the jump uses at least 400 for the button's y.
  float MyLevelContentY(bool jump) const;
  // Shows the window around the player's page and moves the view there.
  void GoToMyLevel();
  // The button of a level while its page is built, or null.
  MapBtn* ButtonOf(int level) const;

  static inline engine::Ref<MapController> controller;
  // Cleared by the pop-up manager when a request for the play pop-up became the rate-us pop-up.
  bool bplayui = true;
  engine::Ref<ScrollLoopController> scroll;
  engine::Ref<engine::RectTransform> MapScrollView;
  std::vector<engine::Vector2> mapposTmp;   // by level 1..637 (entry 0 unused)
  std::vector<engine::Vector2> mapposTmp2;  // by layout slot 1..52 (entry 0 unused)
  int mapCount = 50;
  int maxLevel = 637;
  engine::Ref<engine::GameObject> PeopleObjIcon;
  engine::Ref<MapBtn> NextLevelBtn;
  engine::Ref<MapBtn> TempSaveNowPassBtn;
  int TempSaveNowPassStarCount = 0;
  int LoadMapCount = 0;
  int mapLoadEndCount = 0;
  // The star burst, the unlock effect and the current-level marker, made under a parent.
  engine::GameObject* (*LeveStarAniObj)(engine::Transform*) = nullptr;
  engine::GameObject* (*parUI_levelUnlockObj)(engine::Transform*) = nullptr;
  engine::GameObject* (*parUI_levelSelectObj)(engine::Transform*) = nullptr;
  engine::Ref<engine::GameObject> loadCloudUP, loadCloudDown;
  // The walk is under way (its tween), for tools.
  bool walking = false;

  // Builds the map scene into the current scene: camera, the "Canvas" with the page scroll
  // ("Canvas/MapScroll/MapScrollView"), the covers, the map HUD (LevelSceneUI), the panel mask
  // and this controller.
  static void Build();
  // Registers the map scene under kSceneName (replacing the placeholder).
  static void Register();

 private:
  bool LoadLayout();
};
