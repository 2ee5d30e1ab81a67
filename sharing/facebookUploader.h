// Posts one photo with a message to Facebook: the service's own log-in dialog
// in the log-in view (OAuth 2.0 implicit grant, the token read from the
// fragment of the success page's address), then a multipart post to the
// Graph API. The token lives only in this window. GUI thread only.
#pragma once

#include "sharing/LoginControls.h"
#include "sharing/simpleUploader.h"

class facebookUploader : public simpleUploader {
  Q_OBJECT
public:
  facebookUploader();

  Service UploaderService() const override { return Service::Facebook; }

  LoginControls login;

protected:
  void Event_AuthenticationBegin() override;
  std::string Event_serviceName() override { return "Facebook"; }
  void Event_startPhotoUpload() override;

private:
  void handleWebPageResponse_Action();
  void postPhotoThread_Run();
  std::string authToken;
};
