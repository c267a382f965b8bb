/*
 * Describes each record as a table of names and member pointers, so that one set of templates can
 * write or set a field without knowing its record. The pointer's type, held in a variant, carries
 * the field's width: mezoiras visits it and ertekiras prints by it. listankent hands a visitor
 * each list with its table, which gives the state line and the script commands the same lists in
 * the same order. The order of rows matters: it is the order of keys in the output and of the
 * values that `add` reads.
 */
#pragma once
// The game's state seen field by field, in the order the state line lists
// it: each field with its name and its own width. The state line is written
// from these tables, and mirvanto-sim sets and adds fields through them.
#include <cstdint>
#include <ostream>
#include <span>
#include <string_view>
#include <type_traits>
#include <variant>

#include "model/allapot.h"

// One alternative for each type a field may have. A member of another type does not compile in a
// table until its type is added here, and every visitor must then cope with it.
template <class R>
using Tag = std::variant<std::int32_t R::*, std::uint32_t R::*, std::uint8_t R::*, std::int8_t R::*,
                         bool R::*>;

template <class R>
struct Mezo {
    // A view, not a copy: the tables point it at string literals, which last as long as the
    // program.
    std::string_view nev;
    Tag<R> tag;
};

// A span cannot be deduced from a plain array, so callers name the record, as in
// Mezok<Allapot>(elsoskalarok).
template <class R>
using Mezok = std::span<const Mezo<R>>;

template <class T>
void ertekiras(std::ostream& out, T ertek) {
    if constexpr (std::is_same_v<T, bool>) {
        out << (ertek ? "true" : "false");
    } else {
        // Without the cast the 8-bit types would print as characters, 65 as the letter A. 64 bits
        // hold the whole range of both 32-bit types.
        out << std::int64_t(ertek);
    }
}

template <class R>
void mezoiras(std::ostream& out, const R& rekord, const Mezo<R>& mezo) {
    std::visit([&](auto tag) { ertekiras(out, rekord.*tag); }, mezo.tag);
}

// {"nev":ertek,...} with every field in order.
template <class R>
void rekordiras(std::ostream& out, const R& rekord, Mezok<R> mezok) {
    out << '{';
    for (std::size_t i = 0; i < mezok.size(); ++i) {
        // The comma goes before each field but the first, so no fields give {} and two give
        // {"a":1,"b":2}.
        out << (i ? ",\"" : "\"") << mezok[i].nev << "\":";
        mezoiras(out, rekord, mezok[i]);
    }
    out << '}';
}

// The scalars before `kijelzo`, and the two after it.
inline const Mezo<Allapot> elsoskalarok[] = {
    {"jatekallapota", &Allapot::jatekallapota},
    {"urhajoletezik", &Allapot::urhajoletezik},
    {"jatekoseletei", &Allapot::jatekoseletei},
    {"jatuzemanyaga", &Allapot::jatuzemanyaga},
    {"levonhatjatuzemanyagot", &Allapot::levonhatjatuzemanyagot},
    {"jatekospontjai", &Allapot::jatekospontjai},
};
inline const Mezo<Allapot> meretskalarok[] = {
    {"ablakszel", &Allapot::ablakszel},
    {"ablakmag", &Allapot::ablakmag},
};
// The state line writes a rectangle as four bare numbers; these names serve `set`, as in
// kijelzo.left.
inline const Mezo<platform::Rect> teglalapmezok[] = {
    {"left", &platform::Rect::left},
    {"top", &platform::Rect::top},
    {"right", &platform::Rect::right},
    {"bottom", &platform::Rect::bottom},
};
inline const Mezo<JatekosUrhajoja> jatekosmezok[] = {
    {"xhely", &JatekosUrhajoja::xhely},         {"yhely", &JatekosUrhajoja::yhely},
    {"iranya", &JatekosUrhajoja::iranya},       {"alkepe", &JatekosUrhajoja::alkepe},
    {"mitcsinal", &JatekosUrhajoja::mitcsinal},
};
inline const Mezo<Robbanas> robbanasmezok[] = {
    {"xhely", &Robbanas::xhely},
    {"yhely", &Robbanas::yhely},
    {"alkepe", &Robbanas::alkepe},
    {"letezikido", &Robbanas::letezikido},
    {"alkepvaltido", &Robbanas::alkepvaltido},
};
inline const Mezo<Ellenseg> ellensegmezok[] = {
    {"xh", &Ellenseg::xh},           {"yh", &Ellenseg::yh},
    {"kepszel", &Ellenseg::kepszel}, {"kepmag", &Ellenseg::kepmag},
    {"fajta", &Ellenseg::fajta},     {"alkepdb", &Ellenseg::alkepdb},
    {"alkepe", &Ellenseg::alkepe},   {"alkepvaltido", &Ellenseg::alkepvaltido},
    {"iranya", &Ellenseg::iranya},   {"pontoter", &Ellenseg::pontoter},
};
inline const Mezo<Cucc> cuccmezok[] = {
    {"xh", &Cucc::xh},         {"yh", &Cucc::yh},         {"kepszel", &Cucc::kepszel},
    {"kepmag", &Cucc::kepmag}, {"iranya", &Cucc::iranya}, {"fajta", &Cucc::fajta},
};
// With this order `add jatlovedekei 10 20 1` makes a record with xhely 10, yhely 20 and iranya 1.
inline const Mezo<JatUrhLov> lovedekmezok[] = {
    {"xhely", &JatUrhLov::xhely},
    {"yhely", &JatUrhLov::yhely},
    {"iranya", &JatUrhLov::iranya},
};
inline const Mezo<Csillag> csillagmezok[] = {
    {"xhely", &Csillag::xhely}, {"yhely", &Csillag::yhely}, {"fajta", &Csillag::fajta},
    {"szin", &Csillag::szin},   {"xseb", &Csillag::xseb},   {"yseb", &Csillag::yseb},
};
inline const Mezo<AknakKeppel> aknamezok[] = {
    {"xh", &AknakKeppel::xh},
    {"yh", &AknakKeppel::yh},
    {"kepszel", &AknakKeppel::kepszel},
    {"kepmag", &AknakKeppel::kepmag},
};

// Calls `f(nev, lista, mezok)` for each of the six lists, in the state line's
// order; `lista` points to the list's member of Allapot.
template <class F>
void listankent(F&& f) {
    // The visitor gets other types at each call, so it has to be generic.
    f("robbanasok", &Allapot::robbanasok, Mezok<Robbanas>(robbanasmezok));
    f("ellensegek", &Allapot::ellensegek, Mezok<Ellenseg>(ellensegmezok));
    f("cuccok", &Allapot::cuccok, Mezok<Cucc>(cuccmezok));
    f("jatlovedekei", &Allapot::jatlovedekei, Mezok<JatUrhLov>(lovedekmezok));
    f("csillagok", &Allapot::csillagok, Mezok<Csillag>(csillagmezok));
    f("aknak", &Allapot::aknak, Mezok<AknakKeppel>(aknamezok));
}
