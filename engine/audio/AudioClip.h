#pragma once
// A sound by resource path: "Audio/button" is assets/Audio/button.ogg or .wav. The header is
// read at load (length, rate), so the clip's length is known headless and a damaged file is
// reported at once. The samples are decoded on a sound device at the clip's first play (so the
// music list of the start scene costs no memory until a track plays); a file that the device
// cannot decode is reported then, once, and the clip plays silent.
//
// Clips are shared: loading a path that is already loaded returns the same clip while someone
// holds it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioFileInfo.h"

namespace engine {

class AudioClip {
 public:
  // The clip at a resource path. A missing or damaged clip logs one error naming the path and
  // returns null.
  static std::shared_ptr<AudioClip> Load(std::string_view resourcePath);
  // Same, for places that probe: a missing clip returns null and logs nothing (a clip file that
  // exists but is damaged is still reported).
  static std::shared_ptr<AudioClip> TryLoad(std::string_view resourcePath);
  // A clip from a file path; `name` defaults to the path. Errors as Load.
  static std::shared_ptr<AudioClip> LoadFile(const std::string& filePath, std::string name = {});

  // The resource path the clip was loaded by ("Audio/button"), or its name when loaded by file.
  const std::string& name() const { return name_; }
  const std::string& filePath() const { return filePath_; }
  const AudioFileInfo& info() const { return info_; }
  // Length in seconds / microseconds.
  float length() const { return float(info_.seconds()); }
  int64_t lengthUs() const { return info_.microseconds(); }

  // Back end side: decoded samples in the device's format (null until decoded).
  const std::shared_ptr<void>& samples() const { return samples_; }
  void SetSamples(std::shared_ptr<void> samples) { samples_ = std::move(samples); }
  // Decoding is tried once per device: after a failure the clip plays silent (and is timed).
  bool decodeFailed() const { return decodeFailed_; }
  void SetDecodeFailed(bool failed) { decodeFailed_ = failed; }

  // Drops the decoded samples of every live clip (the device is closing).
  static void ReleaseAllSamples();
  // Forgets the shared clips (tests); clips in use stay valid.
  static void ClearCache();

  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

 private:
  AudioClip(std::string name, std::string filePath, AudioFileInfo info);
  static std::shared_ptr<AudioClip> LoadResource(std::string_view resourcePath, bool reportMissing);
  static std::shared_ptr<AudioClip> Open(const std::string& filePath, std::string name,
                                         const std::string& cacheKey);

  std::string name_;
  std::string filePath_;
  AudioFileInfo info_;
  std::shared_ptr<void> samples_;
  bool decodeFailed_ = false;
};

}  // namespace engine
