#pragma once
// Writing finished sounds: 16-bit mono WAV, and Ogg Vorbis (through libvorbisenc) for music.
// Files are written to a temporary name and renamed, so a stopped run leaves no half file.

#include <string>

#include "Synth.h"

namespace sfx {

void WriteWav(const Buffer& b, const std::string& path);
// `serial` fixes the stream serial number, so the output is the same on every run.
void WriteOgg(const Buffer& b, const std::string& path, const std::string& title, uint32_t serial,
              float quality);

}  // namespace sfx
