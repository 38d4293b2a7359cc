#!/usr/bin/env bash
# Writes cmake/startup.order: every function the door runs from exec to its first byte to the
# caller, in the order they first run, then the data it touches, then every other function a
# whole visit runs. lld lays these out side by side at the start of the program's code and
# data, so a start touches a few pages instead of one page per function or object spread over
# the whole program, and a visit maps the code it runs (the kernel maps a file's pages around
# each one touched, so code the visit never runs, spread among it, would be memory too). Run
# it again after changing what the start-up or a visit runs (a stale list only costs speed and
# memory): tools/startup-order.sh [BUILT-LEXIDIE]. Needs valgrind and c++.
set -euo pipefail
cd "$(dirname "$0")/.."
door=$(realpath "${1:-build/lexidie}")
out=cmake/startup.order
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A node folder as a BBS lays it out for a telnet caller with an hour left, the line handed
# over on standard input and output as a socket.
nodeFolder() {
  mkdir -p "$1"
  cp data/LEXIDIE.DIC data/LEXIDIE.DIX data/LEXIDIE.INS "$1"/
  {
    printf 'DOOR32.SYS\r\nPROFILE BBS\r\nJane\r\nSysop\r\n'
    for line in 0 0 50 0 N 60 0 NONE NONE '' '' N; do printf '%s\r\n' "$line"; done
    for _ in 1 2 3 4 5 6 7 8 9 10; do printf '000=00/00\r\n'; done
    for _ in 1 2 3 4 5; do printf 'XXXX/YYYY\r\n'; done
  } >"$1/lexidie.cfg"
  printf '2\r\n-1\r\n38400\r\nProfile BBS 1.0\r\n7\r\nJOHN PROFILE\r\nJOHN\r\n10\r\n60\r\n1\r\n1\r\n' \
    >"$1/DOOR32.SYS"
}
nodeFolder "$work"
nodeFolder "$work/node"

# The caller's end (tools/profile_caller.cpp): takes the first byte and hangs up, or plays a
# whole visit.
c++ -std=c++20 -O1 -o "$work/caller" tools/profile_caller.cpp

# The first send to the caller ends the start-up's part of the profile (profile.1). The whole
# visits are profiles of their own, in a node folder of their own: a new caller's first visit,
# then a returning caller's.
(cd "$work" && "$work/caller" first-byte valgrind --tool=callgrind --demangle=no --dump-before=send \
  --callgrind-out-file="$work/profile" "$door" lexidie.cfg 2>"$work/log") || true
[ -s "$work/profile.1" ] || { cat "$work/log"; echo "no profile up to the first byte" >&2; exit 1; }
for visit in first again; do
  (cd "$work/node" && "$work/caller" visit valgrind --tool=callgrind --demangle=no \
    --callgrind-out-file="$work/visit-$visit" "$door" lexidie.cfg 2>"$work/visit-log") ||
    { cat "$work/visit-log"; echo "the profiled visit did not complete" >&2; exit 1; }
done

# Function names as callgrind first gives them (fn= or cfn= with a new id), in that order. A
# name the C library gives several of its objects' own functions (read_int, round_and_return)
# would bring every one of those objects along: such names are left out, their object comes
# by the function that calls them.
nm "$door" | awk '$2 ~ /^[Tt]$/ {print $3}' | sort -u >"$work/symbols"
nm "$door" | awk '{print $NF}' | sort | uniq -d | grep -v '^_Z' >"$work/shared-names" || true
functionsRun() {
  sed -nE 's/^c?fn=\([0-9]+\) (.+)$/\1/p' "$1" | grep -vE '^(0x|\(below main\))' |
    grep -vxF -f "$work/shared-names" | awk '!seen[$0]++'
}
functionsRun "$work/profile.1" >"$work/ran"
# Two that run on the machine but not under valgrind: the C runtime's frame_dummy, before
# main, and __errno_location, after a system call that fails (a read that finds no more).
printf '%s\n' frame_dummy __errno_location >>"$work/ran"
cat "$work/visit-first" "$work/visit-again" >"$work/visits"
functionsRun "$work/visits" | grep -vxF -f "$work/ran" >"$work/visit-ran" || true

# The C library picks its string functions for the processor at start-up; valgrind's choice
# is not the machine's, so every variant of each one used goes in, grouped by the instruction
# set they need: a machine's choices (all evex, all avx2 or all sse2) then lie side by side.
sed -E 's/^_+//; s/_(sse|ssse|avx|evex|erms).*//' "$work/ran" "$work/visit-ran" | sort -u |
  while read -r family; do grep -E "^_*${family}_(sse|ssse|avx|evex|erms)" "$work/symbols" || true; done |
  sort -u | awk '{ for (i = 1; i <= 7; ++i) if (index($0, "_" kind[i])) break; print i, $0 }
    BEGIN { split("evex avx512 avx2 avx sse4 ssse3 sse", kind, " ") }' |
  sort -k1,1n -k2 | cut -d' ' -f2 >"$work/variants"

# The program's own data the start-up reads or writes, from a trace of every access up to the
# first send, then what the rest of a visit touches: side by side too, they take a few pages
# to copy, clear or map, not one each.
nm -nS "$door" | awk 'NF == 4 && $3 ~ /^[dDbBrRvV]$/ {print $1, $2, $4}' >"$work/data"
dataTouched() {  # ACCESSES [ADDRESS-TO-STOP-AT]
  perl -e '
    my ($data, $stop) = @ARGV; my (@start, @end, @name);
    open(my $in, "<", $data) or die;
    while (<$in>) { my ($a, $s, $n) = split; push @start, hex $a; push @end, hex($a) + hex($s); push @name, $n }
    my %seen; $stop = $stop eq "" ? -1 : hex $stop;
    while (<STDIN>) {
      last if /^I\s+([0-9a-f]+)/ && hex($1) == $stop;
      next unless /^ [LSM]\s+([0-9a-f]+)/;
      my $at = hex $1; my ($lo, $hi) = (0, $#start);
      while ($lo < $hi) { my $mid = int(($lo + $hi + 1) / 2); if ($start[$mid] <= $at) { $lo = $mid } else { $hi = $mid - 1 } }
      next unless @start && $start[$lo] <= $at && $at < $end[$lo];
      print "$name[$lo]\n" unless $seen{$name[$lo]}++;
    }' "$work/data" "${2:-}" <"$1"
}
(cd "$work" && "$work/caller" first-byte valgrind --tool=lackey --trace-mem=yes \
  --log-file="$work/accesses" "$door" lexidie.cfg) || true
dataTouched "$work/accesses" "$(nm "$door" | awk '$3 == "send" {print $1}')" >"$work/touched"
(cd "$work/node" && "$work/caller" visit valgrind --tool=lackey --trace-mem=yes \
  --log-file="$work/accesses" "$door" lexidie.cfg) ||
  { echo "the traced visit did not complete" >&2; exit 1; }
dataTouched "$work/accesses" | grep -vxF -f "$work/touched" >"$work/visit-touched" || true
rm "$work/accesses"

# The start-up first, then the rest of what a visit runs, then the string functions' variants:
# of the code and data the door maps, what it runs and touches, and more only in the pages
# around it.
cat "$work/ran" "$work/touched" "$work/visit-ran" "$work/visit-touched" "$work/variants" |
  awk '!seen[$0]++' >"$out"
echo "$out: $(wc -l <"$work/ran") functions run and $(wc -l <"$work/touched") data objects touched" \
  "to the first byte, $(wc -l <"$work/visit-ran") and $(wc -l <"$work/visit-touched") more in a visit," \
  "$(wc -l <"$work/variants") variants"
