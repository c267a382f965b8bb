/*
 * Carries out the script commands that read and change the game's state: `state`, `set`, `add`,
 * `clear` and `rand`. GameProgram::execute wraps the command in sim::Arguments and passes it to
 * one function per command, which works on the Allapot of the running program. Static field tables
 * drive both the JSON output and the storing of values, so a field's name, place and limits are
 * given once. The vectors of records are reached through List, which hides their element type.
 * Errors travel two ways, as a returned text or recorded in the Arguments, so a command ends by
 * asking args.finish().
 */
#include "tools/mirvanto_sim/game_program.h"

#include <array>
#include <cstdio>
#include <limits>
#include <memory>
#include <ostream>
#include <type_traits>
#include <vector>

#include "gfx/kepek.h"
#include "tools/mirvanto_sim/fields.h"

namespace simtool {

namespace {

using Error = std::optional<std::string>;

// The scalars are split in two tables because the state line puts `kijelzo` between them;
// set_named() searches both. The order here is the order of the keys in the output.
const Field<Allapot> elso_skalarok[] = {
    {"jatekallapota", &Allapot::jatekallapota},
    {"urhajoletezik", &Allapot::urhajoletezik},
    {"jatekoseletei", &Allapot::jatekoseletei},
    {"jatuzemanyaga", &Allapot::jatuzemanyaga},
    {"levonhatjatuzemanyagot", &Allapot::levonhatjatuzemanyagot},
    {"jatekospontjai", &Allapot::jatekospontjai},
};
// The field's size is the desktop's, and no desktop is smaller or larger.
const Field<Allapot> meret_skalarok[] = {
    {"ablakszel", &Allapot::ablakszel, sim::min_desktop_side, sim::max_desktop_side},
    {"ablakmag", &Allapot::ablakmag, sim::min_desktop_side, sim::max_desktop_side},
};
// Only `set` looks sides up here. write_rect() writes the four numbers without names, in this same
// order.
const Field<platform::Rect> rect_fields[] = {
    {"left", &platform::Rect::left},
    {"top", &platform::Rect::top},
    {"right", &platform::Rect::right},
    {"bottom", &platform::Rect::bottom},
};
const Field<JatekosUrhajoja> jatekos_fields[] = {
    {"xhely", &JatekosUrhajoja::xhely},         {"yhely", &JatekosUrhajoja::yhely},
    {"iranya", &JatekosUrhajoja::iranya},       {"alkepe", &JatekosUrhajoja::alkepe},
    {"mitcsinal", &JatekosUrhajoja::mitcsinal},
};
// In the tables of list records the order is also the order of the values after `add`: `add
// robbanasok 10 20 0 5 3` puts 10 in xhely, 20 in yhely, 0 in alkepe, 5 in letezikido and 3 in
// alkepvaltido. Moving a row changes what existing scripts mean.
const Field<Robbanas> robbanas_fields[] = {
    {"xhely", &Robbanas::xhely},
    {"yhely", &Robbanas::yhely},
    {"alkepe", &Robbanas::alkepe},
    {"letezikido", &Robbanas::letezikido},
    {"alkepvaltido", &Robbanas::alkepvaltido},
};
// Two fields share a row here, and the order runs across the row first: xh, yh, kepszel, kepmag
// and so on.
const Field<Ellenseg> ellenseg_fields[] = {
    {"xh", &Ellenseg::xh},           {"yh", &Ellenseg::yh},
    {"kepszel", &Ellenseg::kepszel}, {"kepmag", &Ellenseg::kepmag},
    {"fajta", &Ellenseg::fajta},     {"alkepdb", &Ellenseg::alkepdb},
    {"alkepe", &Ellenseg::alkepe},   {"alkepvaltido", &Ellenseg::alkepvaltido},
    {"iranya", &Ellenseg::iranya},   {"pontoter", &Ellenseg::pontoter},
};
const Field<Cucc> cucc_fields[] = {
    {"xh", &Cucc::xh},         {"yh", &Cucc::yh},         {"kepszel", &Cucc::kepszel},
    {"kepmag", &Cucc::kepmag}, {"iranya", &Cucc::iranya}, {"fajta", &Cucc::fajta},
};
const Field<JatUrhLov> lovedek_fields[] = {
    {"xhely", &JatUrhLov::xhely},
    {"yhely", &JatUrhLov::yhely},
    {"iranya", &JatUrhLov::iranya},
};
const Field<Csillag> csillag_fields[] = {
    {"xhely", &Csillag::xhely}, {"yhely", &Csillag::yhely}, {"fajta", &Csillag::fajta},
    {"szin", &Csillag::szin},   {"xseb", &Csillag::xseb},   {"yseb", &Csillag::yseb},
};
const Field<AknakKeppel> akna_fields[] = {
    {"xh", &AknakKeppel::xh},
    {"yh", &AknakKeppel::yh},
    {"kepszel", &AknakKeppel::kepszel},
    {"kepmag", &AknakKeppel::kepmag},
};

// A record as `add` makes it: every field is given afterwards, so what the
// constructor puts there does not matter, and a scratch generator keeps the
// game's draws untouched.
template <class R>
R blank() {
    // The branch is picked while compiling, by what the record can be built from. A record that
    // fits none of the first three must accept six numbers, or this does not compile.
    if constexpr (std::is_constructible_v<R, std::int32_t, std::int32_t, Veletlen&>) {
        Veletlen scratch;
        return R(0, 0, scratch);
    } else if constexpr (std::is_constructible_v<R, std::int32_t, std::int32_t, std::int32_t>) {
        return R(0, 0, 0);
    } else if constexpr (std::is_constructible_v<R, std::int32_t, std::int32_t, std::int32_t,
                                                 std::int32_t>) {
        return R(0, 0, 0, 0);
    } else {
        return R(0, 0, 0, 0, 0, 0);
    }
}

// One face for vectors of different record types, so that a command can pick a list by its name at
// run time. The objects hold no game data; the Allapot to work on is passed in each time.
class List {
  public:
    virtual ~List() = default;
    virtual std::string_view name() const = 0;
    virtual void write(std::ostream& out, const Allapot& a) const = 0;
    // Returns a text for a bad index or an unknown field. A bad value is only recorded in args, so
    // an empty result is not yet success: the caller still has to ask args.finish().
    virtual Error set(Allapot& a, std::string_view index, std::string_view field,
                      sim::Arguments& args, const std::string& what) const = 0;
    // Reports every failure through args and returns nothing.
    virtual void add(Allapot& a, sim::Arguments& args) const = 0;
    virtual void clear(Allapot& a) const = 0;
};

// Keeps a pointer to the member, not to a vector, so one object serves whichever Allapot it is
// given. The name and the fields are views, so what they refer to must outlive the object; string
// literals and the static tables above do.
template <class R>
class ListOf final : public List {
  public:
    ListOf(std::string_view name, std::vector<R> Allapot::*list, Fields<R> fields)
        : name_(name), list_(list), fields_(fields) {}

