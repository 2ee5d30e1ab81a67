// One call into a plug-in: the object arguments are held for the call, a
// returned picture's one reference becomes the caller's, and an exception
// the call raised is passed on after the arguments are let go.
#pragma once

#include <memory>
#include <type_traits>
#include <vector>

#include "platform/framework/Picture.h"
#include "platform/framework/PluginServices.h"

class PluginCall {
public:
  PluginCall() { PluginServices::ClearPendingException(); }
  ~PluginCall() { drop(); }
  PluginCall(const PluginCall&) = delete;
  PluginCall& operator=(const PluginCall&) = delete;

  // entry(arguments) for an entry that returns a picture, which the caller owns.
  template <typename F, typename... A> static PictureRef ForPicture(F entry, const A&... args) {
    PluginCall call;
    PDObject result = entry(call.pass(args)...);
    return call.Result<Picture>(result);
  }
  // entry(arguments) for an entry that returns a plain value or nothing.
  template <typename F, typename... A> static auto Run(F entry, const A&... args) {
    PluginCall call;
    if constexpr (std::is_void_v<decltype(entry(call.pass(args)...))>) {
      entry(call.pass(args)...);
      call.Finish();
    } else {
      auto v = entry(call.pass(args)...);
      call.Finish();
      return v;
    }
  }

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
  void Finish() {
    drop();
    PluginServices::RethrowPendingException();
  }

private:
  template <typename T> struct IsObjectRef : std::false_type {};
  template <typename T> struct IsObjectRef<std::shared_ptr<T>> : std::is_base_of<::Object, T> {};

  // Objects go as held handles, everything else as it is.
  template <typename A> auto pass(const A& a) {
    if constexpr (IsObjectRef<A>::value)
      return Hold(a);
    else
      return a;
  }
  void drop() {
    for (PDObject h : held_)
      PluginServices::Release(h);
    held_.clear();
  }
  std::vector<PDObject> held_;
};
