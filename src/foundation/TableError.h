#pragma once
// The error of a configuration resource that cannot be used: a table or the configuration file
// that is missing or malformed. The message names the resource and, when one applies, the line
// (counted from 1, as an editor shows it).

#include <stdexcept>
#include <string>

class TableError : public std::runtime_error {
 public:
  TableError(std::string resource, int line, const std::string& message)
      : std::runtime_error(line > 0 ? resource + " line " + std::to_string(line) + ": " + message
                                    : resource + ": " + message),
        resource_(std::move(resource)),
        line_(line) {}

  // The resource path ("Data/GameObj", "Data/Config").
  const std::string& resource() const { return resource_; }
  // The line of the fault, from 1; 0 when the fault is not on one line (a missing file).
  int line() const { return line_; }

 private:
  std::string resource_;
  int line_;
};
