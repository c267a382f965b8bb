#pragma once
// Wave files made to measure for the tests.
#include <cstdint>
#include <string>
#include <vector>

namespace sdltest {

using Bytes = std::vector<unsigned char>;

inline void put16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
}

inline void put32(Bytes& b, std::uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

inline Bytes chunk(const std::string& id, const Bytes& body, std::uint32_t declared_size) {
    Bytes b(id.begin(), id.end());
    put32(b, declared_size);
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() % 2 == 1) {
        b.push_back(0);
    }
    return b;
}

inline Bytes chunk(const std::string& id, const Bytes& body) {
    return chunk(id, body, std::uint32_t(body.size()));
}

struct Format {
    std::uint32_t tag = 1;
    std::uint32_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint32_t bits = 16;
    std::uint32_t sub_format = 0;  // for the extensible tag 0xFFFE
};

inline Bytes fmt_body(const Format& f) {
    Bytes b;
    const std::uint32_t block = f.channels * f.bits / 8;
    put16(b, f.tag);
    put16(b, f.channels);
    put32(b, f.rate);
    put32(b, f.rate * block);
    put16(b, block);
    put16(b, f.bits);
    if (f.tag == 0xFFFE) {
        put16(b, 22);            // extension size
        put16(b, f.bits);        // valid bits
        put32(b, 0);             // channel mask
        put16(b, f.sub_format);  // the GUID's first two bytes, then its fixed rest
        for (unsigned char c :
             {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}) {
            b.push_back(c);
        }
    }
    return b;
}

inline Bytes riff(const std::vector<Bytes>& chunks, const std::string& form = "WAVE") {
    Bytes body(form.begin(), form.end());
    for (const Bytes& c : chunks) {
        body.insert(body.end(), c.begin(), c.end());
    }
    Bytes b{'R', 'I', 'F', 'F'};
    put32(b, std::uint32_t(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

// A wave of `frames` frames of a quiet saw tooth.
inline Bytes wave(const Format& f, std::size_t frames) {
    Bytes data(frames * f.channels * f.bits / 8);
    for (std::size_t i = 0; i < data.size(); ++i) {
        data[i] = static_cast<unsigned char>(i * 7);
    }
    return riff({chunk("fmt ", fmt_body(f)), chunk("data", data)});
}

// IMA ADPCM, mono: `blocks` blocks of 256 bytes, 505 samples each.
inline Bytes ima_adpcm_wave(std::uint32_t rate, std::size_t blocks) {
    Bytes fmt;
    put16(fmt, 0x11);
    put16(fmt, 1);
    put32(fmt, rate);
    put32(fmt, rate * 256 / 505);
    put16(fmt, 256);  // block size
    put16(fmt, 4);    // bits per sample
    put16(fmt, 2);    // extension size
    put16(fmt, 505);  // samples per block
    Bytes data;
    for (std::size_t b = 0; b < blocks; ++b) {
        put16(data, 0);      // first sample
        data.push_back(10);  // step index
        data.push_back(0);
        for (int i = 0; i < 252; ++i) {
            data.push_back(static_cast<unsigned char>(0x73 + i));
        }
    }
    return riff({chunk("fmt ", fmt), chunk("data", data)});
}

}  // namespace sdltest
