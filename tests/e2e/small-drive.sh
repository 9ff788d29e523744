#!/usr/bin/env bash
# small-drive.sh setup|cleanup LETTER
#
# A tiny drive for the tests of writes that run out of space: a 128 KiB
# tmpfs, mounted in the test run's Wine prefix and mapped there as drive
# LETTER. Mounting needs root; without it, setup says why and succeeds
# all the same, and the tests that need the drive skip.
set -uo pipefail

action=${1:?setup or cleanup}
letter=$(tr '[:upper:]' '[:lower:]' <<<"${2:?drive letter}")
: "${WINEPREFIX:?names the prefix of the Wine session}"
mapping=$WINEPREFIX/dosdevices/$letter:
mountpoint=$WINEPREFIX/small-drive-$letter

case $action in
  setup)
    if [[ -e $mapping || -L $mapping ]]; then
      echo "small-drive: drive $letter: is taken in $WINEPREFIX" >&2
      exit 0
    fi
    mkdir -p "$mountpoint"
    if ! mount -t tmpfs -o size=128k,mode=0777 quenthra-small-drive "$mountpoint"; then
      echo "small-drive: no tmpfs could be mounted; the tests that need a full drive skip" >&2
      rmdir "$mountpoint"
      exit 0
    fi
    ln -s "$mountpoint" "$mapping"
    echo "small-drive: $letter: is a $(df -k --output=size "$mountpoint" | tail -1 | tr -d ' ') KiB tmpfs"
    ;;
  cleanup)
    if [[ -L $mapping && $(readlink "$mapping") == "$mountpoint" ]]; then
      rm -f "$mapping"
    fi
    if mountpoint -q "$mountpoint"; then
      umount "$mountpoint"
    fi
    [[ -d $mountpoint ]] && rmdir "$mountpoint"
    exit 0
    ;;
  *)
    echo "usage: small-drive.sh setup|cleanup LETTER" >&2
    exit 2
    ;;
esac
