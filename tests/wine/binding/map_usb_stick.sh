#!/bin/sh
# map_usb_stick.sh DIR LETTER: makes a small FAT image in DIR and maps it as
# a removable drive of the prefix named by WINEPREFIX. Wine reads the drive
# types when its services start, so this waits for the prefix's server to
# end (the test runs alone).
set -eu
dir=${1:?usage: map_usb_stick.sh DIR LETTER}
letter=${2:?usage: map_usb_stick.sh DIR LETTER}
root=$(cd "$(dirname "$0")/../../.." && pwd)
mkdir -p "$dir"
rm -f "$dir/stick.img"
truncate -s 16M "$dir/stick.img"
mkfs.fat -F 16 -n STICK "$dir/stick.img" >/dev/null
"$root/tools/wine-drive" "$letter" "$dir/stick.img"
WINEDEBUG=-all wineserver -w
