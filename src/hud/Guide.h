#pragma once
// The scripted tutorial of a level scene (live instance in `action`, none when the scene has
// no tutorial).
//
// Stand-in, completed by the tutorial issue (the tutorial file, its steps, the overlay and the
// highlights): no step is loaded, so advancing ends the tutorial.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class Guide : public engine::Component {
 public:
  const char* typeName() const override { return "Guide"; }
  void Awake() override { action = this; }

  // Timed routine that advances to the next tutorial step (stand-in: there is none, so the
  // tutorial closes: isOpenGuide false, isguideCandyContr 0).
  engine::Routine NextGuide();

  static inline engine::Ref<Guide> action;

  // A tutorial step is showing (the level load clears it).
  bool isOpenGuide = false;
  // 1 while the current step asks for the guided swap.
  int isguideCandyContr = 0;
  // [row][column], rows as on the board: "2" marks the two cells of the guided swap, a value
  // above 0 a highlighted cell.
  std::vector<std::vector<std::string>> GuideObj;
};
