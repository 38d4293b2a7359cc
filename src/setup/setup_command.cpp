/*
 * Runs the setup command from its words to its exit status. parseSetupWords checks the words by
 * themselves, then requestFor adds what depends on the BBS row and the machine: default folder,
 * absolute paths and the program's own path. runSetupCommand reads the installed data, prepares
 * the folder, fills it file by file with a report line for each, and prints the door entry last.
 * Refusals go to standard error with status 1.
 */
#include "setup/setup_command.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/runtime_error.h"
#include "setup/door_folder.h"
#include "setup/installed_data.h"
#include "setup/setup_plan.h"

namespace {

// A count of nodes, or nullopt for anything but a plain number in range.
std::optional<int> nodeCount(const std::string& text) {
    // Three digits at most keep the sum below at 999 or less, so it cannot overflow. "12" goes 1,
    // then 1 * 10 + 2 = 12; "007" is taken as 7.
    if (text.empty() || text.size() > 3) return std::nullopt;
    int count = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        count = count * 10 + (c - '0');
    }
    if (count < 1 || count > kMaxSetupNodes) return std::nullopt;
    return count;
}

// Paths go into BBS command lines, a shell script and configuration files unquoted: only
// characters that mean nothing to any of them. The first other one, or nullopt.
std::optional<char> unsafeCharacter(const std::string& path) {
    for (char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') ||
                           std::string_view("/._-+,:=").find(c) != std::string_view::npos;
        if (!plain) return c;
    }
    return std::nullopt;
}

std::string absolutePath(const std::string& path) {
    // Works on the text alone, so the folder need not exist yet: "/bbs/../door/" becomes "/door/".
    // The slash at the end survives, which is why callers pass the result to withoutTrailingSlash.
    return std::filesystem::absolute(path).lexically_normal().string();
}

// The size test keeps the root folder "/" from becoming an empty path.
std::string withoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// On Linux this link leads to the running binary, even when the shell found it through PATH. A
// failure gives an empty string, which requestFor refuses.
std::string runningProgram() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.string();
}

// Returns the exit status, so that a caller can report and leave in one statement.
int refuse(const std::string& why) {
    std::fprintf(stderr, "lexidie setup: %s\n", why.c_str());
    return 1;
}

// The request, or the reason the options cannot make one.
std::optional<SetupRequest> requestFor(const SetupOptions& options, std::string& why) {
    const BbsProfile* bbs = findBbsProfile(options.bbs);
    if (!bbs) {
        why = "no BBS named \"" + options.bbs + "\": " + bbsNamesText();
        return std::nullopt;
    }
    // The folder given wins over the row's default; a row without a default makes --bbs-folder
    // necessary.
    std::string bbsFolder =
        options.bbsFolder.empty() ? std::string(bbs->defaultBbsFolder) : options.bbsFolder;
    if (bbsFolder.empty()) {
        why = "--bbs " + options.bbs + " needs --bbs-folder, the folder " +
              std::string(bbs->title) + " runs in";
        return std::nullopt;
    }
    SetupRequest request{.folder = withoutTrailingSlash(absolutePath(options.folder)),
                         .bbs = bbs,
                         .bbsFolder = withoutTrailingSlash(absolutePath(bbsFolder)),
                         .nodes = options.nodes,
                         .program = runningProgram()};
    if (request.program.empty()) {
        why = "cannot tell where the program itself is (/proc/self/exe)";
        return std::nullopt;
    }
    // Tested once the paths are absolute, so a character from the current folder's path counts
    // too: "door" named from "/home/my bbs" is refused for its space.
    for (const std::string& path : {request.folder, request.bbsFolder, request.program}) {
        if (const std::optional<char> c = unsafeCharacter(path)) {
            why = "the path " + path + " holds '" + std::string(1, *c) +
                  "', which a BBS's door command line may not pass on as it is: use letters, "
                  "digits and / . _ - + , : =";
            return std::nullopt;
        }
    }
    return request;
}

void printHeading(const SetupRequest& request, const std::string& dataFolder) {
    std::printf("Door folder %s for %s, %d node%s (data from %s):\n", request.folder.c_str(),
                std::string(request.bbs->title).c_str(), request.nodes,
                request.nodes == 1 ? "" : "s", dataFolder.c_str());
}

