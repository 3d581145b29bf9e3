/*
 * Turns the stored challenge slots into list rows. InitUI copies the slot ids into the panel
 * through setChallengeID, instantiates and fills one row per occupied slot, and falls back to a
 * placeholder row when it made none. The row scripts stay in ChallengeObjScript1 to 3, where
 * Resbtn2 and the countdown find them again. bnull tells AddNull whether a placeholder may still
 * be added.
 */
#include "meta/ChallengePanel.h"

#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Props.h"
#include "engine/ui/Text.h"
#include "foundation/DBKey.h"
#include "foundation/DataManager.h"
#include "level_panels/PanelTexts.h"
#include "meta/ChallengeObj.h"

void ChallengePanel::Deserialize(const engine::Props& p) {
  BasePanel::Deserialize(p);
  ChallengeFather = p.GetObject("ChallengeFather");
  ChallengeObjTemplate = p.GetTemplate("ChallengeObj");
  NullObj = p.GetObject("NullObj");
  title = p.GetComponent<engine::Text>("title");
}

void ChallengePanel::setChallengeID() {
  DataManager& dm = DataManager::Instance();
  // While challenges are not open the ids keep their initial 0, so InitUI makes no row and shows
  // the placeholder.
  if (dm.GetDBKey("DB_ChallengeOpen", 0) == 0) return;
  int* ids[3] = {&ChallengeID1, &ChallengeID2, &ChallengeID3};
  for (int slot = 1; slot <= 3; ++slot) {
    const int id = dm.GetDBKey(DBKey::ChallengeSlot(slot), 0);
    if (id > 0) *ids[slot - 1] = id;
  }
}

void ChallengePanel::InitUI() {
  panel = this;
  tmp = {};
  setChallengeID();
  const int ids[3] = {ChallengeID1, ChallengeID2, ChallengeID3};
  engine::Ref<ChallengeObj>* scripts[3] = {&ChallengeObjScript1, &ChallengeObjScript2,
                                           &ChallengeObjScript3};
  for (int slot = 1; slot <= 3; ++slot) {
    // An empty slot is passed over without closing the gap: with slots 1 and 3 occupied, iCount
    // ends at 2, the second row still gets slot number 3 and tmp[1] stays null.
    if (ids[slot - 1] <= 0 || !ChallengeObjTemplate || !ChallengeFather) continue;
    ++iCount;
    engine::GameObject* row =
        engine::Instantiate(*ChallengeObjTemplate, ChallengeFather->transform());
    tmp[size_t(slot - 1)] = row;
    ChallengeObj* script = row->GetComponent<ChallengeObj>();
    *scripts[slot - 1] = script;
    if (script) script->InitObj(ids[slot - 1], slot);
    row->SetActive(true);
  }
  if (NullObj) NullObj->SetActive(false);
  if (iCount == 0) {
    AddPlaceholder();
    bnull = false;
  } else {
    bnull = true;
  }
  InitLanguageFont();
}

void ChallengePanel::InitLanguageFont() {
  panel_texts::Set(title.get(), "Challenge_Title", "ChallengePanel");
}

engine::GameObject* ChallengePanel::AddPlaceholder() {
  if (!NullObj || !ChallengeFather) return nullptr;
  // The copy comes from NullObj, which InitUI has hidden by now, so it has to be activated below
  // to show.
  engine::GameObject* row = engine::Instantiate(NullObj.get(), ChallengeFather->transform());
  if (auto* label = row->GetComponentInChildren<engine::Text>(true))
    panel_texts::Set(label, "Challenge_objtitle", "ChallengePanel");
  row->SetActive(true);
  return row;
}

void ChallengePanel::AddNull() {
  if (!bnull) return;
  // Cleared before the slots are read, so the first call uses up the chance even when it finds all
  // three occupied.
  bnull = false;
  DataManager& dm = DataManager::Instance();
  bool full = true;
  for (int slot = 1; slot <= 3; ++slot)
    if (dm.GetDBKey(DBKey::ChallengeSlot(slot), 0) == 0) full = false;
  if (full) return;
  AddPlaceholder();
}

void ChallengePanel::Resbtn2() {
  // A row that has been removed leaves its reference empty and is passed over.
  for (ChallengeObj* row :
       {ChallengeObjScript1.get(), ChallengeObjScript2.get(), ChallengeObjScript3.get()})
    if (row) row->Resbtn2();
}

engine::Routine ChallengePanel::SetLbTime() {
  for (;;) {
    ChallengeObj* second = ChallengeObjScript2.get();
    if (xTime < 0) {
      if (second && second->jiesuo) second->jiesuo->SetActive(false);
      co_return;
    }
    if (second && second->H24Text) {
      char text[16];
      // Hours are not wrapped into days: 3725 gives 01:02:05 and 90000 gives 25:00:00.
      std::snprintf(text, sizeof text, "%02d:%02d:%02d", xTime / 3600, xTime / 60 % 60, xTime % 60);
      second->H24Text->SetText(text);
    }
    --xTime;
    co_await engine::Wait(1.0);
  }
}
