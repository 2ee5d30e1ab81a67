// Posts one photo with a status text to Twitter: an OAuth 1.0 log-in by PIN,
// read from the service's page in the log-in view (never typed), the token
// record kept between runs and checked with the service before use, and a
// signed multipart post. The window shows only while one of the service's
// pages must be seen. GUI thread only.
#pragma once

#include "sharing/LoginControls.h"
#include "sharing/oAuthClass.h"
#include "sharing/simpleUploader.h"

class twitterUploader : public simpleUploader {
  Q_OBJECT
public:
  twitterUploader();

  Service UploaderService() const override { return Service::Twitter; }
  void keyChainID(const std::string& name) override { myAuthSocket.keyChainID = name; }

  oAuthClass myAuthSocket;
  LoginControls login;
  QTimer authenticateTimer;

protected:
  void Event_AuthenticationBegin() override;
  std::string Event_serviceName() override { return "Twitter"; }
  void Event_getRequestToken() override;
  void Event_startPhotoUpload() override;

private:
  void HTMLViewer1_documentComplete();
  void myAuthSocket_receivedRequestToken();
  void handleWebPageResponse_Action();
  void authenticateTimer_Action();
  void postPhotoThread_Run();
};
