#pragma once
// A row of "GameGuide" as the hint panel shows it: the demonstration template "Number" (an
// index into the panel's templates) and the clips "Animation", the language keys "Explain" and
// the seconds "ATime" of its cycle, each a list separated by "|".
//
// ReadHintRow checks the row before the panel opens: a missing row, a "Number" that is not a
// whole number naming one of the `templates` templates, or a time that is not a positive
// decimal number (read without the locale: "1.5") is an error and no panel opens. Lists of
// unequal length are cut to the shortest.

#include <string>
#include <vector>

class ConfigTable;

struct HintRow {
  bool ok = false;
  std::string error;  // one line, when not ok
  int Number = 0;
  std::vector<std::string> ANames;
  std::vector<std::string> Explains;
  std::vector<float> ATimes;
};

HintRow ReadHintRow(const ConfigTable& table, int level, size_t templates);
