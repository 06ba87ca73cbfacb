# The two commands of the README: `make run` and `make test` (plus `make bench`, `make fuzz`, `make web`,
# `make bench-web` and `make package`).
# Each one installs the Debian packages it needs when they are missing, configures (Ninja) and builds
# what it needs: `make run` only the program, `make test` everything.

BUILD      ?= build
ASAN_BUILD ?= build-asan
WEB_BUILD  ?= build-wasm
WEB_SITE   ?= build-web
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
ARGS       ?=

# Everything the build, the tests and the end-to-end run need on a fresh Debian 12 (libxml2-utils: xmllint,
# which checks the learning-system package's manifest).
PACKAGES = cmake ninja-build g++ make pkg-config qt6-base-dev qt6-multimedia-dev libgl-dev libgtest-dev libgmock-dev \
           libbenchmark-dev nlohmann-json3-dev fonts-liberation xvfb xauth imagemagick \
           procps desktop-file-utils appstream dpkg-dev file libx11-dev \
           at-spi2-core dbus-daemon dbus-bin python3 python3-pyatspi python3-xlib lintian libxml2-utils \
           poppler-utils

# Only `make fuzz` needs these: Debian's clang and its libFuzzer and sanitizer runtimes.
FUZZ_PACKAGES = clang libclang-rt-14-dev
FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS  = canvas readout plots svg

# The web page: Debian's emscripten (3.1.6), the acorn module its optimiser loads, and the browsers of the
# page's tests (Chromium, Firefox ESR, and WebKitGTK's WebDriver under a virtual X server with xauth).
# The learning-system package is zipped with Python's zipfile (python3, above). Node and npm come from
# Debian only where they are missing: a machine with its own Node (and npm) keeps it, since Debian's npm
# would conflict with it.
WEB_PACKAGES = emscripten node-acorn chromium firefox-esr webkit2gtk-driver xvfb xauth
# Emscripten 3.1.6's optimiser finds acorn among Debian's Node modules.
WEB_ENV = NODE_PATH=/usr/share/nodejs

.PHONY: run test bench bench-web deps configure build asan clean package fuzz web web-deps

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

# The web tests are switched on in $(BUILD) once (configure-build reconfigures only when an option changed).
test: build asan web
	@./tools/configure-build $(BUILD) -DXRAY_WEB_TESTS=ON -DXRAY_WEB_SITE=$(CURDIR)/$(WEB_SITE) \
	    -DXRAY_WEB_TEST_MODULES=$(CURDIR)/$(WEB_BUILD)/web
	cmake --build $(BUILD) -j$(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j$(JOBS)

bench: deps
	@./tools/configure-build build-bench -DCMAKE_BUILD_TYPE=Release -DXRAY_BENCHMARKS=ON
	cmake --build build-bench -j$(JOBS) --target xray-bench
	./build-bench/benchmarks/xray-bench $(BENCH_ARGS)

# The four plots in WebAssembly, in headless Chromium and under Node, beside the same plots native (a
# core-only release build of the Google Benchmark program), measured in turns; it fails when a ratio is
# over its goal by more than the noise margin (web/benchmarks/plots.mjs). Then the page's own answers in
# Chromium with the CPU throttled 1×, 4× and 6× (web/benchmarks/page.mjs: load → first window, a plot and a
# cursor move → next frame), each against its goal, reported only. Not part of `make test`: on this
# shared 2-core machine the figures move too much under other builds' load to gate a test run.
bench-web: web
	@./tools/configure-build build-bench-core -DCMAKE_BUILD_TYPE=Release -DXRAY_CORE_ONLY=ON \
	    -DXRAY_BENCHMARKS=ON -DBUILD_TESTING=OFF
	cmake --build build-bench-core -j$(JOBS) --target xray-bench
	node web/benchmarks/plots.mjs $(WEB_BUILD)/web build-bench-core/benchmarks/xray-bench; status=$$?; \
	    node web/benchmarks/page.mjs $(WEB_SITE) && exit $$status

deps:
	@./tools/ensure-packages $(PACKAGES)

configure: deps
	@./tools/configure-build $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	@echo '$(strip $(PACKAGES))' > $(PACKAGES_STAMP)

build: configure
	cmake --build $(BUILD) -j$(JOBS)

# The Qt-free layers (the core, the models, xray-plot's options) and their tests once more, under
# AddressSanitizer and UndefinedBehaviorSanitizer.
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

# The web page: the core compiled to WebAssembly by emscripten in $(WEB_BUILD), the static site in
# $(WEB_SITE) (index.html, the page's scripts, the module's .js and .wasm, the one-file edition, and the
# SCORM package for learning systems, xray-spectra-scorm.zip).
# Debian's emscripten uses its own prebuilt, read-only system libraries, so any user can build without
# writing to the system.
web: web-deps web/node_modules/.package-lock.json
	@$(WEB_ENV) emcmake ./tools/configure-build $(WEB_BUILD) -DXRAY_WEB=ON \
	    -DCMAKE_BUILD_TYPE=Release -DXRAY_WEB_SITE=$(CURDIR)/$(WEB_SITE) >/dev/null
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j$(JOBS)

web-deps: deps
	@./tools/ensure-packages $(WEB_PACKAGES)
	@command -v node >/dev/null || ./tools/ensure-packages nodejs
	@command -v npm >/dev/null || ./tools/ensure-packages npm

# The npm packages of the page's build and tests, exactly as locked: esbuild, which bundles the one-file
# edition (its binary comes in its locked platform package), playwright-core, which drives Debian's
# Chromium, and puppeteer-core, which drives Debian's Firefox ESR; axe-core audits the page, and
# scorm-again is the learning system's run-time in the SCORM package's test; typescript's tsc checks the
# page's scripts against the module's declaration (web.types). No install script runs, so
# nothing is downloaded beyond the locked packages (no browser either).
web/node_modules/.package-lock.json: web/package.json web/package-lock.json
	cd web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --ignore-scripts
	@touch $@

# The Debian package. It carries the web build's one-file page (share/xray-spectra/xray-spectra.html)
# when `make web` has written it; the desktop package alone needs no emscripten.
package: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-bench build-bench-core $(FUZZ_BUILD) $(WEB_BUILD) $(WEB_SITE)
