# A thin layer over CMake. `make run` starts the demo, `make test` runs every
# test; both install what they need first.
JOBS := $(shell nproc)
CTEST := ctest --output-on-failure -j$(JOBS) --timeout 900

.PHONY: deps configure build run test bench windows windows-build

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
	$(MAKE) windows-build
	cd build-win && $(CTEST)

# The Windows program, cross-built with mingw-w64, and its zip: the programs
# in bin/ and the host build's data tree (the same bytes on both systems) in
# data/, the layout the program finds its data in from its own folder.
WIN_ZIP := build-win/alphademo-windows.zip
windows-build: build
	cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/x86_64-w64-mingw32.cmake -DCMAKE_BUILD_TYPE=Release
	cmake --build build-win -j$(JOBS)

windows: windows-build
	rm -rf build-win/zip $(WIN_ZIP)
	mkdir -p build-win/zip/alphademo/bin
	cp build-win/bin/alphademo.exe build-win/bin/imagetool.exe build-win/zip/alphademo/bin/
	cd build && find data \( -name '*.dds' -o -name '*.font' -o -name '*.tmdl' -o -name '*.shd' \) \
	  -exec cp --parents {} ../build-win/zip/alphademo/ \;
	cd build-win/zip && zip -qr -X ../alphademo-windows.zip alphademo
	@echo "$(WIN_ZIP)"

bench: build
	@for b in build/bench/*; do [ -x "$$b" ] && echo "== $$b" && "$$b"; done
	@echo "== build/bin/playbench" && build/bin/playbench --log build/playbench.log
