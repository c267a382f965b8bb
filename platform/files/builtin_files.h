#pragma once
// Data files that the program carries inside itself, and the lookup that
// prefers a file of the working directory over its built-in copy.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace files {

struct BuiltinFile {
    std::string_view name;
    std::span<const unsigned char> bytes;
};

using BuiltinFiles = std::span<const BuiltinFile>;

// The built-in copy of `name`, if the table has one.
std::optional<std::span<const unsigned char>> find_builtin(BuiltinFiles table,
                                                           std::string_view name);

// The name in `table` of the working directory's file that `path` is, or
// would be once written: that name in the working directory, whether or not
// the file is there, or the same file under another name (a link to it).
// Nothing when it is none of them.
std::optional<std::string_view> names_local_file(std::string_view path, BuiltinFiles table);

// Every file the programs read goes through the functions below. Only a
// regular file of bounded size is ever read: a FIFO would block the program
// until some writer came, and a device such as /dev/zero never ends.
enum class ReadStatus { ok, missing, too_large, unreadable };

struct FileInfo {
    ReadStatus status = ReadStatus::missing;
    std::uint64_t size = 0;  // bytes, when it is a regular file
    std::string reason;      // for a user, when the status is not ok or missing
};

// A file opened for reading (relative paths from the working directory).
// It is looked at before it is opened and never opened unless it is a
// regular file of at most its limit; opened without blocking, and looked at
// again once open, so that nothing put in its place meanwhile is read either.
class OpenFile {
  public:
    OpenFile() = default;
    ~OpenFile();
    OpenFile(OpenFile&& other) noexcept;
    OpenFile& operator=(OpenFile&& other) noexcept;
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    const FileInfo& info() const { return info_; }
    bool is_open() const { return fd_ >= 0; }
    int descriptor() const { return fd_; }
    // Up to `size` bytes; 0 at the end; -1 on an error, with `errno` set.
    long read(void* buffer, std::size_t size);

  private:
    friend OpenFile open_local_file(std::string_view path, std::size_t limit);

    int fd_ = -1;
    FileInfo info_;
};

// Open only when the info's status is ok.
OpenFile open_local_file(std::string_view path, std::size_t limit);

struct LocalFile : FileInfo {
    std::vector<unsigned char> bytes;
};

// Reads the whole of `path`, when it is a regular file of at most `limit`
// bytes; otherwise nothing of it is read, and the status says why.
LocalFile read_local_file(std::string_view path, std::size_t limit);

}  // namespace files
