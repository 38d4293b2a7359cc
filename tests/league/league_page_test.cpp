// The league bulletins and page from one table: the plain bulletin line for line, the ANSI
// one's colours, and the page as a real browser (headless Chromium) reads and draws it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "league/league_bulletins.h"
#include "league/league_fixture.h"
#include "platform/files.h"
#include "support/pty_process.h"
#include "support/temp_directory.h"

namespace fs = std::filesystem;

namespace {

// One table with the awkward cases: the same player name on two boards, markup characters in a
// board's and a player's name, a byte above ASCII (0x82), a score with a fraction, and a hall of
// fame entry from the month before the header's. The tests expect the players in the order given
// here.
LeagueTable sampleTable() {
    LeagueTable table;
    table.header = {"table", "Word Dice League", *parseFtnAddress("21:1/100"), {2026, 3}, 77};
    table.boards = {{*parseFtnAddress("21:1/101"), "Alpha <BBS> & Co"},
                    {*parseFtnAddress("21:1/102"), "Beta BBS"}};
    table.players = {{{"JOHN SMITH", 900, 4, "03-14-26"}, *parseFtnAddress("21:1/102")},
                     {{"JOHN SMITH", 800, 2, "03-13-26"}, *parseFtnAddress("21:1/101")},
                     {{"CAF\x82 <b>OWL</b>", 55.5, 1, "03-01-26"}, *parseFtnAddress("21:1/101")}};
    table.hallOfFame = {
        {{2026, 2}, {{"RED FOX", 870, 12, "02-27-26"}, *parseFtnAddress("21:1/102")}}};
    return table;
}

TEST(LeagueBulletins, ThePlainBulletinLineForLine) {
    const std::vector<std::string> lines = splitLines(plainLeagueBulletin(sampleTable()));
    // The third player's row looks out of line only in the source: \x82 is four characters there
    // but one byte in the bulletin, so its name takes 15 columns and 17 spaces bring the board to
    // column 34.
    const std::vector<std::string> expected = {
        "  L E X I D I E    L E A G U E    P L A Y E R S",
        "  Word Dice League - March 2026 - 2 boards",
        "  " + std::string(75, '='),
        "  Player's Name                   Board                       Score  Last Play",
        "  " + std::string(75, '_'),
        " ",
        "  JOHN SMITH                      Beta BBS                      900  03-14-26",
        "  JOHN SMITH                      Alpha <BBS> & Co              800  03-13-26",
        "  CAF\x82 <b>OWL</b>                 Alpha <BBS> & Co             55.5  03-01-26",
        " ",
        "  League Hall of Fame",
        "  02/26  RED FOX....................... Beta BBS                      870",
    };
    EXPECT_EQ(lines, expected);
    // Comparing split lines says nothing of how they end, so the CR LF is looked for in the whole
    // text.
    EXPECT_NE(plainLeagueBulletin(sampleTable()).find("\r\n"), std::string::npos);
    const std::string ansi = ansiLeagueBulletin(sampleTable());
    // The six bytes are ESC [ 2 J, which clears the screen, and CR LF.
    EXPECT_EQ(ansi.substr(0, 6), "\x1b[2J\r\n");
    // 1;36;40 is bright cyan on black; the two spaces of the margin come before the colour is set.
    EXPECT_NE(ansi.find("  \x1b[1;36;40mJOHN SMITH"), std::string::npos);
}

TEST(LeaguePage, EveryTextEscapedAndNoScript) {
    const std::string page = leaguePage(sampleTable());
    EXPECT_EQ(page.substr(0, 16), "<!DOCTYPE html>\n");
    EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
    // The one byte 0x82 has to come out as the two UTF-8 bytes C3 A9, to agree with the charset
    // the page declares.
    EXPECT_NE(page.find("CAF\xc3\xa9 &lt;b&gt;OWL&lt;/b&gt;"),
              std::string::npos);  // CP437 130 is é
    EXPECT_NE(page.find("Alpha &lt;BBS&gt; &amp; Co"), std::string::npos);
    // The sample's player name holds this tag, so finding it would mean a name went in unescaped.
    // The page's own markup cannot use it either without failing here.
    EXPECT_EQ(page.find("<b>"), std::string::npos);
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_EQ(page.find("http"), std::string::npos);  // nothing from outside
}

// HTML Tidy (HTML5 rules) finds nothing to warn of.
TEST(LeaguePage, ValidHtml5ForHtmlTidy) {
    if (access("/usr/bin/tidy", X_OK) != 0)
        GTEST_SKIP() << "tidy is not installed (apt-get install tidy): no HTML checker";
    TempDirectory folder("lexidie-league-tidy");
    const std::string page = folder.file("LEAGUE.HTM");
    std::ofstream(page, std::ios::binary) << leaguePage(sampleTable());
    PtyOptions options;
    options.path = "/usr/bin/tidy";
    // -e asks for errors and warnings only, -q drops the rest, so a page without complaints leaves
    // the error stream empty.
    options.args = {"-q", "-e", "-utf8", page};
    options.stdio = ChildStdio::Pipes;
    PtyProcess tidy;
    ASSERT_TRUE(ptyStart(tidy, options));
    // Tidy exits with 1 for warnings and 2 for errors. A run that outlasts 30 seconds has no exit
    // code and fails the comparison too.
    EXPECT_EQ(ptyWaitExit(tidy, 30000), 0) << tidy.errors;
    EXPECT_EQ(tidy.errors, "");
}

std::optional<std::string> chromiumProgram() {
    for (const char* path : {"/usr/bin/chromium", "/usr/bin/chromium-browser"})
        if (access(path, X_OK) == 0) return std::string(path);
    return std::nullopt;
}

// Chromium, headless, on the page; `what` its output switch (--dump-dom, --screenshot=...).
std::string runChromium(const std::string& program, const std::string& page,
                        const std::string& what, const TempDirectory& profile, int* exitCode) {
    PtyOptions options;
    options.path = program;
    // The profile folder is the test's own, so neither a user's settings nor a browser already
    // open plays a part.
    options.args = {"--headless",
                    "--disable-gpu",
                    "--no-first-run",
                    "--disable-background-networking",
                    "--disable-component-update",
                    "--disable-sync",
                    "--user-data-dir=" + profile.path,
                    "--window-size=1024,900",
                    what,
                    "file://" + page};
    // Chromium refuses to start as root with its sandbox on, as happens in containers.
    if (geteuid() == 0) options.args.insert(options.args.begin(), "--no-sandbox");
    options.stdio = ChildStdio::Pipes;
    PtyProcess chromium;
    // `exitCode` is left as it was when the program does not start.
    if (!ptyStart(chromium, options)) return "";
    *exitCode = ptyWaitExit(chromium, 90000).value_or(-1);
    return chromium.output;
}

TEST(LeaguePage, AHeadlessBrowserReadsTheTableInOrderAndDrawsIt) {
    const std::optional<std::string> chromium = chromiumProgram();
    if (!chromium)
        GTEST_SKIP() << "chromium is not installed (apt-get install chromium): no browser to "
                        "render the page";
    TempDirectory folder("lexidie-league-page");
    TempDirectory profile("lexidie-chromium-profile");
    const std::string page = folder.file("LEAGUE.HTM");
    std::ofstream(page, std::ios::binary) << leaguePage(sampleTable());

    // Starts at -1 so that a browser that never ran is not taken for a success.
    int code = -1;
    // --dump-dom prints the document after parsing, written out as HTML again, so text characters
    // such as < come back as &lt;.
    const std::string dom = runChromium(*chromium, page, "--dump-dom", profile, &code);
    ASSERT_EQ(code, 0) << dom;
    // The parsed document holds the rows as written, the escaped texts as text.
    const size_t first = dom.find("<td>JOHN SMITH</td><td>Beta BBS</td>");
    const size_t second = dom.find("<td>JOHN SMITH</td><td>Alpha &lt;BBS&gt; &amp; Co</td>");
    const size_t third = dom.find("CAF\xc3\xa9 &lt;b&gt;OWL&lt;/b&gt;");
    EXPECT_NE(first, std::string::npos) << dom;
    // A text not found gives npos, the largest size_t. A missing second row fails the next
    // comparison, but a missing third would pass both, hence its own check below.
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
    EXPECT_NE(third, std::string::npos);
    EXPECT_EQ(dom.find("<b>"), std::string::npos);

    // Kept in the build folder, so the picture outlives the temporary folders and can be looked at
    // after the test.
    const std::string screenshot = std::string(LEXIDIE_BUILD_DIR) + "/league-page.png";
    // A picture from an earlier run would satisfy the exists check; removing a file that is not
    // there is no error.
    fs::remove(screenshot);
    runChromium(*chromium, page, "--screenshot=" + screenshot, profile, &code);
    ASSERT_EQ(code, 0);
    ASSERT_TRUE(fs::exists(screenshot));
    EXPECT_GT(fs::file_size(screenshot), 10000u);  // a drawn page, not a blank one
}

}  // namespace
