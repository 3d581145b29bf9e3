/*
 * Reads a sound's format and length from its bytes without decoding any samples. ReadFile loads
 * the whole file, Parse picks the parser by the first four bytes, and the parser returns the
 * filled info or nullopt with an error text. WAV length comes from the size of the data chunk, Ogg
 * Vorbis length from the position stored in the stream's last usable page.
 */
#include "engine/audio/AudioFileInfo.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <vector>

namespace engine {
namespace {

uint16_t U16(const uint8_t* p) {
  return uint16_t(p[0] | (p[1] << 8));
}
// Assembles little-endian bytes one by one, so neither the host's byte order nor the pointer's
// alignment matters: 44 AC 00 00 in hex gives 44100.
uint32_t U32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
uint64_t U64(const uint8_t* p) {
  return uint64_t(U32(p)) | (uint64_t(U32(p + 4)) << 32);
}

// The error pointer may be null, in which case the text is dropped.
bool Fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}

// Compares exactly four bytes, so callers check first that four are there.
bool Tag(const uint8_t* p, const char* tag) {
  return std::memcmp(p, tag, 4) == 0;
}

}  // namespace

// Rounds to the nearest microsecond: 22050 frames at 44100 Hz give 500000. A rate of zero, as in a
// default info, gives 0 instead of a division by zero.
int64_t AudioFileInfo::microseconds() const {
  if (sampleRate <= 0) return 0;
  return int64_t(std::llround(double(frames) * 1e6 / sampleRate));
}

std::optional<AudioFileInfo> AudioFileInfo::ParseWav(std::span<const uint8_t> bytes,
                                                     std::string* error) {
  const size_t n = bytes.size();
  const uint8_t* b = bytes.data();
  if (n < 12 || !Tag(b, "RIFF") || !Tag(b + 8, "WAVE")) {
    Fail(error, "not a WAV file (no RIFF/WAVE header)");
    return std::nullopt;
  }
  bool haveFmt = false, haveData = false;
  AudioFileInfo info;
  int encoding = 0, blockAlign = 0;
  uint64_t dataBytes = 0;
  size_t pos = 12;
  // Walks the chunks in whatever order they come, skipping unknown ones, and stops once both
  // needed ones are found or no full 8-byte chunk header is left.
  while (pos + 8 <= n && !(haveFmt && haveData)) {
    const uint8_t* chunk = b + pos;
    uint64_t size = U32(chunk + 4);
    size_t body = pos + 8;
    if (Tag(chunk, "fmt ")) {
      if (size < 16 || body + 16 > n) {
        Fail(error, "WAV format chunk is cut short");
        return std::nullopt;
      }
      encoding = U16(b + body);
      info.channels = U16(b + body + 2);
      info.sampleRate = int(U32(b + body + 4));
      blockAlign = U16(b + body + 12);
      info.bitsPerSample = U16(b + body + 14);
      haveFmt = true;
    } else if (Tag(chunk, "data")) {
      // A data chunk that claims more than the file holds counts only the bytes present, so a
      // truncated file gets its real length.
      uint64_t available = n - body;
      dataBytes = size < available ? size : available;
      haveData = true;
    }
    // A chunk at 36 with size 5 has its body at 44 and the next chunk at 50.
    pos = body + size + (size & 1);  // chunks are padded to even sizes
  }
  if (!haveFmt) {
    Fail(error, "WAV file has no format chunk");
    return std::nullopt;
  }
  if (!haveData) {
    Fail(error, "WAV file has no data chunk");
    return std::nullopt;
  }
  if (encoding != 1 && encoding != 3 && encoding != 0xFFFE) {
    Fail(error, "unsupported WAV encoding " + std::to_string(encoding));
    return std::nullopt;
  }
  const int bits = info.bitsPerSample;
  // A stored rate too large for int has turned negative by now and is caught by the lower bound.
  if (info.channels < 1 || info.channels > 8 || info.sampleRate < 1 || info.sampleRate > 384000 ||
      (bits != 8 && bits != 16 && bits != 24 && bits != 32 && bits != 64)) {
    Fail(error, "WAV format is out of range (" + std::to_string(info.channels) + " channels, " +
                    std::to_string(info.sampleRate) + " Hz, " + std::to_string(bits) + " bits)");
    return std::nullopt;
  }
  // For 2 channels of 16 bits the block must be 4 bytes. This match also rules out a zero divisor
  // below, since the smallest accepted block is 1 byte.
  if (blockAlign != info.channels * bits / 8) {
    Fail(error, "WAV block size " + std::to_string(blockAlign) + " does not match its format");
    return std::nullopt;
  }
  info.format = Format::Wav;
  // With 4-byte blocks, 176400 bytes make 44100 frames; an incomplete last block is not counted.
  info.frames = int64_t(dataBytes / uint64_t(blockAlign));
  return info;
}

