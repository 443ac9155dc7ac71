#!/bin/sh
# `make run` builds what the demo needs, not the test programs. The recipe is taken from
# `make -n run` for a fresh build folder and carried out with the build tool's own dry run:
# the configuration for real, then each build command with `-- -n`, which lists every
# program it would link.
# Usage: make_run_test.sh PROJECT_DIR
set -eu
root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build=$work/build
# Without regeneration rules, which the dry run cannot carry out.
make -n -s -C "$root" run BUILD="$build" JOBS=1 CMAKE_FLAGS=-DCMAKE_SUPPRESS_REGENERATION=ON >"$work/recipe"
grep -q "^cmake --build " "$work/recipe" || { echo "make run builds nothing:"; cat "$work/recipe"; exit 1; }
cd "$root"
while IFS= read -r line; do
  case $line in
    "cmake -S "*) eval "$line" ;;
    "cmake --build "*) eval "$line -- -n" >>"$work/plan" ;;
  esac
done <"$work/recipe"
grep -q "Linking CXX executable app/demo" "$work/plan" || { echo "make run does not build the demo:"; cat "$work/plan"; exit 1; }
if grep "Linking CXX executable" "$work/plan" | grep -v " app/demo$"; then
  echo "make run builds more than the demo (above)"
  exit 1
fi
