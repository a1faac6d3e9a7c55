#!/usr/bin/env bash
# The data pack's generation on a given number of cores against the ideal for them: the
# larger of its longest job and its whole work (the CPU time of the generator and the programs
# it runs) shared over the cores. A job waits for a core while more threads than cores run, so
# the longest job is the shortest time any of the runs gave it. Prints one line per core count:
#   cores N  wall W s  ideal I s  = R times the ideal  (longest JOB L s, work C s)
#            last to end JOB, started at S s and L s long
# (on a machine shared with other work a job also runs longer with more of its own beside it:
# the last line tells whether the run ended with its longest job, started at once).
#
#   DataPackCores.sh JW_DATAGEN SOURCE_DATA_DIR [CORES...]
# CORES are counts of cores (taskset on the first N of those this shell may use) or "all";
# 3 4 all when none are given. Voices are spoken when text2wave is installed.
set -euo pipefail

datagen=$1
source_dir=$2
shift 2
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(3 4 all)
speech=$(command -v text2wave || true)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
read -r -a allowed < <(taskset -cp $$ | sed 's/.*: //' | tr ',' '\n' |
  awk -F- '{ if (NF == 2) for (i = $1; i <= $2; ++i) printf "%d ", i; else printf "%d ", $1 } END { print "" }')

results=()
for count in "${counts[@]}"; do
  if [ "$count" = all ]; then
    cpus=$(IFS=,; echo "${allowed[*]}")
    n=${#allowed[@]}
  else
    n=$count
    cpus=$(IFS=,; echo "${allowed[*]:0:$n}")
  fi
  rm -rf "$work/out"
  mkdir -p "$work/out"
  /usr/bin/time -f "%e %U %S" -o "$work/time" \
    taskset -c "$cpus" \
    "$datagen" --source "$source_dir" --out "$work/out" --speech "$speech" --times "$work/jobs" >/dev/null
  read -r wall user sys <"$work/time"
  read -r longest name < <(sort -k2 -g -r "$work/jobs" | awk 'NR == 1 { print $2, $3 }')
  read -r last_start last_length last_name < <(awk '{ print $1 + $2, $1, $2, $3 }' "$work/jobs" |
    sort -g -r | awk 'NR == 1 { print $2, $3, $4 }')
  results+=("$n $wall $user $sys $last_start $last_length $last_name")
  cat "$work/jobs" >>"$work/all-jobs"
done
# Each job's shortest time over the runs; the longest of those.
read -r longest name < <(awk '{ if (!($3 in t) || $2 < t[$3]) t[$3] = $2 }
  END { for (j in t) print t[j], j }' "$work/all-jobs" | sort -g -r | head -1)
for entry in "${results[@]}"; do
  read -r n wall user sys last_start last_length last_name <<<"$entry"
  awk -v n="$n" -v w="$wall" -v u="$user" -v s="$sys" -v l="$longest" -v j="$name" \
    -v ls="$last_start" -v ll="$last_length" -v lj="$last_name" 'BEGIN {
    c = u + s; ideal = c / n > l ? c / n : l
    printf "cores %-3d wall %5.1f s  ideal %5.1f s  = %.2f times the ideal  (longest %s %.1f s, work %.1f s)\n",
      n, w, ideal, w / ideal, j, l, c
    printf "          last to end %s, started at %.1f s and %.1f s long\n", lj, ls, ll }'
done
