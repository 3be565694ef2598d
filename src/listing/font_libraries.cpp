// Loading HarfBuzz and fontconfig at their first use. They stay loaded until the
// program ends: nothing is gained by unloading them just before it does.
#include "font_libraries.h"

#include <dlfcn.h>

#include <string>

#include "output.h"

namespace {

// Looks every function up in the library; false, with a diagnostic, when one is missing.
template <typename Functions, typename Bind>
bool load(Functions &functions, const char *library, const char *purpose, Bind bind)
{
    void *handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        diagnose(std::string("cannot load ") + library + " (" + purpose + "): " + dlerror());
        return false;
    }
    const char *missing = bind(functions, handle);
    if (missing != nullptr) {
        diagnose(std::string("cannot load ") + library + " (" + purpose + "): no " + missing);
        return false;
    }
    return true;
}

#define FONT_LIBRARY_BIND(name)                                                                                        \
    if ((f.name = reinterpret_cast<decltype(f.name)>(dlsym(handle, #name))) == nullptr)                                \
        return #name;

const char *bind_harfbuzz(HarfBuzz &f, void *handle)
{
    HARFBUZZ_FUNCTIONS(FONT_LIBRARY_BIND)
    return nullptr;
}

const char *bind_fontconfig(Fontconfig &f, void *handle)
{
    FONTCONFIG_FUNCTIONS(FONT_LIBRARY_BIND)
    return nullptr;
}

} // namespace

// The subset library depends on HarfBuzz itself, so its handle finds both.
const HarfBuzz *harfbuzz()
{
    static HarfBuzz functions;
    static const bool loaded =
        load(functions, "libharfbuzz-subset.so.0", "to embed fonts in PDF", bind_harfbuzz);
    return loaded ? &functions : nullptr;
}

const Fontconfig *fontconfig()
{
    static Fontconfig functions;
    static const bool loaded =
        load(functions, "libfontconfig.so.1", "to find fonts for characters in PDF", bind_fontconfig);
    return loaded ? &functions : nullptr;
}
