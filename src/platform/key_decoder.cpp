// Key sequences are first reduced to a short canonical text ("[A" for ESC [ A and ESC [ 1;5 A,
// "[15~" for ESC [ 15 ~, "OR" for ESC O R, "x" for ESC x), which one table turns into the PC
// scan code. Whatever is not in the table is swallowed.
#include "platform/key_decoder.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "platform/pc_keys.h"

namespace {

constexpr char kEsc = '\x1b';
// Longest CSI key sequence worth waiting for; anything longer is junk.
constexpr size_t kMaxSequence = 16;

struct KeyName {
    std::string_view canonical;
    PcKey key;
};

// A name matches whole or not at all, so each spelling a terminal may send needs its own row: Home
// has four here, "[H", "OH", "[1~" and "[7~".
constexpr KeyName kKeys[] = {
    {"[A", PcKey::Up},      {"[B", PcKey::Down},      {"[C", PcKey::Right},   {"[D", PcKey::Left},
    {"[H", PcKey::Home},    {"[F", PcKey::End},       {"OA", PcKey::Up},      {"OB", PcKey::Down},
    {"OC", PcKey::Right},   {"OD", PcKey::Left},      {"OH", PcKey::Home},    {"OF", PcKey::End},
    {"OP", PcKey::F1},      {"OQ", PcKey::F2},        {"OR", PcKey::F3},      {"OS", PcKey::F4},
    {"[1~", PcKey::Home},   {"[2~", PcKey::Insert},   {"[3~", PcKey::Delete}, {"[4~", PcKey::End},
    {"[5~", PcKey::PageUp}, {"[6~", PcKey::PageDown}, {"[7~", PcKey::Home},   {"[8~", PcKey::End},
    {"[11~", PcKey::F1},    {"[12~", PcKey::F2},      {"[13~", PcKey::F3},    {"[14~", PcKey::F4},
    {"[15~", PcKey::F5},    {"[17~", PcKey::F6},      {"[18~", PcKey::F7},    {"[19~", PcKey::F8},
    {"[20~", PcKey::F9},    {"[21~", PcKey::F10},     {"[23~", PcKey::F11},   {"[24~", PcKey::F12},
    {"[[A", PcKey::F1},     {"[[B", PcKey::F2},       {"[[C", PcKey::F3},     {"[[D", PcKey::F4},
    {"[[E", PcKey::F5},     {"x", PcKey::AltX},       {"X", PcKey::AltX},     {"n", PcKey::AltN},
    {"N", PcKey::AltN},
};

// `length` counts the input bytes used up, not the size of `text`: ESC [ A gives a key of length
// 3.
DecodedKey key(std::string text, size_t length) {
    return {KeyStatus::Key, std::move(text), length};
}
DecodedKey dropped(size_t length) {
    return {KeyStatus::Dropped, "", length};
}
// Incomplete carries length 0, so no bytes are consumed and the same ones can be decoded again
// once more have arrived. After the settle the unfinished start is dropped, so it cannot hold up
// later keys.
DecodedKey waitOrDrop(bool settled, size_t length) {
    return settled ? dropped(length) : DecodedKey{KeyStatus::Incomplete, "", 0};
}

DecodedKey named(std::string_view canonical, size_t length) {
    const auto* found = std::find_if(std::begin(kKeys), std::end(kKeys),
                                     [&](const KeyName& k) { return k.canonical == canonical; });
    if (found == std::end(kKeys)) return dropped(length);
    return key(pcKeyText(found->key), length);
}

// ESC [ ...: parameters and intermediates, then one final byte.
DecodedKey controlSequence(std::string_view bytes, bool settled) {
    // The second '[' is itself in the final byte range. Without this case ESC [ [ A would end at
    // that '[' and leave the A behind as a typed letter.
    if (bytes.size() > 2 && bytes[2] == '[') {  // the Linux console's F1-F5
        if (bytes.size() < 4) return waitOrDrop(settled, bytes.size());
        return named(std::string{"[["} + bytes[3], 4);
    }
    size_t i = 2;
    while (i < bytes.size() && i < kMaxSequence && bytes[i] >= 0x20 && bytes[i] <= 0x3f) ++i;
    // The bytes scanned so far go, and what follows is decoded afresh on the next call.
    if (i >= kMaxSequence) return dropped(i);
    if (i == bytes.size()) return waitOrDrop(settled, bytes.size());
    const char final = bytes[i];
    // The offending byte is not counted in the length, so it gets its own decoding: in ESC [ 1 ESC
    // three bytes are dropped and the second ESC can start a new sequence.
    if (final < 0x40 || final > 0x7e) return dropped(i);
    // Parameters are ignored before a letter, so a modified arrow counts as the plain one. ESC [
    // 1;5 A stops at i = 5 and uses 6 bytes.
    if (final != '~') return named(std::string{'[', final}, i + 1);
    const std::string_view params = bytes.substr(2, i - 2);
    // Only the first parameter names the key. ESC [ 15;5 ~ has params "15;5", giving "[15~", which
    // is F5; with no ';' find returns npos and substr takes everything.
    const std::string_view first = params.substr(0, params.find(';'));
    return named("[" + std::string(first) + "~", i + 1);
}

DecodedKey escapeSequence(std::string_view bytes, bool settled) {
    // A lone ESC may be the key or the start of a sequence; only the settle tells them apart.
    if (bytes.size() == 1)
        return settled ? key("\x1b", 1) : DecodedKey{KeyStatus::Incomplete, "", 0};
    const char next = bytes[1];
    if (next == '[') return controlSequence(bytes, settled);
    if (next == 'O') {
        if (bytes.size() < 3) return waitOrDrop(settled, bytes.size());
        return named(std::string{'O', bytes[2]}, 3);
    }
    if (next >= 0x20 && next <= 0x7e) return named(std::string(1, next), 2);  // Alt + key
    // A control or non-ASCII byte after ESC is left for the next call, so ESC ESC [ A gives the
    // ESC key and then Up.
    return key("\x1b", 1);
}

// A UTF-8 character: nothing the door can use, swallowed whole.
DecodedKey multibyte(std::string_view bytes, bool settled) {
    const auto lead = static_cast<uint8_t>(bytes[0]);
    const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    // Bytes 0x80 to 0xC1 and those above 0xF4 cannot start a valid character, so one byte goes and
    // decoding resumes at the next.
    if (lead < 0xC2 || lead > 0xF4) return dropped(1);
    size_t i = 1;
    while (i < length && i < bytes.size() && (static_cast<uint8_t>(bytes[i]) & 0xC0) == 0x80) ++i;
    if (i == length) return dropped(length);
    if (i == bytes.size()) return waitOrDrop(settled, i);
    // A character cut short loses only its own bytes: E2 82 followed by 'a' drops two and keeps
    // the 'a'.
    return dropped(i);
}

}  // namespace

DecodedKey decodeTerminalKey(std::string_view bytes, bool settled) {
    if (bytes.empty()) return {};
    const auto first = static_cast<uint8_t>(bytes[0]);
    if (first == kEsc) return escapeSequence(bytes, settled);
    if (first == 0x7f || first == '\b') return key("\b", 1);
    if (first == '\n') return key("\r", 1);
    // A leading NUL marks an extended key in the key text, so a NUL byte must not pass as a
    // character.
    if (first == 0) return dropped(1);
    if (first >= 0x80) return multibyte(bytes, settled);
    return key(std::string(1, bytes[0]), 1);
}

DecodedKey decodePlainKey(std::string_view bytes, bool settled) {
    if (bytes.empty()) return {};
    const char first = bytes[0];
    if (first == '\0') {
        if (bytes.size() < 2) return waitOrDrop(settled, 1);
        return key(std::string{'\0', bytes[1]}, 2);
    }
    // CR LF is consumed as a pair so that it gives one Enter, not two.
    if (first == '\r') return key("\r", bytes.size() > 1 && bytes[1] == '\n' ? 2 : 1);
    if (first == '\n') return key("\r", 1);
    if (first == 0x7f) return key("\b", 1);
    return key(std::string(1, first), 1);
}
