// PainterRig: a main camera looking at a textured canvas quad with a mesh collider, and a
// reference surface, for the reveal painters.
#pragma once

#include <memory>

#include "engine/gfx/camera.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/texture2d.h"
#include "engine/physics/mesh_collider.h"
#include "support/main_camera.h"
#include "support/test_world.h"

namespace glim::test {
inline namespace painter_rig {

struct PainterRig {
    /// Canvas side in pixels and the quad's side in world units.
    static constexpr int Size = 100;
    static constexpr float QuadSide = 4;
    static constexpr Color32 Paint{200, 40, 90, 255};

    Camera* camera = nullptr;
    MeshRenderer* canvas = nullptr;
    MeshRenderer* reference = nullptr;
    std::shared_ptr<Texture2D> canvasTex;
    std::shared_ptr<Texture2D> referenceTex;

    /// The camera and both surfaces; the reference is opaque `Paint`, the canvas transparent.
    void build() {
        camera = &addMainCamera();
        canvasTex = Texture2D::create(Size, Size, Color::clear(), "canvas");
        referenceTex = Texture2D::create(Size, Size, Paint.toColor(), "reference");
        GameObject& c = GameObject::create("Canvas");
        c.addComponent<MeshFilter>().mesh = Mesh::quad(QuadSide, QuadSide);
        c.addComponent<MeshCollider>();
        canvas = &c.addComponent<MeshRenderer>();
        canvas->setMaterial(Material::create(canvasTex, Color{1, 1, 1, 0.5f}));
        GameObject& r = GameObject::create("Reference");
        r.transform().setPosition({20, 0, 0});  // out of the brush ray's way
        reference = &r.addComponent<MeshRenderer>();
        reference->setMaterial(Material::create(referenceTex, Color{0.2f, 0.4f, 0.6f, 0.3f}));
    }

    /// The screen point over canvas pixel (x, y) (its centre).
    Vec3 screenOverPixel(int x, int y) const {
        float u = (static_cast<float>(x) + 0.5f) / Size, v = (static_cast<float>(y) + 0.5f) / Size;
        Vec3 world{(u - 0.5f) * QuadSide, (v - 0.5f) * QuadSide, 0};
        return camera->worldToScreenPoint(world);
    }

    int paintedPixels() const {
        int n = 0;
        for (int x = 0; x < Size; ++x)
            for (int y = 0; y < Size; ++y) n += canvasTex->getPixel32(x, y) == Paint;
        return n;
    }
};

}  // namespace painter_rig
}  // namespace glim::test
