#!/usr/bin/env bash
# Writes cmake/startup.order: every function the door runs from exec to its first byte to the
# caller, in the order they first run, then the data it touches. lld lays these out side by
# side at the start of the program's code and data, so a start touches a few pages instead of
# one page per function or object spread over the whole program. Run it again after changing what the start-up does (a stale
# list only costs speed): tools/startup-order.sh [BUILT-LEXIDIE]. Needs valgrind and c++.
set -euo pipefail
cd "$(dirname "$0")/.."
door=$(realpath "${1:-build/lexidie}")
out=cmake/startup.order
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A node folder as a BBS lays it out for a telnet caller with an hour left, the line handed
# over on standard input and output as a socket.
cp data/LEXIDIE.DIC data/LEXIDIE.DIX data/LEXIDIE.INS "$work"/
{
  printf 'DOOR32.SYS\r\nPROFILE BBS\r\nJane\r\nSysop\r\n'
  for line in 0 0 50 0 N 60 0 NONE NONE '' '' N; do printf '%s\r\n' "$line"; done
  for _ in 1 2 3 4 5 6 7 8 9 10; do printf '000=00/00\r\n'; done
  for _ in 1 2 3 4 5; do printf 'XXXX/YYYY\r\n'; done
} >"$work/lexidie.cfg"
printf '2\r\n-1\r\n38400\r\nProfile BBS 1.0\r\n7\r\nJOHN PROFILE\r\nJOHN\r\n10\r\n60\r\n1\r\n1\r\n' \
  >"$work/DOOR32.SYS"

# The caller's end: runs the command on one end of a socket pair, takes the first byte and
# hangs up.
c++ -x c++ -o "$work/caller" - <<'PROGRAM'
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
int main(int, char** argv) {
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0) return 1;
    const pid_t child = fork();
    if (child == 0) {
        close(pair[0]);
        dup2(pair[1], 0);
        dup2(pair[1], 1);
        close(pair[1]);
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    close(pair[1]);
    char byte;
    const bool answered = read(pair[0], &byte, 1) == 1;
    close(pair[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return answered ? 0 : 1;
}
PROGRAM

# The first send to the caller ends the profile's first part (profile.1).
(cd "$work" && "$work/caller" valgrind --tool=callgrind --demangle=no --dump-before=send \
  --callgrind-out-file="$work/profile" "$door" lexidie.cfg 2>"$work/log") || true
[ -s "$work/profile.1" ] || { cat "$work/log"; echo "no profile up to the first byte" >&2; exit 1; }

# Function names as callgrind first gives them (fn= or cfn= with a new id), in that order.
sed -nE 's/^c?fn=\([0-9]+\) (.+)$/\1/p' "$work/profile.1" | grep -vE '^(0x|\(below main\))' |
  awk '!seen[$0]++' >"$work/ran"
# The C library picks its string functions for the processor at start-up; valgrind's choice
# is not the machine's, so every variant of each one used goes in, and of the few the C
# library's own start-up calls.
nm "$door" | awk '$2 ~ /^[Tt]$/ {print $3}' | sort -u >"$work/symbols"
{
  sed -nE 's/^(__[a-z0-9]+)_(sse|ssse|avx|evex|erms).*/\1_/p' "$work/ran"
  printf '__%s_\n' memset memmove memcpy mempcpy strlen memchr memcmp strchr strcmp
} | sort -u |
  while read -r family; do grep -E "^${family}(sse|ssse|avx|evex|erms)" "$work/symbols" || true; done \
  >"$work/variants"

# The program's own data the start-up reads or writes, from a trace of every access up to the
# first send: side by side too, they take a few pages to copy or clear, not one each.
(cd "$work" && "$work/caller" valgrind --tool=lackey --trace-mem=yes --log-file="$work/accesses" \
  "$door" lexidie.cfg) || true
nm -nS "$door" | awk 'NF == 4 && $3 ~ /^[dDbBrRvV]$/ {print $1, $2, $4}' >"$work/data"
send=$(nm "$door" | awk '$3 == "send" {print $1}')
perl -e '
  my ($data, $send) = @ARGV; my (@start, @end, @name);
  open(my $in, "<", $data) or die;
  while (<$in>) { my ($a, $s, $n) = split; push @start, hex $a; push @end, hex($a) + hex($s); push @name, $n }
  my %seen; $send = hex $send;
  while (<STDIN>) {
    last if /^I\s+([0-9a-f]+)/ && hex($1) == $send;
    next unless /^ [LSM]\s+([0-9a-f]+)/;
    my $at = hex $1; my ($lo, $hi) = (0, $#start);
    while ($lo < $hi) { my $mid = int(($lo + $hi + 1) / 2); if ($start[$mid] <= $at) { $lo = $mid } else { $hi = $mid - 1 } }
    next unless @start && $start[$lo] <= $at && $at < $end[$lo];
    print "$name[$lo]\n" unless $seen{$name[$lo]}++;
  }' "$work/data" "$send" <"$work/accesses" >"$work/touched"

cat "$work/ran" "$work/variants" "$work/touched" | awk '!seen[$0]++' >"$out"
echo "$out: $(wc -l <"$work/ran") functions run, $(wc -l <"$work/variants") variants, $(wc -l <"$work/touched") data objects"
