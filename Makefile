# make        build the programs into build/
# make run    build and start travik on the bundled sample capture
# make test   build and run every test: unit tests, the same under
#             AddressSanitizer + UndefinedBehaviorSanitizer, a short fuzz
#             run, and the terminal tests in tmux
# make bench  build and run the loading and terminal-bytes benchmarks

BUILD  := build
ASAN   := build-asan
FUZZ   := build-fuzz
JOBS   ?= $(shell nproc 2>/dev/null || echo 2)
GEN    := $(shell command -v ninja >/dev/null 2>&1 && echo -G Ninja)
SAMPLE := samples/KAVRIN.LOG

.PHONY: all run test unit asan fuzz terminal bench clean

all: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(GEN) -DCMAKE_BUILD_TYPE=Release

$(ASAN)/CMakeCache.txt:
	cmake -S . -B $(ASAN) $(GEN) -DCMAKE_BUILD_TYPE=Debug -DTRAVIK_SANITIZE=ON

$(FUZZ)/CMakeCache.txt:
	CXX=clang++ cmake -S . -B $(FUZZ) $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRAVIK_FUZZ=ON

run: all
	$(BUILD)/travik $(SAMPLE)

test: all $(ASAN)/CMakeCache.txt $(FUZZ)/CMakeCache.txt
	cmake --build $(ASAN) -j $(JOBS) --target travik_tests
	cmake --build $(FUZZ) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure
	cd $(ASAN) && ctest --output-on-failure
	cd $(FUZZ) && ctest --output-on-failure

bench: all
	bash bench/run_loading_bench.sh
	bash bench/terminal_bytes.sh

clean:
	rm -rf $(BUILD) $(ASAN) $(FUZZ)
