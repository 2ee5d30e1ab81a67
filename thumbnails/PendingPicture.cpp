#include "thumbnails/PendingPicture.h"

PendingPicture::PendingPicture(QObject* receiver, PictureRequests& requests)
    : receiver_(receiver), requests_(requests) {}

PendingPicture::~PendingPicture() {
  Cancel();
}

void PendingPicture::Ask(PictureRequests::Request request, PictureRequests::Done done) {
  Cancel();
  // The ticket is known only once Ask returns; an answer comes later, on the
  // GUI thread, through the event loop.
  auto ticket = std::make_shared<PictureRequests::Ticket>(0);
  *ticket = requests_.Ask(std::move(request), receiver_,
                          [this, ticket, done = std::move(done)](PictureRequests::Answer& a) {
                            if (ticket_ == *ticket)
                              ticket_ = 0;
                            done(a);
                          });
  ticket_ = *ticket;
}

void PendingPicture::Cancel() {
  if (ticket_ != 0)
    requests_.Cancel(ticket_);
  ticket_ = 0;
}
