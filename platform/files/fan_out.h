#pragma once
// One output that goes to several: every byte written, and every flush, to
// each of them in turn. A buffer that fails is its own to tell; the others
// go on, and so does the writer.
#include <streambuf>
#include <vector>

namespace files {

class FanOut final : public std::streambuf {
  public:
    explicit FanOut(std::vector<std::streambuf*> outputs) : outputs_(std::move(outputs)) {}

  protected:
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            for (std::streambuf* out : outputs_) {
                out->sputc(traits_type::to_char_type(c));
            }
        }
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        for (std::streambuf* out : outputs_) {
            out->sputn(s, n);
        }
        return n;
    }
    int sync() override {
        for (std::streambuf* out : outputs_) {
            out->pubsync();
        }
        return 0;
    }

  private:
    std::vector<std::streambuf*> outputs_;
};

}  // namespace files
