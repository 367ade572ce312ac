#!/usr/bin/env bash
# Sets up, builds and starts the game in its own folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
cd build/game
exec ./pimsy-narla
