# The commands of the README: `make run`, `make test`, and `make check` for
# the edit loop. Everything else is CMake's; this file only installs what is
# missing and calls it.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD ?= build
SAN_BUILD ?= build-san
FUZZ_BUILD ?= build-fuzz
PACKAGE_CHECK ?= build-package
LOGS ?= build-logs
FUZZ_SECONDS ?= 20
# `make fuzz-long`: every fuzzer to FUZZ_LONG_RUNS inputs, within
# FUZZ_LONG_SECONDS each (side by side, one core each).
FUZZ_LONG_RUNS ?= 10000000
FUZZ_LONG_SECONDS ?= 14400
HOURS ?= 24

# The stages of `make test`. They do not wait for each other: they run side
# by side and share JOBS job slots (what they share, such as the plain
# build, is made once). A new check is a target of its own, named here.
TEST_STAGES = format-check test-plain test-sanitized fuzz test-install test-package \
	test-desktops-quick test-web test-arches

# Every build that `make test` makes treats warnings as errors. A fresh build
# folder made by `make run` leaves the tests out, as a player has not
# installed their libraries; an existing one keeps its settings.
TEST_FLAGS = -DBUILD_TESTING=ON -DMIRVANTO_WERROR=ON
PLAYER_FLAGS = $(if $(wildcard $(BUILD)/CMakeCache.txt),,-DBUILD_TESTING=OFF)

# Under a parallel make (make test's stages, or make -jN) a build takes its
# share of make's job slots; alone, it takes JOBS of its own.
BUILD_JOBS = $(if $(findstring jobserver,$(MAKEFLAGS)),,-j $(JOBS))

# In `make test` each step's output goes into a log of its own in $(LOGS)
# and one line says how it went; run alone, a step speaks for itself.
LOG = $(if $(MAKE_TEST),@tools/logged.sh $(LOGS)/$@.log)

# In `make test` the other builds wait for the plain one, so that it has
# every job slot to itself: its real-time tests cannot start before it (the
# page's build does not wait: see web).
AFTER_PLAIN = $(if $(MAKE_TEST),| build)

.PHONY: all deps deps-run deps-package deps-web configure player-configure build game run install \
	deb web bench check test test-stages test-plain san-configure san-build test-sanitized \
	fuzz-configure fuzz-build fuzz fuzz-long test-install test-package test-web bench-web \
	test-desktops test-desktops-quick arches-build test-arches test-cross sim \
	soak golden format format-check clean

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
	$(LOG) cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(TEST_FLAGS)

build: configure
	+$(LOG) cmake --build $(BUILD) $(BUILD_JOBS)

player-configure: deps-run
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(PLAYER_FLAGS)

# Only the game, for a player who wants to play.
game: player-configure
	+cmake --build $(BUILD) $(BUILD_JOBS) --target mirvanto

run: game
	@tools/run-game.sh $(BUILD)

# Both programs with their menu entry, icons and manual pages, under PREFIX
# (/usr/local unless given), inside DESTDIR when that is set.
install: player-configure
	+cmake --build $(BUILD) $(BUILD_JOBS) --target mirvanto mirvanto-sim manpages
	cmake --install $(BUILD) $(if $(PREFIX),--prefix $(PREFIX))

# The Debian packages, source and binary, into $(BUILD)/deb, with the
# package's tests unless DEB_BUILD_OPTIONS says nocheck.
deb: deps-package
	JOBS=$(JOBS) tools/build-deb.sh $(BUILD)/deb

bench: build
	$(BUILD)/bench/gdi_bench
	$(BUILD)/bench/kepkocka_bench
	$(BUILD)/bench/racs_bench
	$(BUILD)/bench/sim_bench

# The edit loop: the plain build and its tests, but for those that play in
# real time in a window.
check: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) -LE realtime

# Every check, the stages side by side; each stage's log stays in $(LOGS).
test: deps
	@rm -rf $(LOGS) && mkdir -p $(LOGS)
	@echo "make test: $(words $(TEST_STAGES)) stages side by side, their logs in $(LOGS)/"
	+@start=$$(date +%s); \
	if $(MAKE) --no-print-directory -k -j $(JOBS) MAKE_TEST=1 test-stages; then \
	    echo "make test: all passed in $$(($$(date +%s) - start)) s"; \
	else \
	    echo "make test: FAILED (see above); the logs are in $(LOGS)/"; \
	    tools/failed-checks.sh $(LOGS); exit 1; \
	fi

test-stages: $(TEST_STAGES)

# All the plain build's tests, those that play in real time included (they
# start first, each on a display of its own).
test-plain: build
	$(LOG) ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The game on real desktops under Xvfb (tests/desktops/matrix.sh): `make
# test` plays three of them, side by side; test-desktops plays every one.
# Each leaves its logs and screenshots in $(BUILD)/desktops/.
QUICK_DESKTOPS = openbox-tint2 xfwm4-xfce4-panel weston-wayland

test-desktops-quick: build
	$(LOG) tests/desktops/matrix.sh $(BUILD) $(QUICK_DESKTOPS)

test-desktops: build
	tests/desktops/matrix.sh $(BUILD)

san-configure: deps
	$(LOG) cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DMIRVANTO_SANITIZE=ON $(TEST_FLAGS)

san-build: san-configure $(AFTER_PLAIN)
	+$(LOG) cmake --build $(SAN_BUILD) $(BUILD_JOBS)

# The same tests under the sanitizers; those that play in real time run in
# the plain build only.
test-sanitized: san-build
	$(LOG) ctest --test-dir $(SAN_BUILD) --output-on-failure -j $(JOBS) -LE realtime

