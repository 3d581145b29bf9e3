/*
 * Tracks pop-ups in a map from kind to live object and load requests in a stack. OpenUI(kind)
 * applies the gates, sets the two one-pop-up flags and passes their earlier values to the loader
 * overload through the pending members. That overload queues the kinds not yet open and starts
 * AsyncLoadData, which drains the stack, fills the map and restores the flags for a request that
 * yields no pop-up. Closing runs through CloseUI, which subscribes CloseUIHandler and releases the
 * pop-up, so its entry leaves the map on the Closing change. None of the closing methods writes
 * the flags itself.
 */
#include "ui/UIManager.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "engine/res/Template.h"
#include "foundation/DataManager.h"
#include "map/LevelSceneUI.h"
#include "map/MapController.h"
#include "ui/CoroutineController.h"
#include "ui/TemplateSpawner.h"
#include "ui/UIPathDefines.h"

namespace {

// With bHaoPin set and a stored score of 0, level 40 qualifies (40 % 20 is 0) and level 30 does
// not.
bool RateUsInstead(DataManager& dm) {
  if (!dm.bHaoPin || dm.GetDBKey("DB_Google_Score", 0) != 0) return false;
  const int lv = DataManager::iSelectNowLv;
  return lv == 11 || lv % 20 == 0;
}

}  // namespace

void UIManager::Init() {
  dicOpenUIs.clear();
  stackOpenUIs = {};
}

void UIManager::OpenUI(EnumUIType uiType, const PopupParams& uiObjParams) {
  DataManager& dm = DataManager::Instance();
  if (dm.bLevelMoveing) return;
  if (uiType == EnumUIType::PlayUI && dm.b_isGoolge) {
    if (RateUsInstead(dm)) {
      if (MapController::controller) MapController::controller->bplayui = false;
      uiType = EnumUIType::RateUsUI;
    }
    if (dm.bGameingOpenUI) return;
  }
  if (uiType != EnumUIType::ReadBuy && dm.bGameingOpenUI) return;

  // The flags are saved before they are overwritten below. If ReadBuy is requested over an open
  // pop-up, the saved bGameingOpenUI is true, so a failed ReadBuy gives back true and the pop-up
  // underneath keeps blocking others.
  havePendingFlags_ = true;
  pendingGameingOpenUI_ = dm.bGameingOpenUI;
  pendingMapOpenUI_ = LevelSceneUI::action ? LevelSceneUI::action->bOpenUI : true;
  dm.bGameingOpenUI = true;
  if (LevelSceneUI::action) LevelSceneUI::action->bOpenUI = false;
  OpenUI(false, {uiType}, uiObjParams);
  havePendingFlags_ = false;
}

void UIManager::OpenUI(bool _isCloseOthers, const std::vector<EnumUIType>& _uiTypes,
                       const PopupParams& _uiParams) {
  // What this call's requests would give back: the flags before OpenUI(kind) set them, or, for
  // a direct call of the loader, the flags as they stand.
  const bool flagBefore =
      havePendingFlags_ ? pendingGameingOpenUI_ : DataManager::Instance().bGameingOpenUI;
  const bool mapBefore = havePendingFlags_
                             ? pendingMapOpenUI_
                             : (LevelSceneUI::action ? LevelSceneUI::action->bOpenUI : true);
  // The saved values belong to this call alone. Clearing the marker before anything is closed or
  // loaded keeps a nested loader call from taking them as its own.
  havePendingFlags_ = false;
  if (_isCloseOthers) CloseUIAll();
  // Must run before the contains check, or an entry whose object is gone would keep its kind from
  // opening again.
  PruneGone();
  for (EnumUIType kind : _uiTypes) {
    if (dicOpenUIs.contains(kind)) continue;
    UIInfoData info;
    info.UIType = kind;
    info.Path = UIPathDefines::GetPrefabPathByType(kind);
    info.UIParams = _uiParams;
    info.ScriptType = UIPathDefines::GetUIScriptByType(kind);
    info.gameingOpenUIBefore = flagBefore;
    info.mapOpenUIBefore = mapBefore;
    // Requests are loaded last in, first out: {A, B} opens B, then A.
    stackOpenUIs.push(std::move(info));
  }
  if (!stackOpenUIs.empty()) CoroutineController::Instance()->StartRoutine(AsyncLoadData());
}

