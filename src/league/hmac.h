// HMAC-SHA256 (RFC 2104): the league packets' seal, under a member's key.
#pragma once

#include <string>
#include <string_view>

#include "league/sha256.h"

Sha256Digest hmacSha256(std::string_view key, std::string_view message);
// 64 lower-case hexadecimal digits.
std::string hexText(const Sha256Digest& digest);
// Equal texts, compared in a time that does not depend on where they differ.
bool sameSecretText(std::string_view a, std::string_view b);
