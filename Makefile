# The two ways in on a fresh Debian 12 machine:
#   make run    installs what building and running need, builds, and starts the clock
#   make test   installs that and the test tools too, builds, and runs every test
BUILD ?= build
# What building the clock and running it need: the compilers and build
# tools, the libraries' development files, the sound back end, the desktop's
# event sounds, a font for the menus and dialogs, and the catalog compiler.
RUN_PACKAGES := g++ cmake ninja-build lld pkg-config libfltk1.3-dev libx11-dev libxrandr-dev \
                libxfixes-dev libxcursor-dev libxinerama-dev libxft-dev libx11-xcb-dev \
                libcurl4-openssl-dev libsodium-dev libcanberra-dev libcanberra-pulse \
                sound-theme-freedesktop fonts-dejavu-core gettext \
                libwayland-dev libwayland-bin wayland-protocols libsystemd-dev
# What the tests and benchmarks need besides: the test and benchmark
# libraries, an X server, window managers and trays (xfce4-panel runs on the
# session bus and its settings service, wmsystemtray draws with the X core
# fonts), the tools that drive and look at the clock, a sound server and
# recorder, the signing tool, the package tools, the format check, KWin
# (its X11 manager alone, without the recommended rest of Plasma), a Wayland
# compositor with Xwayland and the Wayland client library and scanner that
# build the tests' pointer device for it, a bar whose tray takes the clock's
# item on the session bus, the zones the time zone test
# switches between, xclock with the damage extension for the benchmarks
# beside it, and the locales the clock is tested in.
TEST_PACKAGES := libgtest-dev libgmock-dev libbenchmark-dev \
                 xvfb openbox fluxbox twm fvwm tint2 trayer xfce4-panel dbus-x11 xfconf \
                 wmsystemtray xfonts-base xdotool x11-utils x11-xserver-utils \
                 imagemagick faketime util-linux procps fonts-dejavu-extra fonts-liberation \
                 pulseaudio pulseaudio-utils sox minisign python3 \
                 dpkg-dev file lintian clang-format git sway xwayland \
                 libwayland-dev libwayland-bin kwin-x11 tzdata x11-apps libxdamage-dev \
                 locales grim waybar
# The end-to-end tests run the clock in English, German and French locales, which
# a fresh system has not generated.
TEST_LOCALES := en_US de_DE fr_FR
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
# Another package tool (an unattended upgrade, say) may hold dpkg's lock for
# a while: wait for it rather than fail.
APT := $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600

.PHONY: run test build deps test-deps clean

run: deps
	@$(MAKE) --no-print-directory build
	cd $(BUILD)/bin && ./zorbula

test: deps test-deps
	@$(MAKE) --no-print-directory build
	cd $(BUILD) && ctest --output-on-failure --no-tests=error -j2

# The tests are part of the build where their libraries are installed.
build:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORBULA_WERROR=ON
	cmake --build $(BUILD)

deps:
	@$(call install-missing,$(RUN_PACKAGES))

test-deps:
	@$(call install-missing,$(TEST_PACKAGES))
	@for l in $(TEST_LOCALES); do \
	  locale -a | grep -qix "$$l.utf8" || $(SUDO) localedef -i $$l -f UTF-8 $$l.UTF-8; \
	done

# Installs only the packages of $(1) that are missing, with one update first.
define install-missing
missing=$$(for p in $(1); do \
  dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; \
done); \
if [ -n "$$missing" ]; then \
  echo "Installing:" $$missing; \
  $(APT) update -qq && $(APT) install -y -qq --no-install-recommends $$missing; \
fi
endef

clean:
	rm -rf $(BUILD)
