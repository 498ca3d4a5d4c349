// Resources: content files by extension-less path ("Sounds/spa", "PixelArt/3/5"), and a typed
// cache.
#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace glim {

class Resources {
  public:
    using Path = std::filesystem::path;

    /// Where resource paths point; the compile-time content folder until set. Setting it drops
    /// the cache and forgets which missing paths were already reported.
    static void setRoot(const Path& root);
    static const Path& root();

    /// The file `<root>/<path>.<ext>` for the first extension (without the dot) that exists. A
    /// path that already ends in one of them is tried as it is first; no extensions means the path
    /// names the file itself. Nothing, with a warning once per path, when there is no such file or
    /// the path would leave the root.
    static std::optional<Path> resolve(std::string_view path,
                                       std::initializer_list<std::string_view> extensions);
    static std::optional<Path> resolve(std::string_view path,
                                       const std::vector<std::string>& extensions);
    /// Like resolve, but a missing file is not reported (an unsafe path still is).
    static std::optional<Path> find(std::string_view path,
                                    const std::vector<std::string>& extensions);

    /// False for paths that are empty, absolute, or step out of the root with "..".
    static bool isSafe(std::string_view path);
    /// True when the file, every link on its way followed, lies under the (real) root.
    static bool isInsideRoot(const Path& file);
    /// A file under the root as content authors see it: "content/scenes/Home.json".
    static std::string displayName(const Path& file);

    /// Teaches load<T> how to read a T from a file with one of `extensions` (tried in order).
    template <class T>
    static void registerLoader(std::vector<std::string> extensions,
                               std::function<std::shared_ptr<T>(const Path&)> loader) {
        registerErased(typeid(T), std::move(extensions),
                       [loader = std::move(loader)](const Path& p) -> std::shared_ptr<void> {
                           return loader(p);
                       });
    }

    /// The T at `path`, read once and then shared from the cache; nullptr when it is missing, its
    /// loader failed (both remembered, so a bad path costs one log line), or T has no loader.
    template <class T>
    static std::shared_ptr<T> load(std::string_view path) {
        return std::static_pointer_cast<T>(loadErased(typeid(T), path));
    }

    /// Drops every cached resource (holders keep theirs).
    static void clearCache();

  private:
    using ErasedLoader = std::function<std::shared_ptr<void>(const Path&)>;
    static void registerErased(std::type_index type, std::vector<std::string> extensions,
                               ErasedLoader loader);
    static std::shared_ptr<void> loadErased(std::type_index type, std::string_view path);
};

}  // namespace glim
