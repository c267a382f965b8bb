#pragma once
// State lines as tests compare them: parsed, key by key, so that a
// difference is named by its place ("aknak[1].xh: got 40, want 41") rather
// than shown as two long lines.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace testsupport {

namespace detail {

using Json = nlohmann::ordered_json;

inline std::string inside(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}

inline std::string first_difference(const Json& got, const Json& want, const std::string& path);

// Keys count in their order, as the state line has them.
inline std::string object_difference(const Json& got, const Json& want, const std::string& path) {
    auto g = got.begin();
    auto w = want.begin();
    for (; g != got.end() && w != want.end(); ++g, ++w) {
        if (g.key() != w.key()) {
            return inside(path, w.key()) + ": got the key " + g.key() + " in its place";
        }
        if (std::string d = first_difference(*g, *w, inside(path, g.key())); !d.empty()) {
            return d;
        }
    }
    if (g != got.end()) {
        return inside(path, g.key()) + ": got " + g->dump() + ", want nothing";
    }
    if (w != want.end()) {
        return inside(path, w.key()) + ": got nothing, want " + w->dump();
    }
    return "";
}

inline std::string array_difference(const Json& got, const Json& want, const std::string& path) {
    for (std::size_t i = 0; i < got.size() && i < want.size(); ++i) {
        const std::string at = path + "[" + std::to_string(i) + "]";
        if (std::string d = first_difference(got[i], want[i], at); !d.empty()) {
            return d;
        }
    }
    if (got.size() != want.size()) {
        return path + ": got " + std::to_string(got.size()) + " elements, want " +
               std::to_string(want.size());
    }
    return "";
}

inline std::string first_difference(const Json& got, const Json& want, const std::string& path) {
    if (got.is_object() && want.is_object()) {
        return object_difference(got, want, path);
    }
    if (got.is_array() && want.is_array()) {
        return array_difference(got, want, path);
    }
    if (got.dump() != want.dump()) {
        return (path.empty() ? "the value" : path) + ": got " + got.dump() + ", want " +
               want.dump();
    }
    return "";
}

}  // namespace detail

// Where the state line `got` first differs from `want` (JSON, written in any
// layout), or empty when they agree. `got` must be written as the state line
// is: one compact line.
inline std::string state_difference(std::string_view got, std::string_view want) {
    const detail::Json wanted = detail::Json::parse(want, nullptr, false);
    if (wanted.is_discarded()) {
        return "the wanted state is no JSON";
    }
    const detail::Json line = detail::Json::parse(got, nullptr, false);
    if (line.is_discarded() || line.dump() != got) {
        return "not a state line: " + std::string(got);
    }
    return detail::first_difference(line, wanted, "");
}

}  // namespace testsupport
