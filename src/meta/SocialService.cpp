/*
 * Answers social requests without a network by logging them and keeping the last ids and texts in
 * fields that ResetForTests clears, and tells from the store whether a friend was sent to today.
 */
#include "meta/SocialService.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/services/Clock.h"
#include "foundation/DataManager.h"

namespace {
void LogRequest(const char* what, size_t count) {
  engine::Log::Info(std::string("social: ") + what + " for " + std::to_string(count) +
                    " friends (no social network in this build)");
}
}  // namespace

void SocialService::SendLives(std::vector<std::string> ids) {
  // The count is taken before the move, which leaves ids without a dependable size.
  LogRequest("send lives", ids.size());
  lastSend = std::move(ids);
}

void SocialService::AskLives(std::vector<std::string> ids, std::string joined) {
  LogRequest("ask for lives", ids.size());
  lastAsk = std::move(ids);
  lastAskText = std::move(joined);
}

void SocialService::Invite(std::vector<std::string> ids, std::string joined) {
  LogRequest("invite", ids.size());
  lastInvite = std::move(ids);
  lastInviteText = std::move(joined);
}

void SocialService::ResetForTests() {
  friends.clear();
  messages.clear();
  lastSend.clear();
  lastAsk.clear();
  lastInvite.clear();
  lastAskText.clear();
  lastInviteText.clear();
}

std::string SocialService::Today() {
  const engine::Clock::LocalTime t = engine::Clock::Local();
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", t.year, t.month, t.day);
  return buf;
}

bool SocialService::SentToday(const std::string& id) {
  // A missing key reads as an empty text, which is not a day, so it counts as not sent; a stored
  // day stops matching once the local date changes.
  return DataManager::Instance().GetDBKey("SEND_" + id, "") == Today();
}
