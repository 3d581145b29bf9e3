// Audio: sound-file headers, clips by resource path, and audio sources on the null back end
// (what headless runs and the driver see): recorded plays, muting, one-shots, and play state
// that follows the clip's length on the virtual clock. One test opens SDL's file-writing
// audio driver to run the SDL_mixer back end without a sound card.

#include "engine/audio/Audio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFileInfo.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/res/Resources.h"

using engine::Audio;
using engine::AudioClip;
using engine::AudioFileInfo;
using engine::AudioSource;
using engine::GameObject;
using engine::Log;
using engine::LogLevel;
using engine::PlayRecord;
using engine::Time;
using engine::World;

namespace fs = std::filesystem;

namespace {

// ---- file builders ------------------------------------------------------------------------

void Put16(std::vector<uint8_t>& b, uint32_t v) {
  // Low byte first, as both RIFF and Ogg store numbers: 0x1234 goes out as 34 12. Bits above the
  // lower 16 are dropped by the casts, so callers may pass a wider value.
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
void Put64(std::vector<uint8_t>& b, uint64_t v) {
  Put32(b, uint32_t(v));
  Put32(b, uint32_t(v >> 32));
}
// Copies exactly four characters and no terminator, so t must point to at least four.
void PutTag(std::vector<uint8_t>& b, const char* t) {
  b.insert(b.end(), t, t + 4);
}

// The tests fill this by position, as in {44100, 2, 16, 44100}, so the order of the fields is part
// of its use. The defaults give half a second of mono: 11025 frames at 22050 per second.
struct WavSpec {
  int rate = 22050;
  int channels = 1;
  int bits = 16;
  uint32_t frames = 11025;
  int encoding = 1;
  bool listChunkFirst = false;  // an odd-sized chunk before the format chunk
  uint32_t declaredFrames = 0;  // data size claimed in the header (0: the real one)
};

std::vector<uint8_t> MakeWav(const WavSpec& s) {
  // Bytes in one frame, over all channels: stereo at 24 bits gives 2 * 24 / 8 = 6.
  const uint32_t block = uint32_t(s.channels * s.bits / 8);
  const uint32_t dataBytes = s.frames * block;
  std::vector<uint8_t> b;
  PutTag(b, "RIFF");
  Put32(b, 0);  // patched below
  PutTag(b, "WAVE");
  if (s.listChunkFirst) {
    PutTag(b, "LIST");
    // RIFF chunks begin on even offsets, and the pad byte is not counted in the size. Four bytes
    // follow a declared 3, so a parser that skips only the declared size looks for the format
    // chunk one byte too early.
    Put32(b, 3);
    b.insert(b.end(), {'a', 'b', 'c', 0});  // 3 bytes and the pad byte
  }
  PutTag(b, "fmt ");
  Put32(b, 16);
  Put16(b, uint32_t(s.encoding));
  Put16(b, uint32_t(s.channels));
  Put32(b, uint32_t(s.rate));
  Put32(b, uint32_t(s.rate) * block);
  Put16(b, block);
  Put16(b, uint32_t(s.bits));
  PutTag(b, "data");
  // Only the claim in the header changes here; the loop below still writes s.frames frames.
  // Claiming 22050 mono 16-bit frames while holding 5512 means 44100 bytes declared and 11024
  // present.
  Put32(b, s.declaredFrames ? s.declaredFrames * block : dataBytes);
  for (uint32_t i = 0; i < dataBytes; ++i) b.push_back(uint8_t(i * 7));
  // The RIFF size leaves out its own tag and size field, hence the 8. It can only be filled in
  // once the whole file is built: the default spec has 44 header bytes and 22050 data bytes,
  // giving 22086.
  uint32_t riff = uint32_t(b.size() - 8);
  std::memcpy(b.data() + 4, &riff, 4);
  return b;
}

// One Ogg page: header, segment table and body (the parser does not check the CRC).
void AddPage(std::vector<uint8_t>& out, uint64_t granule, uint32_t serial, uint32_t seq,
             const std::vector<uint8_t>& body, uint8_t type) {
  PutTag(out, "OggS");
  out.push_back(0);
  out.push_back(type);
  Put64(out, granule);
  Put32(out, serial);
  Put32(out, seq);
  Put32(out, 0);
  size_t n = body.size();
  std::vector<uint8_t> lacing;
  // Ogg splits a packet into segments, and a segment of 255 means that the packet goes on. The
  // last entry must therefore be below 255, even if it is 0: a body of 300 bytes gives 255, 45,
  // and one of exactly 255 gives 255, 0.
  while (n >= 255) {
    lacing.push_back(255);
    n -= 255;
  }
  lacing.push_back(uint8_t(n));
  // The segment count is a single byte, so a body must stay under 255 * 255 = 65025 bytes.
  out.push_back(uint8_t(lacing.size()));
  out.insert(out.end(), lacing.begin(), lacing.end());
  out.insert(out.end(), body.begin(), body.end());
}

// Builds a stream of four pages that is good enough for reading the header and the length, but not
// for decoding, since the pages after the first hold filler bytes. Any codec name other than
// "vorbis" gives a first packet without the Vorbis signature.
std::vector<uint8_t> MakeOgg(int rate, int channels, uint64_t totalFrames,
                             const char* codec = "vorbis") {
  std::vector<uint8_t> id;
  if (std::strcmp(codec, "vorbis") == 0) {
    // The Vorbis identification packet, 30 bytes in all: the packet type and name come first, then
    // version, channels, rate, three bit rates, the block sizes and the framing bit. The parser
    // finds the fields by position, so their order and widths must stay.
    id.push_back(1);
    id.insert(id.end(), codec, codec + 6);
    Put32(id, 0);
    id.push_back(uint8_t(channels));
    Put32(id, uint32_t(rate));
    Put32(id, 0);
    Put32(id, 80000);
    Put32(id, 0);
    id.push_back(0xB8);
    id.push_back(1);
  } else {
    id.insert(id.end(), codec, codec + std::strlen(codec));
    id.resize(19, 0);
  }
  std::vector<uint8_t> out;
  const uint32_t serial = 0x1234;
  AddPage(out, 0, serial, 0, id, 2);
  // All bits set is Ogg's way to say that a page has no position. A reader that took it for a
  // frame count would report an absurd length.
  AddPage(out, ~uint64_t(0), serial, 1, std::vector<uint8_t>(300, 0x55), 0);
  // Half the length, so that reading the wrong page shows: with 66150 frames at 44100 it would
  // give 0.75 s in place of 1.5 s.
  AddPage(out, totalFrames / 2, serial, 2, std::vector<uint8_t>(200, 0x66), 0);
  AddPage(out, totalFrames, serial, 3, std::vector<uint8_t>(100, 0x77), 4);
  return out;
}

void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  // Makes the parent directories too, so a test can write to a new subfolder such as Audio/music
  // without preparing it.
  fs::create_directories(path.parent_path());
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Taking the entries empties the log, and those of other levels are dropped here. A test that
// needs two levels from the same stretch cannot get them with two calls.
std::vector<engine::LogLine> Entries(LogLevel level) {
  std::vector<engine::LogLine> out;
  for (auto& e : Log::TakeEntries())
    if (e.level == level) out.push_back(e);
  return out;
}

// ---- file headers -------------------------------------------------------------------------

struct WavCase {
  // Becomes part of the test's name in GoogleTest, so it must be unique in the suite and hold only
  // letters, digits and underscores.
  const char* name;
  WavSpec format;
  double seconds;
};

class WavHeaderTest : public ::testing::TestWithParam<WavCase> {};

TEST_P(WavHeaderTest, GivesFormatAndLength) {
  const WavCase& c = GetParam();
  std::string error;
  auto info = AudioFileInfo::ParseWav(MakeWav(c.format), &error);
  ASSERT_TRUE(info) << error;
  EXPECT_EQ(info->format, AudioFileInfo::Format::Wav);
  EXPECT_EQ(info->sampleRate, c.format.rate);
  EXPECT_EQ(info->channels, c.format.channels);
  EXPECT_EQ(info->bitsPerSample, c.format.bits);
  EXPECT_DOUBLE_EQ(info->seconds(), c.seconds);
}

// Each expected length is frames divided by rate, whatever the channels and bits: 12000 / 48000 =
// 0.25 s for stereo24. The float32 case also sets the encoding to 3, the WAV code for
// floating-point samples.
INSTANTIATE_TEST_SUITE_P(
    Formats, WavHeaderTest,
    ::testing::Values(WavCase{"mono16", {22050, 1, 16, 11025}, 0.5},
                      WavCase{"stereo16", {44100, 2, 16, 44100}, 1.0},
                      WavCase{"mono8", {8000, 1, 8, 2000}, 0.25},
                      WavCase{"stereo24", {48000, 2, 24, 12000}, 0.25},
                      WavCase{"float32", {44100, 1, 32, 22050, 3}, 0.5},
                      WavCase{"oddChunkBeforeFormat", {22050, 1, 16, 22050, 1, true}, 1.0},
                      // A data chunk that the file cuts short: the frames present count.
                      WavCase{"cutShort", {22050, 1, 16, 5512, 1, false, 22050}, 5512 / 22050.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AudioFileInfoTest, DamagedWavFilesAreRefusedWithAReason) {
  // Overwrites one 16-bit header field of an otherwise good file. The offsets hold because the
  // default spec has no chunk before the format chunk: 20 is the encoding, 22 the channel count
  // and 32 the block size.
  auto patched = [](size_t offset, uint16_t value) {
    auto b = MakeWav({});
    b[offset] = uint8_t(value);
    b[offset + 1] = uint8_t(value >> 8);
    return b;
  };
  auto noData = MakeWav({});
  // 12 bytes of RIFF header, 8 of chunk header and 16 of format fields make 36.
  noData.resize(36);  // RIFF header and format chunk only
  auto shortFmt = MakeWav({});
  // Ends 6 bytes into the 16 bytes that the format chunk declares.
  shortFmt.resize(26);
  auto notWave = MakeWav({});
  std::memcpy(notWave.data() + 8, "AVI ", 4);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* reason;
  } cases[] = {
      {"empty", {}, "not a WAV"},
      {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "not a WAV"},
      {"notWave", notWave, "not a WAV"},
      {"noData", noData, "no data chunk"},
      {"formatCutShort", shortFmt, "cut short"},
      {"adpcm", patched(20, 2), "encoding 2"},
      {"noChannels", patched(22, 0), "out of range"},
      {"badBlockSize", patched(32, 3), "block size"},
  };
  for (const Case& c : cases) {
    // A new string for each case, so the reason left by the case before cannot satisfy the search.
    std::string error;
    EXPECT_FALSE(AudioFileInfo::ParseWav(c.bytes, &error)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }
}

TEST(AudioFileInfoTest, OggVorbisLengthComesFromTheLastPage) {
  std::string error;
  // Parse gets only bytes and no file name, so the format has to be recognised from the content.
  auto info = AudioFileInfo::Parse(MakeOgg(44100, 1, 66150), &error);
  ASSERT_TRUE(info) << error;
  EXPECT_EQ(info->format, AudioFileInfo::Format::OggVorbis);
  EXPECT_EQ(info->sampleRate, 44100);
  EXPECT_EQ(info->channels, 1);
  EXPECT_DOUBLE_EQ(info->seconds(), 1.5);
  // 66150 frames at 44100 per second are 1.5 s, thus exactly 1500000 microseconds.
  EXPECT_EQ(info->microseconds(), 1500000);
}

TEST(AudioFileInfoTest, DamagedOggFilesAreRefused) {
  auto cut = MakeOgg(44100, 1, 66150);
  // The first page takes 58 bytes: 27 of header, 1 segment entry and the 30-byte identification
  // packet. Two bytes of the next page's tag remain, which is not enough to count as a page.
  cut.resize(60);  // the first page only: no page with a final position
  auto noVorbis = MakeOgg(48000, 2, 48000, "OpusHead");
  std::string error;
  EXPECT_FALSE(AudioFileInfo::Parse(cut, &error));
  EXPECT_NE(error.find("no final page"), std::string::npos) << error;
  EXPECT_FALSE(AudioFileInfo::Parse(noVorbis, &error));
  EXPECT_NE(error.find("Vorbis"), std::string::npos) << error;
  EXPECT_FALSE(AudioFileInfo::Parse(std::vector<uint8_t>{'O', 'g', 'g', 'S'}, &error));
}

TEST(AudioFileInfoTest, ReadFileReportsAMissingFile) {
  std::string error;
  EXPECT_FALSE(AudioFileInfo::ReadFile("/nonexistent/dir/clip.wav", &error));
  EXPECT_NE(error.find("cannot open"), std::string::npos);
}

// The synthesised sounds of the build: every listed key has a clip of the expected format,
// and the music loops last 8 to 16 seconds.
TEST(GeneratedSoundsTest, EveryListedKeyHasAClip) {
  const fs::path audio = fs::path(FRUVELLE_BUILD_ASSETS) / "Audio";
  const fs::path list = fs::path(FRUVELLE_SOURCE_ASSETS).parent_path() / "tools/sfx/sounds.txt";
  // One known file stands for the whole set. Builds that did not generate the sounds skip the
  // test, while a partly generated set fails below.
  if (!fs::exists(audio / "button.wav")) GTEST_SKIP() << "sounds not generated in this build";
  std::ifstream in(list);
  ASSERT_TRUE(in) << list;
  std::string key;
  int count = 0;
  while (std::getline(in, key)) {
    if (key.empty()) continue;
    ++count;
    std::string error;
    auto info = AudioFileInfo::ReadFile((audio / (key + ".wav")).string(), &error);
    ASSERT_TRUE(info) << key << ": " << error;
    EXPECT_EQ(info->sampleRate, 22050) << key;
    EXPECT_EQ(info->channels, 1) << key;
    EXPECT_EQ(info->bitsPerSample, 16) << key;
    EXPECT_GT(info->seconds(), 0.05) << key;
    EXPECT_LT(info->seconds(), 4.0) << key;
  }
  // Without a lower bound, an empty or shortened list would pass, since the loop above checks only
  // the keys it reads.
  EXPECT_GE(count, 56);
  for (const char* track : {"bg_level1", "bg_map", "bg_win", "bg_wolf", "bg_unused4", "bg_level2",
                            "bg_unused6", "bg_title"}) {
    std::string error;
    auto info =
        AudioFileInfo::ReadFile((audio / "music" / (std::string(track) + ".ogg")).string(), &error);
    ASSERT_TRUE(info) << track << ": " << error;
    // The limits are 0.1 s wider than 8 to 16 seconds on each side, so small differences in the
    // encoded length do not fail the test.
    EXPECT_GE(info->seconds(), 7.9) << track;
    EXPECT_LE(info->seconds(), 16.1) << track;
  }
}

// ---- clips and sources on the null back end -----------------------------------------------

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    World::Reset();
    // Without a device, play state is worked out from the virtual clock, which lets the tests
    // below name exact frames.
    Audio::Init(false);
    AudioClip::ClearCache();
    // The process id and the test's name keep tests that run at the same time out of each other's
    // files.
    dir_ = fs::temp_directory_path() /
           ("fruvelle_audio_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // An earlier process with the same id may have left files behind if it ended before its
    // TearDown.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "Audio");
    engine::Resources::AddRoot(dir_.string());
    WriteFile(dir_ / "Audio/half.wav", MakeWav({22050, 1, 16, 11025}));      // 0.5 s
    WriteFile(dir_ / "Audio/second.wav", MakeWav({44100, 2, 16, 44100}));    // 1 s
    WriteFile(dir_ / "Audio/music/loop.ogg", MakeOgg(44100, 1, 44100 * 2));  // 2 s
    // Tests count plays and log lines from zero, so whatever the setup produced is thrown away
    // last.
    Audio::TakePlays();
    Log::Clear();
  }
  void TearDown() override {
    World::Reset();
    AudioClip::ClearCache();
    // The roots are shared by the whole process. Left in place, this one would point later tests
    // to a directory that is about to be removed.
    engine::Resources::ResetRoots();
    fs::remove_all(dir_);
    Log::Clear();
    Log::SetEcho(true);
  }

  // Each step moves the clock by 1/60 s, so 6 frames are 0.1 s and 30 frames are 0.5 s. The frame
  // counts in the tests below rest on this.
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) World::StepHeadless();
  }

  // The world owns the object, so the pointer is good only until the object is destroyed or the
  // world is reset. The name turns up as the source in play records.
  AudioSource* NewSource(const char* name = "SoundController") {
    return GameObject::Create(name)->AddComponent<AudioSource>();
  }

  fs::path dir_;
};

TEST_F(AudioTest, ClipsLoadByResourcePathAndAreShared) {
  auto half = AudioClip::Load("Audio/half");
  ASSERT_TRUE(half);
  EXPECT_EQ(half->name(), "Audio/half");
  EXPECT_FLOAT_EQ(half->length(), 0.5f);
  // Compares the pointers, not the contents: a second load must hand out the same clip object.
  EXPECT_EQ(AudioClip::Load("Audio/half"), half);
  auto loop = AudioClip::TryLoad("Audio/music/loop");
  ASSERT_TRUE(loop);
  EXPECT_FLOAT_EQ(loop->length(), 2.0f);
  EXPECT_TRUE(Log::TakeLines().empty());
}

TEST_F(AudioTest, MissingClipIsOneErrorNamingThePathAndProbingIsSilent) {
  // Probing comes first on purpose: the failed probe must not keep the later Load from reporting
  // its error.
  EXPECT_FALSE(AudioClip::TryLoad("Audio/nothing_here"));
  EXPECT_TRUE(Log::TakeLines().empty());

  EXPECT_FALSE(AudioClip::Load("Audio/nothing_here"));
  auto errors = Entries(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].text.find("\"Audio/nothing_here\""), std::string::npos) << errors[0].text;
}

