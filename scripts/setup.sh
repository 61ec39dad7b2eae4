# Shared by play.sh, test.sh and package.sh: installs the Debian packages the game
# needs that are missing, then configures and builds the release build in build/
# (or the variant the caller asks for: BUILD_TYPE, and CMAKE_EXTRA as an array).
# Sourced, not run: it leaves BUILD_DIR set for the caller.
#   SETUP_FOR=play   only the game: no test packages, no test targets
#   SETUP_FOR=test   (the default) everything
#   SETUP_FOR=deps   only the packages; nothing is built

SETUP_FOR="${SETUP_FOR:-test}"
# What building the game needs, beyond build-essential; debian/control's
# Build-Depends lists the same (a test sees that they agree). The fonts are
# needed to build: the build paints the pictures, text and all.
BUILD_PACKAGES=(cmake pkg-config
                libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
                libbox2d-dev libsqlite3-dev libfontconfig-dev libwebp-dev libqrencode-dev zlib1g-dev
                fonts-noto-cjk fonts-ipafont-gothic fonts-noto-color-emoji)
# What the tests need beyond that: GoogleTest, the loudness meter the sound tests
# measure with, zbarimg (zbar-tools) that reads the save's QR codes back, the
# validators the tests run on the installed tree, and Python for the tools some
# tests run (the benchmark's table check, the settled save of the mini-games'
# pictures). debian/control lists the same as <!nocheck>
# build-dependencies, for the package build runs the tests too.
TEST_PACKAGES=(libgtest-dev libgmock-dev libebur128-dev zbar-tools desktop-file-utils appstream groff libxml2-utils
               python3)
# lintian and hardening-check (devscripts) for scripts/package.sh --check.
PACKAGE_CHECK_PACKAGES=("${TEST_PACKAGES[@]}" lintian devscripts)
PACKAGES=(build-essential "${BUILD_PACKAGES[@]}")
if [ "$SETUP_FOR" != play ]; then
    # xvfb, xauth and xdotool: the live benchmark's check plays a window on a virtual
    # display (the package build leaves the benchmarks' checks out, so they are not
    # among its test dependencies).
    PACKAGES+=("${TEST_PACKAGES[@]}" lintian xvfb xauth xdotool)
fi

source scripts/packages.sh
install_missing "${PACKAGES[@]}"

BUILD_DIR="${BUILD_DIR:-$(pwd)/build}"
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
extra=(${CMAKE_EXTRA[@]+"${CMAKE_EXTRA[@]}"})
case "$SETUP_FOR" in
    play)
        cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}" -DBUILD_TESTING=OFF ${extra[@]+"${extra[@]}"} >/dev/null
        cmake --build "$BUILD_DIR" -j"$jobs" --target delverdom
        ;;
    test)
        cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}" -DBUILD_TESTING=ON -DDELVERDOM_WERROR=ON \
            ${extra[@]+"${extra[@]}"} >/dev/null
        cmake --build "$BUILD_DIR" -j"$jobs"
        ;;
esac
