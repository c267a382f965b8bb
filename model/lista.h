#pragma once
#include <cstddef>
#include <vector>

// How every phase of a frame pass walks its list: by index from 0 while the
// index is below the list's current size. A step that removes the element at
// its index still lets the index advance, so the element that moved into the
// freed place is passed over until the next pass. The game relies on that
// skip; it is not to be "fixed".
template <class T, class Lepes>
void bejar(std::vector<T>& lista, Lepes&& lepes) {
    for (std::size_t i = 0; i < lista.size(); ++i) {
        lepes(i);
    }
}

// The walk of `bejar` over a list in which `lepes` removes every element it
// is given, when only the elements at `talalatok` (positions ascending, found
// before the walk) are to be given: each gets its position at that moment,
// and the element right behind a removed one is passed over, as `bejar`
// passes it over.
template <class Lepes>
void talalatbejaras(const std::vector<std::size_t>& talalatok, Lepes&& lepes) {
    std::size_t toroltek = 0;
    std::size_t elozo = 0;
    for (std::size_t m : talalatok) {
        if (toroltek > 0 && m == elozo + 1) {
            continue;
        }
        lepes(m - toroltek);
        ++toroltek;
        elozo = m;
    }
}

// Removes the element at `i`; the ones behind it move one place forward.
template <class T>
void torol(std::vector<T>& lista, std::size_t i) {
    lista.erase(lista.begin() + std::ptrdiff_t(i));
}