TEST_F(AudioTest, DamagedClipIsReportedEvenWhenProbing) {
  // The file exists and starts with the RIFF tag, but lacks the WAVE tag. That makes it damaged
  // rather than missing, which is why even TryLoad has to report it.
  WriteFile(dir_ / "Audio/broken.wav", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'j', 'u', 'n', 'k'});
  // One error is expected in each round, so a clip that failed once must be reported again on the
  // next attempt.
  for (bool probe : {false, true}) {
    auto clip = probe ? AudioClip::TryLoad("Audio/broken") : AudioClip::Load("Audio/broken");
    EXPECT_FALSE(clip);
    auto errors = Entries(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << "probe " << probe;
    EXPECT_NE(errors[0].text.find("Audio/broken"), std::string::npos) << errors[0].text;
  }
  // A source given nothing to play warns and plays nothing.
  AudioSource* src = NewSource();
  src->SetClip(AudioClip::TryLoad("Audio/broken"));
  src->Play();
  src->PlayOneShot(nullptr);
  EXPECT_FALSE(src->isPlaying());
  EXPECT_TRUE(Audio::TakePlays().empty());
}

TEST_F(AudioTest, HeadlessInitChoosesTheNullBackEnd) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_FALSE(Audio::Init(true));
  EXPECT_FALSE(Audio::hasDevice());
  EXPECT_STREQ(Audio::backendName(), "null");
  EXPECT_FALSE(Audio::Init(false));
  EXPECT_STREQ(Audio::backendName(), "null");
}

