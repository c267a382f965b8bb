#include "platform/intl/catalogues.h"

#include <libintl.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <system_error>

#include "platform/base/printable.h"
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

bool letters(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
}

bool codeset(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '_';
    });
}

// What follows `separator` in `entry`, taken off it into `part`; false when
// that is not `valid`.
bool split_off(std::string_view& entry, char separator, std::string_view& part,
               bool (*valid)(std::string_view)) {
    const std::size_t at = entry.find(separator);
    if (at == std::string_view::npos) {
        return true;
    }
    part = entry.substr(at + 1);
    entry = entry.substr(0, at);
    return valid(part);
}

// One entry as gettext reads it, LANG[_TERRITORY][.CODESET][@MODIFIER], into
// the folders it looks in, the most particular first. The codeset never
// names a folder here: the catalogues are UTF-8 whatever the locale's.
std::vector<std::string> folders_of(std::string_view entry) {
    std::string_view modifier;
    std::string_view codeset_part;
    std::string_view territory;
    if (!split_off(entry, '@', modifier, letters) ||
        !split_off(entry, '.', codeset_part, codeset) ||
        !split_off(entry, '_', territory, letters)) {
        return {};
    }
    if (!letters(entry)) {
        return {};
    }
    const std::string language(entry);
    const std::string with_territory = language + "_" + std::string(territory);
    const std::string at = "@" + std::string(modifier);
    std::vector<std::string> folders;
    if (!modifier.empty()) {
        if (!territory.empty()) {
            folders.push_back(with_territory + at);
        }
        folders.push_back(language + at);
    }
    if (!territory.empty()) {
        folders.push_back(with_territory);
    }
    folders.push_back(language);
    return folders;
}

// The entries of a LANGUAGE list that are plain codes (or C), in their order.
std::string plain_entries(std::string_view list) {
    std::string plain;
    for (std::size_t start = 0; start <= list.size();) {
        std::size_t end = list.find(':', start);
        end = end == std::string_view::npos ? list.size() : end;
        const std::string_view entry = list.substr(start, end - start);
        if (entry == "C" || entry == "POSIX" || !folders_of(entry).empty()) {
            plain += (plain.empty() ? "" : ":") + std::string(entry);
        }
        start = end + 1;
    }
    return plain;
}

// The C library looks up its own words (strerror's) by LANGUAGE too, opening
// what it names: it sees only the plain codes, as our reader does.
void keep_to_plain_entries(const std::string& list) {
    const std::string plain = plain_entries(list);
    if (plain == list) {
        return;
    }
    if (plain.empty()) {
        unsetenv("LANGUAGE");
    } else {
        setenv("LANGUAGE", plain.c_str(), 1);
    }
}

}  // namespace

std::vector<std::string> asked_languages(std::string_view locale, std::string_view list) {
    // The C locale's messages are the program's own, whatever LANGUAGE says.
    if (locale == "C" || locale == "POSIX") {
        return {};
    }
    if (list.empty()) {
        list = locale;
    }
    std::vector<std::string> asked;
    for (std::size_t start = 0; start <= list.size();) {
        std::size_t end = list.find(':', start);
        end = end == std::string_view::npos ? list.size() : end;
        const std::string_view entry = list.substr(start, end - start);
        // An entry for the C locale ends the search, there untranslated.
        if (entry == "C" || entry == "POSIX") {
            break;
        }
        for (std::string& folder : folders_of(entry)) {
            asked.push_back(std::move(folder));
        }
        start = end + 1;
    }
    return asked;
}

Catalogues::Catalogues(std::string domain, std::string own_language, std::string folder)
    : domain_(std::move(domain)),
      own_language_(std::move(own_language)),
      folder_(std::move(folder)) {}

Catalogues Catalogues::of_program(std::string domain, std::string own_language) {
    const fs::path here = program_folder();
    // An unknown program folder stays an empty path, which is_folder refuses; joined with "locale"
    // it would be looked up in the working directory.
    for (const fs::path& folder : {here.empty() ? here : here / "locale",
                                   here.empty() ? here : here / INTL_LOCALEDIR_FROM_BINDIR}) {
        if (is_folder(folder)) {
            // Resolves the dots by text alone: /opt/bin/../share/locale becomes /opt/share/locale.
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
            return {std::nullopt, file + ": no such catalogue", true};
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
    // gettext's own lookup would open the catalogue itself, blocking on a
    // FIFO and trusting any file it finds: it only tells which to read.
    const char* set = std::setlocale(LC_MESSAGES, "");
    const char* locale = set != nullptr ? set : std::setlocale(LC_MESSAGES, nullptr);
    const std::string list = std::getenv("LANGUAGE") != nullptr ? std::getenv("LANGUAGE") : "";
    keep_to_plain_entries(list);
    // The system's words that the programs pass on (strerror's, in the C
    // library's own domain, from the system's catalogues) come in UTF-8, as
    // every text of the programs does: LC_CTYPE stays C, so that no
    // character class of the locale reaches the game, and gettext would
    // otherwise turn them to ASCII.
    bind_textdomain_codeset("libc", "UTF-8");
    for (const std::string& language : asked_languages(locale != nullptr ? locale : "C", list)) {
        if (language == own_language_) {
            return {};
        }
        ReadCatalogue read = load(language);
        if (read.missing) {
            continue;
        }
        if (!read.catalogue) {
            report << platform::program_name() << ": " << platform::printable(read.reason)
                   << "; the program's own texts stand in\n";
            return {};
        }
        return std::move(*read.catalogue);
    }
    return {};
}

}  // namespace intl
