// RootListCache: for each root object of the loaded scenes, what a walk of its subtree found,
// walked again only when the root's change stamp says something below it changed. A colouring
// board of sixteen thousand cells would otherwise be walked every frame to find a few canvases
// or sprites.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"

namespace glim {

/// A key for caches kept across frames: an object's id and generation, never another object's.
inline std::uint64_t cacheKeyOf(const Object& o) {
    ObjectId id = o.id();
    return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
}

template <class T>
class RootListCache {
  public:
    /// Starts a pass over the roots (a frame's, say).
    void beginPass() { ++pass_; }

    /// The root's list: kept from the last walk while the root's stamp holds, otherwise made again
    /// by `gather(root, list)` (the list comes empty). What is listed must still be checked for
    /// being enabled, or on the way out, where it is used: only the stamps are trusted here.
    template <class Gather>
    const std::vector<T>& get(GameObject& root, Gather&& gather) {
        Entry& e = entries_[cacheKeyOf(root)];
        e.pass = pass_;
        if (!e.valid || e.revision != root.subtreeRevision()) {
            e.list.clear();
            gather(root, e.list);
            e.revision = root.subtreeRevision();
            // Stamped in this very epoch: more may change before the next one begins.
            e.valid = e.revision != GameObject::changeEpoch();
        }
        return e.list;
    }

    /// Forgets the roots not asked for in this pass (destroyed, or their scene unloaded).
    void endPass() {
        std::erase_if(entries_, [this](const auto& entry) { return entry.second.pass != pass_; });
    }

  private:
    struct Entry {
        std::uint64_t revision = 0;
        std::uint64_t pass = 0;
        bool valid = false;
        std::vector<T> list;
    };
    std::uint64_t pass_ = 0;
    std::unordered_map<std::uint64_t, Entry> entries_;
};

}  // namespace glim
