// The head-up display's own parts: its first run (curtains, captions, star flags, booster bar,
// start-show window, the stored start time, the banner advert, the pop-up flag left alone),
// the moves view with and without its delay, the level caption, the set-up by level kind, the
// goal number of WOLF levels, the moves picture's skin and tutorial raise, the counter's
// pulses, the booster slots and the panda meter's reset.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "HudTest.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/res/Resources.h"
#include "engine/services/Ads.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ConfigTable.h"
#include "foundation/DataManager.h"
#include "hud/GamePanelUI.h"
#include "hud/pandaSkill.h"
#include "level/LevelManager.h"
#include "level/PassLevel.h"

namespace {

// A text on an object of its own, so that a test can fill just the display fields it is about.
engine::Text* Label(const char* name) {
  return engine::GameObject::Create(name)->AddComponent<engine::Text>();
}

// The skeleton data is set here because the display only chooses which animation to play on it.
engine::Skeleton* Curtain(const char* name) {
  auto* sk = engine::GameObject::Create(name)->AddComponent<engine::Skeleton>();
  sk->SetSkeleton("Anim/UI/HudCurtain");
  return sk;
}

// A missing skeleton or an idle track gives an empty string, so a comparison fails with a readable
// message instead of dereferencing null.
std::string Playing(const engine::Skeleton* sk) {
  const engine::TrackEntry* e = sk ? sk->GetCurrent(0) : nullptr;
  return e ? e->animationName() : std::string();
}

// Language texts for the captions, English in use.
void Language() {
  // The table text starts with a title line, then the header, then one row per key. The language
  // name selects the column, and "%s" marks where the level number goes.
  DataManager& dm = DataManager::Instance();
  dm.dDataLanguage = ConfigTable::Parse(
      "texts\n"
      "key,Simplified_Chinese,English,\n"
      "Level_Interface_Level,第%s关,Level %s,\n"
      "Game_Interface_Moves,步数,Moves,\n"
      "Win_InterFace_Next,下一关,Next,\n",
      "Data/Language");
  DataManager::Language = "English";
}

// The display as a bare component, without its template: only the bar, the stars and the moves
// text are filled in. SetUp steps no frame, so the first run waits for the test's own first step
// and a test can still assign fields, stored keys or level data that the first run reads.
class DisplayTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    engine::Ads::Reset();
    hud_ = engine::GameObject::Create("GamePanelUI")->AddComponent<GamePanelUI>();
    auto image = [](const char* name) {
      return engine::GameObject::Create(name)->AddComponent<engine::Image>();
    };
    hud_->Scoreprogress = image("Scoreprogress");
    hud_->star1 = image("star1");
    hud_->star2 = image("star2");
    hud_->star3 = image("star3");
    hud_->imovetext = Label("moves");
  }
  void TearDown() override {
    // ResetState does not cover the language, so it is cleared here to keep later tests from
    // inheriting English.
    DataManager::Language.clear();
    engine::Ads::Reset();
    HudTest::TearDown();
  }
  GamePanelUI* hud_ = nullptr;
};

TEST_F(DisplayTest, TheDisplayPublishesItselfWhenCreated) {
  // No frame has been stepped yet, so the display must publish itself on creation, not in its
  // first run.
  EXPECT_EQ(GamePanelUI::action.get(), hud_);
  EXPECT_EQ(hud_->GetUIType(), EnumUIType::GamePanelUI);
}

// ---- first run ----------------------------------------------------------------------------

