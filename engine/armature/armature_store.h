#pragma once
// The armatures the game can create, registered file by file from content paths. The first file
// to define a name keeps it. Armatures made from an entry keep their data alive, so forgetting
// the store's entries never pulls data from under a playing armature.

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/armature/armature_data.h"

namespace engine {

class ArmatureStore {
public:
    static ArmatureStore& shared();

    // Reads the file and registers its armatures; true when they are registered, now or by an
    // earlier call with the same path. A missing or malformed file logs one line and registers
    // nothing (a later call tries it again).
    bool addFile(const std::string& path);
    bool hasFile(const std::string& path) const { return files_.count(path) != 0; }

    // Nothing when no registered file defines the name.
    std::shared_ptr<const ArmatureData> find(const std::string& name) const;

    void removeAll();

private:
    std::unordered_set<std::string> files_;
    std::unordered_map<std::string, std::shared_ptr<const ArmatureData>> armatures_;
};

}  // namespace engine
