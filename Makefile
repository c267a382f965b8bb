# The two commands of the README: `make run` and `make test`. Everything else
# is CMake's; this file only installs what is missing and calls it.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD ?= build
SAN_BUILD ?= build-san
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 20
HOURS ?= 24

.PHONY: all deps configure build game run bench test test-plain test-sanitized fuzz soak format \
	format-check clean

all: build

deps:
	@tools/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Only the game, for a player who wants to play.
game: configure
	cmake --build $(BUILD) -j $(JOBS) --target mirvanto

run: game
	@tools/run-game.sh $(BUILD)

bench: build
	$(BUILD)/bench/gdi_bench
	$(BUILD)/bench/kepkocka_bench

test: deps format-check test-plain test-sanitized fuzz

test-plain: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-sanitized: deps
	cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DMIRVANTO_SANITIZE=ON
	cmake --build $(SAN_BUILD) -j $(JOBS)
	ctest --test-dir $(SAN_BUILD) --output-on-failure -j $(JOBS)

fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMIRVANTO_FUZZ=ON \
	    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	tools/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The seeded random soak for HOURS virtual hours under the sanitizers; not
# part of `make test`, which plays half an hour.
soak: deps
	cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DMIRVANTO_SANITIZE=ON
	cmake --build $(SAN_BUILD) -j $(JOBS) --target soak_test
	MIRVANTO_SOAK_HOURS=$(HOURS) $(SAN_BUILD)/tests/soak/soak_test

format:
	tools/format.sh

format-check:
	tools/format.sh --check

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(FUZZ_BUILD)
