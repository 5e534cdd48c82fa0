#!/bin/bash
# journey.sh TEST_PROGRAM JOURNEY IMAGE FILE_SYSTEM SOURCES WORK [SHOTS]:
# maps IMAGE as removable drive E: of the prefix named by WINEPREFIX, runs
# the one journey of the test program on it and fails when the image is not
# the same afterwards: the program never writes to the volume it scans.
# OMBREL_JOURNEY_SECOND_STICK names an image mapped as F: beside it, for a
# journey between two sticks, and checked the same way.
set -euo pipefail
trap 'echo "journey.sh: line $LINENO failed" >&2' ERR
root=$(cd "$(dirname "$0")/../../.." && pwd)
exe=${1:?usage: journey.sh TEST_PROGRAM JOURNEY IMAGE FILE_SYSTEM SOURCES WORK [SHOTS]}
journey=$2 image=$3 fs=$4 sources=$5 work=$6 shots=${7:-}
win() { echo "Z:$(readlink -f "$1" | tr / '\\')"; }
rm -rf "$work" && mkdir -p "$work"
"$root/tools/wine-drive" E "$image"
# A stick of several GiB is hashed by its data, not through its holes.
fingerprint() {
  if [ "$(stat -L -c %s "$1")" -gt $((1 << 30)) ]; then
    python3 "$root/tests/wine/journeys/sparse_hash.py" "$1"
  else
    sha256sum < "$1"
  fi
}
before=$(fingerprint "$image")
export OMBREL_JOURNEY_DRIVES="E:$fs:$(stat -L -c %s "$image")"
second=${OMBREL_JOURNEY_SECOND_STICK:-}
if [ -n "$second" ]; then
  "$root/tools/wine-drive" F "$second"
  second_before=$(fingerprint "$second")
  export OMBREL_JOURNEY_SECOND_DRIVE="F:$("$root/tools/volume_fs" "$second"):$(stat -L -c %s "$second")"
fi
export OMBREL_JOURNEY_SOURCES=$(win "$sources") OMBREL_JOURNEY_WORK=$(win "$work")
if [ -n "$shots" ]; then
  mkdir -p "$shots"
  export OMBREL_JOURNEY_SHOTS=$(win "$shots")
fi
# A local web host with a newer version, for the update check.
server=
if [[ $journey == *UpdateLink* ]]; then
  mkdir -p "$work/www"
  printf '[VERSION]\r\nVersion=9.9.9.9\r\n' > "$work/www/version.txt"
  python3 -u -m http.server --bind 127.0.0.1 --directory "$work/www" 0 > "$work/server.log" 2>&1 &
  server=$!
  for _ in $(seq 1 100); do
    port=$(sed -n 's/.* port \([0-9]*\).*/\1/p' "$work/server.log" | head -1)
    [ -n "$port" ] && break
    sleep 0.1
  done
  export OMBREL_JOURNEY_WEBHOST="127.0.0.1:${port:-1}"
fi
# A folder of another volume reached through a folder of the stick's drive,
# as a volume mounted in a folder: under Wine, a link in the drive's folder.
drive=$(readlink -f "$WINEPREFIX/dosdevices/e:")
rm -rf "$drive/Mounted"
if [[ $journey == *JudgedByTheVolume* ]]; then
  mkdir -p "$work/mounted"
  ln -sfn "$work/mounted" "$drive/Mounted"
fi
# A recovery folder too small for the files, as a nearly full stick or card
# would be: a volume of 1 MiB mounted where the journey recovers to.
small=
if [[ $journey == *TooSmall* ]]; then
  small=$work/recovered
  mkdir -p "$small"
  mount -t tmpfs -o size=1m ombrel-journey-target "$small" ||
    { echo "journey.sh: a volume of 1 MiB cannot be mounted for the recovery folder" >&2; exit 1; }
fi
rc=0
"$root/tools/wine-exec" "$exe" --gtest_color=no "--gtest_filter=*.$journey" || rc=$?
[ -z "$server" ] || kill "$server"
[ -z "$small" ] || umount "$small" || rc=1
# What a journey placed in the drive's folder, also when it failed midway.
rm -rf "$drive/Mounted" "$drive/Ombrel" "$drive/Kept"
if [ "$(fingerprint "$image")" != "$before" ]; then
  echo "journey.sh: $image changed during the journey" >&2
  rc=1
fi
if [ -n "$second" ] && [ "$(fingerprint "$second")" != "$second_before" ]; then
  echo "journey.sh: $second changed during the journey" >&2
  rc=1
fi
exit $rc