    std::string_view name() const override { return name_; }

    void write(std::ostream& out, const Allapot& a) const override {
        const std::vector<R>& list = a.*list_;
        out << '[';
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i) {
                out << ',';
            }
            write_record(out, list[i], fields_);
        }
        out << ']';
    }

    Error set(Allapot& a, std::string_view index, std::string_view field, sim::Arguments& args,
              const std::string& what) const override {
        std::vector<R>& list = a.*list_;
        const sim::ParsedNumber i = sim::parse_number(index);
        if (i.status == sim::NumberStatus::malformed) {
            return "set: index '" + sim::echo(index) + "' is not a number";
        }
        // The status is looked at before the value, which is used only for a number that fitted.
        // With 3 elements, index 2 is the last one accepted, while 3 and -1 are out of range.
        if (i.status == sim::NumberStatus::too_large || i.value < 0 ||
            std::uint64_t(i.value) >= list.size()) {
            return "set: index " + sim::echo(index) + " is out of range: " + std::string(name_) +
                   " has " + std::to_string(list.size()) + " elements";
        }
        const Field<R>* f = find_field(fields_, field);
        if (!f) {
            return "set: " + std::string(name_) + " has no field '" + sim::echo(field) + "'";
        }
        store_field(list[std::size_t(i.value)], *f, args, what);
        return std::nullopt;
    }

