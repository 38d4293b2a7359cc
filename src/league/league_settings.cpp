/*
 * Reads the league file's text into LeagueSettings and stops at the first fault, returning its
 * message in place of the settings. Each line is split at its equals sign and handed to the reader
 * registered for its name, which checks the value and stores it. Rules that span several settings
 * wait until the last line has been read, because lines may come in any order; that pass also
 * fills in values that depend on other settings. The set of names given tells a setting left out
 * from one that holds its default.
 */
#include "league/league_settings.h"

#include <charconv>
#include <functional>
#include <map>
#include <set>

#include "platform/files.h"
#include "platform/text.h"

namespace {

constexpr size_t kMaxLeagueName = 40;
constexpr size_t kMaxBoardName = 30;
constexpr size_t kMinKey = 16;
constexpr size_t kMaxKey = 200;

bool printableText(std::string_view text) {
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 32 || u > 126) return false;
    }
    return true;
}

// A lone "/" is kept, since it names the root: "/spool/" becomes "/spool", but "/" stays.
std::string withoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// One setting's reader: the value in, "" when taken, else what is wrong with it.
using SettingReader = std::function<std::string(LeagueSettings&, const std::string&)>;

// The length is counted in bytes, and bytes above 126 are refused, so accented letters do not
// pass. The field keeps its old value on a fault.
std::string readName(std::string& field, const std::string& value, size_t longest,
                     const char* what) {
    if (value.empty() || value.size() > longest || !printableText(value))
        return std::string(what) + " must be 1-" + std::to_string(longest) +
               " printable characters";
    field = value;
    return "";
}

std::string readAddress(FtnAddress& field, const std::string& value) {
    const auto address = parseFtnAddress(value);
    if (!address) return "\"" + value + "\" is no FTN address (zone:net/node, e.g. 21:1/101)";
    field = *address;
    return "";
}

std::string readFolder(std::string& field, const std::string& value) {
    if (value.empty()) return "the folder is empty";
    field = withoutTrailingSlash(value);
    return "";
}

// Never quotes the value: it is a secret.
std::string readKey(std::string& field, const std::string& value) {
    // A blank counts as printable in printableText, so it needs a test of its own.
    const bool blanks = value.find(' ') != std::string::npos;
    if (value.size() < kMinKey || value.size() > kMaxKey || !printableText(value) || blanks)
        return "must be 16-200 printable characters without blanks";
    field = value;
    return "";
}

// "21:1/101 KEY": the key may be missing here (the whole file's check says what it lacks).
// Neither word is quoted back: a key typed without the blank would be the address's.
std::string readMember(std::vector<LeagueMember>& members, const std::string& value) {
    // Without a blank, find gives npos and substr takes the whole value as the address, leaving
    // the key empty.
    const size_t blank = value.find(' ');
    LeagueMember member;
    const auto address = parseFtnAddress(value.substr(0, blank));
    if (!address) return "the address is no FTN address (member = 21:1/101 KEY)";
    member.address = *address;
    // Trimming allows several blanks between address and key. A blank inside the key survives the
    // trim and makes readKey refuse it.
    const std::string key = blank == std::string::npos ? "" : trimSpaces(value.substr(blank));
    const std::string keyFault = key.empty() ? "" : readKey(member.key, key);
    if (!keyFault.empty()) return "the key " + keyFault;
    members.push_back(member);
    return "";
}

// The end pointer must reach the end of the value, so "100x" is refused although from_chars would
// read 100 from it. An empty value fails as well, and the field changes only when the number lies
// within low and high, both included.
std::string readNumber(int& field, const std::string& value, int low, int high) {
    int number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc{} || end != value.data() + value.size() || number < low || number > high)
        return "must be a number " + std::to_string(low) + "-" + std::to_string(high);
    field = number;
    return "";
}

// Built once, on the first call. The names are in lower case because the parser lowers a line's
// name before looking it up; a new setting needs its entry here, and one in missingSettings if it
// is required.
const std::map<std::string, SettingReader>& settingReaders() {
    static const std::map<std::string, SettingReader> readers = {
        {"league",
         [](LeagueSettings& s, const std::string& v) {
             return readName(s.league, v, kMaxLeagueName, "the league's name");
         }},
        {"address",
         [](LeagueSettings& s, const std::string& v) { return readAddress(s.address, v); }},
        {"board",
         [](LeagueSettings& s, const std::string& v) {
             return readName(s.board, v, kMaxBoardName, "the board's name");
         }},
        {"role",
         [](LeagueSettings& s, const std::string& v) -> std::string {
             const std::string role = lowerCase(v);
             if (role != "hub" && role != "member") return "must be hub or member";
             s.role = role == "hub" ? LeagueRole::Hub : LeagueRole::Member;
             return "";
         }},
        {"hub", [](LeagueSettings& s, const std::string& v) { return readAddress(s.hub, v); }},
        {"outbound",
         [](LeagueSettings& s, const std::string& v) { return readFolder(s.outbound, v); }},
        {"outbound-zone",
         [](LeagueSettings& s, const std::string& v) {
             return readNumber(s.outboundZone, v, 1, 4095);
         }},
        {"inbound",
         [](LeagueSettings& s, const std::string& v) { return readFolder(s.inbound, v); }},
        {"key", [](LeagueSettings& s, const std::string& v) { return readKey(s.key, v); }},
        {"member",
         [](LeagueSettings& s, const std::string& v) { return readMember(s.members, v); }},
        {"table-size", [](LeagueSettings& s,
                          const std::string& v) { return readNumber(s.tableSize, v, 10, 1000); }},
        {"text-bulletin",
         [](LeagueSettings& s, const std::string& v) { return readFolder(s.textBulletin, v); }},
        {"ansi-bulletin",
         [](LeagueSettings& s, const std::string& v) { return readFolder(s.ansiBulletin, v); }},
        {"html-page",
         [](LeagueSettings& s, const std::string& v) { return readFolder(s.htmlPage, v); }},
    };
    return readers;
}

