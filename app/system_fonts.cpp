// Fontconfig lookups, cached per family: the game asks again for every atlas it makes.
#include "app/system_fonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <string_view>

namespace glim::app {

namespace {

// Lets a Pattern release its fontconfig object on every return path of bestMatch.
struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// Compares byte by byte, ignoring case; names of different length are unequal. The casts matter
// because tolower is undefined for negative char values.
bool sameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// Null when loading fails, and that result is kept too: it is not tried again.
FcConfig* config() {
    // Loaded once; fontconfig keeps it for the life of the process.
    static FcConfig* c = FcInitLoadConfigAndFonts();
    return c;
}

// A file with an empty family means that fontconfig offered a substitute.
struct Match {
    std::string file;
    std::string family;
};

Match bestMatch(std::string_view family, bool bold) {
    FcConfig* c = config();
    if (!c) return {};
    Pattern want(FcPatternCreate());
    FcPatternAddString(want.get(), FC_FAMILY,
                       reinterpret_cast<const FcChar8*>(std::string(family).c_str()));
    FcPatternAddInteger(want.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(want.get(), FC_SLANT, FC_SLANT_ROMAN);
    // Both substitutions must run before FcFontMatch, which expects a pattern completed by the
    // configuration's rules and the defaults.
    FcConfigSubstitute(c, want.get(), FcMatchPattern);
    FcDefaultSubstitute(want.get());
    FcResult result = FcResultNoMatch;
    Pattern got(FcFontMatch(c, want.get(), &result));
    if (!got || result != FcResultMatch) return {};
    Match m;
    FcChar8* text = nullptr;
    // The string belongs to the pattern, so it is copied before got is destroyed.
    if (FcPatternGetString(got.get(), FC_FILE, 0, &text) == FcResultMatch)
        m.file = reinterpret_cast<const char*>(text);
    // A font may list several family names (localised ones); any of them counts.
    for (int i = 0; FcPatternGetString(got.get(), FC_FAMILY, i, &text) == FcResultMatch; ++i) {
        if (sameName(reinterpret_cast<const char*>(text), family)) {
            m.family = std::string(family);
            break;
        }
    }
    return m;
}

}  // namespace

// Misses are cached as empty strings, so an absent family is looked up only once.
std::string systemFontFile(const std::string& family) {
    static std::map<std::string, std::string> cache;
    auto it = cache.find(family);
    if (it != cache.end()) return it->second;
    std::string_view name = family;
    constexpr std::string_view Bold = " Bold";
    // "DejaVu Sans Bold" becomes "DejaVu Sans" with bold set; " Bold" alone is not longer than the
    // suffix and stays a plain name.
    bool bold = name.size() > Bold.size() && sameName(name.substr(name.size() - Bold.size()), Bold);
    if (bold) name.remove_suffix(Bold.size());
    Match m = name.empty() ? Match{} : bestMatch(name, bold);
    std::string file = m.family.empty() ? std::string() : m.file;
    cache.emplace(family, file);
    return file;
}

std::string systemSansFile() {
    static const std::string file = [] {
        std::string own = systemFontFile(GameFontFamily);
        if (!own.empty()) return own;
        // Takes the file without looking at the family: "sans-serif" is a generic alias, which
        // systemFontFile would turn down when the matched font does not list that name.
        return bestMatch("sans-serif", false).file;
    }();
    return file;
}

}  // namespace glim::app
