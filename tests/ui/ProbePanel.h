#pragma once
// A stack panel for the tests: writes its hooks into a shared journal ("A:pause", "A:resume",
// "A:exit") and can be told by its template to fail in one of them ("throwOn": "pause",
// "resume" or "update").

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/res/ComponentRegistry.h"
#include "ui/BasePanel.h"

class ProbePanel : public BasePanel {
 public:
  const char* typeName() const override { return "ProbePanel"; }

  std::string label;
  UIType kind = UIType::POP;
  std::string throwOn;
  int updates = 0;
  static inline std::vector<std::string> journal;

  static void Register() {
    engine::ComponentRegistry::Register<ProbePanel>(
        "ProbePanel", [](ProbePanel& p, const engine::Props& props) {
          p.Deserialize(props);
          p.label = props.GetString("label");
          p.kind = props.GetString("kind") == "STATIC" ? UIType::STATIC : UIType::POP;
          p.throwOn = props.GetString("throwOn");
        });
  }

  UIType GetUIType() override { return kind; }
  void OnPause() override {
    Note("pause");
    if (throwOn == "pause") throw std::runtime_error(label + " cannot pause");
  }
  void OnResumeBase() override {
    if (throwOn == "resume") throw std::runtime_error(label + " cannot resume");
    BasePanel::OnResumeBase();
  }
  void OnResume() override { Note("resume"); }
  void OnExit() override { Note("exit"); }
  void OnUpdate() override {
    ++updates;
    if (throwOn == "update") throw std::runtime_error(label + " update failed");
  }

 private:
  void Note(const char* what) { journal.push_back(label + ":" + what); }
};
