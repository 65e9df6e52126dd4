# The two commands of the README. Everything else is CMake's.
BUILD ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
CONFIGURE = cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: deps build test run sanitize bench clean

deps:
	./scripts/install-deps.sh

build: deps
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

run: build
	cd examples && ../$(BUILD)/app/velloran

.PHONY: programs install

# The two programs only, without the tests and benchmarks: the quickest first build.
programs: deps
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS) --target velloran velloran-render

# Both programs, the desktop entry and the icon under $(PREFIX).
install: programs
	cmake --install $(BUILD) --prefix $(PREFIX)

sanitize: deps
	cmake -S . -B $(BUILD)-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELLORAN_SANITIZE=ON -DVELLORAN_BENCHMARKS=OFF
	cmake --build $(BUILD)-asan -j $(JOBS)
	cd $(BUILD)-asan && QT_QPA_PLATFORM=offscreen LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	  ctest --output-on-failure -j $(JOBS)

bench: build
	for b in $(BUILD)/bench/bench_*; do $$b; done

clean:
	rm -rf $(BUILD) $(BUILD)-asan
