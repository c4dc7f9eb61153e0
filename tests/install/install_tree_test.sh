#!/usr/bin/env bash
# `cmake --install` into a temporary DESTDIR with prefix /usr, then the installed programs run from
# there as for a user of a system-wide installation: the tree is read-only and stays as installed,
# the starter libraries are found beside the binaries, and what the programs write goes below the
# user's XDG folders.
set -euo pipefail
build=$1
source "$(dirname "$0")/common.sh"

root="$work/root"
DESTDIR="$root" cmake --install "$build" --prefix /usr >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install"; }
usr="$root/usr"
for f in "${installed_files[@]}" share/man/man1/ferolin.1 share/man/man1/kestrin.1; do
  [[ -f "$usr/$f" ]] || fail "not installed: $f"
done
[[ -x "$usr/bin/ferolin" && -x "$usr/bin/kestrin" ]] || fail "the programs are not executable"

# What the desktop reads must pass its validators.
desktop-file-validate "$usr"/share/applications/*.desktop || fail "desktop-file-validate"
appstreamcli validate --no-net "$usr"/share/metainfo/*.metainfo.xml || fail "appstreamcli validate"
mkdir -p "$work/mime" && cp -r "$usr/share/mime/packages" "$work/mime/"
update-mime-database "$work/mime" || fail "update-mime-database"
grep -q '^application/x-lumvard-gleisplan$' "$work/mime/types" || fail "the plan type is not in the MIME database"
for page in ferolin kestrin; do
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' man --warnings -E UTF-8 -l "$usr/share/man/man1/$page.1" 2>&1 >/dev/null)
  [[ -z "$warnings" ]] || fail "$page.1: $warnings"
done

before=$(tree_fingerprint "$root")
chmod -R a-w "$root"
use_fresh_user
export XDG_DATA_DIRS="$usr/share"
export QT_QPA_PLATFORM=offscreen
cd "$work"

"$usr/bin/ferolin" --help | grep -q -- '--parts-list' || fail "ferolin --help"
"$usr/bin/kestrin" --help | grep -q -- '--batch' || fail "kestrin --help"
"$usr/bin/ferolin" --dump "$usr/share/lumvard/Bibliotheken/ferolin-h0.bbl" >h0.json || fail "ferolin --dump of a starter library"
grep -q '"Ferolin H0' h0.json || fail "the dump names no library: $(head -c 300 h0.json)"

# A library of the user's own, made by the installed Kestrin in the user's library folder.
user="$XDG_DATA_HOME/lumvard/Bibliotheken"
mkdir -p "$user"
printf '%s\n' 'kind;spur;side;Länge;Länge2;Radius;Radius2;Winkel;Winkel2;X Diff.;Diff;XDiff;XDiff2;BestNr;Bemerkung' \
  'Gerade;H0;;333;;;;;;;;;;EIG 333;Eigenes Gleis' >eigene.csv
"$usr/bin/kestrin" --batch eigene.csv --name Eigene --out "$user/eigene.bbl" || fail "kestrin --batch"

# A script on the user's library folder: the system's starter libraries are read beside it.
cat >plan.txt <<SCRIPT
library Ferolin H0
choose 1
click 400 300
library Eigene
choose 1
click 400 800
save $work/plan.glp
state
SCRIPT
"$usr/bin/ferolin" --script plan.txt --library-dir "$user" >script.out || { cat script.out; fail "ferolin --script"; }
grep -q 'Trackanzahl=2' script.out || fail "the script placed no two tracks: $(cat script.out)"

# Batch commands without --library-dir take the settings' library folder: the user's, with the
# system's beside it.
"$usr/bin/ferolin" --parts-list plan.glp >parts.txt || { cat parts.txt; fail "ferolin --parts-list"; }
grep -q 'EIG 333' parts.txt || fail "the user's library was not read: $(cat parts.txt)"
grep -q 'H 1225' parts.txt || fail "the system's library was not read: $(cat parts.txt)"
grep -q 'Gleisanzahl: 2' parts.txt || fail "parts list: $(cat parts.txt)"

# The window: an installed package has told the desktop about the file types, so the start skips
# the per-user registration; without the system's files it registers as before. Each start is
# waited for until it made the user's library folder, which comes after the registration.
start_window() {
  rm -rf "$XDG_DATA_HOME"
  XDG_DATA_DIRS="$1" "$usr/bin/ferolin" >/dev/null 2>&1 &
  local pid=$! waited=0
  until [[ -d "$user" ]]; do
    sleep 0.5
    waited=$((waited + 1))
    ((waited < 120)) || { kill "$pid"; fail "the installed window did not start"; }
  done
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}
printf '[Settings]\nShowTips=False\n' | install -D /dev/stdin "$XDG_CONFIG_HOME/Lumvard/Lumvard.ini"
start_window "$usr/share"
[[ ! -e "$XDG_DATA_HOME/mime/packages/lumvard-gleisplan.xml" ]] || fail "registered per user beside the system's files"
start_window "$work/no-share"
[[ -f "$XDG_DATA_HOME/mime/packages/lumvard-gleisplan.xml" ]] || fail "no per-user registration without the system's files"

[[ "$(tree_fingerprint "$root")" == "$before" ]] || fail "the installed tree changed"
echo "install tree: ok"
