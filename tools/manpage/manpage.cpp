// mirvanto-manpage: makes the game's manual page from its template, filling
// in what the game's own tables and the project say, so that the page lists
// exactly the files the game reads and the scores it gives.
//
//   mirvanto-manpage TEMPLATE OUT VERSION DESCRIPTION
//
// In TEMPLATE, @PROJECT_VERSION@ becomes VERSION; a line that is only
// @DESCRIPTION@ becomes the text of the file DESCRIPTION, @SCORES@ what the
// mine and each enemy kind are worth and what they may leave, and @FILES@
// an entry for every bitmap and wave file; @MIRVANTO_LANGUAGE_NAMES@ and
// @MIRVANTO_LANGUAGE_CODES@ become the languages of po/LINGUAS.
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/fajtak.h"
#include "game/loves.h"
#include "languages.h"

namespace {

// Text as roff reads it: no line may start a request, and a backslash is
// only ever itself.
std::string roff_text(std::string_view text) {
    std::string out;
    bool line_start = true;
    for (const char c : text) {
        if (line_start && (c == '.' || c == '\'')) {
            out += "\\&";
        }
        out += c == '\\' ? std::string("\\e") : std::string(1, c);
        line_start = c == '\n';
    }
    return out;
}

// "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string>& items) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        out += i == 0 ? "" : i + 1 == items.size() ? " and " : ", ";
        out += items[i];
    }
    return out;
}

std::string the(std::string_view name) {
    return "the " + std::string(name);
}

std::string scores() {
    std::vector<std::string> worth = {"A mine is worth " + std::to_string(aknapontertek) +
                                      " points"};
    for (const Ellensegleiras& e : ellensegfajtak) {
        worth.push_back(the(e.neve) + " " + std::to_string(e.pontoter));
    }
    std::vector<std::string> drops;
    for (const Cuccleiras& c : cuccfajtak) {
        std::vector<std::string> from;
        for (const Ellensegleiras& e : ellensegfajtak) {
            if (e.zsakmanya == c.fajta) {
                from.push_back(the(e.neve));
            }
        }
        if (!from.empty()) {
            drops.push_back(the(c.neve) + " from " + listed(from));
        }
    }
    std::string joined;
    for (const std::string& d : drops) {
        joined += (joined.empty() ? "" : ",\n") + d;
    }
    return listed(worth) + ".\nAn enemy shot down may leave a pickup behind:\n" + joined + ".\n";
}

std::string file_entry(std::string_view file, const std::string& what) {
    return ".TP\n.I " + std::string(file) + "\n" + roff_text(what) + "\n";
}

std::string files() {
    std::string out;
    for (const Kepfajl& f : kepfajlok) {
        out += file_entry(f.fajl, std::string(f.szerepe));
    }
    for (const Hang& h : hangok) {
        out += file_entry(h.fajl, "played when " + std::string(h.szerepe));
    }
    return out;
}

bool read_file(const char* path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return in.good() || in.eof();
}

void replace_all(std::string& text, std::string_view marker, std::string_view by) {
    for (std::size_t at = text.find(marker); at != std::string::npos;
         at = text.find(marker, at + by.size())) {
        text.replace(at, marker.size(), by);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: mirvanto-manpage TEMPLATE OUT VERSION DESCRIPTION\n";
        return 2;
    }
    std::string page;
    std::string description;
    if (!read_file(argv[1], page) || !read_file(argv[4], description)) {
        std::cerr << "mirvanto-manpage: cannot read " << argv[1] << " or " << argv[4] << "\n";
        return 1;
    }
    replace_all(page, "@PROJECT_VERSION@", argv[3]);
    replace_all(page, "@DESCRIPTION@\n", roff_text(description));
    replace_all(page, "@SCORES@\n", scores());
    replace_all(page, "@FILES@\n", files());
    replace_all(page, "@MIRVANTO_LANGUAGE_NAMES@", std::string(language_names));
    replace_all(page, "@MIRVANTO_LANGUAGE_CODES@", std::string(language_codes));
    std::ofstream out(argv[2], std::ios::binary);
    out << page;
    if (!out.flush()) {
        std::cerr << "mirvanto-manpage: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
