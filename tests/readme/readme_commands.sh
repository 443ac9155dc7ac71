#!/bin/sh
# Runs the commands the README shows, from the project's folder as a person would: each
# indented command that runs build/tools/demo-script must exit 0, the tool's two usage
# forms must run a script, and every `make` target in its table must exist (a dry run:
# `make test` is what runs this, and `make run` has a test of its own).
# Usage: readme_commands.sh PROJECT_DIR BUILD_DIR; build/ in the commands names BUILD_DIR.
set -eu
root=$1
build=$2
readme=$root/README.md
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# 1. The indented blocks that run the tool, continuation lines and all, one file each.
awk -v dir="$work" '
  function flush() {
    if (block ~ /build\/tools\/demo-script/) { n++; f = dir "/example-" n ".sh"; printf "%s", block > f; close(f) }
    block = ""
  }
  /^    / { sub(/^    /, ""); block = block $0 "\n"; next }
  { flush() }
  END { flush() }' "$readme"
set -- "$work"/example-*.sh
[ -e "$1" ] || { echo "README.md shows no command that runs build/tools/demo-script"; exit 1; }
for example in "$@"; do
  sed "s#build/tools/#$build/tools/#g" "$example" >"$example.run"
  if ! (cd "$work" && sh "$example.run") >"$example.out" 2>&1; then
    echo "README command failed:"; cat "$example"; cat "$example.out"; failed=1
  fi
done

# 2. The usage line: a script file, with and without --screen.
printf 'expect windows ["main"]\n' >"$work/usage.script"
for args in "--screen 800x600 $work/usage.script" "$work/usage.script"; do
  # shellcheck disable=SC2086
  if ! "$build/tools/demo-script" $args >/dev/null; then echo "demo-script $args failed"; failed=1; fi
done

# 3. The make targets of the table of commands.
for target in $(sed -n 's/^| `make \([a-z-]*\)`.*/\1/p' "$readme"); do
  if ! make -n -C "$root" "$target" >/dev/null 2>&1; then echo "README: make $target is no target"; failed=1; fi
done
[ -x "$root/.ci/run" ] || { echo "README: .ci/run is not there"; failed=1; }
exit $failed
