// Loading libpulse at run time and finding its functions (pulselibrary.h).
#include "audio/pulselibrary.h"

#include <dlfcn.h>
#include <mutex>

namespace soundoutput {

namespace {

// The library's name with its ABI version, as Debian's libpulse0 has it.
constexpr char LibraryName[] = "libpulse.so.0";

// Loads `name` into `lib`; false if it or any function is missing.
bool Load(PulseLibrary &lib, const char *name)
{
    void *handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        return false;
    }
    bool all = true;
#define SOUNDOUTPUT_FIND(function)                                                                 \
    lib.function = reinterpret_cast<decltype(&::function)>(dlsym(handle, #function));              \
    all = all && lib.function != nullptr;
    SOUNDOUTPUT_PULSE_FUNCTIONS(SOUNDOUTPUT_FIND)
#undef SOUNDOUTPUT_FIND
    return all; // the library stays loaded for the rest of the run
}

} // namespace

const PulseLibrary *LoadedPulseLibrary()
{
    static std::once_flag loaded;
    static PulseLibrary lib;
    static bool ok = false;
    std::call_once(loaded, [] { ok = Load(lib, LibraryName); });
    return ok ? &lib : nullptr;
}

} // namespace soundoutput
