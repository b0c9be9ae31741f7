# A thin layer over CMake. `make run` starts the demo, `make test` runs every
# test; both install what they need first.
JOBS := $(shell nproc)
CTEST := ctest --output-on-failure -j$(JOBS) --timeout 900

.PHONY: deps configure build run test bench

deps:
	bash tools/install-deps.sh

configure: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build build -j$(JOBS)

# Only the demo and its data, not the tests, benchmarks and fuzz seeds.
run: configure
	cmake --build build -j$(JOBS) --target alphademo
	cd build/data/AlphaDemo && ../../bin/alphademo

test: deps
	cmake -S . -B build-fuzz -DFUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
	cmake --build build-fuzz -j$(JOBS)
	cd build-fuzz && $(CTEST)
	cmake -S . -B build-asan -DSANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
	cmake --build build-asan -j$(JOBS)
	cd build-asan && $(CTEST)
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build -j$(JOBS)
	cd build && $(CTEST)

bench: build
	@for b in build/bench/*; do [ -x "$$b" ] && echo "== $$b" && "$$b"; done
	@echo "== build/bin/playbench" && build/bin/playbench --log build/playbench.log
