// on_demand.h: functions of a shared library that only some runs call, taken
// from the library when first called, so that the runs that never call them
// start without loading it (xlib_on_demand.cpp). Each file keeps its
// library handle; the definitions it forwards are hidden.
#pragma once

#include <dlfcn.h>

// The library `soname`, loaded locally; null where it cannot be loaded.
inline void *OpenOnDemand(const char *soname) { return dlopen(soname, RTLD_LAZY | RTLD_LOCAL); }

// `name` from `library`; null where either is missing.
template <class Function>
Function *SymbolOnDemand(void *library, const char *name)
{
    return library != nullptr ? reinterpret_cast<Function *>(dlsym(library, name)) : nullptr;
}
