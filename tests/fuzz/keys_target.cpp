// The key decoders over any bytes a keyboard, a pipe or a caller's line may bring.
//
// The console's two decoders: each step takes a key or drops bytes and moves on; once no more
// bytes are coming nothing is left waiting; a key is one byte, or NUL and a scan code.
//
// The caller's: the input, read as a list of keys (printable characters and whole sequences a
// terminal may send, of any length: CSI and SS3 in 7 and 8 bits, the Linux console's keys,
// Alt keys and intermediates, NUL and a scan code, UTF-8 characters), types exactly its
// printable characters.
#include <string>

#include "door/caller_keys.h"
#include "fuzz/fuzz_target.h"
#include "platform/key_decoder.h"

namespace {

void decodeAll(std::string_view bytes, DecodedKey (*decode)(std::string_view, bool),
               const std::string& which) {
    while (!bytes.empty()) {
        const DecodedKey decoded = decode(bytes, true);
        fuzzExpect(decoded.status == KeyStatus::Key || decoded.status == KeyStatus::Dropped,
                   which + ": settled bytes left undecided");
        if (decoded.status != KeyStatus::Key && decoded.status != KeyStatus::Dropped) return;
        fuzzExpect(decoded.length > 0 && decoded.length <= bytes.size(),
                   which + ": a step that takes no bytes or more than there are");
        if (decoded.length == 0 || decoded.length > bytes.size()) return;
        if (decoded.status == KeyStatus::Key) {
            const std::string& key = decoded.key;
            fuzzExpect(key.size() == 1 || (key.size() == 2 && key[0] == '\0'),
                       which + ": a key that is neither a character nor NUL and a scan code");
        }
        // Unsettled, the same bytes give the same key or wait for more.
        const DecodedKey early = decode(bytes, false);
        fuzzExpect(early.status == KeyStatus::Incomplete ||
                       (early.status == decoded.status && early.key == decoded.key &&
                        early.length == decoded.length),
                   which + ": a key that changes when more time passes");
        bytes.remove_prefix(decoded.length);
    }
}

// The input's bytes, one at a time; 0 once they are spent.
struct ByteSource {
    std::string_view bytes;
    bool spent() const { return bytes.empty(); }
    uint8_t next() {
        if (bytes.empty()) return 0;
        const auto byte = static_cast<uint8_t>(bytes[0]);
        bytes.remove_prefix(1);
        return byte;
    }
    // A byte of [low, high].
    char within(uint8_t low, uint8_t high) {
        return static_cast<char>(low + next() % (high - low + 1));
    }
};

// Parameters and intermediates (0x20-0x3f), as many as the input says, then a final byte. A
// control sequence's "[" at once is the Linux console's key, of one more byte.
std::string controlTail(ByteSource& in, bool control) {
    std::string tail(in.next(), ' ');
    for (char& byte : tail) byte = in.within(0x20, 0x3f);
    tail += in.within(0x40, 0x7e);
    if (control && tail == "[") tail += in.within(0x40, 0x7e);
    return tail;
}

// One key the caller's terminal may send; `typed` gets what it types.
std::string callerKey(ByteSource& in, std::string& typed) {
    const std::string esc = "\x1b";
    switch (in.next() % 9) {
        case 0: {
            const char character = in.within(0x20, 0x7e);
            typed += character;
            return std::string(1, character);
        }
        case 1:
            return esc + "[" + controlTail(in, true);
        case 2:
            return "\x9b" + controlTail(in, true);
        case 3:
            return (in.next() % 2 == 0 ? esc + "O" : "\x8f") + controlTail(in, false);
        case 4:
            return esc + "[[" + in.within(0x40, 0x7e);
        case 5: {  // NUL and a scan code: none is Enter's or Backspace's, which stay keys
            char scan = static_cast<char>(in.next());
            if (scan == '\r' || scan == '\b') scan = '\0';
            return std::string{'\0', scan};
        }
        case 6: {
            const char key = in.within(0x30, 0x7f);  // Alt and a key; ESC [ and ESC O take one more
            return key == '[' || key == 'O' ? esc + key + in.within(0x40, 0x5a) : esc + key;
        }
        case 7: {
            std::string intermediates(1 + in.next() % 4, ' ');
            for (char& byte : intermediates) byte = in.within(0x20, 0x2f);
            return esc + intermediates + in.within(0x30, 0x7e);
        }
        default: {
            const int continuations = 1 + in.next() % 3;
            static const uint8_t kLeads[][2] = {{0xc2, 0xdf}, {0xe0, 0xef}, {0xf0, 0xf4}};
            std::string character(
                1, in.within(kLeads[continuations - 1][0], kLeads[continuations - 1][1]));
            for (int i = 0; i < continuations; ++i) character += in.within(0x80, 0xbf);
            return character;
        }
    }
}

void checkCallerKeys(std::string_view input) {
    ByteSource in{input};
    std::string sent, typed;
    while (!in.spent()) sent += callerKey(in, typed);
    CallerKeys keys;
    std::string answer;
    for (char byte : sent)
        if (const uint8_t character = decodeCallerByte(keys, static_cast<uint8_t>(byte)))
            answer += static_cast<char>(character);
    fuzzExpect(answer == typed,
               "the caller's keys typed \"" + answer + "\", not \"" + typed + "\"");
}

}  // namespace

void fuzzKeys(std::string_view input) {
    decodeAll(input, decodeTerminalKey, "terminal");
    decodeAll(input, decodePlainKey, "plain");
    checkCallerKeys(input);
}