engine::Routine UIManager::AsyncLoadData() {
  while (!stackOpenUIs.empty()) {
    // The request is moved out and popped before any loading, because pop destroys the top element
    // and a nested OpenUI must not find this request still queued.
    UIInfoData info = std::move(stackOpenUIs.top());
    stackOpenUIs.pop();
    const std::string kind = Name(info.UIType);
    std::shared_ptr<const engine::Template> tpl;
    if (!info.Path.empty()) tpl = engine::Resources::TryLoadTemplate(info.Path);
    if (!tpl) {
      engine::Log::Error("UIManager: no pop-up template \"" + info.Path + "\" for " + kind);
      GiveBackFlags(info);
      continue;
    }
    // Declared outside the try so that the catch can destroy a half-set-up object.
    engine::Ref<engine::GameObject> go;
    try {
      go = TemplateSpawner::Spawn(tpl, nullptr, false);
      BaseUI* ui = go ? go->GetComponent<BaseUI>() : nullptr;
      if (!ui) {
        // The script type to add in its place is always none.
        engine::Log::Error("UIManager: the pop-up template \"" + info.Path +
                           "\" has no pop-up component");
        if (go) engine::Destroy(go.get());
        GiveBackFlags(info);
        continue;
      }
      ui->SetUIWhenOpening(info.UIParams);
      // Listed only after SetUIWhenOpening returns, so a setup that throws leaves no entry behind.
      dicOpenUIs[info.UIType] = go;
    } catch (const std::exception& e) {
      engine::Log::Error("UIManager: opening " + kind + " failed: " + e.what());
      if (go) engine::Destroy(go.get());
      GiveBackFlags(info);
    }
  }
  // The only suspension point comes after the loop, so the stack is drained before the routine
  // yields.
  co_await engine::NextFrame();
}

void UIManager::GiveBackFlags(const UIInfoData& info) {
  DataManager::Instance().bGameingOpenUI = info.gameingOpenUIBefore;
  if (LevelSceneUI::action) LevelSceneUI::action->bOpenUI = info.mapOpenUIBefore;
}

void UIManager::CloseUI(EnumUIType _uiType) {
  auto it = dicOpenUIs.find(_uiType);
  if (it == dicOpenUIs.end()) {
    engine::Log::Info(std::string("dicOpenUIs TryGetValue Failure! _uiType :") + Name(_uiType));
    return;
  }
  CloseUI(_uiType, it->second.get());
}

void UIManager::CloseUI(EnumUIType _uiType, engine::GameObject* _uiObj) {
  if (!_uiObj) {
    dicOpenUIs.erase(_uiType);
    return;
  }
  if (BaseUI* ui = _uiObj->GetComponent<BaseUI>()) {
    // Subscribed before Release so that the handler hears the Closing change. The key `this` is
    // what CloseUIHandler later removes the subscription by.
    ui->StateChanged.Add(
        this, [this](BaseUI* s, EnumObjectState n, EnumObjectState o) { CloseUIHandler(s, n, o); });
    ui->Release();
  } else {
    // Without a BaseUI there is no state change to wait for, so the object and its entry go at
    // once.
    engine::Destroy(_uiObj);
    dicOpenUIs.erase(_uiType);
  }
}

void UIManager::CloseUIHandler(BaseUI* _sender, EnumObjectState _newState,
                               EnumObjectState /*_oldState*/) {
  if (_newState != EnumObjectState::Closing || !_sender) return;
  dicOpenUIs.erase(_sender->GetUIType());
  _sender->StateChanged.Remove(this);
}

void UIManager::CloseUIAll() {
  bbclose = true;
  // Iterates over a copy because CloseUI can erase from dicOpenUIs, which would invalidate an
  // iterator standing on the erased entry.
  std::vector<std::pair<EnumUIType, engine::Ref<engine::GameObject>>> open(dicOpenUIs.begin(),
                                                                           dicOpenUIs.end());
  for (auto& [kind, obj] : open)
    if (kind != EnumUIType::LoadingSceneUI) CloseUI(kind, obj.get());
  dicOpenUIs.clear();
  bbclose = false;
}

engine::GameObject* UIManager::GetOpenUI(EnumUIType kind) const {
  auto it = dicOpenUIs.find(kind);
  return it == dicOpenUIs.end() ? nullptr : it->second.get();
}

void UIManager::PruneGone() {
  std::erase_if(dicOpenUIs, [](const auto& entry) { return !entry.second; });
}
