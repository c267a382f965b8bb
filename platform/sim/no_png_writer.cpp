#include "platform/sim/png_writer.h"

namespace sim {

// A page keeps its frames on its canvas; a script that asks for a file is
// told so, as for any file that cannot be written.
std::optional<std::string> write_png(const std::string&, int, int, const gdi::Bitmap*) {
    return std::string("the page writes no files");
}

}  // namespace sim
