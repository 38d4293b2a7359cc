# Thin wrapper around CMake: `make play`, `make test`, `make bench`.
BUILD ?= build
JOBS ?= $(shell nproc)
PLAYDIR ?= $(BUILD)/play

FUZZ_SECONDS ?= 60
# Absolute: some targets work in a directory of their own.
FUZZ_DIR = $(CURDIR)/tests/fuzz
FUZZ_BUILD = $(abspath $(BUILD)-fuzz)

.PHONY: all program play test test-sanitize bench bench-build fuzz format clean dict install package man-check

all:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLEXIDIE_TESTS=ON >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

# The program and the dictionary tool only, without the tests (nor GoogleTest): what a sysop
# builds to play, install or package the door. `make all` and `make test` build everything.
PROGRAM_CONFIGURE = cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLEXIDIE_TESTS=OFF

program:
	$(PROGRAM_CONFIGURE) >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target lexidie lexidie-dict

play:
	$(PROGRAM_CONFIGURE) >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target lexidie
	@mkdir -p $(PLAYDIR)
	@cp data/LEXIDIE.DIC data/LEXIDIE.DIX data/LEXIDIE.INS $(PLAYDIR)/
	cd $(PLAYDIR) && $(CURDIR)/$(BUILD)/lexidie LOCAL

test: all
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-sanitize:
	cmake -S . -B $(BUILD)-sanitize -DCMAKE_BUILD_TYPE=Debug -DLEXIDIE_SANITIZE=ON >/dev/null
	cmake --build $(BUILD)-sanitize -j $(JOBS)
	cd $(BUILD)-sanitize && ctest --output-on-failure -j $(JOBS)

bench: bench-build
	@for b in $(BUILD)-bench/bench_*; do echo "== $$b"; $$b || exit 1; done

# Built by CI too, so the benchmarks keep up with the code they measure.
bench-build:
	cmake -S . -B $(BUILD)-bench -DCMAKE_BUILD_TYPE=Release -DLEXIDIE_BENCH=ON >/dev/null
	cmake --build $(BUILD)-bench -j $(JOBS)

# Coverage-guided fuzzing with clang's libFuzzer: each target runs FUZZ_SECONDS from its seeds
# and the inputs that once found a fault; what it learns stays in $(BUILD)-fuzz/corpus/, and
# an input that breaks a promise is left as $(BUILD)-fuzz/crash-<target>-*.
fuzz:
	cmake -S . -B $(BUILD)-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DLEXIDIE_FUZZ=ON >/dev/null
	cmake --build $(BUILD)-fuzz -j $(JOBS)
	@for f in $(FUZZ_BUILD)/fuzz_*; do \
	  t=$${f##*/fuzz_}; \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$t $(FUZZ_DIR)/regressions/$$t; \
	  echo "== $$t"; \
	  $$f -max_total_time=$(FUZZ_SECONDS) -timeout=10 -print_final_stats=1 \
	    -artifact_prefix=$(FUZZ_BUILD)/crash-$$t- \
	    $(FUZZ_BUILD)/corpus/$$t $(FUZZ_DIR)/seeds/$$t $(FUZZ_DIR)/regressions/$$t \
	    2>$(FUZZ_BUILD)/$$t.log || { tail -40 $(FUZZ_BUILD)/$$t.log; exit 1; }; \
	  grep -E '^stat::number_of_executed_units' $(FUZZ_BUILD)/$$t.log; \
	done

# The shipped dictionary from the SCOWL word lists (Debian package scowl); the same lists
# give the same bytes.
SCOWL ?= /usr/share/dict/scowl
DICT_LISTS = $(foreach kind,english american british,$(foreach level,10 20 35 40 50 55 60,$(SCOWL)/$(kind)-words.$(level)))

dict:
	$(PROGRAM_CONFIGURE) >/dev/null
	cmake --build $(BUILD) --target lexidie-dict
	$(BUILD)/lexidie-dict build data $(DICT_LISTS)
	$(BUILD)/lexidie-dict check data/LEXIDIE.DIC data/LEXIDIE.DIX

# --- Install and package: the Debian layout under PREFIX (DESTDIR honoured), a .deb by CPack
# for /usr, and the manual page rendered by man with its warnings shown and counted as failures.
# The prefix is built into the program (where `lexidie setup` finds the installed data), so
# each configures the build for its own.
PREFIX ?= /usr/local
# The package's Maintainer line, named as Debian's tools name a packager.
DEBFULLNAME ?= $(shell getent passwd "$$(id -un)" | cut -d: -f5 | cut -d, -f1 | grep . || id -un)
DEBEMAIL ?= $(shell id -un)@$(shell hostname --fqdn 2>/dev/null || hostname)
MAINTAINER ?= $(DEBFULLNAME) <$(DEBEMAIL)>

install:
	$(PROGRAM_CONFIGURE) -DCMAKE_INSTALL_PREFIX=$(PREFIX) >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target lexidie lexidie-dict
	DESTDIR=$(DESTDIR) cmake --install $(BUILD) --strip

package:
	$(PROGRAM_CONFIGURE) -DCMAKE_INSTALL_PREFIX=/usr -DLEXIDIE_MAINTAINER="$(MAINTAINER)" >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target lexidie lexidie-dict
	cd $(BUILD) && cpack -G DEB

man-check:
	@warnings=$$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z doc/lexidie.6 2>&1 >/dev/null); \
	if [ -n "$$warnings" ]; then echo "$$warnings"; exit 1; fi; echo "lexidie.6: no warnings"
# --- end of install and package

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(BUILD)-sanitize $(BUILD)-bench $(BUILD)-fuzz
