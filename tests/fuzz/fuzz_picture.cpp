// A picture file read on first use (Texture::LoadFileOnUse): a PNG header of at most the
// largest side gives the size, the decode on first use gives exactly that many pixels or none
// (a file that broke), never a crash; anything else is refused before decoding. Pictures that
// claim more than a million pixels (the game's largest has 0.92 million) are only sized, not
// decoded: a small input can inflate to a picture of the largest size, which takes a while to
// decode under the sanitizers, and every input must be quick.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "FuzzSupport.h"
#include "engine/render/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  static const std::string path = "/tmp/fruvelle-fuzz-picture-" + std::to_string(::getpid());
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  } else {
    return 0;
  }
  std::string error;
  auto texture = engine::Texture::LoadFileOnUse(path, &error);
  if (!texture) {
    fuzz::Expect(!error.empty(), "a picture that does not load says why");
  } else {
    const size_t w = size_t(texture->width()), h = size_t(texture->height());
    fuzz::Expect(w > 0 && h > 0 && w <= engine::Texture::kMaxSide && h <= engine::Texture::kMaxSide,
                 "a loaded picture has a size of at most the largest side");
    if (w * h <= 1'000'000) {
      const size_t n = texture->pixels().size();
      fuzz::Expect(n == 0 || n == w * h, "the pixels match the size the header gave");
      (void)texture->PixelAt(int(w) - 1, int(h) - 1);
    }
  }
  fuzz::DropLog();
  return 0;
}
