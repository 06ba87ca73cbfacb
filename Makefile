# The two commands of the README: `make run` and `make test` (plus `make bench` and `make fuzz`).
# Each one installs the Debian packages it needs when they are missing, configures (Ninja) and builds
# what it needs: `make run` only the program, `make test` everything.

BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
ARGS       ?=

# Everything the build, the tests and the end-to-end run need on a fresh Debian 12.
PACKAGES = cmake ninja-build g++ make pkg-config qt6-base-dev libgl-dev libgtest-dev libgmock-dev \
           libbenchmark-dev fonts-liberation xvfb xauth imagemagick \
           procps desktop-file-utils appstream dpkg-dev file libx11-dev \
           at-spi2-core dbus-daemon dbus-bin python3 python3-pyatspi python3-xlib

# Only `make fuzz` needs these: Debian's clang and its libFuzzer and sanitizer runtimes.
FUZZ_PACKAGES = clang libclang-rt-14-dev
FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS  = canvas readout plots svg

.PHONY: run test bench deps configure build asan clean package fuzz

# With nothing changed, `make run` starts no process but ninja's up-to-date check and the program: the
# package check and the configuration are skipped while the build folder is a Ninja folder configured
# with this very package list (a stamp that make reads itself).
PACKAGES_STAMP = $(BUILD)/.packages
ifeq ($(strip $(file <$(PACKAGES_STAMP))),$(strip $(PACKAGES)))
RUN_NEEDS = $(if $(wildcard $(BUILD)/build.ninja),,configure)
else
RUN_NEEDS = configure
endif

run: $(RUN_NEEDS)
	@cd $(BUILD) && ninja --quiet xray-spectra
	./$(BUILD)/src/app/xray-spectra $(ARGS)

test: build asan
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j$(JOBS)

bench: deps
	@./tools/configure-build build-bench -DCMAKE_BUILD_TYPE=Release -DXRAY_BENCHMARKS=ON
	cmake --build build-bench -j$(JOBS) --target xray-bench
	./build-bench/bench/xray-bench $(BENCH_ARGS)

deps:
	@./tools/ensure-packages $(PACKAGES)

configure: deps
	@./tools/configure-build $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	@echo '$(strip $(PACKAGES))' > $(PACKAGES_STAMP)

build: configure
	cmake --build $(BUILD) -j$(JOBS)

# The Qt-free core and its tests once more, under AddressSanitizer and UndefinedBehaviorSanitizer.
asan: deps
	@./tools/configure-build $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DXRAY_CORE_ONLY=ON -DXRAY_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j$(JOBS)

# Each fuzz target for FUZZ_SECONDS under AddressSanitizer and UndefinedBehaviorSanitizer, starting from
# the stored regression inputs; new inputs go to $(FUZZ_BUILD)/corpus, a failing one to
# $(FUZZ_BUILD)/artifacts (add it to tests/fuzz/regressions/<target> once it is mended).
fuzz:
	@./tools/ensure-packages cmake ninja-build make libgtest-dev $(FUZZ_PACKAGES)
	@CC=clang CXX=clang++ ./tools/configure-build $(FUZZ_BUILD) \
	    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DXRAY_CORE_ONLY=ON -DXRAY_SANITIZE=ON -DXRAY_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j$(JOBS) $(addprefix --target fuzz_,$(FUZZ_TARGETS))
	@for t in $(FUZZ_TARGETS); do \
	    mkdir -p $(FUZZ_BUILD)/corpus/$$t $(FUZZ_BUILD)/artifacts; \
	    echo "fuzz_$$t: $(FUZZ_SECONDS) s"; \
	    ./$(FUZZ_BUILD)/tests/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -timeout=20 -rss_limit_mb=2048 \
	        -print_final_stats=1 -artifact_prefix=$(FUZZ_BUILD)/artifacts/$$t- \
	        $(FUZZ_BUILD)/corpus/$$t tests/fuzz/regressions/$$t || exit 1; \
	done

package: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-bench $(FUZZ_BUILD)
