/*
 * Works out the contents of a door folder in memory and writes nothing itself. planDoorFolder
 * passes three installed files through unchanged, then adds the node configurations and wrapper
 * scripts, whose marks are filled from the request; doorEntry fills its text the same way.
 * request.bbs is dereferenced without a check, so it must be set.
 */
#include "setup/setup_plan.h"

#include "platform/files.h"

namespace {

// Lines of the configuration file: line 1 the drop file, 17 to 26 the level table.
constexpr size_t kDropFileLine = 0;
constexpr size_t kLevelTableFirst = 16;
constexpr size_t kLevelTableLines = 10;
constexpr std::string_view kEmptyLevel = "000=00/00";

void replaceAll(std::string& text, std::string_view mark, std::string_view value) {
    // The search resumes after the inserted value, so a value holding its own mark is not expanded
    // again and the loop ends.
    for (size_t at = text.find(mark); at != std::string::npos;
         at = text.find(mark, at + value.size()))
        text.replace(at, mark.size(), value);
}

}  // namespace

std::string fillIn(std::string_view text, const SetupRequest& request, int node) {
    std::string filled(text);
    // The order matters: a mark inside an earlier value is filled by a later step, so @node@
    // within bbsFolder becomes the node number.
    replaceAll(filled, "@program@", request.program);
    replaceAll(filled, "@folder@", request.folder);
    replaceAll(filled, "@bbs@", request.bbsFolder);
    replaceAll(filled, "@node@", std::to_string(node));
    return filled;
}

std::string nodeConfig(const std::string& sample, const SetupRequest& request, int node) {
    std::vector<std::string> lines = splitLines(sample);
    if (lines.size() > kDropFileLine)
        lines[kDropFileLine] = fillIn(request.bbs->dropFile, request, node);
    const std::vector<std::string_view>& levels = request.bbs->levelLines;
    for (size_t i = 0; !levels.empty() && i < kLevelTableLines; ++i)
        if (kLevelTableFirst + i < lines.size())
            lines[kLevelTableFirst + i] = i < levels.size() ? levels[i] : kEmptyLevel;
    const std::string_view lineEnd = sample.find("\r\n") != std::string::npos ? "\r\n" : "\n";
    std::string config;
    for (const std::string& line : lines) config += line + std::string(lineEnd);
    return config;
}

std::vector<PlannedFile> planDoorFolder(const SetupRequest& request, const InstalledData& data) {
    std::vector<PlannedFile> files = {{"LEXIDIE.DIC", data.dictionary},
                                      {"LEXIDIE.DIX", data.index},
                                      {"LEXIDIE.INS", data.instructions}};
    for (int node = 1; node <= request.nodes; ++node)
        files.push_back({.name = "node" + std::to_string(node) + ".cfg",
                         .content = nodeConfig(data.sampleConfig, request, node),
                         .note = "drop file " + fillIn(request.bbs->dropFile, request, node)});
    for (const WrapperScript& wrapper : request.bbs->wrappers) {
        std::string script = fillIn(request.bbs->wrapperText, request);
        // Done after fillIn, so marks inside the switches stay as written.
        replaceAll(script, "@switches@", wrapper.switches);
        files.push_back({.name = std::string(wrapper.name), .content = script, .executable = true});
    }
    return files;
}

std::string doorEntry(const SetupRequest& request) {
    return fillIn(request.bbs->entry, request) + "\nA local game in the folder: cd " +
           request.folder + " && " + request.program + " LOCAL\n";
}
