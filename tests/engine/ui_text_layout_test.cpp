// Text below the component: UTF-8 decoding, font chains and their fallback, line breaking and
// rich-text markup.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/res/ResourceError.h"
#include "engine/res/Resources.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"

using namespace engine;

namespace {

// The expected strings below list code points in braces, so this one needs a short name. A bad
// part of the input must come out as exactly one of these.
constexpr char32_t R = Utf8::kReplacement;

// ---- UTF-8 ---------------------------------------------------------------------------------

TEST(Utf8Test, DecodesValidTextAndReplacesEachBadPartOnce) {
  struct Case {
    const char* name;
    // Held as a std::string and not a char pointer, so that the last case can carry a NUL in the
    // middle with its length of 3 given explicitly.
    std::string bytes;
    std::u32string want;
  };
  // A sequence that starts well and is cut off counts as one bad part: E4 B8 at the end gives a
  // single R. Bytes that can't belong together count one by one: ED A0 80 gives three, because A0
  // may not follow ED. Some literals are split in two because a hex escape would otherwise swallow
  // a following letter such as "b".
  const Case cases[] = {
      {"ascii", "Play", U"Play"},
      {"two, three and four bytes", "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x8D\x8E",
       U"\u00E9\u4E2D\U0001F34E"},
      {"stray continuation",
       "a\x80"
       "b",
       {U'a', R, U'b'}},
      {"overlong two-byte slash", "\xC0\xAF", {R, R}},
      {"overlong three-byte", "\xE0\x80\x80", {R, R, R}},
      {"surrogate", "\xED\xA0\x80", {R, R, R}},
      {"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
      {"F5 and FF lead bytes", "\xF5\xFF", {R, R}},
      {"cut short at the end", "ab\xE4\xB8", {U'a', U'b', R}},
      {"cut short before ASCII",
       "\xE4\xB8"
       "A",
       {R, U'A'}},
      {"four-byte cut after three",
       "\xF0\x9F\x8D"
       "x",
       {R, U'x'}},
      {"NUL is a character", std::string("a\0b", 3), {U'a', 0, U'b'}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8::Decode(c.bytes), c.want) << c.name;
    // Length has to agree with Decode on broken text too, so it counts replacements as characters:
    // "ab" plus a cut sequence is 3, though it takes 4 bytes.
    EXPECT_EQ(Utf8::Length(c.bytes), c.want.size()) << c.name;
  }
}

TEST(Utf8Test, EncodeRoundTripsAndPreviousWalksTheSameParts) {
  // Holds sequences of one, two, three and four bytes, so the round trip passes through each
  // encoded length.
  const std::string valid = "A\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x8D\x8E z";
  EXPECT_EQ(Utf8::Encode(Utf8::Decode(valid)), valid);
  // A surrogate and a value past U+10FFFF have no UTF-8 form. Each is written as the three bytes
  // of U+FFFD, so the output stays well formed.
  EXPECT_EQ(Utf8::Encode(std::u32string{0xD800, 0x110000}), "\xEF\xBF\xBD\xEF\xBF\xBD");

  // Stepping back from the end finds exactly the starts that stepping forward finds, valid
  // and broken text alike.
  for (const std::string& s : {valid, std::string("a\x80\xE4\xB8\xC3\xA9\xF0\x9F\x8D\x80\x80!")}) {
    std::vector<size_t> forward;
    char32_t cp;
    // Next returns the index where the following part starts. In the broken string the parts start
    // at 0, 1, 2, 4, 6, 10 and 11: the cut E4 B8 is one part, and the extra 80 after the four-byte
    // character is a part of its own.
    for (size_t i = 0; i < s.size(); i = Utf8::Next(s, i, &cp)) forward.push_back(i);
    std::vector<size_t> backward;
    for (size_t i = s.size(); i > 0;) {
      i = Utf8::Previous(s, i);
      // Inserting at the front turns the backward walk into ascending order, so the two lists can
      // be compared directly.
      backward.insert(backward.begin(), i);
    }
    EXPECT_EQ(backward, forward);
  }
}

// ---- fonts ---------------------------------------------------------------------------------

class FontTest : public ::testing::Test {
 protected:
  // The log is shared by the whole process. Emptying it here means that the lines a test takes
  // come from that test alone.
  void SetUp() override {
    Log::SetEcho(false);
    Log::Clear();
  }
  void TearDown() override {
    // One test adds a temporary root and deletes its directory. Dropping the added roots here
    // keeps later tests from searching it.
    Resources::ResetRoots();
    Log::Clear();
  }
};

TEST_F(FontTest, LatinFirstChainTakesCjkAndHangulFromTheNextFace) {
  auto font = Font::Load("Fonts/DejaVuSans");
  ASSERT_EQ(font->faceCount(), 2u);
  EXPECT_NE(font->faceFile(0).find("DejaVuSans.ttf"), std::string::npos) << font->faceFile(0);
  EXPECT_NE(font->faceFile(1).find("wqy-microhei.ttc"), std::string::npos) << font->faceFile(1);
  struct Case {
    char32_t cp;
    int face;
  };
  for (Case c : {Case{U'A', 0}, Case{U'\u00E9', 0}, Case{U'\u0416', 0} /* Cyrillic */,
                 Case{U'\u03A9', 0} /* Greek */, Case{U'\u4E2D', 1}, Case{U'\u3042', 1},
                 Case{U'\u30AB', 1}, Case{U'\uD55C', 1}}) {
    // Fallback picks the same position in the chain for both styles, even for the second face,
    // which has no bold file of its own.
    EXPECT_EQ(font->FaceFor(c.cp, FontStyle::Normal), c.face) << std::hex << uint32_t(c.cp);
    EXPECT_EQ(font->FaceFor(c.cp, FontStyle::Bold), c.face) << std::hex << uint32_t(c.cp);
  }
  // Nothing has it: the primary face draws its missing-glyph box.
  EXPECT_FALSE(font->HasGlyph(0x10FFFD));
  // The answer is face 0 and not a "none" value, so a caller gets a face to draw with even when
  // HasGlyph is false.
  EXPECT_EQ(font->FaceFor(0x10FFFD, FontStyle::Normal), 0);
  EXPECT_EQ(Font::Default()->faceCount(), 2u);
}

TEST_F(FontTest, BoldUsesTheBoldFileWhereThereIsOne) {
  auto font = Font::Load("Fonts/DejaVuSans");
  SizedFace* regular = font->Face(0, 30, FontStyle::Normal);
  SizedFace* bold = font->Face(0, 30, FontStyle::Bold);
  SizedFace* cjkBold = font->Face(1, 30, FontStyle::Bold);
  ASSERT_TRUE(regular && bold && cjkBold);
  // Different sources mean that different font files were opened, which a synthetic bold of the
  // regular file would not give.
  EXPECT_NE(regular->source, bold->source);
  EXPECT_NE(FontLibrary::SourceFile(bold->source).find("DejaVuSans-Bold"), std::string::npos);
  EXPECT_EQ(bold->style & FontLibrary::kStyleBold, 0);     // a real bold face, not emboldened
  EXPECT_NE(cjkBold->style & FontLibrary::kStyleBold, 0);  // no bold file: emboldened
  EXPECT_GT(FontLibrary::Glyph(bold, U'W').advance, FontLibrary::Glyph(regular, U'W').advance);
}

TEST_F(FontTest, MissingFontThrowsOrIsNothingAndADefinitionFileOrdersTheChain) {
  // A font that isn't there is an ordinary answer for TryLoad: null, and nothing in the log. A
  // definition that exists but can't be used is treated differently further down, where it leaves
  // one line.
  EXPECT_EQ(Font::TryLoad("Fonts/NoSuchFont"), nullptr);
  EXPECT_TRUE(Log::TakeLines().empty());
  try {
    Font::Load("Fonts/NoSuchFont");
    // FAIL leaves the test by returning, so the catch below sees only what Load throws.
    FAIL() << "no error";
  } catch (const ResourceError& e) {
    EXPECT_EQ(e.path(), "Fonts/NoSuchFont");
    EXPECT_NE(std::string(e.what()).find("Fonts/NoSuchFont"), std::string::npos);
  }

  namespace fs = std::filesystem;
  // The process id keeps test processes that run at the same time out of each other's directory.
  fs::path root = fs::temp_directory_path() / ("fruvelle_font_" + std::to_string(getpid()));
  fs::create_directories(root / "Fonts");
  // The unnamed stream closes at the end of the statement, so the whole file is on disk before
  // anything loads it.
  std::ofstream(root / "Fonts" / "HanFirst.json")
      << R"({"faces": ["Fonts/wqy-microhei", "Fonts/DejaVuSans"]})";
  std::ofstream(root / "Fonts" / "Broken.json") << R"({"faces": 3})";
  // Only the two definitions are in this directory. The faces that HanFirst names have to be found
  // elsewhere, so the added root must work alongside the usual lookup.
  Resources::AddRoot(root.string());

  auto han = Font::TryLoad("Fonts/HanFirst");
  ASSERT_NE(han, nullptr);
  ASSERT_EQ(han->faceCount(), 2u);
  EXPECT_NE(han->faceFile(0).find("wqy-microhei"), std::string::npos);
  EXPECT_EQ(han->FaceFor(U'A', FontStyle::Normal), 0);  // WenQuanYi has Latin too
  EXPECT_EQ(han->FaceFor(U'\u4E2D', FontStyle::Normal), 0);
  // Compares the pointers: a second load of the same path hands back the same Font object.
  EXPECT_EQ(Font::TryLoad("Fonts/HanFirst"), han);  // kept by path

  EXPECT_EQ(Font::TryLoad("Fonts/Broken"), nullptr);
  auto lines = Log::TakeLines();
  // One line in all, so the successful loads of HanFirst above must have logged nothing either.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Fonts/Broken"), std::string::npos) << lines[0];
  fs::remove_all(root);
}

// ---- line breaking -------------------------------------------------------------------------

class LayoutTest : public ::testing::Test {
 protected:
  // Builds a layout with rich text on, so a "<" in the text may be read as markup. Callers that
  // want the natural width pass wrap as false, and the wrap width of 0 then doesn't matter. The
  // settings take a raw font pointer; the fixture's shared pointer keeps that font alive during
  // the test.
  TextLayout Lay(std::u32string_view text, float wrapWidth, bool wrap = true, int px = 30) {
    TextLayout layout;
    TextLayoutSettings s;
    s.font = font.get();
    s.pixelSize = px;
    s.wrap = wrap;
    s.wrapWidth = wrapWidth;
    layout.Build(TextLayout::Characters(text, true, FontStyle::Normal), s);
    return layout;
  }
  // The characters of each line, from the glyphs laid on it.
  static std::vector<std::u32string> Lines(const TextLayout& layout) {
    std::vector<std::u32string> out;
    for (const LaidLine& line : layout.lines()) {
      std::u32string s;
      // Lines don't own their glyphs: each is a range in the layout's one glyph array. Spaces
      // leave no glyph there, so they are missing from the result, and an empty line gives an
      // empty string.
      for (size_t i = line.firstGlyph; i < line.firstGlyph + line.glyphCount; ++i)
        s.push_back(layout.glyphs()[i].glyph->cp);
      out.push_back(s);
    }
    return out;
  }
  std::shared_ptr<Font> font = Font::Default();
};

TEST_F(LayoutTest, WordsWrapAtSpacesAndEveryLineFits) {
  const std::u32string text = U"Match three fruits of one kind to clear them from the board";
  TextLayout one = Lay(text, 0, false);
  ASSERT_EQ(one.lineCount(), 1u);
  const float full = one.width();
  for (float width : {full / 2, full / 3, full / 5}) {
    TextLayout wrapped = Lay(text, width);
    // Only a lower bound, because breaking between words leaves unused room at line ends: at half
    // the width there must be at least 2 lines, and there may be more.
    EXPECT_GE(wrapped.lineCount(), size_t(full / width)) << width;
    std::u32string joined;
    for (const std::u32string& line : Lines(wrapped)) joined += line;
    std::u32string noSpaces;
    for (char32_t c : text)
      if (c != U' ') noSpaces.push_back(c);
    EXPECT_EQ(joined, noSpaces) << "every glyph is laid once, in order";
    // The small allowance covers float rounding in the summed advances.
    for (const LaidLine& line : wrapped.lines()) EXPECT_LE(line.width, width + 0.01f);
    EXPECT_FALSE(wrapped.cutWord());
    // Whole words only: each line is a run of complete words.
    std::vector<std::u32string> words;
    for (size_t a = 0; a < text.size();) {
      size_t b = text.find(U' ', a);
      if (b == std::u32string::npos) b = text.size();
      words.push_back(text.substr(a, b - a));
      a = b + 1;
    }
    // Runs on from line to line and isn't reset, so the words must also come in their original
    // order. If "fruits" were split after "fru", the inner loop would still add all six letters
    // and the comparison with the three on the line would fail.
    size_t w = 0;
    for (const std::u32string& line : Lines(wrapped)) {
      std::u32string run;
      while (w < words.size() && run.size() < line.size()) run += words[w++];
      EXPECT_EQ(run, line) << "a word was split at width " << width;
    }
  }
  EXPECT_GT(Lay(text, full / 3).height(), Lay(text, full / 2).height());
}

TEST_F(LayoutTest, BreakPointsFollowSpacesHyphensLineBreaksAndCutsOverlongWords) {
  struct Case {
    const char* name;
    std::u32string text;
    float widthInChars;  // wrap width as a multiple of the advance of "0"
    std::vector<std::u32string> lines;
  };
  // At 5 digits wide, "000 000" needs six digits and a space, so each group gets its own line. Ten
  // digits at a width of 4 are cut into 4, 4 and 2. With a width of 3, the five spaces in the
  // middle would not fit, yet they neither widen the first line nor open a line of their own.
  const Case cases[] = {
      {"explicit breaks, an empty line kept", U"ab\ncd\n\ne", 100, {U"ab", U"cd", U"", U"e"}},
      {"carriage return ignored", U"ab\r\ncd", 100, {U"ab", U"cd"}},
      {"space breaks", U"000 000 000", 5, {U"000", U"000", U"000"}},
      {"inner hyphen breaks after it", U"0000-0000", 6, {U"0000-", U"0000"}},
      {"overlong word is cut", U"0000000000", 4, {U"0000", U"0000", U"00"}},
      {"spaces hang past the edge", U"000     000", 3, {U"000", U"000"}},
      {"zero width space breaks", U"000\u200B000", 4, {U"000", U"000"}},
  };
  // Measured on the same face, size and style that Lay uses, so the widths of the cases are true
  // multiples of what the layout adds up.
  const float digit = float(FontLibrary::Glyph(font->Face(0, 30, FontStyle::Normal), U'0').advance);
  for (const Case& c : cases) {
    // The extra pixel keeps a line that fits exactly from breaking through rounding, and is far
    // too little for another digit.
    TextLayout layout = Lay(c.text, digit * c.widthInChars + 1);
    EXPECT_EQ(Lines(layout), c.lines) << c.name;
  }
  EXPECT_TRUE(Lay(U"0000000000", digit * 4 + 1).cutWord());
  // Empty text has no line at all, unlike the empty line between two line breaks above, which is
  // kept.
  EXPECT_EQ(Lay(U"", 100).lineCount(), 0u);
  EXPECT_EQ(Lay(U"", 100).height(), 0);
}

TEST_F(LayoutTest, CjkBreaksBetweenCharactersButNotBeforeClosingPunctuation) {
  // Chinese, Japanese and Korean without spaces.
  const std::u32string texts[] = {
      U"\u6D88\u9664\u4E09\u4E2A\u76F8\u540C\u7684\u6C34\u679C\uFF0C\u8D62\u5F97\u66F4\u591A"
      U"\u7684\u91D1\u5E01\u3002\u518D\u6765\u4E00\u5C40\uFF01",
      U"\u540C\u3058\u30D5\u30EB\u30FC\u30C4\u3092\u4E09\u3064\u305D\u308D\u3048\u3066\u6D88"
      U"\u305D\u3046\u3002\u3082\u3063\u3068\u904A\u307C\u3046\uFF01",
      U"\uAC19\uC740\uACFC\uC77C\uC138\uAC1C\uB97C\uB9DE\uCD94\uC5B4\uC81C\uAC70\uD558\uC138"
      U"\uC694\u3002\uD55C\uBC88\uB354\uFF01",
  };
  for (const std::u32string& text : texts) {
    const float full = Lay(text, 0, false).width();
    // With nine parts, the 23 characters of the first text have room for only about two a line, so
    // breaks are bound to fall next to the punctuation.
    for (int parts = 2; parts <= 9; ++parts) {
      TextLayout layout = Lay(text, full / float(parts));
      EXPECT_GE(layout.lineCount(), size_t(parts));
      // Breaking between two ideographs is an ordinary break, not the emergency cut that cutWord
      // reports.
      EXPECT_FALSE(layout.cutWord());
      std::u32string joined;
      for (const std::u32string& line : Lines(layout)) {
        // Must stop the test, because front() on an empty string is undefined.
        ASSERT_FALSE(line.empty());
        EXPECT_FALSE(TextLayout::NoLineStart(line.front()))
            << "line starts with U+" << std::hex << uint32_t(line.front());
        joined += line;
      }
      // These texts have no spaces, so the laid glyphs must give back the complete text.
      EXPECT_EQ(joined, text);
      for (const LaidLine& line : layout.lines())
        EXPECT_LE(line.width, full / float(parts) + 0.01f);
    }
  }
}

TEST_F(LayoutTest, FallbackGlyphsSitOnTheSameBaselineWithTheirOwnShapes) {
  TextLayout layout = Lay(U"A\u4E2D\u56FD", 0, false);
  ASSERT_EQ(layout.glyphs().size(), 3u);
  GlyphInfo* latin = layout.glyphs()[0].glyph;
  GlyphInfo* zhong = layout.glyphs()[1].glyph;
  GlyphInfo* guo = layout.glyphs()[2].glyph;
  EXPECT_NE(latin->face->source, zhong->face->source);
  EXPECT_EQ(zhong->face->source, guo->face->source);
  // Rendering them shows two different ideographs, not two missing-glyph boxes.
  ASSERT_GE(FontLibrary::Place({latin, zhong, guo}), 0);
  // Place has to come before this: the ink and coverage compared here are the rendered pictures.
  ASSERT_TRUE(zhong->hasInk() && guo->hasInk());
  EXPECT_NE(zhong->coverage, guo->coverage);
  // About the height of a capital, standing on the baseline.
  EXPECT_GT(zhong->bearingY, latin->bearingY / 2);
  // bearingY is the top of the picture above the baseline, so subtracting the height gives its
  // bottom edge. That edge must lie below the middle of the capital, or the ideograph would float
  // above the line.
  EXPECT_LT(zhong->bearingY - zhong->height, latin->bearingY / 2);
  EXPECT_LT(layout.glyphs()[0].x, layout.glyphs()[1].x);
}

// ---- markup --------------------------------------------------------------------------------

TEST(TextMarkupTest, RichTagsSetStyleAndColourAndOtherTextStaysAsWritten) {
  struct Case {
    const char* name;
    std::u32string text;
    std::u32string shown;
  };
  // A tag is either understood and removed whole, or left whole as text: a colour with bad digits
  // stays visible with its brackets. Closing tags with nothing to close are removed as well.
  const Case cases[] = {
      {"bold and colour", U"<b>A</b><color=#ff0000>B</color>C", U"ABC"},
      {"names and quotes", U"<color=red>A</color><color=\"#00ff0080\">B</color>", U"AB"},
      {"size read, not applied", U"<size=40>Big</size>", U"Big"},
      {"unknown tag shown", U"<x>A", U"<x>A"},
      {"bad colour shown", U"<color=#zz0000>A", U"<color=#zz0000>A"},
      {"unclosed bracket shown", U"a < b", U"a < b"},
      {"stray closing tags vanish", U"</b></color>A", U"A"},
      {"uppercase tags", U"<B>A</B>", U"A"},
  };
  for (const Case& c : cases) {
    std::u32string shown;
    for (const TextChar& tc : TextLayout::Characters(c.text, true, FontStyle::Normal))
      shown.push_back(tc.cp);
    EXPECT_EQ(shown, c.shown) << c.name;
    std::u32string plain;
    for (const TextChar& tc : TextLayout::Characters(c.text, false, FontStyle::Normal))
      plain.push_back(tc.cp);
    EXPECT_EQ(plain, c.text) << c.name << ": without rich text nothing is read";
  }

  // Four characters remain once the tags are gone. The italic part sits inside the colour, which
  // shows that closing or opening one kind of tag leaves the other kind in force.
  auto chars = TextLayout::Characters(U"<b>A</b><color=#ff000080>B<i>C</i></color>D", true,
                                      FontStyle::Normal);
  ASSERT_EQ(chars.size(), 4u);
  EXPECT_EQ(chars[0].style, FontStyle::Bold);
  EXPECT_FALSE(chars[0].tinted);
  EXPECT_TRUE(chars[1].tinted);
  // The last two of the eight digits are the alpha: hexadecimal 80 is 128.
  EXPECT_EQ(chars[1].tint, Color::FromBytes(255, 0, 0, 128));
  EXPECT_EQ(chars[2].style, FontStyle::Italic);
  EXPECT_TRUE(chars[2].tinted);
  // Both tags are closed by now, so D is back to the style passed in and takes no colour of its
  // own.
  EXPECT_EQ(chars[3].style, FontStyle::Normal);
  EXPECT_FALSE(chars[3].tinted);
  // A bold label stays bold inside and outside tags.
  for (const TextChar& tc : TextLayout::Characters(U"A<i>B</i>", true, FontStyle::Bold))
    EXPECT_TRUE(tc.style == FontStyle::Bold || tc.style == FontStyle::BoldAndItalic);
}

}  // namespace
