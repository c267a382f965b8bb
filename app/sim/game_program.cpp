/*
 * Carries out the script commands that read or change the game's state directly, without going
 * through its messages. GameProgram::execute wraps a command in sim::Arguments and passes it to
 * one function for each changing command; these find the named field or list in the field tables,
 * and store_field reads the value at the field's width. An Error is empty on success. Trouble with
 * a name comes back as an Error at once, while trouble with a value stays in the Arguments until
 * finish() is asked, so both must be checked.
 */
#include "app/sim/game_program.h"

#include <limits>
#include <memory>
#include <ostream>
#include <type_traits>
#include <vector>

#include "app/allapotsor.h"
#include "app/sim/fields.h"

namespace simtool {

namespace {

using Error = std::optional<std::string>;

// A record as `add` makes it: every field is given afterwards, so what the
// constructor puts there does not matter, and a scratch generator keeps the
// game's draws untouched.
template <class R>
R blank() {
    // The constructor is chosen by its shape, and the first that fits wins. A record that fits
    // none of them fails to compile in the last branch, so a new shape needs a branch of its own.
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

// Hides the record type of a list, so that a list can be picked by a name known only at run time.
class List {
  public:
    virtual ~List() = default;
    virtual std::string_view name() const = 0;
    // `what` is the full name as the script wrote it, and names the value when it is read.
    virtual Error set(Allapot& a, std::string_view index, std::string_view field,
                      sim::Arguments& args, const std::string& what) const = 0;
    virtual void add(Allapot& a, sim::Arguments& args) const = 0;
    virtual void clear(Allapot& a) const = 0;
};

template <class R>
class ListOf final : public List {
  public:
    ListOf(std::string_view name, std::vector<R> Allapot::*list, Mezok<R> fields)
        : name_(name), list_(list), fields_(fields) {}

    std::string_view name() const override { return name_; }

    // Checks the index, then the field, and reads the value last. An empty result means only that
    // the name was good: a bad value is left in args for set_command to find.
    Error set(Allapot& a, std::string_view index, std::string_view field, sim::Arguments& args,
              const std::string& what) const override {
        std::vector<R>& list = a.*list_;
        const sim::ParsedNumber i = sim::parse_number(index);
        if (i.status == sim::NumberStatus::malformed) {
            return "set: index '" + sim::echo(index) + "' is not a number";
        }
        // The sign is tested before the cast, which would turn -1 into a huge number. With 3
        // elements 0 to 2 pass; an empty list refuses every index.
        if (i.status == sim::NumberStatus::too_large || i.value < 0 ||
            std::uint64_t(i.value) >= list.size()) {
            return "set: index " + sim::echo(index) + " is out of range: " + std::string(name_) +
                   " has " + std::to_string(list.size()) + " elements";
        }
        const Mezo<R>* f = find_field(fields_, field);
        if (!f) {
            return "set: " + std::string(name_) + " has no field '" + sim::echo(field) + "'";
        }
        store_field(list[std::size_t(i.value)], *f, args, what);
        return std::nullopt;
    }

    void add(Allapot& a, sim::Arguments& args) const override {
        // Counted before any value is read, so that the message can name all the fields in the
        // order they are wanted.
        if (args.left() != fields_.size()) {
            std::string names;
            for (const Mezo<R>& f : fields_) {
                // Appended piece by piece: g++ 12 at -O3 takes " " + string
                // for an overlapping copy (a false -Wrestrict).
                names += ' ';
                names += f.nev;
            }
            args.fail(std::string(name_) + " takes " + std::to_string(fields_.size()) +
                      " values:" + names + "; got " + std::to_string(args.left()));
            return;
        }
        // Filled apart from the list and appended only when every value was good, so a failed
        // `add` leaves the list as it was.
        R record = blank<R>();
        for (const Mezo<R>& f : fields_) {
            store_field(record, f, args, f.nev);
        }
        if (args.finish()) {
            (a.*list_).push_back(record);
        }
    }

    void clear(Allapot& a) const override { (a.*list_).clear(); }

  private:
    std::string_view name_;
    // A pointer to the member, not to a vector: the object holds no game state and serves
    // whichever Allapot it is given.
    std::vector<R> Allapot::*list_;
    Mezok<R> fields_;
};

// The six lists, in the state line's order.
const std::vector<std::unique_ptr<List>>& lists() {
    // Made once, at the first call, and not changed afterwards, so the pointers find_list gives
    // out stay good.
    static const std::vector<std::unique_ptr<List>> all = [] {
        std::vector<std::unique_ptr<List>> made;
        // The record type is taken from the member pointer inside decltype, which evaluates
        // nothing, so no Allapot is made for it.
        listankent([&made](std::string_view name, auto list, auto fields) {
            using R = typename std::remove_reference_t<decltype(Allapot{}.*list)>::value_type;
            made.push_back(std::make_unique<ListOf<R>>(name, list, fields));
        });
        return made;
    }();
    return all;
}

const List* find_list(std::string_view name) {
    for (const auto& list : lists()) {
        if (list->name() == name) {
            return list.get();
        }
    }
    return nullptr;
}

// The scalars, `kijelzo.left`, `jatekos.xhely`.
Error set_named(Allapot& a, std::string_view name, sim::Arguments& args, const std::string& what) {
    // The first dot splits the name: jatekos.xhely is field xhely of jatekos, and a name without a
    // dot is a scalar of Allapot itself.
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos) {
        if (const Mezo<Allapot>* f = find_field(Mezok<Allapot>(elsoskalarok), name)) {
            store_field(a, *f, args, what);
            return std::nullopt;
        }
        // The field's size is the desktop's, and no desktop is smaller or larger.
        if (const Mezo<Allapot>* f = find_field(Mezok<Allapot>(meretskalarok), name)) {
            // store_field takes the tighter of these bounds and those of the field's type.
            store_field(a, *f, args, what, sim::min_desktop_side, sim::max_desktop_side);
            return std::nullopt;
        }
        return "set: unknown field '" + sim::echo(name) + "'";
    }
    const std::string_view record = name.substr(0, dot);
    const std::string_view field = name.substr(dot + 1);
    if (record == "jatekos") {
        if (const Mezo<JatekosUrhajoja>* f =
                find_field(Mezok<JatekosUrhajoja>(jatekosmezok), field)) {
            store_field(a.jatekos, *f, args, what);
            return std::nullopt;
        }
    } else if (record == "kijelzo" || record == "ablak") {
        platform::Rect& rect = record == "kijelzo" ? a.kijelzo : a.ablak;
        if (const Mezo<platform::Rect>* f =
                find_field(Mezok<platform::Rect>(teglalapmezok), field)) {
            store_field(rect, *f, args, what);
            return std::nullopt;
        }
    } else {
        return "set: unknown field '" + sim::echo(name) + "'";
    }
    // Reached only for a known record with an unknown field; an unknown record has returned above.
    return "set: " + std::string(record) + " has no field '" + sim::echo(field) + "'";
}

}  // namespace

Error set_command(Allapot& a, sim::Arguments& args) {
    const std::string name = args.word("NAME");
    // Asked before the name is looked up, so a lone name is told as a missing value even when no
    // such field exists.
    if (args.ok() && !args.more()) {
        args.fail("missing VALUE");
    }
    if (!args.ok()) {
        return args.error();
    }
    Error error;
    // A bracket anywhere makes the name a list element; without one it is a scalar or a record's
    // field.
    const std::size_t open = name.find('[');
    if (open == std::string::npos) {
        error = set_named(a, name, args, name);
    } else {
        // In csillagok[12].szin the bracket is at 9 and the closing pair at 12, so the index is
        // the 2 characters from 10 and the field starts at 14.
        const std::size_t close = name.find("].", open);
        const List* list = find_list(std::string_view(name).substr(0, open));
        if (!list) {
            return "set: unknown list '" + sim::echo(name.substr(0, open)) + "'";
        }
        // Told after the list's name is checked, so an unknown list is named first even when the
        // rest is malformed too.
        if (close == std::string::npos) {
            return "set: '" + sim::echo(name) + "' is not LIST[INDEX].FIELD";
        }
        error = list->set(a, std::string_view(name).substr(open + 1, close - open - 1),
                          std::string_view(name).substr(close + 2), args, name);
    }
    if (error) {
        return error;
    }
    // A value that could not be read gave no error above; it comes out here.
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
    // add returns nothing: a wrong count or a bad value is recorded in args, and finish() below
    // turns it into the error.
    list->add(a, args);
    return args.finish() ? Error() : Error(args.error());
}

Error clear_command(Allapot& a, sim::Arguments& args) {
    const std::string name = args.word("LIST");
    // Checked before the lookup, so a command with wrong arguments clears nothing.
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
    // Gathered first and queued only when all are good, so one bad value leaves the generator as
    // it was.
    std::vector<int> values;
    while (args.more() && args.ok()) {
        // The upper bound is the largest 32-bit signed number, so the cast to int loses nothing.
        // The loop's ok() stops it at the first bad value.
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

std::string GameProgram::state_line() {
    return allapotsor(program_, host_.run_state());
}

// Must agree with execute, which does not refuse a name it does not know.
bool GameProgram::knows(std::string_view name) const {
    return name == "state" || name == "set" || name == "add" || name == "clear" || name == "rand";
}

Error GameProgram::execute(const sim::Command& command, std::ostream& out) {
    sim::Arguments args(command);
    const std::string& name = command.name();
    if (name == "state") {
        // `state` takes no arguments, and nothing is printed when one is given.
        if (!args.finish()) {
            return args.error();
        }
        out << state_line() << '\n';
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
    // Whatever is left is taken for `rand`. A command added to knows() needs its own branch above
    // this line, or it would queue draws.
    return rand_command(a, args);
}

}  // namespace simtool
