// Every reader over malformed drop files: mutated fixtures, random bytes, empty, huge and
// long-lined files, through the drop-file target's check: a reader either fills the caller or
// fails with a RuntimeError; whatever it read is written back without any other failure and
// reads again.
#include <random>

#include "drop_file_fixture.h"
#include "dropfile/drop_file.h"
#include "fuzz/fuzz_target.h"
#include "pcboard_fixture.h"
#include "platform/runtime_error.h"
#include "support/fuzz_bytes.h"

namespace {

// Feeds damaged input to the readers and passes each caller to fuzzReadAndWriteBack(), which does
// the checking. The text formats start from textSeeds() and the PCBoard family from its own record
// builders; fuzzInput() turns either into the bytes of one run. Each format gets this many runs,
// so the nine text seeds make 2700 reads and the two PCBoard kinds 600. One generator with a fixed
// start serves a whole test, so a run's input depends on the draws before it, and adding or moving
// a seed can change what later formats receive.
constexpr int kRunsPerKind = 300;

struct TextSeed {
    DropFileKind kind;
    const char* name;
    std::vector<std::string> lines;
};

// Each seed is laid out as its reader expects, so that a small mutation can get past the first
// lines and reach the later fields. DOOR.SYS must stay first, because the USERINFO.DAT runs fetch
// it by index 0.
std::vector<TextSeed> textSeeds() {
    std::vector<std::string> doorSys = {
        "COM2:",    "38400", "8",    "3",    "115200",   "Y",   "N",        "Y",        "N",
        "JOHN DOE", "CITY",  "1",    "2",    "PW",       "110", "42",       "03/14/93", "3600",
        "60",       "GR",    "24",   "Y",    "1",        "2",   "12/31/99", "1",        "Z",
        "5",        "7",     "100",  "1000", "01/01/70", "A",   "B",        "C",        "JD",
        "D",        "Y",     "E",    "Y",    "7",        "0",   "03/10/93", "10:15",    "F",
        "32768",    "3",     "1200", "3400", "COMMENT",  "0",   "0"};
    return {
        {kDropDoorSys, "DOOR.SYS", doorSys},
        {kDropUserinfoDat,
         "USERINFO.DAT",
         {"JANE", "14400", "a", "b", "Y", "09:30 x", "c", "50", "d", "1", "2", "e", "3", "f", "JR",
          "g", "70000", "-18", "03-01-93"}},
        {kDropDorinfoDef,
         "DORINFO1.DEF",
         {"BBS", "S", "N", "COM1", "9600 BAUD", "0", "JOHN", "DOE", "CITY", "1", "100", "45", "x"}},
        {kDropGtuserBbs, "GTUSER.BBS", {"a JOHN DOE X 2400,9600 ANSI 03-14-93 60 45 SY 13:55"}},
        {kDropCallinfoBbs,
         "CALLINFO.BBS",
         {"JOHN",   "3",       "CITY", "50",    "60",   "COLOR",    "PW",    "12", "5",
          "a",      "10:15 x", "1",    "3",     "1000", "100",      "40000", "1",  "03/14/93 x",
          "Y",      "Z",       "d",    "42",    "24",   "b",        "5",     "7",  "c",
          "REMOTE", "COM2",    "e",    "19200", "f",    "V32/MNP5", "g",     "0",  "h"}},
        {kDropChainTxt, "CHAIN.TXT", {"7",   "JD",   "JOHN", "a",     "b", "c",   "d", "03/14/93",
                                      "e",   "24",   "110",  "f",     "1", "1",   "g", "3599",
                                      "h",   "i",    "j",    "14400", "2", "BBS", "k", "36900",
                                      "600", "1200", "5",    "3400",  "7"}},
        {kDropSfdoorsDat,
         "SFDOORS.DAT",
         {"12", "JOHN", "PW", "JOHN",  "0",      "2",   "60",   "4000000", "a", "TRUE", "50",
          "5",  "7",    "90", "34500", "123456", "b",   "c",    "d",       "e", "TRUE", "f",
          "g",  "3",    "99", "3",     "1000",   "100", "1200", "3400",    "1", "CITY", "h"}},
        {kDropTribbsSys,
         "TRIBBS.SYS",
         {"1", "JOHN DOE", "PW", "100", "Y", "Y", "60", "1", "CITY", "01/01/70", "2", "1", "2400",
          "0", "a", "Y", "BBS", "SYSOP"}},
        {kDropDoor32Sys,
         "DOOR32.SYS",
         {"2", "5", "38400", "BBS", "1", "John", "JD", "50", "60", "1", "3"}},
    };
}

// A mutated seed most of the time, else empty, random, long-lined or huge.
std::string fuzzInput(FuzzBytes& fuzz, const std::string& seed) {
    // Twelve equal choices: one each for empty, random and long-lined input, one shared by the
    // huge file and a seed with a random tail, and the other eight for mutation.
    switch (fuzz.below(12)) {
        case 0:
            return "";
        case 1:
            return fuzz.bytes(fuzz.below(600));
        case 2:
            // Puts a line of 20000 characters in front of the seed, which also moves each seed
            // line down by one.
            return std::string(20000, 'A') + "\r\n" + seed;
        case 3:
            // The huge file is 3 << 20 = 3145728 line ends, that is, millions of empty lines. It
            // comes up in only a quarter of these draws, about one run in 48, which keeps the
            // test's running time down.
            return fuzz.oneIn(4) ? std::string(3 << 20, '\n') : seed + fuzz.bytes(fuzz.below(100));
        default:
            return fuzz.mutate(seed);
    }
}

}  // namespace

