#pragma once

#include <string>
#include <typeinfo>

// The readable, fully qualified name of a type ("UIManager", "engine::Camera").
std::string DemangleTypeName(const char* mangled);

template <typename T>
std::string TypeName() {
  return DemangleTypeName(typeid(T).name());
}
