# The two commands of the README: `make run` builds and starts the demo, `make test` builds
# and runs every test. `make test-sanitize` runs the tests under ASan and UBSan.
JOBS ?= $(shell nproc)
BUILD ?= build
BUILD_SAN ?= build-sanitize
CMAKE_FLAGS ?=

.PHONY: all deps configure build test test-sanitize run bench clean format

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

run: build
	@$(BUILD)/app/demo

bench:
	@bench/run

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	@rm -rf $(BUILD) $(BUILD_SAN)
