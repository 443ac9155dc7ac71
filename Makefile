# The two commands of the README: `make run` builds and starts the demo, `make test` builds
# and runs every test. `make test-sanitize` runs the tests under ASan and UBSan.
JOBS ?= $(shell nproc)
BUILD ?= build
BUILD_SAN ?= build-sanitize
BUILD_CLANG ?= build-clang
CMAKE_FLAGS ?=

.PHONY: all deps configure build test test-sanitize test-clang run bench clean format

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-sanitize: deps
	@cmake -S . -B $(BUILD_SAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPC_SANITIZE=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD_SAN) -j $(JOBS)
	@ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1 \
	 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	 ctest --test-dir $(BUILD_SAN) --output-on-failure -j $(JOBS)

# The same tests built with clang, which must build them warning-free too.
test-clang: deps
	@cmake -S . -B $(BUILD_CLANG) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	 -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD_CLANG) -j $(JOBS)
	@ctest --test-dir $(BUILD_CLANG) --output-on-failure -j $(JOBS)

# Only what the demo needs: the tests are built by `make test`.
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target demo
	@$(BUILD)/app/demo

bench:
	@bench/run

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	@rm -rf $(BUILD) $(BUILD_SAN) $(BUILD_CLANG)

# `make soak` runs the demo under random input for N steps (SEED picks the run); a failure
# prints the step, the fault and a reproducing script. `make fuzz` builds the libFuzzer
# targets with clang and runs them all at once, each for FUZZ_SECONDS under ASan and UBSan.
N ?= 200000
SEED ?= 1
FUZZ_SECONDS ?= 60
BUILD_FUZZ ?= build-fuzz
FUZZ_CXX ?= $(shell for c in clang++-19 clang++-18 clang++-17 clang++-16 clang++; do \
	command -v $$c >/dev/null 2>&1 && { echo $$c; break; }; done)

.PHONY: soak fuzz

soak: build
	@$(BUILD)/tools/demo-monkey --seed $(SEED) --steps $(N) --script $(BUILD)/monkey-$(SEED).script

fuzz: deps
	@cmake -S . -B $(BUILD_FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPC_FUZZ=ON -DPC_TESTS=OFF \
	 -DCMAKE_CXX_COMPILER=$(FUZZ_CXX) -DCMAKE_C_COMPILER=$(subst clang++,clang,$(FUZZ_CXX)) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD_FUZZ) --target fuzzers -j $(JOBS)
	@fuzz/run $(BUILD_FUZZ)/fuzz $(FUZZ_SECONDS)
