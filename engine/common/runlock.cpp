#include "common/runlock.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/paths.h"
#include "common/workfolder.h"

namespace vorm {

namespace {

// The process that holds a lock on the file `fd` is opened on, as the
// system's table of locks shows it; 0 when it cannot be told.  Nothing is
// written into the lock file, which may be a user's file under that name.
long lock_holder(int fd) {
    struct stat st {};
    if (fstat(fd, &st) != 0) return 0;
    char id[64];
    std::snprintf(id, sizeof id, "%02x:%02x:%llu", major(st.st_dev), minor(st.st_dev),
                  static_cast<unsigned long long>(st.st_ino));
    std::FILE* locks = std::fopen("/proc/locks", "r");
    if (!locks) return 0;
    long holder = 0;
    char line[256];
    while (holder == 0 && std::fgets(line, sizeof line, locks)) {
        // "1: FLOCK  ADVISORY  WRITE 4711 08:02:1234 0 EOF"; a waiter's line
        // has "->" after the number.
        char kind[16], mode[16], access[16], file[64];
        long pid = 0;
        if (std::sscanf(line, "%*d: %15s %15s %15s %ld %63s", kind, mode, access, &pid, file) == 5 &&
            std::strcmp(kind, "FLOCK") == 0 && std::strcmp(file, id) == 0)
            holder = pid;
    }
    std::fclose(locks);
    return holder;
}

}  // namespace

RunLock::RunLock(const std::string& wrkdir) : path_(work_file(wrkdir, kRunLockFile)) {
    fd_ = open_work_file(wrkdir, kRunLockFile, WorkFolder::Mode::Lock, &why_);
    if (fd_ < 0) return;
    int rc;
    do {
        rc = flock(fd_, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        state_ = errno == EWOULDBLOCK ? State::Busy : State::Failed;
        if (state_ == State::Failed) why_ = std::strerror(errno);
        if (state_ == State::Busy) holder_ = lock_holder(fd_);
        close(fd_);
        fd_ = -1;
        return;
    }
    state_ = State::Held;
}

RunLock::~RunLock() {
    if (fd_ >= 0) close(fd_);
}

}  // namespace vorm
