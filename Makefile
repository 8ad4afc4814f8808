# The front door: every target sets up what is missing first.
BUILD := build
DIR ?= $(CURDIR)
JOBS ?= $(shell nproc)

.PHONY: setup configure build test run bench clean

setup:
	@tools/setup

configure: setup
	@test -f $(BUILD)/CMakeCache.txt || cmake --preset mingw

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@tools/run-tests

run: build
	@tools/run-host "$(DIR)" $(ARGS)

bench: build
	@tools/run-bench

clean:
	@tools/wine-services stop
	rm -rf $(BUILD)