// What the hub's member list lacks, or "". One key for the whole league (the old form) is
// refused, not warned about: with it any member could seal standings as another.
std::string memberListFault(const LeagueSettings& s, const std::set<std::string>& given) {
    // Tested before the member list, so a hub file in the old form is told about its key line even
    // when it has no members yet.
    if (given.count("key"))
        return "one key for the whole league lets any member seal another's standings: give "
               "each member a key of its own on its \"member\" line (member = ADDRESS KEY) "
               "and remove the hub's \"key\" line";
    if (s.members.empty()) return "the hub needs a \"member\" line for each member board";
    for (size_t i = 0; i < s.members.size(); ++i) {
        const LeagueMember& member = s.members[i];
        const std::string name = ftnAddressText(member.address);
        if (sameFtnSystem(member.address, s.address)) return "the hub is not one of its members";
        if (member.key.empty())
            return "member " + name + " has no key (member = " + name +
                   " KEY, a key this member alone shares with the hub)";
        // Comparing with earlier entries alone covers each pair once. Entries before this one have
        // already been found to have a key, so two empty keys never count as the same key.
        for (size_t j = 0; j < i; ++j) {
            if (sameFtnSystem(member.address, s.members[j].address))
                return "member " + name + " is listed twice";
            if (member.key == s.members[j].key)
                return "members " + ftnAddressText(s.members[j].address) + " and " + name +
                       " have the same key: each member needs a key of its own";
        }
    }
    return "";
}

// What the settings lack as a whole, or "".
std::string missingSettings(LeagueSettings& s, const std::set<std::string>& given) {
    // Looks at the names given and not at the fields, since a field such as role has a default
    // that would hide a missing line.
    for (const char* name : {"league", "address", "board", "role", "outbound", "inbound"})
        if (!given.count(name)) return std::string("no \"") + name + "\" setting";
    // Can only be set here, after the last line, because the address line may come after the
    // others.
    if (!given.count("outbound-zone")) s.outboundZone = s.address.zone;
    if (s.role == LeagueRole::Member) {
        if (!given.count("key")) return "no \"key\" setting";
        if (!given.count("hub")) return "a member needs the \"hub\" setting";
        if (!s.members.empty()) return "\"member\" lines belong in the hub's league file";
        if (sameFtnSystem(s.hub, s.address)) return "a member's hub is another board";
        return "";
    }
    // A hub may name itself or leave the setting out; either way the next step stores its own
    // address, so later code can read the hub field in both roles.
    if (given.count("hub") && !sameFtnSystem(s.hub, s.address))
        return "the hub's \"hub\" setting, if given, is its own address";
    s.hub = s.address;
    return memberListFault(s, given);
}

}  // namespace

// The result holds either the settings and an empty error, or no settings and a message. Faults on
// a line carry its number, counted from 1 with blank and comment lines included; faults of the
// file as a whole carry the file's name.
LeagueSettingsResult parseLeagueSettings(std::string_view text) {
    LeagueSettings settings;
    std::set<std::string> given;
    int lineNumber = 0;
    for (const std::string& line : splitLines(text)) {
        ++lineNumber;
        const std::string trimmed = trimSpaces(line);
        // A '#' starts a comment only as the first character after the trim; later in a line it
        // belongs to the value.
        if (trimmed.empty() || trimmed.front() == '#') continue;
        const std::string at = "line " + std::to_string(lineNumber) + ": ";
        // The first equals sign splits the line, so a value may hold more of them: "key = ab=cd"
        // gives the value "ab=cd".
        const size_t equals = trimmed.find('=');
        if (equals == std::string::npos) return {std::nullopt, at + "no \"name = value\""};
        const std::string name = lowerCase(trimSpaces(trimmed.substr(0, equals)));
        const std::string value = trimSpaces(trimmed.substr(equals + 1));
        const auto reader = settingReaders().find(name);
        if (reader == settingReaders().end())
            return {std::nullopt, at + "\"" + name + "\" is no league setting"};
        // Only member lines may repeat, each adding to the list. For other names a second line
        // would silently replace the first, so the insert's result refuses it.
        if (name != "member" && !given.insert(name).second)
            return {std::nullopt, at + "\"" + name + "\" is set twice"};
        // Needed for member, whose insert the test above skips; for other names it changes
        // nothing.
        given.insert(name);
        const std::string wrong = reader->second(settings, value);
        if (!wrong.empty()) return {std::nullopt, at + name + ": " + wrong};
    }
    const std::string missing = missingSettings(settings, given);
    if (!missing.empty()) return {std::nullopt, std::string(kLeagueFileName) + ": " + missing};
    return {settings, ""};
}

// The pointer leads into the settings' own list, so it holds only while those settings live and
// their member list is unchanged.
const LeagueMember* findMember(const LeagueSettings& settings, const FtnAddress& address) {
    for (const LeagueMember& member : settings.members)
        if (sameFtnSystem(member.address, address)) return &member;
    return nullptr;
}

std::vector<FtnAddress> memberAddresses(const LeagueSettings& settings) {
    std::vector<FtnAddress> addresses;
    for (const LeagueMember& member : settings.members) addresses.push_back(member.address);
    return addresses;
}
