# The front door: every target sets up what is missing first.
BUILD := build
BUILD_X64 := $(BUILD)/x64
BUILD_NATIVE := $(BUILD)/native
DIR ?= $(CURDIR)
JOBS ?= $(shell nproc)

.PHONY: setup configure build test run bench clean

setup:
	@tools/setup

configure: setup
	@test -f $(BUILD)/CMakeCache.txt || cmake --preset mingw
	@test -f $(BUILD_X64)/CMakeCache.txt || cmake --preset mingw-x64
	@test -f $(BUILD_NATIVE)/CMakeCache.txt || cmake --preset native

build: configure
	@cmake --build $(BUILD) -j $(JOBS)
	@cmake --build $(BUILD_X64) -j $(JOBS)
	@cmake --build $(BUILD_NATIVE) -j $(JOBS)

test: build
	@tools/run-tests

# Quiet: only what was rebuilt, or the log of a build that failed.
# make run HOST=far3 runs the native 3.x build in the 32-bit host, HOST=far3-x64
# in the 64-bit one; the default, far1, the 1.x build. (Only a HOST given on
# make's command line counts: shells set HOST to the machine's name.)
RUN := $(if $(filter command line,$(origin HOST)),$(HOST),far1)
RUN_TREE = $(if $(filter far3-x64,$(RUN)),$(BUILD_X64),$(BUILD))
RUN_PRESET = $(if $(filter far3-x64,$(RUN)),mingw-x64,mingw)
RUN_DIST = $(if $(filter far1,$(RUN)),dist,dist3)
RUN_ARCH = $(if $(filter far3-x64,$(RUN)),x64,x86)
# HOST=far2l: a far2l of the user's own (FAR2L=, else PATH) with the native
# build, in a profile under build/ (tools/run-far2l).
ifeq ($(RUN),far2l)
run: setup
	@tools/find-far2l >/dev/null
	@BUILD_DIR=$(CURDIR)/$(BUILD_NATIVE) PRESET=native TARGETS=dist2l JOBS=$(JOBS) tools/build-for-run
	@tools/run-far2l "$(CURDIR)/$(BUILD_NATIVE)/dist2l" "$(DIR)" $(ARGS)
else
run: setup
	@case "$(RUN)" in far1|far3|far3-x64) ;; *) echo "make run: HOST is far1, far3, far3-x64 or far2l, not $(RUN)" >&2; exit 2 ;; esac
	@BUILD_DIR=$(CURDIR)/$(RUN_TREE) PRESET=$(RUN_PRESET) TARGETS="plughost $(RUN_DIST)" JOBS=$(JOBS) tools/build-for-run
	@HOST_ARCH=$(RUN_ARCH) tools/run-host "$(DIR)" --plugins "$(CURDIR)/$(RUN_TREE)/$(RUN_DIST)" $(ARGS)
endif

bench: build
	@tools/run-bench

clean:
	@tools/wine-services stop
	@BUILD_DIR=$(CURDIR)/$(BUILD_X64) tools/wine-services stop
	rm -rf $(BUILD)
