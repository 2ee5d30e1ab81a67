// A folder on a disk that fails as a full one (with room for a new folder,
// as tmpfs has, or without, as a full ext4 disk), a read-only one or one the
// user may not write does: a small disk (tmpfs) mounted over the folder in
// this thread's own mount namespace, or, for no permission, the write
// permission of the folder and of every folder in it taken away (and, for
// root, the rights that pass over it dropped for this thread). Spoil() turns the disk bad once the
// test has put what it needs on it; the destructor undoes everything. Without the rights to mount,
// Available() is false and Why() says so, for GTEST_SKIP.
#pragma once

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <linux/capability.h>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

class ScratchDisk {
public:
  enum Kind { Full, ReadOnly, NoPermission, FullToTheLastFolder };
  // Each kind with the words a message gives for it, first the one that needs
  // no rights to mount.
  struct Case {
    Kind kind;
    const char* why;
  };
  static constexpr Case kCases[] = {{NoPermission, "you do not have permission"},
                                    {Full, "there is no space left on the disk"},
                                    {ReadOnly, "the disk is read-only"}};

  // folder: an empty folder of the test's own.
  ScratchDisk(std::string folder, Kind kind) : folder_(std::move(folder)), kind_(kind) {
    if (kind_ == NoPermission)
      return;
    static thread_local bool ownNamespace = false;
    if (!ownNamespace) {
      if (::unshare(CLONE_NEWNS) != 0 ||
          ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        why_ = std::string("no mount namespace of its own: ") + std::strerror(errno);
        return;
      }
      ownNamespace = true;
    }
    // Few entries, so that filling them is quick.
    const char* options =
        kind_ == FullToTheLastFolder ? "size=1m,nr_inodes=64,mode=0755" : "size=1m,mode=0755";
    if (::mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options) != 0) {
      why_ = std::string("cannot mount a small disk: ") + std::strerror(errno);
      return;
    }
    mounted_ = true;
  }
  ~ScratchDisk() {
    if (droppedRights_)
      setRights(savedRights_);
    if (kind_ == NoPermission && spoilt_)
      folders([](const std::string& f) { ::chmod(f.c_str(), 0755); });
    if (mounted_)
      ::umount2(folder_.c_str(), MNT_DETACH);
  }
  ScratchDisk(const ScratchDisk&) = delete;
  ScratchDisk& operator=(const ScratchDisk&) = delete;

  bool Available() const { return kind_ == NoPermission || mounted_; }
  const std::string& Why() const { return why_; }

  // Fills the disk to its last block (and entry), makes it read-only, or
  // takes the permission to write in the folder away.
  bool Spoil() {
    spoilt_ = true;
    switch (kind_) {
    case FullToTheLastFolder: {
      for (int n = 0;; ++n) {
        const int fd = ::open((folder_ + "/.entry" + std::to_string(n)).c_str(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
          break;
        ::close(fd);
      }
      if (errno != ENOSPC)
        return false;
      // The last block too, in the first entry.
      const int fd = ::open((folder_ + "/.entry0").c_str(), O_WRONLY | O_CLOEXEC);
      if (fd < 0)
        return false;
      static const char block[4096] = {};
      while (::write(fd, block, sizeof block) > 0) {
      }
      ::close(fd);
      return true;
    }
    case Full: {
      const int fd = ::open((folder_ + "/.filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
      if (fd < 0)
        return false;
      static const char block[4096] = {};
      while (::write(fd, block, sizeof block) > 0) {
      }
      const bool full = errno == ENOSPC;
      // What is left below a block.
      while (::write(fd, block, 1) > 0) {
      }
      ::close(fd);
      return full;
    }
    case ReadOnly:
      return ::mount(nullptr, folder_.c_str(), nullptr,
                     MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
    case NoPermission:
      if (::chmod(folder_.c_str(), 0555) != 0)
        return false;
      folders([](const std::string& f) { ::chmod(f.c_str(), 0555); });
      if (::geteuid() == 0) {
        // Root writes anywhere: this thread gives up the rights that let it.
        if (!getRights(savedRights_))
          return false;
        __user_cap_data_struct dropped[2] = {savedRights_[0], savedRights_[1]};
        for (int right : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
          dropped[right / 32].effective &= ~(1u << (right % 32));
        droppedRights_ = setRights(dropped);
        return droppedRights_;
      }
      return true;
    }
    return false;
  }

private:
  // Calls change with the folder and each folder in it, deepest first.
  template <typename Change> void folders(Change change) {
    std::error_code ec;
    std::vector<std::string> found{folder_};
    for (std::filesystem::recursive_directory_iterator it(folder_, ec), end; !ec && it != end;
         it.increment(ec))
      if (it->is_directory(ec) && !it->is_symlink(ec))
        found.push_back(it->path().string());
    for (auto f = found.rbegin(); f != found.rend(); ++f)
      change(*f);
  }
  static bool getRights(__user_cap_data_struct* data) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capget, &header, data) == 0;
  }
  static bool setRights(__user_cap_data_struct* data) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capset, &header, data) == 0;
  }

  std::string folder_;
  Kind kind_;
  std::string why_;
  bool mounted_ = false;
  bool spoilt_ = false;
  bool droppedRights_ = false;
  __user_cap_data_struct savedRights_[2] = {};
};
