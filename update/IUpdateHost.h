// What the software update needs of the application shell, which sets its
// host at start-up (UpdateWindow::SetHost). GUI thread only.
#pragma once

#include <cstdint>

class IUpdateHost {
public:
  virtual ~IUpdateHost() = default;
  // The running build number, which a signed update must exceed.
  virtual int32_t NonReleaseVersion() const = 0;
  // Quits the program normally, offering to save changed documents first.
  virtual void QuitOfferingToSave() = 0;
};
