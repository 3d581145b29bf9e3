#pragma once
// What the header of a sound file says: sample rate, channels and length. Read for every clip
// so its length is known without a sound device (the null back end times plays with it), and
// so a damaged file is reported the same way with or without a device.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine {

struct AudioFileInfo {
  enum class Format { Wav, OggVorbis };

  Format format = Format::Wav;
  int sampleRate = 0;
  int channels = 0;
  int bitsPerSample = 0;  // WAV only (0 for Ogg Vorbis)
  int64_t frames = 0;     // samples per channel

  double seconds() const { return sampleRate > 0 ? double(frames) / sampleRate : 0.0; }
  int64_t microseconds() const;

  // A RIFF WAVE file (PCM or float samples). Extra chunks are skipped; a data chunk that the
  // file cuts short counts the whole frames present.
  static std::optional<AudioFileInfo> ParseWav(std::span<const uint8_t> bytes, std::string* error);
  // An Ogg Vorbis file: the rate from the identification header, the length from the granule
  // position of the last page.
  static std::optional<AudioFileInfo> ParseOgg(std::span<const uint8_t> bytes, std::string* error);
  // Either kind, told apart by the first bytes.
  static std::optional<AudioFileInfo> Parse(std::span<const uint8_t> bytes, std::string* error);
  // Reads and parses a file. `error` says what is wrong (missing, unreadable, damaged).
  static std::optional<AudioFileInfo> ReadFile(const std::string& path, std::string* error);

  // Files larger than this are refused (no clip of the game comes near it).
  static constexpr size_t kMaxFileBytes = 64u << 20;
};

}  // namespace engine
