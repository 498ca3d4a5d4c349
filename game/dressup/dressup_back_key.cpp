// DressupBackKey: a back key press taken by an open dress-up pop-up goes no further.
#include "game/dressup/dressup_back_key.h"

#include "engine/core/input.h"
#include "game/dressup/dressup.h"

namespace glim {

void DressupBackKey::watch(Dressup& dressup) {
    if (Runtime::exists()) Runtime::current().system<DressupBackKey>().dressup_ = &dressup;
}

void DressupBackKey::run(Phase) {
    Input& input = runtime_.input();
    if (!input.keyDown(Key::Escape)) return;
    Dressup* d = dressup_.get();
    // The colouring over the dress-up keeps the key for itself.
    if (!d || !d->isActiveAndEnabled() || runtime_.scenes().isLoaded("Pixelart")) return;
    if (d->closeTopPopUp()) input.consumeKeyDown(Key::Escape);
}

}  // namespace glim
