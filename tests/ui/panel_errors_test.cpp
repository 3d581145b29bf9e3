// What the panel stack does when something fails: a panel that cannot be opened, paused,
// resumed or updated, follow-ups that fail, and a registry with bad records. The stack is never
// left half-changed, no healthy panel is closed for another one's fault, and nothing recurses.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "panel_fixture.h"

namespace {

using Phase = BasePanel::Phase;
using Strings = std::vector<std::string>;

// Lines logged since the last look that begin with `prefix`.
Strings LinesStartingWith(const std::string& prefix) {
  Strings out;
  // Taking the lines empties the log, so lines with any other prefix are lost here too. Two
  // prefixes cannot be checked by two calls in a row.
  for (const std::string& line : engine::Log::TakeLines())
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  return out;
}

// Looks for one whole entry anywhere in the journal. It says nothing about order or repeats, which
// the tests that compare the full journal do check.
bool Journaled(const std::string& entry) {
  for (const std::string& e : ProbePanel::journal)
    if (e == entry) return true;
  return false;
}

// Adds nothing to the fixture; it gives these tests their own suite name.
class PanelErrorsTest : public PanelTest {};

struct OpenFailure {
  UIPanelType type;
  const char* reason;  // a fragment of the logged line
};

// Each way a panel can fail to open, with the stack empty and with a healthy panel open.
const OpenFailure kOpenFailures[] = {
    {UIPanelType::Shop, "no record for Shop"},
    {UIPanelType::Exit, "Prefabs/UI/NoSuchTemplate"},
    {UIPanelType::RateUs, "Prefabs/UI/BrokenTemplate"},
    {UIPanelType::Message, "has no panel component"},
};

TEST_F(PanelErrorsTest, AFailedOpenOnAnEmptyStackIsLoggedAndHidesTheMask) {
  // All the failures run in one world, one after the other, so anything a failed open left behind
  // would upset the checks of the next type.
  for (const OpenFailure& f : kOpenFailures) {
    SCOPED_TRACE(Name(f.type));
    ui().OpenPanel(f.type);
    Strings errors = LinesStartingWith("OpenPanel error :");
    // Fatal, because errors[0] is read next. The count stays at one per round since each look
    // empties the log.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(f.reason), std::string::npos) << errors[0];
    // Checked before any frame runs: the stack and the mask must be right as soon as OpenPanel
    // returns.
    EXPECT_EQ(ui().GetUICount(), 0);
    EXPECT_FALSE(mask()->activeSelf());
    // The scene itself is looked at one frame later, which leaves room for objects that are
    // destroyed at the end of a frame.
    Step();
    // Nothing of the failed panel is left in the scene.
    EXPECT_EQ(engine::GameObject::Find("NoPanelComponent"), nullptr);
    EXPECT_EQ(canvas_->transform()->childCount(), 1);  // only the mask
  }
}

TEST_F(PanelErrorsTest, AFailedOpenOverAHealthyPanelBringsThatPanelBack) {
  ui().OpenPanel(UIPanelType::Win);
  // The entry slide ends at 0.56 s, so the panel is at rest by now.
  StepUntil(1.0);
  ProbePanel* a = Probe(UIPanelType::Win);
  for (const OpenFailure& f : kOpenFailures) {
    SCOPED_TRACE(Name(f.type));
    // Each round pauses and resumes the same panel again, so the exact journal comparison below
    // needs an empty journal.
    ProbePanel::journal.clear();
    ui().OpenPanel(f.type);
    Strings errors = LinesStartingWith("OpenPanel error :");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(f.reason), std::string::npos) << errors[0];
    EXPECT_EQ(StackLabels(), (Strings{"A"}));  // not closed for the other one's fault
    EXPECT_TRUE(mask()->activeSelf());
    EXPECT_TRUE(a->canvasGroup->blocksRaycasts());
    // One second outlasts both the pause, which would turn the panel transparent after 0.37 s, and
    // the resume, which takes 0.46 s of waiting plus 0.46 s of dropping. A pause tween left
    // running would show in the checks that follow.
    StepUntil(Now() + 1.0);
    // The same object must still be there, not a new panel of the same type; the lines below also
    // read through the old pointer.
    ASSERT_EQ(Probe(UIPanelType::Win), a);
    EXPECT_EQ(a->phase(), Phase::Shown);
    EXPECT_FLOAT_EQ(Y(a), 0);
    EXPECT_FLOAT_EQ(a->canvasGroup->alpha(), 1);  // the pause's fade-out did not win
    EXPECT_EQ(ProbePanel::journal, (Strings{"A:pause", "A:resume"}));
    EXPECT_FLOAT_EQ(maskAlpha(), 1);
  }
}

