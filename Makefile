# Thin wrapper around CMake.  `make demo` and `make test` are the two set-up
# commands of the README; both work on a fresh machine.
#
# `make test` is the whole check, the one CI runs: the suite in $(BUILD),
# then the same suite in $(SANBUILD), a second build with AddressSanitizer,
# LeakSanitizer and UndefinedBehaviorSanitizer (-DKV_SANITIZE=ON).  The two
# halves are also targets of their own: `make test-plain`, `make
# test-sanitize`.
BUILD    ?= build
SANBUILD ?= build-san
PREFIX   ?= /usr/local
JOBS     ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all configure demo test test-plain test-sanitize sanitize configure-sanitize install clean

all: configure
	cmake --build $(BUILD) -j $(JOBS)

configure:
	@tests/tools/ensure-packages build
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) -DCMAKE_INSTALL_PREFIX=$(PREFIX)

# The demo runs kv as a user would, without KESTROVA, but with a data
# directory inside the build tree: kv makes its compiler directory there on
# first use, and neither home/ nor the user's own data directory is touched.
demo: all
	cd examples && env -u KESTROVA XDG_DATA_HOME=$(abspath $(BUILD))/demo-data ../$(BUILD)/kv demo.pas \
	  && echo "assembly written to examples/demo.asm"

test: test-plain test-sanitize

test-plain: all
	@tests/tools/ensure-packages exec
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

sanitize: configure-sanitize
	cmake --build $(SANBUILD) -j $(JOBS)

configure-sanitize:
	@tests/tools/ensure-packages build
	@test -f $(SANBUILD)/CMakeCache.txt || cmake -S . -B $(SANBUILD) -DKV_SANITIZE=ON

test-sanitize: sanitize
	@tests/tools/ensure-packages exec
	cd $(SANBUILD) && ctest --output-on-failure -j $(JOBS)

install: all
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD) $(SANBUILD)
