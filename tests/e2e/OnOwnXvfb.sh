#!/usr/bin/env bash
# Runs a command on an Xvfb of its own (a display number the server finds free itself), and
# ends that Xvfb after it; the command's status is the script's.
#
#   OnOwnXvfb.sh WIDTHxHEIGHT COMMAND [ARGS...]
set -euo pipefail
size=$1
shift
work=$(mktemp -d)
source "$(dirname "$0")/XSession.sh"
start_xvfb "$size"
"$@"
