/*
 * Keeps a stack of open panels above a shared mask, and a queue of panel types that follow once
 * the stack is empty. The constructor reads the registry of template paths, from which GetPanel
 * builds a panel unless a live one exists. Opening pauses the top panel and is undone on failure;
 * closing pops the top, then resumes the panel below or opens the next queued type. Panels and
 * scene nodes are held by references that turn empty when their object is destroyed, so the public
 * calls prune the stack before reading it.
 */
#include "ui/UI.h"

#include <algorithm>
#include <exception>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Resources.h"
#include "engine/res/Template.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/BasePanel.h"

namespace {

using engine::Ref;

constexpr const char* kRegistryPath = "UIPanelType";

// A registry type name: the exact name of a value, or its number.
std::optional<UIPanelType> ParseRegistryType(const std::string& text) {
  if (auto t = ParseUIPanelType(text)) return t;
  // At most three digits keeps std::stoi within range. "7" and "007" both parse to 7; a number
  // equal to kUIPanelTypeCount is already too large.
  if (text.empty() || text.size() > 3) return std::nullopt;
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  int n = std::stoi(text);
  if (n >= kUIPanelTypeCount) return std::nullopt;
  return static_cast<UIPanelType>(n);
}

// Rethrows the exception to learn its type, since an exception_ptr cannot be inspected directly.
std::string ErrorText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace

UI& UI::Instance() {
  if (!_instance) _instance = new UI();
  return *_instance;
}

// The next Instance() call builds a new object and therefore reads the registry again.
void UI::ResetInstanceForTests() {
  delete _instance;
  _instance = nullptr;
}

UI::UI() {
  LoadRegistry();
}

// Works in two passes: the first checks the records and drops bad ones, the second fills
// panelPathDict. None of the failures throws; an unreadable or malformed registry leaves the map
// empty, and GetPanel then throws when a panel is asked for.
void UI::LoadRegistry() {
  std::string text;
  try {
    text = engine::Resources::LoadText(kRegistryPath);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("UIPanelType: the panel registry cannot be read: ") + e.what());
    return;
  }
  nlohmann::ordered_json root;
  try {
    root = nlohmann::ordered_json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    engine::Log::Error(std::string("UIPanelType: the panel registry is not JSON: ") + e.what());
    return;
  } catch (const nlohmann::json::exception& e) {  // a number out of range
    engine::Log::Error(std::string("UIPanelType: the panel registry is not JSON: ") + e.what());
    return;
  }
  if (!root.is_object() || !root.contains("infoList") || !root["infoList"].is_array()) {
    engine::Log::Error("UIPanelType: the panel registry has no \"infoList\" array");
    return;
  }

  UIPanelTypeJson file;
  const auto& list = root["infoList"];
  for (size_t i = 0; i < list.size(); ++i) {
    const auto& rec = list[i];
    // Counts from 1, so list index 0 is reported as record 1.
    const std::string where = "UIPanelType: record " + std::to_string(i + 1) + " skipped: ";
    // The contains tests must come first: `rec` is const, and reading a missing key with [] on a
    // const json is undefined.
    if (!rec.is_object() || !rec.contains("panelTypeString") ||
        !rec["panelTypeString"].is_string() || !rec.contains("path") || !rec["path"].is_string()) {
      engine::Log::Error(where + "it needs the texts \"panelTypeString\" and \"path\"");
      continue;
    }
    UIPanelInfo info;
    info.panelTypeString = rec["panelTypeString"].get<std::string>();
    info.path = rec["path"].get<std::string>();
    std::optional<UIPanelType> type = ParseRegistryType(info.panelTypeString);
    if (!type) {
      engine::Log::Error(where + "\"" + info.panelTypeString + "\" names no panel type");
      continue;
    }
    if (info.path.empty()) {
      engine::Log::Error(where + "the path of " + Name(*type) + " is empty");
      continue;
    }
    info.panelType = *type;
    file.infoList.push_back(std::move(info));
  }
  for (const UIPanelInfo& info : file.infoList) {
    // emplace leaves an existing entry alone and reports false, which is how a duplicate type is
    // noticed.
    if (!panelPathDict.emplace(info.panelType, info.path).second)
      engine::Log::Error(std::string("UIPanelType: a second record for ") + Name(info.panelType) +
                         " skipped (\"" + info.path + "\"); the first one is kept");
  }
}

// ---- scene nodes ---------------------------------------------------------------------------

engine::Transform* UI::CanvasTransform() {
  // The cached reference turns empty when the canvas is destroyed, for example by a scene change,
  // and the new scene's canvas is then looked up. While none is found the search is repeated on
  // each call.
  if (!canvasTransform) {
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    canvasTransform = canvas ? canvas->transform() : nullptr;
  }
  return canvasTransform.get();
}

