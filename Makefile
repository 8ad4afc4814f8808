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

# make run HOST=x64 runs the 64-bit host (a HOST of the environment is a
# machine's name, not this); PLUGINS=DIR another plugins folder (such as a
# 3.x build's), else the host's own tree's dist/.
RUN_HOST := $(if $(filter command line,$(origin HOST)),$(HOST),x86)
run: build
	@HOST_ARCH=$(RUN_HOST) tools/run-host "$(DIR)" $(if $(PLUGINS),--plugins "$(abspath $(PLUGINS))") $(ARGS)

bench: build
	@tools/run-bench

clean:
	@tools/wine-services stop
	@BUILD_DIR=$(CURDIR)/$(BUILD_X64) tools/wine-services stop
	rm -rf $(BUILD)
