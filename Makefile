# Quick start: `make demo` runs the converter on the bundled example data,
# `make test` runs every test. Both install missing Debian packages when run as root.
# `make fuzz` builds the fuzz targets with clang in $(FUZZ_BUILD) and runs each for
# FUZZ_SECONDS seconds (FUZZ_SECONDS=30 make fuzz).
BUILD ?= build
CMAKE_FLAGS ?=
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 300

.PHONY: all build deps demo test bench fuzz clean

all: build

deps:
	@scripts/ensure-deps.sh

# Release at -O2: as fast as -O3 for this code, and quicker to compile.
$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" $(CMAKE_FLAGS)

build: $(BUILD)/build.ninja
	cmake --build $(BUILD)

# The demo builds what `cmake --install $(BUILD)` installs (the six programs and the
# library), not the tests, so that an install works after it.
demo: $(BUILD)/build.ninja
	cmake --build $(BUILD) --target tarnvale_installed
	@scripts/demo.sh $(BUILD)

# met-grid's bench sets its peers beside it (bench/peers/*.py) where Debian's python3-scipy
# and python3-gdal are installed, and skips them with a note where not.
bench: build
	@scripts/ensure-deps.sh python3-numpy python3-scipy python3-gdal || \
	  echo "met-grid's bench will skip the peers whose Python modules are missing."
	$(BUILD)/bench/quarn_bench $(BUILD)/utilities/quarn/quarn $(BUILD)/bench-tree
	$(BUILD)/bench/met_grid_bench $(BUILD)/utilities/met-grid/met-grid $(BUILD)/bench-grid

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j2

fuzz:
	FUZZ_SECONDS=$(FUZZ_SECONDS) scripts/fuzz.sh $(FUZZ_BUILD)

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD)
