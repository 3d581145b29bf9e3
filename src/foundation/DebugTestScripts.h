#pragma once
// The developers' test scripts: small components a scene can carry while something is tried
// out. None of them is on the road of a level, and each acts only in developer mode (outside
// it, a scene that carries one sees nothing happen).
//
//   TestCase   - logs a line and shows a button "Event" whose press only logs
//   testANI    - moves its own rectangle along a 10 s curve through four fixed points
//   testStart  - opens the China shop panel
//   StartGameScene, Defines, FingerController - nothing
//   GameRoot   - a plain single instance holding a scene kind, set to Map; nothing reads it

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "ui/Singleton.h"

class TestCase : public engine::Component {
 public:
  const char* typeName() const override { return "TestCase"; }
  void Start() override;
  int presses = 0;  // presses of its "Event" button
};

class testANI : public engine::Component {
 public:
  const char* typeName() const override { return "testANI"; }
  void Start() override;
  static constexpr float kSeconds = 10;
  // The four points the rectangle passes, in local units.
  static constexpr engine::Vector3 kPoints[4] = {
      {-200, -200, 0}, {200, -100, 0}, {-100, 200, 0}, {200, 300, 0}};
};

class testStart : public engine::Component {
 public:
  const char* typeName() const override { return "testStart"; }
  void Start() override;
};

class StartGameScene : public engine::Component {
 public:
  const char* typeName() const override { return "StartGameScene"; }
};
class Defines : public engine::Component {
 public:
  const char* typeName() const override { return "Defines"; }
};
class FingerController : public engine::Component {
 public:
  const char* typeName() const override { return "FingerController"; }
};

enum class SceneType { Main = 0, Map = 1, Game = 2 };

class GameRoot : public Singleton<GameRoot> {
 public:
  SceneType sceneType = SceneType::Map;
};
