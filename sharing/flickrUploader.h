// Posts one photo with its title and description to Flickr: checks a kept
// log-in with "flickr.test.login", else logs in with OAuth 1.0 in the log-in
// view (the verifier read from the address a page of the service led to),
// keeps the new log-in, and posts a signed multipart upload; the share
// window receives the photo's edit page. GUI thread only.
#pragma once

#include "sharing/LoginControls.h"
#include "sharing/oAuthClass.h"
#include "sharing/simpleUploader.h"

class flickrUploader : public simpleUploader {
  Q_OBJECT
public:
  flickrUploader();

  Service UploaderService() const override { return Service::Flickr; }
  void keyChainID(const std::string& name) override { myAuthSocket.keyChainID = name; }

  oAuthClass myAuthSocket;
  LoginControls login;

protected:
  void Event_AuthenticationBegin() override;
  std::string Event_serviceName() override { return "Flickr"; }
  void Event_getRequestToken() override;
  void Event_startPhotoUpload() override;

private:
  void authenticate_Run();
  void handleWebPageResponse_Action();
  void postPhotoThread_Run();
};
