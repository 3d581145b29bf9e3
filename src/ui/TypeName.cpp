/*
 * Asks the C++ ABI library for the readable name and returns the mangled one if that fails.
 */
#include "ui/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

std::string DemangleTypeName(const char* mangled) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}