TEST_F(DisplayTest, TheFirstRunSetsTheDisplayUpWithoutTakingThePopupFlag) {
  Language();
  hud_->left = Curtain("left");
  hud_->right = Curtain("right");
  hud_->NextText = Label("NextText");
  hud_->Game_Interface_Moves = Label("Game_Interface_Moves");
  hud_->lvtext = Label("lvtext");
  hud_->_img_buttom = engine::GameObject::Create("_img_buttom");
  hud_->_parUI_star_02 = false;  // left over: the first run sets every flag again
  hud_->delayTime = 7;
  // Switched on beforehand, so that finding it off later proves the first run cleared it.
  hud_->star1->SetEnabled(true);
  LevelManager::Instance().iLevelIndex = 12;
  // Cleared before the step, so the check after it would notice a first run that takes the flag.
  DataManager::Instance().bGameingOpenUI = false;

  Step();
  EXPECT_EQ(Playing(hud_->left), GamePanelUI::kCurtainClosedLeft);
  EXPECT_EQ(Playing(hud_->right), GamePanelUI::kCurtainClosedRight);
  EXPECT_FALSE(hud_->CurtainsOpen());
  EXPECT_EQ(hud_->NextText->text(), "Next");
  EXPECT_EQ(hud_->Game_Interface_Moves->text(), "Moves");
  EXPECT_EQ(hud_->lvtext->text(), "Level 12");
  EXPECT_TRUE(hud_->_parUI_star_01 && hud_->_parUI_star_02 && hud_->_parUI_star_03);
  EXPECT_FALSE(hud_->star1->enabled()) << "the bar starts empty";
  EXPECT_FLOAT_EQ(hud_->Scoreprogress->fillAmount(), 0);
  EXPECT_FALSE(hud_->_img_buttom->activeSelf()) << "the booster-mode copy is hidden";
  EXPECT_TRUE(engine::Ads::bannerVisible());
  EXPECT_FALSE(DataManager::Instance().bGameingOpenUI);

  const std::string stamp = DataManager::Instance().GetDBKey("StartTimeLevel", "");
  // The stored start time is fourteen digits and nothing else, beginning with the century.
  ASSERT_EQ(stamp.size(), 14u) << stamp;
  // The cast matters: isdigit is undefined for a negative char.
  for (char c : stamp) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c))) << stamp;
  EXPECT_EQ(stamp.substr(0, 2), "20");

  // The first run leaves the curtains closed; this call is what opens both of them.
  hud_->Playlianzi();
  EXPECT_EQ(Playing(hud_->left), GamePanelUI::kCurtainOpenLeft);
  EXPECT_EQ(Playing(hud_->right), GamePanelUI::kCurtainOpenRight);
  EXPECT_TRUE(hud_->CurtainsOpen());
}

// With no booster and no retry help the window is 0.5 s. It is checked at about 0.45 s and 0.55 s,
// either side of its end.
TEST_F(DisplayTest, TheStartShowWindowClosesAfterItsLengthSoInputReopens) {
  // Nothing chosen: half a second.
  Step();
  EXPECT_TRUE(DataManager::Instance().bplayGameSkill);
  StepFor(0.45);
  EXPECT_TRUE(DataManager::Instance().bplayGameSkill);
  StepFor(0.1);
  EXPECT_FALSE(DataManager::Instance().bplayGameSkill);
}

// The window is 0.5 s, plus 3 s for each chosen booster and 0.5 s for each retry help. The third
// booster with the first help gives 0.5 + 3 + 0.5 = 4 s. The function takes all it needs as
// arguments, so no fixture is used.
TEST(StartShow, TheWindowGrowsWithEachChosenBoosterAndRetryHelp) {
  struct Case {
    bool play1, play2, play3, retry1, retry2;
    float seconds;
  };
  for (const Case c :
       {Case{false, false, false, false, false, 0.5f}, Case{true, false, false, false, false, 3.5f},
        Case{false, false, true, false, false, 3.5f}, Case{true, true, true, false, false, 9.5f},
        Case{false, false, true, true, false, 4.0f}, Case{false, false, false, true, true, 1.5f}}) {
    EXPECT_FLOAT_EQ(GamePanelUI::StartShowWindow(c.play1, c.play2, c.play3, c.retry1, c.retry2),
                    c.seconds)
        << c.play1 << c.play2 << c.play3 << c.retry1 << c.retry2;
  }
}

