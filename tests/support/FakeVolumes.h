// Mounted volumes as a test lists them: root paths in order, each with a name.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/shell/Volumes.h"

class FakeVolumes : public Volumes::Backend {
public:
  std::vector<std::string> roots;
  std::map<std::string, std::string> names;
  std::vector<std::string> MountedRoots() override { return roots; }
  std::string RootOf(const std::string& path) override {
    std::string best;
    for (const std::string& r : roots)
      if (path.rfind(r, 0) == 0 && r.size() > best.size())
        best = r;
    return best;
  }
  Volumes::Facts Query(const std::string& root) override {
    Volumes::Facts f;
    f.known = true;
    f.name = names[root];
    return f;
  }
  Volumes::Parameters Params(const std::string&) override { return {}; }
  int Eject(const std::string&, std::string&) override { return Volumes::kEjected; }
};
