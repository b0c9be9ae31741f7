#pragma once

#include <cstdio>
#include <fcntl.h>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

// Mounts that only this test process sees, for the faults that permissions
// cannot make when tests run as root: a small full tmpfs and a read-only
// bind mount. The process gets a mount namespace of its own (through a user
// namespace when it is not root); when the system allows neither, every call
// fails and the caller skips its case. Mounts vanish with the process, and
// unmount lets the folder be removed before that.
namespace privatemounts {

inline bool writeText(const char *path, const std::string &text) {
    int fd = open(path, O_WRONLY);
    if (fd < 0) return false;
    bool ok = write(fd, text.data(), text.size()) == ssize_t(text.size());
    close(fd);
    return ok;
}

// Enters the namespace once per process; false when it cannot.
inline bool enter() {
    static int state = 0;  // 0 not tried, 1 in, -1 refused
    if (state) return state > 0;
    state = -1;
    uid_t uid = geteuid();
    gid_t gid = getegid();
    if (uid == 0) {
        if (unshare(CLONE_NEWNS) != 0) return false;
    } else {
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        writeText("/proc/self/setgroups", "deny");
        if (!writeText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !writeText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return false;
    }
    // Nothing mounted here may reach the rest of the system.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    state = 1;
    return true;
}

// A tmpfs of bytes (whole pages) on folder.
inline bool mountTmpfs(const std::string &folder, unsigned bytes) {
    std::string options = "size=" + std::to_string(bytes);
    return enter() && mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

// Makes folder read-only, as a bind mount of itself.
inline bool makeReadOnly(const std::string &folder) {
    if (!enter() || mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0) return false;
    if (mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0) return true;
    umount2(folder.c_str(), MNT_DETACH);
    return false;
}

inline void unmount(const std::string &folder) {
    umount2(folder.c_str(), MNT_DETACH);
}

}  // namespace privatemounts
