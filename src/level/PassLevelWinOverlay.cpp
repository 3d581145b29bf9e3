// The in-scene win overlay: the screen a won level ends on, after the end-of-level bonus. The
// HUD slides away, the board drops out of sight, the girl dances, the stars pop in, the gold for
// new stars shows, and Next, exit and the free-gold video button appear.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <exception>
#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Props.h"
#include "engine/res/Resources.h"
#include "engine/services/Ads.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/DBKey.h"
#include "foundation/DataManager.h"
#include "foundation/GameController.h"
#include "foundation/InitGame.h"
#include "foundation/MusicController.h"
#include "foundation/SceneManager.h"
#include "foundation/SoundController.h"
#include "foundation/UserManager.h"
#include "foundation/Util.h"
#include "hud/GamePanelUI.h"
#include "level/PassLevel.h"
#include "shop/PayManager.h"
#include "ui/BtnAnimationBase.h"
#include "ui/UI.h"

namespace {

// Serves both as the pause before the board moves and as the length of its drop.
constexpr float kSlideSeconds = 0.6f;
constexpr float kOffScreenY = -16;
constexpr double kGirlDelay = 0.6;
constexpr double kExitDelay = 0.2;
// Star k starts k times this late, so three stars start at 0, 0.3 and 0.6 seconds. PlayStar uses
// the same spacing to keep its sounds in step with the tweens in WinStar.
constexpr float kStarSpacing = 0.3f;
constexpr float kStarSoundDelay = 0.16f;
constexpr int kFreeGold = 5;
constexpr float kNextCentreShift = 150;
constexpr int kPacingLevel = 10;
constexpr int kPacingSeconds = 120;

void PlaySound(std::string_view key) {
  if (SoundController* sound = SoundController::Sound.get()) sound->playNow(key);
}

// One stored flag per level and star: level 12, star 2 gives "DB_GoogleRewardGBForWin12Start_2".
// The spelling is part of the saved data, so changing it would make stars already paid look
// unpaid.
std::string StarPaidKey(int level, int n) {
  return "DB_GoogleRewardGBForWin" + std::to_string(level) + "Start_" + std::to_string(n);
}
// Marks a level's free gold as taken. As with the star keys, existing saves depend on the exact
// spelling.
std::string FreeGoldKey(int level) {
  return "DB_GoogleRewardFreeeBtn" + std::to_string(level);
}

void SetActive(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

// The child at `path` of `root`, or null.
engine::GameObject* Child(engine::GameObject* root, std::string_view path) {
  if (!root) return nullptr;
  engine::Transform* t = root->transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}
// Null when the root, the child or the component is absent, so callers need a single check.
template <typename T>
T* ChildComponent(engine::GameObject* root, std::string_view path) {
  engine::GameObject* go = Child(root, path);
  return go ? go->GetComponent<T>() : nullptr;
}

std::string NowStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y:%m:%d %H:%M:%S", &local);
  return buf;
}

// Completes the level's result record, hands it to the analytics sink and resets it.
void ReportWinRecord(int stars) {
  GameController* gc = GameController::Instance.get();
  if (!gc) return;
  gc->endTime = NowStamp();
  gc->isWin = "1";
  gc->star = std::to_string(stars);
  // The string has to be built before the reset below, which puts "0" in most fields and empties
  // the two lists. A second call for the same win would send those blanks.
  const std::string record = "playTime#" + gc->playTime + "|startTime#" + gc->startTime +
                             "|endTime#" + gc->endTime + "|isWin#" + gc->isWin + "|move#" +
                             gc->move + "|star#" + gc->star + "|order#" + gc->order + "|inProps#" +
                             gc->inProps;
  DataManager::Instance().GAEvent(record);
  gc->playTime = gc->startTime = gc->endTime = gc->isWin = gc->move = gc->star = "0";
  gc->order.clear();
  gc->inProps.clear();
}

}  // namespace

// ---- objects ------------------------------------------------------------------------------

