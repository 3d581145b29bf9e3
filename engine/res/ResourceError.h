#pragma once
// The error of a resource that cannot be loaded: missing, unreadable or malformed. The message
// always names the resource path; for JSON also the line and column of the fault.

#include <stdexcept>
#include <string>

namespace engine {

class ResourceError : public std::runtime_error {
 public:
  ResourceError(std::string path, const std::string& message)
      : std::runtime_error(message), path_(std::move(path)) {}
  // The resource path ("Prefabs/UI/PlayUI") or file the error is about.
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace engine
