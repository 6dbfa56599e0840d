#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the application need, only when missing.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libcurl4-openssl-dev zlib1g-dev nlohmann-json3-dev libplist-dev libisal-dev libsimdjson-dev
  libpango1.0-dev libcairo2-dev fonts-noto-cjk
  libjpeg62-turbo-dev libpng-dev libssl-dev libcpp-httplib-dev libsqlite3-dev sqlite3
  libgtk-3-dev libwebkit2gtk-4.1-dev libx11-dev libxtst-dev xvfb xauth
  clang clang-tidy clang-format clang-tools lld
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}" >/dev/null
fi
