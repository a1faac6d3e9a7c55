#!/usr/bin/env bash
# Plays whole passes at the person's pace, one per seed, several at once, into a folder:
#   data/levels/person-runs.sh DIR THINK FIRST-SEED LAST-SEED [HEADLESS]
# writes DIR/think<THINK>/run<SEED>.txt (what bot-times.sh writes) for seeds FIRST..LAST with
# THINK seconds of median thought; JW_JOBS passes run at once (8 by default).
set -euo pipefail
[ $# -ge 4 ] || { sed -n 2,5p "$0" >&2; exit 64; }
here=$(cd "$(dirname "$0")" && pwd)
out=$1/think$2
mkdir -p "$out"
export JW_THINK=$2 HEADLESS=${5:-}
seq "$3" "$4" | xargs -P "${JW_JOBS:-8}" -I{} env JW_SEED={} \
  "$here/bot-times.sh" "$out/run{}.txt" ${HEADLESS:+"$HEADLESS"} >/dev/null
echo "wrote $out/run$3.txt .. run$4.txt"
