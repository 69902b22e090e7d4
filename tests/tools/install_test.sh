#!/usr/bin/env bash
# make install into a temporary DESTDIR puts the two programs and the two
# manual pages where they belong, the installed programs run and the pages
# read with man; make uninstall takes exactly those files away again. make
# install builds as a packager would, without warnings as errors.
set -euo pipefail
build=${TRAVIK_BUILD_DIR:?}
source_dir=${TRAVIK_SOURCE_DIR:?}
# This runs under make test: the inner make must not take part in the outer
# one's jobs.
unset MAKEFLAGS MFLAGS MAKELEVEL
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
source "$(dirname "$0")/../support/tools.sh"

installed() { (cd "$dest" && find . ! -type d | sort); }
expected="./opt/tr/bin/travik
./opt/tr/bin/travik-dump
./opt/tr/share/man/man1/travik-dump.1
./opt/tr/share/man/man1/travik.1"

make -s -C "$source_dir" install INSTALL_BUILD="$build" DESTDIR="$dest" PREFIX=/opt/tr >/dev/null
[ "$(installed)" = "$expected" ] || fail "installed files:"$'\n'"$(installed)"
[ -x "$dest/opt/tr/bin/travik" ] || fail "travik is not executable"

version=$("$dest/opt/tr/bin/travik-dump" --version)
[ "$version" = "$("$build/travik-dump" --version)" ] || fail "travik-dump --version: $version"
[[ $version == "travik-dump "[0-9]* ]] || fail "travik-dump --version: $version"
[ "$("$dest/opt/tr/bin/travik" --version)" = "travik ${version#travik-dump }" ] ||
  fail "the two programs show different versions"

# The page as man shows it, its justification squeezed out.
read_page() { LANG=C.UTF-8 MANWIDTH=80 man -l "$dest/opt/tr/share/man/man1/$1" 2>&1 | tr -s ' '; }
have_man=yes
if command -v man >/dev/null; then
  page=$(read_page travik-dump.1)
  grep -q "^ travik-dump - write the posts of a capture" <<<"$page" || fail "man -l travik-dump.1:"$'\n'"$page"
  page=$(read_page travik.1)
  grep -q "^ TRAVIK_CHARSET$" <<<"$page" || fail "man -l travik.1:"$'\n'"$page"
else
  have_man=no
fi

# Something else in the same folders stays where it is.
touch "$dest/opt/tr/bin/other"
make -s -C "$source_dir" uninstall DESTDIR="$dest" PREFIX=/opt/tr >/dev/null
[ "$(installed)" = "./opt/tr/bin/other" ] || fail "left after uninstall:"$'\n'"$(installed)"

# Without PREFIX, both go by /usr/local. The commands are taken whole
# first: grep -q stops reading at the first match, and make, still writing,
# would fail on the closed pipe.
install_commands=$(make -s -n -C "$source_dir" install INSTALL_BUILD="$build")
grep -q -- '--prefix "/usr/local"' <<<"$install_commands" ||
  fail "install does not default to /usr/local"
uninstall_commands=$(make -s -n -C "$source_dir" uninstall)
grep -q '"/usr/local/bin/travik"' <<<"$uninstall_commands" ||
  fail "uninstall does not default to /usr/local"

# From nothing built, make install configures a release build of its own,
# without warnings as errors, and builds only the two programs there: the
# builds of make and make test are not touched.
fresh_commands=$(make -s -n -C "$source_dir" install BUILD="$dest/no-build" INSTALL_BUILD="$dest/fresh")
grep -q -- "-B $dest/fresh .*-DCMAKE_BUILD_TYPE=Release" <<<"$fresh_commands" ||
  fail "install does not configure a release build of its own:"$'\n'"$fresh_commands"
if grep -q -- "WERROR=ON\|no-build" <<<"$fresh_commands"; then
  fail "install builds with warnings as errors or through make's own build:"$'\n'"$fresh_commands"
fi

if [ "$have_man" = no ]; then
  need man
fi
echo "install and uninstall: ok"
