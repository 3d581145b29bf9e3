#pragma once
// A pop-up for the tests: its kind comes from its template ("kind": an EnumUIType name), and it
// writes its hooks and state changes into a shared journal ("SettingUI:Ready",
// "SettingUI:update"). HudProbeUI replaces the first-run step as the in-level HUD does.

#include <string>
#include <vector>

#include "engine/res/ComponentRegistry.h"
#include "ui/BaseUI.h"

class PopupProbe : public BaseUI {
 public:
  const char* typeName() const override { return "PopupProbe"; }
  EnumUIType GetUIType() const override { return kind; }

  EnumUIType kind = EnumUIType::None;
  int updates = 0;
  int loads = 0;
  PopupParams params;
  static inline std::vector<std::string> journal;

  void Awake() override {
    StateChanged.Add(this, [this](BaseUI*, EnumObjectState n, EnumObjectState) { Note(Name(n)); });
    BaseUI::Awake();
  }
  void OnUpdate(float) override {
    ++updates;
    Note("update");
  }
  void OnLoadData() override {
    ++loads;
    Note("load");
  }
  void SetUI(const PopupParams& uiParams) override {
    params = uiParams;
    BaseUI::SetUI(uiParams);
  }
  void Note(const std::string& what) { journal.push_back(std::string(Name(kind)) + ":" + what); }

  template <typename T>
  static void Read(T& p, const engine::Props& props) {
    if (auto k = ParseEnumUIType(props.GetString("kind"))) p.kind = *k;
  }
  static void Register();
};

// Replaces the base's first-run step (no flag, no slide), as the in-level HUD does.
class HudProbeUI : public PopupProbe {
 public:
  const char* typeName() const override { return "HudProbeUI"; }
  void Start() override { Note("start"); }
};

inline void PopupProbe::Register() {
  engine::ComponentRegistry::Register<PopupProbe>(
      "PopupProbe", [](PopupProbe& p, const engine::Props& props) { Read(p, props); });
  engine::ComponentRegistry::Register<HudProbeUI>(
      "HudProbeUI", [](HudProbeUI& p, const engine::Props& props) { Read(p, props); });
}
