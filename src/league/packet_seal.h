// The seals of a league packet: HMAC-SHA256, in hex, of every byte before the first seal
// line, under a key the hub shares with one member alone. Nothing of a packet is taken before
// its seal is checked.
//
// A member's standings end in one seal line, under its own key:
//   mac 3f1c...
// The hub's table ends in one seal line for each member, under that member's key, so one file
// serves every member and none can make a table another takes:
//   mac 21:1/101 3f1c...
//   mac 21:1/102 9a0b...
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "league/ftn_address.h"

// The packet text with its seal line added.
std::string sealPacket(std::string_view text, std::string_view key);
// The text under the seal when the seal is there and right; nullopt otherwise.
std::optional<std::string_view> openSealedPacket(std::string_view packet, std::string_view key);
// The text under the seal line, unchecked ("" when there is none): to find the sender whose
// key checks it.
std::string_view sealedText(std::string_view packet);

struct MemberSeal {
    FtnAddress member;
    std::string_view key;
};
// The text with a seal line for each member added, in the order given.
std::string sealForMembers(std::string_view text, const std::vector<MemberSeal>& seals);
// The text under the seal lines when the one for `member` is there and right and every seal
// line is whole; nullopt otherwise.
std::optional<std::string_view> openSealedFor(std::string_view packet, const FtnAddress& member,
                                              std::string_view key);
// The text under the seal lines, unchecked ("" when they are missing or not whole): for the
// board's own stored copy of a table, which it checked when it took it in.
std::string_view textUnderMemberSeals(std::string_view packet);
