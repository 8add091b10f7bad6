/*
 * Holds the installed host in one plain pointer, so the last setCurrent wins.
 */
#include "engine/platform/script_host.h"

namespace engine {
namespace {
ScriptHost* installed = nullptr;
}  // namespace

ScriptHost* ScriptHost::current() {
    return installed;
}

void ScriptHost::setCurrent(ScriptHost* host) {
    installed = host;
}

}  // namespace engine
