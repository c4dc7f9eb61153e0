#!/usr/bin/env bash
# The Debian package as `make package` builds it (CPack, into a temporary folder here): its control
# fields, its files unpacked with `dpkg -x` (never installed), the programs run from there, and
# lintian without errors.
set -euo pipefail
build=$1
source "$(dirname "$0")/common.sh"

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out") >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack"; }
debs=("$work"/out/*.deb)
[[ ${#debs[@]} -eq 1 && -f "${debs[0]}" ]] || fail "no single package: ${debs[*]}"
deb=${debs[0]}
echo "package: $(basename "$deb")"
dpkg-deb --field "$deb" Package Version Architecture Section Depends Recommends

# The run-time dependencies come from Debian's packages of the libraries the programs link.
depends=$(dpkg-deb --field "$deb" Depends)
for p in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libqt6opengl6 libqt6openglwidgets6 fonts-liberation; do
  tr ',|' '\n\n' <<<"$depends" | sed 's/ *(.*//; s/^ *//' | grep -qx "$p" || fail "Depends lacks $p: $depends"
done

root="$work/root"
dpkg -x "$deb" "$root"
usr="$root/usr"
for f in "${installed_files[@]}" share/man/man1/ferolin.1.gz share/man/man1/kestrin.1.gz share/doc/ferolin/changelog.gz; do
  [[ -f "$usr/$f" ]] || fail "not in the package: $f"
done
before=$(tree_fingerprint "$root")
use_fresh_user
cd "$work"
"$usr/bin/ferolin" --dump "$usr/share/lumvard/Bibliotheken/ferolin-h0.bbl" >h0.json || fail "ferolin --dump from the unpacked package"
grep -q '"Ferolin H0' h0.json || fail "the dump names no library: $(head -c 300 h0.json)"
"$usr/bin/kestrin" --dump "$usr/share/lumvard/Bibliotheken/ferolin-n.bbl" | grep -q '"Ferolin N' || fail "kestrin --dump"
"$usr/bin/ferolin" --help | grep -q -- '--render3d' || fail "ferolin --help"
[[ "$(tree_fingerprint "$root")" == "$before" ]] || fail "the unpacked tree changed"

# lintian: every tag is shown; an error fails the test.
lintian --display-info --fail-on error "$deb" | tee "$work/lintian.txt" || fail "lintian reports errors"
echo "debian package: ok"
