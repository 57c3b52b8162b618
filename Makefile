# The two commands of the README: `make run` and `make test`.
# Each first installs the Debian packages it needs (a no-op once they are there).

JOBS ?= $(shell nproc)

.PHONY: all deps run check test format-check test-ci test-asan test-fuzz test-windows fuzz fuzz-build soak soak-windows bench package format

all: run

deps:
	@scripts/install-deps

run: deps
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev -j $(JOBS)
	@scripts/run-dovrina build/dev

# The everyday loop while changing code, under a minute once built: the format check, then the
# core and the form (every rule and handler, no toolkit) built and tested. `make test` runs it all.
check: deps format-check
	@cmake --preset dev >/dev/null
	cmake --build --preset dev -j $(JOBS) --target core_tests form_tests list_tests
	ctest --preset dev -L '^(core|form|list)$$' -j $(JOBS)

# The format check first: it takes a second, the builds take minutes.
test: deps format-check test-ci test-asan test-fuzz test-windows

# Fails, naming the files, where a C++ file differs from .clang-format; `make format` fixes them.
format-check: deps
	@scripts/format --check

# Random use draws a new seed on every run, printed first; a failure prints the command that
# replays it. DOVRINA_SEED=N replays one run for all three passes.
new_seed = $${DOVRINA_SEED:-$$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')}

test-ci:
	cmake --preset ci
	cmake --build --preset ci -j $(JOBS)
	@seed=$(new_seed); echo "test-ci: random use with seed $$seed"; DOVRINA_SEED=$$seed ctest --preset ci -j $(JOBS)

test-asan:
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	@seed=$(new_seed); echo "test-asan: random use with seed $$seed"; DOVRINA_SEED=$$seed ctest --preset asan -j $(JOBS)

# The Windows build (mingw-w64), its tests run under Wine in the build's own prefix, on one private
# display and one Wine session for the whole pass (the end-to-end checks start fresh ones of their own).
test-windows:
	cmake --preset windows
	cmake --build --preset windows -j $(JOBS)
	@seed=$(new_seed); echo "test-windows: random use with seed $$seed"; \
	    DOVRINA_SEED=$$seed scripts/on-private-display build/windows/wine-run --session \
	        ctest --preset windows -j $(JOBS)

# Fuzzing (fuzz/README.md): the core under clang's libFuzzer with ASan and UBSan, each target for
# FUZZ_SECONDS. make test runs each briefly, so that a property broken on the seeds or on what a
# short search reaches fails CI.
FUZZ_BUILD ?= build/fuzz
FUZZ_SECONDS ?= 300
FUZZ_TEST_SECONDS ?= 20
FUZZ_TARGETS ?=

fuzz-build:
	cmake -S fuzz -B $(FUZZ_BUILD) -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

fuzz: deps fuzz-build
	fuzz/run $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

test-fuzz: fuzz-build
	fuzz/run $(FUZZ_BUILD) $(FUZZ_TEST_SECONDS) $(FUZZ_TARGETS)

# A long random use of the real window (ASan build): SOAK_EVENTS events, SEED=N replays a run. It goes
# on after a failure and ends with its figures: events, crashes, longest freeze, memory at start and end.
SOAK_EVENTS ?= 10000

soak: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS) --target Dovrina report_oracle
	DOVRINA_SEED=$(SEED) bash tests/e2e/random_use_e2e.sh build/asan/src/dovrina \
	    build/asan/tests/e2e/report_oracle $(SOAK_EVENTS) --soak

# The same for the Windows program under Wine, with the settings of its CTest run: it ends with
# events, crashes, failures, the longest answer and memory at start and end.
soak-windows: deps
	cmake --preset windows
	cmake --build --preset windows -j $(JOBS) --target Dovrina report_oracle clip_mark
	DOVRINA_SEED=$(SEED) build/windows/tests/e2e/windows/random_use $(SOAK_EVENTS) --soak

# Benchmarks (bench/README.md): the core, a keystroke's cascade, start-up; then the Windows
# program's keystroke and start-up under Wine (timed by the ci build's map_watch). The presets leave
# the benchmarks out; here each configure puts them in, and the presets' next one leaves them out again.
bench: deps
	@cmake --preset ci -DDOVRINA_BENCHMARKS=ON >/dev/null
	@cmake --build --preset ci -j $(JOBS) --target dovrina_bench keystroke_bench sheet_bench Dovrina bare_window map_watch dovrina-elenco elenco_baseline
	build/ci/bench/dovrina_bench
	build/ci/bench/sheet_bench
	build/ci/bench/keystroke_bench
	build/ci/bench/keystroke_bench --goals
	build/ci/bench/keystroke_bench --goals --cuore
	bench/startup.sh build/ci
	bench/elenco.sh build/ci
	@cmake --preset windows -DDOVRINA_BENCHMARKS=ON >/dev/null
	@cmake --build --preset windows -j $(JOBS) --target Dovrina bare_window keystroke_bench
	bench/windows/keystroke.sh build/windows
	bench/windows/keystroke.sh build/windows --goals
	bench/windows/keystroke.sh build/windows --cuore
	bench/windows/startup.sh build/windows build/ci

# The packages, in build/package: the Debian package from the ci build
# (dovrina_<version>_<arch>.deb), and from the windows build the Italian installer
# (dovrina-<version>-win64.exe, NSIS) and the portable zip (dovrina-<version>-win64.zip).
package: deps
	cmake --preset ci
	cmake --build --preset ci -j $(JOBS)
	cpack --config build/ci/CPackConfig.cmake -B build/package
	cmake --preset windows
	cmake --build --preset windows -j $(JOBS)
	cpack --config build/windows/CPackConfig.cmake -B build/package
	@ls build/package/*.deb build/package/*-win64.exe build/package/*-win64.zip

format: deps
	@scripts/format
