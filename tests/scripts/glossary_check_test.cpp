// scripts/check-glossary.py: a game header that uses an odd name (a word no word list holds, a
// numbered twin, a record in capitals, a lone capital) fails the check until the glossary
// explains it; plain names pass; a name listed twice fails; and this checkout passes.
#include <gtest/gtest.h>
#include <string>

#include "support/temp_content.h"
#include "tests/scripts/python_check.h"

namespace {

using testing_support::CheckRun;

CheckRun runCheck(const std::string& root) {
    return testing_support::RunPythonCheck(BUBBLE_GLOSSARY_CHECK, root);
}

const char* const kGlossaryHead =
    "# Glossary\n\n| Name | Meaning |\n|---|---|\n| `MaoQiu` | furball |\n";

TEST(GlossaryCheck, AnOddNameFailsUntilTheGlossaryExplainsIt) {
    struct Case {
        const char* declaration;
        const char* odd;  // the name the check must report; none for plain names
    };
    const Case cases[] = {
        {"void clearReadyBubble();", nullptr},
        {"void clerReadyBubble();", "clerReadyBubble"},
        {"int getLefe() const;", "getLefe"},
        {"void showBody2();\n    void showBody();", "showBody2"},
        {"struct SKILLIT {};", "SKILLIT"},
        {"int IRemoveIndex = 0;", "IRemoveIndex"},
        {"std::vector<int> picpath;", nullptr},  // English words run together
        {"MaoQiu* maoQiu = nullptr;", nullptr},  // the glossary's own word
        {"// clerReadyBubble in a comment\n    const char* text = \"Lefe\";", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.declaration);
        testing_support::TempFolder tree;
        tree.write("docs/GLOSSARY.md", kGlossaryHead);
        tree.write("game/core/thing.h",
                   std::string("#pragma once\nclass Thing {\n    ") + c.declaration + "\n};\n");
        CheckRun run = runCheck(tree.path());
        EXPECT_EQ(run.status, c.odd ? 1 : 0) << run.out;
        if (!c.odd) continue;
        EXPECT_NE(run.out.find(std::string("game/core/thing.h:3: ") + c.odd), std::string::npos)
            << run.out;

        tree.write("docs/GLOSSARY.md", std::string(kGlossaryHead) + "| `" + c.odd + "` | x |\n");
        run = runCheck(tree.path());
        EXPECT_EQ(run.status, 0) << run.out;
    }
}

TEST(GlossaryCheck, ANameListedTwiceFails) {
    testing_support::TempFolder tree;
    tree.write("docs/GLOSSARY.md", std::string(kGlossaryHead) + "| `MaoQiu` | again |\n");
    const CheckRun run = runCheck(tree.path());
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("`MaoQiu` is listed twice"), std::string::npos) << run.out;
}

TEST(GlossaryCheck, ThisCheckoutExplainsEveryOddName) {
    const CheckRun run = runCheck(BUBBLE_SOURCE_ROOT);
    EXPECT_EQ(run.status, 0) << run.out;
}

}  // namespace
