// One call into a plug-in: the object arguments are held for the call, a
// returned picture's one reference becomes the caller's, and an exception
// the call raised is passed on after the arguments are let go.
#pragma once

#include <memory>
#include <vector>

#include "platform/framework/PluginServices.h"

class PluginCall {
public:
  PluginCall() { PluginServices::ClearPendingException(); }
  ~PluginCall() { drop(); }
  PluginCall(const PluginCall&) = delete;
  PluginCall& operator=(const PluginCall&) = delete;

  PDObject Hold(const ObjectRef& object) {
    PDObject h = PluginServices::Retain(object);
    if (h)
      held_.push_back(h);
    return h;
  }

  // The result as the caller's own object (nil for none or another type).
  template <typename T> std::shared_ptr<T> Result(PDObject result) {
    ObjectRef object = PluginServices::Adopt(result);
    Finish();
    return std::dynamic_pointer_cast<T>(object);
  }
  template <typename V> V Value(V v) {
    Finish();
    return v;
  }
  void Finish() {
    drop();
    PluginServices::RethrowPendingException();
  }

private:
  void drop() {
    for (PDObject h : held_)
      PluginServices::Release(h);
    held_.clear();
  }
  std::vector<PDObject> held_;
};
