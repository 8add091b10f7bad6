#pragma once
// bubblesim's level commands on fixture levels: a content root with every folder of the shipped
// content, linked, and the levels of tests/data/sim in place of its own. Runs go through the
// command line as the program runs them, and their JSON lines are parsed back.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "support/temp_content.h"
#include "tools/bubblesim/dispatcher.h"

namespace bubblesim {

// Every line of `output` as a JSON object.
inline std::vector<rapidjson::Document> JsonLines(const std::string& output) {
    std::vector<rapidjson::Document> parsed;
    std::istringstream text(output);
    for (std::string line; std::getline(text, line);) {
        parsed.emplace_back();
        parsed.back().Parse(line.c_str());
        EXPECT_FALSE(parsed.back().HasParseError()) << line;
        EXPECT_TRUE(parsed.back().IsObject()) << line;
    }
    return parsed;
}

class SimContent : public testing_support::TempContent {
public:
    SimContent() {
        namespace fs = std::filesystem;
        for (const fs::directory_entry& entry : fs::directory_iterator(BUBBLE_CONTENT)) {
            const fs::path name = entry.path().filename();
            if (name != "Level") fs::create_symlink(entry.path(), fs::path(path()) / name);
        }
        fs::create_directory_symlink(BUBBLE_TEST_DATA "/sim/Level", fs::path(path()) / "Level");
    }
};

class SimRun : public ::testing::Test {
protected:
    // The command line after "--content ROOT".
    int run(std::vector<std::string> args) {
        args.insert(args.begin(), {"--content", content.path()});
        out.str("");
        err.str("");
        return RunBubblesim(args, out, err);
    }

    // Every line of the output as a JSON object.
    std::vector<rapidjson::Document> lines() const { return JsonLines(out.str()); }

    SimContent content;
    std::ostringstream out, err;
};

}  // namespace bubblesim
