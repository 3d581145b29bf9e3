#pragma once
// A stack panel whose node binding is not generated yet (its template comes with a later
// issue): it runs its set-up InitUI when it first runs, inside the same guard as a generated
// binding (a failure is logged as "UI error :" and ends the set-up there). A panel moves onto
// its generated <X>PanelBase by changing its base class; nothing else changes.

#include "ui/BasePanel.h"

class UnboundPanel : public BasePanel {
 public:
  void Start() override;
  virtual void InitUI() {}
};
