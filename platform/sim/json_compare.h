#pragma once
// Compares two JSON values written the way the state line is: no blanks
// outside strings, so that two texts are the same exactly when every value in
// them is. Finds the first place where they differ, to name it to a reader.
#include <optional>
#include <string>
#include <string_view>

namespace sim {

struct JsonDifference {
    // Where, as a path: `aknak[3].xh`, `jatekos.xhely`, `timers`. An object
    // whose keys differ, or an array whose length differs while every element
    // both have agrees, differs as a whole.
    std::string path;
    std::string got;  // the value there, as written; "nothing" where it is missing
    std::string want;
};

struct JsonComparison {
    std::optional<JsonDifference> difference;  // empty: the texts are the same
    std::string error;                         // `want` is no such JSON: what is wrong
};

// `got` is trusted to be well formed; `want` is checked.
JsonComparison compare_json(std::string_view got, std::string_view want);

}  // namespace sim
