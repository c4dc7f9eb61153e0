# Thin wrapper around CMake/Ninja. `make run` and `make test` do all set-up on a fresh Debian machine.
BUILD      ?= build
FUZZ_BUILD ?= build-fuzz
SAN_BUILD  ?= build-sanitize
BUILD_TYPE ?= RelWithDebInfo
JOBS       ?= $(shell nproc)
# CI builds treat warnings as errors.
WERROR     := $(if $(CI),ON,OFF)
FUZZ_SECONDS ?= 5

# `make install` installs the programs as a Linux desktop expects (README, "Install"); PREFIX and
# DESTDIR as usual.
PREFIX     ?= /usr/local
DESTDIR    ?=

.PHONY: all deps configure build run test fuzz fuzz-long bench sanitize install package clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DFEROLIN_WERROR=$(WERROR) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@scripts/run-ferolin $(BUILD)

install: build
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# A Debian package of both programs (CPack), written into $(BUILD)/.
package: build
	@cd $(BUILD) && cpack -G DEB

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

# The whole project built with clang's address and undefined-behaviour sanitizers, then the whole
# suite. Slow; not part of `make test`. Qt is not instrumented: scripts/lsan.supp silences leaks
# that lie wholly in third-party libraries. LeakSanitizer needs intercept_tls_get_addr=0 on this
# glibc. The options are exported for the build too, since the build runs kestrin for the bundled
# libraries. Warnings stay warnings here: clang warns where gcc does not; the gcc build keeps -Werror.
SAN_FLAGS := -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer
sanitize: export ASAN_OPTIONS = intercept_tls_get_addr=0:detect_leaks=1
sanitize: export UBSAN_OPTIONS = print_stacktrace=1:halt_on_error=1
sanitize: export LSAN_OPTIONS = suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0
sanitize: deps
	@cmake -S . -B $(SAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DFEROLIN_WERROR=OFF \
	  $(if $(shell command -v ccache),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache) \
	  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
	  -DCMAKE_CXX_FLAGS="$(SAN_FLAGS)" -DCMAKE_EXE_LINKER_FLAGS="$(SAN_FLAGS)" \
	  -DCMAKE_SHARED_LINKER_FLAGS="$(SAN_FLAGS)" >/dev/null
	@cmake --build $(SAN_BUILD) -j $(JOBS)
	@cd $(SAN_BUILD) && xvfb-run -a -s "-screen 0 1600x1200x24" ctest --output-on-failure -j $(JOBS) -LE gl
	@# libGL loads and unloads Mesa's driver: what the driver leaves is reported from a module that is
	@# gone by then, which no suppression can name. The GL tests run with every check but the leak check.
	@cd $(SAN_BUILD) && ASAN_OPTIONS=$(ASAN_OPTIONS):detect_leaks=0 xvfb-run -a -s "-screen 0 1600x1200x24" \
	  ctest --output-on-failure -j $(JOBS) -L gl

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD) $(SAN_BUILD)