fuzz-configure: deps
	$(LOG) cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMIRVANTO_FUZZ=ON \
	    -DMIRVANTO_WERROR=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++

fuzz-build: fuzz-configure $(AFTER_PLAIN)
	+$(LOG) cmake --build $(FUZZ_BUILD) $(BUILD_JOBS) --target fuzzers

# In `make test` each target's rate is shown from the stage's log as well.
fuzz: fuzz-build
	$(LOG) tools/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)
	$(if $(MAKE_TEST),@grep 'inputs/s' $(LOGS)/$@.log || true)

fuzz-long: fuzz-build
	$(LOG) tools/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_LONG_SECONDS) $(FUZZ_LONG_RUNS)

# The desktop files, the configure elsewhere and an install, from the plain
# build.
test-install: build
	$(LOG) tests/package/check-install.sh $(BUILD)

# The Debian packages, built from the tree by themselves (their own build
# and tests), into $(PACKAGE_CHECK).
test-package: deps-package $(AFTER_PLAIN)
	$(LOG) env JOBS=$(JOBS) tests/package/check-deb.sh $(PACKAGE_CHECK)

# The same bytes on other architectures: mirvanto-sim cross-built for each
# of ARCHES against that architecture's Debian packages (tools/cross-sim.sh,
# which fetches them once into $$XDG_CACHE_HOME), run under qemu-user on the
# golden runs and long seeded games, compared byte for byte with the plain
# build's (tests/arches/compare.sh). Both leave their files in $(ARCHES_BUILD).
ARCHES ?= arm64 s390x i386
ARCHES_BUILD = $(BUILD)/arches

arches-build: deps $(AFTER_PLAIN)
	+$(LOG) env JOBS=$(JOBS) tools/cross-sim.sh $(ARCHES_BUILD) $(BUILD) $(ARCHES)

test-arches: build arches-build
	$(LOG) env JOBS=$(JOBS) tests/arches/compare.sh $(BUILD) $(ARCHES_BUILD) $(ARCHES)

# The Debian package cross-built for CROSS_ARCH with dpkg-buildpackage -a,
# in a throwaway bookworm chroot (tools/cross-deb.sh), into $(BUILD)/cross;
# not part of make test, whose time it would double.
CROSS_ARCH ?= arm64
test-cross:
	tools/cross-deb.sh $(BUILD)/cross $(CROSS_ARCH)

# The package built as a Debian builder builds it, in a fresh bookworm chroot
# with only its Build-Depends, its tests and autopkgtests run there
# (tests/package/check-chroot.sh), into $(BUILD)/chroot. Not part of `make
# test`: it fetches every package from the machine's Debian mirror.
.PHONY: deps-chroot test-chroot
deps-chroot:
	@tools/install-deps.sh chroot

test-chroot: deps-chroot
	env JOBS=$(JOBS) tests/package/check-chroot.sh $(BUILD)/chroot

# The seeded random soak for HOURS virtual hours under the sanitizers; not
# part of `make test`, which plays half an hour.
soak: san-configure
	+cmake --build $(SAN_BUILD) $(BUILD_JOBS) --target soak_test
	MIRVANTO_SOAK_HOURS=$(HOURS) $(SAN_BUILD)/tests/soak/soak_test

# The page: $(BUILD)/web (index.html, mirvanto.js, mirvanto.wasm, each with
# its .br and .gz), built with Debian's emscripten over the libraries
# tools/web-deps.sh makes for it once per machine ($(BUILD)/web-libs links
# to them). Debian's emscripten runs its tools with Debian's node modules,
# whichever node is first on PATH. The build folder is configured once for
# those libraries; after that CMake sees to itself, so that a `make web`
# with nothing changed does nothing. In `make test` it builds beside the
# plain build, not after it: its browser test is the longest stage, and
# needs both.
WEB_ENV = NODE_PATH=/usr/share/nodejs
WEB_CONFIGURED = $(shell grep -qs '^MIRVANTO_WEB_DEPS:PATH=$(abspath $(BUILD)/web-libs)$$' \
    $(BUILD)/web-build/CMakeCache.txt && echo yes)
web: deps-web
	$(LOG) env JOBS=$(JOBS) tools/web-deps.sh $(BUILD)/web-libs
	$(if $(WEB_CONFIGURED),,$(LOG) env $(WEB_ENV) emcmake cmake \
	    -S . -B $(BUILD)/web-build -DCMAKE_BUILD_TYPE=Release -DMIRVANTO_WERROR=ON \
	    -DBUILD_TESTING=OFF -DMIRVANTO_WEB_DEPS=$(abspath $(BUILD)/web-libs))
	+$(LOG) env $(WEB_ENV) cmake --build $(BUILD)/web-build $(BUILD_JOBS)

# The page in Debian's chromium, against mirvanto-sim of the plain build;
# in `make test` that build is the whole plain one, made once for all.
test-web: web $(if $(MAKE_TEST),build,sim)
	$(LOG) tests/web/run.sh $(BUILD)

sim: configure
	+cmake --build $(BUILD) $(BUILD_JOBS) --target mirvanto-sim

# What a first visit to the page sends and how soon it shows a frame, and
# how fast it replays; printed, not checked.
bench-web: web
	tests/web/run.sh $(BUILD) bench/web_load.js

# After a change to the game that is meant: every golden run's expected file,
# and its recording's expect lines, written again; it says what changed.
golden: build
	$(BUILD)/tests/golden/golden_update

format:
	tools/format.sh

format-check:
	$(LOG) tools/format.sh --check

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(FUZZ_BUILD) $(PACKAGE_CHECK) $(LOGS)