TEST_F(PanelErrorsTest, BrokenFollowUpsAreSkippedWithoutRecursion) {
  // The list is worked from the front: Exit and Shop fail and are used up, Lose opens, and Pause
  // stays in the list for the next time the stack runs empty.
  ui().OpenPanel(UIPanelType::Win,
                 {UIPanelType::Exit, UIPanelType::Shop, UIPanelType::Lose, UIPanelType::Pause});
  StepUntil(1.0);
  // Drops what opening has logged, so that the count below covers the close alone.
  engine::Log::Clear();
  ui().ClosePanel(true, false);
  EXPECT_EQ(LinesStartingWith("OpenPanel error :").size(), 2u);
  EXPECT_EQ(StackLabels(), (Strings{"B"}));
  EXPECT_EQ(ui().listType, (std::vector<UIPanelType>{UIPanelType::Pause}));
  StepUntil(2.0);
  EXPECT_TRUE(mask()->activeSelf());
  EXPECT_FLOAT_EQ(maskAlpha(), 1);
  EXPECT_EQ(Probe(UIPanelType::Lose)->phase(), Phase::Shown);
}

TEST_F(PanelErrorsTest, WhenEveryFollowUpFailsTheMaskGoesAtOnce) {
  // The same broken type stands twice on purpose: entries are not merged, so each is tried and
  // logged, which gives two errors.
  ui().OpenPanel(UIPanelType::Win, {UIPanelType::Exit, UIPanelType::Exit});
  StepUntil(1.0);
  engine::Log::Clear();
  ui().ClosePanel(false, false);
  EXPECT_EQ(LinesStartingWith("OpenPanel error :").size(), 2u);
  EXPECT_EQ(ui().GetUICount(), 0);
  EXPECT_TRUE(ui().listType.empty());
  // No frame has run since the close. The usual 0.15 s fade is skipped here, because the mask was
  // kept for follow-ups that then all failed.
  EXPECT_FALSE(mask()->activeSelf());
  Step();
  EXPECT_EQ(Probe(UIPanelType::Win), nullptr);
  EXPECT_EQ(ProbePanel::journal, (Strings{"A:exit"}));
}

TEST_F(PanelErrorsTest, APanelThatCannotPauseStaysOnTopAndTheNewOneIsNotOpened) {
  ui().OpenPanel(UIPanelType::Hint);  // its OnPause fails
  StepUntil(1.0);
  // The panel on top has to be paused before the new one is created. When that fails, the open
  // ends there and the error is logged under OpenPanel, though the fault is in the old panel.
  ui().OpenPanel(UIPanelType::Win);
  Strings errors = LinesStartingWith("OpenPanel error :");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("P cannot pause"), std::string::npos);
  EXPECT_EQ(StackLabels(), (Strings{"P"}));
  EXPECT_EQ(Probe(UIPanelType::Win), nullptr);
  // Leaves 1.5 s after the failed open, more than the 0.92 s a resume takes, so the panel that was
  // partly paused is back in place.
  StepUntil(2.5);
  EXPECT_EQ(Probe(UIPanelType::Hint)->phase(), Phase::Shown);
  EXPECT_TRUE(Journaled("P:resume"));
  EXPECT_TRUE(mask()->activeSelf());
}