TEST_F(DisplayTest, TheStartShowStepsShareTheirScheduleInSetUpOrder) {
  DataManager& dm = DataManager::Instance();
  dm.bSelectPlaySkill1 = true;  // +2 s
  dm.bSelectPlaySkill2 = true;  // +2 s
  dm.bRetrySkill2 = true;       // +0.1 s
  Step();
  // The three steps add 2 + 2 + 0.1 = 4.1 s to a schedule that begins at 2 s. This total is
  // separate from the window length, which is 7 s here.
  EXPECT_FLOAT_EQ(hud_->delayTime, 6.1f);
  StepFor(6.9);
  EXPECT_TRUE(dm.bplayGameSkill) << "window 0.5 + 3 + 3 + 0.5 s";
  StepFor(0.15);
  EXPECT_FALSE(dm.bplayGameSkill);
}

// ---- moves ----------------------------------------------------------------------------------

TEST_F(DisplayTest, MovesShowAtOnceUpToATenthOfASecondOfDelay) {
  // No frame is stepped, so the text has to change inside the call itself. The limit of 0.1 s is
  // included.
  for (float delay : {0.0f, 0.05f, 0.1f}) {
    hud_->SetMovesView(12, delay);
    EXPECT_EQ(hud_->imovetext->text(), "12") << delay;
    // Emptied so that the next delay cannot pass on the text left by this one.
    hud_->imovetext->SetText("");
  }
}

// The first delayed view is due at 0.68 s, and the second, asked for at 0.3 s, at 0.98 s. The
// label therefore reads 20 at 0.6 s, 19 at 0.7 s and 18 at 1.0 s. The 25 set in between never
// shows, because each view carries the value it was called with.
TEST_F(DisplayTest, ADelayedViewShowsTheValueOfItsCallWhenItsWaitEnds) {
  hud_->SetMovesView(20, 0);
  hud_->SetMovesView(19, 0.68f);
  StepFor(0.3);
  LevelManager::iNowMove = 25;    // moves bought meanwhile: the views keep their own values
  hud_->SetMovesView(18, 0.68f);  // two in flight
  StepFor(0.3);
  EXPECT_EQ(hud_->imovetext->text(), "20");
  StepFor(0.1);
  EXPECT_EQ(hud_->imovetext->text(), "19");
  StepFor(0.3);
  EXPECT_EQ(hud_->imovetext->text(), "18");

  // Started directly, the routine does its own waiting: the old text stays until 0.2 s have
  // passed.
  hud_->StartRoutine(hud_->IESetMovesView(7, 0.2f));
  EXPECT_EQ(hud_->imovetext->text(), "18");
  StepFor(0.21);
  EXPECT_EQ(hud_->imovetext->text(), "7");
}

TEST_F(DisplayTest, NoMovesLeftShowsZeroAndStartsTheEndOfMovesCheck) {
  // A negative count is shown as 0 and starts the same check as an exact 0.
  for (int moves : {0, -2}) {
    SCOPED_TRACE(moves);
    // The first pass leaves this set, so it is cleared or the second pass would prove nothing.
    hud_->isOpenLoseBuyStep = false;
    LevelManager::iNowMove = moves;
    hud_->SetMovesView(moves, 0);
    EXPECT_EQ(hud_->imovetext->text(), "0");
    // The offer must not come inside the call; it follows within the next half second.
    EXPECT_FALSE(hud_->isOpenLoseBuyStep);
    StepFor(0.5);
    EXPECT_TRUE(hud_->isOpenLoseBuyStep) << "the check ran and made its offer";
  }
}

TEST_F(DisplayTest, UpdateMoveAddsToTheMovesLeftAndShowsThem) {
  LevelManager::iNowMove = 3;
  // The argument is a change, not a new total: 3 + 5 = 8. The label follows without a frame being
  // stepped.
  hud_->UpdateMove(5);
  EXPECT_EQ(LevelManager::iNowMove, 8);
  EXPECT_EQ(hud_->imovetext->text(), "8");
}

// ---- level caption ------------------------------------------------------------------------