void PassLevel::DeserializeWinOverlay(const engine::Props& p) {
  // These are the references set in the scene. Those left null here, and an empty Star list, are
  // looked up later by EnsureWinOverlay.
  WinUI = p.GetObject("WinUI");
  for (engine::GameObject* star : p.GetObjects("Star")) Star.emplace_back(star);
  parUI_winStar = p.GetTemplate("parUI_winStar");
  GIRL = p.GetObject("GIRL");
  role_girl_win_dance_lizi = p.GetObject("role_girl_win_dance_lizi");
  GameUIPanel = p.GetObject("GameUIPanel");
  ScreenPanel = p.GetObject("ScreenPanel");
}

// Can be called repeatedly: each reference is looked up only while it is null, and a button
// already bound is left alone. If the overlay template fails to load, root stays null, the child
// lookups yield null and the win sequence runs on without those parts.
void PassLevel::EnsureWinOverlay() {
  if (!WinUI) {
    if (auto tmpl = engine::Resources::TryLoadTemplate(kWinUIPath))
      WinUI = engine::Instantiate(tmpl, nullptr);
    else
      engine::Log::Error(std::string("PassLevel: no win overlay template \"") + kWinUIPath + "\"");
  }
  engine::GameObject* root = WinUI.get();
  SetActive(Child(root, "Content"), true);
  // Filled in display order, because WinStar and PlayStar treat the index as the star's number. A
  // list that came from the scene is kept as it is.
  if (Star.empty())
    for (int k = 0; k < 3; ++k)
      if (engine::GameObject* star =
              Child(root, "Content/Stars/Star" + std::to_string(k) + "/Image"))
        Star.emplace_back(star);
  if (!ExitBtn) ExitBtn = Child(root, "Content/ExitBtn");
  if (!Next_Btn) Next_Btn = Child(root, "Content/Next_Btn");
  if (!NextText) NextText = ChildComponent<engine::Text>(root, "Content/Next_Btn/NextText");
  if (!Free_Btn) Free_Btn = Child(root, "Content/Free_Btn");
  if (!freeBtn && Free_Btn) freeBtn = Free_Btn->GetComponent<engine::Button>();
  if (!FreeImage) FreeImage = Child(root, "Content/FreeImage");
  if (!winfreeObj) winfreeObj = Child(root, "Content/winfreeObj");
  if (!GbNumberText) GbNumberText = ChildComponent<engine::Text>(root, "Content/Gold/GbNumberText");
  if (!ScoreText) ScoreText = ChildComponent<engine::Text>(root, "Content/ScoreText");
  if (!ScreenPanel) ScreenPanel = Screen_play;
  if (!GameUIPanel && GamePanelUI::action) GameUIPanel = GamePanelUI::action->gameObject();
  if (!GIRL) {
    if (auto tmpl = engine::Resources::TryLoadTemplate("Prefabs/Level/GirlWin")) {
      GIRL = engine::Instantiate(tmpl, nullptr);
      // Kept hidden until WinStar shows her and starts her entrance animation.
      GIRL->SetActive(false);
    }
  }

  DataManager& dm = DataManager::Instance();
  const engine::Color white = engine::Color::white();
  auto label = [&](const char* path, const char* key) {
    engine::Text* t = ChildComponent<engine::Text>(root, path);
    if (!t) return;
    // A failing label is logged and dropped, so the remaining label and the button bindings below
    // still get done.
    try {
      dm.SetLanguageFont(t, white, white, 0, key, "Public");
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("UI error :") + e.what());
    }
  };
  label("Content/Next_Btn/NextText", "Win_InterFace_Next");
  label("Content/ScoreTitle", "Win_InterFace_Score");

  // The buttons run their action after the press feel, as every button of the game does.
  auto bind = [](engine::GameObject* go, std::function<void()> action) {
    // The component doubles as the mark of a bound button. Without this test a second
    // EnsureWinOverlay call would add another one and its action.
    if (!go || go->GetComponent<BtnAnimationBase>()) return;
    BtnAnimationBase* feel = go->AddComponent<BtnAnimationBase>();
    // Searching from position 0 makes this a prefix test: a name beginning with "S_" gets the
    // STATIC feel.
    feel->SetType(go->name().rfind("S_", 0) == 0 ? BtnType::STATIC : BtnType::NONE);
    feel->SetAction(std::move(action));
  };
  // The actions hold a handle rather than a bare pointer because a press can come after this
  // object is gone. bClick is read at the press, not at binding time.
  const engine::Ref<PassLevel> self(this);
  bind(ExitBtn.get(), [self] {
    if (self && DataManager::bClick) self->OnWinUIClose();
  });
  bind(Next_Btn.get(), [self] {
    if (self && DataManager::bClick) self->NextBtnCallBack();
  });
  bind(Free_Btn.get(), [self] {
    if (self && DataManager::bClick) self->OpenAdForWinUI();
  });
}

