// Reading sound recipes.
#include <utility>

#include "tools/assets/sound.h"
#include "tools/assets/source_text.h"

namespace assetgen {

namespace {

// Both ends are allowed values.
struct Range {
    std::int64_t low, high;
};

// Limits that keep every product of the renderer inside 64 bits and every
// recipe plausible.
constexpr Range rate_range{8000, 48000};
constexpr Range peak_range{1, 100};
constexpr Range ms_range{0, 10000};
constexpr Range gain_range{0, 400};
constexpr Range duty_range{1, 99};
constexpr Range percent_range{0, 100};
constexpr Range lfo_range{0, 200};
constexpr Range hz_range{1, 24000};
constexpr std::size_t max_layers = 64;

// Matches the whole word in lower case; anything else gives nothing, and the caller reports it.
std::optional<Waveform> parse_waveform(std::string_view word) {
    constexpr std::pair<std::string_view, Waveform> names[] = {
        {"sine", Waveform::sine}, {"square", Waveform::square}, {"triangle", Waveform::triangle},
        {"saw", Waveform::saw},   {"noise", Waveform::noise},
    };
    for (auto [name, waveform] : names) {
        if (word == name) {
            return waveform;
        }
    }
    return std::nullopt;
}

// Builds one recipe line by line. Settings for the whole sound come first; from the first `layer`
// line on, each setting goes to the newest layer. A layer is checked only once it is complete, and
// any failure abandons the whole recipe.
class RecipeReader {
  public:
    explicit RecipeReader(std::string& error) : error_(error) {}

    std::optional<Recipe> read(const std::vector<SourceLine>& lines);

  private:
    bool command(int line, std::string_view name, const std::vector<std::string_view>& args);
    bool layer_command(int line, std::string_view name, const std::vector<std::string_view>& args);
    bool number(int line, std::string_view word, Range range, std::int64_t& out);
    bool numbers(int line, const std::vector<std::string_view>& args,
                 std::initializer_list<std::pair<Range, std::int64_t*>> fields);
    bool points(int line, const std::vector<std::string_view>& args, Range values,
                std::vector<Point>& out);
    bool check_layer();
    bool fail(int line, std::string_view what) {
        error_ = line_error(line, what);
        return false;
    }