TEST_F(DisplayTest, TheCaptionPutsTheLevelNumberInPlaceOfPercentS) {
  // Covers a number placed at the end and one placed inside the text, as "第12关" needs. Level 0
  // gives an empty caption.
  Language();
  struct Case {
    const char* language;
    int level;
    const char* caption;
  };
  for (const Case c : {Case{"English", 7, "Level 7"}, Case{"English", 637, "Level 637"},
                       Case{"Simplified_Chinese", 12, "第12关"}, Case{"English", 0, ""}}) {
    DataManager::Language = c.language;
    EXPECT_EQ(GamePanelUI::LevelCaption(c.level), c.caption) << c.language << " " << c.level;
  }

  DataManager::Language = "English";
  hud_->lvtext = Label("lvtext");
  LevelManager::Instance().iLevelIndex = 41;
  hud_->ShowNowLevel();
  EXPECT_EQ(hud_->lvtext->text(), "Level 41");
  // Level 0 clears the label, unlike a caption missing from the texts, which leaves the old one
  // standing.
  LevelManager::Instance().iLevelIndex = 0;
  hud_->ShowNowLevel();
  EXPECT_EQ(hud_->lvtext->text(), "");
}

// The English column exists but the caption's key does not, so the lookup itself fails. The
// display has to catch that, log it and carry on with the label untouched.
TEST_F(DisplayTest, ACaptionMissingFromTheTextsIsLoggedAndLeavesTheLabel) {
  DataManager::Instance().dDataLanguage =
      ConfigTable::Parse("texts\nkey,English,\nOther,x,\n", "Data/Language");
  DataManager::Language = "English";
  hud_->lvtext = Label("lvtext");
  hud_->lvtext->SetText("before");
  LevelManager::Instance().iLevelIndex = 3;
  hud_->ShowNowLevel();
  EXPECT_EQ(hud_->lvtext->text(), "before");
  EXPECT_TRUE(engine::Log::Contains("UI Update error :"));
}

// ---- set-up by level kind -------------------------------------------------------------------

TEST_F(DisplayTest, TheMovesPictureGoesOnOneGoalAndWolfLevels) {
  struct Case {
    const char* name;
    LevelsType kind;
    int goals;
    bool kept;
  };
  for (const Case c :
       {Case{"two goals", LevelsType::COMMON, 2, true},
        Case{"one goal", LevelsType::COMMON, 1, false}, Case{"wolf", LevelsType::WOLF, 3, false}}) {
    SCOPED_TRACE(c.name);
    LevelManager& lm = LevelManager::Instance();
    lm.levelTpye = c.kind;
    lm.ObjTarget.assign(size_t(c.goals), LevelManager::LevelObject{"A", 10});
    engine::GameObject* bar = engine::GameObject::Create("img_buttom");
    // Only the bar gets a position. The copy ending at x 10 shows that it was placed on the bar,
    // while y goes from 100 to 20 for both.
    bar->transform()->SetLocalPosition({10, 100, 0});
    engine::GameObject* copy = engine::GameObject::Create("_img_buttom");
    hud_->img_buttom = bar;
    hud_->_img_buttom = copy;
    hud_->Moves_Img = engine::GameObject::Create("Moves_Img");
    // Called by hand because the display's first run happens once, while the loop needs the set-up
    // for each case.
    hud_->_Start();
    // Lets the removal of the picture take effect before its handle is tested.
    Step();
    EXPECT_EQ(bool(hud_->Moves_Img), c.kept);
    EXPECT_FLOAT_EQ(bar->transform()->localPosition().y, 20);
    EXPECT_FLOAT_EQ(copy->transform()->localPosition().y, 20);
    EXPECT_FLOAT_EQ(copy->transform()->localPosition().x, 10);
  }
}

