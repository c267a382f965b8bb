#include "platform/files/line_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

namespace files {

namespace {

// The file a symbolic link names, so that the link stays a link.
std::string resolved(const std::string& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* real = realpath(path.c_str(), nullptr)) {
            std::string target(real);
            std::free(real);
            return target;
        }
    }
    return path;
}

std::string folder_of(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    return folder.empty() ? "." : folder.string();
}

std::string reason(int error) {
    return std::strerror(error);
}

}  // namespace

std::string check_writable(std::string_view name) {
    if (name.empty() || name.find('\0') != std::string_view::npos) {
        return "not a file name";
    }
    const std::string path = resolved(std::string(name));
    struct stat st {};
    if (stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            return reason(EISDIR);
        }
        // A file its owner made read-only is not replaced.
        if (access(path.c_str(), W_OK) != 0) {
            return reason(errno);
        }
        if (!S_ISREG(st.st_mode)) {
            return {};
        }
    } else if (errno != ENOENT) {
        return reason(errno);
    }
    return access(folder_of(path).c_str(), W_OK | X_OK) == 0 ? std::string() : reason(errno);
}

LineFile::LineFile(std::string path, Complaint complain, NextName next_name)
    : path_(std::move(path)), complain_(std::move(complain)), next_name_(std::move(next_name)) {
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
}

LineFile::~LineFile() {
    sync();
    if (fd_ >= 0) {
        close(fd_);
    }
}

LineFile::int_type LineFile::overflow(int_type c) {
    if (failed_) {
        return traits_type::eof();
    }
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        pending_.push_back(traits_type::to_char_type(c));
    }
    return traits_type::not_eof(c);
}

std::streamsize LineFile::xsputn(const char* text, std::streamsize n) {
    if (failed_) {
        return 0;
    }
    pending_.append(text, std::size_t(n));
    return n;
}

int LineFile::sync() {
    if (failed_) {
        pending_.clear();
        return -1;
    }
    if (pending_.empty()) {
        return 0;
    }
    const bool written = (fd_ >= 0 || open()) && write_all(pending_);
    pending_.clear();
    if (!written) {
        return -1;
    }
    if (!beside_.empty()) {
        if (!take_name()) {
            return -1;
        }
        beside_.clear();
    }
    return 0;
}

// The file beside takes the target's name, replacing what is there.
bool LineFile::take_name() {
    if (rename(beside_.c_str(), target_.c_str()) != 0) {
        fail(errno);
        return false;
    }
    return true;
}

// A name nobody has taken, made by the open itself: every filesystem does
// an exclusive create (a no-replace rename, FUSE and many network ones do
// not), and however many runs start at once each takes a name of its own.
bool LineFile::open_new() {
    for (int tries = 0; tries < 1000 && !path_.empty(); ++tries) {
        fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            made_ = true;
            return true;
        }
        if (errno != EEXIST) {
            fail(errno);
            return false;
        }
        path_ = next_name_(path_);
    }
    fail(EEXIST);
    return false;
}

bool LineFile::open() {
    if (next_name_) {
        return open_new();
    }
    const std::string target = resolved(path_);
    struct stat st {};
    const bool exists = stat(target.c_str(), &st) == 0;
    if (!exists) {
        return open_beside(target, std::nullopt);
    }
    if (S_ISREG(st.st_mode)) {
        // Written beside it, a file its owner made read-only would be replaced.
        if (access(target.c_str(), W_OK) != 0) {
            fail(errno);
            return false;
        }
        return open_beside(target, st.st_mode & 07777);
    }
    // Opened without blocking, since a FIFO would wait for a reader to come.
    fd_ = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (fd_ < 0) {
        fail(errno);
        return false;
    }
    fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    return true;
}

// A new file keeps the permissions of the one it replaces; a new name gets
// what any new file would.
bool LineFile::open_beside(const std::string& target, std::optional<unsigned> mode) {
    const std::string name = std::filesystem::path(target).filename().string().substr(0, 200);
    std::string beside = folder_of(target) + "/." + name + ".XXXXXX";
    const int fd = mkostemp(beside.data(), O_CLOEXEC);
    if (fd < 0) {
        fail(errno);
        return false;
    }
    if (!mode) {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    fd_ = fd;
    beside_ = beside;
    target_ = target;
    if (fchmod(fd, *mode) != 0) {
        fail(errno);
        return false;
    }
    return true;
}

bool LineFile::write_all(std::string_view text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
        if (n > 0) {
            done += std::size_t(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            const int error = n < 0 ? errno : EIO;
            if (done > 0) {
                // Cut back to the last whole line; a device or a pipe keeps
                // what it took.
                [[maybe_unused]] const int cut = ftruncate(fd_, whole_);
            }
            fail(error);
            return false;
        }
    }
    whole_ += static_cast<long long>(done);
    return true;
}

void LineFile::fail(int error) {
    // A new file that never got a whole line is nobody's.
    if (made_ && whole_ == 0) {
        unlink(path_.c_str());
    }
    made_ = false;
    if (!beside_.empty()) {
        unlink(beside_.c_str());
        beside_.clear();
    }
    if (fd_ >= 0) {
        close(fd_);
        fd_ = -1;
    }
    if (!failed_) {
        failed_ = true;
        if (complain_) {
            complain_(reason(error));
        }
    }
}

}  // namespace files
