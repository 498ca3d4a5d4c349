// ProgressKeeper: paint reaches the disk soon after it is put down, not only when the player
// leaves the picture: a crash or a kill loses a few seconds of paint at most, a stop signal or a
// closed window none.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/gfx/color.h"

namespace glim {

template <class T>
class TypeBuilder;
class Texture2D;
class PaintingScript;

class ProgressKeeper : public Behaviour {
  public:
    /// Seconds of stillness (no new paint, no finger down) before the layer is written: a stroke
    /// or a run of quick taps is written once, not at every cell.
    static constexpr float QuietSeconds = 2.0f;
    /// Seconds at least between two writes while the player goes on painting.
    static constexpr float SpacingSeconds = 5.0f;
    /// Paint left unwritten this long is written even while the player goes on painting (a long
    /// stroke, taps in quick succession): a kill loses at most this much.
    static constexpr float LongestSeconds = 6.0f;
    /// After a write that failed (a full disk, the folder taken), the next try waits this long.
    static constexpr float RetrySeconds = 10.0f;

    void onEnable() override;
    void onDisable() override;
    void update() override;
    /// The scene going, or the game closing (a stop signal, the window shut): what is not on
    /// disk yet is written now, and the writes under way land before it returns.
    void onDestroy() override;

    /// Paint changed since the layer was last written (or handed to the writer).
    bool unsaved();

    /// Writes the open picture's paint layer and, once that worked, its paint order beside it,
    /// and waits for it: the saves on leaving go through here. False (logged) when the layer was
    /// not written.
    static bool saveLayer(const std::shared_ptr<const Texture2D>& layer);
    /// The same save handed to the writer's thread: the layer is copied now, the file written
    /// off the frame. Its ticket for ProgressWriter, or 0 when there was nothing to save.
    static std::uint64_t saveLayerSoon(const std::shared_ptr<const Texture2D>& layer);

    static void describe(TypeBuilder<ProgressKeeper>& t);

  private:
    void onPainted(std::size_t cell, Color32 before);
    void onUnpainted(std::size_t cell);
    /// The layer the saves write (not the replay's texture the board may be showing).
    std::shared_ptr<const Texture2D> layer();
    void saveSoon();
    void failed();
    /// A background write came back.
    void collect();

    Ref<PaintingScript> painting_;
    bool changed_ = false;
    /// Seconds since the last new paint with no finger down.
    float quiet_ = 0;
    /// Seconds the paint has been waiting to be written.
    float waiting_ = 0;
    /// Seconds before the next write may start.
    float holdOff_ = 0;
    std::uint64_t pending_ = 0;
    /// What the pending write holds, for the log.
    std::string pendingCount_;
};

}  // namespace glim
