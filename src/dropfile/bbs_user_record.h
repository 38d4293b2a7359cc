// The BBS user file of the PCBOARD.SYS family: 400-byte records, record `userRecord`.
//
// Offset, width, field (read by kind):
//   25 24 city (1)           61 13 data phone (1)    74 13 voice phone (1)
//   87 6 last date on YYMMDD (1, 2)                  98 1 expert (1)   99 1 protocol (1)
//   101 6 last new-files scan (1, 2)                 107 1 security byte (1)
//   108 2 times on (1)       110 1 page length (1)   111 2 uploads (1)  113 2 downloads (1)
//   123 30 comment (1)       183 2 elapsed today (1) 185 6 expiration YYMMDD (1, 2)
#pragma once

#include <cstdint>

#include "dropfile/caller_data.h"
#include "platform/file_operations.h"

inline constexpr int64_t kUserRecordBytes = 400;

void readBbsUserRecord(FileOperations& disk, CallerData& caller, DropFileKind kind);
// The security byte of the caller's record as it is in the file now.
int32_t bbsUserRecordLevel(FileOperations& disk, const CallerData& caller);
// The level is the one field of the record the door changes: its byte is written when the
// level differs from the one read (a level above 255 is error 6); no other byte is touched.
void writeBbsUserRecordLevel(FileOperations& disk, const CallerData& caller, int32_t levelAsRead);
