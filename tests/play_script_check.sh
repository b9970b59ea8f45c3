#!/usr/bin/env bash
# tests/play_script_check.sh <repository> <scratch folder>
# Runs copies of ./play in the scratch folder, with stand-ins for the package check and for
# CMake (whose "build" is a program that prints "new program"), and checks that ./play puts
# a program file of its own into game/ even when game/zantrix is a symbolic link (whose
# target must stay as it was) or a program that is running (a game in another terminal).
set -euo pipefail
repository=$1
work=$2

rm -rf "$work"
mkdir -p "$work/bin"
cat >"$work/bin/cmake" <<'EOF'
#!/bin/sh
mkdir -p build
printf '#!/bin/sh\necho new program\n' >build/zantrix
chmod +x build/zantrix
EOF
chmod +x "$work/bin/cmake"

# A copy of the repository's ./play in a folder of its own, with an empty game/.
make_copy() {
  local copy="$work/$1"
  mkdir -p "$copy/scripts" "$copy/game"
  cp "$repository/play" "$copy/play"
  printf '#!/bin/sh\n' >"$copy/scripts/ensure-packages"
  chmod +x "$copy/scripts/ensure-packages"
  echo "$copy"
}

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# game/zantrix is a link to a file outside game/.
copy=$(make_copy linked)
echo "outside file" >"$work/outside"
ln -s "$work/outside" "$copy/game/zantrix"
output=$(PATH="$work/bin:$PATH" "$copy/play" </dev/null) || fail "./play failed over a link"
[ "$(cat "$work/outside")" = "outside file" ] || fail "./play wrote through the link at game/zantrix"
[ -f "$copy/game/zantrix" ] && [ ! -L "$copy/game/zantrix" ] || fail "game/zantrix is no program file of its own"
[ "$output" = "new program" ] || fail "./play started '$output'"

# game/zantrix is running.
copy=$(make_copy running)
cp "$(command -v sleep)" "$copy/game/zantrix"
"$copy/game/zantrix" 30 &
running=$!
for _ in $(seq 100); do
  [ "$(readlink "/proc/$running/exe" 2>/dev/null)" = "$copy/game/zantrix" ] && break
  sleep 0.02
done
status=0
output=$(PATH="$work/bin:$PATH" "$copy/play" </dev/null 2>&1) || status=$?
kill "$running" 2>/dev/null || true
wait "$running" 2>/dev/null || true
[ "$status" -eq 0 ] || fail "./play failed while the game was running: $output"
[ "$output" = "new program" ] || fail "./play started '$output'"

rm -rf "$work"
echo "./play replaces game/zantrix with a file of its own"
