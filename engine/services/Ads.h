#pragma once
// Stand-in of the phone's advertising service.
//
// Rewarded video: while one is ready, ShowRewardedVideo "plays" it for a set time of unscaled
// game time (1 s by default, so headless it follows the driver's virtual clock) and then reports
// it completed to every listener, or failed when the test or driver asked the next video to
// fail. Showing with no video ready, or while one plays, reports a failure. Events reach the
// listeners on the main thread, in the service step after a frame.
//
// Interstitials and the banner are logged and counted, nothing else.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Component;

class Ads {
 public:
  using ListenerId = uint64_t;
  // (network, placement): the network is always "local" here.
  using CompletedHandler =
      std::function<void(const std::string& network, const std::string& placement)>;
  // (placement, reason).
  using FailedHandler =
      std::function<void(const std::string& placement, const std::string& reason)>;

  static constexpr double kDefaultVideoSeconds = 1.0;

  // ---- rewarded video ----
  // Ready unless set otherwise; never ready while a video plays.
  static bool IsRewardedVideoReady();
  static void SetRewardedVideoReady(bool ready);
  // True when a video started.
  static bool ShowRewardedVideo(std::string_view placement = {});
  static bool IsShowingRewardedVideo();
  static void SetRewardedVideoSeconds(double seconds);
  static void SetNextRewardedVideoFails(bool fails = true);

  // The placement of the video playing ("" when none).
  static std::string ShowingPlacement();
  // The game's claim on a finished video: true once for the last video that completed for
  // `placement` and has not been claimed yet; a new video drops an unclaimed one. So a grant
  // can be paid only for a video that was really shown, and only once.
  static bool ClaimCompletedVideo(std::string_view placement);
  // Ends the playing video at the next service step, completed or failed (driver and tests);
  // false when none plays.
  static bool FinishShowingNow(bool completed);

  // A listener given an owner is dropped once the owner is destroyed.
  static ListenerId AddCompletedListener(CompletedHandler handler, Component* owner = nullptr);
  static ListenerId AddFailedListener(FailedHandler handler, Component* owner = nullptr);
  static void RemoveListener(ListenerId id);

  // ---- interstitials and banner ----
  static bool IsInterstitialReady();
  static void SetInterstitialReady(bool ready);
  // True when one was "shown" (logged and counted).
  static bool ShowInterstitial(std::string_view placement = {});
  static int interstitialsShown();
  static void ShowBanner();
  static void HideBanner();
  static bool bannerVisible();

  // Reports finished videos (main thread; ServicePump calls it each frame).
  static void Pump();
  // Back to the defaults; drops listeners and the video in progress (tests).
  static void Reset();
};

}  // namespace engine
