#include "platform/intl/catalogues.h"

#include <libintl.h>
#include <unistd.h>

#include <clocale>
#include <filesystem>
#include <ostream>
#include <system_error>

#include "platform/base/program_name.h"
#include "platform/files/builtin_files.h"

namespace intl {

namespace {

namespace fs = std::filesystem;

fs::path program_folder() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : program.parent_path();
}

bool is_folder(const fs::path& path) {
    std::error_code error;
    return !path.empty() && fs::is_directory(path, error);
}

}  // namespace

Catalogues::Catalogues(std::string domain, std::string own_language, std::string folder)
    : domain_(std::move(domain)),
      own_language_(std::move(own_language)),
      folder_(std::move(folder)) {}

Catalogues Catalogues::of_program(std::string domain, std::string own_language) {
    const fs::path here = program_folder();
    for (const fs::path& folder : {here.empty() ? here : here / "locale",
                                   here.empty() ? here : here / INTL_LOCALEDIR_FROM_BINDIR}) {
        if (is_folder(folder)) {
            return {std::move(domain), std::move(own_language), folder.lexically_normal()};
        }
    }
    return {std::move(domain), std::move(own_language), INTL_INSTALLED_LOCALEDIR};
}

std::string Catalogues::path(std::string_view language) const {
    return (fs::path(folder_) / language / "LC_MESSAGES" / (domain_ + ".mo")).string();
}

ReadCatalogue Catalogues::load(std::string_view language) const {
    if (language == own_language_) {
        return {Catalogue{}, {}};
    }
    if (!is_language_code(language)) {
        return {std::nullopt, "no language code"};
    }
    const std::string file = path(language);
    const files::LocalFile local = files::read_local_file(file, max_catalogue_bytes);
    switch (local.status) {
        case files::ReadStatus::ok:
            break;
        case files::ReadStatus::missing:
            return {std::nullopt, file + ": no such catalogue"};
        case files::ReadStatus::too_large:
        case files::ReadStatus::unreadable:
            return {std::nullopt,
                    file + ": " + (local.reason.empty() ? "unreadable" : local.reason)};
    }
    ReadCatalogue read = read_catalogue(local.bytes);
    if (!read.catalogue) {
        read.reason = file + ": " + read.reason;
    } else if (read.catalogue->language() != language) {
        return {std::nullopt,
                file + ": its header names another language, " + read.catalogue->language()};
    }
    return read;
}

Catalogue Catalogues::from_environment(std::ostream& report) const {
    std::setlocale(LC_MESSAGES, "");
    // The system's words that the programs pass on (strerror's, in the C
    // library's own domain) come in UTF-8, as every text of the programs
    // does: LC_CTYPE stays C, so that no character class of the locale
    // reaches the game, and gettext would otherwise turn them to ASCII.
    bind_textdomain_codeset("libc", "UTF-8");
    bindtextdomain(domain_.c_str(), folder_.c_str());
    bind_textdomain_codeset(domain_.c_str(), "UTF-8");
    // The empty text's translation is the header of the catalogue gettext
    // found, and the empty text itself when it found none.
    const std::string_view header = dgettext(domain_.c_str(), "");
    const std::string_view language = header_field(header, "Language");
    if (language.empty() || language == own_language_) {
        return {};
    }
    ReadCatalogue read = load(language);
    if (!read.catalogue) {
        report << platform::program_name() << ": " << read.reason
               << "; the program's own texts stand in\n";
        return {};
    }
    return std::move(*read.catalogue);
}

}  // namespace intl
