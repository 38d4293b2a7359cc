# Thin wrapper around CMake: `make play`, `make test`, `make bench`.
BUILD ?= build
JOBS ?= $(shell nproc)
PLAYDIR ?= $(BUILD)/play

.PHONY: all play test test-sanitize bench format clean

all:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

play: all
	@mkdir -p $(PLAYDIR)
	@cp -n data/LEXIDIE.DIC data/LEXIDIE.DIX data/LEXIDIE.INS $(PLAYDIR)/ 2>/dev/null || true
	cd $(PLAYDIR) && $(CURDIR)/$(BUILD)/lexidie LOCAL

test: all
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-sanitize:
	cmake -S . -B $(BUILD)-sanitize -DCMAKE_BUILD_TYPE=Debug -DLEXIDIE_SANITIZE=ON >/dev/null
	cmake --build $(BUILD)-sanitize -j $(JOBS)
	cd $(BUILD)-sanitize && ctest --output-on-failure -j $(JOBS)

bench:
	cmake -S . -B $(BUILD)-bench -DCMAKE_BUILD_TYPE=Release -DLEXIDIE_BENCH=ON >/dev/null
	cmake --build $(BUILD)-bench -j $(JOBS)
	@for b in $(BUILD)-bench/bench_*; do echo "== $$b"; $$b || exit 1; done

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(BUILD)-sanitize $(BUILD)-bench
