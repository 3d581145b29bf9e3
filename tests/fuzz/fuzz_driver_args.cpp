// The driver's command line and script lines: options parse or give a message; a script line
// splits into words that the rest of the line agrees with, and every registered usage line gives
// an argument limit without fault.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "app/Driver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  const std::string_view in = fuzz::Text(data, size);

  // Options: the input cut at NUL bytes is the argument vector.
  std::vector<std::string> words{"fruvelle-driver"};
  for (size_t start = 0; start <= in.size();) {
    const size_t at = in.find('\0', start);
    words.emplace_back(
        in.substr(start, at == std::string_view::npos ? in.size() - start : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  DriverOptions options;
  std::string error;
  if (!Driver::ParseOptions(int(argv.size() - 1), argv.data(), options, error))
    fuzz::Expect(!error.empty(), "refused options without a message");

  // A script line.
  DriverArgs args(in);
  for (size_t i = 0; i < args.size(); ++i) {
    fuzz::Expect(!args[i].empty(), "an empty argument");
    fuzz::Expect(args.rest(i).rfind(args[i], 0) == 0,
                 "the rest of the line does not start with its word");
    try {
      (void)args.Int(i);
    } catch (const DriverError&) {
    }
    try {
      (void)args.Number(i);
    } catch (const DriverError&) {
    }
  }
  try {
    (void)args[args.size()];
    fuzz::Broken("an argument past the end");
  } catch (const DriverError&) {
  }
  // The line as a usage, and the line against a usage of its own words.
  (void)Driver::MaxArguments(in, args);
  (void)Driver::MaxArguments("prefs get KEY | set KEY TYPE VALUE... | dump", args);
  return 0;
}
