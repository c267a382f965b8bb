/*
 * Lays out question boxes for windows of many sizes and checks the rectangles against each other,
 * then hit-tests and draws them. layout_dialog turns a question, the fonts, a window size and a
 * depth into one DialogLayout, and button_at and draw_dialog work from that layout. A question
 * given a catalogue is measured by its translated words. Right and bottom edges lie one past the
 * last pixel, so boxes that share an edge do not overlap.
 */
#include "platform/dialog/dialog.h"

#include "platform/base/vk.h"
#include "tests/intl/mo_builder.h"
#include "tests/support/catalogues.h"

#include <gtest/gtest.h>

namespace {

using loop::Question;
using platform::Rect;

// The expected scales agree with one step for each whole 720 pixels of height, and at least 1: 480
// and 1080 give 1, 1440 gives 2, 2160 gives 3 and 4320 gives 6.
TEST(DialogLayout, FitsAndScalesWithTheWindow) {
    struct Case {
        int width;
        int height;
        int scale;
    };
    dialog::DialogFonts fonts;
    const Question question{"Biztosan ki akarsz lepni?", "Megerosites"};
    for (const Case c : {Case{640, 480, 1}, Case{1920, 1080, 1}, Case{2560, 1440, 2},
                         Case{3840, 2160, 3}, Case{7680, 4320, 6}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const dialog::DialogLayout l = dialog::layout_dialog(question, fonts, c.width, c.height, 0);
        EXPECT_EQ(l.scale, c.scale);
        EXPECT_TRUE((Rect{0, 0, c.width, c.height}.contains(l.frame)));
        // The margins are left and width - right, so this sum is their difference; one pixel is
        // allowed for an odd remainder. A box 301 wide in a 640 window could stand at 169 to 470:
        // 169 + 470 - 640 = -1.
        EXPECT_LE(std::abs(l.frame.left + l.frame.right - c.width), 1);
        EXPECT_LE(std::abs(l.frame.top + l.frame.bottom - c.height), 1);
        for (const platform::Rect& part : {l.caption, l.icon, l.yes, l.no}) {
            EXPECT_TRUE(l.frame.contains(part));
        }
        EXPECT_LE(l.yes.right, l.no.left);
        EXPECT_LE(l.caption.bottom, l.icon.top);
        EXPECT_LE(l.icon.bottom, l.yes.top);
        EXPECT_GE(l.text_x, l.icon.right);
        EXPECT_GE(l.line_height, 16 * c.scale);
    }
}

// The last argument is the depth: a question at depth 1 must stand further right and down than one
// at depth 0. In a window smaller than the box, centring would give a negative corner, (100 - 300)
// / 2 = -100 for a box 300 wide, so the corner is held at 0, 0 instead.
TEST(DialogLayout, AQuestionOnTopStandsApartAndATinyWindowKeepsTheCaption) {
    dialog::DialogFonts fonts;
    const Question question{"Elfogytak az eleteid. Ujrakezded a jatekot?", "Megerosites"};
    const dialog::DialogLayout outer = dialog::layout_dialog(question, fonts, 800, 600, 0);
    const dialog::DialogLayout inner = dialog::layout_dialog(question, fonts, 800, 600, 1);
    EXPECT_GT(inner.frame.left, outer.frame.left);
    EXPECT_GT(inner.frame.top, outer.frame.top);
    const dialog::DialogLayout tiny = dialog::layout_dialog(question, fonts, 100, 50, 0);
    EXPECT_EQ(tiny.frame.left, 0);
    EXPECT_EQ(tiny.frame.top, 0);
}

// The box is as wide as the words the player reads need, in any language:
// the text and the caption inside it, each label inside its button.
TEST(DialogLayout, SizesToTheWordsShown) {
    dialog::DialogFonts fonts;
    gdi::Context dc;
    // text_extent measures with the font selected in the context, so the font is selected anew for
    // each measurement and the calls can come in any order.
    const auto width = [&](const gdi::Font& font, std::string_view text) {
        dc.select(&font);
        return gdi::text_extent(dc, text).cx;
    };
    int frame_width[2] = {};
    for (const char* language : {"hu", "en"}) {
        SCOPED_TRACE(language);
        const Question question{"Elfogytak az eleteid. Ujrakezded a jatekot?", "Megerosites",
                                testsupport::built_catalogue(language)};
        const dialog::DialogLayout l = dialog::layout_dialog(question, fonts, 800, 600, 0);
        EXPECT_LE(l.text_x + width(fonts.text(1), question.shown_text()), l.frame.right);
        EXPECT_LE(l.frame.left + width(fonts.caption(1), question.shown_caption()),
                  l.caption.right);
        for (const auto& [button, box] :
             {std::pair{Question::Button::yes, l.yes}, std::pair{Question::Button::no, l.no}}) {
            EXPECT_LT(width(fonts.text(1), question.label(button).text), box.width());
        }
        frame_width[language[0] == 'e'] = l.frame.width();
    }
    EXPECT_GT(frame_width[1], frame_width[0]) << "the English question is the longer";
}

// Whatever a translation says, in a 640x480 window: the box, its caption,
// its sign and both buttons inside the window; each line of the text within
// the box, broken between words and within a word too long for a line;
// text too long for the window's height cut, and each label inside its
// button, cut where it must be.
TEST(DialogLayout, ALongTranslationStaysWithinTheWindow) {
    std::string many_words;
    for (int i = 0; i < 30; ++i) {
        many_words += "Elfogytak az eleteid, ujrakezded? ";
    }
    struct Case {
        const char* what;
        std::string text;
        std::string caption;
        std::string yes;
        bool cut;  // the text does not fit the window's height
    };
    // The first text opens with a word of 125 letters, the second runs to 3 * 1020 = 3060
    // characters, and the third has an empty line between its own breaks.
    const Case cases[] = {
        {"long words", "Eeeee" + std::string(120, 'e') + " " + many_words.substr(0, 300),
         "Megerosites " + std::string(100, 'M'), "&Igen, ujra szeretnek jatszani most azonnal",
         false},
        {"too many lines", many_words + many_words + many_words, "M", "&I", true},
        {"lines of their own", "Elso sor\n\nHarmadik sor\n" + std::string(90, 'W'), "", "&", false},
    };
    dialog::DialogFonts fonts;
    gdi::Context dc;
    dc.select(&fonts.text(1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The keys have to match the question's source texts letter for letter, or the lookup
        // would miss and the untranslated words would be measured. Both buttons get the same
        // label.
        const intl::ReadCatalogue words = intl::read_catalogue(
            intltest::mo_file({{"", intltest::header("xx")},
                               {"Elfogytak az eleteid. Ujrakezded a jatekot?", c.text},
                               {"Megerosites", c.caption},
                               {"&Igen", c.yes},
                               {"&Nem", c.yes}}));
        ASSERT_TRUE(words.catalogue) << words.reason;
        const Question question{"Elfogytak az eleteid. Ujrakezded a jatekot?", "Megerosites",
                                *words.catalogue};
        for (const int depth : {0, 1}) {
            const dialog::DialogLayout l = dialog::layout_dialog(question, fonts, 640, 480, depth);
            EXPECT_TRUE((Rect{0, 0, 640, 480}.contains(l.frame))) << depth;
            for (const Rect& part : {l.caption, l.icon, l.yes, l.no}) {
                EXPECT_TRUE(l.frame.contains(part)) << depth;
            }
            EXPECT_LE(l.yes.right, l.no.left);
            EXPECT_LE(l.text_y + int(l.lines.size()) * l.line_height, l.yes.top);
            ASSERT_FALSE(l.lines.empty());
            for (const std::string& line : l.lines) {
                EXPECT_LE(l.text_x + gdi::text_extent(dc, line).cx, l.frame.right) << line;
            }
            // Checked both ways: text that is cut ends in an ellipsis, and text that fits must not
            // gain one.
            EXPECT_EQ(l.lines.back().ends_with("\u2026"), c.cut) << l.lines.back();
            for (const auto& [label, box] : {std::pair{l.yes_text, l.yes}, {l.no_text, l.no}}) {
                EXPECT_LT(gdi::text_extent(dc, label).cx, box.width()) << label;
            }
            // The caption has a font of its own; the text font must be back before the next pass
            // measures its lines.
            dc.select(&fonts.caption(1));
            EXPECT_LE(l.frame.left + gdi::text_extent(dc, l.caption_text).cx, l.caption.right);
            dc.select(&fonts.text(1));
        }
    }
}

TEST(DialogLayout, ClicksFindTheirButton) {
    dialog::DialogFonts fonts;
    const Question question{"Biztosan ki akarsz lepni?", "Megerosites"};
    const dialog::DialogLayout l = dialog::layout_dialog(question, fonts, 800, 600, 0);
    EXPECT_EQ(dialog::button_at(l, l.yes.left, l.yes.top), Question::Button::yes);
    EXPECT_EQ(dialog::button_at(l, l.no.right - 1, l.no.bottom - 1), Question::Button::no);
    // The column at right is the first outside the box, so right - 1 just above still hits and
    // this one misses.
    EXPECT_EQ(dialog::button_at(l, l.no.right, l.no.top), std::nullopt);
    // Needs a real gap: if the buttons touched, the midpoint would be no.left, which belongs to
    // the other button.
    EXPECT_EQ(dialog::button_at(l, (l.yes.right + l.no.left) / 2, l.yes.top), std::nullopt);
    EXPECT_EQ(dialog::button_at(l, l.icon.left, l.icon.top), std::nullopt);
}

TEST(DialogDrawing, ShowsSignTextAndTheFocusedButton) {
    dialog::DialogFonts fonts;
    Question question{"Biztosan ki akarsz lepni?", "Megerosites"};
    gdi::Bitmap picture = gdi::Bitmap::color(800, 600);
    gdi::Context dc;
    dc.select(&picture);
    const dialog::DialogLayout l = dialog::layout_dialog(question, fonts, 800, 600, 0);

    dialog::draw_dialog(dc, question, l, fonts);
    const gdi::Pixel focus = 0x0078D7;
    const gdi::Pixel plain = 0xADADAD;
    EXPECT_EQ(picture.pixel(l.yes.left, l.yes.top), focus) << "the focus starts on Igen";
    EXPECT_EQ(picture.pixel(l.no.left, l.no.top), plain);
    EXPECT_EQ(picture.pixel(l.frame.left + 2, l.frame.bottom - 2), 0xF0F0F0u);
    EXPECT_EQ(picture.pixel(l.caption.left + 1, l.caption.top + 1), 0x005499u);
    // Both probes sit six pixels above the sign's lower edge: the middle column meets the black
    // mark, six columns to the left the amber beside it.
    const int centre = (l.icon.left + l.icon.right) / 2;
    EXPECT_EQ(picture.pixel(centre - 6, l.icon.bottom - 6), 0xFFC800u) << "the sign is amber";
    EXPECT_EQ(picture.pixel(centre, l.icon.bottom - 6), 0x000000u) << "with its mark";
    int ink = 0;
    for (int x = l.text_x; x < l.frame.right; ++x) {
        for (int y = l.text_y; y < l.text_y + l.line_height; ++y) {
            ink += picture.pixel(x, y) != 0xF0F0F0u;
        }
    }
    EXPECT_GT(ink, 100) << "the question's text";

    // The focus lives in the question, not in the layout, so the same layout is drawn again; this
    // second drawing must also turn the first button's border back to plain.
    question.key_down(platform::vk::right);
    dialog::draw_dialog(dc, question, l, fonts);
    EXPECT_EQ(picture.pixel(l.yes.left, l.yes.top), plain);
    EXPECT_EQ(picture.pixel(l.no.left, l.no.top), focus);
}

}  // namespace
