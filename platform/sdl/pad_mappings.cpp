/*
 * Picks from a text of controller mappings, one to a line, those that may fit a given pad. The
 * constructor keeps one platform's lines, files them by GUID and indexes those GUIDs by their
 * loose form. for_pad searches through the loose form alone, so an exact GUID and a near one are
 * found the same way. Lines whose first field is no GUID are offered to every pad.
 */
#include "platform/sdl/pad_mappings.h"

#include <algorithm>

namespace sdl {

namespace {

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool same_letters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return lower(x) == lower(y); });
}

// A GUID in lower case; empty when it is not 32 hex digits.
std::string guid_of(std::string_view text) {
    if (text.size() != 32) {
        return {};
    }
    std::string guid;
    for (char c : text) {
        c = lower(c);
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return {};
        }
        guid.push_back(c);
    }
    return guid;
}

// What SDL ignores when it finds no mapping for a pad's very GUID: the
// checksum of its name (bytes 2 and 3) and its version (bytes 12 and 13).
std::string loose(std::string guid) {
    // Offsets count hex digits, two to a byte: byte 2 starts at 4, byte 12 at 24. The caller must
    // pass a full GUID, as replace throws when the offset lies past the end.
    guid.replace(4, 4, "0000");
    guid.replace(24, 4, "0000");
    return guid;
}

// The value of the line's field "platform:", empty when it has none.
std::string_view platform_of(std::string_view line) {
    constexpr std::string_view key = "platform:";
    for (std::size_t start = 0; start < line.size();) {
        std::size_t end = line.find(',', start);
        end = end == std::string_view::npos ? line.size() : end;
        const std::string_view field = line.substr(start, end - start);
        if (field.starts_with(key)) {
            return field.substr(key.size());
        }
        start = end + 1;
    }
    return {};
}

}  // namespace

PadMappings::PadMappings(std::string_view text, std::string_view platform) {
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        end = end == std::string_view::npos ? text.size() : end;
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) {
            line.remove_suffix(1);
        }
        const std::size_t comma = line.find(',');
        if (line.empty() || line.front() == '#' || comma == std::string_view::npos) {
            continue;
        }
        // A line with no platform field gives an empty name, so it is dropped unless `platform` is
        // empty too.
        if (!same_letters(platform_of(line), platform)) {
            continue;
        }
        const std::string guid = guid_of(line.substr(0, comma));
        if (guid.empty()) {
            others_.emplace_back(line);
            continue;
        }
        auto [at, added] = by_guid_.try_emplace(guid, line);
        if (added) {
            // Indexed on first sight only; listing a repeated GUID again would make for_pad return
            // its line twice.
            loose_[loose(guid)].push_back(guid);
        } else {
            // The later line for a GUID wins.
            at->second = line;
        }
    }
}

std::vector<std::string_view> PadMappings::for_pad(std::string_view pad) const {
    std::vector<std::string_view> found(others_.begin(), others_.end());
    const std::string guid = guid_of(pad);
    if (guid.empty()) {
        return found;
    }
    if (const auto near = loose_.find(loose(guid)); near != loose_.end()) {
        for (const std::string& other : near->second) {
            // Each indexed GUID was filed in by_guid_ first, so at() finds it.
            found.push_back(by_guid_.at(other));
        }
    }
    return found;
}

}  // namespace sdl
