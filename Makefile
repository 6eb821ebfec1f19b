# The two commands of a fresh machine:
#   make play   installs what is missing, builds and starts the game
#   make test   installs what is missing, builds and runs every test (also with sanitizers)
# `make bake` writes the minimap files and the content's edit-time values after a course changes,
# and `make fuzz` runs the loaders' fuzz targets (FUZZ_SECONDS=600 make fuzz runs longer).
JOBS ?= $(shell nproc)
# Where `make install` puts the game.
PREFIX ?= /usr/local
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= fuzz-build
# How long `make fuzz` runs each fuzz target, in seconds.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS = save_file settings_file language_file scene_file template_file input_script
# The largest input a fuzz target is given, in bytes (large files and deep nesting included).
FUZZ_MAX_LEN ?= 1048576

.PHONY: play test setup build install test-release test-sanitize bench bench-frames bench-startup fuzz bake clean

setup:
	bash scripts/setup.sh

# Developer and CI builds treat warnings as errors; a plain cmake build does not.
build: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DCOMETSHOT_WERROR=ON
	cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/app/cometshot

# The stripped executable in $(PREFIX)/bin, the content in $(PREFIX)/share/cometshot, a desktop
# entry and an icon.
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

test-release: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-sanitize: setup
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCOMETSHOT_WERROR=ON -DCOMETSHOT_SANITIZE=ON \
		-DCOMETSHOT_BENCHMARKS=OFF
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j $(JOBS)

test: test-release test-sanitize

bench: build
	@for b in $(BUILD)/benchmarks/*_benchmark; do echo "== $$b"; $$b; done

# Writes the minimap files from the course scenes and the content's edit-time values (wall
# colours, range rings, numbers) back into it; CI fails while they are out of date.
bake: build
	./$(BUILD)/tools/bake/bake

# Every course played to its clear by its committed script, headless and in a window under
# Xvfb: frame times (p50/p99/max) and peak memory per course.
bench-frames: build
	bash scripts/setup.sh bench
	python3 benchmarks/bench_frames.py --build $(BUILD)

# Warm start-up to the first interactive frame in a window under Xvfb, side by side with
# neverball (installed from Debian for it) to its first menu frame on screen.
bench-startup: build
	bash scripts/setup.sh startup
	python3 benchmarks/bench_startup.py --build $(BUILD)

# Builds the loaders' fuzz targets with clang and runs each for FUZZ_SECONDS; new inputs
# gather in $(FUZZ_BUILD)/corpus, crashing ones are written to $(FUZZ_BUILD)/. The content
# targets read the sounds the game's build makes, so the game is built first.
fuzz: build
	cmake -S fuzz -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCOMETSHOT_WERROR=ON \
		-DCOMETSHOT_GENERATED_CONTENT_DIR=$(abspath $(BUILD))/content
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@for t in $(FUZZ_TARGETS); do \
		echo "== $$t for $(FUZZ_SECONDS) s"; \
		mkdir -p $(FUZZ_BUILD)/corpus/$$t; \
		./$(FUZZ_BUILD)/$${t}_fuzzer -max_total_time=$(FUZZ_SECONDS) -max_len=$(FUZZ_MAX_LEN) -print_final_stats=1 \
			-artifact_prefix=$(FUZZ_BUILD)/$$t- $(FUZZ_BUILD)/corpus/$$t fuzz/corpus/$$t || exit 1; \
	done

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)
