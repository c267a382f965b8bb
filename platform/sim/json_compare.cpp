/*
 * Turns both texts into trees of nodes by recursive descent, then walks the trees side by side to
 * the first place where they part, and gives back its path with both values as written. Equal
 * texts are settled before any parsing. The nodes hold views into the caller's texts and nothing
 * is unescaped or converted, so scalars are compared by their spelling. The `Keys` mode picks the
 * walk: by position, or by looking up the keys that `want` holds.
 */
#include "platform/sim/json_compare.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace sim {

namespace {

// The views point into the text given to the parser, so a tree is valid only as long as that text.
// `keys` and `values` have the same length and share their index; a key written twice has two
// entries.
struct Node {
    enum class Kind { scalar, object, array };
    Kind kind = Kind::scalar;
    std::string_view text;  // the whole value as written
    // An object's keys (without their quotes) and their values; an array's
    // elements, with empty keys. Two lists, as a pair cannot hold the type
    // being defined.
    std::vector<std::string_view> keys;
    std::vector<Node> values;
};

// Nesting deeper than any state line, so that no input can exhaust the stack.
constexpr int max_depth = 64;

// `at_` is the next character not yet taken. A method that takes a piece leaves `at_` just behind
// it, and `value` and `members` call each other for nested values.
class Parser {
  public:
    explicit Parser(std::string_view text) : text_(text) {}

    std::optional<Node> parse() {
        Node node;
        if (!value(node, 0)) {
            return std::nullopt;
        }
        if (at_ != text_.size()) {
            fail("more after the end of the value");
            return std::nullopt;
        }
        return node;
    }

    const std::string& error() const { return error_; }

  private:
    // The first problem is kept, as the innermost method meets it before its callers do. Places
    // count from 1: in `[1, 2]` the blank at index 3 is reported as character 4, with the text
    // about blanks in place of `what`.
    bool fail(const std::string& what) {
        if (error_.empty()) {
            const char c = at_ < text_.size() ? text_[at_] : 0;
            const bool blank = c == ' ' || c == '\t';
            error_ = "character " + std::to_string(at_ + 1) + ": " +
                     (blank ? std::string("a blank, and the state line has none") : what);
        }
        return false;
    }

    bool next_is(char c) const { return at_ < text_.size() && text_[at_] == c; }

    bool value(Node& out, int depth) {
        // The outermost value has depth 0, so 65 arrays one within another still pass; a 66th is
        // refused, and so is a scalar inside the 65th.
        if (depth > max_depth) {
            return fail("nested too deeply");
        }
        const std::size_t start = at_;
        bool ok = false;
        if (next_is('{')) {
            out.kind = Node::Kind::object;
            ok = members(out, '}', depth);
        } else if (next_is('[')) {
            out.kind = Node::Kind::array;
            ok = members(out, ']', depth);
        } else if (next_is('"')) {
            std::string_view ignored;
            ok = string(ignored);
        } else {
            ok = number() || word("true") || word("false") || word("null") ||
                 fail("not a JSON value");
        }
        out.text = text_.substr(start, at_ - start);
        return ok;
    }

    // Takes an object or an array, told apart by `close`, with `at_` on the opening bracket. The
    // empty form is accepted only before the loop, so behind a comma another member must follow:
    // `[1,]` fails at character 4.
    bool members(Node& out, char close, int depth) {
        ++at_;
        if (next_is(close)) {
            ++at_;
            return true;
        }
        for (;;) {
            std::string_view key;
            if (close == '}') {
                if (!string(key)) {
                    return false;
                }
                if (!next_is(':')) {
                    return fail("':' expected");
                }
                ++at_;
            }
            Node member;
            if (!value(member, depth + 1)) {
                return false;
            }
            // An array's element pushes an empty key, which keeps the two lists in step.
            out.keys.push_back(key);
            out.values.push_back(std::move(member));
            if (next_is(close)) {
                ++at_;
                return true;
            }
            if (!next_is(',')) {
                return fail(std::string("',' or '") + close + "' expected");
            }
            ++at_;
        }
    }

