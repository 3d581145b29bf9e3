#pragma once
// The persistent purchase manager (rule A, live instance in `pay`): the one grant point for
// purchases and rewarded videos.
//
// Stand-in, completed by the shop issue: Pay only shows the pay wait overlay (the throttle, the
// checks and the native call "BuyProduct" come with it, as do ResultPay, the item decoder and
// the native purchase messages); VideoCallBack counts the video in "FB_adsnum" + day and grants
// the win overlay's "winPlay" gold through PassLevel::ResAdForWinUI unless the map is current
// (the other grants by placement: the award-catalogue step for "buyGold" and "AdFree" with its
// cool-down, the replay, the extra moves, the treasure box, the lottery spin and the life, come
// with it).

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class PayManager : public engine::Component {
 public:
  const char* typeName() const override { return "PayManager"; }
  void Awake() override;

  // Starts a purchase of a store product id.
  void Pay(std::string_view productId);
  // The grant of a finished rewarded video of a placement ("winPlay", "buyGold", ...).
  void VideoCallBack(std::string_view placement);
  // Achievement and leaderboard hooks: empty.
  void Updatachengjiu() {}
  void UpdataPaiHangeBange() {}

  static inline engine::Ref<PayManager> pay;
};
