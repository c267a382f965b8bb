#pragma once
// Setting the game's fields from a script: each value is read at its field's
// own width, which bounds what may be stored in it, or narrower where a value
// beyond makes no sense.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>
#include <type_traits>
#include <variant>

#include "app/allapotmezok.h"
#include "platform/sim/script.h"

namespace simtool {

// Reads the next argument as a value of the field's width, within `min` and
// `max`, and stores it.
template <class R>
void store_field(R& record, const Mezo<R>& field, sim::Arguments& args, std::string_view what,
                 std::int64_t min = std::numeric_limits<std::int64_t>::min(),
                 std::int64_t max = std::numeric_limits<std::int64_t>::max()) {
    std::visit(
        [&](auto member) {
            using T = std::remove_reference_t<decltype(record.*member)>;
            const std::int64_t value =
                args.number(what, std::max(std::int64_t(std::numeric_limits<T>::min()), min),
                            std::min(std::int64_t(std::numeric_limits<T>::max()), max));
            if (args.ok()) {
                record.*member = T(value);
            }
        },
        field.tag);
}

template <class R>
const Mezo<R>* find_field(Mezok<R> fields, std::string_view name) {
    for (const Mezo<R>& field : fields) {
        if (field.nev == name) {
            return &field;
        }
    }
    return nullptr;
}

}  // namespace simtool
