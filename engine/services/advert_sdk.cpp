// AdvertSdk: the notification queue and the per-frame dispatch.
#include "engine/services/advert_sdk.h"

#include "engine/services/services.h"

namespace glim {

AdvertSdk* AdvertSdk::installed() {
    return Services::find<AdvertSdk>();
}

void AdvertSdk::deliverNotifications() {
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(queueMutex_);
        due.swap(queue_);
    }
    // Whatever the handlers post now waits for the next frame.
    for (auto& notify : due) notify();
}

void AdvertSdkDispatch::run(Phase phase) {
    if (phase != Phase::Input) return;
    if (AdvertSdk* sdk = AdvertSdk::installed()) sdk->step();
}

void AdvertSdkDispatch::ensure() {
    if (Runtime::exists()) Runtime::current().system<AdvertSdkDispatch>();
}

}  // namespace glim