TEST_F(PanelErrorsTest, APanelThatCannotResumeIsTakenOffAndTheStepGoesOn) {
  ui().OpenPanel(UIPanelType::Setting);  // its resume fails
  // Opened in the same frame, so Setting is paused while it is still entering. Lose waits in the
  // list, since the stack is not empty.
  ui().OpenPanel(UIPanelType::Win, {UIPanelType::Lose});
  StepUntil(1.0);
  // One call does three things in turn: Win leaves, Setting fails to resume and is taken off, and
  // the now empty stack opens Lose.
  ui().ClosePanel(true, false);
  Strings errors = LinesStartingWith("ClosePanel error :");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("R cannot resume"), std::string::npos);
  // The broken panel is gone; with the stack empty the follow-up opens.
  EXPECT_EQ(StackLabels(), (Strings{"B"}));
  Step();
  EXPECT_EQ(Probe(UIPanelType::Setting), nullptr);
  StepUntil(2.0);
  EXPECT_TRUE(mask()->activeSelf());

  // Without a follow-up, nothing is left open and the mask goes.
  ui().ClosePanel(false, false);
  // Lets Lose go completely, mask fade included, before the second half builds a new stack.
  StepUntil(3.0);
  ui().OpenPanel(UIPanelType::Setting);
  ui().OpenPanel(UIPanelType::Win);
  StepUntil(4.0);
  engine::Log::Clear();
  ui().ClosePanel(true, false);
  EXPECT_EQ(LinesStartingWith("ClosePanel error :").size(), 1u);
  EXPECT_EQ(ui().GetUICount(), 0);
  // As with failed follow-ups, the mask is gone within the call, without a fade.
  EXPECT_FALSE(mask()->activeSelf());
}

TEST_F(PanelErrorsTest, AFailingUpdateIsLoggedEveryFrameAndThePanelRunsOn) {
  ui().OpenPanel(UIPanelType::Sign);
  ProbePanel* u = Probe(UIPanelType::Sign);
  // One line per frame: the error is neither reported just once nor held back after the first
  // time.
  Step(3);
  Strings errors = LinesStartingWith("UI Update error :");
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(errors[0], "UI Update error :U update failed");
  StepUntil(1.0);
  // The 3 frames above and 57 more up to 1.0 s make 60, so updates run from the first frame,
  // during the entry too, and no failure stops the later ones.
  EXPECT_EQ(u->updates, 60);
  EXPECT_EQ(u->phase(), Phase::Shown);
  EXPECT_EQ(ui().GetUICount(), 1);
}

// ---- the registry ------------------------------------------------------------------------------

class PanelRegistryTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    std::string tmpl = (std::filesystem::temp_directory_path() / "fruvelle-panels-XXXXXX").string();
    // mkdtemp replaces the six X in place, hence the writable buffer; tmpl holds the real folder
    // name only after this call.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    // With an error code remove_all does not throw, so the base tear-down runs even if the folder
    // cannot be deleted.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    PanelTest::TearDown();
  }
  // A registry of this text before the test data (the templates still come from there).
  void UseRegistry(const std::string& text) {
    // The stream is a temporary and closes at the end of this statement, so the whole text is on
    // disk before anything reads it. A second call overwrites the file.
    std::ofstream(dir_ / "UIPanelType.json") << text;
    engine::Resources::AddRoot(dir_.string());
    // The registry is read when the instance is built, so the old one has to go; the next ui()
    // reads the new text.
    UI::ResetInstanceForTests();
  }
  std::filesystem::path dir_;
};

