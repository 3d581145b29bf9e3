#pragma once
// The panel stack: opens the game's full-screen panels by UIPanelType on top of each other,
// pauses the one below, resumes it when the top one closes, or opens the next entry of the
// follow-up list when the stack runs empty. One shared dimming mask behind the panels fades in
// with the first panel and out with the last.
//
// Each scene that shows panels has a scene object "Canvas" with a direct child "Mask" that
// carries a canvas group (PanelCanvas builds both). Panels are created under the canvas from
// the templates named by the panel registry, the text resource "UIPanelType":
//   {"infoList": [{"panelTypeString": "Play", "path": "Prefabs/UI/PlayPanel"}, ...]}
// where panelTypeString is the exact name of a UIPanelType value (or its number).
//
// Errors never leave the stack half-changed:
// - A bad registry (missing, not JSON, no infoList) is logged and leaves it empty; a bad record
//   (unknown type, type listed twice, no path) is logged and skipped, the others are kept.
// - A panel that cannot be opened (no record, no template, no panel component on the template's
//   root, a failing entry) logs "OpenPanel error :" with the reason; the panel that was paused
//   for it comes back, no other panel is closed, and the mask hides when nothing is open.
// - A failing exit or resume logs "ClosePanel error :"; a panel that fails to come back is
//   taken off the stack, and the step goes on with the next one below or the next follow-up.
// No error path calls back into ClosePanel or OpenPanel, so none can recurse.

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "foundation/GameTypes.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class BasePanel;

class UI {
 public:
  // One record of the registry file; `panelType` is parsed from `panelTypeString`.
  struct UIPanelInfo {
    std::string panelTypeString;
    std::string path;
    UIPanelType panelType = UIPanelType::Play;
  };
  // The registry file's root.
  struct UIPanelTypeJson {
    std::vector<UIPanelInfo> infoList;
  };

  // The manager, built (and the registry read) on first use.
  static UI& Instance();
  static bool HasInstance() { return _instance != nullptr; }
  // Test isolation: forgets the manager so the next Instance() builds a fresh one.
  static void ResetInstanceForTests();

  // Opens `panelType` on top of the stack (a request for the type already on top is ignored)
  // and appends `list` to the follow-up list.
  void OpenPanel(UIPanelType panelType, const std::vector<UIPanelType>& list = {});
  // Closes the top panel, with its exit slide when `isShowExit`; unless `clearAllUI`, then
  // resumes the panel below or, with the stack empty, opens the first follow-up.
  void ClosePanel(bool isShowExit, bool clearAllUI);
  // The live panel of a type, created from the registry when there is none. Throws
  // std::runtime_error (or engine::ResourceError) when it cannot be made.
  BasePanel* GetPanel(UIPanelType panelType);
  // Forgets the stack and the follow-up list (every scene change).
  void ClearUI();
  // Panels on the stack.
  int GetUICount();

  // The scene object "Canvas" and its direct child "Mask", looked up again once destroyed.
  engine::Transform* CanvasTransform();
  engine::GameObject* MaskTransform();

  // Whether a panel is open or a follow-up is pending (the mask belongs to them).
  bool HasOpenPanels();
  // Deactivates the mask at once.
  void HideMaskNow();
  // Fades the mask out (0.15 s, OutSine) and then runs `then`; false (nothing started) when
  // the mask is missing or already hidden.
  bool FadeOutMask(std::function<void()> then);
  // The open panels, bottom first (the top is last).
  std::vector<BasePanel*> Panels();

  // The last line that OpenPanel or ClosePanel logged (tools show it).
  std::string lastError;

  std::vector<UIPanelType> listType;
  std::map<UIPanelType, std::string> panelPathDict;
  std::map<UIPanelType, engine::Ref<BasePanel>> panelDict;
  std::vector<engine::Ref<BasePanel>> panelStack;  // top last

 private:
  UI();
  void LoadRegistry();
  // OpenPanel's steps; true when the panel is on top afterwards.
  bool TryOpenPanel(UIPanelType panelType, const std::vector<UIPanelType>& list);
  // ClosePanel's last step: resume the new top, or open follow-ups until one opens.
  void ResumeOrFollow();
  void FadeInMask();
  // Drops stack entries whose panel has been destroyed.
  void PruneStack();
  // Takes a panel that failed out of view for good.
  static void Discard(BasePanel* panel);
  void Report(const char* prefix, const std::exception_ptr& error);

  static inline UI* _instance = nullptr;
  engine::Ref<engine::Transform> canvasTransform;
  engine::Ref<engine::GameObject> maskTransform;
  std::weak_ptr<engine::Tween> maskFadeOut_;
};
