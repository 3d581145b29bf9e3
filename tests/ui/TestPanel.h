#pragma once
// The behaviour class of the test panel template (data/Prefabs/UI/TestPanel.json), on top of
// the bindings generated from it: records which handlers ran and when.

#if __has_include("TestPanelBase.h")
#define FRUVELLE_TEST_PANEL_BINDINGS 1

#include <string>
#include <utility>
#include <vector>

#include "TestPanelBase.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"

class TestPanel : public TestPanelBase {
 public:
  const char* typeName() const override { return "TestPanel"; }

  static inline engine::Ref<TestPanel> panel;
  int initCalls = 0;
  // (handler, game time when it ran).
  std::vector<std::pair<std::string, float>> handled;

  void InitUI() override {
    panel = this;
    ++initCalls;
  }
  void OnQuitButton() override { Note("Quit"); }
  void OnkeepButton() override { Note("keep"); }
  // Replaces the generated closing; S_CloseButton keeps it.
  void OnCloseButton() override { Note("Close"); }

 private:
  void Note(const char* what) { handled.emplace_back(what, engine::Time::time()); }
};

#endif
