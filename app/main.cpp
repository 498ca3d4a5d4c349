// glimmerly: the desktop game and its headless runner.
#include "engine/core/log.h"

int main() {
    glim::log::info("Glimmerly");
    return 0;
}
