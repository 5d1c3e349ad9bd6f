# Thin wrapper over CMake. `make test` is the one command CI runs: the normal
# suite, then the sanitizer suite, a short fuzz run of every target, and the
# Windows program's suite under Wine.
BUILD       ?= build
# The sanitizer build (AddressSanitizer, UndefinedBehaviorSanitizer, libFuzzer) uses clang.
ASAN_BUILD  ?= build-asan
SAN_CC      ?= clang-14
SAN_CXX     ?= clang++-14
# Seconds per fuzz target: `make fuzz` defaults to 60, `make test` to 20.
FUZZ_SECONDS ?=
# The Windows program, cross-built with mingw-w64 and tested under Wine.
WINDOWS_BUILD ?= build-windows
# Where the bootstrap installs the static dependencies: only it knows.
DEPS_PREFIX ?= $(shell ./scripts/bootstrap.sh --prefix)
WINDOWS_DEPS_PREFIX ?= $(shell ./scripts/bootstrap.sh --prefix --windows)
JOBS        ?= $(shell nproc 2>/dev/null || echo 2)
# `make run` opens the gallery on the display, or under a private Xvfb without one.
# Tests never use the display: each starts its own private Xvfb (tests/CMakeLists.txt).
XVFB        := $(if $(DISPLAY),,$(CURDIR)/scripts/with-xvfb.sh)
FRAMES      ?=
# `make install` / `make uninstall`; DESTDIR, when set, is put before every path.
PREFIX      ?= /usr/local
DESTDIR     ?=

export DRAVEL_DEPS_PREFIX := $(DEPS_PREFIX)
export DRAVEL_WINDOWS_DEPS_PREFIX := $(WINDOWS_DEPS_PREFIX)
export DRAVEL_BUILD_DIR   := $(abspath $(BUILD))

.PHONY: all bootstrap configure build build-asan test test-asan fuzz fuzz-campaign bench run docs clean install uninstall deb windows test-windows

all: build

bootstrap:
	@./scripts/bootstrap.sh

configure: bootstrap
	@cmake -S . -B $(BUILD) -DDRAVEL_DEPS_PREFIX="$(DEPS_PREFIX)" >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

build-asan: bootstrap
	@CC=$(SAN_CC) CXX=$(SAN_CXX) cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug \
	  -DDRAVEL_SANITIZE=ON -DDRAVEL_FUZZ=ON -DDRAVEL_DEPS_PREFIX="$(DEPS_PREFIX)" >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)

# The fuzzing here starts from a fresh copy of the committed seeds every time,
# so that two runs of `make test` try the same start; `make fuzz` keeps a corpus.
test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory test-asan
	./scripts/fuzz.sh --fresh $(ASAN_BUILD) $(or $(FUZZ_SECONDS),20)
	@$(MAKE) --no-print-directory test-windows

# GUI unit tests, end-to-end tests against the sanitized dravel, fuzz seeds.
test-asan: build-asan
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)

# dravel.exe, its GUI unit tests and dravel-<version>-windows-x64.zip.
windows:
	@DRAVEL_BUILD_DIR=$(abspath $(WINDOWS_BUILD)) ./scripts/bootstrap.sh --windows
	@cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
	  -DDRAVEL_DEPS_PREFIX="$(WINDOWS_DEPS_PREFIX)" >/dev/null
	@cmake --build $(WINDOWS_BUILD) -j $(JOBS)
	@cmake --build $(WINDOWS_BUILD) --target windows_zip

# The Windows suite under Wine, in a private Xvfb and a private Wine prefix
# (the docs pictures it draws are compared with the committed Linux ones).
test-windows: windows
	cd $(WINDOWS_BUILD) && WINEPREFIX=$(abspath $(WINDOWS_BUILD))/wine $(CURDIR)/scripts/with-wine.sh ctest --output-on-failure -j $(JOBS)

# A longer campaign: the corpus under $(ASAN_BUILD)/fuzz/corpus grows from run to run.
fuzz: build-asan
	./scripts/fuzz.sh $(ASAN_BUILD) $(or $(FUZZ_SECONDS),60)

# The recorded campaign of docs/fuzzing.md: every target at once, at nice 19, until
# FUZZ_RUNS inputs or FUZZ_CAMPAIGN_SECONDS, whichever comes first; the table of
# docs/fuzzing.md is rewritten from the run's own figures.
FUZZ_RUNS ?= 10000000
FUZZ_CAMPAIGN_SECONDS ?= 3600
fuzz-campaign: build-asan
	./scripts/fuzz_campaign.sh --doc docs/fuzzing.md $(ASAN_BUILD) $(FUZZ_RUNS) $(FUZZ_CAMPAIGN_SECONDS)

# Benchmarks and budgets of the GUI and the whole program; prints one table
# (bench/run.py, also written to $(BUILD)/bench/results.md). Not part of `test`.
bench: build
	@cmake --build $(BUILD) -j $(JOBS) --target bench_tools
	@python3 bench/run.py --build $(BUILD)

# Only the program: the tests are not built for a run.
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target dravel
	$(XVFB) $(BUILD)/host/dravel examples/gallery.lua $(FRAMES)

docs: build
	./scripts/screenshots.sh

# bin/dravel, bin/dravel-fuse, share/lua/5.1 (the Lua modules), share/dravel
# (examples, tools), share/man/man1; uninstall removes exactly what install put.
install: build
	@DESTDIR="$(DESTDIR)" ./scripts/install.sh install $(BUILD) $(PREFIX)

uninstall:
	@DESTDIR="$(DESTDIR)" ./scripts/install.sh uninstall $(PREFIX)

# dravel_<version>_<arch>.deb in $(BUILD), checked by lintian.
deb: build
	@./scripts/make_deb.sh $(BUILD) $(BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
