/*
 * Declares the lives pop-up, which adds its own labels and sending step to FriendPopup.
 */
#pragma once
// Sending lives as a pop-up; see FriendPopup.h.

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "meta/FriendPopup.h"

class LivesUI : public FriendPopup {
 public:
  const char* typeName() const override { return "LivesUI"; }
  EnumUIType GetUIType() const override { return EnumUIType::LivesUI; }
  void Start() override;
  void InitLanguageFont();
  void SentLife();
  static void DelAPPQuest(std::string_view /*ID*/) {}
  // Set by Start. LLives tests it for null before reporting a row, since the pop-up need not be
  // open.
  static inline engine::Ref<LivesUI> action;

 protected:
  bool KeepsOpen(const std::string& name) const override;
  const char* Window() const override { return "LivesUIWindow"; }

 private:
  engine::Routine Call_SentLife(float time);
};