engine::GameObject* UI::MaskTransform() {
  if (!maskTransform) {
    engine::Transform* canvas = CanvasTransform();
    engine::Transform* mask = canvas ? canvas->Find("Mask") : nullptr;
    maskTransform = mask ? mask->gameObject() : nullptr;
  }
  return maskTransform.get();
}

void UI::HideMaskNow() {
  if (engine::GameObject* mask = MaskTransform()) mask->SetActive(false);
}

void UI::FadeInMask() {
  engine::GameObject* mask = MaskTransform();
  if (!mask) return;
  engine::CanvasGroup* group = mask->GetComponent<engine::CanvasGroup>();
  // Locks to null once the fade-out tween is gone, which counts as not closing.
  engine::TweenPtr fadingOut = maskFadeOut_.lock();
  const bool closing = fadingOut && fadingOut->IsPlaying();
  // A mask that is already up needs nothing. One caught fading out at alpha 0.4 passes this test
  // and is faded from 0.4 to 1.
  if (mask->activeSelf() && !closing) return;
  if (!mask->activeSelf()) {
    if (group) group->SetAlpha(0);
    mask->SetActive(true);
  }
  // A mask still fading out for the last panel's exit comes back for the new one.
  if (group)
    engine::tween::DoFade(
        group,
        [group] {
          // DoFade animates a colour, but only its alpha is used; the white is filler.
          return engine::Color{1, 1, 1, group->alpha()};
        },
        [group](engine::Color c) { group->SetAlpha(c.a); }, 1, 0.2f)
        ->SetEase(engine::Ease::InSine);
}

// A false result means that no fade was started and `then` was dropped without being called, so
// the caller has to do that work itself.
bool UI::FadeOutMask(std::function<void()> then) {
  engine::GameObject* mask = MaskTransform();
  engine::CanvasGroup* group = mask ? mask->GetComponent<engine::CanvasGroup>() : nullptr;
  if (!mask || !mask->activeSelf() || !group) return false;
  engine::TweenPtr fade = engine::tween::DoFade(
                              group,
                              [group] {
                                return engine::Color{1, 1, 1, group->alpha()};
                              },
                              [group](engine::Color c) { group->SetAlpha(c.a); }, 0, 0.15f)
                              ->SetEase(engine::Ease::OutSine);
  if (then) fade->OnComplete(std::move(then));
  // Lets FadeInMask tell a mask that is on its way out from one that is fully shown.
  maskFadeOut_ = fade;
  return true;
}

// ---- the stack -----------------------------------------------------------------------------

void UI::PruneStack() {
  panelStack.erase(std::remove_if(panelStack.begin(), panelStack.end(),
                                  [](const Ref<BasePanel>& p) { return !p; }),
                   panelStack.end());
}

// Queued types count as open here, whereas GetUICount counts only panels on the stack.
bool UI::HasOpenPanels() {
  PruneStack();
  return !panelStack.empty() || !listType.empty();
}

int UI::GetUICount() {
  PruneStack();
  return int(panelStack.size());
}

// Ordered from bottom to top. The raw pointers do not keep the panels alive, so use them at once.
std::vector<BasePanel*> UI::Panels() {
  PruneStack();
  std::vector<BasePanel*> out;
  for (const Ref<BasePanel>& p : panelStack) out.push_back(p.get());
  return out;
}

// Only forgets the stack and the queue: no panel is destroyed, and panelDict and the mask stay as
// they are.
void UI::ClearUI() {
  panelStack.clear();
  listType.clear();
}

void UI::Report(const char* prefix, const std::exception_ptr& error) {
  lastError = prefix + ErrorText(error);
  engine::Log::Error(lastError);
}

void UI::Discard(BasePanel* panel) {
  if (!panel) return;
  panel->gameObject()->SetActive(false);
  engine::Destroy(panel->gameObject());
}

// Returns the live panel of this type or builds one, and throws if the record, the canvas or the
// panel component is missing. It never returns null.
BasePanel* UI::GetPanel(UIPanelType panelType) {
  auto live = panelDict.find(panelType);
  if (live != panelDict.end()) {
    if (BasePanel* panel = live->second.get()) return panel;
    panelDict.erase(live);
  }
  auto record = panelPathDict.find(panelType);
  if (record == panelPathDict.end())
    throw std::runtime_error(std::string("the panel registry has no record for ") +
                             Name(panelType));
  std::shared_ptr<const engine::Template> tmpl = engine::Resources::LoadTemplate(record->second);
  engine::Transform* canvas = CanvasTransform();
  if (!canvas) throw std::runtime_error("the scene has no object named \"Canvas\"");
  engine::GameObject* go = engine::Instantiate(tmpl, canvas);
  BasePanel* panel = go->GetComponent<BasePanel>();
  if (!panel) {
    go->SetActive(false);
    engine::Destroy(go);
    throw std::runtime_error("the template \"" + record->second + "\" of " + Name(panelType) +
                             " has no panel component on its root");
  }
  // Stored only after the checks have passed, so a failed build leaves no entry behind.
  panelDict[panelType] = panel;
  return panel;
}