void printEntry(const SetupRequest& request) {
    // What root makes belongs to root, and a door running as the BBS's user could not write there.
    if (geteuid() == 0)
        std::printf(
            "The door writes its player file and saved games here: give the folder to "
            "the BBS's user (chown -R USER: %s).\n",
            request.folder.c_str());
    std::printf("\n%s", doorEntry(request).c_str());
}

}  // namespace

ParsedSetup parseSetupWords(const std::vector<std::string>& words) {
    SetupOptions options;
    bool bbsGiven = false, nodesGiven = false;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // Checking here that a value follows keeps each words[++i] below in range. The value is
        // taken whatever it looks like: in "--bbs --nodes", "--nodes" is the BBS name, which
        // requestFor then refuses.
        const bool takesValue = word == "--bbs" || word == "--bbs-folder" || word == "--nodes";
        if (takesValue && i + 1 >= words.size()) return {std::nullopt, word + " needs a value"};
        if (word == "--bbs") {
            if (bbsGiven) return {std::nullopt, "--bbs is given twice"};
            bbsGiven = true;
            options.bbs = words[++i];
            if (options.bbs.empty()) return {std::nullopt, "--bbs needs a name"};
        } else if (word == "--bbs-folder") {
            // No flag is needed as for the other two options: an empty value is refused at once,
            // so a folder that is not empty means the option was seen.
            if (!options.bbsFolder.empty()) return {std::nullopt, "--bbs-folder is given twice"};
            options.bbsFolder = words[++i];
            if (options.bbsFolder.empty()) return {std::nullopt, "--bbs-folder needs a folder"};
        } else if (word == "--nodes") {
            if (nodesGiven) return {std::nullopt, "--nodes is given twice"};
            nodesGiven = true;
            const std::optional<int> count = nodeCount(words[++i]);
            if (!count)
                return {std::nullopt, "--nodes takes a number from 1 to " +
                                          std::to_string(kMaxSetupNodes) + ", not \"" + words[i] +
                                          "\""};
            options.nodes = *count;
        } else if (word.rfind("-", 0) == 0) {
            // A door folder whose name begins with a dash has to be written with a path before it,
            // such as "./-door".
            return {std::nullopt, "no option " + word};
        } else if (!options.folder.empty()) {
            return {std::nullopt,
                    "one door folder at a time (" + options.folder + " and " + word + ")"};
        } else {
            options.folder = word;
        }
    }
    if (options.folder.empty()) return {std::nullopt, "name the door folder to make"};
    // Tested after the loop, so the two options may come in either order.
    if (!bbsGiven && !options.bbsFolder.empty())
        return {std::nullopt, "--bbs-folder goes with --bbs"};
    return {options, ""};
}

int runSetupCommand(FileOperations& disk, const std::vector<std::string>& words) {
    // Only --help by itself is help; next to other words the parser refuses it as an unknown
    // option.
    if (words.size() == 1 && words.front() == "--help") {
        std::printf("%s\n(lexidie --help and lexidie(6) tell more)\n", kSetupUsage);
        return 0;
    }
    const ParsedSetup parsed = parseSetupWords(words);
    if (!parsed.options) return refuse(parsed.error + "\n" + kSetupUsage);
    std::string why;
    const std::optional<SetupRequest> request = requestFor(*parsed.options, why);
    if (!request) return refuse(why);
    const std::string dataFolder = installedDataFolder(std::getenv("LEXIDIE_DATA"));
    InstalledData data;
    try {
        // Read before prepareFolder, so missing data does not leave an empty door folder behind.
        data = readInstalledData(disk, dataFolder);
    } catch (const RuntimeError& error) {
        return refuse(error.detail + " (the installed data; LEXIDIE_DATA names another folder)");
    }
    if (const std::optional<std::string> unusable = prepareFolder(request->folder))
        return refuse(*unusable);
    printHeading(*request, dataFolder);
    try {
        // Each line is printed once its file is dealt with. A failure midway leaves the earlier
        // files in place, and a later run reports those still unchanged as kept.
        for (const PlannedFile& file : planDoorFolder(*request, data))
            std::printf("  %s\n", reportLine(fillDoorFile(disk, request->folder, file)).c_str());
    } catch (const RuntimeError& error) {
        // Standard output may be buffered while standard error is not; without the flush the error
        // could appear ahead of the lines for files already done.
        std::fflush(stdout);
        return refuse(error.detail);
    }
    // Reached also when some files were left as they were: that is reported, not counted as a
    // failure, and the status is still 0.
    printEntry(*request);
    return 0;
}
