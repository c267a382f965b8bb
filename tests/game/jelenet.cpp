/*
 * Turns a simulator script into data that tests can check, and provides the scratch directory and
 * bitmap files such scenes may need. The script's text output is read line by line and sorted into
 * states, pixels and event traces, each kept in output order, so a test finds a result by its
 * position in the script.
 */
#include "jelenet.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/mirvanto_sim/run_sim.h"

const std::string uresjatek = R"(
    desktop 640 480
    start
    advance 0
    down SPACE
    up SPACE
    clear ellensegek
    clear aknak
)";

Jelenet jelenet(std::string_view script) {
    const simtool::SimResult futas = simtool::run_sim_script(script);
    Jelenet j;
    j.status = futas.status;
    j.err = futas.err;
    // Not fatal: parsing goes on with whatever output there is, so callers still get a result.
    EXPECT_EQ(futas.status, 0) << futas.err;
    std::istringstream sorok(futas.out);
    std::string sor;
    std::vector<std::string>* nyomok = nullptr;
    while (std::getline(sorok, sor)) {
        // Inside a trace every line belongs to it, even one starting with { or #, until "end".
        if (nyomok) {
            if (sor == "end") {
                nyomok = nullptr;
            } else {
                nyomok->push_back(sor);
            }
        } else if (!sor.empty() && sor.front() == '{') {
            j.allapotok.push_back(nlohmann::json::parse(sor));
        } else if (!sor.empty() && sor.front() == '#') {
            j.pixelek.push_back(sor);
        } else {
            // Any other line opens a trace and is already its first event; a lone "end" records an
            // empty trace, so later indexes still match.
            j.esemenyek.emplace_back();
            nyomok = &j.esemenyek.back();
            if (sor == "end") {
                nyomok = nullptr;
            } else {
                nyomok->push_back(sor);
            }
        }
    }
    return j;
}

int hanyszor(const std::vector<std::string>& esemenyek, std::string_view sor) {
    return int(std::count(esemenyek.begin(), esemenyek.end(), sor));
}

Munkamappa::Munkamappa() : elozo_(std::filesystem::current_path()) {
    std::string minta = (std::filesystem::temp_directory_path() / "mirvanto-XXXXXX").string();
    // mkdtemp overwrites the X's in place, hence the writable string.
    mappa_ = mkdtemp(minta.data());
    std::filesystem::current_path(mappa_);
}

Munkamappa::~Munkamappa() {
    // Step out first, so the process is not left in a deleted directory.
    std::filesystem::current_path(elozo_);
    std::filesystem::remove_all(mappa_);
}

namespace {

void le16(std::ofstream& ki, std::uint32_t v) {
    ki.put(char(v & 0xFF)).put(char((v >> 8) & 0xFF));
}
void le32(std::ofstream& ki, std::uint32_t v) {
    le16(ki, v & 0xFFFF);
    le16(ki, v >> 16);
}

}  // namespace

void kepfajl(const std::string& nev, int w, int h, unsigned szin) {
    // Bitmap rows are padded to a multiple of 4 bytes: w = 5 gives 15 bytes, stored as 16.
    const std::uint32_t sor = std::uint32_t(w * 3 + 3) / 4 * 4;
    std::ofstream ki(nev, std::ios::binary);
    ki.write("BM", 2);
    // 54 is the 14-byte file header plus the 40-byte info header; pixels start there.
    le32(ki, 54 + sor * std::uint32_t(h));
    le32(ki, 0);
    le32(ki, 54);
    le32(ki, 40);
    le32(ki, std::uint32_t(w));
    le32(ki, std::uint32_t(h));
    le16(ki, 1);
    le16(ki, 24);
    for (int i = 0; i < 6; ++i) {
        le32(ki, 0);
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Lowest byte first, which gives the blue, green, red order the format wants.
            ki.put(char(szin & 0xFF)).put(char((szin >> 8) & 0xFF)).put(char((szin >> 16) & 0xFF));
        }
        for (std::uint32_t p = std::uint32_t(w) * 3; p < sor; ++p) {
            ki.put(0);
        }
    }
}
