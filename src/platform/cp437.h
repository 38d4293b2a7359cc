// CP437, the PC character set the door's screens are drawn in, for terminals that show Unicode
// (or only ASCII).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// CP437 character to UTF-8.
std::string cp437ToUtf8(uint8_t ch);
// CP437 character as its nearest ASCII for a terminal without UTF-8: line pieces as + - |,
// blocks as #, other characters above 127 as '?'.
char cp437ToAscii(uint8_t ch);
// A CP437 text as UTF-8 for a UTF-8 terminal: bytes above 127 become their characters; ASCII
// and the control characters (so every escape sequence) pass unchanged.
std::string cp437TextToUtf8(std::string_view text);