bool PassLevel::WinButtonsShown() const {
  return Next_Btn && Next_Btn->activeSelf();
}

// ---- the sequence -------------------------------------------------------------------------

engine::Routine PassLevel::PlayWinAnim() {
  // Set ahead of the edition branch, so it holds for both kinds of win screen.
  winOverlayStarted_ = true;
  if (InitGame::isChina) {
    // The China edition sums up a win on its own panel: gems for new stars and the star box.
    if (GamePanelUI* hud = GamePanelUI::action.get())
      if (hud->animator) hud->animator->SetTrigger("hide");
    UI::Instance().OpenPanel(UIPanelType::WinChina);
    co_return;
  }
  EnsureWinOverlay();
  // Needs the overlay in place, since it writes the paid amount into GbNumberText. OpenNextBtn
  // later reads that label back.
  GoogleRewardGBForWin();
  if (GamePanelUI* hud = GamePanelUI::action.get())
    if (hud->animator) hud->animator->SetTrigger("hide");
  SetActive(GIRL.get(), false);
  co_await MoveWin();
}

// Pays one gold for each star of this level that has not been paid before and returns the amount.
// If star 1 was paid earlier and the level now ends with three, n = 1 is skipped, 2 and 3 are
// marked, and the label shows "+2". When the highest star reached is already marked, it returns 0
// at once and leaves the label untouched.
int PassLevel::GoogleRewardGBForWin() {
  const int stars = LevelManager::Instance().iStarResult;
  const int level = LevelManager::Instance().iLevelIndex;
  DataManager& dm = DataManager::Instance();
  if (!GbNumberText) EnsureWinOverlay();
  if (stars <= 0 || dm.GetDBKey(StarPaidKey(level, stars), 0) == 1) return 0;
  int paid = 0;
  for (int n = 1; n <= stars; ++n) {
    if (dm.GetDBKey(StarPaidKey(level, n), 0) != 0) continue;
    dm.SaveDBKey(StarPaidKey(level, n), 1);
    ++paid;
  }
  UserManager::Instance().addGold(paid);
  if (GbNumberText) GbNumberText->SetText("+" + std::to_string(paid));
  return paid;
}

// Runs the overlay in order: music off and win sound, a pause, the report, the board's drop, the
// score, the HUD parts hidden, then the stars. The drop tweens are not awaited, so WinStar's delay
// begins while the board is still moving.
engine::Routine PassLevel::MoveWin() {
  if (MusicController* music = MusicController::Music.get()) music->BG_Stop();
  PlaySound("ui_win");
  co_await engine::Wait(kSlideSeconds);
  if (engine::GameObject* gameUI = engine::GameObject::Find("GameUI"))
    if (engine::Animator* anim = gameUI->GetComponent<engine::Animator>()) anim->SetTrigger("show");
  ReportWinRecord(LevelManager::Instance().iStarResult);
  for (engine::GameObject* go : {engine::GameObject::Find("TopParent1"), ScreenPanel.get()})
    if (go) engine::tween::DoMoveY(go->transform(), kOffScreenY, kSlideSeconds);
  if (ScoreText) ScoreText->SetText(std::to_string(LevelManager::LevelScore));
  if (GamePanelUI* hud = GamePanelUI::action.get()) {
    if (hud->left) hud->left->gameObject()->SetActive(false);
    if (hud->right) hud->right->gameObject()->SetActive(false);
    SetActive(hud->topbgimage.get(), false);
  }
  co_await WinStar();
}

