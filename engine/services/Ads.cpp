/*
 * Simulates an ad service in memory, with one process-wide State that holds the playing video, the
 * refused shows, the listeners, the interstitial count and the banner flag. Starting a video only
 * records its placement and start time; Pump later compares the elapsed unscaled time with the
 * duration and reports the outcome through Dispatch. Refused shows are queued and reported by Pump
 * too, so handlers run from Pump and not from inside the show call. No lock guards the state, so
 * calls must stay on one thread.
 */
#include "engine/services/Ads.h"

#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/services/ServicePump.h"

namespace engine {
namespace {

constexpr const char* kNetwork = "local";

struct Listener {
  Ads::ListenerId id = 0;
  Ads::CompletedHandler completed;
  Ads::FailedHandler failed;
  Ref<Component> owner;
  // Tells a listener added without an owner, which stays until removed or reset, from one whose
  // owner is gone: the owner reference tests false for both.
  bool hasOwner = false;
};

struct Failure {
  std::string placement;
  std::string reason;
};

struct State {
  bool videoReady = true;
  bool showing = false;
  // Fixed for the playing video when it starts, so a later SetNextRewardedVideoFails touches only
  // the video after it.
  bool showingFails = false;
  bool nextFails = false;
  std::string placement;
  int64_t startUs = 0;
  int64_t durationUs = Time::SecondsToUs(Ads::kDefaultVideoSeconds);
  std::vector<Failure> failures;  // refused shows, reported at the next step
  std::vector<Listener> listeners;
  Ads::ListenerId nextId = 1;
  std::string unclaimed;  // placement of the last completed, unclaimed video
  bool hasUnclaimed = false;
  bool interstitialReady = true;
  int interstitials = 0;
  bool banner = false;
};

State& S() {
  static State s;
  return s;
}

bool Live(const Listener& l) {
  return !l.hasOwner || bool(l.owner);
}

Ads::ListenerId Add(Listener l, Component* owner) {
  State& s = S();
  ServicePump::Ensure();
  l.id = s.nextId++;
  l.owner = owner;
  l.hasOwner = owner != nullptr;
  s.listeners.push_back(std::move(l));
  return s.listeners.back().id;
}

// Calls every live listener of one kind; listeners added or removed by a handler take effect
// at once (a removed one is not called, an added one waits for the next event).
template <typename F>
void Dispatch(F&& call) {
  State& s = S();
  std::erase_if(s.listeners, [](const Listener& l) { return !Live(l); });
  // Ids are collected first because a handler may add or remove listeners, which would invalidate
  // iterators into the vector. Each id is then looked up again just before its call.
  std::vector<Ads::ListenerId> ids;
  for (const Listener& l : s.listeners) ids.push_back(l.id);
  for (Ads::ListenerId id : ids) {
    auto it = std::find_if(s.listeners.begin(), s.listeners.end(),
                           [id](const Listener& l) { return l.id == id; });
    if (it == s.listeners.end() || !Live(*it)) continue;
    // The copy keeps the running handler alive even if it removes its own listener or makes the
    // vector reallocate.
    Listener copy = *it;
    call(copy);
  }
}

void ReportFailure(const Failure& f) {
  Log::Info("Ads: rewarded video failed (" + f.reason + ")");
  Dispatch([&](const Listener& l) {
    if (l.failed) l.failed(f.placement, f.reason);
  });
}

}  // namespace

bool Ads::IsRewardedVideoReady() {
  return S().videoReady && !S().showing;
}
void Ads::SetRewardedVideoReady(bool ready) {
  S().videoReady = ready;
}

bool Ads::ShowRewardedVideo(std::string_view placement) {
  State& s = S();
  ServicePump::Ensure();
  if (!IsRewardedVideoReady()) {
    std::string reason = s.showing ? "a video is playing already" : "no video ready";
    Log::Info("Ads: rewarded video " + std::string(placement) + " not shown: " + reason);
    s.failures.push_back({std::string(placement), reason});
    return false;
  }
  s.showing = true;
  s.hasUnclaimed = false;
  s.unclaimed.clear();
  // Only a video that starts uses up the request to fail; a refused show has returned above and
  // leaves it pending.
  s.showingFails = s.nextFails;
  s.nextFails = false;
  s.placement = std::string(placement);
  s.startUs = Time::unscaledTimeUs();
  Log::Info("Ads: rewarded video " + s.placement + " shown");
  return true;
}

bool Ads::IsShowingRewardedVideo() {
  return S().showing;
}

std::string Ads::ShowingPlacement() {
  return S().showing ? S().placement : std::string();
}

bool Ads::ClaimCompletedVideo(std::string_view placement) {
  State& s = S();
  if (!s.hasUnclaimed || s.unclaimed != placement) return false;
  s.hasUnclaimed = false;
  s.unclaimed.clear();
  return true;
}

bool Ads::FinishShowingNow(bool completed) {
  State& s = S();
  if (!s.showing) return false;
  // Moves the start back by a full duration so that the next Pump sees the time as elapsed: at
  // 5,000,000 us with a 1,000,000 us video, the start becomes 4,000,000.
  s.startUs = Time::unscaledTimeUs() - s.durationUs;
  if (!completed) s.showingFails = true;
  return true;
}

void Ads::SetRewardedVideoSeconds(double seconds) {
  // The comparison also turns NaN into 0. Pump reads the duration while a video plays, so a change
  // applies to that video as well; with 0 it ends at the next Pump.
  S().durationUs = Time::SecondsToUs(seconds > 0 ? seconds : 0);
}

void Ads::SetNextRewardedVideoFails(bool fails) {
  S().nextFails = fails;
}

Ads::ListenerId Ads::AddCompletedListener(CompletedHandler handler, Component* owner) {
  Listener l;
  l.completed = std::move(handler);
  return Add(std::move(l), owner);
}

Ads::ListenerId Ads::AddFailedListener(FailedHandler handler, Component* owner) {
  Listener l;
  l.failed = std::move(handler);
  return Add(std::move(l), owner);
}

void Ads::RemoveListener(ListenerId id) {
  std::erase_if(S().listeners, [id](const Listener& l) { return l.id == id; });
}

bool Ads::IsInterstitialReady() {
  return S().interstitialReady;
}
void Ads::SetInterstitialReady(bool ready) {
  S().interstitialReady = ready;
}

bool Ads::ShowInterstitial(std::string_view placement) {
  State& s = S();
  if (!s.interstitialReady) {
    Log::Info("Ads: interstitial " + std::string(placement) + " not shown: none ready");
    return false;
  }
  ++s.interstitials;
  Log::Info("Ads: interstitial " + std::string(placement) + " shown");
  return true;
}

int Ads::interstitialsShown() {
  return S().interstitials;
}

void Ads::ShowBanner() {
  S().banner = true;
  Log::Info("Ads: banner shown");
}

void Ads::HideBanner() {
  S().banner = false;
  Log::Info("Ads: banner hidden");
}

bool Ads::bannerVisible() {
  return S().banner;
}

void Ads::Pump() {
  State& s = S();
  if (!s.failures.empty()) {
    std::vector<Failure> failures;
    // Taking the queue away first lets a handler call ShowRewardedVideo again: a new refusal goes
    // into the emptied queue and waits for the next Pump instead of changing the list being
    // walked.
    failures.swap(s.failures);
    for (const Failure& f : failures) ReportFailure(f);
  }
  if (!s.showing) return;
  const int64_t now = Time::unscaledTimeUs();
  if (now < s.startUs) s.startUs = now;  // the clock was reset under us: start again
  if (now - s.startUs < s.durationUs) return;
  // Cleared before the report so that a handler can start the next video at once. That would
  // overwrite the stored placement, hence the local copy below.
  s.showing = false;
  const std::string placement = s.placement;
  if (s.showingFails) {
    ReportFailure({placement, "the video failed"});
    return;
  }
  Log::Info("Ads: rewarded video " + placement + " completed");
  // Set before the handlers run, so that a completed handler can already claim the video.
  s.unclaimed = placement;
  s.hasUnclaimed = true;
  Dispatch([&](const Listener& l) {
    if (l.completed) l.completed(kNetwork, placement);
  });
}

void Ads::Reset() {
  // Listener ids start again at 1, so an id kept from before the reset may now belong to another
  // listener.
  S() = State();
}

}  // namespace engine
