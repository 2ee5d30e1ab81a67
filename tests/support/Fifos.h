// FIFOs made by a test, for the places a reader or writer of the program's
// own files must neither wait on nor replace. Header only (Qt Core).
#pragma once

#include <QFile>
#include <QString>
#include <sys/stat.h>

// A FIFO at path; false when it cannot be made.
inline bool MakeFifo(const QString& path) {
  return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// Whether path (links followed) is a FIFO.
inline bool IsFifo(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

// The two places of a file in folder that are FIFOs: fifoName itself, and
// linkName, a link to a FIFO beside them; false when they cannot be made.
inline bool MakeFifoPlaces(const QString& folder, const QString& fifoName,
                           const QString& linkName) {
  return MakeFifo(folder + "/" + fifoName) && MakeFifo(folder + "/pipe") &&
         QFile::link(folder + "/pipe", folder + "/" + linkName);
}
