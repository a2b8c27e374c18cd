#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop expects
# there: the programs, a valid desktop entry and AppStream metadata, the icon,
# the MIME type, the man page and the example crystals.
set -euo pipefail
build=$1
root=$2
rm -rf "$root"
cmake --install "$build" --prefix "$root" >/dev/null
id=org.quarlo.Quarlo
for f in bin/quarlo bin/quarlo-cli libexec/quarlo/quarlo-cli-pictures \
         share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/scalable/apps/$id.svg share/mime/packages/$id.xml \
         share/man/man1/quarlo-cli.1 share/quarlo/examples/silicon.cell; do
  [ -e "$root/$f" ] || { echo "missing after install: $f"; exit 1; }
done
desktop-file-validate "$root/share/applications/$id.desktop"
appstreamcli validate --no-net "$root/share/metainfo/$id.metainfo.xml"
# The installed command line program runs from its new place.
"$root/bin/quarlo-cli" cell --cell 4,4,4,90,90,90 >/dev/null
# The Python module, when built, imports from where Debian's python3 looks.
if [ -e "$build/python/quarlo/__init__.py" ]; then
  PYTHONPATH="$root/lib/python3/dist-packages" /usr/bin/python3 -c \
    "import quarlo; quarlo.Crystal(cell=(4, 4, 4, 90, 90, 90))"
fi
# ... and finds the program for the commands that draw.
"$root/bin/quarlo-cli" pattern --cell 4,4,4,90,90,90 --zone 0,0,1 >/dev/null
# One version everywhere: the programs', the man page's and the release's.
version=$("$root/bin/quarlo-cli" --version)
version=${version#quarlo-cli }
[ "$(QT_QPA_PLATFORM=offscreen "$root/bin/quarlo" --version)" = "quarlo $version" ] ||
  { echo "quarlo --version differs from quarlo-cli's $version"; exit 1; }
grep -q "\"Quarlo $version\"" "$root/share/man/man1/quarlo-cli.1" ||
  { echo "the man page does not show version $version"; exit 1; }
grep -q "<release version=\"$version\"" "$root/share/metainfo/$id.metainfo.xml" ||
  { echo "the AppStream release is not version $version"; exit 1; }
! grep -l "@[A-Z_]*@" "$root/share/man/man1/quarlo-cli.1" "$root/share/metainfo/$id.metainfo.xml" ||
  { echo "a placeholder was left unreplaced"; exit 1; }
echo "install into $root: complete and valid"
