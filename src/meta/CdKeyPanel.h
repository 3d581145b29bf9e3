#pragma once
// The gift-code box of the map menu (stack panel CdKey; the China edition's CdKey2 shares the
// interpreter). The box redeems no codes: the debug-command interpreter GMRun serves the
// developers, and only in developer mode. Outside it every confirmed text only gets the toast
// "CdKey_Invalid" (the code is not valid) and changes nothing.
//
// A command is a word and a number N, the second piece of the text cut at every space (so
// "qaj  5" has an empty number and does nothing); the number is a signed 32-bit decimal.
// The words (DeveloperMode::kWipeWord and the others, matched case-sensitively):
//   "tromp"  the whole text: deletes every stored key
//   "qaj"    anywhere: N gold (no floor), the map HUD refreshed
//   "gwub"   anywhere: N = 99 two hours of unlimited lives (and the run ends); any other N
//            goes back to the title scene, lives unchanged
//   "vukt"   anywhere: levels 1 to N three stars and 88888 points, the passed-level pointer
//            raised to N; N above the last level acts as the last level, below 1 writes
//            nothing; then back to the title scene
// Words combine in one text, each acting in that order with the same N. A number-taking word
// without a usable number stops the run there, with one log line.

#include <string>
#include <string_view>

#include "CdKeyPanelBase.h"
#include "engine/core/Ref.h"

class CdKeyPanel : public CdKeyPanelBase {
 public:
  const char* typeName() const override { return "CdKeyPanel"; }
  void InitUI() override;
  void OnCdKeyButton() override;

  // What a confirmed text does: the interpreter in developer mode, else the invalid-code toast.
  static void Redeem(std::string_view text);
  // The interpreter.
  static void GMRun(std::string_view text);
  // The number of a command text: piece 1 of the text cut at spaces, trimmed; throws
  // std::invalid_argument or std::out_of_range when there is none.
  static int CommandNumber(std::string_view text);

  static inline engine::Ref<CdKeyPanel> panel;
  std::string oldstr;
};
