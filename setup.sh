#!/usr/bin/env bash
# Installs what the suite needs from Debian's packages (only what is missing) and the German
# locale the number tests use, then configures and builds everything into build/. Root does
# this itself, anyone else through sudo. Progress is shown in a few lines.
set -euo pipefail
cd "$(dirname "$0")"

# What the build cannot do without.
build_packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-svg-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
)
# What the programs and the tests use: translations, fonts, the locale, the tools that judge
# the outputs, and bindfs, a FUSE file system the writer tests save on (a test that needs a
# missing one is skipped).
tool_packages=(
  qt6-translations-l10n
  fonts-ipafont-gothic fonts-liberation2 fonts-urw-base35 locales
  ngspice iverilog yosys netgen-lvs libwmf-bin bindfs
  clang-format
)

say() { echo "setup: $*"; }

as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null; then
    sudo "$@"
  else
    echo "setup: '$*' needs root: run ./setup.sh as root, or install sudo" >&2
    return 1
  fi
}

not_installed() {
  local p
  for p in "$@"; do
    LC_ALL=C dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
      echo "$p"
  done
}

# apt's output as a few lines: the count, then every tenth of the downloads, unpacks and
# set-ups. It reads apt's and dpkg's English texts: they run in the C locale.
apt_progress() {
  local line pkg upgraded new total=0 got=0 unpacked=0 setup=0 got_shown=0 unpacked_shown=0
  local setup_shown=0
  while IFS= read -r line; do
    case $line in
    *" upgraded, "*" newly installed"*)
      read -r upgraded _ new _ <<<"$line"
      total=$((upgraded + new))
      say "$line"
      ;;
    Get:*)
      got=$((got + 1))
      if ((total && got * 10 / total > got_shown)); then
        got_shown=$((got * 10 / total))
        say "downloaded $got of $total packages"
      fi
      ;;
    "Unpacking "*)
      unpacked=$((unpacked + 1))
      if ((total && unpacked * 10 / total > unpacked_shown)); then
        unpacked_shown=$((unpacked * 10 / total))
        pkg=${line#Unpacking }
        say "unpacked $unpacked of $total packages (${pkg%% *})"
      fi
      ;;
    "Setting up "*)
      setup=$((setup + 1))
      if ((total && setup * 10 / total > setup_shown)); then
        setup_shown=$((setup * 10 / total))
        pkg=${line#Setting up }
        say "set up $setup of $total packages (${pkg%% *})"
      fi
      ;;
    E:* | W:*) echo "$line" ;;
    esac
  done
}

# ninja's steps as a line when it starts and one per tenth of the build; what else it or the
# compiler says passes.
build_progress() {
  local line shown=0 started=0 tenth
  while IFS= read -r line; do
    if [[ $line =~ ^\[([0-9]+)/([0-9]+)\] ]]; then
      # ninja first re-checks the source folders, a step count of its own.
      if ((!started)) && [[ $line != *"Re-checking globbed directories"* ]]; then
        started=1
        say "building: ${BASH_REMATCH[2]} steps"
      fi
      tenth=$((BASH_REMATCH[1] * 10 / BASH_REMATCH[2]))
      if ((tenth > shown)); then
        shown=$tenth
        say "build $((tenth * 10))% (${BASH_REMATCH[1]} of ${BASH_REMATCH[2]} steps)"
      fi
    elif [ "$line" = "ninja: no work to do." ]; then
      say "the build is up to date"
    else
      echo "$line"
    fi
  done
}

mapfile -t missing < <(not_installed "${build_packages[@]}" "${tool_packages[@]}")
if ((${#missing[@]})); then
  say "installing ${missing[*]} and what they need"
  if as_root apt-get update -qq; then
    as_root env LC_ALL=C DEBIAN_FRONTEND=noninteractive \
      apt-get install -y -q --no-install-recommends "${missing[@]}" | apt_progress || true
  fi
  mapfile -t missing < <(not_installed "${build_packages[@]}")
  if ((${#missing[@]})); then
    echo "setup: the build needs ${missing[*]}, which could not be installed" >&2
    exit 1
  fi
  mapfile -t missing < <(not_installed "${tool_packages[@]}")
  if ((${#missing[@]})); then
    echo "setup: not installed: ${missing[*]}; the tests that need them will be skipped" >&2
  fi
fi

# A decimal-comma locale, so the tests can prove numbers ignore the user's locale.
has_german_locale() { locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; }
make_german_locale() {
  [ -f /etc/locale.gen ] || return 1
  as_root sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen ||
    echo 'de_DE.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
  as_root locale-gen >/dev/null
}
if ! has_german_locale; then
  say "making the locale de_DE.UTF-8"
  if ! make_german_locale || ! has_german_locale; then
    echo "setup: the locale de_DE.UTF-8 could not be made; the tests that need it will be skipped" >&2
  fi
fi

# A moved or copied checkout brings a build folder whose CMake cache names the old folder, which
# CMake refuses to use: the cache and CMake's own files go, and the build starts afresh (every
# command changes with the path). What else lives in build/ stays.
cache_entry() {
  sed -n "s/^$1:INTERNAL=//p" build/CMakeCache.txt
}
if [ -f build/CMakeCache.txt ]; then
  made_for=$(cache_entry CMAKE_HOME_DIRECTORY)
  if ! [ "$made_for" -ef . ] || ! [ "$(cache_entry CMAKE_CACHEFILE_DIR)" -ef build ]; then
    say "build/ was configured for ${made_for:-another folder}; building afresh here"
    rm -rf build/CMakeCache.txt build/CMakeFiles
  fi
fi

say "configuring build/"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
say "configured; starting the build"
cmake --build build -j"$(nproc)" | build_progress
