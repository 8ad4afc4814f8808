# The front door: every target sets up what is missing first.
BUILD := build
BUILD_X64 := $(BUILD)/x64
JOBS ?= $(shell nproc)
# make -C <project> run from another folder: no "Entering directory" lines.
MAKEFLAGS += --no-print-directory
# TREES="native" (names of tools/trees): only those trees set up, built and
# tested; every tree when empty.
export TREES

.PHONY: help setup build test run bench install fuzz clean

# A bare make says what there is.
help:
	@echo "quimbral: the targets (each of the others sets up what is missing first)"
	@echo "  make run      the plugin in the stand-in host, in this terminal (Ctrl+C is the"
	@echo "                host's key); the files land in the folder make was started from,"
	@echo "                or build/run/ when that is the project's own, or DIR=..."
	@echo "                HOST=far1 (the 1.x build, default), far3 (3.x, x86), far3-x64"
	@echo "                HOST=far2l: the far2l build in a far2l of yours (FAR2L=, else PATH),"
	@echo "                in a profile of its own (build/far2l-profile); ARGS are far2l's"
	@echo "                ARGS=\"...\" the host's options as typed: tools/run-host --help"
	@echo "  make test     builds every tree quietly, runs every test, sums up at the end"
	@echo "  make build    configures and builds every tree (32-bit, 64-bit, native far2l);"
	@echo "                its last line names the three ZIPs and far2l's archive"
	@echo "  make bench    the benchmark of each build: the command against its floor"
	@echo "  make install  builds the far2l plugin alone and installs it for far2l: as root"
	@echo "                or with PREFIX=... into <prefix>/lib/far2l/Plugins/quimbral,"
	@echo "                else into a personal plugins folder (a line says what to set)"
	@echo "  make fuzz     every fuzz target at once, FUZZ_TIME=seconds each (default 60),"
	@echo "                FUZZ_TARGETS=\"config_ini ...\" only those; builds build/sanitize/"
	@echo "  make setup    installs the packages and locales the build needs, only"
	@echo "  make clean    removes build/ (every tree, the Wine prefixes)"
	@echo "  TREES=native  only the far2l tree (names of tools/trees: win32 win64 native)"
	@echo "  JOBS=N        parallel build jobs (default: the processors, $(JOBS))"

setup:
	@tools/setup

# Quiet: a progress line, the whole log (build/build.log) only on a failure.
build: setup
	@JOBS=$(JOBS) tools/build-trees

test: build
	@tools/run-tests

# make run: the plugin in the stand-in host (tools/make-run). What make was
# given goes over as it was typed: HOST of the command line apart from the
# environment's (shells set HOST to the machine's name), ARGS unexpanded, and
# the folder make was started from (make -C has left it by now).
run: export RUN_HOST := $(if $(filter command line,$(origin HOST)),$(value HOST))
run: export RUN_ENV_HOST := $(if $(filter environment%,$(origin HOST)),$(value HOST))
run: export RUN_DIR := $(value DIR)
run: export RUN_START := $(value PWD)
run: export RUN_ARGS := $(value ARGS)
run: setup
	@JOBS=$(JOBS) tools/make-run

bench: build
	@tools/run-bench

# The far2l plugin alone, built and installed (tools/install-far2l).
install: export TREES := native
install: export PREFIX := $(value PREFIX)
install: build
	@tools/install-far2l

# The fuzz targets, in the sanitizers' tree alone (tools/run-fuzz).
fuzz: export TREES := sanitize
fuzz: setup
	@JOBS=$(JOBS) tools/run-fuzz

clean:
	@tools/wine-services stop
	@BUILD_DIR=$(CURDIR)/$(BUILD_X64) tools/wine-services stop
	rm -rf $(BUILD)
