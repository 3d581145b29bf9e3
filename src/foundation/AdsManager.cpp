/*
 * Keeps the flags of pending video and interstitial requests and changes them from the text
 * answers a native plug-in sends back. Awake registers the receiver under the object's name and
 * OnDestroy removes it. An answer goes through ParseCallback and, for kinds 6 and 7, through
 * ParseFlag before it touches a flag; the flags it tests are the ones the Open methods and
 * HasInterAd set.
 */
#include "foundation/AdsManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/Ads.h"
#include "engine/services/NativeBridge.h"
#include "foundation/PersistentRules.h"

std::string MetaVessa::invokeMeta(int code, std::string_view text) {
  engine::Log::Info("invokeMeta " + std::to_string(code) + " " + engine::Log::Printable(text, 64));
  return "";
}

void AdsManager::Awake() {
  // Only the instance held in action goes on, so a second one registers no receiver.
  if (!ApplyRuleA(this, action) || action.get() != this) return;
  engine::NativeBridge::RegisterReceiver(this, gameObject()->name(), "invokeMetaCallback",
                                         [this](const std::string& t) { invokeMetaCallback(t); });
}

void AdsManager::Start() {
  if (gameObject()->destroyPending()) return;
  InitOver = true;
}

void AdsManager::OnDestroy() {
  engine::NativeBridge::UnregisterReceivers(this);
}

std::optional<AdsManager::Callback> AdsManager::ParseCallback(std::string_view msg) {
  const size_t comma = msg.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  std::string_view kind = msg.substr(0, comma);
  Callback c;
  const char* end = kind.data() + kind.size();
  const char* begin = kind.data();
  // from_chars takes a minus sign but no plus, so "+7,true" needs this step to give kind 7.
  if (!kind.empty() && kind[0] == '+') ++begin;
  auto [ptr, ec] = std::from_chars(begin, end, c.kind);
  // from_chars stops at the first foreign character; the test against end refuses "7x,true"
  // instead of reading it as 7.
  if (kind.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  // Later commas and spaces are dropped, so "6, true," gives the value "true".
  for (char ch : msg.substr(comma + 1))
    if (ch != ',' && ch != ' ') c.value.push_back(ch);
  return c;
}

std::optional<bool> AdsManager::ParseFlag(std::string_view value) {
  std::string lower(value);
  // The unsigned char parameter matters: std::tolower is undefined for negative char values.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char ch) { return char(std::tolower(ch)); });
  if (lower == "true") return true;
  if (lower == "false") return false;
  return std::nullopt;
}

bool AdsManager::invokeMetaCallback(const std::string& msg) {
  const auto c = ParseCallback(msg);
  if (!c) {
    engine::Log::Warning("invokeMetaCallback: refused " + engine::Log::Printable(msg, 64));
    return false;
  }
  // Other kinds count as accepted, and their value is not looked at.
  if (c->kind != 6 && c->kind != 7) return true;
  const auto flag = ParseFlag(c->value);
  if (!flag) {
    engine::Log::Warning("invokeMetaCallback: kind " + std::to_string(c->kind) +
                         " wants true or false");
    return false;
  }
  if (c->kind == 6 && *flag) {
    if (bOpenVideo) bIsVideoAd = true;
    if (bCheckShowIcon) bIsVideoAd = true;
  } else if (c->kind == 7 && *flag && bOpenVideoAward) {
    bOpenVideoAward = false;
  }
  return true;
}

void AdsManager::OpenPlatformShowVideo(int adType) {
  bOpenVideoAward = true;
  bOpenVideo = true;
  AdType = adType;
  bCheckShowIcon = false;
}

void AdsManager::OpenShowVideoManager(int) {
  bCheckShowIcon = false;
  bOpenVideo = true;
}

void AdsManager::HasInterAd(bool openVideo, bool checkShowIcon) {
  bOpenVideo = openVideo;
  bCheckShowIcon = checkShowIcon;
}

void AdsManager::PlatformShowInterstitialSPECIAL() {
  if (engine::Ads::IsInterstitialReady()) engine::Ads::ShowInterstitial("SPECIAL");
}
