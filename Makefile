# The two commands of the README. Everything else is CMake's.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: deps build test run sanitize bench clean

deps:
	./scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

run: build
	cd examples && ../$(BUILD)/app/velloran

sanitize: deps
	cmake -S . -B $(BUILD)-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELLORAN_SANITIZE=ON -DVELLORAN_BENCHMARKS=OFF
	cmake --build $(BUILD)-asan -j $(JOBS)
	cd $(BUILD)-asan && QT_QPA_PLATFORM=offscreen LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	  ctest --output-on-failure -j $(JOBS)

# Appends a dated entry to bench/log.md; VELLORAN_BENCH_WHY says why, VELLORAN_BENCH_CORE pins.
bench: build
	./scripts/bench-log.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(BUILD)-asan
