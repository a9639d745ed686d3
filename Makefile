# Thin wrapper around CMake.  `make demo` and `make test` are the two set-up
# commands of the README; both work on a fresh machine.
BUILD   ?= build
PREFIX  ?= /usr/local
JOBS    ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all configure demo test install clean

all: configure
	cmake --build $(BUILD) -j $(JOBS)

configure:
	@tests/tools/ensure-packages build
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) -DCMAKE_INSTALL_PREFIX=$(PREFIX)

demo: all
	cd examples && ../$(BUILD)/kv demo.pas && echo "assembly written to examples/demo.asm"

test: all
	@tests/tools/ensure-packages exec
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

install: all
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD)
