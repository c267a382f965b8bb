#pragma once
// A program's output, line by line, as the tests read what it printed.
#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

inline std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace testsupport
