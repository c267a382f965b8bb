#include "platform/base/program_name.h"

#include <errno.h>

namespace platform {

namespace {
// Until the program names itself, the name it was started by.
std::string_view current_name = program_invocation_short_name;
}  // namespace

std::string_view program_name() {
    return current_name;
}

void set_program_name(std::string_view name) {
    current_name = name;
}

}  // namespace platform
