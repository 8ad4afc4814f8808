# The front door: every target sets up what is missing first.
BUILD := build
BUILD_X64 := $(BUILD)/x64
DIR ?= $(CURDIR)
JOBS ?= $(shell nproc)

.PHONY: setup configure build test run bench clean

setup:
	@tools/setup

configure: setup
	@test -f $(BUILD)/CMakeCache.txt || cmake --preset mingw
	@test -f $(BUILD_X64)/CMakeCache.txt || cmake --preset mingw-x64

build: configure
	@cmake --build $(BUILD) -j $(JOBS)
	@cmake --build $(BUILD_X64) -j $(JOBS)

test: build
	@tools/run-tests

# Quiet: only what was rebuilt, or the log of a build that failed.
run: setup
	@JOBS=$(JOBS) tools/build-for-run
	@tools/run-host "$(DIR)" $(ARGS)

bench: build
	@tools/run-bench

clean:
	@tools/wine-services stop
	@BUILD_DIR=$(CURDIR)/$(BUILD_X64) tools/wine-services stop
	rm -rf $(BUILD)
