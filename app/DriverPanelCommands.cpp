/*
 * Shows and drives the panel stack of UI. StackJson is the common answer: it walks the open
 * panels, the follow-up list, the panels still sliding out and the mask. The open and close
 * commands act on UI first and then return that listing, so a script sees the state straight after
 * its request, before another frame has run.
 */
#include "DriverPanelCommands.h"

#include <cmath>
#include <optional>
#include <string>

#include "Driver.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/GameTypes.h"
#include "ui/BasePanel.h"
#include "ui/UI.h"

namespace {

using Json = Driver::Json;

double Round(float v, double scale) {
  return std::round(double(v) * scale) / scale;
}

Json PanelJson(BasePanel* p) {
  Json j{{"type", Name(p->GetUIPanelType())},
         {"object", p->gameObject()->name()},
         {"state", BasePanel::PhaseName(p->phase())},
         {"y", Round(p->transform()->localPosition().y, 10)}};
  // A panel without a canvas group has no alpha or input key.
  if (engine::CanvasGroup* g = p->canvasGroup.get()) {
    j["alpha"] = Round(g->alpha(), 1000);
    j["input"] = g->blocksRaycasts();
  }
  return j;
}

Json StackJson() {
  UI& ui = UI::Instance();
  Json out = Json::object();
  Json stack = Json::array();
  for (BasePanel* p : ui.Panels()) stack.push_back(PanelJson(p));
  out["panels"] = std::move(stack);
  Json follow = Json::array();
  for (UIPanelType t : ui.listType) follow.push_back(Name(t));
  out["followUps"] = std::move(follow);
  // Exiting panels are searched for in panelDict by their phase; the null test skips entries whose
  // panel is gone.
  Json closing = Json::array();
  for (auto& [type, ref] : ui.panelDict)
    if (BasePanel* p = ref.get(); p && p->phase() == BasePanel::Phase::Exiting)
      closing.push_back(PanelJson(p));
  out["closing"] = std::move(closing);
  engine::GameObject* mask = ui.MaskTransform();
  if (!mask) {
    out["mask"] = "none";
  } else {
    out["mask"] = mask->activeSelf() ? "shown" : "hidden";
    if (auto* g = mask->GetComponent<engine::CanvasGroup>())
      out["maskAlpha"] = Round(g->alpha(), 1000);
  }
  return out;
}

// A name is tried first, then a number. Digits only and at most two of them rule out a sign and
// keep stoi from throwing: "7" is taken if it is below kUIPanelTypeCount, while "-1" and "123"
// give nullopt.
std::optional<UIPanelType> ParseType(const std::string& text) {
  if (auto t = ParseUIPanelType(text)) return t;
  if (!text.empty() && text.size() <= 2 &&
      text.find_first_not_of("0123456789") == std::string::npos) {
    int n = std::stoi(text);
    if (n < kUIPanelTypeCount) return static_cast<UIPanelType>(n);
  }
  return std::nullopt;
}

}  // namespace

void RegisterPanelDriverCommands() {
  Driver::Register(
      "panels", [](const DriverArgs&) { return StackJson(); }, "panels");

  Driver::Register(
      "open-panel",
      [](const DriverArgs& a) -> Json {
        a.ExpectAtLeast(1, "open-panel TYPE");
        std::optional<UIPanelType> type = ParseType(a[0]);
        if (!type) throw DriverError("unknown panel type: " + a[0]);
        UI& ui = UI::Instance();
        // Cleared first, so that a message found after OpenPanel belongs to this call.
        ui.lastError.clear();
        ui.OpenPanel(*type);
        std::vector<BasePanel*> stack = ui.Panels();
        // Success is judged by the type on top of the stack.
        if (stack.empty() || stack.back()->GetUIPanelType() != *type)
          throw DriverError(std::string(Name(*type)) + ": " +
                            (ui.lastError.empty() ? "the panel did not open" : ui.lastError));
        return StackJson();
      },
      "open-panel TYPE");

  Driver::Register(
      "close-panel",
      [](const DriverArgs&) -> Json {
        UI& ui = UI::Instance();
        std::vector<BasePanel*> stack = ui.Panels();
        if (stack.empty()) throw DriverError("no panel is open");
        // Taken before the close, after which another panel may be on top.
        const char* closed = Name(stack.back()->GetUIPanelType());
        ui.ClosePanel(true, false);
        Json out = StackJson();
        out["closed"] = closed;
        return out;
      },
      "close-panel");
}
