// The setup command's words: what each option takes, and a clear refusal of everything else.
#include "setup/setup_command.h"

#include <gtest/gtest.h>

namespace {

// parseSetupWords gives either options or an error text, and the cases pin the exact wording of
// each refusal.
TEST(SetupCommand, WordsGiveTheOptionsOrSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> words;
        std::string error;  // "" when the words are taken
        // Compared only when the words are taken; the refused cases leave it at its defaults.
        SetupOptions options;
    };
    // The folder may stand before or after the options. For --nodes, 255 is the highest value
    // taken, 0 and 256 lie just outside the range, and "2x" shows that the whole word must be a
    // number. An option with nothing after it and one given an empty value are told apart by
    // different messages.
    const Case cases[] = {
        {{"/srv/lexidie"}, "", {.folder = "/srv/lexidie"}},
        {{"door", "--bbs", "envy", "--bbs-folder", "/srv/envy", "--nodes", "4"},
         "",
         {.folder = "door", .bbs = "envy", .bbsFolder = "/srv/envy", .nodes = 4}},
        {{"--nodes", "255", "--bbs", "WWIV", "--bbs-folder", "/wwiv", "door"},
         "",
         {.folder = "door", .bbs = "WWIV", .bbsFolder = "/wwiv", .nodes = 255}},
        {{}, "name the door folder to make", {}},
        {{"--bbs", "envy"}, "name the door folder to make", {}},
        {{"a", "b"}, "one door folder at a time (a and b)", {}},
        {{"door", "--bbs"}, "--bbs needs a value", {}},
        {{"door", "--bbs", ""}, "--bbs needs a name", {}},
        {{"door", "--bbs", "envy", "--bbs", "wwiv"}, "--bbs is given twice", {}},
        {{"door", "--nodes", "0"}, "--nodes takes a number from 1 to 255, not \"0\"", {}},
        {{"door", "--nodes", "256"}, "--nodes takes a number from 1 to 255, not \"256\"", {}},
        {{"door", "--nodes", "2x"}, "--nodes takes a number from 1 to 255, not \"2x\"", {}},
        {{"door", "--nodes", "-1"}, "--nodes takes a number from 1 to 255, not \"-1\"", {}},
        {{"door", "--nodes", "1", "--nodes", "2"}, "--nodes is given twice", {}},
        {{"door", "--bbs-folder", "/x"}, "--bbs-folder goes with --bbs", {}},
        {{"door", "--force"}, "no option --force", {}},
    };
    for (const Case& c : cases) {
        const ParsedSetup parsed = parseSetupWords(c.words);
        EXPECT_EQ(parsed.error, c.error) << ::testing::PrintToString(c.words);
        // Options must be present exactly when there is no error. The assertion ends the test on a
        // mismatch, before the comparisons below read through options.
        ASSERT_EQ(parsed.options.has_value(), c.error.empty());
        if (!parsed.options) continue;
        EXPECT_EQ(parsed.options->folder, c.options.folder);
        EXPECT_EQ(parsed.options->bbs, c.options.bbs);
        EXPECT_EQ(parsed.options->bbsFolder, c.options.bbsFolder);
        EXPECT_EQ(parsed.options->nodes, c.options.nodes);
    }
}

}  // namespace
