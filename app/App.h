// The application object. So far it holds only what other subsystems read
// of it: the user's details as loaded from the preferences, and the text
// that names the program and its version in what it makes.
#pragma once

#include <string>

class App {
public:
  // The one application object of the process.
  static App& Instance();

  std::string usersFullName;
  std::string usersContactLink;
  std::string usersCopyright;
  std::string usersEmailApp;
  bool userTagImages = false;

  // The program's name, "/", its short version, "(", its build number and ")".
  static std::string CreatedWithString();

  // Makes the application's services reachable from the folders below it
  // (IApplication): the first step of start-up.
  static void InstallServices();
};
