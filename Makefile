# Tintmoor: every target installs what it needs on a fresh Debian 12 machine first.
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 300
CMAKE_GEN := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")

WEB_HOST ?= 127.0.0.1
WEB_PORT ?= 8080

.PHONY: all deps run test bench fuzz resources web web-run web-test clean

all: test

deps:
	@scripts/install-deps.sh

# The desktop game in a real window (headless: build/release/src/tintmoor --headless ...).
run: deps
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DTINTMOOR_BUILD_TESTS=OFF
	cmake --build build/release -j$(JOBS)
	@scripts/run-game.sh build/release/src/tintmoor

# All suites under AddressSanitizer and UndefinedBehaviorSanitizer.
test: deps
	cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTINTMOOR_SANITIZE=ON -DTINTMOOR_BUILD_TESTS=ON
	cmake --build build/test -j$(JOBS)
	cd build/test && ctest --output-on-failure -j$(JOBS) --timeout 600

bench: deps
	cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DTINTMOOR_BUILD_TESTS=OFF -DTINTMOOR_BUILD_BENCH=ON
	cmake --build build/bench -j$(JOBS)
	@scripts/run-benches.sh build/bench

# The browser build into build/web/ (the page, the engine and every resource under hashed
# names, the service worker, the manifest and icons: a folder for any static host), with
# Debian's Emscripten and the SDL2 family built for WebAssembly from Debian's sources. The
# game's code is optimised for size (-Oz): the module is most of a phone's first download.
web: export NODE_PATH := /usr/share/nodejs
web:
	@JOBS=$(JOBS) scripts/install-deps.sh web
	emcmake cmake -S . -B build/web-build -DCMAKE_BUILD_TYPE=Release -DTINTMOOR_BUILD_TESTS=OFF \
	  -DCMAKE_CXX_FLAGS_RELEASE="-Oz -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="-Oz -DNDEBUG" \
	  -DCMAKE_EXE_LINKER_FLAGS_RELEASE=-Oz \
	  -DCMAKE_PREFIX_PATH=$(CURDIR)/build/web-libs/prefix -DCMAKE_FIND_ROOT_PATH=$(CURDIR)/build/web-libs/prefix \
	  -DTINTMOOR_WEB_OUT=$(CURDIR)/build/web
	cmake --build build/web-build -j$(JOBS)

# Serves build/web/ at http://127.0.0.1:8080/ (WEB_HOST=0.0.0.0 for a phone on the network).
web-run: web
	node scripts/web-serve.mjs build/web --host $(WEB_HOST) --port $(WEB_PORT)

# Plays the browser build in Debian's chromium with real touches; screenshots and figures in
# build/web-test/. Where the buttons are comes from the desktop game run headless
# ($TINTMOOR_NATIVE when set, else the test build's, else a release build made here).
web-test: web
	@[ -n "$$TINTMOOR_NATIVE" ] || [ -x build/test/src/tintmoor ] || [ -x build/release/src/tintmoor ] || { \
	  cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DTINTMOOR_BUILD_TESTS=OFF && \
	  cmake --build build/release -j$(JOBS) --target tintmoor; }
	cd tests/web && npm ci --no-audit --no-fund
	node tests/web/play.mjs build/web build/web-test

# libFuzzer targets, each run for FUZZ_SECONDS (not part of CI).
fuzz:
	@scripts/install-deps.sh fuzz
	CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTINTMOOR_BUILD_TESTS=OFF -DTINTMOOR_BUILD_FUZZ=ON
	cmake --build build/fuzz -j$(JOBS)
	@scripts/run-fuzzers.sh build/fuzz $(FUZZ_SECONDS)

# Rebuilds res/ from the generators in tools/ and writes a contact sheet to build/tools/.
resources:
	@scripts/install-deps.sh resources
	cmake -S . -B build/tools -DCMAKE_BUILD_TYPE=Release -DTINTMOOR_BUILD_TESTS=OFF -DTINTMOOR_BUILD_TOOLS=ON
	cmake --build build/tools -j$(JOBS)
	@scripts/make-resources.sh build/tools

clean:
	rm -rf build
