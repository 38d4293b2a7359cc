// The seal of a league packet: its last line is "mac " and the HMAC-SHA256, in hex, of every
// byte before that line, with the league's key. Nothing of a packet is read before its seal
// is checked.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The packet text with its seal line added.
std::string sealPacket(std::string_view text, std::string_view key);
// The text under the seal when the seal is there and right; nullopt otherwise.
std::optional<std::string_view> openSealedPacket(std::string_view packet, std::string_view key);
// The text under the seal line, unchecked: for the board's own stored copy of a packet, which
// it checked when it took it in.
std::string_view sealedText(std::string_view packet);
