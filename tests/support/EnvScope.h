// Sets an environment variable for the lifetime of the object and puts back
// what it was (or unsets it) afterwards.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

class EnvScope {
public:
  EnvScope(const char* name, const std::string& value) : name_(name) {
    if (const char* v = std::getenv(name))
      old_ = v;
    ::setenv(name, value.c_str(), 1);
  }
  ~EnvScope() {
    if (old_)
      ::setenv(name_.c_str(), old_->c_str(), 1);
    else
      ::unsetenv(name_.c_str());
  }
  EnvScope(const EnvScope&) = delete;
  EnvScope& operator=(const EnvScope&) = delete;

private:
  std::string name_;
  std::optional<std::string> old_;
};
