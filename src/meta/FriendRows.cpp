/*
 * Builds the friend rows from the social service, switches their selection all together and reads
 * the chosen ids back from the rows.
 */
#include "meta/FriendRows.h"

#include "engine/core/Transform.h"
#include "engine/res/Instantiate.h"
#include "engine/ui/Text.h"
#include "meta/SocialService.h"

void FriendRows::Load(engine::GameObject* rowTemplate, engine::Transform* parent) {
  if (!rowTemplate || !parent) return;
  for (const SocialFriend& f : SocialService::friends) {
    engine::GameObject* go = engine::Instantiate(rowTemplate, parent);
    go->SetName(LLives::kRowName);
    go->SetActive(true);
    LLives* row = go->GetComponent<LLives>();
    // A copy without an LLives script stays under the parent but never enters the list, so
    // selection passes it by.
    if (!row) continue;
    row->friendID = f.id;
    if (row->NameText) row->NameText->SetText(f.name);
    row->SetPeopleImage(f.id);
    LiveListObj.emplace_back(row);
  }
}

void FriendRows::SelectAll(engine::GameObject* selectImg) {
  for (const engine::Ref<LLives>& row : LiveListObj) {
    if (!row) continue;
    // bSelect holds the state before the press. It starts true, so the first call deselects every
    // row and hides the tick.
    if (bSelect)
      row->OffSelect();
    else
      row->OnSelect();
  }
  bSelect = !bSelect;
  if (selectImg) selectImg->SetActive(bSelect);
}

std::vector<std::string> FriendRows::Selected() const {
  std::vector<std::string> ids;
  for (const engine::Ref<LLives>& row : LiveListObj)
    if (row && row->SelectNow) ids.push_back(row->friendID);
  return ids;
}