std::optional<AudioFileInfo> AudioFileInfo::ParseOgg(std::span<const uint8_t> bytes,
                                                     std::string* error) {
  const size_t n = bytes.size();
  const uint8_t* b = bytes.data();
  if (n < 28 || !Tag(b, "OggS") || b[4] != 0) {
    Fail(error, "not an Ogg file (no OggS page)");
    return std::nullopt;
  }
  const size_t segments = b[26];
  // The page header is 27 bytes plus one byte per segment, so with a single segment the packet
  // starts at 28. The 16 bytes required next reach to the end of the sample rate.
  const size_t packet = 27 + segments;
  if (packet + 16 > n) {
    Fail(error, "Ogg file is cut short");
    return std::nullopt;
  }
  const uint8_t* id = b + packet;
  if (id[0] != 1 || std::memcmp(id + 1, "vorbis", 6) != 0) {
    Fail(error, "Ogg file does not hold Vorbis audio");
    return std::nullopt;
  }
  AudioFileInfo info;
  info.format = Format::OggVorbis;
  info.channels = id[11];
  info.sampleRate = int(U32(id + 12));
  if (info.channels < 1 || info.sampleRate < 1 || info.sampleRate > 384000) {
    Fail(error, "Ogg Vorbis header is out of range");
    return std::nullopt;
  }
  const uint32_t serial = U32(b + 14);
  // The last page of the stream carries the total number of samples as its granule position.
  // The first page holds the identification header alone, so a later page must be found.
  for (size_t pos = n - 27 + 1; pos-- > 1;) {
    const uint8_t* page = b + pos;
    // The bytes "OggS" can also turn up inside audio data, so the version and the stream's serial
    // number must match too. The scan runs backwards from the last offset where a 27-byte header
    // fits.
    if (!Tag(page, "OggS") || page[4] != 0 || U32(page + 14) != serial) continue;
    uint64_t granule = U64(page + 6);
    if (granule == ~uint64_t(0)) continue;  // a page on which no packet ends
    // An implausibly large position ends the search with an error rather than falling back to an
    // earlier page.
    if (granule > uint64_t(1) << 48) break;
    info.frames = int64_t(granule);
    return info;
  }
  Fail(error, "Ogg file has no final page (cut short?)");
  return std::nullopt;
}

std::optional<AudioFileInfo> AudioFileInfo::Parse(std::span<const uint8_t> bytes,
                                                  std::string* error) {
  if (bytes.size() >= 4 && Tag(bytes.data(), "OggS")) return ParseOgg(bytes, error);
  if (bytes.size() >= 4 && Tag(bytes.data(), "RIFF")) return ParseWav(bytes, error);
  Fail(error, "not a WAV or Ogg Vorbis file");
  return std::nullopt;
}

std::optional<AudioFileInfo> AudioFileInfo::ReadFile(const std::string& path, std::string* error) {
  // Opened at the end so that tellg gives the file's size.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    Fail(error, "cannot open the file");
    return std::nullopt;
  }
  std::streamoff size = in.tellg();
  // The negative case is tested first, as the cast would turn it into a huge size.
  if (size < 0 || uint64_t(size) > kMaxFileBytes) {
    Fail(error, size < 0 ? "cannot read the file" : "file is too large for a sound");
    return std::nullopt;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.seekg(0);
  // An empty file skips the read and is then rejected by Parse.
  if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
    Fail(error, "cannot read the file");
    return std::nullopt;
  }
  return Parse(bytes, error);
}

}  // namespace engine
