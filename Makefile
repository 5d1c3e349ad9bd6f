# Thin wrapper over CMake. `make test` is the one command CI runs: the normal
# suite, then the sanitizer suite and a short fuzz run of every target.
BUILD       ?= build
# The sanitizer build (AddressSanitizer, UndefinedBehaviorSanitizer, libFuzzer) uses clang.
ASAN_BUILD  ?= build-asan
SAN_CC      ?= clang-14
SAN_CXX     ?= clang++-14
# Seconds per fuzz target: `make fuzz` defaults to 60, `make test` to 20.
FUZZ_SECONDS ?=
DEPS_PREFIX ?= $(or $(DRAVEL_DEPS_PREFIX),$(or $(XDG_CACHE_HOME),$(HOME)/.cache)/dravel/raylib-6.0-glfw-3.4)
JOBS        ?= $(shell nproc 2>/dev/null || echo 2)
# `make run` opens the gallery on the display, or under a private Xvfb without one.
# Tests never use the display: each starts its own private Xvfb (tests/CMakeLists.txt).
XVFB        := $(if $(DISPLAY),,$(CURDIR)/scripts/with-xvfb.sh)
FRAMES      ?=

export DRAVEL_DEPS_PREFIX := $(DEPS_PREFIX)
export DRAVEL_BUILD_DIR   := $(abspath $(BUILD))

.PHONY: all bootstrap configure build build-asan test test-asan fuzz bench run docs clean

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

# GUI unit tests, end-to-end tests against the sanitized dravel, fuzz seeds.
test-asan: build-asan
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)

# A longer campaign: the corpus under $(ASAN_BUILD)/fuzz/corpus grows from run to run.
fuzz: build-asan
	./scripts/fuzz.sh $(ASAN_BUILD) $(or $(FUZZ_SECONDS),60)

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

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