TEST_F(AudioTest, PlayRecordsClipLoopMuteVolumeSourceAndTime) {
  struct Case {
    bool loop, mute;
    float volume;
  } cases[] = {{false, false, 1.0f}, {true, false, 0.5f}, {false, true, 0.25f}, {true, true, 2.0f}};
  AudioSource* music = NewSource("MusicController");
  music->SetClip(AudioClip::Load("Audio/music/loop"));
  Frames(6);  // 0.1 s
  // No frame passes inside this loop, so all four records carry the time 0.1. Each Play comes
  // while the one before is still running, and must still add exactly one record.
  for (const Case& c : cases) {
    music->SetLoop(c.loop);
    music->SetMute(c.mute);
    music->SetVolume(c.volume);
    music->Play();
    auto plays = Audio::TakePlays();
    ASSERT_EQ(plays.size(), 1u);
    const PlayRecord& r = plays[0];
    EXPECT_EQ(r.clip, "Audio/music/loop");
    EXPECT_EQ(r.loop, c.loop);
    EXPECT_EQ(r.muted, c.mute);
    // The record holds the volume after limiting: the 2.0 of the last case is recorded as 1.0.
    EXPECT_FLOAT_EQ(r.volume, std::min(c.volume, 1.0f));
    EXPECT_EQ(r.source, "MusicController");
    EXPECT_FALSE(r.oneShot);
    EXPECT_NEAR(r.time, 0.1, 1e-9);
    // A muted source still plays: silently, and for the clip's length.
    EXPECT_TRUE(music->isPlaying());
  }
  EXPECT_TRUE(Audio::TakePlays().empty());
}

