/*
 * Turns command-line words into the china flag: ParseWindowOptions walks the arguments and hands
 * the edition's value to ParseEdition.
 */
#include "Edition.h"

bool ParseEdition(const std::string& name, bool& china, std::string& error) {
  if (name != "global" && name != "china") {
    error = "--edition is global or china";
    return false;
  }
  china = name == "china";
  return true;
}

bool ParseWindowOptions(int argc, char** argv, BootOptions& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a != "--edition") {
      error = "unknown option " + a;
      return false;
    }
    if (i + 1 >= argc) {
      error = a + " needs a value";
      return false;
    }
    // Stepping i here consumes the value. A repeated option is accepted and the last one wins.
    if (!ParseEdition(argv[++i], out.china, error)) return false;
  }
  return true;
}
