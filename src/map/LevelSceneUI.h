#pragma once
// The head-up display of the map scene (live instance in `action`, none outside the map).
// Every operation that writes to the display does nothing to it while a level runs
// (DataManager::ChangeSceneType is GameScene): in-level shops and grants call it too.
//
// Counters: gold (with its roll-up), the total of stars, the lives count with the regeneration
// step run once a second (CalcTime; time away counts, from the stored time stamp) and the
// unlimited-lives display. Buttons: the shops, lottery, challenges, sign-in, the free video,
// the fold-out menu (with its 500 ms debounce) and go-to-my-level; the back key (Escape, or F on
// any platform) closes the top listed panel or opens the quit confirmation. Flying coins and
// hearts show what the wallet was just given.

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Props;
class Sprite;
class Text;
class Transform;
}  // namespace engine

class LevelSceneUI : public engine::Component {
 public:
  const char* typeName() const override { return "LevelSceneUI"; }
  void Awake() override;
  // The set-up when the map opens: the star total (recomputed from the per-level keys while
  // "DB_AllLevelStar" reads 0), expired timed boosters dropped, the edition layout, the
  // refresh, the lives display and its routine, the free-video button and the lottery
  // cool-down; GameController launchType 2 becomes 3.
  void Start() override;
  // Per frame: go-to-my-level shown when the view is 500 or more away from the player's level,
  // the free-video button refresh, then (outside a level) the back key and the tap outside the
  // open menu.
  void Update() override;
  void OnDestroy() override;
  // Template properties: "GoldGameParent" (object with the gold counter's text) and the
  // objects "addGold", "addStar" and "SetBtn".
  void Deserialize(const engine::Props& p);

  // The lives regeneration step, from the stored time stamp (so time away counts), with max
  // DataManager::iLoveMaxAll and one life per LevelManager::ResTime seconds:
  //   lives at or above max      iRtime 0, "DB_FullLoveTime" 0, lives left as they are
  //   "DB_FullLoveTime" < now    lives = max, "DB_FullLoveTime" 0 (iRtime unchanged)
  //   otherwise                  r = full - now; missing = max(1, ceil(r / period)); lives =
  //                              max - missing, but never below 0 (a clock set far back keeps
  //                              the time stamp, so the count heals once the clock is right);
  //                              iRtime = r - (missing - 1) x period
  void CalcTime();
  // "DB_LoveCount" into LoveText (never below 0).
  void LoadLove();
  // The lives timer MM:SS of iRtime into Time0 (nothing written when iRtime is 0).
  void LoadTime();
  // The unlimited-lives timer HH:MM:SS into LoveInfiniteTimeObj's child "Time".
  void LoadLoveInfiniteTime();
  // The two display routines, one step at once and then one a second; each hands over to the
  // other when unlimited lives start or end.
  engine::Routine UpdateViewLove();
  engine::Routine UpdateLoveInfinite();

  // Outside a level: the wallet's gold into iNowGold and the gold counter; the lives-shop
  // button addStar is hidden when lives are at or above the maximum or unlimited lives run
  // (the refresh never shows it).
  void RefreshUI();
  // Outside a level: the gold counter shows the wallet's gold (iNowGold unchanged).
  void ResEn();
  // Outside a level: the buttons of addGold, addStar and SetBtn take taps again (their objects'
  // visibility is not changed).
  void ShowViewUI();
  // Unless a roll-up runs (isUpdate), counts the shown gold up to the wallet's: from iNowGold
  // in steps of iPercentage (at least 1), then by 1 over the rest, one value a frame, each with
  // the sound "ui_shop_buy"; then iNowGold is the wallet's gold and isUpdate clears a frame
  // later. A wallet below iNowGold shows no step.
  void IEUpdateGold(int iPercentage);
  // Writes the value into the label unless a level runs.
  void SetNumber(engine::Text* label, int value);
  // The booster tip of an early level's gift icon, for two seconds.
  void ShowMapRewardTip1();