TEST_F(AudioTest, OneShotsRecordAndPlayOverTheMainSound) {
  AudioSource* src = NewSource();
  src->SetVolume(0.8f);
  src->SetClip(AudioClip::Load("Audio/second"));
  src->Play();
  src->SetMute(true);
  src->PlayOneShot(AudioClip::Load("Audio/half"), 0.5f);
  auto plays = Audio::TakePlays();
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[1].clip, "Audio/half");
  EXPECT_TRUE(plays[1].oneShot);
  EXPECT_TRUE(plays[1].muted);
  EXPECT_FALSE(plays[1].loop);
  // The source's volume times the one-shot's own: 0.8 * 0.5 = 0.4. Muting is recorded separately
  // and does not turn this into 0.
  EXPECT_FLOAT_EQ(plays[1].volume, 0.4f);
  EXPECT_TRUE(src->isPlaying());  // the one-shot did not replace the main sound
  EXPECT_TRUE(src->isPlayingOneShot());
  Frames(30);  // 0.5 s: the one-shot is over, the main clip plays on
  EXPECT_FALSE(src->isPlayingOneShot());
  EXPECT_TRUE(src->isPlaying());
  // 60 frames in all, exactly the one second of the main clip.
  Frames(30);
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioTest, IsPlayingEndsAfterTheClipOnTheVirtualClock) {
  AudioSource* src = NewSource();
  src->SetClip(AudioClip::Load("Audio/half"));
  src->Play();
  Frames(12);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_NEAR(src->time(), 0.2, 1e-6);
  Frames(17);  // 29 frames: 0.483 s
  EXPECT_TRUE(src->isPlaying());
  Frames(1);  // 30 frames: exactly 0.5 s
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(src->time(), 0.0f);
}

