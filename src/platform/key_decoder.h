// Console keys from the bytes a keyboard sends, as PC key texts: one byte for a character,
// NUL + scan code for an extended key.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A sequence left unfinished this long is taken as it stands (a lone ESC is the ESC key).
inline constexpr int kKeySettleMs = 50;

enum class KeyStatus {
    Empty,       // no bytes
    Key,         // `key` decoded from the first `length` bytes
    Dropped,     // the first `length` bytes mean nothing here
    Incomplete,  // the bytes may be the start of a sequence: wait for more or for the settle
};

struct DecodedKey {
    KeyStatus status = KeyStatus::Empty;
    std::string key;
    size_t length = 0;
};

// xterm / VT sequences from a terminal in raw mode. `settled`: no more bytes are coming soon.
DecodedKey decodeTerminalKey(std::string_view bytes, bool settled);
// Plain bytes from a pipe or file: each byte is a key; NUL and the next byte are an extended
// key; LF (or CR LF) is Enter and DEL is backspace.
DecodedKey decodePlainKey(std::string_view bytes, bool settled);
