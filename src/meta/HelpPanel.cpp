/*
 * Leads through the help pages, one picture and one text at a time, and closes the panel after the
 * last. index counts from 0, while the page label, the text keys and the loaded sprite names count
 * from 1.
 */
#include "meta/HelpPanel.h"

#include "engine/core/GameObject.h"
#include "engine/res/Props.h"
#include "engine/res/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/MetaPages.h"

namespace {
constexpr const char* kPanel = "HelpPanel";
}

void HelpPanel::Deserialize(const engine::Props& p) {
  BasePanel::Deserialize(p);
  Helpsprite = p.GetSprites("Helpsprite");
}

void HelpPanel::InitUI() {
  panel = this;
  // Sprites are loaded by name only when the template supplied none. One that fails to load still
  // takes its place in the list, so later pictures keep their page.
  if (Helpsprite.empty())
    for (int i = 1; i <= MaxIndex; ++i)
      Helpsprite.push_back(engine::Resources::TryLoadSprite("UI/Meta/help_" + std::to_string(i)));
  ShowPage();
  InitLanguageFont();
}

void HelpPanel::InitLanguageFont() {
  meta_pages::SetText(detail.Title_Text.get(), "Help_title", kPanel);
  meta_pages::SetText(detail.ExplainText_Text.get(), "Help_ExplainText1", kPanel);
  meta_pages::SetText(detail.NextText_Text.get(), "Help_NextText", kPanel);
}

std::string HelpPanel::PageText() const {
  return std::to_string(index + 1) + "/" + std::to_string(MaxIndex);
}

void HelpPanel::ShowPage() {
  if (engine::Text* rate = detail.RateText_Text.get()) rate->SetText(PageText());
  engine::Image* picture = detail.ExplainImage_Image.get();
  // A page without a picture leaves the previous one showing.
  if (picture && index >= 0 && index < int(Helpsprite.size()) && Helpsprite[size_t(index)])
    picture->SetSprite(Helpsprite[size_t(index)]);
}

void HelpPanel::OnNextButton() {
  ++index;
  // With a MaxIndex of 3, the third press raises index to 3 and closes the panel.
  if (index >= MaxIndex) {
    meta_pages::CloseTop();
    return;
  }
  ShowPage();
  meta_pages::SetText(detail.ExplainText_Text.get(), "Help_ExplainText" + std::to_string(index + 1),
                      kPanel);
  // A quick second press ends the running slide first, so two tweens don't move the same node.
  if (tweener && tweener->IsPlaying()) tweener->Kill(true);
  engine::Transform* t = transform()->Find("BgImage/Pos");
  if (!t) return;
  engine::Vector3 p = t->localPosition();
  t->SetLocalPosition({kSlideFrom, p.y, 0});
  tweener = engine::tween::DoLocalMoveX(t, 0, kSlideSeconds);
}