  // Icon routines handed to the caller, who runs them on a host of its choice; each stops
  // making icons once the HUD is gone. Coins: count and spread by the amount, each coin a step
  // of the roll-up. Hearts: five, spread 300 (100 for exactly 5 lives). Star: one from weizhi.
  static engine::Routine CreateGoldIcon(int iGold);
  static engine::Routine CreateLiveIcon(int iLive);
  static engine::Routine CreateStary(int iLive, engine::Vector2 weizhi);
  // Icons made by the routines so far (tools and tests read it).
  static inline int iconsMade = 0;

  // ---- buttons --------------------------------------------------------------------------------
  void OpenShop();
  void OpenBuyGoldUI();
  void OpenBuyLivesUI();
  void OpenLotteryUI();
  void OpenChallenge();
  void OpenAwardCatalogueUI();
  void OpenSignBtnUI();
  void OpenSettingUI();
  void ClickOpenCdKeyUI();
  void OpenMessageUI();
  void OpenInvitesUI();
  void OpenAdFree();
  void OpenSaleUI();
  // The gift-pack button: the coin-carnival pack (panel BuyCoinCarnal).
  void OpenGoogleLB();
  // The fold-out menu toggle, debounced by "DB_OpenBtn1" (see map_rules::MenuTapAccepted).
  void OpenBtn();
  // Go to my level: the window around the player's page and the view on the level.
  void SETMAP();
  // The back key's step (true when it acted): the booster offer closes first; a listed panel on
  // the stack closes the top panel; otherwise the quit confirmation opens.
  bool BackKey();

  // ---- timers ---------------------------------------------------------------------------------
  void CheckLotteryTime();
  void LoadAdNeedTime();
  void ResChallenge();
  void CloseActivity();
  // The sale button of a running timed event 1 to 5: shown (the alternative picture when the
  // event's "pushcondition" holds "80"), with a countdown to its end outside a level; at the end
  // the event stops (CloseActivity).
  void loadActivity();
  // The rewarded video finished for a placement; only the HUD's own ("AdFree") is granted here.
  void OnRewardedVideoDone(bool completed);

  // ---- gift pack and the map's named colliders (LevelSceneUIHits.cpp) -----------------------
  // The gift pack (set-up, only with the event switch DataManager XingHuoDong on, which nothing
  // turns on): from 50 levels passed, shown for four days from the first check
  // ("DB_sGoogleLibaoTime"), counting down DD:HH:MM:SS; hidden while "DB_huoDongCount" is
  // above 0. Both objects are optional.
  void CheckLBTime();
  engine::Ref<engine::GameObject> GoogleLibaoBtn;
  engine::Ref<engine::Text> GoogleLibaoTime;
  int _xTime = 0;
  // The object whose 2D collider is under a pointer position, trying the main camera's
  // conversions in turn (screen to world, world to screen, world to viewport, viewport to
  // world, screen to viewport); null when none hits.
  static engine::GameObject* HitObjectAt(engine::Vector3 pointer);
  // A tap on a named collider of the map: "Right" the gold shop, "Center" the China booster
  // shop, "Left" reads the unlimited-lives time; other names nothing.
  void OnHitObject(const std::string& name);

  // ---- China edition (LevelSceneUIChina.cpp) ------------------------------------------------
  // The gem counter: the whole number below 10,000, else ten-thousands with one decimal cut
  // towards zero and the sign "万". Nothing in the global edition or while a level runs.
  void LoadCnGb();
  // The China offer buttons (first pack, 24-hour gift, timed gift); nothing in the global
  // edition, without the first-pack button or while a level runs.
  void ResBtnChina();
  // Starts the 24-hour countdown once per HUD.
  void Calc24Time();
  // Inside a timed-gift window (ends excluded) whose gift of the network date is unclaimed.
  static bool bCheckTime();
  void OpenDingshijiangliChina();
  void OpenBuyChinaDJUI();
  void FaceInvites();
  void ClickOpenSignChina();
  void ClickOpenDaojuLibaoChina();
  void ClickOpenSale1();
  void OpenReward24();
  void OpenBuyChinaVip();
  // The backpack (also reached through the menu's second entry).
  void OpenBeiBaoChina();
  // The China buttons and the gem counter of the HUD (MapScene's builder calls it).
  static void BuildChina(LevelSceneUI* hud, engine::Transform* root);
  // China set-up steps of Start: the gem icon and layout, the refresh routine.
  void StartChina();
  // The top strip is laid out on the 720-unit design width; on a canvas narrower than that (a
  // tall phone) it is drawn smaller about its centre so its counters stay on the screen.
  void FitTopPanel();
  engine::Ref<engine::Text> GoldChinaGBText, H24Text;
  engine::Ref<engine::GameObject> addChinaGB, ChinaLB1Btn, H24Btn, dingshijiangliBtn, SignChina,
      DaojuLibaoChina, ChinaLBeibaoBtn, ParentChina;
  bool b24 = true;

