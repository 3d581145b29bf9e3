/*
 * Joins base names, numbers, dates and ids into the keys of stored values; code that writes a
 * value and code that reads it meet only if both use the same builder.
 */
#include "foundation/DBKey.h"

#include "engine/services/Clock.h"

std::string DBKey::Numbered(std::string_view base, int64_t n) {
  return std::string(base) + std::to_string(n);
}

std::string DBKey::Today() {
  return engine::Clock::LocalDateKey();
}

std::string DBKey::Day(std::string_view base) {
  return std::string(base) + Today();
}

std::string DBKey::DayAt(std::string_view base, int64_t unixSeconds) {
  return std::string(base) + engine::Clock::LocalDateKeyAt(unixSeconds);
}

std::string DBKey::Challenge(int id, std::string_view titleKey) {
  return std::to_string(id) + "Challenge" + std::string(titleKey);
}

std::string DBKey::ChallengeSlot(int slot) {
  return Numbered(DB_ChallengeID, slot);
}

std::string DBKey::SkillStock(Put_SkillType skill) {
  switch (skill) {
    case Put_SkillType::NONE:
      return "";
    case Put_SkillType::play1:
    case Put_SkillType::play2:
    case Put_SkillType::play3:
      return std::string("skill_") + Name(skill);
    default:
      return Name(skill);  // the in-level boosters are named "skill_<name>" already
  }
}

std::string DBKey::SkillUsedDay(Put_SkillType skill) {
  // Without this test NONE would give a bare date as its key.
  if (skill == Put_SkillType::NONE) return "";
  // Uses the plain name, not the stock key, so play1 is counted under "play1" and the day.
  return Day(Name(skill));
}

std::string DBKey::SkillGainedDay(Put_SkillType skill) {
  // SkillStock gives "" for NONE, which would leave "Get" and the date as a key.
  if (skill == Put_SkillType::NONE) return "";
  return Day("Get" + SkillStock(skill));
}
