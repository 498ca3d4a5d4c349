// Resource paths to files under the content root, and the per-type cache of loaded resources.
#include "engine/content/resources.h"

#include <map>
#include <set>
#include <system_error>
#include <utility>

#include "engine/core/log.h"

namespace glim {
namespace {

// Maps resource paths to files below one content root and caches what the loaders make of them. A
// request is checked for safety, normalised and looked up by path; on a miss the file is found,
// looked up by its own name and only then read. The shared state lives in a single function-local
// object. Loaders are kept per type, and changing the root drops the cached results but not the
// loaders.
struct Loader {
    std::vector<std::string> extensions;
    std::function<std::shared_ptr<void>(const Resources::Path&)> read;
};

using CacheKey = std::pair<std::type_index, std::string>;

Resources::Path cleanRoot(const Resources::Path& root) {
    Resources::Path r = std::filesystem::absolute(root).lexically_normal();
    // A trailing slash leaves the path without a file name. Dropping it lets displayName() use the
    // folder's own name as a prefix.
    if (!r.has_filename() && r.has_parent_path()) r = r.parent_path();
    return r;
}

// Main thread only, like the rest of the runtime.
struct State {
    Resources::Path root = cleanRoot(GLIM_CONTENT_DIR);
    std::set<std::string, std::less<>> reported;
    std::map<std::type_index, Loader> loaders;
    // By the path as asked (failures too), and by the file it named: "Home/title" and
    // "Home/title.png" share one texture.
    std::map<CacheKey, std::shared_ptr<void>> cache;
    std::map<CacheKey, std::shared_ptr<void>> byFile;
    std::set<CacheKey> loading;
};

// Created on first use, so loaders can register from static initialisers of other source files in
// whatever order those run.
State& state() {
    static State s;
    return s;
}

void warnOnce(const std::string& key, const std::string& text) {
    if (state().reported.insert(key).second) log::warning("{}", text);
}

std::string normalised(std::string_view path) {
    // Brings different spellings to one key: "Home//a/../title/" becomes "Home/title".
    std::string n = std::filesystem::path(path).lexically_normal().generic_string();
    while (!n.empty() && n.back() == '/') n.pop_back();
    return n;
}

std::string_view withoutDot(std::string_view ext) {
    if (!ext.empty() && ext.front() == '.') ext.remove_prefix(1);
    return ext;
}

bool isFile(const Resources::Path& p) {
    // With an error code the test does not throw; a path that cannot be examined counts as no
    // file.
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

std::optional<Resources::Path> lookupAnywhere(std::string_view path,
                                              const std::vector<std::string_view>& extensions,
                                              bool reportMissing) {
    if (!Resources::isSafe(path)) {
        warnOnce("unsafe:" + std::string(path),
                 fmt::format("resource path '{}' refused: it must stay inside the content folder",
                             path));
        return std::nullopt;
    }
    const std::string rel = normalised(path);
    const Resources::Path& root = state().root;
    // An empty list means the path must name the file exactly.
    if (extensions.empty()) {
        if (isFile(root / rel)) return root / rel;
    } else {
        // A path that already ends in an accepted extension is tried as it stands first. Otherwise
        // the extensions are appended in list order, so with wav before ogg the WAV file wins when
        // both exist.
        const std::string given = std::filesystem::path(rel).extension().string();
        for (std::string_view ext : extensions)
            if (!given.empty() && withoutDot(ext) == withoutDot(given) && isFile(root / rel))
                return root / rel;
        for (std::string_view ext : extensions) {
            Resources::Path candidate = root / (rel + "." + std::string(withoutDot(ext)));
            if (isFile(candidate)) return candidate;
        }
    }
    if (reportMissing) {
        std::string tried;
        for (std::string_view ext : extensions)
            tried += (tried.empty() ? "." : ", .") + std::string(withoutDot(ext));
        // Keyed by the normalised path, so two spellings of one missing file give a single
        // warning.
        warnOnce("missing:" + rel,
                 extensions.empty()
                     ? fmt::format("resource not found: '{}' (under {})", path, root.string())
                     : fmt::format("resource not found: '{}' (looked for {} under {})", path, tried,
                                   root.string()));
    }
    return std::nullopt;
}

std::optional<Resources::Path> lookup(std::string_view path,
                                      const std::vector<std::string_view>& extensions,
                                      bool reportMissing) {
    return lookupAnywhere(path, extensions, reportMissing);
}

// The views point into the given list, which must outlive them.
std::vector<std::string_view> views(const std::vector<std::string>& list) {
    return {list.begin(), list.end()};
}

}  // namespace

void Resources::setRoot(const Path& root) {
    State& s = state();
    s.root = cleanRoot(root);
    std::error_code ec;
    if (!std::filesystem::is_directory(s.root, ec))
        log::warning("content folder {} does not exist; no resource will be found",
                     s.root.string());
    // Forgotten along with the caches, so that a path missing under the new root is reported
    // again.
    s.reported.clear();
    s.cache.clear();
    s.byFile.clear();
}

const Resources::Path& Resources::root() {
    return state().root;
}

bool Resources::isSafe(std::string_view path) {
    // An embedded NUL is refused because system calls would end the path there.
    if (path.empty() || path.front() == '/' || path.find('\0') != std::string_view::npos)
        return false;
    if (std::filesystem::path(path).is_absolute() || std::filesystem::path(path).has_root_name())
        return false;
    std::size_t start = 0;
    // Compares whole segments: "a/../b" is refused even though it would normalise to "b", while
    // "a..b" passes. Running up to and including the size also covers the empty segment after a
    // trailing slash.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

bool Resources::isInsideRoot(const Path& file) {
    std::error_code ec;
    // Follows symbolic links, which the purely textual isSafe() cannot do, so a link inside the
    // root that leads elsewhere gives false. The last parts of the path need not exist.
    const Path real = std::filesystem::weakly_canonical(file, ec);
    if (ec) return false;
    const Path realRoot = std::filesystem::weakly_canonical(state().root, ec);
    if (ec) return false;
    const Path rel = real.lexically_relative(realRoot);
    return !rel.empty() && *rel.begin() != "..";
}

std::string Resources::displayName(const Path& file) {
    const Path& root = state().root;
    Path rel = file.lexically_normal().lexically_relative(root);
    // Files outside the root keep their full path; with a root of /game/content, a file inside
    // shows as content/Home/title.png.
    if (rel.empty() || *rel.begin() == "..") return file.generic_string();
    return (root.filename() / rel).generic_string();
}

std::optional<Resources::Path> Resources::resolve(
    std::string_view path, std::initializer_list<std::string_view> extensions) {
    return lookup(path, std::vector<std::string_view>(extensions), true);
}

std::optional<Resources::Path> Resources::resolve(std::string_view path,
                                                  const std::vector<std::string>& extensions) {
    return lookup(path, views(extensions), true);
}

std::optional<Resources::Path> Resources::find(std::string_view path,
                                               const std::vector<std::string>& extensions) {
    return lookup(path, views(extensions), false);
}

void Resources::registerErased(std::type_index type, std::vector<std::string> extensions,
                               ErasedLoader loader) {
    State& s = state();
    s.loaders.insert_or_assign(type, Loader{std::move(extensions), std::move(loader)});
    // Anything cached under the old loader was read the old way.
    auto ofType = [type](const auto& entry) { return entry.first.first == type; };
    std::erase_if(s.cache, ofType);
    std::erase_if(s.byFile, ofType);
}

std::shared_ptr<void> Resources::loadErased(std::type_index type, std::string_view path) {
    State& s = state();
    auto found = s.loaders.find(type);
    if (found == s.loaders.end()) {
        log::error("cannot load '{}': no loader is registered for its type ({})", path,
                   type.name());
        return nullptr;
    }
    // Has to precede the cache lookup: normalising would turn "a/../b" into "b" and could hit an
    // entry that the refused spelling must not reach.
    if (!isSafe(path)) {
        lookup(path, {}, true);  // reports it
        return nullptr;
    }
    // The type is part of the key, so one path can be cached separately as different kinds of
    // resource.
    CacheKey key{type, normalised(path)};
    // The hit may be null, which is a remembered failure.
    if (auto hit = s.cache.find(key); hit != s.cache.end()) return hit->second;
    // A copy: the loader may load other resources, even register loaders, while it runs.
    Loader loader = found->second;
    std::shared_ptr<void> result;
    if (auto file = lookup(path, views(loader.extensions), true)) {
        CacheKey fileKey{type, file->generic_string()};
        if (auto same = s.byFile.find(fileKey); same != s.byFile.end()) {
            // Stores the second spelling as an alias, so the next request for it ends at the first
            // lookup.
            s.cache[key] = same->second;
            return same->second;
        }
        // Asked for again while it is being read, under any spelling: it contains itself.
        if (s.loading.count(fileKey)) {
            log::error("resource '{}' refers to itself", path);
            // Returns without caching, so the null given to the inner request does not stick; the
            // outer load still decides what is stored.
            return nullptr;
        }
        s.loading.insert(fileKey);
        // Clears the mark on every way out of this block. It refers to fileKey, which is declared
        // earlier and so outlives it.
        struct Done {
            CacheKey& key;
            ~Done() { state().loading.erase(key); }
        } done{fileKey};
        try {
            result = loader.read(*file);
        } catch (const std::exception& e) {
            log::error("cannot load {}: {}", displayName(*file), e.what());
        } catch (...) {
            log::error("cannot load {}", displayName(*file));
        }
        // After an exception the result is still null, so other spellings of a broken file do not
        // read it again.
        s.byFile[fileKey] = result;
    }
    // Failures are remembered too, so that a bad path costs one lookup and one log line.
    s.cache[key] = result;
    return result;
}

// Resources still held elsewhere stay alive, but the next load makes a separate object. Warnings
// already given are not repeated, since their record is kept.
void Resources::clearCache() {
    // Both maps: a resource kept by its file would come back unread under any spelling.
    state().cache.clear();
    state().byFile.clear();
}

}  // namespace glim
