#pragma once
// One row of the daily-challenge list (template "Prefabs/UI/Challenge/ChallengeObj").
//
// Shows a challenge: its title and second line from the language table, its icon, the progress
// "<count> / <number>" with its bar, and up to three rewards. Claim (Btn1) on a complete row
// frees the slot, adds the day's new challenge when none came today yet, grants the rewards
// through the map's reward dispatch and shows the slot's new challenge or removes the row. Skip
// (Btn2), once a day for 10 gold, replaces the challenge by one of another kind.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class Props;
class Sprite;
class Text;
}  // namespace engine

class ChallengeObj : public engine::Component {
 public:
  const char* typeName() const override { return "ChallengeObj"; }
  // Template properties: the labels "objTitle", "objTitle2", "imglineText", "btn1text",
  // "btn2text", "btn3text", "H24Text"; the images "objImg", "imgline", "btn2Obj",
  // "ClaimButton"; the objects "reward" and "jiesuo"; the sprite "btn2Sp".
  void Deserialize(const engine::Props& p);
  // The day of the row, the greyed skip when today's skip was used, and the two buttons wired.
  void Awake() override;

  // Fills the row for challenge indexID in slot index.
  void InitObj(int indexID, int index);
  void InitLanguageFont(int indexID);
  // The claim of a completed challenge.
  void Btn1();
  // The skip: 10 gold, once a day.
  void Btn2();
  // Greys this row's skip button.
  void Resbtn2();
  // Has no effect (the kinds the icon set knows).
  void getIconImg(const std::string& stitlekey) const;

  // A challenge of another kind than every active one, for slot `index`'s skip; 0 when none
  // exists among 2 to 20 (the skip is then refused and costs nothing).
  static int SkipCandidate();

  static constexpr int kSkipPrice = 10;

  int iNowID = 0;  // the challenge shown
  int index = 1;   // its slot, 1 to 3
  bool brewardok = false;
  std::string stimetemp;
  engine::Ref<engine::Text> objTitle, objTitle2, imglineText, btn1text, btn2text, btn3text, H24Text;
  engine::Ref<engine::Image> objImg, imgline, btn2Obj, ClaimButton;
  engine::Ref<engine::GameObject> reward, jiesuo;
  std::shared_ptr<engine::Sprite> btn2Sp;
};
