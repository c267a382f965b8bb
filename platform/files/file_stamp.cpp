/*
 * Turns one stat call, which follows links, into a value to compare with an earlier one. On
 * failure only the status is set, so two failures of the same kind compare equal.
 */
#include "platform/files/file_stamp.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>

namespace files {

namespace {

std::int64_t nanoseconds(const timespec& t) {
    // Widened before the multiplication, so that a narrow time_t cannot overflow.
    return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

}  // namespace

FileStamp stamp_local_file(std::string_view name) {
    const std::string path(name);
    struct stat info {};
    FileStamp stamp;
    if (stat(path.c_str(), &info) != 0) {
        stamp.status =
            errno == ENOENT || errno == ENOTDIR ? StampStatus::missing : StampStatus::unknown;
        return stamp;
    }
    stamp.status = StampStatus::present;
    stamp.device = std::uint64_t(info.st_dev);
    stamp.inode = std::uint64_t(info.st_ino);
    stamp.size = std::uint64_t(info.st_size);
    stamp.modified_ns = nanoseconds(info.st_mtim);
    stamp.changed_ns = nanoseconds(info.st_ctim);
    return stamp;
}

}  // namespace files
