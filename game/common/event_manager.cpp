// The hub's two events live for the whole process.
#include "game/common/event_manager.h"

#include "engine/meta/type_registry.h"

namespace glim {

HubEvent<> EventManager::CorrectColor;
HubEvent<const std::string&> EventManager::SingleColorComplete;

GLIM_REGISTER(EventManager);

}  // namespace glim
