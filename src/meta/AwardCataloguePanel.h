#pragma once
// The award catalogue (stack panel AwardCatalogue): the nine steps of the free-video gift
// cycle of the table "AwardCatalogue", with a marker on the step the next free video grants.
// The cycle itself (Advance) runs when a free video of the gold shop ("buyGold") or of the
// map's free-video button ("AdFree") has finished: "db_AwardCatalogueNumber" steps 1, 2, ..., 9,
// 1, ...; the step's gift is granted and the cool-down "db_AdPointTime" starts.

#include <vector>

#include "AwardCataloguePanelBase.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class Props;
class Text;
}  // namespace engine

class AwardCataloguePanel : public AwardCataloguePanelBase {
 public:
  const char* typeName() const override { return "AwardCataloguePanel"; }
  // Template properties: "numberTexts", "awardImages", "reverseImages" (nine each, step 1
  // first), "Title" and "Introduce".
  void Deserialize(const engine::Props& p);

  void InitUI() override;
  void InitAward();
  void InitLanguageFont();

  // The step after n: 1 after 9 (and after anything outside 1..8), else n + 1.
  static int NextStep(int n) { return n >= 1 && n < 9 ? n + 1 : 1; }
  // One step of the cycle: stores the next step, grants its gift (shown over `anchor`, or
  // without a parent) and starts the cool-down. Returns the step, 0 when its row is broken
  // (nothing granted, nothing stored).
  static int Advance(engine::GameObject* anchor);

  static inline engine::Ref<AwardCataloguePanel> panel;
  std::vector<engine::Ref<engine::Text>> numberTexts;
  std::vector<engine::Ref<engine::Image>> awardImages;
  std::vector<engine::Ref<engine::GameObject>> reverseImages;
  engine::Ref<engine::Text> Title, Introduce;
};
