/*
 * Registers armatures by name from content files, for lookup by that name. addFile takes a path
 * through the path check, the size check, the read and the parser, and touches the two containers
 * only once all of them have passed, so a failed file leaves no trace and can be tried again. find
 * hands out shared ownership, which is why removeAll may run while entries are still in use
 * elsewhere.
 */
#include "engine/armature/armature_store.h"

#include <sys/stat.h>
#include <vector>

#include "engine/armature/armature_reader.h"
#include "engine/base/log.h"
#include "engine/content/file_access.h"

namespace engine {

ArmatureStore& ArmatureStore::shared() {
    static ArmatureStore store;
    return store;
}

bool ArmatureStore::addFile(const std::string& path) {
    if (hasFile(path)) return true;
    FileAccess& files = FileAccess::shared();
    std::string full = FileAccess::isSafeContentPath(path) ? files.fullPath(path) : std::string();
    struct stat info;
    if (full.empty() || stat(full.c_str(), &info) != 0) {
        Log::write("armatures: no file \"%s\"", path.c_str());
        return false;
    }
    // Checked before reading, so a huge file is never loaded whole.
    if (static_cast<unsigned long long>(info.st_size) > ArmatureLimits::kFileBytes) {
        Log::write("armatures: \"%s\" is larger than %zu bytes; nothing registered", path.c_str(),
                   ArmatureLimits::kFileBytes);
        return false;
    }
    std::string text;
    std::vector<ArmatureData> armatures;
    std::string error;
    if (!files.readAll(path, text) || !readArmatureFile(text, armatures, error)) {
        // The reason is empty when readAll failed, because the parser then never ran.
        Log::write("armatures: \"%s\" is malformed (%s); nothing registered", path.c_str(),
                   error.empty() ? "unreadable" : error.c_str());
        return false;
    }
    // Recorded even if every name below turns out to be taken, so a repeated call returns true at
    // once and logs nothing.
    files_.insert(path);
    for (ArmatureData& armature : armatures) {
        auto taken = armatures_.find(armature.name);
        if (taken != armatures_.end()) {
            Log::write("armatures: \"%s\" in \"%s\" is already registered; the first one stays",
                       armature.name.c_str(), path.c_str());
            continue;
        }
        // Copied first: in a single call, the move could empty the armature before its name was
        // read for the key.
        std::string name = armature.name;
        armatures_.emplace(name, std::make_shared<const ArmatureData>(std::move(armature)));
    }
    return true;
}

std::shared_ptr<const ArmatureData> ArmatureStore::find(const std::string& name) const {
    auto it = armatures_.find(name);
    return it == armatures_.end() ? nullptr : it->second;
}

void ArmatureStore::removeAll() {
    files_.clear();
    armatures_.clear();
}

}  // namespace engine
