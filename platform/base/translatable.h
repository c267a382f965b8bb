#pragma once
// Marks one of the program's own texts for its catalogues: xgettext collects
// every N_("...") into the template that translations start from. The text
// itself stays as written; whoever shows it looks up the player's words for
// it there (intl::Catalogue::translate).
#include <string_view>

consteval std::string_view N_(std::string_view text) {
    return text;
}
