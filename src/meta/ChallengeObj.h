#pragma once
// One row of the daily-challenge list.
//
// Stand-in: the claim's slot bookkeeping is real: Btn1 empties the row's slot and, when no
// challenge was added today yet, adds one through InitGame. The meta issue adds the row's
// display, the reward grant of the claim (MapController::SendReward for each reward), the skip
// button (Btn2) and the panel around the rows.

#include <string>

#include "engine/core/Component.h"

class ChallengeObj : public engine::Component {
 public:
  const char* typeName() const override { return "ChallengeObj"; }

  // The claim of a completed challenge.
  void Btn1();

  int iNowID = 0;  // the challenge shown
  int index = 1;   // its slot, 1 to 3
  bool brewardok = false;
  std::string stimetemp;
};
