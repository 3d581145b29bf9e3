#pragma once
// The persistent bridge to the advertising plug-in (rule A, live instance in `action`). It only
// keeps state: the game's interstitials and rewarded videos are asked of the advertising service
// directly by the panels that show them. The plug-in's answer `invokeMetaCallback` ("kind,value")
// is parsed strictly; kinds 6 (a video is available for a pending request) and 7 (the video
// award) change the request flags, which no flow sets, so it changes nothing the game uses.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The command codes of the native advertising and analytics plug-in; nothing sends them.
class MetaVessa : public engine::Component {
 public:
  const char* typeName() const override { return "MetaVessa"; }
  static constexpr int QZ_SHOW_BANNER = 1;
  static constexpr int QZ_HIDE_BANNER = 2;
  static constexpr int QZ_SHOW_INTERSTITIAL_COMMON = 3;
  static constexpr int QZ_SHOW_VIDEO = 4;
  static constexpr int QZ_HAS_VIDEO = 6;
  static constexpr int QZ_VIDEO_AWARD = 7;
  static constexpr int QZ_GET_GEO = 8;
  // Writes the code and the text to the debug log; returns "".
  static std::string invokeMeta(int code, std::string_view text);
};

class AdsManager : public MetaVessa {
 public:
  const char* typeName() const override { return "AdsManager"; }
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The plug-in's answer: "kind,value". Returns false when the text was refused.
  bool invokeMetaCallback(const std::string& msg);
  // "kind,value" split: the kind before the first ",", the value the rest without any "," or
  // space; nothing when the kind is no integer or there is no ",".
  struct Callback {
    int kind = 0;
    std::string value;
  };
  static std::optional<Callback> ParseCallback(std::string_view msg);
  // "true"/"false" in any letter case; nothing for other texts.
  static std::optional<bool> ParseFlag(std::string_view value);

  void OpenPlatformShowVideo(int adType);
  void OpenShowVideoManager(int /*kind*/);
  void HasInterAd(bool openVideo, bool checkShowIcon);
  void VideoAward(const std::string& /*text*/) { bOpenVideoAward = false; }
  void PlatformShowInterstitialSPECIAL();
  void PlatformShowVideo() {}
  void LoveAward() {}
  void SkillAward() {}
  void AdManagerShowButton() {}
  void ReadyShowLoveAd() {}

  static inline engine::Ref<AdsManager> action;
  int numberShowAds = 1;
  bool InitOver = false;  // set on the object's first frame
  bool bOpenVideo = false, bCheckShowIcon = false, bOpenVideoAward = false;
  int AdType = 0;
  static inline bool bIsVideoAd = false;
};