    void add(Allapot& a, sim::Arguments& args) const override {
        // The count is checked before any value is read, so that the message can name all the
        // fields. Five values for `cuccok` give "cuccok takes 6 values: xh yh kepszel kepmag
        // iranya fajta; got 5".
        if (args.left() != fields_.size()) {
            std::string names;
            for (const Field<R>& f : fields_) {
                // Appended piece by piece: g++ 12 at -O3 takes " " + string
                // for an overlapping copy (a false -Wrestrict).
                names += ' ';
                names += f.name;
            }
            args.fail(std::string(name_) + " takes " + std::to_string(fields_.size()) +
                      " values:" + names + "; got " + std::to_string(args.left()));
            return;
        }
        R record = blank<R>();
        for (const Field<R>& f : fields_) {
            store_field(record, f, args, f.name);
        }
        // The record joins the list only when every value was accepted, so a bad one leaves the
        // list as it was. add_command() asks finish() again to fetch the error.
        if (args.finish()) {
            (a.*list_).push_back(record);
        }
    }

    void clear(Allapot& a) const override { (a.*list_).clear(); }

  private:
    std::string_view name_;
    std::vector<R> Allapot::*list_;
    Fields<R> fields_;
};

// The six lists, in the state line's order.
const std::array<std::unique_ptr<List>, 6>& lists() {
    // Built once, on the first call, and kept until the program ends, so the pointers find_list()
    // gives out stay valid. A new list also needs the array's size raised, here and in the return
    // type.
    static const std::array<std::unique_ptr<List>, 6> all = {
        std::make_unique<ListOf<Robbanas>>("robbanasok", &Allapot::robbanasok,
                                           Fields<Robbanas>(robbanas_fields)),
        std::make_unique<ListOf<Ellenseg>>("ellensegek", &Allapot::ellensegek,
                                           Fields<Ellenseg>(ellenseg_fields)),
        std::make_unique<ListOf<Cucc>>("cuccok", &Allapot::cuccok, Fields<Cucc>(cucc_fields)),
        std::make_unique<ListOf<JatUrhLov>>("jatlovedekei", &Allapot::jatlovedekei,
                                            Fields<JatUrhLov>(lovedek_fields)),
        std::make_unique<ListOf<Csillag>>("csillagok", &Allapot::csillagok,
                                          Fields<Csillag>(csillag_fields)),
        std::make_unique<ListOf<AknakKeppel>>("aknak", &Allapot::aknak,
                                              Fields<AknakKeppel>(akna_fields)),
    };
    return all;
}

// Gives nullptr for an unknown name; the callers turn that into their own message.
const List* find_list(std::string_view name) {
    for (const auto& list : lists()) {
        if (list->name() == name) {
            return list.get();
        }
    }
    return nullptr;
}

void write_string(std::ostream& out, std::string_view text) {
    out << '"';
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out << '\\' << c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            // Six characters and the closing zero fit in the eight bytes.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(c));
            out << escaped;
        } else {
            out << c;
        }
    }
    out << '"';
}

// Unlike write_record(), this adds to an object that is already open: each field starts with a
// comma, so at least one key must have been written before.
template <class R>
void write_fields_of(std::ostream& out, const R& record, Fields<R> fields) {
    for (const Field<R>& field : fields) {
        out << ",\"" << field.name << "\":";
        write_field(out, record, field);
    }
}

void write_rect(std::ostream& out, const platform::Rect& r) {
    out << '[' << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom << ']';
}

