// A fresh temporary directory, made current for the test, for the player file and friends.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/clock.h"
#include "platform/runtime_error.h"
#include "records/player_file.h"
#include "support/temp_directory.h"

// The current directory belongs to the whole process, so tests built on this cannot run side by
// side in threads.
class RecordsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(directory_.path);
    }
    // Runs before the members are destroyed, so the process has left the directory before
    // directory_ goes.
    void TearDown() override { std::filesystem::current_path(previous_); }

    // A missing file reads as an empty string, just like an empty one; tests that care must ask
    // exists(). Binary mode keeps the line ends as they are.
    static std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Replaces any earlier content. The stream is a temporary, so the file is closed when the
    // statement ends.
    static void writeFile(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static PlayerRecord makeRecord(const std::string& name, double best, int16_t monthPlays,
                                   const std::string& date, int16_t todayPlays,
                                   const std::string& month = "03") {
        PlayerRecord record;
        record.month = month;
        record.name = padRight(name, kPlayerNameLength);
        record.bestScore = best;
        record.monthPlays = monthPlays;
        record.lastPlayDate = date;
        record.todayPlays = todayPlays;
        return record;
    }
    // The player file holding exactly these records.
    static void writePlayers(const std::vector<PlayerRecord>& records) {
        std::string bytes;
        for (const PlayerRecord& record : records) bytes += encodePlayerRecord(record);
        writeFile(kPlayerFileName, bytes);
    }
    static std::vector<PlayerRecord> readPlayers() {
        std::string bytes = readFile(kPlayerFileName);
        std::vector<PlayerRecord> records;
        // A torn record at the end is left out: 130 bytes give two records of 52, and the last 26
        // are ignored.
        for (size_t at = 0; at + kPlayerRecordSize <= bytes.size(); at += kPlayerRecordSize) {
            records.push_back(decodePlayerRecord(bytes.substr(at, kPlayerRecordSize)));
        }
        return records;
    }

    std::filesystem::path previous_;
    TempDirectory directory_{"lexidie-records"};
};

// Ten in the morning is well clear of the first minute after midnight, in which a month is not
// closed yet.
inline LocalTime day(int year, int month, int dayOfMonth, int hour = 10) {
    return LocalTime{year, month, dayOfMonth, hour, 0, 0, 0};
}