TEST_F(AudioTest, SoundsFollowUnscaledTimeSoAPausedGameKeepsItsMusic) {
  AudioSource* src = NewSource();
  src->SetClip(AudioClip::Load("Audio/half"));
  Time::SetTimeScale(0);
  src->Play();
  // With a scale of 0 the game time stands still, so the sound can end after these 0.5 s only if
  // it follows unscaled time.
  Frames(30);
  EXPECT_FALSE(src->isPlaying());
  Time::SetTimeScale(1);
}

TEST_F(AudioTest, LoopingPlaysOnAndTurningLoopOffEndsTheCurrentPass) {
  AudioSource* src = NewSource("MusicController");
  src->SetMusic(true);
  src->SetLoop(true);
  src->SetClip(AudioClip::Load("Audio/half"));
  src->Play();
  Frames(42);  // 0.7 s
  EXPECT_TRUE(src->isPlaying());
  // The position is counted within the current pass: 0.7 s played less one full pass of 0.5 s
  // leaves 0.2 s.
  EXPECT_NEAR(src->time(), 0.2, 1e-6);
  // By now more time has passed than the clip is long, yet the sound must not stop here. It runs
  // on to the end of the second pass, at frame 60.
  src->SetLoop(false);
  Frames(17);  // 0.983 s
  EXPECT_TRUE(src->isPlaying());
  Frames(1);  // 1.0 s: the second pass is over
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioTest, PauseFreezesThePlayTime) {
  AudioSource* src = NewSource();
  src->SetClip(AudioClip::Load("Audio/half"));
  src->Play();
  src->PlayOneShot(AudioClip::Load("Audio/half"));
  Frames(12);
  src->Pause();
  EXPECT_FALSE(src->isPlaying());
  EXPECT_FALSE(src->isPlayingOneShot());
  // Two seconds, four times the clip's length, none of which may count towards the play time.
  Frames(120);
  EXPECT_NEAR(src->time(), 0.2, 1e-6);
  src->UnPause();
  EXPECT_TRUE(src->isPlaying());
  EXPECT_TRUE(src->isPlayingOneShot());
  // 12 frames before the pause and 17 after it make 29, one short of the clip's 30.
  Frames(17);
  EXPECT_TRUE(src->isPlaying());
  Frames(1);
  EXPECT_FALSE(src->isPlaying());
  EXPECT_FALSE(src->isPlayingOneShot());
}

