// A whole visit in-process on the scripted harness: the game set up as the start-up leaves it
// (settings, dice, card, dictionary index), then runVisit. Every screen the caller had while
// the door waited for an answer is kept, and so is every byte the caller was sent.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/dice.h"
#include "game/dictionary.h"
#include "game/game.h"
#include "game/game_config.h"
#include "game/local_config.h"
#include "game/visit.h"
#include "game/visit_exits.h"
#include "platform/runtime_error.h"
#include "records/player_file.h"
#include "records/player_record.h"
#include "support/harness.h"

// Game lines: the local defaults with these changes (G1 is index 0).
struct VisitSettings {
    std::string gamesPerDay = "3";      // G3
    std::string timeoutMinutes = "0";   // G2
    std::string gameMinutes = "0";      // G6 (0: the caller's remaining minutes)
    std::string textBulletin = "NONE";  // G8
    std::string ansiBulletin = "NONE";  // G9
};

struct VisitRun {
    void start(const HarnessOptions& options = {}, const VisitSettings& settings = {}) {
        harnessInit(h, options);
        h.door.caller.clockMinute = options.start.hour * 60 + options.start.minute;
        GameConfigLines lines = localGameConfigLines();
        lines.line[1] = settings.timeoutMinutes;
        lines.line[2] = settings.gamesPerDay;
        lines.line[5] = settings.gameMinutes;
        lines.line[7] = settings.textBulletin;
        lines.line[8] = settings.ansiBulletin;
        lines.line[11] = "N";  // no sysop exemption
        game.reset(new Game{h.door, seededRandom(7)});
        game->config = settleGameConfig(lines, h.door.caller);
        loadDiceTables(*game);
        startGame(*game);
        loadDictionaryIndex(*game);
        auto onSend = h.caller.onSend;
        h.caller.onSend = [this, onSend](Line& line, std::string_view bytes) {
            transcript.append(bytes);
            onSend(line, bytes);
        };
        auto onIdle = h.caller.onIdle;
        h.caller.onIdle = [this, onIdle](Line& line) {
            if (waits.empty() || waits.back().cells != h.callerScreen.cells) {
                waits.push_back(h.callerScreen);
            }
            if (onIdleHook) onIdleHook();
            onIdle(line);
        };
    }

    int runVisitToEnd() {
        return harnessRun(h, [this](Door&) { return runVisit(*game); });
    }

    void say(const std::string& expect, const std::string& bytes) {
        expectCaller(h, expect, bytes);
    }

    // Twelve zeroed categories of a one-game card.
    void zeroWholeCard() {
        for (char key : std::string("23456789ABCD")) {
            say("Change Which Dice:", "0\r");
            say("Enter Category", std::string(1, key) + "\r");
            say("Enter Game Number", "1\r");
        }
    }

    // The first screen the caller waited at that shows `text` (and not `without`).
    const Screen* waitedAt(const std::string& text, const std::string& without = "") const {
        for (const Screen& screen : waits) {
            if (screenContains(screen, text) &&
                (without.empty() || !screenContains(screen, without))) {
                return &screen;
            }
        }
        return nullptr;
    }

    // Row text without its trailing blanks.
    static std::string row(const Screen& screen, int r) {
        std::string text = screenRowText(screen, r);
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }

    size_t timesSent(const std::string& text) const {
        size_t count = 0;
        for (size_t at = transcript.find(text); at != std::string::npos;
             at = transcript.find(text, at + 1)) {
            ++count;
        }
        return count;
    }

    static std::vector<PlayerRecord> players() {
        std::string bytes = readTestFile(kPlayerFileName);
        std::vector<PlayerRecord> records;
        for (size_t at = 0; at + kPlayerRecordSize <= bytes.size(); at += kPlayerRecordSize) {
            records.push_back(decodePlayerRecord(bytes.substr(at, kPlayerRecordSize)));
        }
        return records;
    }

    static PlayerRecord record(const std::string& name, double best, int16_t monthPlays,
                               const std::string& date, int16_t todayPlays,
                               const std::string& month) {
        return PlayerRecord{month,     padRight(name, kPlayerNameLength), best, monthPlays, date,
                            todayPlays};
    }

    static void writePlayers(const std::vector<PlayerRecord>& records) {
        std::string bytes;
        for (const PlayerRecord& r : records) bytes += encodePlayerRecord(r);
        writeTestFile(kPlayerFileName, bytes);
    }

    Harness h;
    std::unique_ptr<Game> game;
    std::string transcript;
    std::vector<Screen> waits;
    std::function<void()> onIdleHook;
};
