/*
 * Turns the JSON text of an armature file into ArmatureData, checking types and ranges on the way.
 * readArmatureFile() parses the text and hands the root to a FileReader, whose methods go down
 * from the file to its armatures, then to their bones and movements, and from a movement to its
 * tracks and events. Bones are read before movements, because keyframes refer to bones by name and
 * start from their positions. A step that fails stores a reason through fail() and returns false,
 * which its callers pass straight up, so the caller of readArmatureFile() gets one message and an
 * empty list.
 */
#include "engine/armature/armature_reader.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

using Value = rapidjson::Value;

// Walks one parsed file; the first fault found stops the walk and is kept as the reason.
class FileReader {
public:
    bool readFile(const Value& root, std::vector<ArmatureData>& out);
    const std::string& error() const { return error_; }

private:
    // Returns false so that a reader can record the reason and leave in one statement. An empty
    // `where` stands for the file as a whole.
    bool fail(const std::string& where, const std::string& what) {
        error_ = where.empty() ? what : where + ": " + what;
        return false;
    }

    bool readArmature(const Value& v, const std::string& where, ArmatureData& out);
    bool readBone(const Value& v, const std::string& where, BoneData& out);
    bool readMovement(const Value& v, const std::string& where, const ArmatureData& armature,
                      MovementData& out);
    bool readTrack(const Value& keys, const std::string& where, const BoneData& bone, int duration,
                   BoneTrack& out);
    bool readEvents(const Value& events, const std::string& where, int duration,
                    std::vector<FrameEvent>& out);

    // Field readers: a missing optional field leaves `out` as it is.
    bool readText(const Value& object, const char* key, bool required, const std::string& where,
                  std::string& out);
    bool readArray(const Value& object, const char* key, std::size_t minimum, std::size_t limit,
                   const std::string& where, const Value*& out);
    // `found` tells a missing field, which is no fault here, from one that was read. Callers that
    // need the field test it afterwards.
    bool readInt(const Value& object, const char* key, int low, int high, const std::string& where,
                 bool& found, int& out);
    bool readNumber(const Value& object, const char* key, float low, float high,
                    const std::string& where, bool& found, float& out);
    bool readPair(const Value& object, const char* key, float low, float high,
                  const std::string& where, bool& found, float& first, float& second);

