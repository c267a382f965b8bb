/*
 * Turns main's argv into the arguments to run with, or into an exit status. A Reader walks the
 * words once, from left to right, and stops at the first mistake; read() then reports that
 * mistake, answers --help or --version, or hands the arguments over. Names and values are kept as
 * views, so the strings of argv and of the option table must outlive the result.
 */
#include "platform/cli/command_line.h"

#include <algorithm>
#include <ostream>
#include <string>

namespace cli {

namespace {

constexpr Option help{"--help", {}};
constexpr Option version{"--version", {}};

// The two standard options come first, so an entry of the same name in a program's own table is
// never reached.
const Option* find(const Program& program, std::string_view name) {
    for (const Option* standard : {&help, &version}) {
        if (standard->name == name) {
            return standard;
        }
    }
    const auto found = std::find_if(program.options.begin(), program.options.end(),
                                    [&](const Option& o) { return o.name == name; });
    return found == program.options.end() ? nullptr : &*found;
}

class Reader {
  public:
    Reader(const Program& program, std::span<const char* const> args)
        : program_(program), args_(args) {}

    // False with the reason in `mistake_` when the command line is wrong.
    bool read_all() {
        bool options_end = false;
        for (next_ = 0; next_ < args_.size();) {
            const std::string_view arg = args_[next_++];
            if (!options_end && arg == "--") {
                options_end = true;
            } else if (!options_end && arg.size() > 1 && arg[0] == '-') {
                if (!option(arg)) {
                    return false;
                }
            } else if (!operand(arg)) {
                return false;
            }
        }
        return true;
    }

    Arguments& arguments() { return arguments_; }
    const std::string& mistake() const { return mistake_; }

  private:
    bool option(std::string_view arg) {
        // Only the first '=' splits: "--record=a=b" gives the name "--record" and the value "a=b".
        // Without one, substr takes the whole word as the name.
        const std::size_t equals = arg.find('=');
        const std::string_view name = arg.substr(0, equals);
        // A word with a single dash, such as "-x", is not looked up at all and so ends as an
        // unknown option.
        const Option* option = arg.starts_with("--") ? find(program_, name) : nullptr;
        if (option == nullptr) {
            return fail("unknown option '" + std::string(name) + "'");
        }
        std::string_view value;
        // Tests for the sign, not for text after it, so "--record=" passes an empty value on
        // purpose instead of taking the next word.
        if (equals != std::string_view::npos) {
            if (option->value.empty()) {
                return fail("option '" + std::string(name) + "' takes no value");
            }
            value = arg.substr(equals + 1);
        } else if (!option->value.empty()) {
            if (next_ == args_.size()) {
                return fail("option '" + std::string(name) + "' needs a " +
                            std::string(option->value));
            }
            // The next word is taken whatever it looks like: in "--record --help", "--help" is the
            // value.
            value = args_[next_++];
        }
        arguments_.options.emplace_back(option->name, value);
        return true;
    }

    bool operand(std::string_view arg) {
        // With max_operands left at 0, the first operand is already a mistake.
        if (arguments_.operands.size() == program_.max_operands) {
            return fail("unexpected argument '" + std::string(arg) + "'");
        }
        arguments_.operands.push_back(arg);
        return true;
    }

    bool fail(std::string why) {
        mistake_ = std::move(why);
        return false;
    }

    const Program& program_;
    std::span<const char* const> args_;
    std::size_t next_ = 0;
    Arguments arguments_;
    std::string mistake_;
};

}  // namespace

bool Arguments::given(std::string_view name) const {
    return value(name).has_value();
}

std::optional<std::string_view> Arguments::value(std::string_view name) const {
    // Searches from the back, so that a repeated option's last value wins.
    const auto found = std::find_if(options.rbegin(), options.rend(),
                                    [&](const auto& option) { return option.first == name; });
    if (found == options.rend()) {
        return std::nullopt;
    }
    return found->second;
}

std::variant<Arguments, int> read(const Program& program, int argc, const char* const* argv,
                                  std::ostream& out, std::ostream& err) {
    // argc may be 0, and then there is no argv + 1 to start from.
    const std::span<const char* const> args =
        argc > 1 ? std::span(argv + 1, std::size_t(argc - 1)) : std::span<const char* const>();
    Reader reader(program, args);
    if (!reader.read_all()) {
        err << program.name << ": " << reader.mistake() << "; try '" << program.name << " --help'"
            << std::endl;
        return exit_usage;
    }
    Arguments& arguments = reader.arguments();
    // Asked for help or the version, a program answers and does nothing else,
    // whatever else the line holds.
    if (arguments.given(help.name)) {
        out << program.usage << std::flush;
        return exit_done;
    }
    if (arguments.given(version.name)) {
        out << program.name << ' ' << program.version << '\n' << program.notice << std::flush;
        return exit_done;
    }
    // `arguments` refers into the local reader; without the move the vectors would be copied.
    return std::move(arguments);
}

}  // namespace cli
