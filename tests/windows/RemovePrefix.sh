#!/bin/sh
# Ends a Wine prefix's server and removes the prefix, with the folder its server kept its
# socket in: Debian's Wine makes that folder under $TMPDIR (or /tmp) with a name of its own and
# writes the name into the prefix's file "wineserver", so it stays behind the prefix otherwise.
#
#   RemovePrefix.sh PREFIX
prefix=$1
[ -d "$prefix" ] || exit 0
WINEPREFIX=$prefix wineserver -k 2>/dev/null
WINEPREFIX=$prefix wineserver -w 2>/dev/null
name=$(cat "$prefix/wineserver" 2>/dev/null)
rm -rf "$prefix"
# Only a name of the form Wine gives it, a folder of its own under the temporary folder.
case $name in
  wine-*[!A-Za-z0-9]* | "") ;;
  wine-??????) rm -rf "${TMPDIR:-/tmp}/$name" ;;
esac
