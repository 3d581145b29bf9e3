/*
 * Opens, closes and lists pop-ups and switches scenes for a script. UisJson and SceneJson are the
 * common answers, made from UIManager's open list and from the active scene with its loading
 * overlay. The open command compares the open list before and after the request to learn what
 * happened, and explains a refusal from the flags it saved beforehand. The scene commands step one
 * frame before they answer, the pop-up commands none.
 */
#include "DriverPopupCommands.h"

#include <optional>
#include <set>
#include <string>

#include "Driver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "foundation/DataManager.h"
#include "foundation/LoadingSceneUI.h"
#include "foundation/SceneManager.h"
#include "ui/BaseUI.h"
#include "ui/UIManager.h"

namespace {

using Json = Driver::Json;

// The limit of two digits keeps stoi within range for the caller.
bool IsNumber(const std::string& text) {
  return !text.empty() && text.size() <= 2 &&
         text.find_first_not_of("0123456789") == std::string::npos;
}

// Names win over numbers. A number at or above kEnumUITypeCount ends in the same error as an
// unknown word.
EnumUIType ParseKind(const std::string& text) {
  if (auto kind = ParseEnumUIType(text)) return *kind;
  if (IsNumber(text)) {
    const int n = std::stoi(text);
    if (n < kEnumUITypeCount) return static_cast<EnumUIType>(n);
  }
  throw DriverError("unknown pop-up kind: " + text);
}

EnumSceneType ParseSceneKind(const std::string& text) {
  // Accepts a kind by its name or its decimal value. LevelEditor is the upper bound, so a kind
  // placed after it would not be found here.
  for (int v = 0; v <= int(EnumSceneType::LevelEditor); ++v) {
    const auto kind = static_cast<EnumSceneType>(v);
    if (text == Name(kind) || text == std::to_string(v)) return kind;
  }
  throw DriverError("unknown scene kind: " + text);
}

// The pop-ups that belong to a level: they read its board, rules and HUD, so they open only
// over the level scene.
bool IsLevelPopup(EnumUIType kind) {
  switch (kind) {
    case EnumUIType::GameSceneUI:
    case EnumUIType::GamePanelUI:
    case EnumUIType::PauseUI:
    case EnumUIType::WinUI:
    case EnumUIType::LoseUI:
    case EnumUIType::LoseBuyStepUI:
    case EnumUIType::ReadyGoUI:
    case EnumUIType::ReadyWinUI:
    case EnumUIType::TipWinUI:
      return true;
    // A new level pop-up has to be added above, or it will be let through on other scenes.
    default:
      return false;
  }
}
constexpr const char* kLevelSceneName = "GameScene";

Json UisJson() {
  DataManager& dm = DataManager::Instance();
  Json list = Json::array();
  for (const auto& [kind, obj] : UIManager::Instance().dicOpenUIs) {
    Json entry{{"kind", Name(kind)}};
    // An entry can outlive its object, which is reported as "gone"; a live object without a BaseUI
    // gets the state "none" instead.
    if (engine::GameObject* go = obj.get()) {
      entry["object"] = go->name();
      BaseUI* ui = go->GetComponent<BaseUI>();
      entry["state"] = ui ? Name(ui->State()) : "none";
    } else {
      entry["object"] = nullptr;
      entry["state"] = "gone";
    }
    list.push_back(std::move(entry));
  }
  return Json{
      {"uis", list}, {"bGameingOpenUI", dm.bGameingOpenUI}, {"bLevelMoveing", dm.bLevelMoveing}};
}

Json SceneJson() {
  Json out{{"scene", engine::Scenes::activeSceneName()},
           {"kind", Name(DataManager::Instance().ChangeSceneType)}};
  if (LoadingSceneUI* overlay = LoadingSceneUI::action)
    out["overlay"] = overlay->IsShown() ? "shown" : "hidden";
  else
    out["overlay"] = "none";
  out["hint"] = DataManager::LoadingSceneImageIndex;
  return out;
}

}  // namespace

