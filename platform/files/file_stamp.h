#pragma once
// What the system tells of a file without opening it: enough to know that a
// file read before is still the same, so that it need not be read again.
#include <cstdint>
#include <string_view>

namespace files {

enum class StampStatus { present, missing, unknown };

struct FileStamp {
    StampStatus status = StampStatus::unknown;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;  // a file put in its place is another one
    std::uint64_t size = 0;
    std::int64_t modified_ns = 0;
    std::int64_t changed_ns = 0;  // also moves when a tool keeps the modification time

    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of `name` in the working directory as it is now. `unknown` when
// the system cannot say (the file may still be there); reading it then tells
// why.
FileStamp stamp_local_file(std::string_view name);

}  // namespace files
