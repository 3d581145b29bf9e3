#pragma once
// The daily challenges (stack panel Challenge), opened by the map's challenge button.
//
// One row (ChallengeObj) per occupied slot "DB_ChallengeID1".."3", in slot order; with none,
// the placeholder row "Challenge_objtitle". A claim on a panel opened with one row adds the
// placeholder unless all three slots are occupied.

#include <array>
#include <memory>

#include "ChallengePanelBase.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Props;
class Template;
class Text;
}  // namespace engine

class ChallengeObj;

class ChallengePanel : public ChallengePanelBase {
 public:
  const char* typeName() const override { return "ChallengePanel"; }
  // Template properties: "ChallengeFather" (the list parent), "ChallengeObj" (the row
  // template), "NullObj" (the placeholder row, kept hidden) and "title".
  void Deserialize(const engine::Props& p);

  void InitUI() override;
  void setChallengeID();
  void InitLanguageFont();
  void AddNull();
  // Greys the skip button of every row that still exists.
  void Resbtn2();
  // The countdown routine that nothing starts (xTime is never set).
  engine::Routine SetLbTime();

  static inline engine::Ref<ChallengePanel> panel;
  engine::Ref<engine::GameObject> ChallengeFather, NullObj;
  std::shared_ptr<const engine::Template> ChallengeObjTemplate;
  engine::Ref<engine::Text> title;
  std::array<engine::Ref<engine::GameObject>, 3> tmp{};
  engine::Ref<ChallengeObj> ChallengeObjScript1, ChallengeObjScript2, ChallengeObjScript3;
  int ChallengeID1 = 0, ChallengeID2 = 0, ChallengeID3 = 0;
  bool bnull = true;
  int iCount = 0;
  int xTime = 0;

 private:
  engine::GameObject* AddPlaceholder();
};
