#pragma once
// Small scripts of the map scene's objects.
//
// SelcetLevel: an older level button that shows its number in digit pictures. Its tap
// (SelectMap) is ignored while the map moves or a shop opened from the map HUD is open; it
// plays "button" and opens the pre-level panel of a level up to passed + 1 (in the China
// edition a short-of-lives player is offered the sale pack 4 first, twice a day at most).
//
// MapRewardBtnScript: the booster-gift icon of an early level button (levels 3, 5, 8, 11 and 14
// while the player has not reached them and the booster is still locked); its tap shows the
// map HUD's booster tip.
//
// MapAnimScript: whether an animated decoration is on screen (read by nothing).

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
}  // namespace engine

class SelcetLevel : public engine::Component {
 public:
  const char* typeName() const override { return "SelcetLevel"; }
  void Awake() override;
  void SelectMap();
  // With the flag all six images show first; then by Lv: 0 all hidden and the button 30
  // lower; 1 slots 0 and 1 hidden; 2 slot 0 hidden and 5 lower; 3 or more none hidden; below
  // 0 none hidden and 30 lower.
  void SetStarLv(int Lv, bool isFacebookLoad);
  // The level number in up to three digit pictures, most significant first; unused digit
  // images are destroyed.
  void SetiNoImage(int n);
  void StarAni(int Lv);
  engine::Routine IEStarAni(int Lv);
  void DesMe();
  void SetMaxMap() {}
  void HideRewardIcon(int) {}
  void OpenSale() {}

  // Stars in slots 0 to 2 (shown 2, 1, 0), holders 3 to 5.
  std::array<engine::Ref<engine::GameObject>, 6> starLv;
  engine::Ref<engine::Image> iNo1, iNo2, iNo3;
  std::array<std::shared_ptr<engine::Sprite>, 10> iNo{};
  engine::Ref<engine::GameObject> thisobj;

 private:
  void Pop(int slot, float fromX, float fromY, float toX, float toY, float seconds);
};

class MapRewardBtnScript : public engine::Component {
 public:
  const char* typeName() const override { return "MapRewardBtnScript"; }
  void Awake() override;
  // Shows the icon for levels 3, 5, 8, 11, 14 not yet reached while their booster is locked;
  // iLv becomes the gift id 1, 2, 3, 4, 5.
  void LoadRewardIcon(int Lv);
  void ClickReward();
  void HideRewardIcon();
  void DesMe();

  int iLv = 0;
  engine::Ref<engine::GameObject> thisobj;
};

class MapAnimScript : public engine::Component {
 public:
  const char* typeName() const override { return "MapAnimScript"; }
  void OnBecameVisible() { isRendering = true; }
  void OnBecameInvisible() { isRendering = false; }
  bool isRendering = true;
  float curtTime = 0;
};
