#pragma once
// The sounds a program asks for by file name, ready for the audio device:
// the file of the working directory when there is one, else the built-in
// copy, else a short alert tone. Each file is read and decoded once and kept
// by name; a request only asks the system for the file's stamp, and a file
// that has changed on disk (another size, time or file) is read again.
#include <SDL_audio.h>

#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/builtin_files.h"
#include "platform/files/file_stamp.h"
#include "platform/sdl/wave.h"

namespace sdl {

// Samples in the device's own format, ready to be handed over as they are.
using Samples = std::vector<std::uint8_t>;

// `device` is the format the samples are converted to; what is wrong with a
// file is told on `report`, the first time only.
class SoundBank {
  public:
    SoundBank(files::BuiltinFiles builtin, const SDL_AudioSpec& device, std::ostream& report);

    // What plays for a request by file name; never null.
    std::shared_ptr<const Samples> sound(std::string_view name);

  private:
    struct Entry {
        files::FileStamp stamp;                  // taken before the file was read
        std::shared_ptr<const Samples> samples;  // empty when it was unusable
    };

    std::shared_ptr<const Samples> builtin(std::string_view name);
    std::shared_ptr<const Samples> read(std::string_view name);
    std::shared_ptr<const Samples> none_here(std::string_view name);
    std::shared_ptr<const Samples> alert();
    std::shared_ptr<const Samples> decode(std::span<const unsigned char> bytes,
                                          std::string& reason) const;
    std::string instead(std::string_view name) const;  // what plays in place of a file
    void tell(const std::string& line);                // each line once

    files::BuiltinFiles builtin_files_;
    SDL_AudioSpec device_;
    std::ostream& report_;
    std::map<std::string, Entry, std::less<>> local_;
    std::map<std::string, std::shared_ptr<const Samples>, std::less<>> builtin_;
    std::set<std::string> told_;
    std::shared_ptr<const Samples> alert_;
};

// Converts a decoded wave to the device's format; empty with a reason when
// SDL cannot.
std::shared_ptr<const Samples> convert(const Wave& wave, const SDL_AudioSpec& device,
                                       std::string& reason);

// The tone that stands in for a sound that has no file at all.
Wave alert_tone();

}  // namespace sdl
