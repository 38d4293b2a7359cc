// The hub's merge: whole standings replacing the last, the month window, sequences, the
// ranking and the hall of fame, whatever order the packets came in.
#include "league/hub_state.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "league/league_ranking.h"

namespace {

const LeagueMonth kMarch{2026, 3};
const LeagueMonth kApril{2026, 4};

// Builds a packet as the board at this address would send it. Tests vary the month and sequence,
// which takeStandings judges before it accepts the players.
StandingsPacket packet(const char* from, LeagueMonth month, uint64_t sequence,
                       std::vector<LeaguePlayer> players) {
    StandingsPacket p;
    p.header = {"standings", "L", *parseFtnAddress(from), month, sequence};
    p.board = std::string("Board ") + from;
    p.players = std::move(players);
    return p;
}

// Flattens the ranking to name@address strings, so one comparison checks both the order and the
// board behind each player.
std::vector<std::string> ranked(const HubState& state, LeagueMonth month) {
    std::vector<std::string> out;
    for (const TablePlayer& entry : rankMonth(state.standings, month))
        out.push_back(entry.player.name + "@" + ftnAddressText(entry.board));
    return out;
}

// An empty string from takeStandings means the packet was accepted. After sequence 11 the player A
// of sequence 10 is gone: a board's new list is not merged with its old one.
TEST(HubState, WholeStandingsReplaceTheBoardsLastOnes) {
    HubState state;
    EXPECT_EQ(
        takeStandings(state, packet("21:1/101", kMarch, 10, {{"A", 5, 1, "03-01-26"}}), kMarch),
        "");
    EXPECT_EQ(
        takeStandings(state, packet("21:1/101", kMarch, 11, {{"B", 7, 1, "03-02-26"}}), kMarch),
        "");
    EXPECT_EQ(ranked(state, kMarch), std::vector<std::string>{"B@21:1/101"});
    EXPECT_EQ(findBoard(state, *parseFtnAddress("21:1/101"))->lastSequence, 11u);
}

TEST(HubState, RefusalsChangeNothing) {
    struct Case {
        StandingsPacket packet;
        const char* refusal;
    };
    // The first two rows come from the board whose last sequence is 11. The other two come from a
    // board the hub has not heard from, so their 50 is no obstacle and the month alone refuses
    // them: in March the hub takes March and February.
    const Case cases[] = {
        {packet("21:1/101", kMarch, 11, {}), "duplicate sequence 11 (last taken 11)"},
        {packet("21:1/101", kMarch, 3, {}), "older sequence 3 (last taken 11)"},
        {packet("21:1/102", {2026, 1}, 50, {}), "month 2026-01 is neither 2026-03 nor 2026-02"},
        {packet("21:1/102", kApril, 50, {}), "month 2026-04 is neither 2026-03 nor 2026-02"},
    };
    for (const Case& c : cases) {
        HubState state;
        takeStandings(state, packet("21:1/101", kMarch, 11, {{"A", 5, 1, "03-01-26"}}), kMarch);
        // Comparing the encoded record before and after covers everything it stores, not just the
        // players.
        const std::string before = encodeHubState(state);
        EXPECT_EQ(takeStandings(state, c.packet, kMarch), c.refusal);
        EXPECT_EQ(encodeHubState(state), before);
    }
}

TEST(HubState, EqualScoresGoByBoardAddressThenTheBoardsOrder) {
    HubState state;
    takeStandings(state,
                  packet("21:1/102", kMarch, 1, {{"X", 5, 1, "03-01-26"}, {"Y", 5, 1, "03-01-26"}}),
                  kMarch);
    takeStandings(state,
                  packet("21:1/101", kMarch, 1, {{"Z", 5, 1, "03-01-26"}, {"W", 9, 1, "03-01-26"}}),
                  kMarch);
    takeStandings(state, packet("2:1/103", kMarch, 1, {{"V", 5, 1, "03-01-26"}}), kMarch);
    // W leads with 9 and the rest tie at 5. Zones compare as numbers, so 2:1/103 precedes
    // 21:1/101, although plain text order would put it after. X stays before Y as in their packet,
    // and the order of arrival plays no part.
    EXPECT_EQ(ranked(state, kMarch),
              (std::vector<std::string>{"W@21:1/101", "V@2:1/103", "Z@21:1/101", "X@21:1/102",
                                        "Y@21:1/102"}));
}

// Three boards' packets of March (one late, in April) and of April, in every order they may
// come in, each run followed by the month's close: the same record and one entry a month.
TEST(HubState, TheMonthClosesOnceWhateverTheOrder) {
    struct Arrival {
        StandingsPacket packet;
        LeagueMonth hubMonth;  // when the hub takes it in
    };
    const std::vector<Arrival> arrivals = {
        {packet("21:1/101", kMarch, 10, {{"OWL", 800, 9, "03-30-26"}}), kMarch},
        {packet("21:1/102", kMarch, 20, {{"FOX", 700, 9, "03-31-26"}}), kMarch},
        {packet("21:1/103", kMarch, 30, {{"LATE", 900, 9, "03-31-26"}}), kApril},
        {packet("21:1/101", kApril, 40, {{"OWL", 50, 1, "04-01-26"}}), kApril},
    };
    // std::next_permutation reaches all 24 orders only when it starts from the sorted one.
    std::vector<size_t> order = {0, 1, 2, 3};
    std::string first;
    do {
        HubState state;
        // March's packets are taken in March; April's in April.
        for (LeagueMonth month : {kMarch, kApril}) {
            // The permutation decides the order within a month. LATE's March packet is still
            // accepted in April, since the previous month is open to late boards.
            for (size_t i : order)
                if (arrivals[i].hubMonth == month) takeStandings(state, arrivals[i].packet, month);
            closeMonths(state, month);
            closeMonths(state, month);  // a second run closes nothing twice
        }
        ASSERT_EQ(state.hallOfFame.size(), 1u);
        EXPECT_EQ(state.hallOfFame[0].month, kMarch);
        // LATE's 900 beats OWL's 800, which shows that the late packet was counted before March's
        // champion was settled.
        EXPECT_EQ(state.hallOfFame[0].champion.player.name, "LATE");
        const std::string text = encodeHubState(state);
        // The first run sets the text that the other runs must reproduce byte for byte, so nothing
        // in the record may depend on arrival order.
        if (first.empty()) first = text;
        EXPECT_EQ(text, first);
    } while (std::next_permutation(order.begin(), order.end()));
    // In May, March is final and its standings are gone; April's champion joins.
    HubStateResult read = decodeHubState(first);
    ASSERT_TRUE(read.state) << read.fault;
    closeMonths(*read.state, {2026, 5});
    ASSERT_EQ(read.state->hallOfFame.size(), 2u);
    EXPECT_EQ(read.state->hallOfFame[1].champion.player.name, "OWL");
    EXPECT_TRUE(rankMonth(read.state->standings, kMarch).empty());
}

// The record mixes a fractional score, a board without players, a table sequence and a hall entry,
// so that each of them has to survive the round trip.
TEST(HubState, ARecordReadsBackAndADamagedOneIsRefused) {
    HubState state;
    state.tableSequence = 99;
    takeStandings(state, packet("21:1/101", kMarch, 10, {{"OWL", 800, 9, "03-30-26"}}), kMarch);
    takeStandings(state, packet("21:1/102", kMarch, 20, {}), kMarch);
    state.hallOfFame.push_back(
        {{2026, 2}, {{"FOX", 70.5, 3, "02-11-26"}, *parseFtnAddress("21:1/102")}});
    const std::string text = encodeHubState(state);
    const HubStateResult read = decodeHubState(text);
    ASSERT_TRUE(read.state) << read.fault;
    EXPECT_EQ(encodeHubState(*read.state), text);
    // The cuts leave nothing, half the text, and all but its last character; even that single
    // missing character must be noticed.
    for (size_t cut : {size_t{0}, text.size() / 2, text.size() - 1}) {
        SCOPED_TRACE(cut);
        EXPECT_FALSE(decodeHubState(text.substr(0, cut)).state);
    }
}

}  // namespace
