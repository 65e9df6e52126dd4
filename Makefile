# The two commands of the README. Everything else is CMake's.
BUILD ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
CONFIGURE = cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
FUZZ_SECONDS ?= 60

.PHONY: deps build test run programs install sanitize fuzz bench clean

deps:
	./scripts/install-deps.sh

build: deps
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

run: build
	cd examples && ../$(BUILD)/app/velloran

# The two programs only, without the tests and benchmarks: the quickest first build.
programs: deps
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS) --target velloran velloran-render

# Both programs (stripped), their man pages, the desktop entry and the icon under $(PREFIX).
install: programs
	cmake --install $(BUILD) --prefix $(PREFIX) --strip

sanitize: deps
	cmake -S . -B $(BUILD)-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELLORAN_SANITIZE=ON -DVELLORAN_BENCHMARKS=OFF
	cmake --build $(BUILD)-asan -j $(JOBS)
	cd $(BUILD)-asan && QT_QPA_PLATFORM=offscreen LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	  ctest --output-on-failure -j $(JOBS)

# Every fuzz target for FUZZ_SECONDS from its corpus; clang builds the libraries instrumented.
fuzz: deps
	cmake -S . -B $(BUILD)-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
	  -DVELLORAN_FUZZ=ON -DVELLORAN_BENCHMARKS=OFF
	cmake --build $(BUILD)-fuzz -j $(JOBS)
	tests/fuzz/run.sh $(BUILD)-fuzz $(FUZZ_SECONDS)

# Appends a dated entry to bench/log.md; VELLORAN_BENCH_WHY says why, VELLORAN_BENCH_CORE pins.
bench: build
	./scripts/bench-log.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(BUILD)-asan $(BUILD)-fuzz
