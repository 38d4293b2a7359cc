// Both key decoders over any bytes a keyboard or a pipe may bring. Each step takes a key or
// drops bytes and moves on; once no more bytes are coming nothing is left waiting; a key is
// one byte, or NUL and a scan code.
#include <string>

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

}  // namespace

void fuzzKeys(std::string_view input) {
    decodeAll(input, decodeTerminalKey, "terminal");
    decodeAll(input, decodePlainKey, "plain");
}
