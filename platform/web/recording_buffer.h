#pragma once
// An output stream's buffer that hands whole lines to the page's recording,
// so that a recorder writes the session into the page as it goes.
#include <streambuf>
#include <string>

namespace web {

class RecordingBuffer final : public std::streambuf {
  protected:
    int overflow(int c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

  private:
    std::string pending_;
};

}  // namespace web
