#!/usr/bin/env bash
# Installs the build into a fresh prefix and runs what was installed, as a user would:
# the desktop files pass their validators, both programs answer --version, and the
# installed app (its own pictures, fonts, settings and views library) boots to home.
#   install-test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1 source=$2
prefix=$(mktemp -d "${TMPDIR:-/tmp}/vq-install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
id=br.com.vexa.VelimarQuostra
for f in bin/velimar-app bin/vexa-content-server lib/velimar-app/libvq-views.so \
  share/velimar-app/config/settings.json share/velimar-app/fonts/Lato-Black.ttf \
  share/velimar-app/images/loading/logo@3x.png share/velimar-app/content-server/sample/news.json \
  share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
  share/icons/hicolor/48x48/apps/$id.png share/icons/hicolor/256x256/apps/$id.png \
  share/icons/hicolor/scalable/apps/$id.svg; do
  [ -e "$prefix/$f" ] || { echo "install-test: $f was not installed" >&2; exit 1; }
done
desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null
for n in 16 24 32 48 64 128 256 512; do
  python3 - "$prefix/share/icons/hicolor/${n}x$n/apps/$id.png" "$n" <<'PY'
import struct, sys
with open(sys.argv[1], "rb") as f:
    head = f.read(24)
w, h = struct.unpack(">II", head[16:24])
if head[:8] != b"\x89PNG\r\n\x1a\n" or (w, h) != (int(sys.argv[2]),) * 2:
    sys.exit(f"install-test: {sys.argv[1]} is {w}x{h}, not {sys.argv[2]}")
PY
done

# Nothing of the build tree is needed: it is out of the way of the installed programs.
"$prefix/bin/velimar-app" --version | grep -q '^velimar-app '
"$prefix/bin/vexa-content-server" --version | grep -q '^vexa-content-server '
"$prefix/bin/vexa-content-server" --help | grep -q "$prefix/share/velimar-app/content-server/sample"
# Previews play through the views library, found where the install put it.
for flow in boot previews; do
  env -u VELIMAR_RESOURCES "$build/script-driver" --app "$prefix/bin/velimar-app" --device android \
    --work "$build/scripts/installed" "$source/tests/scripts/$flow.json"
done