  static inline engine::Ref<LevelSceneUI> action;
  // The fold-out menu is open / being toggled.
  static inline bool bLevelOpenBtn = false;
  static inline bool Opening = false;
  static inline bool OpenActivity = true;
  // No pop-up of the pop-up manager is open.
  bool bOpenUI = true;
  int iRtime = 0;  // seconds until the next life; 0 at or above the maximum
  int iNowGold = 0;
  // A gold roll-up runs.
  bool isUpdate = false;
  bool iTimeOut = true;
  double hasVideoTime = -5;
  double delayTime = 1;
  int indexads = 0;
  std::string sTime;

  engine::Ref<engine::Text> GoldGameParent, BangStar, LoveText, Time0, TimeFull;
  engine::Ref<engine::GameObject> addGold, addStar, SetBtn;
  engine::Ref<engine::GameObject> LoveTimeObj, LoveInfiniteTimeObj;
  engine::Ref<engine::GameObject> TopPanel, ParentLeft, ParentRight, SettingBtn;
  engine::Ref<engine::GameObject> ExtendObj, MaskBg, SetMapTopBtn, SaleBtn;
  engine::Ref<engine::Text> SaleTimeText;
  std::array<engine::Ref<engine::GameObject>, 5> Setting_Btn{};
  std::array<std::shared_ptr<engine::Sprite>, 2> SetBtnSprite{};
  std::array<engine::Ref<engine::Text>, 4> SetText{};
  engine::Ref<engine::GameObject> MapRewardTip1;
  engine::Ref<engine::Image> MapRewardTipImg;
  engine::Ref<engine::Text> MapRewardTipText;
  engine::Ref<engine::GameObject> LotterUIBtn, LotterUIHongdian, ChallengeBtn, ChallengeBtn_;
  engine::Ref<engine::Text> LotterTimeText, timetext;
  engine::Ref<engine::GameObject> freebtn, freeBtn1, SignHongdian;
  // The targets of the flying icons and the groups they fly in.
  engine::Ref<engine::GameObject> GoldIcon, LiveIcon, staIcon, ParentstaIcon;
  // The coin and heart icons, made under a parent.
  engine::GameObject* (*PayCreateGoldIcon)(engine::Transform*) = nullptr;
  engine::GameObject* (*LiveIcon1)(engine::Transform*) = nullptr;

 private:
  engine::Routine UpdateGold(int step);
  engine::Routine HideTipLater();
  engine::Routine LotteryCountdown();
  engine::Routine FreeVideoCountdown();
  engine::Routine ActivityCountdown();
  engine::Routine PressDelay(void (LevelSceneUI::*then)());
  static engine::Routine LibaoCountdown(engine::Ref<LevelSceneUI> hud);
  // Per frame outside a level: the taps on named colliders, and the gift pack hidden while
  // the event count runs.
  void TapHitObjects();
  void HideLibaoWhileHuoDong();
  void ShowGoldStep(int value);
  void OpenShopAfterDelay();
  void OpenBuyChinaAfterDelay();
  void OpenDaojuShopAfterDelay();
  void OpenSignChinaAfterDelay();
  void OpenDaojuLibaoAfterDelay();
  void OpenSale1AfterDelay();
  void OpenReward24AfterDelay();
  void OpenChinaVipAfterDelay();
  static engine::Routine Countdown24(engine::Ref<LevelSceneUI> hud);
  static engine::Routine UpdatIEtrCN(engine::Ref<LevelSceneUI> hud);
  void OpenSignAfterDelay();
  void OpenSettingAfterDelay();
  void OpenCdKeyAfterDelay();
  void CloseMenu();
  void TapOutsideMenu();
  void StartLivesDisplay();
  int lastTipRoutine_ = 0;
  int adListener_ = 0;
};
