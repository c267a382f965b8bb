#include "platform/files/builtin_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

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

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

LocalFile failure(ReadStatus status, std::string reason) {
    LocalFile result;
    result.status = status;
    result.reason = std::move(reason);
    return result;
}

}  // namespace

LocalFile read_local_file(std::string_view name, std::size_t limit) {
    const std::string path(name);
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        if (errno == ENOENT) {
            return failure(ReadStatus::missing, {});
        }
        return failure(ReadStatus::unreadable, std::strerror(errno));
    }
    struct stat info {};
    if (fstat(fileno(file.get()), &info) != 0) {
        return failure(ReadStatus::unreadable, std::strerror(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        return failure(ReadStatus::unreadable, "not a regular file");
    }
    if (static_cast<std::uintmax_t>(info.st_size) > limit) {
        return failure(ReadStatus::too_large, "larger than " + std::to_string(limit) + " bytes");
    }
    LocalFile result;
    result.bytes.resize(static_cast<std::size_t>(info.st_size));
    const std::size_t got = std::fread(result.bytes.data(), 1, result.bytes.size(), file.get());
    if (got != result.bytes.size() || std::ferror(file.get())) {
        return failure(ReadStatus::unreadable, "read error");
    }
    result.status = ReadStatus::ok;
    return result;
}

}  // namespace files
