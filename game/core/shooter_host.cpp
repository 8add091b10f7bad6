/*
 * Answers each request for the host with the installed object, or with a static default one while
 * none is installed.
 */
#include "game/core/shooter_host.h"

namespace game {

namespace {
ShooterHost* gInstalled = nullptr;
}

ShooterHost& ShooterHost::current() {
    static ShooterHost defaults;
    return gInstalled ? *gInstalled : defaults;
}

void ShooterHost::install(ShooterHost* host) {
    gInstalled = host;
}

}  // namespace game
