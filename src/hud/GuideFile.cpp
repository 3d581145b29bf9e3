/*
 * Turns the JSON text of a level tutorial into checked step records, and reports what is wrong
 * with it as a one-line message. ReadGuideStep parses the whole text anew for the one step asked
 * for, so no state is kept between calls; ReadGuideFile repeats it until the list ends or a step
 * fails. The helpers throw Fault with the bare reason, and ReadGuideStep catches it and puts the
 * file and step in front.
 */
#include "hud/GuideFile.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

// Carries only the reason; file and step are added where it is caught, so the helpers need not
// know them.
struct Fault {
  std::string what;
};

// An integer given as a JSON number (a float only when it is whole) or as its decimal text.
bool ToInt(const Json& v, int& out) {
  if (v.is_number_integer()) {
    // Read wide first, so that 3000000000 is refused instead of being narrowed to some other int.
    const auto wide = v.get<long long>();
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
      return false;
    out = int(wide);
    return true;
  }
  if (v.is_number_float()) {
    const double d = v.get<double>();
    // 1e2 arrives as a float and is taken as 100, while 2.5 is refused. The range test must come
    // before the cast, since converting an out-of-range double to int is undefined.
    if (!std::isfinite(d) || d != std::floor(d) || d < std::numeric_limits<int>::min() ||
        d > std::numeric_limits<int>::max())
      return false;
    out = int(d);
    return true;
  }
  if (v.is_string()) return GuideInteger(v.get_ref<const std::string&>(), out);
  return false;
}

int IntAt(const Json& obj, const char* key) {
  auto it = obj.find(key);
  if (it == obj.end()) throw Fault{std::string("no \"") + key + "\""};
  int value = 0;
  if (!ToInt(*it, value)) throw Fault{std::string("\"") + key + "\" is not an integer"};
  return value;
}

std::string TextAt(const Json& obj, const char* key) {
  auto it = obj.find(key);
  if (it == obj.end()) throw Fault{std::string("no \"") + key + "\""};
  if (!it->is_string()) throw Fault{std::string("\"") + key + "\" is not a text"};
  return it->get<std::string>();
}

// Null or an empty array skips the size checks and gives an empty grid. Anything else must match
// the board exactly, so a non-empty grid can be indexed by board row and column.
std::vector<std::vector<std::string>> Marks(const Json& step, int width, int height) {
  auto it = step.find("guideCandy");
  if (it == step.end()) throw Fault{"no \"guideCandy\""};
  if (it->is_null()) return {};
  if (!it->is_array()) throw Fault{"\"guideCandy\" is not an array"};
  if (it->empty()) return {};
  if (int(it->size()) != height)
    throw Fault{"\"guideCandy\" has " + std::to_string(it->size()) + " rows, the board " +
                std::to_string(height)};
  std::vector<std::vector<std::string>> grid(size_t(height),
                                             std::vector<std::string>(size_t(width), "0"));
  for (int k = 0; k < height; ++k) {
    const Json& row = (*it)[size_t(k)];
    if (!row.is_array() || int(row.size()) != width)
      throw Fault{"\"guideCandy\" row " + std::to_string(k + 1) + " is not " +
                  std::to_string(width) + " cells wide"};
    for (int j = 0; j < width; ++j) {
      int value = 0;
      if (!ToInt(row[size_t(j)], value))
        throw Fault{"\"guideCandy\" row " + std::to_string(k + 1) + " cell " +
                    std::to_string(j + 1) + " is not an integer"};
      // With height 9, file row 0 lands in grid row 8. Writing the parsed value back as text also
      // evens out spellings: "02" becomes "2" and so matches the text comparison in
      // CheckGuidedPair.
      grid[size_t(height - 1 - k)][size_t(j)] = std::to_string(value);
    }
  }
  return grid;
}