void write_host(std::ostream& out, const sim::SimHost& host) {
    out << ",\"timers\":{";
    const char* separator = "";
    for (const auto& [id, period] : host.message_loop().timers()) {
        // JSON keys must be strings, hence the quotes around the number: timer 1 with period 50 is
        // written as "1":50.
        out << separator << '"' << id << "\":" << period;
        separator = ",";
    }
    out << "},\"questions\":[";
    separator = "";
    for (const loop::Question* question : host.message_loop().questions()) {
        out << separator;
        write_string(out, question->text());
        separator = ",";
    }
    out << ']';
}

// The images exist once the window's creation handler has loaded them.
void write_images(std::ostream& out, const sim::SimHost& host, const Kepek& kepek) {
    out << ",\"images\":{";
    if (host.started()) {
        const char* separator = "";
        for (std::string_view file : kepfajlok) {
            // A file without a picture is written as [0,0], so its key is still there once the
            // host has started. Before that the object is empty.
            const gdi::Bitmap* kep = kepek.fajlkep(file);
            out << separator << '"' << file << "\":[" << (kep ? kep->width() : 0) << ','
                << (kep ? kep->height() : 0) << ']';
            separator = ",";
        }
    }
    out << '}';
}

// The scalars, `kijelzo.left`, `jatekos.xhely`.
Error set_named(Allapot& a, std::string_view name, sim::Arguments& args, const std::string& what) {
    // The name is cut at its first dot: `kijelzo.left` gives the record `kijelzo` and the field
    // `left`. A name without a dot is looked up among the scalars.
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos) {
        for (Fields<Allapot> table :
             {Fields<Allapot>(elso_skalarok), Fields<Allapot>(meret_skalarok)}) {
            if (const Field<Allapot>* f = find_field(table, name)) {
                store_field(a, *f, args, what);
                return std::nullopt;
            }
        }
        return "set: unknown field '" + sim::echo(name) + "'";
    }
    const std::string_view record = name.substr(0, dot);
    const std::string_view field = name.substr(dot + 1);
    if (record == "jatekos") {
        if (const Field<JatekosUrhajoja>* f =
                find_field(Fields<JatekosUrhajoja>(jatekos_fields), field)) {
            store_field(a.jatekos, *f, args, what);
            return std::nullopt;
        }
    } else if (record == "kijelzo" || record == "ablak") {
        // A reference, so that the store below changes the state itself and not a copy.
        platform::Rect& rect = record == "kijelzo" ? a.kijelzo : a.ablak;
        if (const Field<platform::Rect>* f =
                find_field(Fields<platform::Rect>(rect_fields), field)) {
            store_field(rect, *f, args, what);
            return std::nullopt;
        }
    } else {
        return "set: unknown field '" + sim::echo(name) + "'";
    }
    // Reached when the record is known but the field is not; an unknown record has already been
    // answered with the whole name.
    return "set: " + std::string(record) + " has no field '" + sim::echo(field) + "'";
}

}  // namespace

// Writes one JSON object on one line. The keys come in a fixed order, set by the calls here, the
// field tables and lists().
void write_state(std::ostream& out, const sim::SimHost& host, const Alkalmazas& program) {
    const Allapot& a = program.allapot;
    // These first keys carry no leading comma before "time"; every later piece begins with one and
    // relies on them being there.
    out << "{\"time\":" << host.now_ms() << ",\"running\":" << (host.running() ? "true" : "false")
        << ",\"exit_code\":";
    if (host.exit_code()) {
        out << *host.exit_code();
    } else {
        out << "null";
    }
    write_fields_of(out, a, Fields<Allapot>(elso_skalarok));
    out << ",\"kijelzo\":";
    write_rect(out, a.kijelzo);
    write_fields_of(out, a, Fields<Allapot>(meret_skalarok));
    out << ",\"ablak\":";
    write_rect(out, a.ablak);
    out << ",\"jatekos\":";
    write_record(out, a.jatekos, Fields<JatekosUrhajoja>(jatekos_fields));
    write_host(out, host);
    write_images(out, host, program.kepek);
    for (const auto& list : lists()) {
        out << ",\"" << list->name() << "\":";
        list->write(out, a);
    }
    out << "}\n";
}

