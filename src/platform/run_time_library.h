// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once
// A library the program opens only when it first needs it, so that it does not load before
// the first window: a table of its functions, filled by name.

#include <dlfcn.h>

#include <initializer_list>

namespace dublo {

// One entry of a table: where the function goes, and its name in the library.
struct LibraryFunction {
    void** into;
    const char* name;
};

template <typename Function> LibraryFunction libraryFunction(Function& into, const char* name) {
    return {reinterpret_cast<void**>(&into), name};
}

enum class LibraryLoad { Loaded, Missing, Incomplete };

// Opens the library by its run-time name and fills every entry. A library that lacks one of
// the functions is closed again; a loaded one stays for good, since nothing taken from it may
// lose its code.
inline LibraryLoad loadLibrary(const char* library,
                               std::initializer_list<LibraryFunction> functions) {
    void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        return LibraryLoad::Missing;
    }
    for (const LibraryFunction& function : functions) {
        *function.into = dlsym(handle, function.name);
        if (*function.into == nullptr) {
            dlclose(handle);
            return LibraryLoad::Incomplete;
        }
    }
    return LibraryLoad::Loaded;
}

// A library's table of calls, filled once for the rest of the run, or why there is none.
template <typename Calls> struct LoadedLibrary {
    Calls calls{};
    const char* why = nullptr; // set when the library can't be used

    // The calls, or nothing; `whyNot` then tells the reason.
    const Calls* get(const char** whyNot) const {
        if (whyNot != nullptr) {
            *whyNot = why;
        }
        return why == nullptr ? &calls : nullptr;
    }
};

// The reason a loading gives: nothing if it loaded, else `missing` or `incomplete`.
inline const char* whyNotLoaded(LibraryLoad load, const char* missing, const char* incomplete) {
    switch (load) {
    case LibraryLoad::Loaded:
        return nullptr;
    case LibraryLoad::Missing:
        return missing;
    case LibraryLoad::Incomplete:
        return incomplete;
    }
    return incomplete;
}

} // namespace dublo
