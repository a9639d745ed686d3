# Thin wrapper around CMake.  `make demo` and `make test` are the two set-up
# commands of the README; both work on a fresh machine.
#
# `make test` is the whole check, the one CI runs: the suite in $(BUILD),
# then the same suite in $(SANBUILD), a second build with AddressSanitizer,
# LeakSanitizer and UndefinedBehaviorSanitizer (-DKV_SANITIZE=ON).  The two
# halves are also targets of their own: `make test-plain`, `make
# test-sanitize`.
#
# `make fuzz` builds the two libFuzzer targets of tests/fuzz in $(FUZZBUILD)
# with clang ($(FUZZCXX)); they are not part of `make test`
# (tests/fuzz/README.md tells how to run them).
#
# `make bench` runs the benchmarks of bench/ (bench/README.md): kv against
# gcc for m68k on three programs (installing gcc-m68k-linux-gnu when it is
# missing), then the executed-instruction counts of the execution tests'
# sieve, bubble sort and Fibonacci.  Not part of `make test`.
#
# Both build directories are configured with -DKV_WERROR=$(WERROR), ON by
# default: every warning is an error, in `make`, `make test` and CI alike.
# `make WERROR=OFF ...` builds with the warnings reported only.
BUILD    ?= build
SANBUILD ?= build-san
FUZZBUILD ?= build-fuzz
FUZZCXX  ?= $(shell command -v clang++-14 || command -v clang++ || echo clang++)
PREFIX   ?= /usr/local
JOBS     ?= $(shell nproc 2>/dev/null || echo 2)
WERROR   ?= ON

# $(call configure-dir,DIR,CMAKE-ARGS) configures DIR on first use, and again
# when its KV_WERROR is not $(WERROR) (a directory configured before, or
# with another setting).
define configure-dir
	@test -f $(1)/CMakeCache.txt || cmake -S . -B $(1) $(2) -DKV_WERROR=$(WERROR)
	@grep -qx 'KV_WERROR:BOOL=$(WERROR)' $(1)/CMakeCache.txt || cmake -S . -B $(1) -DKV_WERROR=$(WERROR)
endef

.PHONY: all configure demo bench bench-compile test test-plain test-sanitize sanitize configure-sanitize fuzz install clean

all: configure
	cmake --build $(BUILD) -j $(JOBS)

configure:
	@tools/ensure-packages build
	$(call configure-dir,$(BUILD),-DCMAKE_INSTALL_PREFIX=$(PREFIX))

# The demo runs kv as a user would, without KESTROVA, but with a data
# directory inside the build tree: kv makes its compiler directory there on
# first use, and neither home/ nor the user's own data directory is touched.
# The directory is made afresh each time, so it holds the shipped units of
# this checkout.  Then kv-run compiles examples/hello.pas the same way and
# runs it under qemu (the packages of the execution tests).
demo: all
	rm -rf $(BUILD)/demo-data
	cd examples && env -u KESTROVA XDG_DATA_HOME=$(abspath $(BUILD))/demo-data ../$(BUILD)/kv demo.pas \
	  && echo "assembly written to examples/demo.asm"
	@tools/ensure-packages exec
	cd examples && env -u KESTROVA XDG_DATA_HOME=$(abspath $(BUILD))/demo-data ../$(BUILD)/kv-run hello.pas

test: test-plain test-sanitize

test-plain: all
	@tools/ensure-packages exec
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

sanitize: configure-sanitize
	cmake --build $(SANBUILD) -j $(JOBS)

configure-sanitize:
	@tools/ensure-packages build
	$(call configure-dir,$(SANBUILD),-DKV_SANITIZE=ON)

test-sanitize: sanitize
	@tools/ensure-packages exec
	cd $(SANBUILD) && ctest --output-on-failure -j $(JOBS)

fuzz:
	@tools/ensure-packages fuzz
	$(call configure-dir,$(FUZZBUILD),-DKV_FUZZ=ON -DCMAKE_CXX_COMPILER=$(FUZZCXX))
	cmake --build $(FUZZBUILD) -j $(JOBS) --target fuzz

# `make bench` runs the code benchmark (kv against gcc, bench/versus_gcc.cpp)
# and the executed-instruction counts of the sample programs, then the
# compile benchmark.  Neither is a test.
bench: all
	@tools/ensure-packages bench
	cmake --build $(BUILD) -j $(JOBS) --target kv_gcc_bench kv_exec_bench
	$(BUILD)/kv_gcc_bench
	@echo
	$(BUILD)/kv_exec_bench
	@echo
	$(MAKE) --no-print-directory bench-compile

# `make bench-compile` compiles generated programs of 10^3 to 10^6 lines
# with kv and with `fpc -s -O- -Mtp` and prints lines per second and peak
# memory of both (bench/compile_vs_fpc.cpp).
bench-compile: all
	@tools/ensure-packages bench-compile
	$(BUILD)/kv_compile_vs_fpc

install: all
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD) $(SANBUILD) $(FUZZBUILD)
