#!/bin/bash
# Installs the built program into a temporary prefix and checks what a desktop needs; then builds the
# Debian package and checks its contents and dependencies.
# usage: install_and_package.sh BUILD_DIR WORK_DIR [OFFLINE_PAGE]
# OFFLINE_PAGE is the web build's one-file edition: installed (and packaged) exactly when it exists.
set -eu
BUILD=$1
WORK=$2
OFFLINE_PAGE=${3:-}
APP_ID=edu.xrayspectra.XraySpectra
rm -rf "$WORK" && mkdir -p "$WORK"
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$BUILD" --prefix "$WORK/prefix" >/dev/null
expected=(
    bin/xray-spectra
    bin/xray-plot
    "share/applications/$APP_ID.desktop"
    "share/metainfo/$APP_ID.metainfo.xml"
    "share/icons/hicolor/32x32/apps/$APP_ID.png"
    "share/icons/hicolor/64x64/apps/$APP_ID.png"
    "share/icons/hicolor/128x128/apps/$APP_ID.png"
    "share/icons/hicolor/scalable/apps/$APP_ID.svg"
)
OFFLINE_INSTALLED=share/xray-spectra/xray-spectra.html
if [ -n "$OFFLINE_PAGE" ] && [ -f "$OFFLINE_PAGE" ]; then
    expected+=("$OFFLINE_INSTALLED")
    cmp -s "$OFFLINE_PAGE" "$WORK/prefix/$OFFLINE_INSTALLED" || fail "the installed offline page differs from $OFFLINE_PAGE"
else
    [ ! -e "$WORK/prefix/$OFFLINE_INSTALLED" ] || fail "an offline page was installed without a web build"
fi
for f in "${expected[@]}"; do
    [ -e "$WORK/prefix/$f" ] || fail "not installed: $f"
done
[ -x "$WORK/prefix/bin/xray-spectra" ] || fail "xray-spectra is not executable"
for size in 32 64 128; do
    [ "$(identify -format %wx%h "$WORK/prefix/share/icons/hicolor/${size}x${size}/apps/$APP_ID.png")" = "${size}x${size}" ] ||
        fail "the ${size}-pixel icon has the wrong size"
done
grep -q '^Name=Рентгеновские спектры$' "$WORK/prefix/share/applications/$APP_ID.desktop" || fail "no Russian name"
grep -q '^Comment=.*лабораторной работы' "$WORK/prefix/share/applications/$APP_ID.desktop" || fail "no Russian comment"
for key in 'Name\[en\]=X-ray Spectra$' 'GenericName\[en\]=.' 'Comment\[en\]=.' 'Keywords\[en\]=X-ray;'; do
    grep -q "^$key" "$WORK/prefix/share/applications/$APP_ID.desktop" || fail "no English line $key"
done
for element in name summary p; do
    grep -q "<$element xml:lang=\"en\">" "$WORK/prefix/share/metainfo/$APP_ID.metainfo.xml" ||
        fail "no English <$element> in the metainfo"
done
desktop-file-validate "$WORK/prefix/share/applications/$APP_ID.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$WORK/prefix/share/metainfo/$APP_ID.metainfo.xml" >/dev/null ||
    fail "appstreamcli validate"
echo "install: ${#expected[@]} files in place, desktop entry and metainfo valid"

(cd "$WORK" && cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$WORK/package" >/dev/null) || fail "cpack"
deb=$(ls "$WORK"/package/*.deb 2>/dev/null | head -n1)
[ -n "$deb" ] || fail "no .deb built"
listing=$(dpkg-deb -c "$deb")
for f in "${expected[@]}"; do
    grep -q "\./usr/$f\$" <<<"$listing" || fail "the package lacks /usr/$f"
done
depends=$(dpkg-deb -f "$deb" Depends)
for p in libqt6widgets6 libqt6gui6 libqt6core6 fonts-liberation; do
    grep -q "$p" <<<"$depends" || fail "the package does not depend on $p (Depends: $depends)"
done
# Debian's own checks of a package: no error and no warning (lintian's exit status says so).
lintian --fail-on error,warning --no-tag-display-limit "$deb" || fail "lintian reports the package"
[ -z "$(dpkg-deb -c "$deb" | awk '$6 ~ /\/usr\/lib\/debug\//')" ] || fail "debug symbols are packaged"
echo "package: $(basename "$deb"), Depends: $depends, installed size $(dpkg-deb -f "$deb" Installed-Size) KiB"
