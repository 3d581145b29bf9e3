#pragma once
// The pop-up manager: opens pop-ups by EnumUIType from their templates (UIPathDefines), keeps
// at most one object of each kind open, and lets only one pop-up be open at a time.
//
// OpenUI(kind, params), in this order:
//   1. while the map avatar walks (DataManager bLevelMoveing) every request is ignored;
//   2. PlayUI becomes RateUsUI when DataManager bHaoPin is set, the stored "DB_Google_Score" is
//      0 and the selected level (DataManager iSelectNowLv) is 11 or a multiple of 20 (the map
//      controller's bplayui is then cleared);
//   3. while a pop-up is open (DataManager bGameingOpenUI) every kind but ReadBuy is ignored;
//   4. bGameingOpenUI is set, the map HUD's bOpenUI cleared, and the loader runs.
// The loader makes the pop-up at once (inside the call): template, object at the scene root,
// SetUIWhenOpening; the pop-up is Ready one frame later. A template that cannot be loaded, has
// no pop-up component or fails while it is set up is logged and skipped, and gives back the
// bGameingOpenUI (and map HUD bOpenUI) that its request set, so it never blocks later pop-ups.
//
// Closing a kind that is not open logs "dicOpenUIs TryGetValue Failure! _uiType :" followed by
// the kind's name and does nothing else.

#include <array>
#include <map>
#include <stack>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/GameTypes.h"
#include "ui/BaseUI.h"
#include "ui/Singleton.h"

class UIManager : public Singleton<UIManager> {
 public:
  // One load request.
  struct UIInfoData {
    EnumUIType UIType = EnumUIType::None;
    std::string ScriptType;  // a component class to add; always none
    std::string Path;        // the template path
    std::vector<std::any> UIParams;
    // What OpenUI found before it set the one-pop-up flags for this request, given back when
    // the request yields no pop-up.
    bool gameingOpenUIBefore = false;
    bool mapOpenUIBefore = true;
  };

  void Init() override;

  // The entry point for opening a pop-up.
  void OpenUI(EnumUIType uiType, const PopupParams& uiObjParams = {});
  // The loader behind it.
  void OpenUI(bool _isCloseOthers, const std::vector<EnumUIType>& _uiTypes,
              const PopupParams& _uiParams);
  // Release one open pop-up.
  void CloseUI(EnumUIType _uiType);
  void CloseUI(EnumUIType _uiType, engine::GameObject* _uiObj);
  // Attached to a pop-up before it is released: on Closing it leaves the open map.
  void CloseUIHandler(BaseUI* _sender, EnumObjectState _newState, EnumObjectState _oldState);
  // Releases every open pop-up except the loading overlay (which stays alive but is no longer
  // listed). Every scene change calls it.
  void CloseUIAll();

  // The open pop-up of a kind, or null.
  engine::GameObject* GetOpenUI(EnumUIType kind) const;
  bool IsOpen(EnumUIType kind) const { return GetOpenUI(kind) != nullptr; }

  std::map<EnumUIType, engine::Ref<engine::GameObject>> dicOpenUIs;
  std::stack<UIInfoData> stackOpenUIs;

  // Kept for the flows that name them; nothing stores a kind in them.
  static inline std::array<EnumUIType, 10> oldUI{};
  static inline EnumUIType MemoryUI = EnumUIType::None;
  bool bbclose = false;

 private:
  engine::Routine AsyncLoadData();
  // Gives back the flags that a request without a pop-up set.
  static void GiveBackFlags(const UIInfoData& info);
  // Drops entries whose object is gone (a scene load without CloseUIAll).
  void PruneGone();

  // Set by OpenUI(kind) for the loader's request: the flags before OpenUI set them.
  bool havePendingFlags_ = false;
  bool pendingGameingOpenUI_ = false;
  bool pendingMapOpenUI_ = true;
};
