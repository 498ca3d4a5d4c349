// Object identity: every GameObject and Component has an id (index + generation) in one table,
// so that weak handles to it read empty once it is gone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace glim {

struct ObjectId {
    std::uint32_t index = 0;  ///< 0 is "no object"
    std::uint32_t generation = 0;
    constexpr bool operator==(const ObjectId&) const = default;
    explicit constexpr operator bool() const { return index != 0; }
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }
    /// Looks an id up; nullptr when the object is gone.
    static Object* resolve(ObjectId id);
    /// Number of live objects (all kinds); used by tests and the dump.
    static std::size_t liveCount();

private:
    ObjectId id_;
};

}  // namespace glim
