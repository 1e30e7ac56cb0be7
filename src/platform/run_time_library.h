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

} // namespace dublo