engine::Routine PassLevel::WinStar() {
  const engine::Ref<PassLevel> self(this);
  co_await engine::Wait(kGirlDelay);
  if (engine::GameObject* girl = GIRL.get()) {
    girl->SetActive(true);
    if (engine::Skeleton* sk = girl->GetComponent<engine::Skeleton>()) {
      if (engine::TrackEntry* e = sk->SetAnimation(0, "role_girl_generate", false)) {
        const engine::Ref<engine::Skeleton> skRef(sk);
        // The dance loop starts from the end of the entrance animation. That callback comes later,
        // by which time either object may be gone, so both are held by handles and checked.
        e->AddCompleteListener([self, skRef](engine::TrackEntry&) {
          if (!self || !skRef) return;
          SetActive(self->role_girl_win_dance_lizi.get(), true);
          skRef->SetAnimation(0, "role_girl_dance", true);
        });
      }
    }
  }
  co_await engine::Wait(kExitDelay);
  SetActive(ExitBtn.get(), true);
  // Limited by the star objects present, so the index below stays inside the list.
  const int stars = std::min(LevelManager::Instance().iStarResult, int(Star.size()));
  for (int k = 0; k < stars; ++k) {
    engine::GameObject* star = Star[size_t(k)].get();
    if (!star) continue;
    const float d = kStarSpacing * float(k);
    star->SetActive(true);
    if (engine::Image* image = star->GetComponent<engine::Image>()) {
      engine::Color c = image->color();
      // Made transparent now because the fade waits for its delay; otherwise a later star would be
      // visible at five times its size before its turn.
      c.a = 0;
      image->SetColor(c);
      engine::tween::DoFade(image, 1, 0.7f)->SetDelay(d);
    }
    engine::Transform* t = star->transform();
    t->SetLocalScale({5, 5, 1});
    // The three scale steps are chained by their delays: 0.2 s down to 0.9, 0.06 s up to 1.1, then
    // 0.05 s to 1.0. For the third star d is 0.6, so they start at 0.6, 0.8 and 0.86 and finish at
    // 0.91. Changing one length means moving the delays after it.
    engine::tween::DoScale(t, 0.9f, 0.2f)->SetEase(engine::Ease::InOutSine)->SetDelay(d);
    engine::tween::DoScale(t, 1.1f, 0.06f)->SetEase(engine::Ease::OutSine)->SetDelay(d + 0.2f);
    engine::tween::DoScale(t, 1.0f, 0.05f)->SetEase(engine::Ease::OutSine)->SetDelay(d + 0.26f);
    StartRoutine(PlayStar(k, stars));
  }
  // With no stars no PlayStar routine runs, and that routine is what otherwise opens the buttons.
  if (stars <= 0) OpenNextBtn();
}

// Runs beside the tweens of star k, counted from 0, with S the number of stars shown. The third
// star sounds at 0.6 + 0.16 = 0.76 seconds, just before its first scale step ends, and plays
// "ui_winStar_3". The last star then brings up the buttons.
engine::Routine PassLevel::PlayStar(int k, int S) {
  co_await engine::Wait(kStarSpacing * float(k) + kStarSoundDelay);
  PlaySound("ui_winStar_" + std::to_string(k + 1));
  if (parUI_winStar && size_t(k) < Star.size() && Star[size_t(k)])
    engine::Instantiate(parUI_winStar, Star[size_t(k)]->transform());
  if (k + 1 == S) OpenNextBtn();
}

// The label is the only record of the amount, so it is parsed back: leading plus signs and spaces
// are skipped, and reading stops at the first non-digit. "+2" gives 2, "+ 7" gives 7, and a
// missing label or one without digits gives 0.
int PassLevel::ShownWinGold() const {
  if (!GbNumberText) return 0;
  std::string text = GbNumberText->text();
  size_t i = 0;
  while (i < text.size() && (text[i] == '+' || text[i] == ' ')) ++i;
  int value = 0;
  bool digits = false;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    digits = true;
    value = value * 10 + (text[i] - '0');
    // Stops the loop long before int could overflow: the value is at most 1000000 before a step,
    // hence at most 10000009 after it.
    if (value > 1000000) break;
  }
  return digits ? value : 0;
}

