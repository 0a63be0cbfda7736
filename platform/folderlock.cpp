/*
 * Takes an exclusive advisory flock on a folder's directory descriptor, retrying without blocking
 * every half millisecond until the wait expires; the destructor unlocks and closes. An open
 * failure, or any flock error other than would-block or interrupt, marks the lock unsupported.
 */
#include "platform/folderlock.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

TFolderLock::TFolderLock(const QString& folder, int waitMs) {
    const QByteArray path = QFile::encodeName(folder);
    fd_ = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
        unsupported_ = true;
        return;
    }
    // Polled rather than blocking, so a holder that never lets go (a stopped copy) cannot hang
    // this one.
    const QDeadlineTimer deadline(waitMs);
    while (true) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            locked_ = true;
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            unsupported_ = true;
            return;
        }
        // With waitMs zero the deadline has already passed, so only one attempt is made; on
        // timeout locked_ stays false and the open descriptor is left for the destructor.
        if (deadline.hasExpired()) return;
        QThread::usleep(500);
    }
}

TFolderLock::~TFolderLock() {
    if (fd_ < 0) return;
    if (locked_) ::flock(fd_, LOCK_UN);
    ::close(fd_);
}
