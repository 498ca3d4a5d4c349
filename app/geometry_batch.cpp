// Batching triangles by texture for SDL_RenderGeometry.
#include "app/geometry_batch.h"

namespace glim::app {

void GeometryBatch::setTexture(SDL_Texture* texture) {
    if (texture == texture_) return;
    flush();
    texture_ = texture;
}

void GeometryBatch::quad(const SDL_FPoint (&p)[4], const SDL_FPoint (&uv)[4], SDL_Color c) {
    const SDL_Color cs[4] = {c, c, c, c};
    quad(p, uv, cs);
}

void GeometryBatch::quad(const SDL_FPoint (&p)[4], const SDL_FPoint (&uv)[4],
                         const SDL_Color (&c)[4]) {
    int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < 4; ++i) vertices_.push_back({p[i], c[i], uv[i]});
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
    triangles_ += 2;
}

void GeometryBatch::triangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    int base = static_cast<int>(vertices_.size());
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
    for (int i = 0; i < 3; ++i) indices_.push_back(base + i);
    ++triangles_;
}

void GeometryBatch::flush() {
    if (indices_.empty()) return;
    SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    ++calls_;
    vertices_.clear();
    indices_.clear();
}

}  // namespace glim::app
