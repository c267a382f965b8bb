#pragma once
// A file of gamepad mappings (gamecontrollerdb.txt) read once, as SDL reads
// one, but handed to SDL a pad at a time: SDL adds mappings one by one,
// each looked for among all it holds, so a whole community database of tens
// of thousands of lines would take it many seconds, and pads plugged in
// meanwhile would go unread.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sdl {

class PadMappings {
  public:
    PadMappings() = default;

    // The mappings of `text` for `platform` (SDL_GetPlatform()): the lines
    // whose platform field names it, as SDL takes from a file; of several
    // for one GUID the last, as SDL would keep. In time linear in the text.
    PadMappings(std::string_view text, std::string_view platform);

    // The mappings SDL may choose from for a pad of this GUID (32 hex
    // digits, as SDL writes one): its own, and those of the GUIDs SDL also
    // matches it with, which differ only in the name's checksum or the
    // version. Lines whose GUID is no such number (SDL's "xinput") go to
    // every pad.
    std::vector<std::string_view> for_pad(std::string_view guid) const;

    std::size_t size() const { return by_guid_.size() + others_.size(); }

  private:
    std::unordered_map<std::string, std::string> by_guid_;             // lower-case GUID
    std::unordered_map<std::string, std::vector<std::string>> loose_;  // to GUIDs
    std::vector<std::string> others_;
};

}  // namespace sdl