TEST_F(AudioTest, StopPlayAgainAndClipChanges) {
  AudioSource* src = NewSource();
  src->SetClip(AudioClip::Load("Audio/second"));
  src->Play();
  src->PlayOneShot(AudioClip::Load("Audio/half"));
  Frames(30);
  src->Stop();
  EXPECT_FALSE(src->isPlaying());
  EXPECT_FALSE(src->isPlayingOneShot());
  EXPECT_EQ(src->time(), 0.0f);

  src->Play();  // from the start again
  Frames(6);
  EXPECT_NEAR(src->time(), 0.1, 1e-6);
  Frames(30);
  src->Play();  // a play while playing restarts
  EXPECT_EQ(src->time(), 0.0f);
  EXPECT_TRUE(src->isPlaying());

  src->SetClip(AudioClip::Load("Audio/second"));  // the same clip: plays on
  EXPECT_TRUE(src->isPlaying());
  src->SetClip(AudioClip::Load("Audio/half"));  // another clip stops the main sound
  EXPECT_FALSE(src->isPlaying());
  // Three calls to Play and one one-shot. Changing the clip records nothing.
  EXPECT_EQ(Audio::TakePlays().size(), 4u);
}

TEST_F(AudioTest, InactiveSourcesDoNotPlayAndDeactivationStops) {
  AudioSource* src = NewSource();
  src->SetClip(AudioClip::Load("Audio/second"));
  src->Play();
  ASSERT_TRUE(src->isPlaying());
  src->gameObject()->SetActive(false);
  EXPECT_FALSE(src->isPlaying());
  // Drops the record of the first play, so the checks below see only what the inactive source
  // does.
  Audio::TakePlays();
  Log::Clear();

  src->Play();
  src->PlayOneShot(AudioClip::Load("Audio/half"));
  EXPECT_FALSE(src->isPlaying());
  EXPECT_TRUE(Audio::TakePlays().empty());
  // One warning for each refused call: Play and PlayOneShot.
  EXPECT_EQ(Entries(LogLevel::Warning).size(), 2u);

  src->gameObject()->SetActive(true);
  src->Play();
  EXPECT_TRUE(src->isPlaying());
}

