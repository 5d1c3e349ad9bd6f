# Thin wrapper over CMake. `make test` is the one command CI runs.
BUILD       ?= build
DEPS_PREFIX ?= $(or $(DRAVEL_DEPS_PREFIX),$(or $(XDG_CACHE_HOME),$(HOME)/.cache)/dravel/raylib-6.0-glfw-3.4)
JOBS        ?= $(shell nproc 2>/dev/null || echo 2)
# Tests and examples need an X display; without one they run under a private Xvfb.
XVFB        := $(if $(DISPLAY),,$(CURDIR)/scripts/with-xvfb.sh)
FRAMES      ?=

export DRAVEL_DEPS_PREFIX := $(DEPS_PREFIX)
export DRAVEL_BUILD_DIR   := $(abspath $(BUILD))

.PHONY: all bootstrap build test bench run docs clean

all: build

bootstrap:
	@./scripts/bootstrap.sh

build: bootstrap
	@cmake -S . -B $(BUILD) -DDRAVEL_DEPS_PREFIX="$(DEPS_PREFIX)" >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && $(XVFB) ctest --output-on-failure -j $(JOBS)

# Benchmarks and budgets of the GUI and the whole program; prints one table
# (bench/run.py, also written to $(BUILD)/bench/results.md). Not part of `test`.
bench: build
	@cmake --build $(BUILD) -j $(JOBS) --target bench_tools
	@python3 bench/run.py --build $(BUILD)

run: build
	$(XVFB) $(BUILD)/host/dravel examples/gallery.lua $(FRAMES)

docs: build
	./scripts/screenshots.sh

clean:
	rm -rf $(BUILD)