TEST(DropFileFuzz, TextReadersTakeAnyBytes) {
    FuzzBytes fuzz(19930312);
    for (const TextSeed& seed : textSeeds()) {
        // One directory serves all runs of a format, so each run has to write its input again
        // before the read; the last run's write-back may have changed the file.
        TempDirectory dir;
        const std::string text = joinLines(seed.lines);
        for (int run = 0; run < kRunsPerKind; ++run) {
            dir.write(seed.name, fuzzInput(fuzz, text));
            // USERINFO.DAT is read on top of a DOOR.SYS in the same directory, so without this
            // file its reader would stop at the missing one. Both are fuzzed separately, and a run
            // can pair a sound file with a damaged one.
            if (seed.kind == kDropUserinfoDat)
                dir.write("DOOR.SYS", fuzzInput(fuzz, joinLines(textSeeds()[0].lines)));
            // The format name and run number label the case, so that a failure can be traced to
            // its input.
            fuzzReadAndWriteBack(callerFor(dir, seed.name), seed.kind,
                                 std::string(seed.name) + " run " + num(run));
        }
    }
}

TEST(DropFileFuzz, PcboardFamilyTakesAnyBytes) {
    FuzzBytes fuzz(19930312);
    // Both kinds run over the same set of four files, written anew each time; only the caller's
    // path and the kind passed on differ.
    for (DropFileKind kind : {kDropPcboardSys, kDropUsersSys}) {
        TempDirectory dir;
        for (int run = 0; run < kRunsPerKind; ++run) {
            const std::string pcboard = fuzzInput(fuzz, pcboardRecord());
            dir.write("PCBOARD.SYS", pcboard);
            // PCBOARD.DAT is fuzzed in about one run of three. In the others it keeps the path of
            // USERS whole, so that the fuzzed bytes of that file can be reached as well.
            dir.write("PCBOARD.DAT", fuzz.below(3) == 0
                                         ? fuzzInput(fuzz, pcboardDat(dir.file("USERS")))
                                         : pcboardDat(dir.file("USERS")));
            // The 400 filler bytes stay as they are and put the fuzzed record at offset 400, so it
            // is not the first thing in the file.
            dir.write("USERS", std::string(400, 'u') + fuzzInput(fuzz, userRecord()));
            dir.write("USERS.SYS", fuzzInput(fuzz, usersSysRecord()));
            CallerData caller =
                callerFor(dir, kind == kDropPcboardSys ? "PCBOARD.SYS" : "USERS.SYS");
            fuzzReadAndWriteBack(caller, kind, "kind " + num(kind) + " run " + num(run));
        }
    }
}
