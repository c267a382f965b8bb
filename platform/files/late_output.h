#pragma once
// An output to a file that is made only once there is something to write,
// so that a run that writes nothing leaves no file behind. Its first
// failure, making the file or writing to it, is told once; from then on it
// takes whatever it is given and writes nothing, and its stream never
// fails, so that the writer goes on as if nothing had happened.
#include <functional>
#include <streambuf>
#include <string>
#include <string_view>

#include "platform/files/kept_files.h"

namespace files {

class LateOutput final : public std::streambuf {
  public:
    // `make` makes the file when the first bytes go out; `tell` hears the
    // first problem.
    LateOutput(std::function<NewFile()> make, std::function<void(std::string_view)> tell)
        : make_(std::move(make)), tell_(std::move(tell)) {}
    ~LateOutput() override;
    LateOutput(const LateOutput&) = delete;
    LateOutput& operator=(const LateOutput&) = delete;

    // The file, once made.
    const std::string& path() const { return path_; }
    bool failed() const { return failed_; }

  protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

  private:
    void fail(std::string_view problem);

    std::function<NewFile()> make_;
    std::function<void(std::string_view)> tell_;
    int fd_ = -1;
    std::string path_;
    bool failed_ = false;
    std::string pending_;  // written out at each flush
};

}  // namespace files
