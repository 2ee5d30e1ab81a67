// What the crop tool needs of the editor that runs it: the crop command that
// ends a pass, the document's changed mark and the preview control the
// palette stands below. The main window installs itself; without one the
// tool still works on its document and processor.
#pragma once

class QWidget;

class ICropHost {
public:
  virtual ~ICropHost() = default;
  // Turns cropping off (and on): the editor's crop command.
  virtual void CropMethod() = 0;
  virtual void SetDirty(bool dirty) = 0;
  // The editor's preview control; nil when there is none.
  virtual QWidget* MyDisplay() = 0;

  static ICropHost* Installed() { return installed(); }
  static void Install(ICropHost* host) { installed() = host; }

private:
  static ICropHost*& installed() {
    static ICropHost* host = nullptr;
    return host;
  }
};
