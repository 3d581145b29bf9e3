/*
 * Loads clips through a cache of weak pointers, so a clip lives only as long as someone outside
 * holds it. A load looks up its key, then reads the file's header and remembers the new clip;
 * failures are not cached, so the next load tries the file again. Live clips are also listed apart
 * from their keys, which lets ReleaseAllSamples reach them even after ClearCache.
 */
#include "engine/audio/AudioClip.h"

#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/res/Resources.h"

namespace engine {
namespace {

struct Registry {
  std::unordered_map<std::string, std::weak_ptr<AudioClip>> byKey;  // shared clips
  std::vector<std::weak_ptr<AudioClip>> all;                        // every live clip
};

Registry& R() {
  static Registry r;
  return r;
}

std::shared_ptr<AudioClip> Cached(const std::string& key) {
  auto it = R().byKey.find(key);
  if (it == R().byKey.end()) return nullptr;
  auto clip = it->second.lock();
  if (!clip) R().byKey.erase(it);
  return clip;
}

void Remember(const std::string& key, const std::shared_ptr<AudioClip>& clip) {
  Registry& r = R();
  r.byKey[key] = clip;
  // Expired entries are dropped at each new clip, so the list does not grow with every reload.
  std::erase_if(r.all, [](const std::weak_ptr<AudioClip>& w) { return w.expired(); });
  r.all.push_back(clip);
}

}  // namespace

AudioClip::AudioClip(std::string name, std::string filePath, AudioFileInfo info)
    : name_(std::move(name)), filePath_(std::move(filePath)), info_(info) {}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view resourcePath) {
  return LoadResource(resourcePath, true);
}

std::shared_ptr<AudioClip> AudioClip::TryLoad(std::string_view resourcePath) {
  return LoadResource(resourcePath, false);
}

std::shared_ptr<AudioClip> AudioClip::LoadResource(std::string_view resourcePath,
                                                   bool reportMissing) {
  const std::string key(resourcePath);
  if (auto clip = Cached(key)) return clip;
  std::optional<std::string> file = Resources::FindAudio(resourcePath);
  if (!file) {
    if (reportMissing) Log::Error("Audio clip \"" + key + "\" not found (no .ogg or .wav file)");
    return nullptr;
  }
  return Open(*file, key, key);
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& filePath, std::string name) {
  // The prefix keeps file keys apart from resource path keys. On a cache hit the clip keeps its
  // first name and the one passed here is ignored.
  const std::string key = "file:" + filePath;
  if (auto clip = Cached(key)) return clip;
  return Open(filePath, name.empty() ? filePath : std::move(name), key);
}

std::shared_ptr<AudioClip> AudioClip::Open(const std::string& filePath, std::string name,
                                           const std::string& cacheKey) {
  std::string error;
  std::optional<AudioFileInfo> info = AudioFileInfo::ReadFile(filePath, &error);
  if (!info) {
    Log::Error("Audio clip \"" + name + "\" cannot be loaded (" + filePath + "): " + error);
    return nullptr;
  }
  // The constructor is private, so std::make_shared cannot be used here.
  std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), filePath, *info));
  Remember(cacheKey, clip);
  return clip;
}

void AudioClip::ReleaseAllSamples() {
  for (auto& weak : R().all)
    if (auto clip = weak.lock()) {
      clip->samples_.reset();
      // A failure belongs to the device that is closing; clearing it lets the next one try again.
      clip->decodeFailed_ = false;
    }
}

void AudioClip::ClearCache() {
  R().byKey.clear();
}

}  // namespace engine
