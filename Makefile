# The two set-up commands: `make play` and `make test`.
JOBS ?= $(shell nproc)
BIN := build/release/nebula-fleet

.PHONY: deps build play test sanitize bench clean fuzz soak

deps:
	@scripts/install-deps

# The program and its assets only; tests and benchmarks build with `make test` and `make bench`.
build: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target nebula-fleet

play: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display found. Run the game headless instead, for example:"; \
	  echo "  $(BIN) --headless --seconds 30"; \
	  echo "  $(BIN) --screenshot out.png --seconds 1"; \
	else \
	  $(BIN); \
	fi

test: deps
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug -j $(JOBS)
	@ctest --preset debug -j $(JOBS)

sanitize: deps
	@cmake --preset sanitize >/dev/null
	@cmake --build --preset sanitize -j $(JOBS)
	@ctest --preset sanitize -j $(JOBS)

bench: build
	@cmake --build --preset release -j $(JOBS) --target nf_bench
	@build/release/bench/nf_bench --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
	  --benchmark_report_aggregates_only=true

clean:
	@rm -rf build

# libFuzzer harnesses (clang, address and undefined-behaviour sanitizers), each run for
# FUZZ_SECONDS from its seeds in fuzz/corpus; findings land in build/fuzz/findings.
FUZZ_SECONDS ?= 60
fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@scripts/fuzz $(FUZZ_SECONDS)

# Many hundreds of kills during saves, then a long autoplay under the sanitizers
# (SOAK_KILLS, SOAK_SECONDS).
soak: deps
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug -j $(JOBS)
	@cmake --preset sanitize >/dev/null
	@cmake --build --preset sanitize -j $(JOBS)
	@scripts/soak

# The browser build: build/web/ holds the page (index.html, loader, wasm, packed assets).
# The pictures and sounds come from the native generators (the release build's assets).
WEB_LIBS_CACHE ?= build/web-libs
.PHONY: web web-test
web: deps
	@scripts/web/install-deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target nf_assets
	@JOBS=$(JOBS) scripts/web/pack-assets build/release/assets build/web-assets /usr/share/fonts/truetype/dejavu build/web-fonts
	@prefix=$$(JOBS=$(JOBS) scripts/web/build-libs $(WEB_LIBS_CACHE)) && \
	  if [ "$$(cat build/web-build/libs-prefix 2>/dev/null)" != "$$prefix" ]; then \
	    rm -f build/web-build/CMakeCache.txt; mkdir -p build/web-build; echo "$$prefix" > build/web-build/libs-prefix; \
	  fi && \
	  NODE_PATH=/usr/share/nodejs cmake --preset web -DCMAKE_PREFIX_PATH=$$prefix -DCMAKE_FIND_ROOT_PATH=$$prefix >/dev/null && \
	  NODE_PATH=/usr/share/nodejs cmake --build --preset web -j $(JOBS)

web-test: web
	@scripts/web/run-test
