#pragma once
// The seven-day sign-in (stack panel Sign), opened on the map by its sign-in button and by the
// arrival queue.
//
// Once a calendar day the next day of the cycle can be signed with Continue; its reward of the
// table "Sign" is granted through the map's reward dispatch and shown. Day 7 gives three
// rewards and starts the cycle again; a day with neither today nor yesterday signed starts it
// again at day 1. Keys: "DB_GGQianDaoBooL" + day (1 signed), "DB_GGQianDaoCount" (days of the
// cycle signed, 0..6), "DB_Sgin_" + day (1 once the day's reward was granted). Every key uses
// the day taken when the panel first ran. Tapping a day tile signs nothing.

#include <string>
#include <utility>
#include <vector>

#include "SignPanelBase.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Props;
class Text;
}  // namespace engine

class SignPanel : public SignPanelBase {
 public:
  const char* typeName() const override { return "SignPanel"; }
  // Template properties: "title", "SignIn" (texts), "ContinueText" (the seven day labels) and
  // "SignObl" (the tiles' container).
  void Deserialize(const engine::Props& p);

  void InitUI() override;
  void OnContinue_Button() override;

  // The cycle as the panel reads it when it first runs: today's flag and the days signed.
  struct Cycle {
    int signedToday = 0;  // iNowQiandao
    int count = 0;        // iNowQiandaoCount (6 when day 7 was signed today)
  };
  // Reads the cycle for `today`; a day unsigned after an unsigned yesterday stores the count 0.
  static Cycle ReadCycle(const std::string& today, const std::string& yesterday);
  // The tile that can be signed (or was last signed), 1 to 7.
  static int CurrentTile(int count) { return count > 5 ? 7 : count + 1; }
  // The rewards of a day as (item id, count) pairs: one for days 1 to 6, three for day 7.
  // Throws when the row is missing or broken.
  static std::vector<std::pair<int, int>> DayRewards(int day);

  void InitData();
  void InitDay();
  void InitLanguageFont();
  // Signs day iDay when it is the next day of the cycle and today is unsigned.
  void ClickSign(int iDay);
  // Grants and shows day iDay's rewards and marks the day rewarded.
  void RewardID(int iDay);

  static inline engine::Ref<SignPanel> panel;
  std::string nowTime;
  int iNowQiandao = 0;
  int iNowQiandaoCount = 0;
  engine::Ref<engine::Text> title, SignIn;
  std::vector<engine::Ref<engine::Text>> ContinueText;
  engine::Ref<engine::GameObject> SignObl;

 private:
  engine::Routine Continue();
  engine::GameObject* Tile(int day) const;
};
