/*
 * Answers questions about mounted volumes and ejects them, through a Backend that tests can
 * replace. The system backend takes mount points, names and sizes from QStorageInfo and stat, and
 * asks UDisks2 over the system bus about the hardware. That path runs from the mount root to its
 * block object, and from there to the drive object. The bus calls block the calling thread until
 * they are answered or time out. The only shared state is the installed backend, guarded by a
 * mutex.
 */
#include "platform/shell/Volumes.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <QVariantMap>
#include <mutex>
#include <set>
#include <sys/stat.h>

namespace Volumes {
namespace {

const char kService[] = "org.freedesktop.UDisks2";
const char kManagerPath[] = "/org/freedesktop/UDisks2/Manager";
// Block and Filesystem are two interfaces of the same block object; the drive is an object of its
// own, found through the block's Drive property.
const char kBlock[] = "org.freedesktop.UDisks2.Block";
const char kDrive[] = "org.freedesktop.UDisks2.Drive";
const char kFilesystem[] = "org.freedesktop.UDisks2.Filesystem";

// Names are matched whole, so a type mounted through FUSE needs its own "fuse." entry. A type not
// listed counts as local, and Params then asks UDisks2 about it.
bool isRemoteType(const QByteArray& type) {
  static const std::set<std::string> kRemote = {
      "nfs",   "nfs4",       "cifs", "smb3",      "smbfs",       "sshfs", "fuse.sshfs",
      "9p",    "afpfs",      "ceph", "glusterfs", "fuse.davfs2", "davfs", "fuse.gvfsd-fuse",
      "ncpfs", "fuse.rclone"};
  return kRemote.count(type.toStdString()) > 0;
}

// The nearest folder of path that exists, so a file about to be made has a volume.
QString existingAncestor(const std::string& path) {
  QFileInfo info(QString::fromStdString(path));
  QString p = info.absoluteFilePath();
  while (!p.isEmpty() && !QFileInfo::exists(p)) {
    const QString up = QFileInfo(p).path();
    // The parent of "/" is "/" itself, so the climb has to stop here.
    if (up == p)
      break;
    p = up;
  }
  return p;
}

// The UDisks2 object of the block device mounted at root; "" when there is
// none. notRunning tells that no UDisks2 answers on this system.
QString blockObject(const QStorageInfo& storage, bool& notRunning, QString& failure) {
  QDBusConnection bus = QDBusConnection::systemBus();
  // Callers rely on the two kinds of failure: notRunning means there is no service to ask, while
  // otherwise failure says why the device was not found. Without a bus connection failure keeps
  // the text the caller put in it.
  notRunning = !bus.isConnected();
  if (notRunning)
    return {};
  QDBusMessage call = QDBusMessage::createMethodCall(
      kService, kManagerPath, "org.freedesktop.UDisks2.Manager", "ResolveDevice");
  call << QVariantMap{{"path", QString::fromLocal8Bit(storage.device())}} << QVariantMap();
  QDBusReply<QList<QDBusObjectPath>> found = bus.call(call, QDBus::Block, 10000);
  if (!found.isValid()) {
    const QDBusError::ErrorType e = found.error().type();
    notRunning = e == QDBusError::ServiceUnknown || e == QDBusError::NoServer ||
                 e == QDBusError::Disconnected;
    failure = found.error().message();
    return {};
  }
  if (found.value().isEmpty()) {
    failure = "no UDisks2 device";
    return {};
  }
  // Several objects may match one device; the first is used.
  return found.value().front().path();
}

QString driveObject(const QString& block) {
  QDBusInterface props(kService, block, kBlock, QDBusConnection::systemBus());
  const QVariant drive = props.property("Drive");
  // UDisks2 gives "/" for a block device that belongs to no drive. That is turned into an empty
  // string, so callers need one test for both this and a property that could not be read.
  const QString path = drive.value<QDBusObjectPath>().path();
  return path == "/" ? QString() : path;
}

class SystemBackend final : public Backend {
public:
  std::vector<std::string> MountedRoots() override {
    // The system's own file systems, which hold nothing of the user's.
    static const std::set<std::string> kNotVolumes = {"proc", "tmpfs", "overlay", "squashfs"};
    // The root is put in first and skipped in the loop, so it is listed exactly once, even when
    // its own type is one of those left out, as with an overlay root.
    std::vector<std::string> out{"/"};
    for (const QStorageInfo& s : QStorageInfo::mountedVolumes()) {
      if (!s.isValid() || !s.isReady() || kNotVolumes.count(s.fileSystemType().toStdString()))
        continue;
      const std::string root = s.rootPath().toStdString();
      if (root != "/")
        out.push_back(root);
    }
    return out;
  }

