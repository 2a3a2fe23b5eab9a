# The two commands a new machine needs: `make play` and `make test`.
BUILD ?= build
JOBS ?= 2
CMAKE_FLAGS ?=
# The fuzz build (clang, libFuzzer) and the sanitizer build of the tests.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 300
FUZZ_SMOKE_SECONDS ?= 20
# A long run of the file readers' targets, merged into their corpora.
FUZZ_CAMPAIGN_SECONDS ?= 1800
FUZZ_CAMPAIGN_TARGETS ?= stage_file answer_file
# The long random-play soak (default an hour); `make test` plays a short one.
SOAK_SECONDS ?= 3600
ASAN_BUILD ?= build-asan
SANITIZE_FLAGS = -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer

.PHONY: all deps play-deps configure build play test bench packs package clean \
        fuzz-deps fuzz-build fuzz fuzz-smoke fuzz-campaign check-sanitize soak

all: build

# Every package of debian/control's Build-Depends, or (play-deps) those
# without the tests' nocheck mark.
deps:
	@bash scripts/install-deps.sh

play-deps:
	@bash scripts/install-deps.sh nocheck

configure: deps
	cmake -S . -B $(BUILD) -DBUILD_TESTING=ON $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j$(JOBS)

# Only the game, the stage tool and the files beside them: no tests.
play: play-deps
	cmake -S . -B $(BUILD) -DBUILD_TESTING=OFF $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j$(JOBS) --target qor_play_programs
	$(BUILD)/src/app/qorvan2

# Every test, the replay of every fuzz corpus and the package check included.
test: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

# Random play for SOAK_SECONDS at the lowest priority, game after game; prints
# the number of actions played, or the seed and a short failing action list.
soak: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen QOR_SOAK_SECONDS=$(SOAK_SECONDS) \
	  nice -n 19 tests/soak/soak_tests --gtest_filter='RandomPlaySoak.*'

bench: build
	@for b in $(BUILD)/bench/*/bench_*; do \
	  [ -x "$$b" ] || continue; echo "== $$b"; "$$b" || exit 1; \
	done

packs: build
	cmake --build $(BUILD) --target packs

# The Debian package (debian/, dpkg-buildpackage, no tests), written into
# $(BUILD)/.
package: play-deps
	JOBS=$(JOBS) bash scripts/build-package.sh $(BUILD)

fuzz-deps:
	@bash scripts/install-deps.sh fuzz

fuzz-build: fuzz-deps
	cmake -S . -B $(FUZZ_BUILD) -DQOR_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(FUZZ_BUILD) -j$(JOBS) --target qor_fuzz_targets

# Each fuzz target for FUZZ_SECONDS (default 5 minutes each).
fuzz: fuzz-build
	bash scripts/run-fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# Each fuzz target for FUZZ_SMOKE_SECONDS (20 by default): after `make test`
# in .ci/run.
fuzz-smoke: fuzz-build
	bash scripts/run-fuzz.sh $(FUZZ_BUILD) $(FUZZ_SMOKE_SECONDS)

# FUZZ_CAMPAIGN_SECONDS per target, one after the other at the lowest
# priority; the inputs that add coverage are merged into tests/fuzz/corpus.
fuzz-campaign: fuzz-build
	bash scripts/fuzz-campaign.sh $(FUZZ_BUILD) $(FUZZ_CAMPAIGN_SECONDS) $(FUZZ_CAMPAIGN_TARGETS)

# The whole test suite, GUI tests included, with address and undefined-
# behaviour checks (gcc).  Leak suppressions, each with its reason, are in
# tests/sanitize/lsan.supp.
check-sanitize: deps
	cmake -S . -B $(ASAN_BUILD) -DBUILD_TESTING=ON -DQOR_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_CXX_FLAGS="$(SANITIZE_FLAGS)" -DCMAKE_EXE_LINKER_FLAGS="$(SANITIZE_FLAGS)" \
	  -DCMAKE_SHARED_LINKER_FLAGS="$(SANITIZE_FLAGS)"
	cmake --build $(ASAN_BUILD) -j$(JOBS)
	cd $(ASAN_BUILD) && \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitize/lsan.supp:print_suppressions=0 \
	  ctest --output-on-failure -j$(JOBS)

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD) $(ASAN_BUILD)