    std::string error_;
};

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string number(float value) {
    char text[32];
    // %g keeps the limits in messages short: 255 prints as "255", where std::to_string would give
    // "255.000000". Its longest result for a float fits the buffer easily.
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

bool FileReader::readText(const Value& object, const char* key, bool required,
                          const std::string& where, std::string& out) {
    auto it = object.FindMember(key);
    if (it == object.MemberEnd()) {
        return required ? fail(where, std::string("no \"") + key + "\"") : true;
    }
    const Value& v = it->value;
    // An empty text is refused even for an optional field, so an empty picture in BoneData can
    // only mean that the file left it out.
    if (!v.IsString() || v.GetStringLength() == 0 ||
        v.GetStringLength() > ArmatureLimits::kTextLength) {
        return fail(where, std::string("\"") + key + "\" must be a text of 1 to " +
                               std::to_string(ArmatureLimits::kTextLength) + " characters");
    }
    // The length is passed on because a JSON text may contain an escaped zero character, which
    // would cut a plain C string short.
    out.assign(v.GetString(), v.GetStringLength());
    return true;
}

bool FileReader::readArray(const Value& object, const char* key, std::size_t minimum,
                           std::size_t limit, const std::string& where, const Value*& out) {
    auto it = object.FindMember(key);
    // Unlike the number readers, this one has no optional form: with a minimum of 0 the list may
    // be empty, but its key must be there.
    if (it == object.MemberEnd()) return fail(where, std::string("no \"") + key + "\"");
    if (!it->value.IsArray() || it->value.Size() < minimum || it->value.Size() > limit) {
        return fail(where, std::string("\"") + key + "\" must be a list of " +
                               std::to_string(minimum) + " to " + std::to_string(limit) +
                               " entries");
    }
    // Points into the parsed document, so it is good only while that document lives.
    out = &it->value;
    return true;
}

bool FileReader::readInt(const Value& object, const char* key, int low, int high,
                         const std::string& where, bool& found, int& out) {
    auto it = object.FindMember(key);
    found = it != object.MemberEnd();
    if (!found) return true;
    // RapidJSON keeps a number written with a fraction or exponent as a double, so 3.0 is refused
    // like 3.5. IsInt() also fails beyond 32 bits, and it has to come first because GetInt()
    // requires it.
    if (!it->value.IsInt() || it->value.GetInt() < low || it->value.GetInt() > high) {
        return fail(where, std::string("\"") + key + "\" must be a whole number from " +
                               std::to_string(low) + " to " + std::to_string(high));
    }
    out = it->value.GetInt();
    return true;
}

bool FileReader::readNumber(const Value& object, const char* key, float low, float high,
                            const std::string& where, bool& found, float& out) {
    auto it = object.FindMember(key);
    found = it != object.MemberEnd();
    if (!found) return true;
    const Value& v = it->value;
    // The range is tested on the double, before narrowing. As a float, 255.0000001 would round to
    // 255 and slip under a limit of 255.
    if (!v.IsNumber() || !std::isfinite(v.GetDouble()) || v.GetDouble() < low ||
        v.GetDouble() > high) {
        return fail(where, std::string("\"") + key + "\" must be a number from " + number(low) +
                               " to " + number(high));
    }
    out = v.GetFloat();
    return true;
}

bool FileReader::readPair(const Value& object, const char* key, float low, float high,
                          const std::string& where, bool& found, float& first, float& second) {
    auto it = object.FindMember(key);
    found = it != object.MemberEnd();
    if (!found) return true;
    const Value& v = it->value;
    auto inRange = [&](const Value& n) {
        return n.IsNumber() && std::isfinite(n.GetDouble()) && n.GetDouble() >= low &&
               n.GetDouble() <= high;
    };
    // The order matters: Size() and the indexing need an array, and the indexing needs both
    // entries. Both numbers are checked before either is stored, so a bad pair leaves the two
    // outputs as they were.
    if (!v.IsArray() || v.Size() != 2 || !inRange(v[0]) || !inRange(v[1])) {
        return fail(where, std::string("\"") + key + "\" must be two numbers from " + number(low) +
                               " to " + number(high));
    }
    first = v[0].GetFloat();
    second = v[1].GetFloat();
    return true;
}

bool FileReader::readFile(const Value& root, std::vector<ArmatureData>& out) {
    if (!root.IsObject()) return fail("", "the file must hold one object");
    const Value* armatures = nullptr;
    if (!readArray(root, "armatures", 1, ArmatureLimits::kArmatures, "", armatures)) return false;
    for (rapidjson::SizeType i = 0; i < armatures->Size(); ++i) {
        ArmatureData armature;
        if (!readArmature((*armatures)[i], "armature " + std::to_string(i), armature)) return false;
        // `out` starts empty for each file, so this compares names within one file and says
        // nothing about armatures read from others.
        for (const ArmatureData& earlier : out) {
            if (earlier.name == armature.name) {
                return fail("", "two armatures named " + quoted(armature.name));
            }
        }
        out.push_back(std::move(armature));
    }
    return true;
}

bool FileReader::readArmature(const Value& v, const std::string& at, ArmatureData& out) {
    if (!v.IsObject()) return fail(at, "must be an object");
    if (!readText(v, "name", true, at, out.name)) return false;
    // Messages use the index until the name is known and the name from then on: "armature 0"
    // becomes "armature "hero"".
    std::string where = "armature " + quoted(out.name);
    // hasSize serves as the `found` flag, so a size of [0, 0] counts as given and a missing one
    // leaves the armature to measure its bones.
    if (!readPair(v, "size", 0, ArmatureLimits::kCoordinate, where, out.hasSize, out.size.width,
                  out.size.height)) {
        return false;
    }
    const Value* bones = nullptr;
    if (!readArray(v, "bones", 1, ArmatureLimits::kBones, where, bones)) return false;
    for (rapidjson::SizeType i = 0; i < bones->Size(); ++i) {
        BoneData bone;
        if (!readBone((*bones)[i], where + ", bone " + std::to_string(i), bone)) return false;
        // findBone() returns the first match, so a second bone of the same name could be reached
        // neither by keyframes nor by Armature::bone().
        if (out.findBone(bone.name) >= 0)
            return fail(where, "two bones named " + quoted(bone.name));
        out.bones.push_back(std::move(bone));
    }
    const Value* movements = nullptr;
    if (!readArray(v, "movements", 0, ArmatureLimits::kMovements, where, movements)) return false;
    for (rapidjson::SizeType i = 0; i < movements->Size(); ++i) {
        MovementData movement;
        // `out` is passed along with its bones complete, which lets the movement turn bone names
        // into indices.
        if (!readMovement((*movements)[i], where + ", movement " + std::to_string(i), out,
                          movement)) {
            return false;
        }
        if (out.findMovement(movement.name)) {
            return fail(where, "two movements named " + quoted(movement.name));
        }
        out.movements.push_back(std::move(movement));
    }
    return true;
}

bool FileReader::readBone(const Value& v, const std::string& at, BoneData& out) {
    if (!v.IsObject()) return fail(at, "must be an object");
    if (!readText(v, "name", true, at, out.name)) return false;
    std::string where = at + " " + quoted(out.name);
    bool found = false;
    const float c = ArmatureLimits::kCoordinate;
    // The chain stops at the first fault, keeping its message. These fields are all optional, so
    // `found` is shared and ignored, and what is missing keeps the defaults of BoneData.
    return readText(v, "picture", false, where, out.picture) &&
           readInt(v, "z", -ArmatureLimits::kZ, ArmatureLimits::kZ, where, found, out.z) &&
           readPair(v, "position", -c, c, where, found, out.position.x, out.position.y) &&
           readPair(v, "size", 0, c, where, out.hasSize, out.size.width, out.size.height);
}

bool FileReader::readMovement(const Value& v, const std::string& at, const ArmatureData& armature,
                              MovementData& out) {
    if (!v.IsObject()) return fail(at, "must be an object");
    if (!readText(v, "name", true, at, out.name)) return false;
    std::string where = "armature " + quoted(armature.name) + ", movement " + quoted(out.name);
    bool found = false;
    // Has to be read before the keyframes and events, whose frames may not lie beyond it.
    if (!readInt(v, "duration", 0, ArmatureLimits::kDuration, where, found, out.duration)) {
        return false;
    }
    // Zero is a valid duration and also the default, so only `found` can show that the field is
    // missing.
    if (!found) return fail(where, "no \"duration\"");
    auto loop = v.FindMember("loop");
    if (loop != v.MemberEnd()) {
        if (!loop->value.IsBool()) return fail(where, "\"loop\" must be true or false");
        out.loop = loop->value.GetBool();
    }

    // A movement without keyframes is accepted. It has no tracks, so playing it leaves the bones
    // in the setup pose while its events still come.
    auto keyframes = v.FindMember("keyframes");
    if (keyframes != v.MemberEnd()) {
        if (!keyframes->value.IsObject()) {
            return fail(where, "\"keyframes\" must map bone names to lists of keyframes");
        }
        for (auto& entry : keyframes->value.GetObject()) {
            std::string boneName(entry.name.GetString(), entry.name.GetStringLength());
            // The index found here is what the track stores, and Armature later uses it on its own
            // bones_ without looking up the name again.
            int bone = armature.findBone(boneName);
            if (bone < 0) return fail(where, "keyframes for unknown bone " + quoted(boneName));
            BoneTrack track;
            track.bone = bone;
            if (!readTrack(entry.value, where + ", bone " + quoted(boneName), armature.bones[bone],
                           out.duration, track)) {
                return false;
            }
            out.tracks.push_back(std::move(track));
        }
    }

    auto events = v.FindMember("events");
    if (events != v.MemberEnd() && !readEvents(events->value, where, out.duration, out.events)) {
        return false;
    }
    return true;
}

bool FileReader::readTrack(const Value& keys, const std::string& where, const BoneData& bone,
                           int duration, BoneTrack& out) {
    if (!keys.IsArray() || keys.Empty() || keys.Size() > ArmatureLimits::kKeyframes) {
        return fail(where, "keyframes must be a list of 1 to " +
                               std::to_string(ArmatureLimits::kKeyframes) + " entries");
    }
    BonePose carried;
    // The first keyframe has none before it, so it builds on the setup pose: the bone's position,
    // scale 1, rotation 0 and opacity 255. If it gives only a rotation of 30 and the next only a
    // position, the second still has the rotation of 30.
    carried.position = bone.position;
    const float c = ArmatureLimits::kCoordinate;
    const float s = ArmatureLimits::kScale;
    for (rapidjson::SizeType i = 0; i < keys.Size(); ++i) {
        const Value& k = keys[i];
        std::string at = where + ", keyframe " + std::to_string(i);
        if (!k.IsObject()) return fail(at, "must be an object");
        Keyframe key;
        bool found = false;
        if (!readInt(k, "frame", 0, duration, at, found, key.frame)) return false;
        if (!found) return fail(at, "no \"frame\"");
        // Equal frames are refused too: with keys at 0, 10 and 10, a pair of neighbours would have
        // no distance to divide by in poseAt(), whose binary search also needs the order.
        if (!out.keys.empty() && key.frame <= out.keys.back().frame) {
            return fail(at, "frames must increase");
        }
        // A reference, so the readers below write into `carried` itself and their values last into
        // the next round.
        BonePose& pose = carried;  // what a keyframe leaves out comes from the one before
        if (!readPair(k, "position", -c, c, at, found, pose.position.x, pose.position.y)) {
            return false;
        }
        // The scale is one number for both axes or a pair [x, y].
        auto scale = k.FindMember("scale");
        // A plain 2 sets both axes to 2, while [2, 1] sets them apart. A missing scale takes the
        // second branch, where readPair() leaves the carried values alone; a value of another type
        // gets its message there.
        if (scale != k.MemberEnd() && scale->value.IsNumber()) {
            if (!readNumber(k, "scale", -s, s, at, found, pose.scaleX)) return false;
            pose.scaleY = pose.scaleX;
        } else if (!readPair(k, "scale", -s, s, at, found, pose.scaleX, pose.scaleY)) {
            return false;
        }
        if (!readNumber(k, "rotation", -ArmatureLimits::kRotation, ArmatureLimits::kRotation, at,
                        found, pose.rotation) ||
            !readNumber(k, "opacity", 0, 255, at, found, pose.opacity)) {
            return false;
        }
        // The copy fixes this key's pose, as `carried` goes on changing with later keyframes.
        key.pose = pose;
        out.keys.push_back(key);
    }
    return true;
}

bool FileReader::readEvents(const Value& events, const std::string& where, int duration,
                            std::vector<FrameEvent>& out) {
    // There is no minimum, so an empty list passes and means the same as no "events" at all.
    if (!events.IsArray() || events.Size() > ArmatureLimits::kEvents) {
        return fail(where, "\"events\" must be a list of at most " +
                               std::to_string(ArmatureLimits::kEvents) + " entries");
    }
    for (rapidjson::SizeType i = 0; i < events.Size(); ++i) {
        const Value& e = events[i];
        std::string at = where + ", event " + std::to_string(i);
        if (!e.IsObject()) return fail(at, "must be an object");
        FrameEvent event;
        bool found = false;
        if (!readText(e, "name", true, at, event.name) ||
            !readInt(e, "frame", 0, duration, at, found, event.frame)) {
            return false;
        }
        if (!found) return fail(at, "no \"frame\"");
        // Kept in frame order; among events of one frame, in file order.
        auto after = out.end();
        while (after != out.begin() && (after - 1)->frame > event.frame) --after;
        // With frames 0, 10 and 20 stored, another event of frame 10 steps back over the 20, stops
        // at the equal 10 and goes in behind it. Armature needs this order, since it walks the
        // events with a single index and stops at the first one not yet due.
        out.insert(after, std::move(event));
    }
    return true;
}

}  // namespace

// On success `error` is empty and `out` holds at least one armature; on failure `out` is empty and
// `error` gives the reason. Whatever either held before is dropped.
bool readArmatureFile(const std::string& text, std::vector<ArmatureData>& out, std::string& error) {
    out.clear();
    error.clear();
    // Tested before parsing, so the size limit also bounds the memory and time the parser can
    // take.
    if (text.size() > ArmatureLimits::kFileBytes) {
        error = "larger than " + std::to_string(ArmatureLimits::kFileBytes) + " bytes";
        return false;
    }
    rapidjson::Document doc;
    // Iterative parsing: deep nesting in a damaged file costs memory bounded by its size, not
    // stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (doc.HasParseError()) {
        error = std::string("not JSON (") + rapidjson::GetParseError_En(doc.GetParseError()) +
                " at byte " + std::to_string(doc.GetErrorOffset()) + ")";
        return false;
    }
    FileReader reader;
    // Armatures are added one by one, so a fault in the third leaves two complete ones in `out`.
    // They are cleared, and a file counts as a whole or not at all.
    if (!reader.readFile(doc, out)) {
        out.clear();
        error = reader.error();
        return false;
    }
    return true;
}

}  // namespace engine
