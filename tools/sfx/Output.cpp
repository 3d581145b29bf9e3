/*
 * Turns a finished Buffer into a file: WriteWav builds the whole file in memory and writes it
 * once, while WriteOgg feeds samples through libvorbis and writes each Ogg page as it becomes
 * ready. Both send their bytes through a TempFile, and the target name is touched only by its
 * Commit, which has to come last. A failure on the way throws and leaves the target as it was.
 */
#include "Output.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace sfx {
namespace {

// A non-null file_ means "not committed yet": the destructor then closes and deletes the temporary
// file.
class TempFile {
 public:
  // path_ is declared before temp_ and so is initialised first; temp_ must read path_, since the
  // parameter has been moved from.
  explicit TempFile(std::string path) : path_(std::move(path)), temp_(path_ + ".tmp") {
    file_ = std::fopen(temp_.c_str(), "wb");
    if (!file_) throw std::runtime_error("cannot write " + temp_);
  }
  ~TempFile() {
    if (file_) {
      std::fclose(file_);
      std::remove(temp_.c_str());
    }
  }
  void Write(const void* data, size_t n) {
    if (n && std::fwrite(data, 1, n, file_) != n) throw std::runtime_error("cannot write " + temp_);
  }
  void Commit() {
    // Closing flushes the stdio buffer, so a full disk may show up only here; the result is
    // checked before the rename.
    if (std::fclose(file_) != 0) {
      file_ = nullptr;
      throw std::runtime_error("cannot write " + temp_);
    }
    file_ = nullptr;
    std::filesystem::rename(temp_, path_);
  }

 private:
  std::string path_, temp_;
  FILE* file_ = nullptr;
};

// Low byte first, as WAV needs on any host: 0x1234 is stored as 34 12.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
  out.insert(out.end(), tag, tag + 4);
}

}  // namespace

void WriteWav(const Buffer& b, const std::string& path) {
  const uint32_t frames = uint32_t(b.samples.size());
  std::vector<uint8_t> out;
  out.reserve(44 + frames * 2);
  PutTag(out, "RIFF");
  // Counts the bytes after this field: 36 of header plus the samples, so 100 frames give 236.
  Put32(out, 36 + frames * 2);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, uint32_t(b.rate));
  Put32(out, uint32_t(b.rate) * 2);
  Put16(out, 2);
  Put16(out, 16);
  PutTag(out, "data");
  Put32(out, frames * 2);
  for (float s : b.samples) {
    // Clamping first keeps the rounded value within -32767..32767, so the cast to int16_t can't
    // wrap.
    long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    Put16(out, uint32_t(uint16_t(int16_t(v))));
  }
  TempFile f(path);
  f.Write(out.data(), out.size());
  f.Commit();
}

void WriteOgg(const Buffer& b, const std::string& path, const std::string& title, uint32_t serial,
              float quality) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, 1, b.rate, quality) != 0) {
    vorbis_info_clear(&vi);
    throw std::runtime_error("vorbis encoder refused the format for " + path);
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "TITLE", title.c_str());
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  // The mask drops the top bit so that the int is never negative.
  ogg_stream_init(&os, int(serial & 0x7FFFFFFF));

  TempFile f(path);
  ogg_page og;
  ogg_packet op;
  auto writePage = [&] {
    f.Write(og.header, size_t(og.header_len));
    f.Write(og.body, size_t(og.body_len));
  };
  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  while (ogg_stream_flush(&os, &og) != 0) writePage();

  const size_t chunk = 1024;
  size_t pos = 0;
  bool eos = false, ended = false;
  while (!eos) {
    const size_t n = std::min(chunk, b.samples.size() - pos);
    if (n == 0) {
      if (ended) {  // everything is out: push the last page even without its end flag
        while (ogg_stream_flush(&os, &og) != 0) writePage();
        break;
      }
      // A zero count tells the encoder that the input has ended; the loop below then drains what
      // it still holds.
      vorbis_analysis_wrote(&vd, 0);
      ended = true;
    } else {
      float** in = vorbis_analysis_buffer(&vd, int(n));
      std::copy(b.samples.begin() + long(pos), b.samples.begin() + long(pos + n), in[0]);
      vorbis_analysis_wrote(&vd, int(n));
      pos += n;
    }
    // The encoder gathers samples until a block is full, so a chunk may yield no block or several.
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &og) != 0) {
          writePage();
          if (ogg_page_eos(&og)) eos = true;
        }
      }
    }
  }
  // Torn down in reverse: the block and DSP state refer to vi, so vi goes last.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  f.Commit();
}

}  // namespace sfx