TEST_F(PanelRegistryTest, BadRecordsAreLoggedAndSkippedAndTheRestIsKept) {
  UseRegistry(R"({"infoList": [
      {"panelTypeString": "Win", "path": "Prefabs/UI/ProbeA"},
      {"panelTypeString": "NoSuchPanel", "path": "Prefabs/UI/ProbeB"},
      {"panelTypeString": "win", "path": "Prefabs/UI/ProbeB"},
      {"panelTypeString": "Win", "path": "Prefabs/UI/ProbeB"},
      {"panelTypeString": 18, "path": "Prefabs/UI/ProbeB"},
      {"panelTypeString": "Pause"},
      {"panelTypeString": "Setting", "path": ""},
      "Exit",
      {"panelTypeString": "59", "path": "Prefabs/UI/ProbeB"},
      {"panelTypeString": "18", "path": "Prefabs/UI/ProbeB"}
  ]})");
  // Called only to build the instance, which logs the bad records.
  ui();
  Strings errors = LinesStartingWith("UIPanelType:");
  ASSERT_EQ(errors.size(), 8u);
  // Records are counted from 1: this one is at index 1 of the array.
  EXPECT_NE(errors[0].find("record 2 skipped: \"NoSuchPanel\" names no panel type"),
            std::string::npos)
      << errors[0];
  // Names are matched by exact case.
  EXPECT_NE(errors[1].find("\"win\""), std::string::npos);
  // The number 18 is refused, while the string "18" in the last record is accepted.
  EXPECT_NE(errors[2].find("record 5"), std::string::npos);
  EXPECT_NE(errors[3].find("record 6"), std::string::npos);
  EXPECT_NE(errors[4].find("path of Setting is empty"), std::string::npos);
  EXPECT_NE(errors[5].find("record 8"), std::string::npos);
  EXPECT_NE(errors[6].find("\"59\""), std::string::npos);
  // This is record 4, yet it is reported last: duplicates come after all the faults found in
  // single records. The order of these checks depends on that.
  EXPECT_NE(errors[7].find("second record for Win"), std::string::npos);
  EXPECT_EQ(ui().panelPathDict, (std::map<UIPanelType, std::string>{
                                    {UIPanelType::Win, "Prefabs/UI/ProbeA"},
                                    {UIPanelType::Lose, "Prefabs/UI/ProbeB"}}));  // "18" = Lose
  ui().OpenPanel(UIPanelType::Win);
  ui().OpenPanel(UIPanelType::Lose);
  EXPECT_EQ(StackLabels(), (Strings{"A", "B"}));  // the first record of Win was kept
}

TEST_F(PanelRegistryTest, AnUnreadableRegistryLeavesTheManagerWorkingWithoutPanels) {
  const std::pair<const char*, const char*> cases[] = {
      {"{\"infoList\": [", "is not JSON"},
      {"{\"panels\": []}", "has no \"infoList\" array"},
      {"[]", "has no \"infoList\" array"},
  };
  for (const auto& [text, reason] : cases) {
    SCOPED_TRACE(text);
    UseRegistry(text);
    ui();
    Strings errors = LinesStartingWith("UIPanelType:");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(reason), std::string::npos) << errors[0];
    EXPECT_TRUE(ui().panelPathDict.empty());
    // An open without any record fails like any other. The look on the next line also empties the
    // log for the next round.
    ui().OpenPanel(UIPanelType::Win);
    EXPECT_EQ(LinesStartingWith("OpenPanel error :").size(), 1u);
    EXPECT_EQ(ui().GetUICount(), 0);
  }
  // No registry at all.
  engine::Resources::SetRoots({dir_.string() + "/nothing-here"});
  // The only root left is a folder that was never created, so the registry of the test data cannot
  // stand in.
  UI::ResetInstanceForTests();
  ui();
  Strings errors = LinesStartingWith("UIPanelType:");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("cannot be read"), std::string::npos) << errors[0];
}

TEST_F(PanelRegistryTest, TheGamesRegistryReads) {
  // Takes away the test data root that the set-up added, so that its registry does not hide the
  // game's own.
  engine::Resources::ResetRoots();
  UI::ResetInstanceForTests();
  ui();
  // A registry that could not be read would log a line with this prefix as well, so no lines means
  // it was found and every record was accepted.
  EXPECT_TRUE(LinesStartingWith("UIPanelType:").empty());
}

}  // namespace
