// Canvas: the root of a UI tree, drawn over the screen or placed in the world under a camera.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/rect.h"
#include "engine/meta/field_codec.h"

namespace glim {

template <class T>
class TypeBuilder;
class Graphic;
class HorizontalLayoutGroup;

enum class RenderMode {
    ScreenSpaceOverlay,  ///< over everything, in canvas pixels scaled to the logical screen
    WorldSpace,          ///< in the world, seen through `worldCamera`
};

/// Screen-overlay canvases sit at the centre of the logical screen, scaled by scaleFactor(), so
/// their elements' world positions are logical screen positions. A canvas under another canvas
/// is part of that canvas: it draws in hierarchy order with it and takes its render mode.
class Canvas : public Behaviour {
  public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    /// World-space canvases: the camera that draws them and turns pointers into rays; unset =
    /// the main camera.
    Ref<Camera> worldCamera;
    /// Higher draws later and is hit first, among canvases drawn the same way.
    int sortingOrder = 0;
    /// Overlay: the canvas size the layout is made for (logical portrait screen).
    Vec2 referenceResolution{1080, 1920};
    /// Overlay: 0 scales to match the screen's width, 1 its height; in between blends the two.
    float matchWidthOrHeight = 0;

    /// No enabled canvas above this one.
    bool isRootCanvas() const;
    /// The outermost active, enabled canvas holding `object` (itself included); nullptr when none.
    static Canvas* rootCanvasOf(const GameObject& object);
    /// Overlay: logical screen pixels per canvas pixel; 1 for world canvases.
    float scaleFactor() const;
    /// The canvas rectangle in its own local space (centred on its position).
    Rect rect() const;
    /// The camera of a world canvas (worldCamera, else the main camera) when it draws the
    /// canvas's layer; nullptr for overlays and when there is none.
    Camera* eventCamera() const;
    /// Active, enabled graphics of this canvas back to front: hierarchy order, later siblings on
    /// top.
    std::vector<Graphic*> graphicsInDrawOrder(bool raycastTargetsOnly = false) const;
    /// Lays out every element of the canvas (the event system does this each frame). A canvas
    /// whose objects' change stamps say nothing moved since is not walked again; its layout
    /// groups still arrange their rows.
    void applyLayout();

    /// A root overlay canvas places itself and sizes its own RectTransform to the screen.
    bool drivesLayout() const;
    void drive();

    void onEnable() override;

    static void describe(TypeBuilder<Canvas>& t);

  private:
    struct LaidOut {
        std::uint64_t revision = 0;
        bool driven = false;
        bool operator==(const LaidOut&) const = default;
    };
    bool laidOutValid_ = false;
    LaidOut laidOut_;
    std::vector<Ref<HorizontalLayoutGroup>> rows_;
};

/// Render modes in scene files: "ScreenSpaceOverlay" / "WorldSpace", or 0 / 1.
template <>
struct FieldCodec<RenderMode> {
    static const char* kind() { return "render mode (\"ScreenSpaceOverlay\" or \"WorldSpace\")"; }
    static void read(const nlohmann::json& j, RenderMode& out, FieldContext& ctx);
};

}  // namespace glim
