// Mounted volumes: the list the file system has, their sizes and kind, and
// ejecting through UDisks2 over the system bus. A backend behind one
// interface lets tests stand in for the system's volumes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Volumes {

struct Facts {
  bool known = false; // false: the system gave nothing; every number is 0
  std::string name;
  double capacity = 0;  // bytes
  double available = 0; // bytes free for the user
  // Empty when not known: Linux file systems give only the inodes in use, files
  // and folders together, and no call counts either apart.
  std::optional<int64_t> fileCount;
  std::optional<int64_t> directoryCount;
  int32_t deviceNumber = 0; // the volume's device, folded into 32 bits
};

struct Parameters {
  bool ok = false; // false: the query failed
  bool remote = false;
  bool ejectable = false; // the medium or drive can be removed
  std::string model;      // the drive's model, "" when unknown
};

// Eject results, the codes the callers test.
inline constexpr int kEjected = 0;
inline constexpr int kBusy = -47;

class Backend {
public:
  virtual ~Backend() = default;
  // Root paths of the mounted volumes, the start-up volume ("/") first.
  virtual std::vector<std::string> MountedRoots() = 0;
  // Root of the volume that holds path (or would hold it); "" when none.
  virtual std::string RootOf(const std::string& path) = 0;
  virtual Facts Query(const std::string& root) = 0;
  virtual Parameters Params(const std::string& root) = 0;
  // kEjected, kBusy, or another code with its reason in detail.
  virtual int Eject(const std::string& root, std::string& detail) = 0;
};

// The backend in use: the system's unless a test put another in place.
Backend& Current();
// Replaces the backend (tests); nil restores the system's.
void SetBackendForTesting(std::shared_ptr<Backend> backend);

} // namespace Volumes
