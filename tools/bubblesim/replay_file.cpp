/*
 * Builds replays from finished runs, writes them as JSON and reads them back with every field
 * checked. A replay is of one of two kinds: a level replay holds a level number and a touch per
 * shot, an app replay holds steps, and the presence of "steps" in the JSON tells them apart. Both
 * carry the seed, frame size, time limit, a hash per shot, and a digest of the content files the
 * run depended on. The digest is only recorded and checked for its form here, not compared with
 * the content at hand. What WriteReplay writes and what ReadReplay accepts must change together.
 */
#include "tools/bubblesim/replay_file.h"

#include <fstream>
#include <sstream>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/content/file_access.h"
#include "tools/bubblesim/json_number.h"
#include "tools/bubblesim/state_hash.h"

namespace bubblesim {

namespace {

// Exactly 16 hex digits, in either case.
bool isHash(const rapidjson::Value& value) {
    if (!value.IsString() || value.GetStringLength() != 16) return false;
    for (const char* c = value.GetString(); *c; ++c) {
        if (!std::isxdigit(static_cast<unsigned char>(*c))) return false;
    }
    return true;
}

// Only checks, and leaves fetching the values to the caller. The count must match exactly, so
// [1,2,3] fails for 2; once it passes, the caller may index the elements and read them as numbers.
bool readNumbers(const rapidjson::Value& value, std::size_t count) {
    if (!value.IsArray() || value.Size() != count) return false;
    for (const rapidjson::Value& number : value.GetArray()) {
        if (!number.IsNumber()) return false;
    }
    return true;
}

// One hash over several files, in the order given. Each file's bytes follow their length, so that
// moving text from one file to the next changes the digest: "ab","c" and "a","bc" join to the same
// letters but have different lengths before them. The paths themselves are not hashed.
std::string digest(const std::vector<std::string>& paths) {
    const engine::FileAccess& files = engine::FileAccess::shared();
    std::string bytes;
    for (const std::string& path : paths) {
        std::string text;
        // A file that cannot be read counts as an empty one, and anything partly read is dropped.
        if (!files.readAll(path, text)) text.clear();
        const uint32_t length = static_cast<uint32_t>(text.size());
        // Four bytes, lowest first, whatever the machine's byte order: a length of 300 gives 2c 01
        // 00 00.
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(char(length >> shift));
        bytes += text;
    }
    return HexDigits(Fnv1a64(bytes));
}

template <class Writer>
void writePoint(Writer& json, engine::Vec2 point) {
    json.StartArray();
    WriteShortestFloat(json, point.x);
    WriteShortestFloat(json, point.y);
    json.EndArray();
}

// A step as after --do; a bot step as {"do":"bot","shots":[[X,Y],...]}.
bool readStep(const rapidjson::Value& value, AppStep& step, std::string& error) {
    if (value.IsString()) {
        if (!ParseAppStep(value.GetString(), step, error)) return false;
        // The word "bot" alone parses, but does not say which shots were fired, so a replay takes
        // a bot step only in its object form.
        if (step.kind != AppStep::Kind::Bot) return true;
        error = "a bot step wants its shots: {\"do\":\"bot\",\"shots\":[[X,Y],...]}";
        return false;
    }
    // Set ahead for the shape checks below, which return without a message of their own; cleared
    // once the step is read.
    error = "a step is a text as after --do, or {\"do\":\"bot\",\"shots\":[[X,Y],...]}";
    if (!value.IsObject()) return false;
    const auto verb = value.FindMember("do");
    const auto shots = value.FindMember("shots");
    if (verb == value.MemberEnd() || !verb->value.IsString() ||
        std::string(verb->value.GetString()) != "bot" || shots == value.MemberEnd() ||
        !shots->value.IsArray()) {
        return false;
    }
    if (!ParseAppStep("bot", step, error)) return false;
    // Made even when the list turns out empty: having a list at all is what makes WriteReplay
    // choose the object form.
    step.botShots.emplace();
    for (const rapidjson::Value& shot : shots->value.GetArray()) {
        if (!readNumbers(shot, 2)) return false;
        step.botShots->emplace_back(shot[0].GetFloat(), shot[1].GetFloat());
    }
    error.clear();
    return true;
}

// The shots the steps fire: one per shot step, the recorded ones of a bot step.
std::size_t shotsOf(const std::vector<AppStep>& steps) {
    // A shot step followed by a bot step with three recorded shots gives 4; steps of other kinds
    // without a list add nothing.
    std::size_t shots = 0;
    for (const AppStep& step : steps) {
        if (step.kind == AppStep::Kind::Shot) shots += 1;
        if (step.botShots) shots += step.botShots->size();
    }
    return shots;
}

}  // namespace

// The order of these paths is part of the digest, so reordering them changes it for unchanged
// content.
std::string ContentDigest(int level) {
    return digest({"Level/Level_" + std::to_string(level) + ".json", "CSV/Bubble.csv",
                   "CSV/BubbleDown.csv", "CSV/BubbleUp.csv"});
}

std::string AppContentDigest() {
    std::vector<std::string> paths = {"CSV/Bubble.csv", "CSV/BubbleDown.csv", "CSV/BubbleUp.csv",
                                      "CSV/Point.csv", "UI/ui_cfg.json"};
    // Levels are taken from 1 up to the first number without a file, so a level added at the end
    // of the run of numbers changes the digest too.
    for (int level = 1;; ++level) {
        const std::string path = "Level/Level_" + std::to_string(level) + ".json";
        if (!engine::FileAccess::shared().exists(path)) break;
        paths.push_back(path);
    }
    return digest(paths);
}

Replay RecordReplay(const RunOptions& options, const std::vector<ShotReport>& shots) {
    Replay replay;
    replay.level = options.level;
    replay.content = ContentDigest(options.level);
    replay.seed = options.seed;
    replay.frameWidth = static_cast<int>(options.framePixels.width);
    replay.frameHeight = static_cast<int>(options.framePixels.height);
    replay.maxSeconds = options.maxSeconds;
    // The three lists grow together, so entry i of each belongs to shot i; ReadReplay relies on
    // their equal lengths.
    for (const ShotReport& shot : shots) {
        replay.touches.push_back(shot.touch);
        replay.hashes.push_back(shot.hash);
        replay.physics.push_back(shot.physics);
    }
    return replay;
}

// No level is set, as the steps may lead through several; the digest covers all the consecutively
// numbered levels for the same reason.
Replay RecordAppReplay(const RunOptions& options, const AppPlayed& played) {
    Replay replay;
    replay.app = true;
    replay.content = AppContentDigest();
    replay.seed = options.seed;
    replay.frameWidth = static_cast<int>(options.framePixels.width);
    replay.frameHeight = static_cast<int>(options.framePixels.height);
    replay.maxSeconds = options.maxSeconds;
    replay.steps = played.steps;
    replay.hashes = played.hashes;
    replay.physics = played.physics;
    return replay;
}

bool WriteReplay(const std::string& path, const Replay& replay) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> json(buffer);
    json.StartObject();
    json.Key("replay");
    json.Int(1);
    if (!replay.app) {
        json.Key("level");
        json.Int(replay.level);
    }
    json.Key("content");
    json.String(replay.content.c_str());
    json.Key("seed");
    json.Int64(replay.seed);
    json.Key("frame");
    json.StartArray();
    json.Int(replay.frameWidth);
    json.Int(replay.frameHeight);
    json.EndArray();
    json.Key("max_seconds");
    json.Double(replay.maxSeconds);
    if (replay.app) {
        json.Key("steps");
        json.StartArray();
        for (const AppStep& step : replay.steps) {
            // A step with recorded shots becomes an object, the others their text, which are the
            // two forms readStep takes.
            if (!step.botShots) {
                json.String(step.text.c_str());
                continue;
            }
            json.StartObject();
            json.Key("do");
            json.String("bot");
            json.Key("shots");
            json.StartArray();
            for (const engine::Vec2& shot : *step.botShots) writePoint(json, shot);
            json.EndArray();
            json.EndObject();
        }
        json.EndArray();
    } else {
        json.Key("touches");
        json.StartArray();
        for (const engine::Vec2& touch : replay.touches) writePoint(json, touch);
        json.EndArray();
    }
    json.Key("hashes");
    json.StartArray();
    for (const std::string& hash : replay.hashes) json.String(hash.c_str());
    json.EndArray();
    json.Key("physics");
    json.StartArray();
    for (const std::string& hash : replay.physics) json.String(hash.c_str());
    json.EndArray();
    json.EndObject();
    // Binary, so that the line end stays a single "\n" on each platform.
    std::ofstream out(path, std::ios::binary);
    out << buffer.GetString() << "\n";
    // Flushing first brings out a failed write while it can still be reported; a file that did not
    // open fails here as well.
    return static_cast<bool>(out.flush());
}

