#pragma once
// Role names: what a window's handlers and tests call its controls, by what each is for. The
// control keeps its given name as its object name; a role name is that name under another word.

#include <array>
#include <cstddef>
#include <string_view>

namespace study {

// Names numbered from 1, as the windows number their hints, rows and panels: `kHint[1]` is the
// first hint's button.
template <std::size_t N> struct Numbered {
    std::array<std::string_view, N> names;

    constexpr std::string_view operator[](int n) const { return names[std::size_t(n - 1)]; }
    constexpr auto begin() const { return names.begin(); }
    constexpr auto end() const { return names.end(); }
    static constexpr int count() { return int(N); }
};

}  // namespace study
