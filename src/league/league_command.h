// `lexidie league`: the league run of this board, as its league file says (a member sends its
// standings and takes in the table; the hub takes in every member's standings and sends the
// table back), in the door folder (the current directory). Meant for cron or the mailer's
// event hook. `lexidie league forget ADDRESS` on the hub drops that board's record (its last
// sequence and standings) and nothing else. Exit code 0 when the run completed (refused packets
// included), 1 when the league file is missing or wrong or a step failed; every problem is one line
// on standard error and in LEAGUE.LOG.
#pragma once

#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/file_operations.h"

int runLeagueCommand(FileOperations& disk, const std::vector<std::string>& words,
                     const Clock& clock);
