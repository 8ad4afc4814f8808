# The front door: every target sets up what is missing first.
BUILD := build
BUILD_X64 := $(BUILD)/x64
JOBS ?= $(shell nproc)

# What make says of its own, besides the project's lines, and how it is kept
# out (GNU make 4.3):
# - make -C <project> from another folder says "Entering directory" and
#   "Leaving directory" around what it prints, and a --no-print-directory
#   set here comes too late for that: make decides it before it reads a
#   makefile. A make whose output is synchronized (--output-sync, which does
#   reach it from here, and acts with more than one job) says it only
#   around output it held back, and it holds back none of a recursive
#   recipe line, one marked "+": every line here is one, and .NOTPARALLEL
#   keeps them one at a time.
# - Under -n, -t or -q make runs a recursive line all the same: then, as the
#   user asked, the lines are plain ones, which make only prints.
# A make started by another make takes that one's jobs.
# make's one-letter options lead MAKEFLAGS as one word ("n", "ks"), if any.
SHORT_FLAGS := $(filter-out -%,$(firstword $(MAKEFLAGS)))
SHORT_FLAGS := $(if $(findstring =,$(SHORT_FLAGS)),,$(SHORT_FLAGS))
MAKE_ONLY_SAYS := $(findstring n,$(SHORT_FLAGS))$(findstring t,$(SHORT_FLAGS))$(findstring q,$(SHORT_FLAGS))
MAKEFLAGS += --no-print-directory --output-sync=target
ifeq ($(MAKELEVEL),0)
MAKEFLAGS += -j2
endif
.NOTPARALLEL:
R := $(if $(MAKE_ONLY_SAYS),,+)
# The scripts get none of make's options: the makes they start (CMake's) say
# nothing of their folders, and build with their own jobs.
SCRIPT := MAKEFLAGS=--no-print-directory MFLAGS=
# TREES="native" (names of tools/trees): only those trees set up, built and
# tested; every tree when empty.
export TREES

.PHONY: help setup build test run bench install fuzz clean

# A bare make says what there is.
help:
	$(R)@echo "quimbral: the targets (each of the others sets up what is missing first)"
	$(R)@echo "  make run      the plugin in the stand-in host, in this terminal (Ctrl+C is the"
	$(R)@echo "                host's key); the files land in the folder make was started from,"
	$(R)@echo "                or build/run/ when that is the project's own, or DIR=..."
	$(R)@echo "                HOST=far1 (the 1.x build, default), far3 (3.x, x86), far3-x64"
	$(R)@echo "                HOST=far2l: the far2l build in a far2l of yours (FAR2L=, else PATH),"
	$(R)@echo "                in a profile of its own (build/far2l-profile); ARGS are far2l's"
	$(R)@echo "                ARGS=\"...\" the host's options as typed: tools/run-host --help"
	$(R)@echo "  make test     builds every tree quietly, runs every test, sums up at the end"
	$(R)@echo "  make build    configures and builds every tree (32-bit, 64-bit, native far2l);"
	$(R)@echo "                its last line names the three ZIPs and far2l's archive"
	$(R)@echo "  make bench    the benchmark of each build: the command against its floor"
	$(R)@echo "  make install  builds the far2l plugin alone and installs it for far2l: as root"
	$(R)@echo "                or with PREFIX=... into <prefix>/lib/far2l/Plugins/quimbral,"
	$(R)@echo "                else into a personal plugins folder (a line says what to set)"
	$(R)@echo "  make fuzz     every fuzz target at once, FUZZ_TIME=seconds each (default 60),"
	$(R)@echo "                FUZZ_TARGETS=\"config_ini ...\" only those; builds build/sanitize/"
	$(R)@echo "  make setup    installs the packages and locales the build needs, only"
	$(R)@echo "  make clean    removes build/ (every tree, the Wine prefixes)"
	$(R)@echo "  TREES=native  only the far2l tree (names of tools/trees: win32 win64 native)"
	$(R)@echo "  JOBS=N        parallel build jobs (default: the processors, $(JOBS))"

setup:
	$(R)@$(SCRIPT) tools/setup

# Quiet: a progress line, the whole log (build/build.log) only on a failure.
build: setup
	$(R)@$(SCRIPT) JOBS=$(JOBS) tools/build-trees

test: build
	$(R)@$(SCRIPT) tools/run-tests

# make run: the plugin in the stand-in host (tools/make-run). What make was
# given goes over as it was typed: HOST of the command line apart from the
# environment's (shells set HOST to the machine's name), ARGS unexpanded, and
# the folder make was started from (make -C has left it by now). A failure
# is tools/make-run's to tell, in a line of its own, and make would add
# "make: *** [Makefile:NN: run] Error 1" below it; it adds nothing when a
# recursive line answers 1 to its question (--question) whether the goal
# needs making. make run asks that question, and any failure answers 1.
ifneq ($(filter run,$(MAKECMDGOALS)),)
ifeq ($(MAKE_ONLY_SAYS),)
MAKEFLAGS += --question
endif
endif
run: export RUN_HOST := $(if $(filter command line,$(origin HOST)),$(value HOST))
run: export RUN_ENV_HOST := $(if $(filter environment%,$(origin HOST)),$(value HOST))
run: export RUN_DIR := $(value DIR)
run: export RUN_START := $(value PWD)
run: export RUN_ARGS := $(value ARGS)
run: setup
	$(R)@$(SCRIPT) JOBS=$(JOBS) tools/make-run || exit 1

bench: build
	$(R)@$(SCRIPT) tools/run-bench

# The far2l plugin alone, built and installed (tools/install-far2l).
install: export TREES := native
install: export PREFIX := $(value PREFIX)
install: build
	$(R)@$(SCRIPT) tools/install-far2l

# The fuzz targets, in the sanitizers' tree alone (tools/run-fuzz).
fuzz: export TREES := sanitize
fuzz: setup
	$(R)@$(SCRIPT) JOBS=$(JOBS) tools/run-fuzz

clean:
	$(R)@$(SCRIPT) tools/wine-services stop
	$(R)@$(SCRIPT) BUILD_DIR=$(CURDIR)/$(BUILD_X64) tools/wine-services stop
	$(R)rm -rf $(BUILD)