    // A string; `inside` is what stands between its quotes, as written.
    bool string(std::string_view& inside) {
        if (!next_is('"')) {
            return fail("a string expected");
        }
        const std::size_t start = ++at_;
        while (at_ < text_.size() && text_[at_] != '"') {
            const unsigned char c = static_cast<unsigned char>(text_[at_]);
            if (c < 0x20) {
                return fail("a control character in a string");
            }
            if (c == '\\' && !escape()) {
                return false;
            }
            // `escape` has already moved past its whole sequence, so only an ordinary character is
            // stepped over here. An escaped quote therefore never ends the string.
            if (c != '\\') {
                ++at_;
            }
        }
        if (at_ == text_.size()) {
            return fail("the string does not end");
        }
        inside = text_.substr(start, at_ - start);
        ++at_;
        return true;
    }

    bool escape() {
        ++at_;
        if (at_ >= text_.size()) {
            return fail("the string does not end");
        }
        const char c = text_[at_++];
        if (c == 'u') {
            for (int i = 0; i < 4; ++i, ++at_) {
                const char h = at_ < text_.size() ? text_[at_] : 0;
                const bool hex =
                    (h >= '0' && h <= '9') || (h >= 'a' && h <= 'f') || (h >= 'A' && h <= 'F');
                if (!hex) {
                    return fail("four hexadecimal digits expected after \\u");
                }
            }
            return true;
        }
        if (std::string_view("\"\\/bfnrt").find(c) == std::string_view::npos) {
            // Steps back so that the message names the letter behind the backslash: for `"\x"`
            // that is character 3.
            --at_;
            return fail("an unknown escape");
        }
        return true;
    }

    bool digits() {
        const std::size_t start = at_;
        while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
            ++at_;
        }
        return at_ > start;
    }

    bool number() {
        const std::size_t start = at_;
        if (next_is('-')) {
            ++at_;
        }
        if (!digits()) {
            // With no digit the sign is given back and no error is set, for `value` still has the
            // words to try.
            at_ = start;
            return false;
        }
        if (next_is('.')) {
            ++at_;
            if (!digits()) {
                return fail("digits expected after '.'");
            }
        }
        if (next_is('e') || next_is('E')) {
            ++at_;
            if (next_is('+') || next_is('-')) {
                ++at_;
            }
            if (!digits()) {
                return fail("digits expected in the exponent");
            }
        }
        return true;
    }

