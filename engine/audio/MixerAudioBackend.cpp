/*
 * Plays voices on SDL_mixer channels and keeps track of which voice holds which channel. Start
 * decodes a clip on first use, picks a channel and gives voice and channel the same serial; later
 * calls act only while the two still match. A voice without a channel is timed by its clock
 * instead. A hook on the mixer's thread counts mixed frames in shared atomics, from which a device
 * that does not pace itself is recognised.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

int MixVolume(float volume) {
  // Written as a negation so that NaN gives silence too. A volume of 0.5 maps to 64 of 128.
  if (!(volume > 0)) return 0;
  if (volume >= 1) return MIX_MAX_VOLUME;
  return int(std::lround(volume * MIX_MAX_VOLUME));
}

// What the mixer's thread has mixed since the device opened, counted after every mix.
std::atomic<int64_t> g_mixedFrames{0};
std::atomic<uint64_t> g_firstMixTicks{0};  // 0: nothing mixed yet
int g_frameBytes = 4;
int g_rate = 44100;

void CountMix(void*, Uint8*, int len) {
  uint64_t none = 0;
  // The exchange succeeds only while the value is still 0, so the time of the first mix is kept.
  g_firstMixTicks.compare_exchange_strong(none, SDL_GetPerformanceCounter());
  g_mixedFrames.fetch_add(len / g_frameBytes);
}

}  // namespace

bool MixerAudioBackend::OutrunsClock(double* mixedSeconds, double* elapsedSeconds) const {
  const uint64_t first = g_firstMixTicks.load();
  // Before the first mix there is nothing to judge, and the output figures are left untouched.
  if (first == 0) return false;
  const double elapsed =
      double(SDL_GetPerformanceCounter() - first) / double(SDL_GetPerformanceFrequency());
  const double mixed = double(g_mixedFrames.load()) / double(g_rate);
  if (mixedSeconds) *mixedSeconds = mixed;
  if (elapsedSeconds) *elapsedSeconds = elapsed;
  // After 2 s, for example, more than 9 s of sound must have been mixed.
  return elapsed >= 0.5 && mixed > 4 * elapsed + 1.0;
}

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  if (driver && std::strcmp(driver, "dummy") == 0) {
    // Each failure undoes the steps that succeeded before it, so the audio subsystem is not left
    // initialised.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (error) *error = "the dummy audio driver is not a device";
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    if (error) *error = Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&rate, &format, &channels) != 0 && rate > 0 && channels > 0) {
    g_rate = rate;
    // Two channels of 16 bits make 2 * 16 / 8 = 4 bytes per frame; the minimum of 1 keeps CountMix
    // from dividing by zero.
    g_frameBytes = std::max(1, channels * int(SDL_AUDIO_BITSIZE(format)) / 8);
  }
  // Counts from a device opened earlier are cleared before the hook is installed and starts adding
  // to them.
  g_mixedFrames = 0;
  g_firstMixTicks = 0;
  Mix_SetPostMix(&CountMix, nullptr);
  Mix_AllocateChannels(kChannels);
  Mix_ReserveChannels(kMusicChannels);
  Mix_GroupChannels(0, kMusicChannels - 1, kMusicGroup);
  Mix_GroupChannels(kMusicChannels, kChannels - 1, kEffectGroup);
  return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend());
}

MixerAudioBackend::~MixerAudioBackend() {
  Mix_SetPostMix(nullptr, nullptr);
  // Channels are halted before samples are freed, so that the mixer is not left reading them, and
  // the samples go before the mixer itself closes.
  Mix_HaltChannel(-1);
  for (ChannelUse& c : channels_) c.clip.reset();
  AudioClip::ReleaseAllSamples();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<void> MixerAudioBackend::Decode(const AudioClip& clip, std::string* error) {
  Mix_Chunk* chunk = Mix_LoadWAV(clip.filePath().c_str());
  if (!chunk) {
    if (error) *error = Mix_GetError();
    return nullptr;
  }
  // The samples travel as an untyped pointer, so the deleter has to remember that they are a
  // Mix_Chunk.
  return std::shared_ptr<void>(chunk, [](void* p) { Mix_FreeChunk(static_cast<Mix_Chunk*>(p)); });
}

// If a voice holds channel 5 with serial 7 and another sound takes that channel, the serial
// becomes 8. The first voice no longer matches, so stopping or pausing it cannot touch the
// newcomer.
bool MixerAudioBackend::Owns(const AudioVoice& voice) const {
  return voice.backend == id() && voice.channel >= 0 && voice.channel < kChannels &&
         channels_[size_t(voice.channel)].serial == voice.serial;
}

int MixerAudioBackend::PickChannel(bool music) const {
  const int group = music ? kMusicGroup : kEffectGroup;
  int channel = Mix_GroupAvailable(group);
  if (channel < 0) channel = Mix_GroupOldest(group);
  // With neither a free nor a playing channel reported, the first channel of the group is used.
  if (channel < 0) channel = music ? 0 : kMusicChannels;
  return channel;
}

void MixerAudioBackend::Start(AudioVoice& voice, bool music, float volume) {
  voice.backend = id();
  // Stays -1 on every early return below, which leaves the voice to its clock.
  voice.channel = -1;
  AudioClip* clip = voice.clip.get();
  if (!clip) return;
  if (!clip->samples() && !clip->decodeFailed()) {
    std::string error;
    auto samples = Decode(*clip, &error);
    if (!samples) {
      // Remembered on the clip so that later starts do not decode and log the same failure again.
      clip->SetDecodeFailed(true);
      Log::Error("Audio clip \"" + clip->name() + "\" cannot be decoded (" + clip->filePath() +
                 "): " + error);
    }
    clip->SetSamples(std::move(samples));
  }
  if (!clip->samples()) return;  // plays silent, timed by the clock
  const int channel = PickChannel(music);
  auto* chunk = static_cast<Mix_Chunk*>(clip->samples().get());
  Mix_HaltChannel(channel);
  Mix_Volume(channel, MixVolume(volume));
  if (Mix_PlayChannel(channel, chunk, voice.loop ? -1 : 0) < 0) return;
  ChannelUse& use = channels_[size_t(channel)];
  // The new serial disowns the channel's previous voice. Its clip reference is replaced only after
  // the halt above, as dropping it may free the samples.
  ++use.serial;
  use.clip = voice.clip;
  voice.channel = channel;
  voice.serial = use.serial;
}

void MixerAudioBackend::Stop(AudioVoice& voice) {
  if (Owns(voice)) {
    Mix_HaltChannel(voice.channel);
    ChannelUse& use = channels_[size_t(voice.channel)];
    ++use.serial;
    use.clip.reset();
  }
  // With channel -1, IsSounding goes by the clock, so a stopped voice may still count as sounding;
  // AudioSource discards its voices right after stopping them.
  voice.channel = -1;
}

void MixerAudioBackend::Pause(AudioVoice& voice) {
  if (Owns(voice)) Mix_Pause(voice.channel);
}

void MixerAudioBackend::Resume(AudioVoice& voice) {
  if (Owns(voice)) Mix_Resume(voice.channel);
}

void MixerAudioBackend::SetVolume(AudioVoice& voice, float volume) {
  if (Owns(voice)) Mix_Volume(voice.channel, MixVolume(volume));
}

void MixerAudioBackend::EndAfter(AudioVoice& voice, int64_t remainingUs) {
  if (!Owns(voice)) return;
  // Rounds up, so 1500 us becomes 2 ms and the pass is not cut short. At least 1 is passed because
  // SDL_mixer takes 0 or less as no expiry.
  const int ms = remainingUs <= 1000 ? 1 : int((remainingUs + 999) / 1000);
  Mix_ExpireChannel(voice.channel, ms);
}

bool MixerAudioBackend::IsSounding(const AudioVoice& voice) const {
  // A voice that got no channel (its clip could not be decoded) keeps time by the clock.
  if (voice.backend != id() || voice.channel < 0) return !voice.FinishedAt(Time::unscaledTimeUs());
  // A voice that lost its channel to another sound has ended. A paused one still counts, since
  // Mix_Playing ignores pauses.
  return Owns(voice) && Mix_Playing(voice.channel) != 0;
}

void MixerAudioBackend::StopAll() {
  Mix_HaltChannel(-1);
  for (ChannelUse& c : channels_) {
    // Voices started earlier lose their claim, so their later calls do nothing to the channels.
    ++c.serial;
    c.clip.reset();
  }
}

}  // namespace engine