void PassLevel::OpenNextBtn() {
  SetActive(Next_Btn.get(), true);
  SetActive(Free_Btn.get(), true);
  SetActive(FreeImage.get(), false);
  const int gold = ShownWinGold();
  const int used =
      DataManager::Instance().GetDBKey(FreeGoldKey(LevelManager::Instance().iLevelIndex), 0);
  // The free-gold button is dropped when there is no PayManager, or when this win shows no gold
  // and the level's free gold is already taken. If it was taken but new stars paid something, the
  // button stays visible and RefreshWinFreeButton greys it out.
  const bool keep = PayManager::pay && !(gold == 0 && used == 1);
  if (!keep) {
    SetActive(Free_Btn.get(), false);
    if (Next_Btn) {
      engine::Transform* t = Next_Btn->transform();
      engine::Vector3 p = t->localPosition();
      // The shift is relative to the current place, so running this twice on one overlay would
      // move Next by 300.
      p.x += kNextCentreShift;
      t->SetLocalPosition(p);
    }
  }
  if (NextText) DataManager::Instance().AutoSetFont(NextText.get());
  // Puts the last check in the past, so the next refresh runs at once as long as delayTime is no
  // more than 5 seconds.
  hasVideoTime = -5;
}

void PassLevel::RefreshWinFreeButton() {
  if (!Free_Btn || !Free_Btn->activeSelf() || !freeBtn) return;
  const float now = engine::Time::time();
  // Limits the stored-value lookup to once per delayTime, so the method can be called often at
  // little cost.
  if (now - hasVideoTime < delayTime) return;
  hasVideoTime = now;
  const int used =
      DataManager::Instance().GetDBKey(FreeGoldKey(LevelManager::Instance().iLevelIndex), 0);
  freeBtn->SetInteractable(PayManager::pay && used == 0);
}

// ---- free gold ----------------------------------------------------------------------------

void PassLevel::OnEnable() {
  const engine::Ref<PassLevel> self(this);
  // The listener ignores its arguments, so it hears completions of other videos too; indexads
  // tells them apart. The id is kept for OnDisable, which resets it to 0 so that the same listener
  // is not removed twice.
  adListener_ = engine::Ads::AddCompletedListener(
      [self](const std::string&, const std::string&) {
        if (self) self->RewardedAdCompletedHandler();
      },
      this);
}

void PassLevel::OnDisable() {
  if (adListener_) engine::Ads::RemoveListener(adListener_);
  adListener_ = 0;
}

void PassLevel::OpenAdForWinUI() {
  if (!engine::Ads::IsRewardedVideoReady()) return;
  // Set before the video is shown, so that a completion arriving straight away is already
  // recognised as this button's.
  indexads = 1;
  engine::Ads::ShowRewardedVideo("winPlay");
}

void PassLevel::RewardedAdCompletedHandler() {
  if (indexads != 1) return;
  // Cleared before anything else happens, so a repeated completion call stops at the check above
  // and the reward is asked for once per video.
  indexads = 0;
  if (freeBtn) freeBtn->SetInteractable(false);
  if (PayManager* pay = PayManager::pay.get()) pay->VideoCallBack("winPlay");
}

// Grants the free gold and then plays a coin flight for show. The gold and the taken flag are
// stored before the first tween starts, so leaving the screen in mid-flight costs the player
// nothing. The old amount is read first because the final text is that amount plus five: "+2"
// becomes "+ 7".
void PassLevel::ResAdForWinUI() {
  engine::GameObject* coin = nullptr;
  if (winfreeObj && FreeImage) {
    coin = engine::Instantiate(winfreeObj.get(), FreeImage->transform()->parent());
    coin->SetActive(true);
    coin->transform()->SetLocalPosition({0, 150, 0});
  }
  const int shown = ShownWinGold();
  const int level = LevelManager::Instance().iLevelIndex;
  UserManager::Instance().addGold(kFreeGold);
  DataManager::Instance().SaveDBKey(FreeGoldKey(level), 1);
  DataManager::Instance().GAEvent("WinUI:W_FreeGold:Level_" + std::to_string(level));
  SetActive(FreeImage.get(), false);
  SetActive(Free_Btn.get(), false);
  // An absolute position, unlike the shift in OpenNextBtn, so the result does not depend on where
  // the button stood.
  if (Next_Btn) Next_Btn->transform()->SetLocalPosition({0, -421, 0});
  const std::string finalText = "+ " + std::to_string(shown + kFreeGold);
  // Without a coin there is no flight whose end could update the label, so the total is written at
  // once if the label exists.
  if (!coin || !GbNumberText) {
    if (GbNumberText) GbNumberText->SetText(finalText);
    return;
  }
  const engine::Ref<engine::Text> gold = GbNumberText;
  const engine::Ref<engine::GameObject> coinRef(coin);
  engine::Transform* t = coin->transform();
  t->SetLocalScale({0, 0, 1});
  engine::tween::DoScale(t, 0.5f, 0.3f)->SetEase(engine::Ease::OutSine);
  engine::tween::DoScale(t, 0.8f, 0.3f)->SetEase(engine::Ease::InSine)->SetDelay(0.3f);
  engine::tween::DoScale(t, 1.0f, 0.3f)->SetEase(engine::Ease::OutSine)->SetDelay(0.6f);
  // The coin has finished growing at 0.9 seconds, leaves at 1.0 and arrives at 1.5. Only then does
  // the label change and the coin go away; both are held by handles because the overlay may be
  // closed during the flight.
  engine::tween::DoMove(t, gold->transform()->position(), 0.5f)
      ->SetEase(engine::Ease::OutSine)
      ->SetDelay(1.0f)
      ->OnComplete([gold, coinRef, finalText] {
        if (gold) gold->SetText(finalText);
        if (coinRef) engine::Destroy(coinRef.get());
      });
}

