# Thin wrapper around CMake/Ninja. `make run` and `make test` do all set-up on a fresh Debian machine.
BUILD      ?= build
FUZZ_BUILD ?= build-fuzz
BUILD_TYPE ?= RelWithDebInfo
JOBS       ?= $(shell nproc)
# CI builds treat warnings as errors.
WERROR     := $(if $(CI),ON,OFF)
FUZZ_SECONDS ?= 5

.PHONY: all deps configure build run test fuzz fuzz-long bench clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DFEROLIN_WERROR=$(WERROR) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@scripts/run-ferolin $(BUILD)

# Fuzzers first (short bounded runs), then the whole suite; CTest's summary closes the output.
test: build fuzz
	@cd $(BUILD) && xvfb-run -a -s "-screen 0 1600x1200x24" ctest --output-on-failure -j $(JOBS)

fuzz: deps
	@cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DFEROLIN_FUZZ_ONLY=ON >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@scripts/run-fuzzers $(FUZZ_BUILD) $(FUZZ_SECONDS)

# A longer fuzz run by hand: make fuzz-long FUZZ_SECONDS=600
fuzz-long: FUZZ_SECONDS=300
fuzz-long: fuzz

# Every benchmark executable (not the build's autogen folders beside them), each with a display
# of its own; the target fails when one of them fails.
bench: build
	@status=0; for b in $(BUILD)/bench/bench_*; do \
	  if [ -f "$$b" ] && [ -x "$$b" ]; then \
	    echo "== $$(basename "$$b")"; xvfb-run -a "$$b" || status=1; \
	  fi; \
	done; exit $$status

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD)
