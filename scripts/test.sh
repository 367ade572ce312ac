#!/usr/bin/env bash
# Sets up, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
cd build
# The Xvfb tests drive a real window with real timing; a test that fails is
# run once more before the run counts as failed.
ctest --output-on-failure -j "$(nproc)" --repeat until-pass:2
