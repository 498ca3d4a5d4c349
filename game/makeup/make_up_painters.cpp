// The make-up painters, reached through their single instances.
#include "game/makeup/make_up_painters.h"

#include "engine/core/log.h"
#include "engine/gfx/mesh.h"
#include "game/spa/makeup_painters.h"

namespace glim::make_up_painters {

namespace {

const char* nameOf(Brush brush) {
    switch (brush) {
        case Brush::EyeShade:
            return "eye-shade";
        case Brush::Lashes:
            return "lashes";
        case Brush::Blush:
            return "blush";
    }
    return "";
}

// The instance is fetched at each call, so a painter that appears later is found without any setup
// here. The three classes are handled through BrushPainter, which is why the callers need no
// switch of their own; they must still test for null.
BrushPainter* painter(Brush brush) {
    BrushPainter* p = nullptr;
    switch (brush) {
        case Brush::EyeShade:
            p = EyeShadePaint::Instance.get();
            break;
        case Brush::Lashes:
            p = MakeupPaint::Instance.get();
            break;
        case Brush::Blush:
            p = BlushPaint::Instance.get();
            break;
    }
    if (!p) log::warning("MakeUp: there is no {} painter", nameOf(brush));
    return p;
}

}  // namespace

void setReference(Brush brush, std::shared_ptr<Texture2D> picture) {
    BrushPainter* p = painter(brush);
    if (!p) return;
    MeshRenderer* surface = p->referenceTexMR.get();
    if (!surface) {
        log::warning("MakeUp: the {} painter has no reference surface", nameOf(brush));
        return;
    }
    // An existing material keeps its other settings and just changes texture; a new one is created
    // when the surface has none. One branch runs, so the picture is moved once.
    if (auto material = surface->material())
        material->mainTexture = std::move(picture);
    else
        surface->setMaterial(Material::create(std::move(picture)));
}

void setPainting(Brush brush, bool on) {
    if (BrushPainter* p = painter(brush)) p->isusingbrush = on;
}

}  // namespace glim::make_up_painters
