// One HTTP request of the sharing services: method, address, headers, plain
// parameters and multipart form fields, sent by Execute through libcurl (no
// tool and no command line, so no token or text is ever an argument) and
// answered with the reply and its kind. One object per request; it stays
// alive until its reply is in, whoever else lets go of it. GUI thread only.
#pragma once

#include <QJsonObject>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/framework/FolderItem.h"

// Form-encoded pairs by name; a later pair of a name replaces an earlier one.
using FormFields = std::map<std::string, std::string>;

// One element of an XML reply: its name, attributes, text and child elements.
struct XmlElement {
  std::string name;
  std::map<std::string, std::string> attributes;
  std::string text;
  std::vector<XmlElement> children;
  std::string Attribute(const std::string& key) const;
};

class CURL;
using CURLRef = std::shared_ptr<CURL>;

class CURL : public std::enable_shared_from_this<CURL> {
public:
  enum : int32_t { kOther = 0, kJSON = 1, kXML = 2, kHTML = 3, kOAuth = 4 };

  struct FormField {
    std::string name;
    std::string text;
    FolderItemRef file; // a file field when set
  };

  virtual ~CURL() = default;

  std::string Method;
  std::string URL;
  std::vector<std::pair<std::string, std::string>> Header;
  std::vector<std::pair<std::string, std::string>> Data;
  std::vector<FormField> formData;
  bool verbose = false;
  // Kept for the callers' sake: every transfer runs on the GUI loop either way.
  bool ASynchronous = false;
  std::string result;
  int32_t resultType = kOther;
  // The HTTP status of the reply (0 when none came), and why the transfer
  // failed in plain words ("" when it did not): for the callers' messages.
  long httpStatus = 0;
  std::string failure;
  // The request never reached the service (no network library, an address
  // refused, no connection made): nothing of it was sent.
  bool notSent = false;
  // "curl" and the request's options as text, every value masked: debug text only.
  std::string command;

  virtual void addHeader(const std::string& name, const std::string& value);
  virtual void addData(const std::string& name, const std::string& value);
  // Starts the request; done runs on the GUI loop once result and resultType
  // hold the reply (empty for a failed transfer or a refused address).
  virtual void Execute(std::function<void()> done);
  virtual void addFile(const std::string& name, const FolderItemRef& file);
  virtual void addFormData(const std::string& name, const std::string& value);
  // The reply's JSON object; nullopt when it is no JSON object.
  virtual std::optional<QJsonObject> JSONResult() const;
  // The reply's root element; nullopt when it is not well-formed XML.
  virtual std::optional<XmlElement> XMLResult() const;
  virtual FormFields oAuthResult() const;

  bool Running() const { return running_; }

  // Why the last reply is no answer the caller can use, as a sentence that
  // names the service: the transfer's failure, the HTTP status, or what kind
  // of text came instead.
  std::string Problem(const std::string& service) const;
  // Whether the request certainly did nothing: it was never sent, or the
  // service answered with an error status; an empty or unreadable reply, or a
  // transfer that broke off, leaves it open.
  bool Refused() const { return notSent || (failure.empty() && httpStatus >= 400); }

  // The reply kind of a text.
  static int32_t Classify(const std::string& reply);
  // Form-encoded pairs of a text, or of the query of an address (the part
  // between its first "?" and the next); names are decoded when asked.
  static FormFields ParseFormFields(const std::string& text, bool decodeNames = true);
  // Whether the transport may send to the address: https, or http on loopback.
  static bool AddressAllowed(const std::string& url);

private:
  void buildCommand();
  bool running_ = false;
};