    std::string& error_;
    Recipe recipe_;
    // Line of the newest `layer` command, kept because a missing setting is noticed only later,
    // when another line is being read.
    int layer_line_ = 0;
};

// Both ends of `range` pass. `out` is written only on success, so a default survives a refused
// word.
bool RecipeReader::number(int line, std::string_view word, Range range, std::int64_t& out) {
    auto value = parse_integer(word);
    if (!value) {
        return fail(line, "not a whole number: " + std::string(word));
    }
    if (*value < range.low || *value > range.high) {
        return fail(line, std::string(word) + " is outside " + std::to_string(range.low) + ".." +
                              std::to_string(range.high));
    }
    out = *value;
    return true;
}

// Pairs words with fields by position. The count is compared first, which keeps args[i++] within
// bounds. If a later word fails, earlier fields are already set, but the recipe is then dropped.
bool RecipeReader::numbers(int line, const std::vector<std::string_view>& args,
                           std::initializer_list<std::pair<Range, std::int64_t*>> fields) {
    if (args.size() != fields.size()) {
        return fail(line, "expected " + std::to_string(fields.size()) + " number(s)");
    }
    std::size_t i = 0;
    for (auto [range, field] : fields) {
        if (!number(line, args[i++], range, *field)) {
            return false;
        }
    }
    return true;
}

// MS:VALUE pairs, the first at 0 ms, in time order.
bool RecipeReader::points(int line, const std::vector<std::string_view>& args, Range values,
                          std::vector<Point>& out) {
    // A setting given twice in one layer replaces its earlier points instead of extending them.
    out.clear();
    if (args.empty()) {
        return fail(line, "expected points MS:VALUE");
    }
    for (auto arg : args) {
        // Splits at the first colon, so `0:1:2` leaves `1:2` as the value and fails as a number.
        auto colon = arg.find(':');
        if (colon == std::string_view::npos) {
            return fail(line, "a point is written MS:VALUE, not " + std::string(arg));
        }
        Point p;
        if (!number(line, arg.substr(0, colon), ms_range, p.ms) ||
            !number(line, arg.substr(colon + 1), values, p.value)) {
            return false;
        }
        // Equal times are allowed and make a jump: `0:2400 50:2400 50:300` holds 2400 and drops to
        // 300 at 50 ms. Going backwards is refused, since the renderer looks for the pair of
        // points around each sample.
        if (out.empty() ? p.ms != 0 : p.ms < out.back().ms) {
            return fail(line, "points start at 0 ms and go forward in time");
        }
        out.push_back(p);
    }
    return true;
}

// Needs at least one layer; command() calls it only then.
bool RecipeReader::layer_command(int line, std::string_view name,
                                 const std::vector<std::string_view>& args) {
    Layer& layer = recipe_.layers.back();
    if (name == "at") {
        return numbers(line, args, {{ms_range, &layer.at_ms}});
    }
    if (name == "gain") {
        return numbers(line, args, {{gain_range, &layer.gain}});
    }
    if (name == "duty") {
        return numbers(line, args, {{duty_range, &layer.duty}});
    }
    if (name == "pitch") {
        // A pitch may reach half the sample rate, 11025 Hz at 22050, where a cycle has just two
        // samples. The rate is final by now because it cannot be set after the first layer.
        return points(line, args, {hz_range.low, recipe_.rate / 2}, layer.pitch);
    }
    if (name == "lowpass") {
        return points(line, args, hz_range, layer.lowpass);
    }
    if (name == "envelope") {
        return points(line, args, percent_range, layer.envelope);
    }
    if (name == "wobble") {
        return numbers(line, args,
                       {{lfo_range, &layer.wobble_rate}, {percent_range, &layer.wobble_depth}});
    }
    if (name == "tremolo") {
        return numbers(line, args,
                       {{lfo_range, &layer.tremolo_rate}, {percent_range, &layer.tremolo_depth}});
    }
    if (name == "seed") {
        // Read into 64 bits, as number() writes that type, then narrowed; the range makes the cast
        // lossless. Zero is excluded because the renderer's xorshift would stay at zero for good.
        std::int64_t seed = 0;
        if (!numbers(line, args, {{{1, 0xFFFFFFFF}, &seed}})) {
            return false;
        }
        layer.seed = static_cast<std::uint32_t>(seed);
        return true;
    }
    return fail(line, "unknown layer setting " + std::string(name));
}

// The order of the tests matters: `layer` must be recognised before other words are passed to the
// current layer, or no second layer could start.
bool RecipeReader::command(int line, std::string_view name,
                           const std::vector<std::string_view>& args) {
    if (name == "layer") {
        // The previous layer is complete at this point and must be checked before the new one
        // takes its place at the back.
        if (!check_layer()) {
            return false;
        }
        if (args.size() != 1) {
            return fail(line, "layer takes one waveform");
        }
        if (recipe_.layers.size() == max_layers) {
            return fail(line, "a recipe has at most " + std::to_string(max_layers) + " layers");
        }
        auto waveform = parse_waveform(args[0]);
        if (!waveform) {
            return fail(line, "unknown waveform " + std::string(args[0]));
        }
        Layer layer;
        layer.waveform = *waveform;
        // Default seeds follow the layer's position, 1 for the first, 2 for the second, so that
        // noise layers without a seed of their own do not repeat each other.
        layer.seed = static_cast<std::uint32_t>(recipe_.layers.size() + 1);
        recipe_.layers.push_back(layer);
        layer_line_ = line;
        return true;
    }
    // From here on `rate` and `peak` are unknown settings, which keeps limits already derived from
    // the rate valid.
    if (!recipe_.layers.empty()) {
        return layer_command(line, name, args);
    }
    if (name == "rate") {
        return numbers(line, args, {{rate_range, &recipe_.rate}});
    }
    if (name == "peak") {
        return numbers(line, args, {{peak_range, &recipe_.peak}});
    }
    return fail(line, "unknown setting " + std::string(name) + " before the first layer");
}

// What a finished layer must have; checked when the next one starts and at
// the end, and reported at the layer's own line.
bool RecipeReader::check_layer() {
    if (recipe_.layers.empty()) {
        return true;
    }
    const Layer& layer = recipe_.layers.back();
    // The last envelope point gives the layer's length. `0:100 0:0` has two points but ends at 0
    // ms, so it is refused too.
    if (layer.envelope.size() < 2 || layer.envelope.back().ms == 0) {
        return fail(layer_line_, "the layer needs an envelope that lasts");
    }
    // Noise without a pitch draws a new value for each sample. The renderer takes that path for
    // any layer with an empty pitch, so a sine without one would come out as noise.
    if (layer.waveform != Waveform::noise && layer.pitch.empty()) {
        return fail(layer_line_, "the layer needs a pitch");
    }
    return true;
}

std::optional<Recipe> RecipeReader::read(const std::vector<SourceLine>& lines) {
    for (const auto& line : lines) {
        auto words = split_words(line.text);
        // Lines reaching this point hold at least one word, so words[0] exists and begin() + 1 is
        // valid.
        std::vector<std::string_view> args(words.begin() + 1, words.end());
        if (!command(line.number, words[0], args)) {
            return std::nullopt;
        }
    }
    if (recipe_.layers.empty()) {
        error_ = "the recipe has no layer";
        return std::nullopt;
    }
    // No further `layer` line follows the last layer, so it is checked here.
    if (!check_layer()) {
        return std::nullopt;
    }
    return std::move(recipe_);
}

}  // namespace

std::optional<Recipe> parse_recipe(std::string_view source, std::string& error) {
    return RecipeReader(error).read(meaningful_lines(source));
}

}  // namespace assetgen
