#!/usr/bin/env bash
# Builds the Debian packages orvan, orvan-tools and orvan-settime into
# build-pkg/packages/ (Release, tests off, prefix /usr) and checks them with
# lintian, failing on its errors. The build folder is kept, so a later run
# builds only what changed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --packages
# Debian's hardening (stack protector, fortified functions, read-only
# relocations bound at start); no debugging symbols, the packages strip them.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CXXFLAGS_MAINT_STRIP=-g
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
cmake -S . -B build-pkg -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVAN_BUILD_TESTS=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build build-pkg -j"$(nproc)"
desktop-file-validate packaging/orvan.desktop
appstreamcli validate --no-net packaging/*.metainfo.xml
rm -f build-pkg/packages/*.deb
(cd build-pkg && cpack -G DEB)
lintian --fail-on error --info build-pkg/packages/*.deb
