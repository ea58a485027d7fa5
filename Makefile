BUILD ?= build
JOBS ?= 2
DEMO ?= $(BUILD)/demo

.PHONY: setup configure build run test bench clean package

setup:
	@bash scripts/setup

configure: setup
	@[ -f $(BUILD)/build.ninja ] || cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	@scripts/build-locked $(BUILD) -j$(JOBS)

run: build
	$(BUILD)/quarzandiro --program-folder $(abspath $(DEMO))

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(JOBS)

bench: build
	@for b in $(BUILD)/bench/bench_*; do \
	  if [ -f "$$b" ] && [ -x "$$b" ]; then "$$b" || exit 1; fi; \
	done

# The Debian package (quarzandiro_<version>_<arch>.deb) in $(BUILD).
package: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD)