TEST_F(DisplayTest, DescMovesImgRemovesTheMovesPictureAndTheTutorialHooksThenDoNothing) {
  engine::GameObject* picture = engine::GameObject::Create("Moves_Img");
  engine::Canvas* canvas = picture->AddComponent<engine::Canvas>();
  hud_->Moves_Img = picture;
  hud_->GuideEnhanceSprite();
  // The tutorial raises the picture by overriding its canvas order with 1001; restoring brings it
  // to 99.
  EXPECT_EQ(canvas->sortingOrder(), 1001);
  EXPECT_TRUE(canvas->overrideSorting());
  hud_->GuideRestoreSprite();
  EXPECT_EQ(canvas->sortingOrder(), 99);

  hud_->DescMoves_Img();
  Step();
  EXPECT_FALSE(hud_->Moves_Img);
  hud_->DescMoves_Img();  // already gone: nothing to do
  // Both hooks run again with the picture gone, and must return without touching it.
  hud_->GuideEnhanceSprite();
  hud_->GuideRestoreSprite();
}

TEST_F(DisplayTest, ATigerLevelGivesTheMovesPictureItsSkinOnceTheLevelIsLoaded) {
  for (LevelsType kind : {LevelsType::TIGER, LevelsType::COMMON}) {
    SCOPED_TRACE(int(kind));
    LevelManager::isNetLoadOver = false;
    LevelManager::Instance().levelTpye = kind;
    // Each kind gets a new display, because the wait for the level starts with a display's first
    // run. The fixture's own display has no moves picture and plays no part.
    GamePanelUI* hud = engine::GameObject::Create("hud")->AddComponent<GamePanelUI>();
    engine::GameObject* picture = engine::GameObject::Create("Moves_Img");
    auto* skeleton = picture->AddComponent<engine::Skeleton>();
    skeleton->SetSkeleton("Anim/UI/HudMoves");
    hud->Moves_Img = picture;
    StepFor(0.5);
    // Half a second passes with the level not loaded, so the skin cannot come from the first run
    // or from a fixed short delay.
    EXPECT_EQ(skeleton->skinName(), "default") << "the level is not loaded yet";
    LevelManager::isNetLoadOver = true;
    // Once the flag is set, the waiting routine has to notice it within 0.12 s.
    StepFor(0.12);
    EXPECT_EQ(skeleton->skinName(), kind == LevelsType::TIGER ? "menu2" : "default");
  }
}

TEST_F(DisplayTest, TheMovesCounterPulsesForTheWholeLevel) {
  engine::GameObject* counter = engine::GameObject::Create("bushuObj");
  hud_->bushuObj = counter;
  Step();  // the first run starts both loops
  // Taken after the frame that starts the loops, so the times below count from their start.
  const double start = Now();
  // One loop is 1.48 s: scale 1.05 and a -10 degree tilt at 0.58 s, back to rest at 0.88 s.
  for (int loop = 0; loop < 3; ++loop) {
    SCOPED_TRACE(loop);
    // Each wait is worked out from the common start, so the overshoot of whole frames does not add
    // up over the loops. In the third loop the peak is due at 2 x 1.48 + 0.58 = 3.54 s.
    StepFor(start + loop * 1.48 + 0.58 - Now());
    // The tolerances here allow for landing up to a frame away from the exact peak.
    EXPECT_NEAR(counter->transform()->localScale().x, 1.05f, 0.01f);
    EXPECT_NEAR(counter->transform()->localRotationZ(), -10, 0.6f);
    StepFor(start + loop * 1.48 + 0.88 - Now());
    EXPECT_NEAR(counter->transform()->localScale().x, 1.0f, 0.01f);
    EXPECT_NEAR(counter->transform()->localRotationZ(), 0, 0.6f);
  }
}

