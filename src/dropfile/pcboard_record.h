// The 128-byte PCBOARD.SYS record, shared by kind 1 and kind 2 (where it lies beside
// USERS.SYS), and the two further files the family reads: PCBOARD.DAT and the BBS user file.
//
// PCBOARD.SYS, record 1 (offset, width, field):
//   0 2 display "-1"/" 0"   2 2 printer   4 2 page bell   6 2 caller alarm
//   8 1 sysop flag          9 2 error corrected "-1"      11 1 graphics "Y"
//   12 1 node chat          13 5 port speed   18 5 connect speed   23 2 user record
//   25 15 first name        40 12 password*   52 2 logon minute    54 2 minutes used*
//   56 5 logon time HH:MM   61 2 minutes allowed   63 2 download K  65 1 conference
//   80 4 language*          84 25 full name*  109 2 minutes left   111 1 node byte
//   125 1 port digit        (* kind 1 only)
#pragma once

#include <cstdint>
#include <string>

#include "dropfile/caller_data.h"
#include "platform/file_operations.h"

inline constexpr int64_t kPcboardRecordBytes = 128;

// Fills the fields of record 1 of `path`; `kind` picks the kind-1-only fields. Stops after
// the record when the connect speed is empty (the caller record then ends the run).
void readPcboardRecord(FileOperations& disk, CallerData& caller, const std::string& path,
                       DropFileKind kind, int location);
// The rewrite of record 1: the minutes used and left, and the sysop's toggles and flag where
// the sysop changed them; no other byte is touched.
void updatePcboardRecord(FileOperations& disk, const CallerData& caller, const std::string& path);

// PCBOARD.DAT: line 29 the user file, line 90 "-1" for record locking; at least 119 lines.
void readPcboardDat(FileOperations& disk, CallerData& caller, const std::string& defaultPath);
