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

enum class ReadStatus { ok, missing, too_large, unreadable };

struct LocalFile {
    ReadStatus status = ReadStatus::missing;
    std::vector<unsigned char> bytes;
    std::string reason;  // for a user, when the status is not ok or missing
};

// Reads `name` from the working directory. A file longer than `limit` bytes
// is not read at all, so a huge or endless file cannot exhaust memory.
LocalFile read_local_file(std::string_view name, std::size_t limit);

}  // namespace files
