# Debian packages ModShelf needs to build, test and run; sourced by ./run and ./test.
# Installs only what is missing (apt-get, with sudo when not root).

MODSHELF_PACKAGES=(
    g++ cmake make pkg-config
    clang-14 libclang-rt-14-dev clang-format-14
    libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libfribidi-dev libharfbuzz-dev libfontconfig-dev libfreetype-dev libpng-dev
    nlohmann-json3-dev libcurl4-openssl-dev libfmt-dev zlib1g-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    openjdk-17-jdk-headless
    fonts-noto-core fonts-dejavu-core
    xvfb xauth
    libatk1.0-dev libatk-bridge2.0-dev libglib2.0-dev at-spi2-core dbus python3-pyatspi
    orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng python3-speechd xdotool
    desktop-file-utils appstream lintian dpkg-dev file man-db
)
# Packages wanted only when their command is missing: a machine may bring its own Node.js (whose
# npm comes with it, and would clash with Debian's npm package).
MODSHELF_COMMAND_PACKAGES=(node:nodejs npm:npm)

modshelf_install_deps() {
    local missing=()
    local p
    for p in "${MODSHELF_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    for p in "${MODSHELF_COMMAND_PACKAGES[@]}"; do
        if ! command -v "${p%%:*}" > /dev/null 2>&1; then
            missing+=("${p#*:}")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    echo "modshelf: installing missing packages: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    "${sudo[@]}" apt-get update -qq || { echo "modshelf: apt-get update failed" >&2; return 1; }
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" \
        || { echo "modshelf: could not install ${missing[*]}" >&2; return 1; }
}