// On a COMMON level the call leaves the number showing even with no delay. On a WOLF level it is
// still there at 0.4 s and gone at 0.55 s, past the delay of 0.5 s.
TEST_F(DisplayTest, TheGoalNumberHidesOnlyOnWolfLevelsAfterItsDelay) {
  engine::GameObject* parent = engine::GameObject::Create("NumParent");
  engine::GameObject* number = engine::GameObject::Create("iSprite_Num", parent->transform());
  hud_->iSprite_Num = number->AddComponent<engine::Text>();

  LevelManager::Instance().levelTpye = LevelsType::COMMON;
  hud_->SetSprite_Num(4, 0);
  EXPECT_TRUE(number->activeSelf());

  LevelManager::Instance().levelTpye = LevelsType::WOLF;
  hud_->SetSprite_Num(4, 0.5f);
  StepFor(0.4);
  EXPECT_TRUE(number->activeSelf());
  StepFor(0.15);
  // The own flags are read on purpose: the number and its parent are each switched off, not just
  // hidden one through the other.
  EXPECT_FALSE(number->activeSelf());
  EXPECT_FALSE(parent->activeSelf());
}

// ---- booster bar ------------------------------------------------------------------------

class BoosterBarTest : public DisplayTest {
 protected:
  // Builds five slots, each with a background and a button side by side under one holder, and the
  // badge under the button. Slot order differs from booster kind: slot 2 holds the shuffle, kind
  // 4, and slot 4 the dropper, kind 2.
  void SetUp() override {
    DisplayTest::SetUp();
    // slot k holds the button of booster buttonOf[k] and the background "bgImage<k>"
    for (int slot = 1; slot <= 5; ++slot) {
      engine::GameObject* holder = engine::GameObject::Create("SkillSlot" + std::to_string(slot));
      bg_[slot] = engine::GameObject::Create("bgImage" + std::to_string(slot), holder->transform());
      engine::GameObject* b = engine::GameObject::Create(names_[slot], holder->transform());
      b->AddComponent<engine::Image>()->SetSprite(icon_);
      buttons_[slot] = b->AddComponent<engine::Button>();
      badges_[slot] = engine::GameObject::Create("badge", b->transform());
      // Badges are stored by kind, not by slot: slot 2 is kind 4, so its badge goes to index 3.
      hud_->SkillBadges[size_t(kTypeOfSlot[slot] - 1)] =
          badges_[slot]->AddComponent<engine::Text>();
    }
    // The button fields are numbered by kind, so the shuffle's Skill4_Btn gets the button of slot
    // 2 and the dropper's Skill2_Btn that of slot 4.
    hud_->Skill1_Btn = buttons_[1];
    hud_->Skill4_Btn = buttons_[2];
    hud_->Skill3_Btn = buttons_[3];
    hud_->Skill2_Btn = buttons_[4];
    hud_->Skill5_Btn = buttons_[5];
    hud_->SpriteSuo = lock_;
  }
  engine::Image* ImageOf(int slot) {
    return buttons_[slot]->gameObject()->GetComponent<engine::Image>();
  }

  // Entry 0 is a filler in each of these arrays, so that slots can be used as indexes from 1 to 5.
  const char* names_[6] = {"",           "Skill1_Btn", "Skill4_Btn",
                           "Skill3_Btn", "Skill2_Btn", "Skill5_Btn"};
  // Member initialisers run before SetUp, so both pictures are loaded before it clears the
  // resource cache and adds the test folder; the shared pointers keep them alive through that. A
  // picture that does not load is null, which the lock test asserts against first.
  std::shared_ptr<engine::Sprite> icon_ =
      engine::Resources::TryLoadSprite("Img/ShowIcon/boosters_icon_1");
  std::shared_ptr<engine::Sprite> lock_ = engine::Resources::TryLoadSprite("UI/Hud/lock");
  engine::Button* buttons_[6] = {};
  engine::GameObject* bg_[6] = {};
  engine::GameObject* badges_[6] = {};
  // The booster kind (1 spoon, 2 dropper, 3 brush, 4 shuffle, 5 cream) of each slot.
  static constexpr int kTypeOfSlot[6] = {0, 1, 4, 3, 2, 5};
};

