# Shared by the install tests: a temporary folder removed at the end, failure reports, the files
# every installation holds, and the XDG folders of a user of its own.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The temporary folder; made writable again before it is removed (the tests make trees read-only).
work=$(mktemp -d)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT

# Paths below the prefix that every installation holds.
installed_files=(
  bin/ferolin bin/kestrin
  share/lumvard/Data/fileicon.ico share/lumvard/Data/fileicon2.ico share/lumvard/DokLumvex.pdf
  share/lumvard/Bibliotheken/ferolin-h0.bbl share/lumvard/Bibliotheken/ferolin-n.bbl
  share/lumvard/Bibliotheken/ferolin-h0m.bbl
  share/applications/lumvard-ferolin.desktop share/applications/lumvard-kestrin.desktop
  share/mime/packages/lumvard-gleisplan.xml share/mime/packages/lumvard-gleisbibliothek.xml
  share/icons/hicolor/48x48/apps/lumvard-ferolin.png share/icons/hicolor/48x48/apps/lumvard-kestrin.png
  share/icons/hicolor/48x48/mimetypes/application-x-lumvard-gleisplan.png
  share/icons/hicolor/48x48/mimetypes/application-x-lumvard-gleisbibliothek.png
  share/icons/hicolor/256x256/apps/lumvard-ferolin.png
  share/metainfo/example.ferolin.Ferolin.metainfo.xml share/metainfo/example.ferolin.Kestrin.metainfo.xml
  share/doc/ferolin/copyright
)

# A user of its own: nothing of the real user's settings, libraries or reports is read or written.
use_fresh_user() {
  export HOME="$work/home"
  export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_STATE_HOME="$HOME/.local/state"
  mkdir -p "$HOME"
}

# A fingerprint of a tree: every path with its size and time, to show nothing in it changed.
tree_fingerprint() {
  (cd "$1" && find . -printf '%p %y %s %T@\n' | LC_ALL=C sort | md5sum)
}
