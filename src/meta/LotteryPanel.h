#pragma once
// The prize wheel (stack panel Lottery), opened by the map's lottery button.
//
// Eight segments show the prizes of the table "zhuanpan" in the day's order
// ("DB_ZhuanpansResultList" + day). A spin is paid by a rewarded video for the day's first
// three stops ("DB_Lottey_DayNumber" + day below 3), then by 50 gold. The wheel turns freely
// until Stop: the Stop press counts the spin, sets the map button's wait (120 s after the day's
// first, 300 s after its second), draws the segment (each segment once per cycle of eight,
// "DB_ZhuanpanOldData" + day; the weight tier from "DB_ZhuanpanClickCount" + day) and stores
// the prize under "DB_Lottey_Prize"; the wheel slows onto it, the prize is granted and the
// panel closes 3 s later. From Stop to the grant the panel cannot be closed. A paid spin closed
// while the wheel turns ("DB_Lottey_ChargesPaid" 1) resumes at the next opening; a prize whose
// grant a quit interrupted is granted at the next start (GrantPendingPrize).

#include <string>
#include <vector>

#include "LotteryPanelBase.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "meta/LotteryDraw.h"

namespace engine {
class GameObject;
class Props;
class Sprite;
class Text;
}  // namespace engine

class LotteryPanel : public LotteryPanelBase {
 public:
  const char* typeName() const override { return "LotteryPanel"; }
  void Deserialize(const engine::Props& p);
  void OnDestroy() override;

  void InitUI() override;
  void OnUpdate() override;
  void OnS_CloseButton() override;
  void OnStop_Button() override;
  void OnViewAd_Button() override;
  void OnFree_Button() override;
  void Onpay_Button() override;

  // Starts a paid spin (the gold and free buttons, a resume, the finished video).
  void ActivateTheLuckyDraw();
  // Only clears bFloat.
  void ZPStop() { bFloat = false; }
  // The row shown on segment n (1 to 8) in the day's order, made and stored when missing.
  int GetZPIndex(int n);
  // The weighted draw of the current tier over the day's order: a segment index 0 to 7.
  int RandomQuanzhong();
  // The grant of the drawn prize (the end of the stopping turn).
  void RewardOver();

  // A prize stored at Stop and not yet granted (the game quit meanwhile) is granted now.
  static void GrantPendingPrize();

  static constexpr int kPrice = 50;
  static inline engine::Ref<LotteryPanel> panel;
  // The random source of the order and the draw (tests script it).
  static inline lottery::RangeFn range = lottery::DefaultRange;

  std::string sTime;
  bool isgain = true;
  bool bFloat = true;
  bool bStart = true;
  int iOverResult = -1;
  int iOverResultiRewardID = 1;
  int iOverResultiRewardCount = 1;
  int iZhuanpanClickCount = 0;
  int iGold = kPrice;
  bool isShowFreeAD = false;
  double hasVideoTime = -5;
  double delayTime = 0.5;
  int indexads = 0;
  // A spin turns (between ActivateTheLuckyDraw and the grant), so a second start is ignored.
  bool turning = false;

  engine::Ref<engine::GameObject> ZhuanpanObj, zhizhentop, LotteryUIIconObjFather,
      LotteryUITextObjFather, Stop_Button, ViewAd_Button, Free_Button, pay_Button;
  std::shared_ptr<engine::Sprite> grayImg;
  engine::Ref<engine::Text> salemoney, salemoney1, salemoney2, salemoney3, Free1, Free2;

 private:
  void ResLotteryUI();
  void ZPRotate();
  void ZPRotate2();
  engine::Routine SettlePointer();
  engine::Routine IECloseLotterUI();
  void OnVideoDone(const std::string& placement);
  std::vector<int> order_;
  int adListener_ = 0;
};
