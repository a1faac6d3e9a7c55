#!/usr/bin/env bash
# A fuzz target's replay leaves nothing in its temporary folder however it ends: a normal end,
# then a crash as a sanitizer reports one (SIGSEGV), an abort and a kill, each in the middle of
# its corpus read over and over.
#
#   LeavesNothingBehind.sh REPLAY_PROGRAM CORPUS_DIR...
set -uo pipefail

program=$1
shift
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export TMPDIR=$scratch
# Removal after a crash is done by a helper of the target once the target is gone: a moment.
empty_soon() {
  for _ in $(seq 100); do
    [ -z "$(ls -A "$scratch")" ] && return 0
    sleep 0.1
  done
  echo "left behind after $1: $(ls -A "$scratch")" >&2
  return 1
}
status=0
"$program" "$@" >/dev/null 2>&1 || { echo "the replay failed" >&2; status=1; }
empty_soon "a normal end" || status=1
corpora=()
for _ in $(seq 50); do corpora+=("$@"); done
for signal in SEGV ABRT KILL; do
  "$program" "${corpora[@]}" >/dev/null 2>&1 &
  pid=$!
  # Until the target has made what it needs (or a second has gone), then a little more.
  for _ in $(seq 20); do
    [ -n "$(ls -A "$scratch")" ] && break
    sleep 0.05
  done
  sleep 0.3
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "the replay ended before SIG$signal" >&2
    status=1
  fi
  kill -s "$signal" "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  empty_soon "SIG$signal" || status=1
done
exit "$status"