  std::string RootOf(const std::string& path) override {
    const QString p = existingAncestor(path);
    if (p.isEmpty())
      return {};
    // For a file yet to be made this is the volume of the nearest folder that exists, the one it
    // would be written to.
    QStorageInfo s(p);
    return s.isValid() ? s.rootPath().toStdString() : std::string();
  }

  Facts Query(const std::string& root) override {
    Facts f;
    QStorageInfo s{QString::fromStdString(root)};
    struct stat st {};
    // known is set only once both sources have answered, so a caller can tell a failed query from
    // a volume with no space.
    if (!s.isValid() || ::stat(root.c_str(), &st) != 0)
      return f;
    f.known = true;
    f.name = s.displayName().toStdString();
    f.capacity = static_cast<double>(s.bytesTotal());
    f.available = static_cast<double>(s.bytesAvailable());
    // Folds the 64-bit device number into 32 bits by mixing the upper half into the lower. Device
    // 8:1 is 0x801 with an empty upper half, so it stays 2049.
    f.deviceNumber = static_cast<int32_t>(static_cast<uint64_t>(st.st_dev) ^
                                          (static_cast<uint64_t>(st.st_dev) >> 32));
    return f;
  }

  Parameters Params(const std::string& root) override {
    Parameters p;
    QStorageInfo s{QString::fromStdString(root)};
    if (!s.isValid())
      return p;
    // ok speaks for the volume alone. The later returns leave it true, and a missing UDisks2 or
    // drive only leaves ejectable and model at their defaults.
    p.ok = true;
    p.remote = isRemoteType(s.fileSystemType());
    // A network volume has no local block device, so the bus is not asked.
    if (p.remote)
      return p;
    bool notRunning = false;
    QString failure;
    const QString block = blockObject(s, notRunning, failure);
    if (block.isEmpty())
      return p;
    const QString drive = driveObject(block);
    if (drive.isEmpty())
      return p;
    QDBusInterface d(kService, drive, kDrive, QDBusConnection::systemBus());
    // Any one of the three flags is enough here, while Eject sends the drive command only when
    // Ejectable itself is set.
    p.ejectable = d.property("Ejectable").toBool() || d.property("Removable").toBool() ||
                  d.property("MediaRemovable").toBool();
    p.model = d.property("Model").toString().toStdString();
    return p;
  }

  // Gives kEjected, kBusy or -1, and fills detail only with -1. The order matters: the file system
  // is unmounted first, and the drive is touched only after that has succeeded.
  int Eject(const std::string& root, std::string& detail) override {
    QStorageInfo s{QString::fromStdString(root)};
    bool notRunning = false;
    // This text stands when the root is not a valid volume, since blockObject is then not called.
    QString failure = "no such volume";
    const QString block = s.isValid() ? blockObject(s, notRunning, failure) : QString();
    if (block.isEmpty()) {
      // Without UDisks2 nothing here can let go of the volume.
      if (notRunning)
        return kBusy;
      detail = failure.toStdString();
      return -1;
    }
    QDBusInterface fs(kService, block, kFilesystem, QDBusConnection::systemBus());
    fs.setTimeout(120000); // unmounting writes back what is cached
    QDBusMessage unmounted = fs.call("Unmount", QVariantMap());
    if (unmounted.type() == QDBusMessage::ErrorMessage) {
      const QString name = unmounted.errorName();
      // UDisks2 error names are long and dotted, so only the ending is compared. Busy is kept
      // apart from other errors because the user can close files and try again.
      if (name.endsWith(".DeviceBusy"))
        return kBusy;
      detail = (name + ": " + unmounted.errorMessage()).toStdString();
      return -1;
    }
    const QString drive = driveObject(block);
    if (!drive.isEmpty()) {
      QDBusInterface d(kService, drive, kDrive, QDBusConnection::systemBus());
      if (d.property("Ejectable").toBool())
        d.call("Eject", QVariantMap()); // the volume is already unmounted
    }
    // Reached also when there is no drive or it cannot eject: a successful unmount is what counts.
    return kEjected;
  }
};

// Guards the installed pointer only, not the calls made on a backend.
std::mutex lock;
std::shared_ptr<Backend>& installed() {
  static std::shared_ptr<Backend> b;
  return b;
}

} // namespace

Backend& Current() {
  std::lock_guard<std::mutex> g(lock);
  // Made on the first call and kept until the program ends. The reference returned outlives the
  // lock, so an installed backend must not be replaced while a caller still uses it.
  static SystemBackend system;
  return installed() ? *installed() : system;
}

// Passing null brings the system backend back.
void SetBackendForTesting(std::shared_ptr<Backend> backend) {
  std::lock_guard<std::mutex> g(lock);
  installed() = std::move(backend);
}

} // namespace Volumes
