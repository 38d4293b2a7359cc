// The league file: what a sysop writes, what is refused, and the key kept secret.
#include "league/league_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "league/league_file.h"
#include "support/file_faults.h"
#include "support/temp_directory.h"

namespace {

FileOperations& disk = testFileOperations();

const std::string kMember =
    "league = Word Dice League\naddress = 21:1/101\nboard = Example BBS\nrole = member\n"
    "hub = 21:1/100\noutbound = /var/spool/binkd/outbound/\ninbound = /var/spool/binkd/inbound\n"
    "key = 0123456789abcdefXYZ\n";
// Leaves room for how people write: a remark, a name in capitals, a role with a capital, several
// blanks between address and key. It has no "hub" line, since a hub is its own.
const std::string kHub =
    "# the hub\nleague = Word Dice League\naddress = 21:1/100\nboard = Hub BBS\nROLE = Hub\n"
    "outbound = /o\ninbound = /i\nmember = 21:1/101 alpha-0123456789abcdef\n"
    "member = 21:1/102   beta-0123456789abcdef\ntable-size = 50\nhtml-page = NONE\n";

TEST(LeagueSettings, AMemberAndAHub) {
    const LeagueSettingsResult member = parseLeagueSettings(kMember);
    ASSERT_TRUE(member.settings) << member.error;
    EXPECT_EQ(member.settings->league, "Word Dice League");
    EXPECT_EQ(ftnAddressText(member.settings->hub), "21:1/100");
    // The closing slash is cut off, so that file names can be joined on with one slash.
    EXPECT_EQ(member.settings->outbound, "/var/spool/binkd/outbound");
    // The text sets no zone, table size or bulletin name. The zone here is that of the 21:
    // addresses; the other two are defaults.
    EXPECT_EQ(member.settings->outboundZone, 21);
    EXPECT_EQ(member.settings->tableSize, 100);
    EXPECT_EQ(member.settings->textBulletin, "LEAGUE.TXT");

    const LeagueSettingsResult hub = parseLeagueSettings(kHub);
    ASSERT_TRUE(hub.settings) << hub.error;
    EXPECT_EQ(hub.settings->role, LeagueRole::Hub);
    // A hub's `hub` is filled with its own address, so code that asks for the hub gets an answer
    // in either role.
    EXPECT_EQ(ftnAddressText(hub.settings->hub), "21:1/100");
    ASSERT_EQ(hub.settings->members.size(), 2u);
    EXPECT_EQ(ftnAddressText(hub.settings->members[1].address), "21:1/102");
    EXPECT_EQ(hub.settings->members[1].key, "beta-0123456789abcdef");
    // A hub has no key of its own: the keys it shares are those on the member lines.
    EXPECT_EQ(hub.settings->key, "");
    EXPECT_EQ(hub.settings->tableSize, 50);
    EXPECT_EQ(hub.settings->htmlPage, "NONE");
}

// Line faults are reported with their number and before any setting is missed: "role = boss" alone
// complains of the role, not of the absent address. Faults that show only in the file as a whole
// begin with LEAGUE.CFG instead.
TEST(LeagueSettings, RefusedWithTheLineAndNeverTheKey) {
    struct Case {
        std::string text;
        const char* error;
    };
    // Several values lie just outside their range: a name of 31 characters where 30 are allowed, a
    // key of 12 where 16 are needed, a table size of 5 where 10 is the least. One member line
    // lacks the blank between address and key; its message does not quote the text, as the key
    // would be in it.
    const Case cases[] = {
        {kMember + "colour = red\n", "line 9: \"colour\" is no league setting"},
        {kMember + "board = Again\n", "line 9: \"board\" is set twice"},
        {kMember + "just words\n", "line 9: no \"name = value\""},
        {"role = boss\n", "line 1: role: must be hub or member"},
        {"address = 21:1\n",
         "line 1: address: \"21:1\" is no FTN address (zone:net/node, e.g. 21:1/101)"},
        {"key = short-secret\n", "line 1: key: must be 16-200 printable characters without blanks"},
        {"key = has a blank in it somewhere\n",
         "line 1: key: must be 16-200 printable characters without blanks"},
        {"board = " + std::string(31, 'B') + "\n",
         "line 1: board: the board's name must be 1-30 printable characters"},
        {"table-size = 5\n", "line 1: table-size: must be a number 10-1000"},
        {"league = L\n", "LEAGUE.CFG: no \"address\" setting"},
        {kMember.substr(0, kMember.find("hub =")) +
             "outbound = /o\ninbound = /i\nkey = 0123456789abcdefXYZ\n",
         "LEAGUE.CFG: a member needs the \"hub\" setting"},
        {kMember + "member = 21:1/102\n",
         "LEAGUE.CFG: \"member\" lines belong in the hub's league file"},
        {kHub + "member = 21:1/101 again-0123456789abcdef\n",
         "LEAGUE.CFG: member 21:1/101 is listed twice"},
        {kHub + "member = 21:1/100 hub-0123456789abcdef\n",
         "LEAGUE.CFG: the hub is not one of its members"},
        // One key for the whole league, as a league was set up before each member had its own.
        {kHub + "key = 0123456789abcdefXYZ\n",
         "LEAGUE.CFG: one key for the whole league lets any member seal another's standings: "
         "give each member a key of its own on its \"member\" line (member = ADDRESS KEY) and "
         "remove the hub's \"key\" line"},
        {kHub + "member = 21:1/103\n",
         "LEAGUE.CFG: member 21:1/103 has no key (member = 21:1/103 KEY, a key this member alone "
         "shares with the hub)"},
        {kHub + "member = 21:1/103 alpha-0123456789abcdef\n",
         "LEAGUE.CFG: members 21:1/101 and 21:1/103 have the same key: each member needs a key "
         "of its own"},
        {"member = 21:1/10x 0123456789abcdefXYZ\n",
         "line 1: member: the address is no FTN address (member = 21:1/101 KEY)"},
        {"member = 21:1/1010123456789abcdefXYZ\n",
         "line 1: member: the address is no FTN address (member = 21:1/101 KEY)"},
        {"member = 21:1/101 0123456789abcdef XYZ\n",
         "line 1: member: the key must be 16-200 printable characters without blanks"},
        {kMember.substr(0, kMember.find("key =")), "LEAGUE.CFG: no \"key\" setting"},
        {kHub + "hub = 21:1/99\n",
         "LEAGUE.CFG: the hub's \"hub\" setting, if given, is its own address"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const LeagueSettingsResult result = parseLeagueSettings(c.text);
        EXPECT_FALSE(result.settings);
        // Compared whole, so a message that began to quote a rejected key, such as the short one,
        // fails here even when the search below finds nothing.
        EXPECT_EQ(result.error, c.error);
        // These characters are part of each well-formed key in the texts above, so one search
        // covers them, whichever line the key stands on.
        EXPECT_EQ(result.error.find("0123456789abcdef"), std::string::npos);
    }
}

TEST(LeagueFile, OthersMayNotReadTheKey) {
    TempDirectory folder("lexidie-league-file");
    // The league file is looked for in the current folder, so the test has to move there. The
    // current folder belongs to the whole process and is put back at the end for the tests that
    // follow.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.path);
    EXPECT_FALSE(leagueConfigured());
    std::ofstream("LEAGUE.CFG") << kMember;
    struct Case {
        mode_t mode;
        bool read;
    };
    // The owner's bits alone are accepted. 0620 is refused although it lets nobody else read: a
    // group that may write could put in a key of its own.
    for (const Case c : {Case{0600, true}, Case{0400, true}, Case{0640, false}, Case{0604, false},
                         Case{0620, false}}) {
        // Shows the mode in decimal in a failure: 0640 appears as 416.
        SCOPED_TRACE(c.mode);
        // Set outright for each case, so the result does not depend on the umask the file was
        // created under.
        chmod("LEAGUE.CFG", c.mode);
        const LeagueSettingsResult result = readLeagueFile(disk);
        EXPECT_EQ(result.settings.has_value(), c.read);
        if (!c.read) {
            EXPECT_NE(result.error.find("chmod 600 LEAGUE.CFG"), std::string::npos) << result.error;
        }
    }
    // The mode is still 0620 here, which reading refuses. The league counts as configured all the
    // same, so a wrong mode shows up as an error and not as a board without a league.
    EXPECT_TRUE(leagueConfigured());
    std::filesystem::current_path(previous);
}

}  // namespace