// A guided swap needs exactly two neighbouring cells marked 2.
void CheckGuidedPair(const GuideStep& s) {
  std::vector<std::pair<int, int>> cells;
  for (size_t r = 0; r < s.GuideObj.size(); ++r)
    for (size_t c = 0; c < s.GuideObj[r].size(); ++c)
      if (s.GuideObj[r][c] == "2") cells.emplace_back(int(r), int(c));
  if (cells.size() != 2)
    throw Fault{"a guided swap needs two cells marked 2, not " + std::to_string(cells.size())};
  // The distances add up to 1 only for cells sharing a side: (3,4) and (4,4) give 1 + 0, a
  // diagonal pair gives 1 + 1 and is refused.
  const int dr = std::abs(cells[0].first - cells[1].first);
  const int dc = std::abs(cells[0].second - cells[1].second);
  if (dr + dc != 1) throw Fault{"the two cells marked 2 are not neighbours"};
}

Json Parse(std::string_view text) {
  // The last argument turns parser exceptions off; bad text comes back as a discarded value
  // instead.
  Json root = Json::parse(text.begin(), text.end(), nullptr, false);
  if (root.is_discarded()) throw Fault{"not valid JSON"};
  if (!root.is_object()) throw Fault{"not a JSON object"};
  return root;
}

GuideStep StepOf(const Json& root, int step, int width, int height) {
  auto list = root.find("guideList");
  if (list == root.end() || !list->is_object()) throw Fault{"no \"guideList\" object"};
  const std::string key = "Setp" + std::to_string(step);
  auto it = list->find(key);
  if (it == list->end() || !it->is_object()) throw Fault{"no \"" + key + "\""};
  const Json& obj = *it;
  GuideStep s;
  s.BtnText = TextAt(obj, "BtnText");
  s.sText = TextAt(obj, "sText");
  s.sTextPosX = IntAt(obj, "sTextPosX");
  s.sTextPosY = IntAt(obj, "sTextPosY");
  s.SpecialUI = TextAt(obj, "SpecialUI");
  s.isguideCandyContr = IntAt(obj, "isguideCandyContr");
  s.GuideObj = Marks(obj, width, height);
  // Other values of isguideCandyContr leave the number and place of the 2 marks unchecked.
  if (s.isguideCandyContr == 1) CheckGuidedPair(s);
  return s;
}

std::string Where(std::string_view file, int step) {
  std::string w = "tutorial ";
  w += file;
  if (step > 0) w += " step " + std::to_string(step);
  return w + ": ";
}

}  // namespace

bool GuideInteger(std::string_view text, int& value) {
  if (text.empty()) return false;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (*first == '+') return false;
  int v = 0;
  // from_chars skips no blanks and stops at the first foreign character, so " 7" fails at once and
  // "7a" fails on end != last. Overflow sets error. The result goes through v, which leaves the
  // caller's value untouched on failure.
  const auto [end, error] = std::from_chars(first, last, v);
  if (error != std::errc() || end != last) return false;
  value = v;
  return true;
}

std::string GuideFilePath(int level) {
  return "Data/guide/lv" + std::to_string(level);
}

GuideStepRead ReadGuideStep(std::string_view text, int step, int width, int height,
                            std::string_view file) {
  GuideStepRead out;
  int stage = 0;  // 0: the root, 1: the step
  try {
    const Json root = Parse(text);
    out.count = IntAt(root, "guideListCount");
    // With a count of 3, step 3 is still read and step 4 is finished. A count larger than the list
    // ends in an error at the first absent step.
    if (out.count < step) {
      out.result = GuideStepRead::Result::Finished;
      return out;
    }
    stage = 1;
    out.step = StepOf(root, step, width, height);
    out.result = GuideStepRead::Result::Step;
  } catch (const Fault& f) {
    out.result = GuideStepRead::Result::Error;
    out.error = Where(file, stage ? step : 0) + f.what;
  }
  return out;
}

GuideFileRead ReadGuideFile(std::string_view text, int width, int height, std::string_view file) {
  GuideFileRead out;
  for (int step = 1; step < 100; ++step) {
    GuideStepRead r = ReadGuideStep(text, step, width, height, file);
    if (r.result == GuideStepRead::Result::Finished) return out;
    if (r.result == GuideStepRead::Result::Error) {
      // The steps read before the fault stay in out.steps, so a caller has to look at error as
      // well.
      out.error = r.error;
      return out;
    }
    out.steps.push_back(std::move(r.step));
  }
  return out;
}
