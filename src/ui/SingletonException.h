#pragma once

#include <stdexcept>
#include <string>

// Raised when a second instance of a single-instance class is constructed.
class SingletonException : public std::exception {
 public:
  explicit SingletonException(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};