TEST_F(AudioTest, DestroyingAPlayingSourceIsSafe) {
  AudioSource* src = NewSource();
  auto clip = AudioClip::Load("Audio/half");
  src->SetClip(clip);
  src->Play();
  src->PlayOneShot(clip);
  // The destroy takes effect at the end of a frame, so the steps below are needed for the source
  // to go while both of its sounds are still running.
  engine::Destroy(src->gameObject());
  Frames(2);
  EXPECT_EQ(clip->name(), "Audio/half");  // the clip outlives its player
  EXPECT_EQ(Audio::TakePlays().size(), 2u);
}

TEST_F(AudioTest, TakePlaysClearsAndKeepsABoundedHistory) {
  // Five more than the history holds. The oldest go first, so c0 to c4 are lost and c5 leads the
  // list.
  for (size_t i = 0; i < Audio::kMaxKeptPlays + 5; ++i) {
    PlayRecord r;
    r.clip = "Audio/c" + std::to_string(i);
    Audio::Record(r);
  }
  auto plays = Audio::TakePlays();
  ASSERT_EQ(plays.size(), Audio::kMaxKeptPlays);
  EXPECT_EQ(plays.front().clip, "Audio/c5");
  EXPECT_TRUE(Audio::TakePlays().empty());
}

// ---- the SDL_mixer back end, on SDL's file-writing audio driver ---------------------------

