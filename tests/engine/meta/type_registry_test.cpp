// The registry: scene fields of each kind, methods by name with each argument kind, bases,
// messages.
#include <gtest/gtest.h>

#include <map>

#include "engine/meta/type_registry.h"
#include "support/test_world.h"

namespace glim {
namespace {

using nlohmann::json;

// Two registered behaviours, one derived from the other, are driven purely by name. A field test
// passes JSON to FieldInfo::read, where FakeContext answers ids, collects errors and holds
// deferred work until finish runs it; the test then looks at the member itself. A method test goes
// through callMethod or sendMessage, which fit an Arg to the declared parameter, and the called
// method notes in a string what reached it. Fixture builds the small scene and joins reading and
// finishing into one step. Enum fields are read as numbers, so 2 means Sleepy.
enum class Mood { Calm, Happy, Sleepy };

// Acts as the base type: its field and methods must be reachable on a RegCrown too, while its
// Polish must give way to the derived one.
struct RegGem : Behaviour {
    int carats = 0;
    std::string lastCall;
    void Polish() { lastCall = "Polish"; }
    void SetCarats(int c) { carats = c; }
    static void describe(TypeBuilder<RegGem>& t) {
        t.field("carats", &RegGem::carats)
            .method("Polish", &RegGem::Polish)
            .method("SetCarats", &RegGem::SetCarats);
    }
};
// Registration happens outside any test, so the tests can look the type up by name without further
// setup.
GLIM_REGISTER(RegGem);

// Has a field for each supported kind and a method for each argument kind. The pointer and Ref
// methods accept null and record "none" for it.
struct RegCrown : RegGem {
    int count = 0;
    float speed = 0;
    bool shiny = false;
    std::string title;
    Vec2 size;
    Vec3 place;
    Mood mood = Mood::Calm;
    Ref<GameObject> target;
    Ref<RegGem> jewel;
    std::vector<int> steps;
    std::vector<Ref<GameObject>> slots;

    std::string got;  // what the last method call received
    void Shine() { got = "shine"; }
    void TakeInt(int v) { got = "int " + std::to_string(v); }
    void TakeFloat(float v) { got = "float " + std::to_string(v); }
    void TakeBool(bool v) { got = v ? "bool true" : "bool false"; }
    void TakeString(const std::string& v) { got = "string " + v; }
    void TakeObject(GameObject* g) { got = "object " + (g ? g->name() : std::string("none")); }
    void TakeObjectRef(Ref<GameObject> g) { got = "objectRef " + (g ? g->name() : "none"); }
    void TakeGem(RegGem* g) { got = "gem " + (g ? g->gameObject().name() : std::string("none")); }
    void TakeGemRef(Ref<RegGem> g) { got = "gemRef " + (g ? g->gameObject().name() : "none"); }
    void Polish() { lastCall = "Crown.Polish"; }  // hides the base's own
    int Weigh() const { return count; }

