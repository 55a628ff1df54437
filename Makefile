# Everyday commands. Each one first installs whatever Debian packages are missing.
BUILD ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-bench
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
# Harnesses to run (names under tests/fuzz); empty runs every one that was built.
FUZZ_ONLY ?=
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
CMAKE_GEN := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")

.PHONY: all deps build run test test-sanitize bench fuzz fuzz-seeds clean install package

all: build

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD) && ./zenov2

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The programs, their data and the desktop files under PREFIX.
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package, in $(BUILD).
package: build
	cd $(BUILD) && cpack -G DEB

# The benchmarks are built here too: their short runs (ctest label bench) take each case once
# under the sanitizers, on the large plans the tests do not draw.
test-sanitize: deps
	cmake -S . -B $(ASAN_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DZENOV2_SANITIZE=ON -DZENOV2_BENCH=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
		UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B $(BENCH_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DZENOV2_TESTS=OFF
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	cd $(BENCH_BUILD) && for b in bench/bench_*; do \
		if [ -f "$$b" ] && [ -x "$$b" ]; then QT_QPA_PLATFORM=offscreen ./$$b || exit 1; fi; \
	done

# Builds the libFuzzer harnesses with clang and runs each for FUZZ_SECONDS on a scratch copy
# of its seeds; findings land in $(FUZZ_BUILD)/findings/<harness>/. A harness may add options
# of its own in tests/fuzz/<harness>/options.
fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DCMAKE_CXX_COMPILER=clang++ -DZENOV2_FUZZ=ON -DZENOV2_TESTS=OFF -DZENOV2_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	@status=0; \
	for bin in $(FUZZ_BUILD)/fuzz/*; do \
		name=$$(basename $$bin); \
		if [ -n "$(FUZZ_ONLY)" ] && ! echo " $(FUZZ_ONLY) " | grep -q " $$name "; then continue; fi; \
		corpus=$(FUZZ_BUILD)/corpus/$$name; findings=$(FUZZ_BUILD)/findings/$$name; \
		mkdir -p $$corpus $$findings; \
		cp -n tests/fuzz/$$name/corpus/* $$corpus/; \
		echo "== $$name for $(FUZZ_SECONDS) s"; \
		options=""; [ -f tests/fuzz/$$name/options ] && options=$$(cat tests/fuzz/$$name/options); \
		QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 $$bin $$corpus \
			-max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 $$options \
			-artifact_prefix=$$findings/ -print_final_stats=1 || status=1; \
	done; exit $$status

# Remakes the committed seeds and crash cases of the metafile harnesses.
fuzz-seeds: build
	QT_QPA_PLATFORM=offscreen $(BUILD)/tests/fuzz/fuzz_seeds tests/fuzz

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD)
