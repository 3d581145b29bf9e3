#pragma once
// The controller of the map scene ("LevelScene"; live instance in `controller`, none while no
// map is loaded).
//
// Stand-in for the scrolling map: one page, whose arrival check (checkLoadEnd) hides the loading
// overlay (and so starts the map track), and one Play button that takes the road to the next
// level (UserManager iNowPassLevelID + 1, at most DataManager iLevelMax) through its pre-level
// panel; a replay request reopens the pre-level panel of its level on arrival. The map issue adds
// the 50 pages with their level buttons and stars, the avatar walk (MoveCandyPeople, DataManager
// bLevelMoveing while it walks), the arrival pop-up queue (openGoogleUI), the map refresh
// (LevelMapUpdate) and the reward dispatcher (SendReward).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class MapController : public engine::Component {
 public:
  static constexpr const char* kSceneName = "LevelScene";

  const char* typeName() const override { return "MapController"; }
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Every 0.1 s: once every page the map shows is loaded (LoadMapCount == mapLoadEndCount, not
  // 0), hides the loading overlay when there is one and starts the avatar walk; then ends.
  engine::Routine checkLoadEnd();
  // Stand-in: the avatar stands at its level.
  void MoveCandyPeople();
  // Stand-in: nothing on the map needs a refresh yet.
  void LevelMapUpdate();
  // The level the Play button leads to.
  static int NextLevel();
  // The Play button: ignored while taps are locked (DataManager bClick); otherwise the click
  // feedback, and btnAnimationTime later the pre-level panel (UIPanelType Play) of the next
  // level.
  // The replay request of a lost or reset level (DataManager bReplay, iReplay), honoured once the
  // map is in: cleared, the level selected, its pre-level panel opened.
  void OpenReplay();
  void OnPlayButton();

  static inline engine::Ref<MapController> controller;
  // Cleared by the pop-up manager when a request for the play pop-up became the rate-us pop-up.
  bool bplayui = true;
  int LoadMapCount = 0;
  int mapLoadEndCount = 1;
  engine::Ref<engine::GameObject> PlayButton;
  engine::Ref<engine::Text> LevelText;

  // Builds the map scene into the current scene: camera, the "Canvas" with its mask, the
  // caption, the gold counter ("Canvas/GoldGameParent"), the Play button ("Canvas/PlayButton"),
  // the map HUD (LevelSceneUI) and this controller.
  static void Build();
  // Registers the map scene under kSceneName (replacing the placeholder).
  static void Register();

 private:
  engine::Routine PlayAfterClick();
};
