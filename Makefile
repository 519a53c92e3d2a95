# Quick start: `make demo` runs the converter on the bundled example data,
# `make test` runs every test. Both install missing Debian packages when run as root.
BUILD ?= build
CMAKE_FLAGS ?=

.PHONY: all build deps demo test bench fuzz clean

all: build

deps:
	@scripts/ensure-deps.sh

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)

build: $(BUILD)/build.ninja
	cmake --build $(BUILD)

demo: build
	@scripts/demo.sh $(BUILD)

bench: build
	$(BUILD)/bench/quarn_bench $(BUILD)/utilities/quarn/quarn $(BUILD)/bench-tree

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j2

clean:
	rm -rf $(BUILD)
