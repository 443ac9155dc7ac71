#!/bin/sh
# Runs the commands the README shows, from the project's folder as a person would: each
# indented command that runs build/tools/demo-script must exit 0, the tool's two usage
# forms must run a script, scripts/accessible-tree must show the dialog, and every `make`
# target in its table must exist (a dry run:
# `make test` is what runs this, and `make run` has a test of its own). A block that starts
# the demo in its window (a recording) runs on a virtual X server of its own, where xdotool
# plays the person: it points into the dialog, presses Down and closes it with Escape.
# Usage: readme_commands.sh PROJECT_DIR BUILD_DIR; build/ in the commands names BUILD_DIR.
set -eu
root=$1
build=$2
readme=$root/README.md
work=$(mktemp -d)
failed=0
# Deadlines on the demo and the X server are this many times longer (the sanitizer build).
scale=${PC_TEST_TIMEOUT_SCALE:-1}
case $scale in '' | *[!0-9]* | 0) scale=1 ;; esac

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
xvfb_pid=
stop_x() { [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true; }
trap 'stop_x; rm -rf "$work"' EXIT

# Starts Xvfb on a display number of its own choosing; sets DISPLAY, false when it cannot.
start_x() {
  command -v Xvfb >/dev/null && command -v xdotool >/dev/null || return 1
  Xvfb -displayfd 1 -nolisten tcp -screen 0 1024x768x24 >"$work/xvfb.number" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq $((100 * scale))); do
    [ -s "$work/xvfb.number" ] && break
    sleep 0.1
  done
  [ -s "$work/xvfb.number" ] || return 1
  DISPLAY=:$(head -1 "$work/xvfb.number")
  export DISPLAY
}

# The person at the demo's window: once it shows, point at its middle, press Down, Escape.
drive_demo() {
  window=$(timeout $((30 * scale)) xdotool search --sync --onlyvisible --name 'Demo Property Control Application' | head -1)
  [ -n "$window" ] || return 1
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool mousemove --window "$window" $((WIDTH / 2)) $((HEIGHT / 2))
  sleep 0.5
  xdotool key Down
  sleep 0.5
  xdotool key Escape
}

for example in "$@"; do
  driver=
  sed "s#build/tools/#$build/tools/#g; s#build/app/#$build/app/#g" "$example" >"$example.run"
  if grep -q 'build/app/demo' "$example"; then
    if [ -z "$xvfb_pid" ] && ! start_x; then
      echo "README: not run without Xvfb and xdotool:"; cat "$example"
      continue
    fi
    drive_demo >"$example.drive" 2>&1 &
    driver=$!
  fi
  # The host's libraries (D-Bus under SDL) keep memory to the end under the sanitizers.
  if ! (cd "$work" && ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 timeout $((120 * scale)) sh "$example.run") >"$example.out" 2>&1
  then
    echo "README command failed:"; cat "$example"; cat "$example.out"; failed=1
  fi
  if [ -n "$driver" ]; then
    wait "$driver" || { echo "README: xdotool did not reach the demo:"; cat "$example.drive"; failed=1; }
  fi
done

# The indented commands that show the demo to a screen reader's client library.
awk '/^    scripts\/accessible-tree/ { sub(/^    /, ""); print }' "$readme" >"$work/accessible.sh"
[ -s "$work/accessible.sh" ] || { echo "README.md shows no scripts/accessible-tree command"; failed=1; }
while read -r command; do
  # shellcheck disable=SC2086
  if ! (cd "$root" && sh ${command%% *} "$build") >"$work/accessible.out" 2>&1 ||
     ! grep -q "dialog 'Demo Property Control Application'" "$work/accessible.out"; then
    echo "README command failed: $command"; cat "$work/accessible.out"; failed=1
  fi
done <"$work/accessible.sh"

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