    // Naming the base is what makes carats and SetCarats available here without listing them
    // again. Polish is listed again so that this type's own version is found under the shared
    // name.
    static void describe(TypeBuilder<RegCrown>& t) {
        t.base<RegGem>()
            .field("count", &RegCrown::count)
            .field("speed", &RegCrown::speed)
            .field("shiny", &RegCrown::shiny)
            .field("title", &RegCrown::title)
            .field("size", &RegCrown::size)
            .field("place", &RegCrown::place)
            .field("mood", &RegCrown::mood)
            .field("target", &RegCrown::target)
            .field("jewel", &RegCrown::jewel)
            .field("steps", &RegCrown::steps)
            .field("slots", &RegCrown::slots)
            .method("Shine", &RegCrown::Shine)
            .method("TakeInt", &RegCrown::TakeInt)
            .method("TakeFloat", &RegCrown::TakeFloat)
            .method("TakeBool", &RegCrown::TakeBool)
            .method("TakeString", &RegCrown::TakeString)
            .method("TakeObject", &RegCrown::TakeObject)
            .method("TakeObjectRef", &RegCrown::TakeObjectRef)
            .method("TakeGem", &RegCrown::TakeGem)
            .method("TakeGemRef", &RegCrown::TakeGemRef)
            .method("Polish", &RegCrown::Polish)
            .method("Weigh", &RegCrown::Weigh);
    }
};
GLIM_REGISTER(RegCrown);

// Answers ids from a small table and keeps the reported errors.
struct FakeContext : FieldContext {
    // The transparent comparison lets find take a string_view without building a string. The
    // objects belong to the scene, not to this map.
    std::map<std::string, GameObject*, std::less<>> objects;
    std::vector<std::function<void()>> fixups;
    std::vector<std::string> errors;
    GameObject* objectById(std::string_view id) override {
        auto it = objects.find(id);
        return it == objects.end() ? nullptr : it->second;
    }
    Component* componentById(std::string_view id, const TypeInfo* type) override {
        GameObject* g = objectById(id);
        if (!g || !type) return nullptr;
        // The first component that is of the wanted type, or derived from it, is the answer.
        // Asking for a RegGem on object c1 therefore finds its RegCrown.
        for (auto& c : g->components())
            if (c->type() && c->type()->isA(*type)) return c.get();
        return nullptr;
    }
    void defer(std::function<void()> f) override { fixups.push_back(std::move(f)); }
    void error(std::string m) override { errors.push_back(std::move(m)); }
    // Runs the held work in the order it was added, then drops it so a later read cannot repeat
    // it. A fixup must not call defer, since growing the vector would invalidate this loop.
    void finish() {
        for (auto& f : fixups) f();
        fixups.clear();
    }
};

// The world is declared first and so destroyed last. The two pointers are borrowed from its scene
// and are valid only while those objects live.
struct Fixture {
    test::TestWorld w;
    RegCrown* crown = nullptr;
    GameObject* ruby = nullptr;
    FakeContext ctx;
    Fixture() {
        // The scene has to be emptied before the objects are created in it.
        w.emptyScene();
        crown = &GameObject::create("RegCrown").addComponent<RegCrown>();
        ruby = &GameObject::create("Ruby");
        ruby->addComponent<RegGem>();
        ctx.objects = {{"c1", &crown->gameObject()}, {"r1", ruby}};
    }
    /// Reads one field of the crown; the error text, or "" when it was accepted.
    std::string read(std::string_view field, const json& value) {
        const FieldInfo* f = crown->type()->field(field);
        if (!f) return "no field";
        // Errors from an earlier read would otherwise be reported for this one.
        ctx.errors.clear();
        f->read(*crown, value, ctx);
        // Deferred work may report errors too, so it must run before the list is examined.
        ctx.finish();
        return ctx.errors.empty() ? "" : ctx.errors.front();
    }
};

TEST(TypeRegistry, TypesByNameAndByClass) {
    const TypeInfo* crown = TypeRegistry::find("RegCrown");
    ASSERT_NE(crown, nullptr);
    // Both lookups give the same address, so type descriptions can be compared by pointer.
    EXPECT_EQ(crown, TypeRegistry::of<RegCrown>());
    EXPECT_EQ(crown->base(), TypeRegistry::of<RegGem>());
    EXPECT_TRUE(crown->isA(*TypeRegistry::of<RegGem>()));
    EXPECT_FALSE(TypeRegistry::of<RegGem>()->isA(*crown));
    EXPECT_EQ(TypeRegistry::find("Tiara"), nullptr);

    test::TestWorld w;
    w.emptyScene();
    auto& g = GameObject::create("G");
    // Creates the component from its description alone, as is needed when the type is known only
    // by name.
    Component* c = g.addComponent(*crown);
    ASSERT_NE(dynamic_cast<RegCrown*>(c), nullptr);
    EXPECT_EQ(c->typeName(), "RegCrown");
    // Asking for the base type also finds a derived component.
    EXPECT_EQ(g.getComponent<RegGem>(), c);
}

TEST(TypeRegistry, FieldsOfEachKind) {
    Fixture fx;
    RegCrown& c = *fx.crown;
    EXPECT_EQ(fx.read("count", 7), "");
    EXPECT_EQ(fx.read("speed", 2.5), "");
    EXPECT_EQ(fx.read("shiny", true), "");
    EXPECT_EQ(fx.read("title", "Queen"), "");
    EXPECT_EQ(fx.read("size", json::array({3, 4})), "");
    EXPECT_EQ(fx.read("place", json::array({1, 2, 3})), "");
    EXPECT_EQ(fx.read("mood", 2), "");
    EXPECT_EQ(fx.read("target", "r1"), "");
    // The id names an object, yet the field holds a component: the context picks the RegGem on
    // Ruby.
    EXPECT_EQ(fx.read("jewel", "r1"), "");
    EXPECT_EQ(fx.read("steps", json::array({1, 2, 3})), "");
    // A null entry keeps its place as an empty reference, so the list still has three slots and c1
    // stays at index 2.
    EXPECT_EQ(fx.read("slots", json::array({"r1", nullptr, "c1"})), "");
    EXPECT_EQ(fx.read("carats", 24), "");  // the base's field
    EXPECT_EQ(c.count, 7);
    EXPECT_FLOAT_EQ(c.speed, 2.5f);
    EXPECT_TRUE(c.shiny);
    EXPECT_EQ(c.title, "Queen");
    EXPECT_EQ(c.size, Vec2(3, 4));
    EXPECT_EQ(c.place, Vec3(1, 2, 3));
    EXPECT_EQ(c.mood, Mood::Sleepy);
    EXPECT_EQ(c.target.get(), fx.ruby);
    EXPECT_EQ(c.jewel.get(), fx.ruby->getComponent<RegGem>());
    EXPECT_EQ(c.steps, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(c.slots.size(), 3u);
    EXPECT_EQ(c.slots[0].get(), fx.ruby);
    EXPECT_FALSE(c.slots[1]);
    EXPECT_EQ(c.slots[2].get(), &c.gameObject());
    EXPECT_EQ(c.carats, 24);
    // Null is a valid value for a reference and clears it. It is not reported as an unknown id.
    EXPECT_EQ(fx.read("target", nullptr), "");
    EXPECT_FALSE(c.target);
}

TEST(TypeRegistry, BadFieldValuesAreReportedAndLeaveTheField) {
    Fixture fx;
    RegCrown& c = *fx.crown;
    // These values differ from the defaults, so a rejected read that resets a field is noticed as
    // well as one that writes to it.
    c.count = 5;
    c.mood = Mood::Happy;
    c.title = "Princess";
    struct Case {
        const char* field;
        json value;
        const char* error;
    };
    // Whole numbers must also fit: 3000000000 is above the int limit of 2147483647. Cut to 32
    // bits, 2 to the power 40 would become 0 and pass for Calm. Order matters for jewel: "c1" is
    // accepted first, and the 12 after it must leave that reference in place, which the last check
    // confirms.
    const Case cases[] = {
        {"count", "seven", "expected an integer"},
        {"count", 2.5, "expected an integer"},
        {"count", 1e20, "expected an integer"},  // does not fit
        {"count", 3000000000u, "expected an integer"},
        {"mood", json(std::int64_t{1} << 40), "expected an integer"},
        {"mood", "Sleepy", "expected an integer"},
        {"speed", "fast", "expected a number"},
        {"shiny", "yes", "expected true or false"},
        {"title", 3, "expected a string"},
        {"size", json::array({1}), "expected an array of 2 numbers"},
        {"place", json::array({1, "b", 3}), "expected numbers in the array"},
        {"target", "nobody", "no object with id 'nobody'"},
        {"jewel", "c1", ""},  // a RegCrown is a RegGem
        {"jewel", 12, "expected a component or object id"},
        {"steps", 4, "expected an array of int"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.field) + " = " + k.value.dump());
        EXPECT_EQ(fx.read(k.field, k.value), k.error);
    }
    EXPECT_EQ(c.count, 5);
    EXPECT_EQ(c.mood, Mood::Happy);
    EXPECT_EQ(c.title, "Princess");
    EXPECT_EQ(c.jewel.get(), &c);
}

TEST(TypeRegistry, MethodsWithEachArgumentKind) {
    Fixture fx;
    RegCrown& c = *fx.crown;
    RegGem* rubyGem = fx.ruby->getComponent<RegGem>();
    struct Case {
        const char* method;
        Arg arg;
        ArgKind kind;
        const char* got;
    };
    // Arguments are converted to what the method takes. The float 2.0 arrives as the int 2, a
    // component given for an object becomes the object it sits on, and an object given for a
    // component is searched for a matching one, derived types included. An empty Arg arrives as a
    // null reference. std::to_string prints floats with six decimals.
    const Case cases[] = {
        {"Shine", {}, ArgKind::None, "shine"},
        {"TakeInt", Arg{42}, ArgKind::Int, "int 42"},
        {"TakeInt", Arg{2.0f}, ArgKind::Int, "int 2"},
        {"TakeFloat", Arg{0.5f}, ArgKind::Float, "float 0.500000"},
        {"TakeBool", Arg{true}, ArgKind::Bool, "bool true"},
        {"TakeString", Arg{std::string("gold")}, ArgKind::String, "string gold"},
        {"TakeObject", Arg{Ref<GameObject>(fx.ruby)}, ArgKind::Object, "object Ruby"},
        {"TakeObject", Arg{Ref<Component>(rubyGem)}, ArgKind::Object, "object Ruby"},
        {"TakeObjectRef", Arg{Ref<GameObject>(fx.ruby)}, ArgKind::Object, "objectRef Ruby"},
        {"TakeGem", Arg{Ref<Component>(rubyGem)}, ArgKind::Component, "gem Ruby"},
        {"TakeGem", Arg{Ref<GameObject>(fx.ruby)}, ArgKind::Component, "gem Ruby"},
        {"TakeGem", Arg{Ref<GameObject>(&c.gameObject())}, ArgKind::Component, "gem RegCrown"},
        {"TakeGemRef", Arg{Ref<Component>(rubyGem)}, ArgKind::Component, "gemRef Ruby"},
        {"TakeGemRef", Arg{}, ArgKind::Component, "gemRef none"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.method);
        const MethodInfo* m = c.type()->method(k.method);
        ASSERT_NE(m, nullptr);
        // The kind comes from the parameter's type, and a pointer and a Ref to the same class
        // count as one kind.
        EXPECT_EQ(m->arg, k.kind);
        // Neighbouring cases can expect the same text, so the old result must go before the call.
        c.got.clear();
        EXPECT_TRUE(callMethod(c, k.method, k.arg));
        EXPECT_EQ(c.got, k.got);
    }
    // True means the method was found and called. The value it returns is not passed on: count is
    // 0 here, and the call still answers true.
    EXPECT_TRUE(callMethod(c, "Weigh"));  // a const method returning a value
    EXPECT_FALSE(callMethod(c, "Sparkle"));
}

TEST(TypeRegistry, BaseMethodsAndOverrides) {
    Fixture fx;
    RegCrown& c = *fx.crown;
    // RegCrown does not list this method, so the lookup has to go on to the base.
    EXPECT_TRUE(callMethod(c, "SetCarats", Arg{18}));
    EXPECT_EQ(c.carats, 18);
    EXPECT_TRUE(callMethod(c, "Polish"));
    EXPECT_EQ(c.lastCall, "Crown.Polish");
    RegGem& ruby = *fx.ruby->getComponent<RegGem>();
    // On a plain RegGem the same name runs the base version, because the search starts at the
    // object's own type.
    EXPECT_TRUE(callMethod(ruby, "Polish"));
    EXPECT_EQ(ruby.lastCall, "Polish");
    // Lookup goes from derived to base only, so a base object does not see methods of the derived
    // type.
    EXPECT_EQ(ruby.type()->method("Shine"), nullptr);
}

TEST(TypeRegistry, SendMessageReachesEveryComponentWithTheMethod) {
    Fixture fx;
    GameObject& g = fx.crown->gameObject();
    RegGem& gem = g.addComponent<RegGem>();
    RegCrown& second = g.addComponent<RegCrown>();
    // Disabling a component does not stop messages from reaching it, as the counts below show.
    second.setEnabled(false);
    // The result is the number of components that had the method: two crowns and one gem. Shine
    // exists only on the crowns, so it gives 2.
    EXPECT_EQ(sendMessage(g, "SetCarats", Arg{9}), 3);
    EXPECT_EQ(fx.crown->carats, 9);
    EXPECT_EQ(gem.carats, 9);
    EXPECT_EQ(second.carats, 9);
    EXPECT_EQ(sendMessage(g, "Shine"), 2);

    // The number of captured lines is kept so that complete silence can be proved, whatever was
    // logged before.
    std::size_t lines = log::captured().size();
    EXPECT_EQ(sendMessage(g, "Sparkle"), 0);
    EXPECT_EQ(sendMessage(*fx.ruby, "Shine"), 0);
    EXPECT_EQ(log::captured().size(), lines);  // nothing happens, not even a log line
    EXPECT_EQ(fx.crown->got, "shine");
}

}  // namespace
}  // namespace glim
