# The two commands of the README: `make run` and `make test`.
# Each first installs the Debian packages it needs (a no-op once they are there).

JOBS ?= $(shell nproc)

.PHONY: all deps run test format-check test-ci test-asan bench package format

all: run

deps:
	@scripts/install-deps

run: deps
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev -j $(JOBS)
	@scripts/run-dovrina build/dev

# The format check first: it takes a second, the builds take minutes.
test: deps format-check test-ci test-asan

# Fails, naming the files, where a C++ file differs from .clang-format; `make format` fixes them.
format-check: deps
	@scripts/format --check

test-ci:
	cmake --preset ci
	cmake --build --preset ci -j $(JOBS)
	ctest --preset ci -j $(JOBS)

test-asan:
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

# Benchmarks (bench/README.md): the core, a keystroke's cascade, start-up.
bench: deps
	@cmake --preset ci >/dev/null
	@cmake --build --preset ci -j $(JOBS) --target dovrina_bench keystroke_bench Dovrina bare_window map_watch
	build/ci/bench/dovrina_bench
	build/ci/bench/keystroke_bench
	bench/startup.sh build/ci

# The Debian package, built from the ci build: build/package/dovrina_<version>_<arch>.deb
package: deps
	cmake --preset ci
	cmake --build --preset ci -j $(JOBS)
	cpack --config build/ci/CPackConfig.cmake -B build/package
	@ls build/package/*.deb

format: deps
	@scripts/format
