// ProgressKeeper: paint reaches the disk soon after it is put down, not only when the player
// leaves the picture, so a crash, a kill or a closed window loses a second of paint at most.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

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
    /// Seconds of stillness after the last change before the layer is written: a stroke or a
    /// run of quick taps is written once, not at every cell.
    static constexpr float QuietSeconds = 1.0f;
    /// After a write that failed (a full disk, the folder taken), the next try waits this much
    /// longer.
    static constexpr float RetrySeconds = 9.0f;

    void onEnable() override;
    void onDisable() override;
    void update() override;
    /// The scene going, or the game closing (a stop signal, the window shut): what is not on
    /// disk yet is written now.
    void onDestroy() override;

    /// Paint changed since the layer was last written.
    bool unsaved();

    /// Writes the open picture's paint layer and, once that worked, its paint order beside it:
    /// every save of the layer goes through here. False (logged) when the layer was not written.
    static bool saveLayer(const std::shared_ptr<const Texture2D>& layer);

    static void describe(TypeBuilder<ProgressKeeper>& t);

  private:
    void onPainted(std::size_t cell, Color32 before);
    void onUnpainted(std::size_t cell);
    /// The layer the saves write (not the replay's texture the board may be showing).
    std::shared_ptr<const Texture2D> layer();
    void saveNow();

    Ref<PaintingScript> painting_;
    bool changed_ = false;
    float quiet_ = 0;
};

}  // namespace glim
