// The framework's exceptions. They are thrown only where the framework itself
// would raise one: nil objects, bad indexes and types, missing functions.
#pragma once

#include <stdexcept>
#include <string>

class RuntimeException : public std::runtime_error {
public:
  explicit RuntimeException(const std::string& message = "", int errorNumber = 0)
      : std::runtime_error(message), ErrorNumber(errorNumber) {}
  std::string Message() const { return what(); }
  int ErrorNumber;
};

#define PD_DECLARE_EXCEPTION(Name)                                                                \
  class Name : public RuntimeException {                                                          \
  public:                                                                                         \
    explicit Name(const std::string& message = #Name, int errorNumber = 0)                        \
        : RuntimeException(message, errorNumber) {}                                               \
  };

PD_DECLARE_EXCEPTION(NilObjectException)
PD_DECLARE_EXCEPTION(OutOfBoundsException)
PD_DECLARE_EXCEPTION(TypeMismatchException)
PD_DECLARE_EXCEPTION(KeyNotFoundException)
PD_DECLARE_EXCEPTION(FunctionNotFoundException)
PD_DECLARE_EXCEPTION(UnsupportedFormatException)
PD_DECLARE_EXCEPTION(UnsupportedOperationException)
PD_DECLARE_EXCEPTION(InvalidArgumentException)
PD_DECLARE_EXCEPTION(IOException)
PD_DECLARE_EXCEPTION(ObjCException)

#undef PD_DECLARE_EXCEPTION

// Throws NilObjectException when p is empty; returns p's target otherwise.
template <typename P> auto& Deref(const P& p, const char* what = "NilObjectException") {
  if (!p) throw NilObjectException(what);
  return *p;
}
