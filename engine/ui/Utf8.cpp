#include "engine/ui/Utf8.h"

namespace engine {

size_t Utf8::Next(std::string_view s, size_t i, char32_t* cp) {
  const size_t n = s.size();
  if (i >= n) {
    *cp = kReplacement;
    return n;
  }
  const unsigned char b = static_cast<unsigned char>(s[i]);
  if (b < 0x80) {
    *cp = b;
    return i + 1;
  }
  int need;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the first continuation byte
  char32_t value;
  if (b >= 0xC2 && b <= 0xDF) {
    need = 1;
    value = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    need = 2;
    value = b & 0x0F;
    if (b == 0xE0) lo = 0xA0;  // no overlong forms
    if (b == 0xED) hi = 0x9F;  // no surrogates
  } else if (b >= 0xF0 && b <= 0xF4) {
    need = 3;
    value = b & 0x07;
    if (b == 0xF0) lo = 0x90;  // no overlong forms
    if (b == 0xF4) hi = 0x8F;  // nothing past U+10FFFF
  } else {
    *cp = kReplacement;  // continuation byte, C0, C1 or F5..FF
    return i + 1;
  }
  size_t j = i + 1;
  for (int k = 0; k < need; ++k, ++j) {
    if (j >= n) {
      *cp = kReplacement;
      return j;
    }
    const unsigned char c = static_cast<unsigned char>(s[j]);
    const unsigned char min = k == 0 ? lo : 0x80, max = k == 0 ? hi : 0xBF;
    if (c < min || c > max) {
      *cp = kReplacement;  // the valid prefix is one bad part; `c` starts the next
      return j;
    }
    value = (value << 6) | (c & 0x3F);
  }
  *cp = value;
  return j;
}

std::u32string Utf8::Decode(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    char32_t cp;
    i = Next(text, i, &cp);
    out.push_back(cp);
  }
  return out;
}

void Utf8::Append(std::string& out, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
  if (cp < 0x80) {
    out.push_back(char(cp));
  } else if (cp < 0x800) {
    out.push_back(char(0xC0 | (cp >> 6)));
    out.push_back(char(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(char(0xE0 | (cp >> 12)));
    out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(char(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(char(0xF0 | (cp >> 18)));
    out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(char(0x80 | (cp & 0x3F)));
  }
}

std::string Utf8::Encode(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t cp : text) Append(out, cp);
  return out;
}

size_t Utf8::Previous(std::string_view text, size_t pos) {
  if (pos > text.size()) pos = text.size();
  if (pos == 0) return 0;
  // Step back over at most three continuation bytes, then check that decoding from there
  // really ends at `pos`; otherwise the byte before `pos` is a part of its own.
  size_t start = pos - 1;
  for (int k = 0; k < 3 && start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80;
       ++k)
    --start;
  char32_t cp;
  if (Next(text, start, &cp) == pos) return start;
  // Walk forward from the earliest candidate to find the part that ends at `pos`.
  size_t i = start;
  while (i < pos) {
    size_t next = Next(text, i, &cp);
    if (next >= pos) return i;
    i = next;
  }
  return pos - 1;
}

size_t Utf8::Length(std::string_view text) {
  size_t count = 0;
  char32_t cp;
  for (size_t i = 0; i < text.size(); ++count) i = Next(text, i, &cp);
  return count;
}

}  // namespace engine
