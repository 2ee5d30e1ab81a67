// The one picture a window waits for at a time, asked of PictureRequests:
// asking again gives up the read before, and so do Cancel and the holder's
// end (a window's close), so that a read nobody waits for ends with its
// helper. GUI thread only.
#pragma once

#include <QObject>

#include "thumbnails/PictureRequests.h"

class PendingPicture {
public:
  // The answers go to receiver (the holder, a window): none arrives once it is gone.
  explicit PendingPicture(QObject* receiver, PictureRequests& requests = PictureRequests::Shared());
  ~PendingPicture();
  PendingPicture(const PendingPicture&) = delete;
  PendingPicture& operator=(const PendingPicture&) = delete;

  // Gives up the read under way, then asks; done runs with the answer unless
  // something else is asked or cancelled first.
  void Ask(PictureRequests::Request request, PictureRequests::Done done);
  // Gives up the read under way: its done never runs.
  void Cancel();
  // Whether a picture is asked for and not answered yet.
  bool Waiting() const { return ticket_ != 0; }

private:
  QObject* receiver_;
  PictureRequests& requests_;
  PictureRequests::Ticket ticket_ = 0;
};
