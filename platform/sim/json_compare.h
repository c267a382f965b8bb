#pragma once
// Compares two JSON values written the way the state line is: no blanks
// outside strings, so that two texts are the same exactly when every value in
// them is. Finds the first place where they differ, to name it to a reader.
#include <optional>
#include <string>
#include <string_view>

namespace sim {

struct JsonDifference {
    // Where, as a path: `aknak[3].xh`, `jatekos.xhely`, `timers`. An array
    // whose length differs differs as a whole (with `Keys::all`, once every
    // element both have agrees), and so, with `Keys::all`, does an object
    // whose keys differ.
    std::string path;
    std::string got;  // the value there, as written; "nothing" where it is missing
    std::string want;
};

struct JsonComparison {
    std::optional<JsonDifference> difference;  // empty: the texts are the same
    std::string error;                         // `want` is no such JSON: what is wrong
};

enum class Keys {
    all,     // the two texts hold the same value
    wanted,  // at every depth, an object by the keys `want` holds, an array by its
             // length and then element by element
};

// `got` is trusted to be well formed; `want` is checked. With `Keys::wanted`
// a line that has grown keys since `want` was written, at any depth, still
// agrees with it.
JsonComparison compare_json(std::string_view got, std::string_view want, Keys keys = Keys::all);

}  // namespace sim
