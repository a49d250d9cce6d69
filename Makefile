# Wraps CMake. `make test` installs what is missing, builds and runs every test twice:
# once as built for use, once under AddressSanitizer and UndefinedBehaviorSanitizer.

JOBS   ?= $(shell nproc)
BUILD  ?= build
SAN    ?= build-asan
REL    ?= build-rel
# Drawing tests need a display: the whole test run gets one virtual X server.
XVFB   = xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp"
CTEST  = ctest --output-on-failure -j$(JOBS) --timeout 900

# The real HLA RTI of the federation tests (OpenRTI), built by scripts/install-deps into
# OPENRTI_PREFIX when OPENRTI_SOURCE names its source tarball: the plain build's
# CRV_HLA_RTI_ROOT names it once it is there (the sanitizer build does not run those tests).
export OPENRTI_PREFIX ?= $(HOME)/.cache/corvane/openrti
HLA_RTI_ROOT = $(if $(wildcard $(OPENRTI_PREFIX)/bin/rtinode),-DCRV_HLA_RTI_ROOT=$(OPENRTI_PREFIX))

export ASAN_OPTIONS  ?= detect_leaks=1:abort_on_error=0:strict_string_checks=1
export LSAN_OPTIONS  ?= suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS ?= print_stacktrace=1:halt_on_error=1
# The GL driver (Mesa's llvmpipe) keeps no shader cache under $HOME during tests. Under the
# sanitizers it also rasterises in the drawing thread and starts no worker threads:
# LeakSanitizer's exit-time tracer, which stops every thread of a process to scan it, now and
# then crashed at the exit of an engine with a window, whose only other threads were the
# driver's idle workers, failing a run that had no leak (not reproduced here; the threads it
# stopped are gone).
export MESA_SHADER_CACHE_DISABLE ?= true
SAN_ENV = LP_NUM_THREADS=0

.PHONY: deps build build-san test test-plain test-san bench clean

deps:
	@scripts/install-deps

# The test builds are unoptimised, to compile quickly (the plain one still compiles the
# benchmarks, so that they keep building); `make bench` measures in a release build of its own.
build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Debug $(HLA_RTI_ROOT) >/dev/null
	cmake --build $(BUILD) -j$(JOBS)

build-san: deps
	cmake -S . -B $(SAN) -DCMAKE_BUILD_TYPE=Debug -DCRV_SANITIZE=ON -DCRV_BENCHMARKS=OFF >/dev/null
	cmake --build $(SAN) -j$(JOBS)

test-plain: build
	cd $(BUILD) && $(XVFB) $(CTEST)

test-san: build-san
	cd $(SAN) && $(SAN_ENV) $(XVFB) $(CTEST)

test: test-plain test-san

bench: deps
	cmake -S . -B $(REL) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(REL) -j$(JOBS)
	@for b in $(REL)/bin/bench_*; do [ -x "$$b" ] && $(XVFB) "$$b"; done

clean:
	rm -rf $(BUILD) $(SAN) $(REL)

# `make run`: installs what is missing, builds, stages an install tree in $(BUILD)/install
# (scripts/run-stage) and starts rundesk on it. Without a display the dialog runs on a virtual
# one and is driven by scripts/run-drive (Load, START, Create, two screenshots, the run until
# the sample's story has ended, 10 to 15 s, STOP); the screenshots and console go to
# $(BUILD)/run-output, the logs to $(BUILD)/install.
.PHONY: run screenshot
run: build
	@scripts/run-stage $(BUILD) $(BUILD)/install
	@if [ -n "$$DISPLAY" ]; then \
	  echo "run: starting rundesk (CORVANE_DIR=$(CURDIR)/$(BUILD)/install)"; \
	  CORVANE_DIR=$(CURDIR)/$(BUILD)/install $(BUILD)/bin/rundesk; \
	else \
	  $(XVFB) scripts/run-drive $(BUILD)/bin $(BUILD)/install $(BUILD)/run-output; \
	fi

# `make screenshot`: the headless run of `make run` (even with a display), then its picture of
# rundesk playing the sample becomes the README's, docs/images/rundesk.png.
screenshot: build
	@scripts/run-stage $(BUILD) $(BUILD)/install
	@env -u DISPLAY $(XVFB) scripts/run-drive $(BUILD)/bin $(BUILD)/install $(BUILD)/run-output
	@mkdir -p docs/images && cp $(BUILD)/run-output/rundesk.png docs/images/rundesk.png
	@echo "screenshot: docs/images/rundesk.png"

# `make fuzz`: builds the libFuzzer targets of fuzz/ with clang in $(FUZZ) and runs each for
# FUZZ_SECONDS (one job each; FUZZ_TARGETS to pick some, e.g. FUZZ_TARGETS="db_main rings").
# New inputs go to $(FUZZ)/corpus/<target>, faults to $(FUZZ)/crashes/<target>; one line per
# target: runs, coverage, crashes. A fault's input, once fixed, goes into fuzz/corpus/<target>.
FUZZ         ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?=
# The largest single allocation a target may make, in MB (a fault above it).
FUZZ_MALLOC_MB ?= 64
# 1: libFuzzer's entropic schedule (off by default: see scripts/run-fuzz).
FUZZ_ENTROPIC ?= 0
.PHONY: fuzz fuzz-build
fuzz-build: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ) -DCMAKE_BUILD_TYPE=Debug -DCRV_FUZZ=ON \
	  -DCRV_WERROR=OFF -DCRV_BENCHMARKS=OFF >/dev/null
	cmake --build $(FUZZ) -j$(JOBS)

fuzz: fuzz-build
	@FUZZ_MALLOC_MB=$(FUZZ_MALLOC_MB) FUZZ_ENTROPIC=$(FUZZ_ENTROPIC) \
	  scripts/run-fuzz $(FUZZ) $(FUZZ_SECONDS) $(FUZZ_TARGETS)
