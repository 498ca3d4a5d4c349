// The id table behind weak handles.
#include "engine/core/object.h"

namespace glim {
namespace {

// Gives each object a slot on construction and frees it on destruction, so an id can be checked
// long after its object is gone. The generation tells successive users of a slot apart. Nothing
// here locks, so object creation, destruction and lookup need a single thread.
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots{1};  // slot 0 stays empty: index 0 means "none"
    std::vector<std::uint32_t> freeList;
    std::size_t live = 0;
};

Table& table() {
    static Table t;
    return t;
}

}  // namespace

Object::Object() {
    auto& t = table();
    std::uint32_t index;
    if (!t.freeList.empty()) {
        index = t.freeList.back();
        t.freeList.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    t.slots[index].object = this;
    id_ = {index, t.slots[index].generation};
    ++t.live;
}

Object::~Object() {
    auto& t = table();
    auto& slot = t.slots[id_.index];
    slot.object = nullptr;
    // Outdates ids already handed out: after {5, 1} is destroyed, slot 5's next object gets {5, 2}
    // and {5, 1} resolves to nullptr.
    ++slot.generation;
    t.freeList.push_back(id_.index);
    --t.live;
}

Object* Object::resolve(ObjectId id) {
    if (!id) return nullptr;
    auto& t = table();
    if (id.index >= t.slots.size()) return nullptr;
    const auto& slot = t.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

std::size_t Object::liveCount() { return table().live; }

}  // namespace glim