void UI::OpenPanel(UIPanelType panelType, const std::vector<UIPanelType>& list) {
  TryOpenPanel(panelType, list);
}

bool UI::TryOpenPanel(UIPanelType panelType, const std::vector<UIPanelType>& list) {
  PruneStack();
  Ref<BasePanel> paused;
  Ref<BasePanel> created;
  try {
    FadeInMask();
    if (!panelStack.empty()) {
      BasePanel* top = panelStack.back().get();
      // Asking for the panel already on top succeeds without pausing it, and `list` is not queued.
      if (top->GetUIPanelType() == panelType) return true;
      // Set before the pause call, so that a pause that throws is also answered with a resume
      // below.
      paused = top;
      top->OnPauseBase();
    }
    auto live = panelDict.find(panelType);
    // Must be read before GetPanel, which adds the entry. It decides whether a failure discards
    // the panel or leaves an older one alone.
    const bool existed = live != panelDict.end() && live->second;
    BasePanel* panel = GetPanel(panelType);
    if (!existed) created = panel;
    panel->OnEnterBase(panelType);
    // Queued only once the panel has entered, so a failed opening adds nothing to the queue.
    listType.insert(listType.end(), list.begin(), list.end());
    // A panel already lower on the stack moves to the top: each panel stands once.
    panelStack.erase(std::remove(panelStack.begin(), panelStack.end(), Ref<BasePanel>(panel)),
                     panelStack.end());
    // With A, B, C on the stack, opening A gives B, C, A.
    panelStack.emplace_back(panel);
    return true;
  } catch (...) {
    Report("OpenPanel error :", std::current_exception());
  }
  // Undo: the new panel goes, the panel paused for it comes back.
  if (created) {
    // Without this the next request for the type could be handed the discarded panel.
    panelDict.erase(panelType);
    Discard(created.get());
  }
  if (paused) {
    try {
      paused->OnResumeBase();
    } catch (...) {
      Report("OpenPanel error :", std::current_exception());
    }
  }
  PruneStack();
  // The mask stays if types are still queued. ResumeOrFollow relies on this: it keeps the type
  // being opened in the queue during the call, and hides the mask itself at the end.
  if (panelStack.empty() && listType.empty()) HideMaskNow();
  return false;
}

void UI::ClosePanel(bool isShowExit, bool clearAllUI) {
  PruneStack();
  if (panelStack.empty()) return;
  Ref<BasePanel> top = panelStack.back();
  // Popped before the exit call, so `closeMsk` describes what remains: it is true only if no panel
  // and no queued type is left.
  panelStack.pop_back();
  const bool closeMsk = panelStack.empty() && listType.empty();
  try {
    top->OnExitBase(isShowExit, closeMsk);
  } catch (...) {
    Report("ClosePanel error :", std::current_exception());
    // An exit that threw may have stopped halfway, so the panel is removed here and, if it was the
    // last one, the mask is hidden without a fade.
    Discard(top.get());
    if (closeMsk) HideMaskNow();
  }
  // Leaves the panel below paused and the queue untouched.
  if (clearAllUI) return;
  ResumeOrFollow();
}

// Tries candidates until one works: panels on the stack from the top down, then queued types from
// the front. If the top panel fails to resume it is discarded and the one below gets its turn.
void UI::ResumeOrFollow() {
  bool failed = false;
  for (;;) {
    PruneStack();
    if (!panelStack.empty()) {
      Ref<BasePanel> next = panelStack.back();
      try {
        next->OnResumeBase();
        return;
      } catch (...) {
        Report("ClosePanel error :", std::current_exception());
      }
      // It cannot come back: off the stack, and on with the one below.
      panelStack.pop_back();
      Discard(next.get());
      failed = true;
      continue;
    }
    if (listType.empty()) break;
    const UIPanelType next = listType.front();
    const bool opened = TryOpenPanel(next, {});
    // Searched afresh because code run while opening may have changed the queue. One entry is
    // removed whether or not the opening worked, so a type that fails is not tried for ever.
    auto it = std::find(listType.begin(), listType.end(), next);
    if (it != listType.end()) listType.erase(it);
    if (opened) return;
    failed = true;
  }
  // Nothing is open any more after a failure: nobody else will hide the mask.
  if (failed && !HasOpenPanels()) HideMaskNow();
}
