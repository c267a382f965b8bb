/*
 * Encodes a frame as an RGB PNG through libpng and stdio. write_png() owns the file and the row
 * buffer and lends both to encode(), which sets up libpng and the point its errors jump back to;
 * write_rows() then fills and hands over one row at a time. The Job carries sizes, frame and error
 * text between them. Success is reported only after the file has been flushed and closed.
 */
#include "platform/sim/png_writer.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace sim {

namespace {

struct Job {
    int width;
    int height;
    const gdi::Bitmap* frame;
    unsigned char* row;  // width * 3 bytes
    char message[256];   // libpng's reason, when it gives up
};

// libpng does not allow an error handler to return, hence the jump to the setjmp in encode(). The
// reason is first copied into the Job, cut to 255 characters, for write_png() to return.
void on_error(png_structp png, png_const_charp message) {
    Job* job = static_cast<Job*>(png_get_error_ptr(png));
    std::snprintf(job->message, sizeof job->message, "%s", message);
    png_longjmp(png, 1);
}

void on_warning(png_structp, png_const_charp) {}

void fill_row(const Job& job, int y) {
    unsigned char* out = job.row;
    if (!job.frame) {
        std::memset(out, 0, std::size_t(job.width) * 3);
        return;
    }
    // The low three bytes of a pixel go out highest first, in PNG's order of red, green, blue:
    // 0x00FF8001 becomes FF 80 01.
    const gdi::Pixel* in = job.frame->row(y);
    for (int x = 0; x < job.width; ++x) {
        *out++ = static_cast<unsigned char>(in[x] >> 16);
        *out++ = static_cast<unsigned char>(in[x] >> 8);
        *out++ = static_cast<unsigned char>(in[x]);
    }
}

void write_rows(png_structp png, png_infop info, Job& job) {
    png_set_IHDR(png, info, png_uint_32(job.width), png_uint_32(job.height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < job.height; ++y) {
        fill_row(job, y);
        png_write_row(png, job.row);
    }
    png_write_end(png, nullptr);
}

// libpng reports a failure by jumping back here, so nothing in this frame
// owns a resource that a jump would leak: the caller holds the file and the
// row buffer.
bool encode(std::FILE* file, Job& job) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &job, on_error, on_warning);
    if (!png) {
        std::snprintf(job.message, sizeof job.message, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        std::snprintf(job.message, sizeof job.message, "out of memory");
        return false;
    }
    // `png` and `info` are set before setjmp and not changed before a jump, so they still hold
    // their values here.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    write_rows(png, info, job);
    png_destroy_write_struct(&png, &info);
    return true;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

std::optional<std::string> write_png(const std::string& path, int width, int height,
                                     const gdi::Bitmap* frame) {
    if (frame) {
        width = frame->width();
        height = frame->height();
    }
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        return std::string(std::strerror(errno));
    }
    std::vector<unsigned char> row(std::size_t(width) * 3);
    Job job{width, height, frame, row.data(), {}};
    if (!encode(file.get(), job)) {
        return std::string(job.message);
    }
    if (std::fflush(file.get()) != 0 || std::ferror(file.get())) {
        return std::string(std::strerror(errno));
    }
    // release() keeps FileCloser from closing the file a second time. The close is made by hand
    // because its result matters: a write can still fail there.
    if (std::fclose(file.release()) != 0) {
        return std::string(std::strerror(errno));
    }
    return std::nullopt;
}

}  // namespace sim
