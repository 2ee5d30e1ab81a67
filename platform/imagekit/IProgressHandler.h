// The kit's progress interface: long operations tell their handler how far
// they are, as (done, total).
#pragma once

#include <cstdint>
#include <memory>

#include "platform/framework/Object.h"

class IProgressHandler : public Object {
public:
  virtual void OnProgress(int32_t done, int32_t total) = 0;
};

using IProgressHandlerRef = std::shared_ptr<IProgressHandler>;
