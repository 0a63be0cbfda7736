#pragma once
// An exclusive lock on a folder, held between copies of the program that read, change and
// write a file of that folder in one step (such as a running counter). The lock is the
// operating system's on the folder itself: it leaves no file behind and dies with its holder.

#include <QString>

class TFolderLock {
public:
    // Waits up to `waitMs` for the lock; Locked() says whether it was had.
    explicit TFolderLock(const QString& folder, int waitMs = 10000);
    ~TFolderLock();
    TFolderLock(const TFolderLock&) = delete;
    TFolderLock& operator=(const TFolderLock&) = delete;

    bool Locked() const { return locked_; }
    // The folder cannot be opened or its file system locks nothing: there is no one to wait for.
    bool Unsupported() const { return unsupported_; }

private:
    int fd_ = -1;
    bool locked_ = false;
    bool unsupported_ = false;
};
