// Compiled catalogues: what is read from them, and what is refused.
#include <gtest/gtest.h>

#include <functional>

#include "platform/intl/catalogue.h"
#include "tests/intl/mo_builder.h"

namespace {

using intltest::Entries;
using intltest::header;
using intltest::mo_file;

// The entry with the empty key is the header, which gives the language and the charset. The
// lengths 7 and 8 are needed because a string made from a bare literal stops at the first NUL: the
// plural entry would shrink to a plain "egy" with the translation "one".
const Entries english = {
    {"", header("en")},
    {"Igen", "Yes"},
    {"&Nem", "&No"},
    {"Nyomj le egy gombot a kezdéshez!", "Press a key to start!"},
    {"ctx\x04Igen", "in a context"},                            // none of the program's
    {std::string("egy\0sok", 7), std::string("one\0many", 8)},  // plural forms: nor these
};

TEST(Catalogue, GivesItsWordsAndLeavesOtherTextsAsTheyAre) {
    for (const bool big_endian : {false, true}) {
        SCOPED_TRACE(big_endian ? "big-endian" : "little-endian");
        const intl::ReadCatalogue read = intl::read_catalogue(mo_file(english, big_endian));
        ASSERT_TRUE(read.catalogue) << read.reason;
        const intl::Catalogue& c = *read.catalogue;
        EXPECT_EQ(c.language(), "en");
        EXPECT_EQ(c.translate("Igen"), "Yes");
        EXPECT_EQ(c.translate("&Nem"), "&No");
        EXPECT_EQ(c.translate("Nyomj le egy gombot a kezdéshez!"), "Press a key to start!");
        // Lookup is exact: a missing & or an added space finds nothing, the singular of a plural
        // entry is not found by itself, and the empty text does not bring back the header.
        for (const std::string_view other : {"Nem", "egy", "", "Igen "}) {
            EXPECT_EQ(c.translate(other), other);
        }
    }
    const intl::Catalogue own;
    EXPECT_EQ(own.translate("Igen"), "Igen");
    EXPECT_EQ(own.language(), "");
}

TEST(Catalogue, RefusesWhatIsNoUsableCatalogue) {
    const Entries good = {{"", header("en")}, {"Igen", "Yes"}};
    using Spoil = std::function<void(std::vector<unsigned char>&)>;
    struct Case {
        const char* what;
        Entries entries;
        Spoil spoil;
        const char* reason;
    };
    const auto last_byte = [](std::vector<unsigned char>& b) { b.back() = 'x'; };
    // By the layout of a compiled catalogue, the revision is the word at byte 4, its major number
    // in the upper half, and the entry count is at byte 8. The 18 bytes kept by "cut short" end
    // inside the 28-byte file header.
    const Case cases[] = {
        {"another file", good, [](auto& b) { b[0] ^= 1; }, "no compiled catalogue"},
        {"cut short", good, [](auto& b) { b.resize(18); }, "cut short"},
        {"a later revision", good, [](auto& b) { intltest::put_word(b, 4, 2u << 16); }, "revision"},
        {"more entries than bytes", good, [](auto& b) { intltest::put_word(b, 8, 0xFFFFFFFFu); },
         "past its end"},
        {"a string past the end", good,
         [&](auto& b) {
             // A string is described by two words, its length and then its offset; the 4 steps to
             // the offset. The file's size is the first position outside it.
             intltest::put_word(b, intltest::entry_offset(good, 1, true) + 4,
                                std::uint32_t(b.size()));
         },
         "past its end"},
        {"a length past the end", good,
         [&](auto& b) {
             // Added to an offset in 32 bits, this length would wrap round: 0xFFFFFFF0 + 16 is 0.
             // A bounds check on such a sum would let it through.
             intltest::put_word(b, intltest::entry_offset(good, 1, true), 0xFFFFFFF0u);
         },
         "past its end"},
        {"a string without its NUL", good, last_byte, "past its end"},
        {"no header", {{"Igen", "Yes"}}, nullptr, "UTF-8"},
        {"texts in another charset",
         {{"", header("en", "ISO-8859-2")}, {"Igen", "Yes"}},
         nullptr,
         "UTF-8"},
        {"no language", {{"", header("")}, {"Igen", "Yes"}}, nullptr, "no language"},
        {"a path for a language", {{"", header("../en")}, {"Igen", "Yes"}}, nullptr, "no language"},
        {"a broken sequence", {{"", header("en")}, {"Igen", "Y\xC3("}}, nullptr, "not UTF-8"},
        {"an overlong form", {{"", header("en")}, {"Igen", "\xC0\xAF"}}, nullptr, "not UTF-8"},
        {"a surrogate", {{"", header("en")}, {"Igen", "\xED\xA0\x80"}}, nullptr, "not UTF-8"},
        {"past the last code point",
         {{"", header("en")}, {"Igen", "\xF4\x90\x80\x80"}},
         nullptr,
         "not UTF-8"},
        {"cut inside a character",
         {{"", header("en")}, {"Igen", "Yes\xE2\x82"}},
         nullptr,
         "not UTF-8"},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> bytes = mo_file(c.entries);
        if (c.spoil) {
            c.spoil(bytes);
        }
        const intl::ReadCatalogue read = intl::read_catalogue(bytes);
        EXPECT_FALSE(read.catalogue) << c.what;
        // The reason is checked too, so a case refused on other grounds than its own fails.
        EXPECT_NE(read.reason.find(c.reason), std::string::npos) << c.what << ": " << read.reason;
    }
}

// Each length of sequence, at its first and its last code point, is read;
// each written longer than it needs (the longest such of each length, and
// zero) is not, so no text can hide a character behind another's bytes.
TEST(Catalogue, TakesUtf8OnlyInItsShortestForm) {
    // The rest of the catalogue is good, so the answer hangs on the text alone.
    const auto reads = [](const std::string& text) {
        const intl::ReadCatalogue read =
            intl::read_catalogue(mo_file({{"", header("en")}, {"Igen", text}}));
        return read.catalogue.has_value();
    };
    // In order: U+007F, U+0080, U+07FF, U+0800, U+FFFF, U+10000 and U+10FFFF.
    for (const char* shortest : {"\x7F", "\xC2\x80", "\xDF\xBF", "\xE0\xA0\x80", "\xEF\xBF\xBF",
                                 "\xF0\x90\x80\x80", "\xF4\x8F\xBF\xBF"}) {
        EXPECT_TRUE(reads(shortest)) << testing::PrintToString(shortest);
    }
    // C1 BF decodes to (1 << 6) + 0x3F = 0x7F, which fits in one byte; E0 9F BF gives 0x7FF, which
    // fits in two, and F0 8F BF BF gives 0xFFFF, which fits in three.
    for (const char* overlong : {"\xC0\x80", "\xC1\xBF", "\xE0\x80\x80", "\xE0\x9F\xBF",
                                 "\xF0\x80\x80\x80", "\xF0\x8F\xBF\xBF"}) {
        EXPECT_FALSE(reads(std::string("Y") + overlong)) << testing::PrintToString(overlong);
    }
}

TEST(Catalogue, KnowsALanguageCodeFromAPath) {
    for (const char* code : {"en", "hu", "pt_BR", "sr@latin", "ca@valencia"}) {
        EXPECT_TRUE(intl::is_language_code(code)) << code;
    }
    // The last one is 33 plain letters, so it is its length that rules it out.
    for (const char* code : {"", "..", "../en", "en/x", "1en", "en US", "en.UTF-8", "-en",
                             "abcdefghijklmnopqrstuvwxyzabcdefg"}) {
        EXPECT_FALSE(intl::is_language_code(code)) << code;
    }
}

}  // namespace