// Gives false with a reason in `error`, or true with `error` empty. `replay` is assigned only
// after the last check, so a failed read leaves it as it was.
bool ReadReplay(const std::string& path, Replay& replay, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read \"" + path + "\"";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    // Parse copies the strings into the document, so the temporary text may go after this line.
    // The pointers taken below point into `doc` and last as long as it does.
    doc.Parse(text.str().c_str());
    // The start of each message from here on; the checks append their reason.
    error = "\"" + path + "\" is not a replay: ";
    if (doc.HasParseError() || !doc.IsObject()) {
        error += "not a JSON object";
        return false;
    }
    // Null for an absent member, which is why each check tests the pointer before the type.
    const auto member = [&](const char* name) -> const rapidjson::Value* {
        const auto found = doc.FindMember(name);
        return found == doc.MemberEnd() ? nullptr : &found->value;
    };
    const rapidjson::Value* version = member("replay");
    const rapidjson::Value* level = member("level");
    const rapidjson::Value* content = member("content");
    const rapidjson::Value* seed = member("seed");
    const rapidjson::Value* frame = member("frame");
    const rapidjson::Value* seconds = member("max_seconds");
    const rapidjson::Value* touches = member("touches");
    const rapidjson::Value* steps = member("steps");
    const rapidjson::Value* hashes = member("hashes");
    const rapidjson::Value* physics = member("physics");
    Replay read;
    // Decided by presence alone; whether "steps" is a list is checked further down, where
    // "touches" beside it is refused too.
    read.app = steps != nullptr;
    // The order of this chain matters: "hashes" is known to be a list before "physics" and
    // "touches" are measured against its size. Only the outer shapes are checked here; the
    // elements follow in the last branch.
    if (!version || !version->IsInt() || version->GetInt() != 1) {
        error += "\"replay\" is not 1";
    } else if (!read.app && (!level || !level->IsInt() || level->GetInt() < 1)) {
        error += "\"level\" wants a level number";
    } else if (!content || !isHash(*content)) {
        error += "\"content\" wants 16 hex digits";
    } else if (!seed || !seed->IsInt64()) {
        error += "\"seed\" wants a whole number";
    } else if (!frame || !readNumbers(*frame, 2) || !(*frame)[0].IsInt() || !(*frame)[1].IsInt() ||
               (*frame)[0].GetInt() < 1 || (*frame)[1].GetInt() < 1 ||
               (*frame)[0].GetInt() > RunOptions::kMaxFramePixels ||
               (*frame)[1].GetInt() > RunOptions::kMaxFramePixels) {
        error += "\"frame\" wants [W, H] in pixels";
    } else if (!seconds || !seconds->IsNumber() || seconds->GetDouble() <= 0 ||
               seconds->GetDouble() > RunOptions::kMaxSeconds) {
        error += "\"max_seconds\" wants game seconds above 0, at most 86400";
    } else if (!hashes || !hashes->IsArray()) {
        error += "\"hashes\" wants a list";
    } else if (physics && (!physics->IsArray() || physics->Size() != hashes->Size())) {
        error += "\"physics\" wants a list as long as \"hashes\"";
    } else if (read.app ? !steps->IsArray() || touches
                        : !touches || !touches->IsArray() || touches->Size() != hashes->Size()) {
        error += read.app ? "\"steps\" wants a list, and no \"touches\""
                          : "\"touches\" and \"hashes\" want lists of the same length";
    } else {
        // An app replay may have no "level" member, so it must not be looked at there; one that is
        // present is ignored.
        read.level = read.app ? 0 : level->GetInt();
        read.content = content->GetString();
        read.seed = seed->GetInt64();
        read.frameWidth = (*frame)[0].GetInt();
        read.frameHeight = (*frame)[1].GetInt();
        read.maxSeconds = seconds->GetDouble();
        for (rapidjson::SizeType i = 0; i < hashes->Size(); ++i) {
            if (!isHash((*hashes)[i])) {
                error += "hash " + std::to_string(i) + " wants 16 hex digits";
                return false;
            }
            read.hashes.push_back((*hashes)[i].GetString());
        }
        // "physics" may be left out, and the list then stays empty.
        for (rapidjson::SizeType i = 0; physics && i < physics->Size(); ++i) {
            if (!isHash((*physics)[i])) {
                error += "physics hash " + std::to_string(i) + " wants 16 hex digits";
                return false;
            }
            read.physics.push_back((*physics)[i].GetString());
        }
        // The kind is tested first, because `touches` is null in an app replay, just as `steps` is
        // null in a level replay in the loop after this.
        for (rapidjson::SizeType i = 0; !read.app && i < touches->Size(); ++i) {
            const rapidjson::Value& touch = (*touches)[i];
            if (!readNumbers(touch, 2)) {
                error += "shot " + std::to_string(i) + " wants a touch [X, Y]";
                return false;
            }
            read.touches.emplace_back(touch[0].GetFloat(), touch[1].GetFloat());
        }
        for (rapidjson::SizeType i = 0; read.app && i < steps->Size(); ++i) {
            std::string why;
            read.steps.emplace_back();
            if (!readStep((*steps)[i], read.steps.back(), why)) {
                error += "step " + std::to_string(i) + ": " + why;
                return false;
            }
        }
        // Level replays had their lengths compared above. Here the count is known only once the
        // bot steps are read: two shot steps and a bot step with three shots want 5 hashes.
        if (read.app && shotsOf(read.steps) != read.hashes.size()) {
            error += "\"hashes\" wants one hash per shot the steps fire";
            return false;
        }
        replay = read;
        error.clear();
        return true;
    }
    return false;
}

}  // namespace bubblesim