TEST_F(AudioTest, MixerBackEndPlaysOnADevice) {
  const fs::path out = dir_ / "device.raw";
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
  // The two variables above must be set before this call, because SDL picks its driver while the
  // audio opens. They serve only that, so the driver is set back right after it.
  const bool opened = Audio::Init(true);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (!opened) GTEST_SKIP() << "SDL has no disk audio driver here";
  // The last check of the test wants no errors at all, and this sets the point from which they
  // count.
  Log::Clear();
  EXPECT_TRUE(Audio::hasDevice());
  EXPECT_STREQ(Audio::backendName(), "sdl_mixer");

  WriteFile(dir_ / "Audio/tick.wav", MakeWav({22050, 1, 16, 1102}));  // 50 ms
  auto tick = AudioClip::Load("Audio/tick");
  ASSERT_TRUE(tick);
  EXPECT_FALSE(tick->samples());  // decoded at the first play

  AudioSource* music = NewSource("MusicController");
  music->SetMusic(true);
  music->SetLoop(true);
  // The synthesised music decodes (Ogg Vorbis through SDL_mixer), when this build made it.
  const fs::path title = fs::path(FRUVELLE_BUILD_ASSETS) / "Audio/music/bg_title.ogg";
  if (fs::exists(title)) {
    auto clip = AudioClip::LoadFile(title.string());
    ASSERT_TRUE(clip);
    music->SetClip(clip);
    music->Play();
    EXPECT_TRUE(clip->samples());
    EXPECT_TRUE(music->isPlaying());
  }
  music->SetClip(AudioClip::Load("Audio/second"));
  music->Play();
  AudioSource* sound = NewSource("SoundController");
  // No frame or wait comes between these plays, so they all compete for channels at once. Every
  // one is recorded, even when there is no channel left for it.
  for (int i = 0; i < 40; ++i) sound->PlayOneShot(tick);  // more than the effect channels
  EXPECT_TRUE(tick->samples());
  EXPECT_TRUE(music->isPlaying());  // effects never take the music channels
  // 40 one-shots and one play of the music. It is a lower bound because the title track adds
  // another when the build has it.
  EXPECT_GE(Audio::TakePlays().size(), 41u);

  // The effects end on the device's own time.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // Real time has to pass here, since the device and not the virtual clock ends these sounds. The
  // deadline turns a sound that never ends into a failure instead of a hang.
  while (sound->isPlayingOneShot() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(sound->isPlayingOneShot());
  EXPECT_TRUE(music->isPlaying());
  music->Stop();
  EXPECT_FALSE(music->isPlaying());

  Audio::Shutdown();
  EXPECT_STREQ(Audio::backendName(), "null");
  EXPECT_FALSE(tick->samples());  // released with the device
  // The clip has lost its samples, but its length is still known, and that is all the null back
  // end needs. No frame is stepped afterwards, so the one-shot is still running at the check.
  sound->PlayOneShot(tick);       // plays on, recorded, timed by the clock
  EXPECT_TRUE(sound->isPlayingOneShot());
  EXPECT_TRUE(Entries(LogLevel::Error).empty());
}

}  // namespace

// Opened in the background, the device is taken up by the frame loop's check once it is open;
// a music started before that starts again on the device.
TEST_F(AudioTest, ADeviceOpenedInTheBackgroundTakesOverAndTheMusicGoesOn) {
  const fs::path out = dir_ / "device2.raw";
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
  ASSERT_TRUE(Audio::OpenDeviceInBackground());
  EXPECT_STREQ(Audio::backendName(), "null");  // nothing waits for the device
  WriteFile(dir_ / "Audio/tune.wav", MakeWav({22050, 1, 16, 22050}));  // 1 s
  AudioSource* music = NewSource("MusicController");
  music->SetMusic(true);
  music->SetLoop(true);
  music->SetClip(AudioClip::Load("Audio/tune"));
  // Starts on the null back end, so at first the music runs only by the clock. The takeover has to
  // find it and start it on a device channel.
  music->Play();
  // Waits at most 400 * 5 ms = 2 s. The driver variables stay set until the loop ends, because the
  // background opening may read them at any moment before that.
  for (int i = 0; i < 400 && Audio::openingDevice(); ++i) {
    SDL_Delay(5);
    // No frames are stepped in this test, so the check that the frame loop would make is called by
    // hand. The back end changes only here, not at the moment the device opens.
    Audio::CheckDevice();
  }
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_FALSE(Audio::openingDevice());
  if (!Audio::hasDevice()) GTEST_SKIP() << "SDL has no disk audio driver here";
  EXPECT_STREQ(Audio::backendName(), "sdl_mixer");
  EXPECT_TRUE(music->isPlaying());
  // With -1, SDL_mixer returns the number of channels that are playing.
  EXPECT_GE(Mix_Playing(-1), 1);  // on a channel of the device, not only by the clock
  // Closes the device while its output file's directory still exists; TearDown removes that
  // directory.
  Audio::Shutdown();
  EXPECT_STREQ(Audio::backendName(), "null");
}