Error set_command(Allapot& a, sim::Arguments& args) {
    const std::string name = args.word("NAME");
    // The missing value is noticed before the name is looked up, so `set` with an unknown name and
    // no value complains about the value.
    if (args.ok() && !args.more()) {
        args.fail("missing VALUE");
    }
    if (!args.ok()) {
        return args.error();
    }
    Error error;
    const std::size_t open = name.find('[');
    // A bracket marks a list element. In `ellensegek[2].xh` the bracket is at 10 and "]." at 12,
    // so the list is the first 10 characters, the index is the 1 character from 11, and the field
    // starts at 14.
    if (open == std::string::npos) {
        error = set_named(a, name, args, name);
    } else {
        const std::size_t close = name.find("].", open);
        const List* list = find_list(std::string_view(name).substr(0, open));
        if (!list) {
            return "set: unknown list '" + sim::echo(name.substr(0, open)) + "'";
        }
        if (close == std::string::npos) {
            return "set: '" + sim::echo(name) + "' is not LIST[INDEX].FIELD";
        }
        error = list->set(a, std::string_view(name).substr(open + 1, close - open - 1),
                          std::string_view(name).substr(close + 2), args, name);
    }
    if (error) {
        return error;
    }
    // Here a bad value that store_field() left in args becomes the command's error.
    return args.finish() ? Error() : Error(args.error());
}

Error add_command(Allapot& a, sim::Arguments& args) {
    const std::string name = args.word("LIST");
    if (!args.ok()) {
        return args.error();
    }
    const List* list = find_list(name);
    if (!list) {
        return "add: unknown list '" + sim::echo(name) + "'";
    }
    list->add(a, args);
    return args.finish() ? Error() : Error(args.error());
}

Error clear_command(Allapot& a, sim::Arguments& args) {
    const std::string name = args.word("LIST");
    // The whole line is checked before anything is emptied.
    if (!args.finish()) {
        return args.error();
    }
    const List* list = find_list(name);
    if (!list) {
        return "clear: unknown list '" + sim::echo(name) + "'";
    }
    list->clear(a);
    return std::nullopt;
}

Error rand_command(Allapot& a, sim::Arguments& args) {
    if (!args.more()) {
        return std::string("rand: missing V");
    }
    std::vector<int> values;
    // The values are gathered first and handed to the generator only when all are good: `rand 3 7
    // x` queues neither 3 nor 7. Each must lie between 0 and 2147483647, so the cast to int loses
    // nothing.
    while (args.more() && args.ok()) {
        values.push_back(int(args.number("V", 0, std::numeric_limits<std::int32_t>::max())));
    }
    if (!args.finish()) {
        return args.error();
    }
    for (int value : values) {
        a.veletlen.sorba(value);
    }
    return std::nullopt;
}

// The names must match the branches of execute().
bool GameProgram::knows(std::string_view name) const {
    return name == "state" || name == "set" || name == "add" || name == "clear" || name == "rand";
}

Error GameProgram::execute(const sim::Command& command, std::ostream& out) {
    sim::Arguments args(command);
    const std::string& name = command.name();
    if (name == "state") {
        // Checked before writing, so a faulty `state` puts no line on the output.
        if (!args.finish()) {
            return args.error();
        }
        write_state(out, host_, program_);
        return std::nullopt;
    }
    Allapot& a = program_.allapot;
    if (name == "set") {
        return set_command(a, args);
    }
    if (name == "add") {
        return add_command(a, args);
    }
    if (name == "clear") {
        return clear_command(a, args);
    }
    // Any name not handled above ends up here, so execute() counts on being given only names that
    // knows() accepts.
    return rand_command(a, args);
}

}  // namespace simtool
