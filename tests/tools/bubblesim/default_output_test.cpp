// bubblesim as a player or a designer runs it: by default its standard error holds warnings
// and errors only. Without a host that is said once, however often the game asks the host; what
// happened (a level won, the calls left out) waits for --log info.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "support/temp_content.h"

namespace {

const char* const kNoHost =
    "[frame 0] host bridge: no Java VM, the game runs without a host (no videos, purchases or "
    "analytics); --log info names each call left out\n";

// The standard error of bubblesim with these arguments; the run must succeed.
std::string standardError(const std::string& args) {
    testing_support::TempFolder files;
    const std::string command = "env -u BUBBLE_LOG '" BUBBLESIM_EXECUTABLE "' " + args +
                                " >/dev/null 2>'" + files.path() + "/err'";
    const int raw = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << args;
    std::ifstream file(files.path() + "/err");
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST(DefaultOutput, HoldsOnlyTheOneLineThatThereIsNoHost) {
    for (const char* args : {
             "bot --level 2",
             // A level won from the map, its result screen shown.
             "app --do tap:btn_play --do level:1 --do bot --do wait:3",
             // A coin pack bought from the missing host.
             "app --do tap:btn_play --do tap:btn_coins --do tap:btn_buy_0.99 --do wait:1",
         }) {
        SCOPED_TRACE(args);
        EXPECT_EQ(standardError(args), kNoHost);
    }
}

TEST(DefaultOutput, TheInfoLevelTellsWhatHappened) {
    const std::string err = standardError("--log info bot --level 2");
    EXPECT_EQ(err.find(kNoHost), 0u) << err;
    EXPECT_NE(err.find("host bridge: no Java VM, com/quorvex/OpMain.hideBanner is not called"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("] hud: level 2 won with 13135 points and 2 stars; 15 shots to spare, 8830 "
                       "bonus points at the finish\n"),
              std::string::npos)
        << err;
}

}  // namespace
