// GeometryBatch: textured, coloured triangles gathered and sent to SDL in as few calls as possible.
#pragma once

#include <SDL.h>

#include <initializer_list>
#include <vector>

namespace glim::app {

class GeometryBatch {
  public:
    explicit GeometryBatch(SDL_Renderer* renderer) : renderer_(renderer) {}

    /// Later triangles use this texture (nullptr: plain colour); a change sends what is queued.
    void setTexture(SDL_Texture* texture);
    /// Corners in order around the quad; texture coordinates must lie in 0..1.
    void quad(const SDL_FPoint (&p)[4], const SDL_FPoint (&uv)[4], SDL_Color c);
    void quad(const SDL_FPoint (&p)[4], const SDL_FPoint (&uv)[4], const SDL_Color (&c)[4]);
    void triangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c);
    /// Sends what is queued (before a clip or draw-state change, and at the end).
    void flush();

    int calls() const { return calls_; }
    int triangles() const { return triangles_; }
    void resetCounts() { calls_ = triangles_ = 0; }

  private:
    bool mirroredRect(const SDL_FPoint (&p)[4], const SDL_FPoint (&uv)[4], SDL_Color c);

    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    int calls_ = 0, triangles_ = 0;
};

}  // namespace glim::app
