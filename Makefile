# The two commands of the README: `make run` and `make test` (plus `make bench`).
# Each one installs the Debian packages it needs when they are missing, configures and builds.

BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
ARGS       ?=

# Everything the build, the tests and the end-to-end run need on a fresh Debian 12.
PACKAGES = cmake g++ make pkg-config qt6-base-dev libgl-dev libgtest-dev libgmock-dev \
           libbenchmark-dev fonts-liberation xvfb xauth \
           procps desktop-file-utils appstream dpkg-dev file libx11-dev \
           at-spi2-core dbus-daemon dbus-bin python3 python3-pyatspi python3-xlib

.PHONY: run test bench deps configure build asan clean package

run: build
	./$(BUILD)/src/app/xray-spectra $(ARGS)

test: build asan
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j$(JOBS)

bench: deps
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DXRAY_BENCHMARKS=ON >/dev/null
	cmake --build build-bench -j$(JOBS) --target xray-bench
	./build-bench/bench/xray-bench $(BENCH_ARGS)

deps:
	@./tools/ensure-packages $(PACKAGES)

configure: deps
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j$(JOBS)

# The Qt-free core and its tests once more, under AddressSanitizer and UndefinedBehaviorSanitizer.
asan: deps
	@test -f $(ASAN_BUILD)/CMakeCache.txt || cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug \
	    -DXRAY_CORE_ONLY=ON -DXRAY_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j$(JOBS)

package: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-bench
