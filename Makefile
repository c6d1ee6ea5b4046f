# The two everyday commands: `make play` and `make test`.
JOBS ?= $(shell nproc)
CMAKE_GEN = -G Ninja
# Test builds keep only line tables (-g1): stack traces still name the line, and
# compiling is much faster on a two-core machine than with full debug info.
TEST_FLAGS = -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1"
ASAN_FLAGS = -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g1"
FUZZ_FLAGS = -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1"

.PHONY: play test bench bench-peers fuzz asan deps release clean

deps:
	@bash scripts/install-deps

release: deps
	cmake -S . -B build/release $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DCUTLINE_TESTS=OFF
	cmake --build build/release -j $(JOBS)

play: release
	./build/release/cutline $(ARGS)

test: deps
	cmake -S . -B build/test $(CMAKE_GEN) $(TEST_FLAGS)
	cmake --build build/test -j $(JOBS)
	# The in-process picture tests draw where a display is and keep their pictures here.
	mkdir -p build/test/shots
	cd build/test && CUTLINE_RENDER_SHOTS=$(CURDIR)/build/test/shots ctest --output-on-failure -j $(JOBS)

asan: deps
	cmake -S . -B build/asan $(CMAKE_GEN) $(ASAN_FLAGS) -DCUTLINE_SANITIZE=ON
	cmake --build build/asan -j $(JOBS)
	cd build/asan && ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1 \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B build/release $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DCUTLINE_TESTS=OFF -DCUTLINE_BENCH=ON
	cmake --build build/release -j $(JOBS) --target cutline_bench
	./build/release/bench/cutline_bench $(ARGS)

# Our plane cut against CGAL and manifold-3d, installed only for this.
bench-peers:
	@bash scripts/install-deps --bench
	bash bench/peers/compare build/release

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B build/fuzz $(CMAKE_GEN) $(FUZZ_FLAGS) \
	  -DCUTLINE_TESTS=OFF -DCUTLINE_FUZZ=ON
	cmake --build build/fuzz -j $(JOBS)

clean:
	rm -rf build
