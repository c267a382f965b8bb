#pragma once
// The game's records seen field by field, for the state line and for `set`
// and `add`: each field with its name, in the record's order, and its own
// width, which bounds what may be stored in it.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/sim/script.h"

namespace simtool {

template <class R>
using Member = std::variant<std::int32_t R::*, std::uint32_t R::*, std::uint8_t R::*,
                            std::int8_t R::*, bool R::*>;

template <class R>
struct Field {
    std::string_view name;
    Member<R> member;
    // Narrower than the field's width where a value beyond makes no sense.
    std::int64_t min = std::numeric_limits<std::int64_t>::min();
    std::int64_t max = std::numeric_limits<std::int64_t>::max();
};

template <class R>
using Fields = std::span<const Field<R>>;

template <class T>
void write_value(std::ostream& out, T value) {
    if constexpr (std::is_same_v<T, bool>) {
        out << (value ? "true" : "false");
    } else {
        out << std::int64_t(value);
    }
}

template <class R>
void write_field(std::ostream& out, const R& record, const Field<R>& field) {
    std::visit([&](auto member) { write_value(out, record.*member); }, field.member);
}

// {"name":value,...} with every field in order.
template <class R>
void write_record(std::ostream& out, const R& record, Fields<R> fields) {
    out << '{';
    for (std::size_t i = 0; i < fields.size(); ++i) {
        out << (i ? ",\"" : "\"") << fields[i].name << "\":";
        write_field(out, record, fields[i]);
    }
    out << '}';
}

// Reads the next argument as a value of the field's width and stores it.
template <class R>
void store_field(R& record, const Field<R>& field, sim::Arguments& args, std::string_view what) {
    std::visit(
        [&](auto member) {
            using T = std::remove_reference_t<decltype(record.*member)>;
            const std::int64_t value =
                args.number(what, std::max(std::int64_t(std::numeric_limits<T>::min()), field.min),
                            std::min(std::int64_t(std::numeric_limits<T>::max()), field.max));
            if (args.ok()) {
                record.*member = T(value);
            }
        },
        field.member);
}

template <class R>
const Field<R>* find_field(Fields<R> fields, std::string_view name) {
    for (const Field<R>& field : fields) {
        if (field.name == name) {
            return &field;
        }
    }
    return nullptr;
}

}  // namespace simtool
