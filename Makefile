# Thin wrapper over CMake; `make run` and `make test` are the two commands a user needs.
SHELL := /bin/bash
.SHELLFLAGS := -o pipefail -c

BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
THREAD_BUILD ?= build-thread
FUZZERS ?= raster render-arguments spin-text
FUZZ_SECONDS ?= 60
JOBS ?= $(shell nproc)

export UBSAN_OPTIONS ?= print_stacktrace=1:halt_on_error=1
export ASAN_OPTIONS ?= detect_leaks=1:abort_on_error=1
# libdbus's buffer left at exit when no session bus is there (tests/leak-sanitizer.supp) would
# otherwise end every close of a sanitized program in status 134.
export LSAN_OPTIONS ?= print_suppressions=0:suppressions=$(CURDIR)/tests/leak-sanitizer.supp
export TSAN_OPTIONS ?= halt_on_error=1:second_deadlock_stack=1:suppressions=$(CURDIR)/tests/thread-sanitizer.supp

.PHONY: deps build run run-sanitize test test-plain test-sanitize test-thread fuzz fuzz-smoke bench

deps:
	bash scripts/install-deps

build: deps
	cmake -S . -B $(BUILD)
	cmake --build $(BUILD) -j$(JOBS)

run: build
	./$(BUILD)/bin/recursive-figures

test: test-plain test-sanitize test-thread fuzz-smoke

test-plain: build
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)

# The same tests once more under AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) -DRF_SANITIZE=ON
	cmake --build $(SANITIZE_BUILD) -j$(JOBS)
	ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j$(JOBS)

# The program itself under the same sanitizers, to be tried by hand; an ordinary close ends
# with status 0 (tests/window/leak-check-test.sh holds it to that).
run-sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) -DRF_SANITIZE=ON
	cmake --build $(SANITIZE_BUILD) -j$(JOBS) --target recursive-figures
	./$(SANITIZE_BUILD)/bin/recursive-figures

# The drawing thread under ThreadSanitizer: the tests of drawing on the thread and of stopping
# a drawing part way, one binary run whole. (Qt itself is not instrumented; nothing of it
# crosses threads. Its file dialog's own thread would be reported, so no test there opens one.)
test-thread: deps
	cmake -S . -B $(THREAD_BUILD) -DRF_SANITIZE_THREAD=ON
	cmake --build $(THREAD_BUILD) -j$(JOBS) --target DrawingThreadTests
	QT_QPA_PLATFORM=offscreen ./$(THREAD_BUILD)/bin/DrawingThreadTests

# Each libFuzzer target for FUZZ_SECONDS, from the committed corpus; new inputs stay in the build.
fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DRF_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j$(JOBS) --target $(addprefix fuzz-,$(FUZZERS))
	for t in $(FUZZERS); do \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$t && \
	  $(FUZZ_BUILD)/bin/fuzz-$$t -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    -artifact_prefix=$(FUZZ_BUILD)/ $(FUZZ_BUILD)/corpus/$$t tests/fuzz/corpus/$$t || exit 1; \
	done

# The short run that the test command makes.
fuzz-smoke:
	$(MAKE) fuzz FUZZ_SECONDS=5

# Every benchmark, its summary of side-by-side ratios and memory, and docs/performance.png.
bench: build
	./$(BUILD)/bin/figure-bench --benchmark_color=false | tee $(BUILD)/bench.txt
	bash bench/plot.sh $(BUILD)/bench.txt docs/performance.png
