#pragma once
// Two small layout components of the level's UI that adapt it to the screen's shape. Each acts
// once, on its first frame, on the object that carries it.
//
// GameScreenUI (on the HUD's top and bottom bars): on screens wider than 0.564 (width /
// height) the object is drawn at 0.9 of its size, which leaves the board more room there.
// ScreenPeople (on the characters beside the board): on 9:16 screens (a ratio from 0.56 to
// 0.57) the object moves up by 0.2, clear of the board that the play area's aspect fix moved
// down.

#include "engine/core/Component.h"

class GameScreenUI : public engine::Component {
 public:
  const char* typeName() const override { return "GameScreenUI"; }
  void Start() override;
  // Whether a screen of this width / height ratio shrinks the object.
  static bool Shrinks(float ratio) { return ratio > 0.564f; }
};

class ScreenPeople : public engine::Component {
 public:
  const char* typeName() const override { return "ScreenPeople"; }
  void Start() override;
  // The lift of the object for a screen of this width / height ratio.
  static float Lift(float ratio) { return ratio >= 0.56f && ratio <= 0.57f ? 0.2f : 0.0f; }
};