    // Near the end `substr` gives fewer characters, which then differ from `w`. What follows the
    // word is left to the caller: `truex` matches here, and `parse` refuses the `x`.
    bool word(std::string_view w) {
        if (text_.substr(at_, w.size()) != w) {
            return false;
        }
        at_ += w.size();
        return true;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::string error_;
};

// Copies the views into strings, so the result outlives both texts.
JsonDifference whole(const std::string& path, const Node& got, const Node& want) {
    return {path, std::string(got.text), std::string(want.text)};
}

std::string member_path(const std::string& path, std::string_view key) {
    return path + (path.empty() ? "" : ".") + std::string(key);
}

std::optional<JsonDifference> first_difference(const Node& got, const Node& want,
                                               const std::string& path, Keys keys);

// Pairs values by position. For objects the caller has made sure that both key lists are equal, so
// `got.keys[i]` names both sides. Elements beyond the shorter list are not looked at; the caller
// deals with unequal lengths.
std::optional<JsonDifference> first_element_difference(const Node& got, const Node& want,
                                                       const std::string& path, Keys keys) {
    const std::size_t common = std::min(got.values.size(), want.values.size());
    for (std::size_t i = 0; i < common; ++i) {
        const std::string inner = got.kind == Node::Kind::array
                                      ? path + "[" + std::to_string(i) + "]"
                                      : member_path(path, got.keys[i]);
        if (auto found = first_difference(got.values[i], want.values[i], inner, keys)) {
            return found;
        }
    }
    return std::nullopt;
}

// Each key `want` holds, wherever `got` has it; its other keys are not
// looked at.
std::optional<JsonDifference> first_wanted_difference(const Node& got, const Node& want,
                                                      const std::string& path) {
    for (std::size_t i = 0; i < want.keys.size(); ++i) {
        const std::string inner = member_path(path, want.keys[i]);
        // The order of keys does not matter here, and of a key written twice in `got` the first
        // counts.
        const auto in_got = std::find(got.keys.begin(), got.keys.end(), want.keys[i]);
        if (in_got == got.keys.end()) {
            return JsonDifference{inner, "nothing", std::string(want.values[i].text)};
        }
        const Node& value = got.values[std::size_t(in_got - got.keys.begin())];
        if (auto found = first_difference(value, want.values[i], inner, Keys::wanted)) {
            return found;
        }
    }
    return std::nullopt;
}

std::optional<JsonDifference> first_difference(const Node& got, const Node& want,
                                               const std::string& path, Keys keys) {
    if (got.text == want.text) {
        return std::nullopt;
    }
    const bool objects = got.kind == Node::Kind::object && want.kind == Node::Kind::object;
    const bool arrays = got.kind == Node::Kind::array && want.kind == Node::Kind::array;
    if (keys == Keys::wanted) {
        if (objects) {
            return first_wanted_difference(got, want, path);
        }
        if (arrays && got.values.size() == want.values.size()) {
            return first_element_difference(got, want, path, keys);
        }
        return whole(path, got, want);
    }
    // Keys must agree in order as well as in name. For arrays the shared elements come first:
    // `[1,9]` against `[1,2,3]` is reported at index 1, while `[1,2]` against `[1,2,3]` finds
    // nothing there and is reported whole below.
    if ((objects && got.keys == want.keys) || arrays) {
        if (auto found = first_element_difference(got, want, path, keys)) {
            return found;
        }
    }
    return whole(path, got, want);
}

std::string value_of(const Node& object, std::string_view key) {
    for (std::size_t i = 0; i < object.keys.size(); ++i) {
        if (object.keys[i] == key) {
            return std::string(object.values[i].text);
        }
    }
    return "nothing";
}

// The line's own keys are fixed, so a key that one side lacks is named
// itself rather than the whole line.
std::optional<JsonDifference> first_top_level_difference(const Node& got, const Node& want) {
    // Going on to the end of the longer list finds a key that the shorter one lacks: `{"a":1}`
    // against `{"a":1,"b":2}` is reported at `b`, with "nothing" for `got`.
    const std::size_t longest = std::max(got.keys.size(), want.keys.size());
    for (std::size_t i = 0; i < longest; ++i) {
        const bool in_got = i < got.keys.size();
        const bool in_want = i < want.keys.size();
        if (in_got && in_want && got.keys[i] == want.keys[i]) {
            const std::string name(got.keys[i]);
            if (auto found = first_difference(got.values[i], want.values[i], name, Keys::all)) {
                return found;
            }
            continue;
        }
        const std::string_view name = in_got ? got.keys[i] : want.keys[i];
        return JsonDifference{std::string(name), value_of(got, name), value_of(want, name)};
    }
    return std::nullopt;
}

}  // namespace

JsonComparison compare_json(std::string_view got, std::string_view want, Keys keys) {
    JsonComparison result;
    if (got == want) {
        return result;
    }
    Parser want_parser(want);
    const std::optional<Node> wanted = want_parser.parse();
    if (!wanted) {
        result.error = want_parser.error();
        return result;
    }
    // The parser is gone after this line, but the tree's views point into `got` itself and remain
    // valid.
    const std::optional<Node> have = Parser(got).parse();
    if (!have) {
        result.difference = JsonDifference{"", std::string(got), std::string(want)};
        return result;
    }
    // No difference can be the answer here although the texts differ: `got` may hold more keys, or
    // the same ones in another order.
    if (keys == Keys::wanted) {
        result.difference = first_difference(*have, *wanted, "", keys);
        return result;
    }
    if (have->kind == Node::Kind::object && wanted->kind == Node::Kind::object) {
        result.difference = first_top_level_difference(*have, *wanted);
    }
    // Two values that are not both objects come here with no difference found yet.
    if (!result.difference) {
        result.difference = first_difference(*have, *wanted, "", keys);
    }
    return result;
}

}  // namespace sim
