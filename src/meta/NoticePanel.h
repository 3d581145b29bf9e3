#pragma once
// The notice box (stack panel Notice), opened by the settings' save button (pattern 1) and
// load button (pattern 2); pattern 3 is the advert-loading notice, which nothing opens. It
// explains and closes: OK closes the box in patterns 1 to 3 (SaveData and LoadData only
// close it; nothing is saved or loaded) and does nothing in any other pattern; the close
// button closes it in every pattern.

#include "NoticePanelBase.h"
#include "engine/core/Ref.h"

class NoticePanel : public NoticePanelBase {
 public:
  const char* typeName() const override { return "NoticePanel"; }
  void InitUI() override;
  void InitLanguageFont();
  void OnOKButton() override;
  void SaveData();
  void LoadData();

  // The explanation's language key of a pattern, or null for a pattern without one.
  static const char* ExplainKey(int pattern);

  static inline engine::Ref<NoticePanel> panel;
  int NoticePattern = 1;
};