void RegisterPopupDriverCommands() {
  Driver::Register(
      "uis", [](const DriverArgs&) { return UisJson(); }, "uis");

  Driver::Register(
      "open-ui",
      [](const DriverArgs& a) {
        a.ExpectAtLeast(1, "open-ui KIND");
        const EnumUIType kind = ParseKind(a[0]);
        if (IsLevelPopup(kind) && engine::Scenes::activeSceneName() != kLevelSceneName)
          throw DriverError(std::string(Name(kind)) +
                            " not opened: it belongs to the level scene (" + kLevelSceneName +
                            "), and the scene is " + engine::Scenes::activeSceneName());
        UIManager& manager = UIManager::Instance();
        DataManager& dm = DataManager::Instance();
        // Both flags are saved before OpenUI, which may change them; the reason given for a
        // refusal must fit the moment of the request.
        const bool walking = dm.bLevelMoveing;
        const bool blocked = dm.bGameingOpenUI;
        // Only kinds with a live object count as open, so a pop-up made anew over a dead entry is
        // still recognised as opened.
        std::set<EnumUIType> before;
        for (const auto& [k, obj] : manager.dicOpenUIs)
          if (obj) before.insert(k);
        manager.OpenUI(kind, {});
        // Whatever live kind was not there before is taken as the result, so the answer can name
        // another kind than the one requested. If several appeared, the last in the list's order
        // is named.
        std::optional<EnumUIType> opened;
        for (const auto& [k, obj] : manager.dicOpenUIs)
          if (obj && !before.contains(k)) opened = k;
        if (!opened) {
          std::string why;
          // The first matching cause is reported, so walking hides the other two. ReadBuy is left
          // out of the open pop-up case and falls through to the general message.
          if (walking)
            why = "ignored while the map avatar walks (bLevelMoveing)";
          else if (before.contains(kind))
            why = "already open";
          else if (blocked && kind != EnumUIType::ReadBuy)
            why = "ignored while a pop-up is open (bGameingOpenUI)";
          else
            why = "no pop-up was made (see log)";
          throw DriverError(std::string(Name(kind)) + " not opened: " + why);
        }
        Json out{{"opened", Name(*opened)}};
        // Merges the full listing in beside the opened key.
        out.update(UisJson());
        return out;
      },
      "open-ui KIND");

  Driver::Register(
      "close-ui",
      [](const DriverArgs& a) {
        a.ExpectAtLeast(1, "close-ui KIND");
        const EnumUIType kind = ParseKind(a[0]);
        UIManager& manager = UIManager::Instance();
        engine::GameObject* go = manager.GetOpenUI(kind);
        BaseUI* ui = go ? go->GetComponent<BaseUI>() : nullptr;
        // Covers both a kind that is not open and an object that has no BaseUI.
        if (!ui) {
          manager.CloseUI(kind);  // logs the kind that is not open, or drops a dead entry
          throw DriverError(std::string(Name(kind)) + " is not open");
        }
        // The close goes through the pop-up itself, and the listing below is read at once, so the
        // kind may still appear there with its current state.
        ui->CloseUI(false);
        Json out{{"closing", Name(kind)}};
        out.update(UisJson());
        return out;
      },
      "close-ui KIND");

  Driver::Register(
      "scene",
      [](const DriverArgs& a) {
        // Without a name the command only reports and steps no frame.
        if (a.size() == 0) return SceneJson();
        // Tested before Load, so an unknown name leaves the current scene running.
        if (!engine::Scenes::IsRegistered(a[0])) throw DriverError("unknown scene: " + a[0]);
        engine::Scenes::Load(a[0]);
        Driver::StepFrames(1);
        return SceneJson();
      },
      "scene [NAME]");

  Driver::Register(
      "change-scene",
      [](const DriverArgs& a) {
        a.ExpectAtLeast(1, "change-scene KIND");
        // An unknown kind throws while the argument is parsed, before ChangeScene is entered.
        SceneManager::Instance().ChangeScene(ParseSceneKind(a[0]));
        Driver::StepFrames(1);
        return SceneJson();
      },
      "change-scene KIND");
}
