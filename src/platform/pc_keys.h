// The PC keyboard's extended keys, by scan code: the one vocabulary of the key decoder, the
// sysop's key table, the key legend and the tests.
#pragma once

#include <cstdint>
#include <string>

enum class PcKey : uint8_t {
    AltX = 0x2D,
    AltN = 0x31,
    F1 = 0x3B,
    F2 = 0x3C,
    F3 = 0x3D,
    F4 = 0x3E,
    F5 = 0x3F,
    F6 = 0x40,
    F7 = 0x41,
    F8 = 0x42,
    F9 = 0x43,
    F10 = 0x44,
    Home = 0x47,
    Up = 0x48,
    PageUp = 0x49,
    Left = 0x4B,
    Right = 0x4D,
    End = 0x4F,
    Down = 0x50,
    PageDown = 0x51,
    Insert = 0x52,
    Delete = 0x53,
    F11 = 0x85,
    F12 = 0x86,
};

// The key as the console hands it over: NUL, then the scan code.
inline std::string pcKeyText(PcKey key) {
    return std::string{'\0', static_cast<char>(key)};
}

// The code getInput passes to the sysop's keys: the scan code times 256.
constexpr int32_t pcKeyCode(PcKey key) {
    return int32_t{static_cast<uint8_t>(key)} * 256;
}

// "F3" for F3 (F1 to F10 only: the legend's names).
inline std::string functionKeyName(PcKey key) {
    return "F" + std::to_string(static_cast<int>(key) - static_cast<int>(PcKey::F1) + 1);
}
