#pragma once
// The award catalogue (stack panel AwardCatalogue): the nine steps of the free-video gift
// cycle of the table "AwardCatalogue", with a marker on the step the next free video grants.
// The cycle itself runs in the video table when a free video of the gold shop ("buyGold") or of
// the map's free-video button ("AdFree") has finished: "db_AwardCatalogueNumber" steps 1, 2, ...,
// 9, 1, ...; the step's gift is granted and the cool-down "db_AdPointTime" starts.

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

  // The entry whose marker shows for the stored step n: the step the next video grants (entry
  // n for n below 9), entry 0 (step 1) after step 9.
  static size_t MarkedEntry(int n) { return n >= 0 && n < 9 ? size_t(n) : 0; }

  static inline engine::Ref<AwardCataloguePanel> panel;
  std::vector<engine::Ref<engine::Text>> numberTexts;
  std::vector<engine::Ref<engine::Image>> awardImages;
  std::vector<engine::Ref<engine::GameObject>> reverseImages;
  engine::Ref<engine::Text> Title, Introduce;
};
