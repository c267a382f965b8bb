# The two commands of the README: `make run` and `make test`. Everything else
# is CMake's; this file only installs what is missing and calls it.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD ?= build
SAN_BUILD ?= build-san
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 20
HOURS ?= 24

# Every build that `make test` makes treats warnings as errors. A fresh build
# folder made by `make run` leaves the tests out, as a player has not
# installed their libraries; an existing one keeps its settings.
TEST_FLAGS = -DBUILD_TESTING=ON -DMIRVANTO_WERROR=ON
PLAYER_FLAGS = $(if $(wildcard $(BUILD)/CMakeCache.txt),,-DBUILD_TESTING=OFF)

.PHONY: all deps deps-run deps-package deps-web web test-web test-web-present configure player-configure build game run install deb bench test \
	test-plain test-sanitized test-package test-desktops test-desktops-quick fuzz soak golden format \
	format-check clean

all: build

deps:
	@tools/install-deps.sh test

deps-run:
	@tools/install-deps.sh run

deps-package:
	@tools/install-deps.sh package

deps-web:
	@tools/install-deps.sh web

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(TEST_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

player-configure: deps-run
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(PLAYER_FLAGS)

# Only the game, for a player who wants to play.
game: player-configure
	cmake --build $(BUILD) -j $(JOBS) --target mirvanto

run: game
	@tools/run-game.sh $(BUILD)

# Both programs with their menu entry, icons and manual pages, under PREFIX
# (/usr/local unless given), inside DESTDIR when that is set.
install: player-configure
	cmake --build $(BUILD) -j $(JOBS) --target mirvanto mirvanto-sim manpages
	cmake --install $(BUILD) $(if $(PREFIX),--prefix $(PREFIX))

# The Debian package, into $(BUILD)/deb.
deb: deps-package
	JOBS=$(JOBS) tools/build-deb.sh $(BUILD)/deb

bench: build
	$(BUILD)/bench/gdi_bench
	$(BUILD)/bench/kepkocka_bench
	$(BUILD)/bench/racs_bench
	$(BUILD)/bench/sim_bench

test: deps format-check test-plain test-sanitized fuzz test-package test-web-present test-desktops-quick

test-plain: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The game on real desktops under Xvfb (tests/desktops/matrix.sh): `make
# test` plays three of them, side by side; test-desktops plays every one.
# Each leaves its logs and screenshots in $(BUILD)/desktops/.
QUICK_DESKTOPS = openbox-tint2 xfwm4-xfce4-panel weston-wayland

test-desktops-quick: build
	tests/desktops/matrix.sh $(BUILD) $(QUICK_DESKTOPS)

test-desktops: build
	tests/desktops/matrix.sh $(BUILD)

# The desktop files, an install and the Debian package, from the plain build.
test-package: build
	JOBS=$(JOBS) tests/package/check.sh $(BUILD)

test-sanitized: deps
	cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DMIRVANTO_SANITIZE=ON $(TEST_FLAGS)
	cmake --build $(SAN_BUILD) -j $(JOBS)
	ctest --test-dir $(SAN_BUILD) --output-on-failure -j $(JOBS)

fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMIRVANTO_FUZZ=ON \
	    -DMIRVANTO_WERROR=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	tools/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The seeded random soak for HOURS virtual hours under the sanitizers; not
# part of `make test`, which plays half an hour.
soak: deps
	cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DMIRVANTO_SANITIZE=ON $(TEST_FLAGS)
	cmake --build $(SAN_BUILD) -j $(JOBS) --target soak_test
	MIRVANTO_SOAK_HOURS=$(HOURS) $(SAN_BUILD)/tests/soak/soak_test

# The page: $(BUILD)/web (index.html, mirvanto.js, mirvanto.wasm), built with
# Debian's emscripten over the libraries tools/web-deps.sh makes for it.
# Debian's emscripten runs its tools with Debian's node modules, whichever
# node is first on PATH.
WEB_ENV = NODE_PATH=/usr/share/nodejs
web: deps-web
	JOBS=$(JOBS) tools/web-deps.sh $(BUILD)/web-deps
	$(WEB_ENV) emcmake cmake -S . -B $(BUILD)/web-build -DCMAKE_BUILD_TYPE=Release \
	    -DMIRVANTO_WERROR=ON -DBUILD_TESTING=OFF -DMIRVANTO_WEB_DEPS=$(abspath $(BUILD)/web-deps/prefix)
	$(WEB_ENV) cmake --build $(BUILD)/web-build -j $(JOBS)

# The page in Debian's chromium, against mirvanto-sim of the plain build.
test-web: web configure
	cmake --build $(BUILD) -j $(JOBS) --target mirvanto-sim
	tests/web/run.sh $(BUILD)

# make test's stage: the page's test wherever the page has been built.
test-web-present:
	@if [ -f $(BUILD)/web/mirvanto.wasm ]; then $(MAKE) --no-print-directory test-web; \
	else echo "test-web: skipped, no page in $(BUILD)/web (make web builds it)"; fi

# After a change to the game that is meant: every golden run's expected file,
# and its recording's expect lines, written again; it says what changed.
golden: build
	$(BUILD)/tests/golden/golden_update

format:
	tools/format.sh

format-check:
	tools/format.sh --check

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(FUZZ_BUILD)
