// Bounded, repeatable fuzz input for the readers of outside input: random bytes biased towards
// the bytes a reader cares about, and one to four edits of a real input (bytes changed, bytes
// inserted, cut out, the text cut short, a piece repeated, long runs, huge numbers).
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <utility>

struct FuzzBytes {
    std::mt19937 random;
    std::string favoured;  // picked for half the random bytes

    explicit FuzzBytes(uint32_t seed,
                       std::string favouredBytes = std::string("\r\n\0 -.:9\x7f\xff", 10))
        : random(seed), favoured(std::move(favouredBytes)) {}

    // 0 to n - 1 (0 when n is 0).
    size_t below(size_t n) {
        return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(random);
    }
    bool oneIn(size_t n) { return below(n) == 0; }

    char anyByte() {
        return !favoured.empty() && oneIn(2) ? favoured[below(favoured.size())]
                                             : static_cast<char>(below(256));
    }

    std::string bytes(size_t length) {
        std::string out;
        out.reserve(length);
        for (size_t i = 0; i < length; ++i) out += anyByte();
        return out;
    }

    // A piece of text that upsets number readers: huge, negative, fractional, exponents.
    std::string oddNumber() {
        static const char* const kNumbers[] = {"99999999999", "-32769.5", "32768", "-1",
                                               "1E99",        "9D9",      "-0",    "0.5",
                                               "1e-400",      "+",        "--5",   "65535"};
        return kNumbers[below(sizeof kNumbers / sizeof kNumbers[0])];
    }

    std::string mutate(std::string text) {
        const size_t edits = 1 + below(4);
        for (size_t e = 0; e < edits; ++e) {
            const size_t at = below(text.size() + 1);
            switch (below(7)) {
                case 0:
                    if (!text.empty()) text[below(text.size())] = anyByte();
                    break;
                case 1:
                    text.insert(at, bytes(1 + below(8)));
                    break;
                case 2:
                    text.erase(at, below(40));
                    break;
                case 3:
                    text.resize(at);
                    break;
                case 4:
                    text.insert(at, text.substr(below(text.size() + 1), below(200)));
                    break;
                case 5:
                    text.insert(at, std::string(1000 + below(9000), oneIn(2) ? '9' : 'x'));
                    break;
                default:
                    text.insert(at, oddNumber());
                    break;
            }
        }
        return text;
    }
};
