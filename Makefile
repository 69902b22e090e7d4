# make        build the programs into build/
# make run    build travik and travik-dump only and start travik on the
#             bundled sample capture
# make test   build and run every test: unit tests and the terminal tests
#             in tmux, the same under AddressSanitizer +
#             UndefinedBehaviorSanitizer, the tests of the reading thread
#             under ThreadSanitizer, and each fuzz target for a fixed
#             number of runs with a fixed seed
# make fuzz   run each fuzz target (or those in FUZZ_TARGETS) for
#             FUZZ_SECONDS (300) with a corpus that grows from run to run
#             in build-fuzz/fuzz_corpus; whole runs take inputs of at most
#             512 bytes (longer ones only add keys), the others 4096
# make bench  build and run the loading, search, post list and terminal-bytes
#             benchmarks
# make install    build both programs in a release build of their own
#                 (build-install, where warnings are not errors) and install
#                 them and their manual pages under $(DESTDIR)$(PREFIX)
#                 (PREFIX=/usr/local unless given)
# make uninstall  remove what make install put there

BUILD  := build
ASAN   := build-asan
FUZZ   := build-fuzz
TSAN   := build-tsan
INSTALL_BUILD ?= build-install
JOBS   ?= $(shell nproc 2>/dev/null || echo 2)
GEN    := $(shell command -v ninja >/dev/null 2>&1 && echo -G Ninja)
SAMPLE := samples/KAVRIN.LOG
FUZZ_SECONDS ?= 300
# Every fuzz target unless told, e.g. make fuzz FUZZ_TARGETS=whole_run_fuzz;
# the targets of TRAVIK_FUZZ_SOURCES in CMakeLists.txt (a test checks it).
FUZZ_TARGETS ?= loader_fuzz name_resolution_fuzz printer_options_fuzz reader_fuzz \
                terminal_keys_fuzz whole_run_fuzz
PREFIX ?= /usr/local
BINDIR  = $(DESTDIR)$(PREFIX)/bin
MAN1DIR = $(DESTDIR)$(PREFIX)/share/man/man1

.PHONY: all run test unit asan fuzz terminal bench install uninstall clean

all: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(GEN) -DCMAKE_BUILD_TYPE=Release -DTRAVIK_WERROR=ON

$(ASAN)/CMakeCache.txt:
	cmake -S . -B $(ASAN) $(GEN) -DCMAKE_BUILD_TYPE=Debug -DTRAVIK_SANITIZE=ON -DTRAVIK_WERROR=ON

$(FUZZ)/CMakeCache.txt:
	CXX=clang++ cmake -S . -B $(FUZZ) $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRAVIK_FUZZ=ON -DTRAVIK_WERROR=ON

$(TSAN)/CMakeCache.txt:
	cmake -S . -B $(TSAN) $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRAVIK_TSAN=ON -DTRAVIK_WERROR=ON

# The build that make install installs from is made as a packager makes
# it: a compiler that warns where ours did not must not stop an install.
$(INSTALL_BUILD)/CMakeCache.txt:
	cmake -S . -B $(INSTALL_BUILD) $(GEN) -DCMAKE_BUILD_TYPE=Release

# Only the two programs: the tests, benchmarks and tools wait for make test
# and make bench, so that a first run starts soon after a fresh clone.
run: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target travik travik-dump
	$(BUILD)/travik $(SAMPLE)

# The unit tests run side by side, each a process of its own, and so do
# the fuzz targets, each with a corpus of its own; the terminal and tool
# scripts run alone (CMakeLists.txt marks them so), as the terminal tests
# keep time in tmux.
test: all $(ASAN)/CMakeCache.txt $(FUZZ)/CMakeCache.txt $(TSAN)/CMakeCache.txt
	cmake --build $(ASAN) -j $(JOBS)
	cmake --build $(FUZZ) -j $(JOBS)
	cmake --build $(TSAN) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN) && ctest --output-on-failure -j $(JOBS)
	cd $(TSAN) && ctest --output-on-failure -j $(JOBS)
	cd $(FUZZ) && ctest --output-on-failure -j $(JOBS)

fuzz: $(FUZZ)/CMakeCache.txt
	cmake --build $(FUZZ) -j $(JOBS)
	@failed=; for name in $(FUZZ_TARGETS); do \
	  binary=$(FUZZ)/$$name; \
	  case $$name in whole_run_fuzz) max_len=512 ;; *) max_len=4096 ;; esac; \
	  echo "== $$name for $(FUZZ_SECONDS) s"; \
	  sh tests/fuzz_run.sh $$binary tests/fuzz_seeds/$$name $(FUZZ)/fuzz_corpus/$$name \
	    -max_total_time=$(FUZZ_SECONDS) -max_len=$$max_len -rss_limit_mb=2048 -timeout=60 \
	    -print_final_stats=1 -artifact_prefix=$(FUZZ)/ || failed="$$failed $$name"; \
	done; \
	if [ -n "$$failed" ]; then echo "fuzz targets that failed:$$failed"; exit 1; fi

bench: all
	bash bench/run_loading_bench.sh
	$(BUILD)/line_match_bench
	$(BUILD)/search_bench
	$(BUILD)/post_list_bench
	bash bench/terminal_bytes.sh

# The install rules are CMake's (see CMakeLists.txt); DESTDIR reaches it
# through the environment.
install: $(INSTALL_BUILD)/CMakeCache.txt
	cmake --build $(INSTALL_BUILD) -j $(JOBS) --target travik travik-dump
	DESTDIR="$(DESTDIR)" cmake --install $(INSTALL_BUILD) --prefix "$(PREFIX)"

uninstall:
	rm -f "$(BINDIR)/travik" "$(BINDIR)/travik-dump" \
	      "$(MAN1DIR)/travik.1" "$(MAN1DIR)/travik-dump.1"

clean:
	rm -rf $(BUILD) $(ASAN) $(FUZZ) $(TSAN) $(INSTALL_BUILD)
