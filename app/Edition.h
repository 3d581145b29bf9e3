#pragma once
// The edition named on a command line, shared by the window program and the driver.

#include <string>

#include "Boot.h"

// "global" or "china": true, with china set; anything else: false and error says what is taken.
bool ParseEdition(const std::string& name, bool& china, std::string& error);

// The window program's command line. It takes one option, --edition global|china; anything
// else is refused with error set.
bool ParseWindowOptions(int argc, char** argv, BootOptions& out, std::string& error);
