#include "shop/ChinaRules.h"

#include <charconv>

#include "foundation/GameTypes.h"
#include "foundation/UserManager.h"

namespace china_rules {

namespace {
constexpr double kNoon = 12 * 3600.0, kEvening = 20 * 3600.0, kWindow = 30 * 60.0;

bool ParseInt(std::string_view text, int& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}
}  // namespace

bool InNoonWindow(double t) {
  return t > kNoon && t < kNoon + kWindow;
}

bool InEveningWindow(double t) {
  return t > kEvening && t < kEvening + kWindow;
}

int EveningItem(int r) {
  if (r <= 20) return 9;
  if (r <= 40) return 10;
  return 11;
}

std::string NoonKey(const std::string& d) {
  return "FreeDropsChinaUIAM" + d;
}

std::string EveningKey(const std::string& d) {
  return "FreeDropsChinaUIPM" + d;
}

std::string VipDayKey(const std::string& day) {
  return "DB_RewardChinaVIP_" + day;
}

std::string GemText(int gems) {
  if (gems < 10000) return std::to_string(gems);
  const int tenths = gems / 1000;  // ten-thousands x 10, cut towards zero
  std::string text = std::to_string(tenths / 10);
  if (tenths % 10 != 0) text += "." + std::to_string(tenths % 10);
  return text + "万";
}

bool ParseItem(std::string_view cell, Item& out) {
  if (cell.empty() || cell == "0") return false;
  const size_t bar = cell.find('|');
  if (bar == std::string_view::npos) return false;
  Item item;
  if (!ParseInt(cell.substr(0, bar), item.id) || !ParseInt(cell.substr(bar + 1), item.count))
    return false;
  out = item;
  return true;
}

void GrantItemNoShow(int id, int count) {
  UserManager& um = UserManager::Instance();
  static const Put_SkillType kBoosters[] = {
      Put_SkillType::skill_spoon, Put_SkillType::skill_xipai, Put_SkillType::skill_brush,
      Put_SkillType::skill_dropper, Put_SkillType::skill_cream};
  if (id >= 1 && id <= 5) {
    um.buySkill(0, count, kBoosters[id - 1]);
  } else if (id == 6) {
    um.AddcnGb(count);
  } else if (id == 7) {
    um.addPower(count, true);
  } else if (id == 8) {
    um.AddLoveInfinite(float(count) * 0.5f);
  } else if (id >= 9 && id <= 11) {
    um.buySkill(0, count, static_cast<Put_SkillType>(int(Put_SkillType::play1) + id - 9));
  } else if (id == 12) {
    um.AddLove1(count);
  } else if (id == 13) {
    um.AddLove5(count);
  }
}

}  // namespace china_rules
