// The write-back of a text drop file: the file as it is on disk, changed only on the lines
// whose value the door changed. Every other byte stays as the BBS wrote it, line ends
// included; a file with nothing changed is not written at all.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_operations.h"

struct TextDropFileEdit {
    std::string path;                // the file found on disk
    std::vector<std::string> lines;  // without their ends
    std::vector<std::string> ends;   // each line's own end: "\r\n", "\n", or "" for a last line
    bool changed = false;
};

// Errors at the drop-file write place: a missing file is error 53.
TextDropFileEdit openTextDropFileEdit(FileOperations& disk, const std::string& path);
// True when line `n` reads as `value` by the leading-number rule of the readers.
bool lineReadsAs(const TextDropFileEdit& file, int n, int64_t value);
// Line `n` becomes `text`, keeping its line end; missing lines before it are added empty.
void setLine(TextDropFileEdit& file, int n, const std::string& text);
// `text` on line `n` when the line does not read as `value` already.
void setNumberLine(TextDropFileEdit& file, int n, int64_t value, const std::string& text);
// "Y" or "N" on line `n` when the line, read as a Y flag, says otherwise.
void setYesNoLine(TextDropFileEdit& file, int n, bool yes);
// Replaces the file when a line changed.
void saveTextDropFileEdit(FileOperations& disk, const TextDropFileEdit& file);
