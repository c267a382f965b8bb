/*
 * Finds files in a built-in table, tells whether a path means one of them on disk, and reads
 * regular files up to a size limit. For reading, the path is checked, opened without blocking and
 * checked again through its descriptor, and the bytes are then read against the size found.
 * Failures are told by a status, with a reason in words for all but a missing file, rather than by
 * exceptions of this code's own.
 */
#include "platform/files/builtin_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

namespace files {

std::optional<std::span<const unsigned char>> find_builtin(BuiltinFiles table,
                                                           std::string_view name) {
    for (const BuiltinFile& file : table) {
        if (file.name == name) {
            return file.bytes;
        }
    }
    return std::nullopt;
}

namespace {

FileInfo failure(ReadStatus status, std::string reason) {
    FileInfo info;
    info.status = status;
    info.reason = std::move(reason);
    return info;
}

FileInfo from_errno(int error) {
    if (error == ENOENT) {
        return failure(ReadStatus::missing, {});
    }
    return failure(ReadStatus::unreadable, std::strerror(error));
}

std::string_view kind_of(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a directory";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "of an unknown kind";
}

FileInfo describe(const struct stat& st, std::size_t limit) {
    // The kind comes first, because st_size counts a file's bytes only for a regular file.
    if (!S_ISREG(st.st_mode)) {
        return failure(ReadStatus::unreadable,
                       "not a regular file but " + std::string(kind_of(st.st_mode)));
    }
    // A file of exactly `limit` bytes still passes.
    if (std::uint64_t(st.st_size) > limit) {
        return failure(ReadStatus::too_large, "larger than " + std::to_string(limit) + " bytes");
    }
    FileInfo info;
    info.status = ReadStatus::ok;
    info.size = std::uint64_t(st.st_size);
    return info;
}

// The C library's calls take a string that ends at the first NUL.
bool plain_path(std::string_view path) {
    // Without this, a path such as "a", NUL, "b" would open the file "a".
    return !path.empty() && path.find('\0') == std::string_view::npos;
}

FileInfo probe(std::string_view path, std::size_t limit) {
    if (!plain_path(path)) {
        return failure(ReadStatus::unreadable, "not a file name");
    }
    struct stat st {};
    if (stat(std::string(path).c_str(), &st) != 0) {
        return from_errno(errno);
    }
    return describe(st, limit);
}

std::optional<struct stat> stat_of(const std::filesystem::path& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? std::optional(st) : std::nullopt;
}

bool same_file(const std::optional<struct stat>& a, const std::optional<struct stat>& b) {
    // Device and inode together identify a file whatever path leads to it. Two failed lookups do
    // not count as the same file.
    return a && b && a->st_dev == b->st_dev && a->st_ino == b->st_ino;
}

}  // namespace

std::optional<std::string_view> names_local_file(std::string_view path, BuiltinFiles table) {
    if (!plain_path(path)) {
        return std::nullopt;
    }
    const std::filesystem::path named(path);
    // A bare name has an empty parent path, which stands for the current directory.
    const std::filesystem::path folder = named.parent_path().empty() ? "." : named.parent_path();
    const bool here = same_file(stat_of(folder), stat_of("."));
    const std::optional<struct stat> itself = stat_of(named);
    for (const BuiltinFile& file : table) {
        // The first test needs no file to exist: a table name in the current directory counts even
        // before it is created, also when written as "./name". The second catches an existing file
        // reached by another name, such as a link.
        if ((here && named.filename() == file.name) ||
            (itself && same_file(itself, stat_of(file.name)))) {
            return file.name;
        }
    }
    return std::nullopt;
}

OpenFile::~OpenFile() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

OpenFile::OpenFile(OpenFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), info_(std::move(other.info_)) {}

OpenFile& OpenFile::operator=(OpenFile&& other) noexcept {
    // Moving an object onto itself would otherwise close the descriptor it is meant to keep.
    if (this != &other) {
        if (fd_ >= 0) {
            close(fd_);
        }
        // Leaves -1 behind, so that only one object closes the descriptor.
        fd_ = std::exchange(other.fd_, -1);
        info_ = std::move(other.info_);
    }
    return *this;
}

long OpenFile::read(void* buffer, std::size_t size) {
    for (;;) {
        const ssize_t got = ::read(fd_, buffer, size);
        // A signal may interrupt the call before anything was read; only then is it tried again.
        // Other failures return -1 with errno still set, and 0 means the end.
        if (got >= 0 || errno != EINTR) {
            return long(got);
        }
    }
}

// Looked at before it is opened, since opening a FIFO for reading may wait
// for a writer and opening a device may do something; opened without
// blocking, and looked at again through the open descriptor.
OpenFile open_local_file(std::string_view path, std::size_t limit) {
    OpenFile file;
    file.info_ = probe(path, limit);
    if (file.info_.status != ReadStatus::ok) {
        return file;
    }
    // O_NOCTTY keeps a terminal from becoming the controlling one, and O_CLOEXEC keeps the
    // descriptor out of programs started later.
    const int fd = open(std::string(path).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        file.info_ = from_errno(errno);
        return file;
    }
    file.fd_ = fd;
    struct stat st {};
    // This second look replaces the first one's answer, size included, since the path may have
    // come to name another file in between.
    file.info_ = fstat(fd, &st) == 0 ? describe(st, limit) : from_errno(errno);
    if (file.info_.status != ReadStatus::ok) {
        close(std::exchange(file.fd_, -1));
    }
    return file;
}

LocalFile read_local_file(std::string_view path, std::size_t limit) {
    OpenFile file = open_local_file(path, limit);
    LocalFile result;
    static_cast<FileInfo&>(result) = file.info();
    if (!file.is_open()) {
        return result;
    }
    result.bytes.resize(std::size_t(result.size));
    std::size_t done = 0;
    long got = 1;
    // One read may return fewer bytes than asked, so the loop goes on until the expected size, the
    // end or an error. For an empty file it does not run at all.
    while (done < result.bytes.size() && got > 0) {
        got = file.read(result.bytes.data() + done, result.bytes.size() - done);
        done += got > 0 ? std::size_t(got) : 0;
    }
    // After all expected bytes, one more is asked for: a file found to be 10 bytes long must give
    // 10 and then 0. An 11th byte means that it grew, fewer than 10 that it shrank.
    if (got < 0) {
        result.reason = std::strerror(errno);
    } else if (unsigned char more = 0; done != result.bytes.size() || file.read(&more, 1) != 0) {
        // A file that shrank or grew while it was read is not the file it was.
        result.reason = "changed while being read";
    } else {
        return result;
    }
    result.status = ReadStatus::unreadable;
    // Bytes read so far are dropped, so that a failed result holds no partial content.
    result.bytes = {};
    return result;
}

}  // namespace files
