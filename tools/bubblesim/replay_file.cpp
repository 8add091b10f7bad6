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

bool isHash(const rapidjson::Value& value) {
    if (!value.IsString() || value.GetStringLength() != 16) return false;
    for (const char* c = value.GetString(); *c; ++c) {
        if (!std::isxdigit(static_cast<unsigned char>(*c))) return false;
    }
    return true;
}

bool readNumbers(const rapidjson::Value& value, std::size_t count) {
    if (!value.IsArray() || value.Size() != count) return false;
    for (const rapidjson::Value& number : value.GetArray()) {
        if (!number.IsNumber()) return false;
    }
    return true;
}

}  // namespace

std::string ContentDigest(int level) {
    const engine::FileAccess& files = engine::FileAccess::shared();
    std::string bytes;
    for (const std::string& path :
         {"Level/Level_" + std::to_string(level) + ".json", std::string("CSV/Bubble.csv"),
          std::string("CSV/BubbleDown.csv"), std::string("CSV/BubbleUp.csv")}) {
        std::string text;
        if (!files.readAll(path, text)) text.clear();
        const uint32_t length = static_cast<uint32_t>(text.size());
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(char(length >> shift));
        bytes += text;
    }
    return HexDigits(Fnv1a64(bytes));
}

Replay RecordReplay(const RunOptions& options, const std::vector<ShotReport>& shots) {
    Replay replay;
    replay.level = options.level;
    replay.content = ContentDigest(options.level);
    replay.seed = options.seed;
    replay.frameWidth = static_cast<int>(options.framePixels.width);
    replay.frameHeight = static_cast<int>(options.framePixels.height);
    replay.maxSeconds = options.maxSeconds;
    for (const ShotReport& shot : shots) {
        replay.touches.push_back(shot.touch);
        replay.hashes.push_back(shot.hash);
    }
    return replay;
}

bool WriteReplay(const std::string& path, const Replay& replay) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> json(buffer);
    json.StartObject();
    json.Key("replay");
    json.Int(1);
    json.Key("level");
    json.Int(replay.level);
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
    json.Key("touches");
    json.StartArray();
    for (const engine::Vec2& touch : replay.touches) {
        json.StartArray();
        WriteShortestFloat(json, touch.x);
        WriteShortestFloat(json, touch.y);
        json.EndArray();
    }
    json.EndArray();
    json.Key("hashes");
    json.StartArray();
    for (const std::string& hash : replay.hashes) json.String(hash.c_str());
    json.EndArray();
    json.EndObject();
    std::ofstream out(path, std::ios::binary);
    out << buffer.GetString() << "\n";
    return static_cast<bool>(out.flush());
}

bool ReadReplay(const std::string& path, Replay& replay, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read \"" + path + "\"";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    doc.Parse(text.str().c_str());
    error = "\"" + path + "\" is not a replay: ";
    if (doc.HasParseError() || !doc.IsObject()) {
        error += "not a JSON object";
        return false;
    }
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
    const rapidjson::Value* hashes = member("hashes");
    if (!version || !version->IsInt() || version->GetInt() != 1) {
        error += "\"replay\" is not 1";
    } else if (!level || !level->IsInt() || level->GetInt() < 1) {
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
    } else if (!touches || !touches->IsArray() || !hashes || !hashes->IsArray() ||
               touches->Size() != hashes->Size()) {
        error += "\"touches\" and \"hashes\" want lists of the same length";
    } else {
        Replay read;
        read.level = level->GetInt();
        read.content = content->GetString();
        read.seed = seed->GetInt64();
        read.frameWidth = (*frame)[0].GetInt();
        read.frameHeight = (*frame)[1].GetInt();
        read.maxSeconds = seconds->GetDouble();
        for (rapidjson::SizeType i = 0; i < touches->Size(); ++i) {
            const rapidjson::Value& touch = (*touches)[i];
            if (!readNumbers(touch, 2) || !isHash((*hashes)[i])) {
                error += "shot " + std::to_string(i) + " wants a touch [X, Y] and a hash";
                return false;
            }
            read.touches.emplace_back(touch[0].GetFloat(), touch[1].GetFloat());
            read.hashes.push_back((*hashes)[i].GetString());
        }
        replay = read;
        error.clear();
        return true;
    }
    return false;
}

}  // namespace bubblesim
