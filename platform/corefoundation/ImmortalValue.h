// A value made in place on first use and never destroyed: the tables of the
// immortal constants live in one, so that the constants stay reachable (and
// usable from other static destructors) until the process ends.
#pragma once

#include <new>
#include <utility>

template <typename T> class ImmortalValue {
public:
  template <typename... Args> explicit ImmortalValue(Args&&... args) {
    new (&value_) T(std::forward<Args>(args)...);
  }
  ~ImmortalValue() {}
  ImmortalValue(const ImmortalValue&) = delete;
  ImmortalValue& operator=(const ImmortalValue&) = delete;

  T& operator*() { return value_; }
  T* operator->() { return &value_; }

private:
  // A member of an anonymous union is constructed and destroyed only when
  // asked: nothing ever destroys it.
  union {
    T value_;
  };
};
