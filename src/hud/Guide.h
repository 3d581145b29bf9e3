#pragma once
// The scripted tutorial of a level scene (live instance in `action`). A tutorial level (level
// file "isOpenGuide" "1") plays its tutorial file "Data/guide/lv<N>" (hud/GuideFile.h) one step
// after another once the start banner closes: each step darkens the board through the overlay
// GuideUI, shows a text bubble, a Next and a Skip button, raises marked cells or one HUD element
// above the mask and may demand one swap of the two cells marked 2 (the swap input lets only
// that swap through, in either direction, and refuses every swap in other steps). The idle hint
// is off while the tutorial runs and back on whenever it ends: by its last step, by Skip, by a
// broken tutorial file (one logged line naming the file and step) or by the scene going away.
//
// The same object opens the hint panel of a level listed in "GameGuide" (StartGuide2).
//
// Template properties: "GuideUIObj" (the overlay template), "GuideParent" (the board node shown
// only during a guided-swap step).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Props;
class Template;
}  // namespace engine

class GuideUI;

class Guide : public engine::Component {
 public:
  const char* typeName() const override { return "Guide"; }
  void Deserialize(const engine::Props& p);
  // isOpenGuide false, `action` = this.
  void Awake() override;
  // Closes the tutorial once iSetp reached 100 while the overlay still exists.
  void Update() override;
  // A tutorial cut short by the scene going away still gives the idle hint back.
  void OnDestroy() override;

  // Starts the tutorial: isOpenGuide true, the idle hint off, the overlay made as a child of
  // this object, the step routine started and iSetp 1 (read after the routine's first wait).
  void StartGuide();
  // Timed routine: takes down the current step, loads the next one (closing the tutorial after
  // the last, or on a broken step), lets the board settle and shows the step.
  engine::Routine NextGuide();
  // Starts NextGuide (the HUD's panda icon while ClickPanda is set).
  void ActionNext();
  // Ends the tutorial: isOpenGuide false, the idle hint on, the overlay destroyed, _PANDASKILL
  // false; a step routine still running stops at its next wait.
  void CloseGuide();
  // Loads step iSetp of the level's tutorial file into the fields; iSetp 100 when the file has
  // no such step. False (and the reason logged once) when the file or the step is broken.
  bool InitData();

  // Takes the current step down: GuideParent hidden, the marked cells and the HUD element the
  // step raised back to their normal drawing order (the step routine and Skip).
  void TakeDownStep();

  // The hint panel of a "GameGuide" level: opened 0.1 s later by a routine on this object.
  void StartGuide2();
  engine::Routine IEStartGuide2();

  // The step on show or being prepared (iSetp - 1), 0 when no tutorial runs.
  int CurrentStep() const { return isOpenGuide ? iSetp - 1 : 0; }
  // The current step has been shown (the routine reached its showing part).
  bool StepShown() const { return stepShown_; }
  // The two cells marked 2 of the current step, (row, column), upper (or left) one first.
  std::vector<std::pair<int, int>> GuidedCells() const;

  static inline engine::Ref<Guide> action;

  std::shared_ptr<const engine::Template> GuideUIObj;
  engine::Ref<engine::GameObject> _GuideUI;
  engine::Ref<GuideUI> GuideUIScript;
  engine::Ref<engine::GameObject> GuideParent;

  // A tutorial is running (the level load clears it).
  bool isOpenGuide = false;
  // Number of the next step to load, from 1; 100 means finished.
  int iSetp = 1;
  std::string BtnText;
  std::string sText;
  int sTextX = 0, sTextY = 0;
  std::string SpecialUI;
  // 1 while the current step asks for the guided swap.
  int isguideCandyContr = 0;
  // [row][column], row 0 the bottom row: "2" marks the two cells of the guided swap, a value
  // above 0 a raised cell; empty when the step marks nothing.
  std::vector<std::vector<std::string>> GuideObj;
  // The current step waits for a tap on the panda icon.
  bool ClickPanda = false;
  // The overlay is put away behind an open panel (see StandAsidePanels).
  bool OverlayAside() const { return overlayAside_; }
  // The panda step has been reached (only CloseGuide clears it).
  bool _PANDASKILL = false;

 private:
  void RaiseSpecialUI();
  void RestoreSpecialUI();
  // The routine's step 8: drop-and-refill and removal passes until the board rests.
  engine::Routine Settle(unsigned run);
  void Fail(const std::string& line);

  // While a panel of the panel stack is open (the level's Tip panel, the pause panel) the
  // overlay and the board's hand node are put away, so that Skip, Next and the hand never show
  // through the panel; they come back as they were when the last panel closes.
  void StandAsidePanels();
  bool overlayAside_ = false, handAside_ = false;

  // Counts StartGuide and CloseGuide: a step routine of an earlier run stops.
  unsigned run_ = 0;
  bool stepShown_ = false;
};
