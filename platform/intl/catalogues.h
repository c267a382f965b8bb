#pragma once
// Where a program's compiled catalogues are, and which of them the player's
// environment asks for. A catalogue is filed, as gettext files them, under
// FOLDER/LANGUAGE/LC_MESSAGES/DOMAIN.mo.
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "platform/intl/catalogue.h"

namespace intl {

// The catalogue folders gettext looks in, in its order, for the message
// locale `locale` as setlocale names it and the LANGUAGE list `list`: none
// for a C or POSIX locale, and none past an entry C in the list. An entry
// is LANG[_TERRITORY][.CODESET][@MODIFIER] of letters (the codeset also of
// digits, - and _); one of anything else is skipped, so that no folder
// asked for is a path of its own.
std::vector<std::string> asked_languages(std::string_view locale, std::string_view list);

class Catalogues {
  public:
    // `own_language` is the language the program's texts are written in,
    // which needs no catalogue.
    Catalogues(std::string domain, std::string own_language, std::string folder);

    // The catalogues of a program run where it was built (a folder `locale`
    // beside it) or where it was installed (the locale folder it was
    // installed with, found from where the program is, so that a copy
    // installed under another root finds its own).
    static Catalogues of_program(std::string domain, std::string own_language);

    const std::string& folder() const { return folder_; }
    const std::string& own_language() const { return own_language_; }
    std::string path(std::string_view language) const;

    // The catalogue of `language`; for the program's own language, the
    // empty catalogue. A code that is none, or a catalogue that is missing
    // or unusable, gives the reason instead.
    ReadCatalogue load(std::string_view language) const;

    // The catalogue gettext would pick for the environment, by its rules
    // (LANGUAGE, then LC_ALL, LC_MESSAGES and LANG; a C or POSIX locale asks
    // for none), read as load() reads it: the first of asked_languages()
    // that has a catalogue. Without one, the empty catalogue. One that
    // cannot be used is told on `report`, once, and the empty catalogue
    // stands in. Sets the program's message locale from the environment,
    // and leaves in LANGUAGE only its plain codes, for the C library's own
    // lookup of the system's words.
    Catalogue from_environment(std::ostream& report) const;

  private:
    std::string domain_;
    std::string own_language_;
    std::string folder_;
};

}  // namespace intl
