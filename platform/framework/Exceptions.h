// The framework's exceptions. They are thrown only where the framework itself
// would raise one: nil objects, bad indexes and types, missing functions.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

class RuntimeException : public std::runtime_error {
public:
  // Records the call stack of the place that makes it.
  explicit RuntimeException(const std::string& message = "", int errorNumber = 0);
  ~RuntimeException() override;
  std::string Message() const { return what(); }
  int ErrorNumber;
  // One text per frame of the recorded stack, innermost first (entry 0 is the
  // function that made the exception): the demangled name and the offset into
  // it, else the module and the offset into that.
  virtual std::vector<std::string> Stack() const;

private:
  std::vector<void*> frames_;
};

#define PD_DECLARE_EXCEPTION(Name)                                                                 \
  class Name : public RuntimeException {                                                           \
  public:                                                                                          \
    explicit Name(const std::string& message = #Name, int errorNumber = 0)                         \
        : RuntimeException(message, errorNumber) {}                                                \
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
  if (!p)
    throw NilObjectException(what);
  return *p;
}
