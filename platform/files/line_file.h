#pragma once
// A text file written a line at a time while a program runs, such as a
// recording of a game: what has gone out stays, whole lines only, if the
// program dies; a file of that name stays as it was until the first line
// has been written; and a write that fails is told once, while the program
// goes on without the file.
//
// A regular file (or a new name) is written beside itself, in a new hidden
// file of the same folder, which takes the name once the first lines are in
// it: a failure before then leaves the old file as it was. It gets the old
// file's permissions, and a file we may not write to is not replaced. A
// symbolic link keeps pointing where it did; the file it names is the one
// replaced. A device or a FIFO is written to directly. A file that must
// never take another's place is made new, under a name nobody has taken,
// and removed again when its first lines cannot be written.
#include <functional>
#include <optional>
#include <streambuf>
#include <string>
#include <string_view>

namespace files {

// Why `path` cannot be written so, as far as can be told without creating
// or opening anything: empty when it looks writable.
std::string check_writable(std::string_view path);

// The buffer of a std::ostream. Each flush of the stream writes what it
// holds in one go, so flushing after every line keeps the file whole lines.
class LineFile final : public std::streambuf {
  public:
    // Told why the first write that failed did, for a user; once.
    using Complaint = std::function<void(const std::string& reason)>;
    // For a file that must never take the place of another: the name to try
    // when `taken` is taken (by another run starting at the same moment), or
    // empty to give up.
    using NextName = std::function<std::string(const std::string& taken)>;

    // Nothing is opened, created or replaced before the first flush. From
    // now on a file over the size limit, or a pipe whose reader has gone,
    // is a failed write and not a signal that ends the program: SIGXFSZ and
    // SIGPIPE are ignored.
    LineFile(std::string path, Complaint complain, NextName next_name = {});
    ~LineFile() override;
    LineFile(const LineFile&) = delete;
    LineFile& operator=(const LineFile&) = delete;

    // Whether a write has failed; nothing more is written then.
    bool failed() const { return failed_; }
    // The file written: for a new file, the name it took, once it took one.
    const std::string& path() const { return path_; }

  protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize n) override;
    int sync() override;

  private:
    bool open();
    bool open_beside(const std::string& target, std::optional<unsigned> mode);
    bool write_all(std::string_view text);
    bool take_name();
    bool open_new();
    void fail(int error);

    std::string path_;
    Complaint complain_;
    NextName next_name_;
    std::string pending_;  // what the next flush writes
    int fd_ = -1;
    // The first lines go to a new file that takes the target's name once
    // they are in it.
    std::string beside_;
    std::string target_;
    long long whole_ = 0;  // how much of the file is whole lines
    bool made_ = false;    // a new file, made by this one
    bool failed_ = false;
};

}  // namespace files