// ---- leaving ------------------------------------------------------------------------------

void PassLevel::PlayWinInterstitial() {
  // Nothing is recorded until the player is past level 10, nor within 120 seconds of the last
  // recorded time. With a last time of 1000, a call at 1100 returns and one at 1120 goes on. A
  // stored 0 means there was no earlier time.
  if (UserManager::Instance().iNowPassLevelID <= kPacingLevel) return;
  DataManager& dm = DataManager::Instance();
  const int now = Util::GetNowTime();
  const int last = dm.GetDBKey("DB_PayWinInterstitialLastTime", 0);
  if (last > 0 && now - last < kPacingSeconds) return;
  dm.SaveDBKey("DB_PayWinInterstitialLastTime", now);
  if (dm.b_isGoolge) {
    const std::string key = DBKey::Day("FB_inadsnum");
    dm.SaveDBKey(key, dm.GetDBKey(key, 0) + 1);
  }
}

void PassLevel::NextBtnCallBack() {
  DataManager& dm = DataManager::Instance();
  if (GameController* gc = GameController::Instance.get(); gc && gc->launchType == 1) {
    // Moving launchType from 1 to 3 makes this event go out once; OnWinUIClose does the same with
    // its own event, so whichever button comes first reports.
    dm.GAEvent("4-2-4");
    gc->launchType = 3;
  }
  if (MusicController* music = MusicController::Music.get()) music->BG_menu();
  PlaySound("button");
  LevelManager& lm = LevelManager::Instance();
  DataManager::iSelectNowLv = lm.iLevelIndex;
  LevelManager::isNetLoadOver = false;
  PlayWinInterstitial();
  const std::string success = DBKey::Day("FB_successnum");
  dm.SaveDBKey(success, dm.GetDBKey(success, 0) + 1);
  dm.SaveDBKey("FB_Leveltype", std::string("normal"));
  // A result of 0 means there is no level to go on to, and the player returns to the level scene.
  // Otherwise both level fields are set before the scene change, so that the game scene does not
  // start with the old number.
  if (const int next = NextLevelAfterWin(DataManager::iSelectNowLv)) {
    DataManager::iSelectNowLv = next;
    lm.iLevelIndex = next;
    SceneManager::Instance().ChangeScene(EnumSceneType::GameScene);
  } else {
    SceneManager::Instance().ChangeScene(EnumSceneType::LevelScene);
  }
}

// Leaves for the level scene without choosing a next level. Unlike NextBtnCallBack it does not add
// to the day's success count or restart the menu music.
void PassLevel::OnWinUIClose() {
  DataManager& dm = DataManager::Instance();
  if (GameController* gc = GameController::Instance.get(); gc && gc->launchType == 1) {
    dm.GAEvent("4-2-5");
    gc->launchType = 3;
  }
  dm.GAEvent("WinUI:W_Exit:Level_" + std::to_string(DataManager::iSelectNowLv));
  PlayWinInterstitial();
  SceneManager::Instance().ChangeScene(EnumSceneType::LevelScene);
}
