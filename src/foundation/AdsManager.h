#pragma once
// The persistent bridge to the advertising service (rule A, live instance in `action`).
//
// Stand-in: the rule and InitOver are real. The advertising issue adds the facade (banner,
// interstitial, rewarded video with its completed event) and the native callback
// `invokeMetaCallback`.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class AdsManager : public engine::Component {
 public:
  const char* typeName() const override { return "AdsManager"; }
  void Awake() override;
  void Start() override;

  static inline engine::Ref<AdsManager> action;
  // Set on the object's first frame.
  bool InitOver = false;
};
