#!/bin/sh
# Starts the game from the folder of its bitmaps and wave files.
set -eu
build=$1
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root/assets"
exec "$root/$build/mirvanto"
