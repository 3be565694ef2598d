// Loading HarfBuzz and fontconfig at their first use. They stay loaded until the
// program ends: nothing is gained by unloading them just before it does.
#include "font_libraries.h"

#include <dlfcn.h>

#include <string>

#include "output.h"

namespace {

// Looks every function up in the library; the diagnostic when it or one of them is
// missing, else empty.
template <typename Functions, typename Bind>
std::string load(Functions &functions, const char *library, const char *purpose, Bind bind)
{
    void *handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        return std::string("cannot load ") + library + " (" + purpose + "): " + dlerror();
    const char *missing = bind(functions, handle);
    if (missing != nullptr)
        return std::string("cannot load ") + library + " (" + purpose + "): no " + missing;
    return {};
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

// The subset library depends on HarfBuzz itself, so its handle finds both. A static's
// initialisation is thread-safe: the loading may start on another thread.
const std::string &harfbuzz_loading(const HarfBuzz *&functions)
{
    static HarfBuzz loaded;
    static const std::string failure =
        load(loaded, "libharfbuzz-subset.so.0", "to embed fonts in PDF", bind_harfbuzz);
    functions = failure.empty() ? &loaded : nullptr;
    return failure;
}

} // namespace

const HarfBuzz *harfbuzz()
{
    const HarfBuzz *functions = nullptr;
    harfbuzz_loading(functions);
    return functions;
}

const HarfBuzz *harfbuzz_reported()
{
    const HarfBuzz *functions = nullptr;
    const std::string &failure = harfbuzz_loading(functions);
    static bool reported = false;
    if (!failure.empty() && !reported) {
        reported = true;
        diagnose(failure);
    }
    return functions;
}

const Fontconfig *fontconfig()
{
    static Fontconfig functions;
    static const bool loaded = [] {
        std::string failure =
            load(functions, "libfontconfig.so.1", "to find fonts for characters in PDF", bind_fontconfig);
        if (!failure.empty())
            diagnose(failure);
        return failure.empty();
    }();
    return loaded ? &functions : nullptr;
}
