#!/usr/bin/env bash
# tests/ensure_packages_check.sh <repository> <scratch folder>
# Runs scripts/ensure-packages with stand-ins for dpkg-query, id, sudo and apt-get on a PATH
# of their own, so it passes as root and as any other user and needs no network. The
# stand-ins note every call of sudo and apt-get, and apt-get the DEBIAN_FRONTEND it was
# given; sudo clears the environment as the real one does.
set -euo pipefail
repository=$1
work=$2
bash_path=$(type -P bash)

rm -rf "$work"
mkdir -p "$work/bin" "$work/sudo"
for tool in bash env grep true; do ln -s "$(type -P "$tool")" "$work/bin/$tool"; done
calls="$work/calls"

# The user id that STANDIN_UID names.
cat >"$work/bin/id" <<EOF
#!$bash_path
echo "\$STANDIN_UID"
EOF
# Installed are all packages but those STANDIN_MISSING names.
cat >"$work/bin/dpkg-query" <<EOF
#!$bash_path
for name in \$STANDIN_MISSING; do
  [ "\$name" = "\${!#}" ] && { echo "dpkg-query: no packages found matching \$name" >&2; exit 1; }
done
printf 'install ok installed'
EOF
cat >"$work/bin/apt-get" <<EOF
#!$bash_path
echo "apt-get \$* (DEBIAN_FRONTEND=\${DEBIAN_FRONTEND:-})" >>"$calls"
EOF
# Refuses when STANDIN_SUDO is "refuse", like a user without the right or a password asked
# with -n; otherwise runs the command with the environment cleared.
cat >"$work/sudo/sudo" <<EOF
#!$bash_path
echo "sudo \$*" >>"$calls"
if [ "\$STANDIN_SUDO" = refuse ]; then
  echo "sudo: a password is required" >&2
  exit 1
fi
[ "\$1" = -n ] && shift
exec env -i PATH="\$PATH" "\$@"
EOF
chmod +x "$work/bin/id" "$work/bin/dpkg-query" "$work/bin/apt-get" "$work/sudo/sudo"

fail() {
  echo "FAILED ($case_name): $*" >&2
  echo "its error output:" >&2
  cat "$work/output" >&2
  echo "its calls:" >&2
  cat "$calls" >&2
  exit 1
}

# run_case NAME UID SUDO(none|accept|refuse) WHERE(pipe|terminal) MISSING...
# Runs `ensure-packages game` and leaves its exit status in `status`, its error output in
# $work/output and the calls of sudo and apt-get in $calls. The caller's DEBIAN_FRONTEND is
# dropped, so only the script can set it.
run_case() {
  case_name=$1
  local uid=$2 sudo=$3 where=$4
  shift 4
  local path="$work/bin"
  [ "$sudo" = none ] || path="$work/sudo:$path"
  : >"$calls"
  local run=(env -u DEBIAN_FRONTEND PATH="$path" STANDIN_UID="$uid" STANDIN_SUDO="$sudo" STANDIN_MISSING="$*"
    "$bash_path" "$repository/scripts/ensure-packages" game)
  status=0
  if [ "$where" = terminal ]; then
    # script gives the command a pseudo-terminal for its input: a person at the terminal.
    printf -v command '%q ' "${run[@]}"
    SHELL=$bash_path script -qec "$command 2>$(printf %q "$work/output")" /dev/null </dev/null >/dev/null || status=$?
  else
    "${run[@]}" </dev/null 2>"$work/output" >/dev/null || status=$?
  fi
}

# The missing packages are named on one line; the command to run as root aside.
expect_named_once() {
  local lines
  lines=$(grep -F "g++ libncurses-dev" "$work/output" | grep -cvF "apt-get install") || true
  [ "$lines" -eq 1 ] || fail "the missing packages are named on $lines lines, not 1"
}

expect_noninteractive_installs() {
  grep -qxF "apt-get update -qq (DEBIAN_FRONTEND=noninteractive)" "$calls" || fail "no noninteractive apt-get update"
  grep -qxF "apt-get install -y -qq g++ libncurses-dev (DEBIAN_FRONTEND=noninteractive)" "$calls" ||
    fail "no noninteractive apt-get install of the missing packages"
  expect_named_once
}

expect_command_for_root() {
  [ "$status" -eq 1 ] || fail "exit status $status, not 1"
  grep -qxF "  apt-get update && apt-get install -y g++ libncurses-dev" "$work/output" ||
    fail "no command to run as root on a line of its own"
  grep -q "missing packages: g++ libncurses-dev" "$work/output" || fail "the missing packages are not named"
  ! grep -qi installing "$work/output" || fail "says it is installing"
  ! grep -q '^apt-get' "$calls" || fail "ran apt-get"
  expect_named_once
}

run_case "nothing missing" 1000 none pipe
if [ "$status" -ne 0 ] || [ -s "$work/output" ] || [ -s "$calls" ]; then fail "did more than exit 0"; fi

run_case "root" 0 accept pipe g++ libncurses-dev
[ "$status" -eq 0 ] || fail "exit status $status"
! grep -q '^sudo' "$calls" || fail "root went through sudo"
expect_noninteractive_installs

run_case "sudo, no terminal" 1000 accept pipe g++ libncurses-dev
[ "$status" -eq 0 ] || fail "exit status $status"
grep -q '^sudo' "$calls" || fail "did not use sudo"
! grep '^sudo' "$calls" | grep -qv '^sudo -n ' || fail "sudo may ask for a password with nobody to answer"
expect_noninteractive_installs

run_case "sudo, a person at the terminal" 1000 accept terminal g++ libncurses-dev
[ "$status" -eq 0 ] || fail "exit status $status"
grep -q '^sudo' "$calls" || fail "did not use sudo"
! grep -q '^sudo -n' "$calls" || fail "sudo may not ask the person for a password"
expect_noninteractive_installs

run_case "no sudo" 1000 none pipe g++ libncurses-dev
expect_command_for_root

run_case "sudo refuses" 1000 refuse pipe g++ libncurses-dev
expect_command_for_root
grep -q '^sudo -n' "$calls" || fail "did not ask sudo without a password"

run_case "sudo refuses a person at the terminal" 1000 refuse terminal g++ libncurses-dev
expect_command_for_root
! grep -q '^sudo -n' "$calls" || fail "sudo may not ask the person for a password"

rm -rf "$work"
echo "ensure-packages installs through sudo or names the command to run as root"