TEST_F(BoosterBarTest, EachSlotUnlocksItsOwnButton) {
  // Slots 0 and 6 lie outside the bar and must unlock nothing.
  for (int slot = 0; slot <= 6; ++slot) {
    SCOPED_TRACE(slot);
    // All buttons are switched off again for each slot, so an unlock left from the previous pass
    // cannot hide a wrong one.
    for (int k = 1; k <= 5; ++k) buttons_[k]->SetInteractable(false);
    hud_->unSkill(slot);
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(buttons_[k]->interactable(), k == slot) << names_[k];
  }
  EXPECT_EQ(hud_->SkillButton(4), hud_->Skill2_Btn.get()) << "the dropper's slot is 4";
  EXPECT_EQ(hud_->SkillButton(2), hud_->Skill4_Btn.get()) << "the shuffle's slot is 2";
}

TEST_F(BoosterBarTest, LockedBoostersShowTheLockUntilTheirSlotIsUnlocked) {
  ASSERT_TRUE(icon_ && lock_);
  DataManager& dm = DataManager::Instance();
  // The stored keys are numbered by booster kind, so key 4 locks the shuffle in slot 2. A stored 0
  // and a missing key both mean open.
  dm.SaveDBKey("DB_SkillOpen_1", 1);  // spoon: slot 1
  dm.SaveDBKey("DB_SkillOpen_4", 1);  // shuffle: slot 2
  dm.SaveDBKey("DB_SkillOpen_2", 0);  // dropper open; brush and cream never stored: open
  Step();                             // the first run locks
  for (int slot = 1; slot <= 5; ++slot) {
    SCOPED_TRACE(slot);
    const bool locked = slot == 1 || slot == 2;
    EXPECT_EQ(buttons_[slot]->interactable(), !locked);
    EXPECT_EQ(bg_[slot]->activeSelf(), !locked);
    // Locking replaces the button's own picture with the lock, so the earlier picture has to be
    // remembered for the unlock.
    EXPECT_EQ(ImageOf(slot)->sprite(), locked ? lock_ : icon_);
    EXPECT_EQ(badges_[slot]->activeSelf(), !locked) << "a locked booster shows no count";
  }
  hud_->unSkill(2);
  EXPECT_TRUE(buttons_[2]->interactable());
  EXPECT_TRUE(badges_[2]->activeSelf());
  EXPECT_FALSE(badges_[1]->activeSelf());
  EXPECT_TRUE(bg_[2]->activeSelf());
  EXPECT_EQ(ImageOf(2)->sprite(), icon_) << "the picture it had before the lock";
  // Unlocking slot 2 must leave the spoon in slot 1 locked.
  EXPECT_FALSE(buttons_[1]->interactable());
}

// ---- panda meter -------------------------------------------------------------------------

TEST_F(HudTest, PandaResetEmptiesTheMeterAndItsReadyEffect) {
  engine::GameObject* icon = engine::GameObject::Create("panda");
  pandaSkill* panda = icon->AddComponent<pandaSkill>();
  Step();
  EXPECT_EQ(pandaSkill::action.get(), panda);
  // The meter is put by hand into the state of a full, ready panda after its first frame, so each
  // field checked below has something to lose.
  panda->Scoreprogress = engine::GameObject::Create("meter")->AddComponent<engine::Image>();
  panda->Scoreprogress->SetFillAmount(1);
  panda->pandai_fxObj = engine::GameObject::Create("ready");
  panda->skillReady = true;
  panda->isShow = false;
  panda->iScore = panda->iNowScore = 50000;

  panda->ResetScore();
  StepFor(0.15);  // the fill shows the empty meter at the routine's next step
  EXPECT_FALSE(panda->skillReady);
  EXPECT_TRUE(panda->isShow);
  EXPECT_EQ(panda->iScore, 0);
  EXPECT_EQ(panda->iNowScore, 0);
  // The ready effect is destroyed, not just hidden, so its handle turns empty.
  EXPECT_FALSE(panda->pandai_fxObj);
  EXPECT_FLOAT_EQ(panda->Scoreprogress->fillAmount(), 0);
}

}  // namespace
