// RevealPainter: the brush ray, the footprint copy and the completion every painter shares.
#include "game/spa/reveal_painter.h"

#include <algorithm>
#include <cstdlib>

#include "engine/gfx/camera.h"
#include "engine/gfx/material.h"
#include "engine/physics/physics.h"

namespace glim {

namespace {

// Finds the canvas pixel under a screen point and copies the matching patch of a reference picture
// there. aimBrush comes first: it refreshes the shared tex and referenceTex from the two materials
// and yields the pixel that revealFootprint then works around. CompleteRemainingPixel replaces the
// gradual copying with one block copy, and needs both pointers already filled by an earlier
// aimBrush.
std::shared_ptr<Texture2D> mainTextureOf(const Ref<MeshRenderer>& renderer) {
    MeshRenderer* r = renderer.get();
    if (!r || !r->sharedMaterial()) return nullptr;
    return r->sharedMaterial()->mainTexture;
}

}  // namespace

int RevealPainter::revealFootprint(Texture2D& tex, const Texture2D& referenceTex, int x, int y) {
    // Only pixels inside both pictures are visited (the scene keeps them the same size).
    const int right = std::min(tex.width(), referenceTex.width()) - 1;
    const int top = std::min(tex.height(), referenceTex.height()) - 1;
    // With x = 5 the columns run from 0 to 25. A pixel far outside the canvas leaves i0 above i1,
    // so the loop does not run and 0 is returned.
    const int i0 = std::max(0, x - WindowReach), i1 = std::min(right, x + WindowReach);
    const int j0 = std::max(0, y - WindowReach), j1 = std::min(top, y + WindowReach);
    int changed = 0;
    for (int i = i0; i <= i1; ++i) {
        const int dx = std::abs(i - x);
        if (dx > AxisLimit) continue;
        for (int j = j0; j <= j1; ++j) {
            const int dy = std::abs(j - y);
            // At dx = 14, dy may reach 5 (sum 19) but not 6 (sum 20), which makes a diamond with
            // its tips cut off.
            if (dy > AxisLimit || dx + dy >= DiagonalLimit) continue;
            const Color32 c = tex.getPixel32(i, j);
            const Color32 r = referenceTex.getPixel32(i, j);
            if (c == r) continue;  // writing it again would change nothing
            tex.setPixel32(i, j, r);
            // c was read before the write, so a second stroke over the same spot adds nothing.
            if (r.a > 0 && (c.r != r.r || c.g != r.g || c.b != r.b)) ++changed;
        }
    }
    tex.apply();
    return changed;
}

bool RevealPainter::aimBrush(int& x, int& y) {
    Camera* cam = Camera::main();
    if (!cam) return false;
    RaycastHit hit;
    if (!Physics::raycast(cam->screenPointToRay(mousePos), hit)) return false;
    // Assigned only after a hit; a miss keeps the textures of the last hit.
    tex = mainTextureOf(texMR);
    referenceTex = mainTextureOf(referenceTexMR);
    if (!tex || !referenceTex) return false;
    // A coordinate of 0.5 on a 512-wide canvas gives 256. A coordinate of 1 gives 512, one past
    // the last column, which revealFootprint clips.
    x = static_cast<int>(hit.textureCoord.x * static_cast<float>(tex->width()));
    y = static_cast<int>(hit.textureCoord.y * static_cast<float>(tex->height()));
    return true;
}

void RevealPainter::tintCanvasLikeReference() {
    MeshRenderer* canvas = texMR.get();
    MeshRenderer* reference = referenceTexMR.get();
    if (!canvas || !reference || !reference->sharedMaterial()) return;
    std::shared_ptr<Material> m = canvas->material();
    if (!m) return;
    const Color tint = reference->sharedMaterial()->color;
    m->color = {tint.r, tint.g, tint.b, 1};
}

void RevealPainter::CompleteRemainingPixel() {
    if (!tex || !referenceTex) return;
    tex = mainTextureOf(texMR);
    referenceTex = mainTextureOf(referenceTexMR);
    if (!tex || !referenceTex) return;
    tex->copyBlockFrom(*referenceTex, 0, 0, referenceTex->width(), referenceTex->height());
    if (MeshRenderer* canvas = texMR.get())
        if (std::shared_ptr<Material> m = canvas->material()) m->color = Color::white();
    tex->apply();
}

}  // namespace glim
