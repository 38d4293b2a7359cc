// Changing a few lines of a text drop file and nothing else.
#include "dropfile/text_drop_file_edit.h"

#include "dropfile/drop_file_locations.h"
#include "dropfile/line_reading.h"
#include "platform/files.h"
#include "platform/runtime_error.h"

namespace {

// The end a new line gets: the one the file's lines already have.
std::string usualEnd(const TextDropFileEdit& file) {
    // An empty end belongs to a last line that was not closed, so it says nothing about the file's
    // style and is skipped.
    for (const std::string& end : file.ends)
        if (!end.empty()) return end;
    return "\r\n";
}

}  // namespace

TextDropFileEdit openTextDropFileEdit(FileOperations& disk, const std::string& path) {
    TextDropFileEdit file;
    file.path = existingPath(path);
    // existingPath hands back the given path when nothing matches, so a missing file has to be
    // caught here.
    if (!fileExists(file.path)) throw RuntimeError{kErrFileNotFound, kLocDropFileWrite};
    const std::string text = readWholeFile(disk, file.path, kLocDropFileWrite);
    // Text that ends in a line feed adds no empty line after it, since `start` then equals the
    // size. "a", CR LF, "b" gives two lines, the second with an empty end.
    for (size_t start = 0; start < text.size();) {
        const size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            file.lines.push_back(text.substr(start));
            file.ends.emplace_back();
            break;
        }
        // The `end > start` test keeps an empty line from looking at the byte before its own
        // start.
        const bool crlf = end > start && text[end - 1] == '\r';
        file.lines.push_back(text.substr(start, end - start - (crlf ? 1 : 0)));
        file.ends.emplace_back(crlf ? "\r\n" : "\n");
        start = end + 1;
    }
    return file;
}

bool lineReadsAs(const TextDropFileEdit& file, int n, int64_t value) {
    return roundedLeadingNumber(trimSpaces(lineAt(file.lines, n))) == static_cast<double>(value);
}

void setLine(TextDropFileEdit& file, int n, const std::string& text) {
    const auto index = static_cast<size_t>(n - 1);
    // Equal text does not mark the file as changed. A missing line goes on, even for empty text,
    // because it must be added.
    if (index < file.lines.size() && file.lines[index] == text) return;
    while (file.lines.size() <= index) {
        // An unclosed last line needs an end before another line follows, or the two would run
        // together in the saved file.
        if (!file.ends.empty() && file.ends.back().empty()) file.ends.back() = usualEnd(file);
        file.lines.emplace_back();
        file.ends.push_back(usualEnd(file));
    }
    file.lines[index] = text;
    file.changed = true;
}

void setNumberLine(TextDropFileEdit& file, int n, int64_t value, const std::string& text) {
    if (!lineReadsAs(file, n, value)) setLine(file, n, text);
}

void setYesNoLine(TextDropFileEdit& file, int n, bool yes) {
    if ((trimSpaces(lineAt(file.lines, n)) == "Y") != yes) setLine(file, n, yes ? "Y" : "N");
}

void saveTextDropFileEdit(FileOperations& disk, const TextDropFileEdit& file) {
    if (!file.changed) return;
    std::string content;
    // Pairs lines and ends by index, so both vectors must keep the same length.
    for (size_t i = 0; i < file.lines.size(); ++i) content += file.lines[i] + file.ends[i];
    replaceFile(disk, file.path, content, kLocDropFileWrite);
}
