# The two ways in on a fresh Debian 12 machine:
#   make run    installs what is missing, builds, and starts the clock
#   make test   installs what is missing, builds, and runs every test
BUILD ?= build
PACKAGES := g++ cmake ninja-build lld pkg-config libfltk1.3-dev libx11-dev libxrandr-dev \
            libgtest-dev libgmock-dev libbenchmark-dev \
            xvfb openbox tint2 trayer xdotool x11-utils imagemagick faketime util-linux procps \
            fonts-dejavu-core fonts-dejavu-extra fonts-liberation clang-format git \
            libcurl4-openssl-dev libsodium-dev minisign python3 \
            libcanberra-dev libcanberra-pulse sound-theme-freedesktop \
            pulseaudio pulseaudio-utils sox \
            x11-xserver-utils libxfixes-dev libxcursor-dev libxinerama-dev libxft-dev libx11-xcb-dev \
            dpkg-dev file lintian fluxbox twm fvwm
# Benchmarks only: xclock to compare with, and the damage extension that
# bench/second_latency.sh watches both clocks' drawing through.
PACKAGES += x11-apps libxdamage-dev
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: run test build deps clean

run: build
	cd $(BUILD)/bin && ./zorbula

test: build
	cd $(BUILD) && ctest --output-on-failure -j2

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORBULA_WERROR=ON
	cmake --build $(BUILD)

# Installs only the packages that are missing, with one update first.
deps:
	@missing=$$(for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; \
	done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$missing; \
	fi

clean:
	rm -rf $(BUILD)
