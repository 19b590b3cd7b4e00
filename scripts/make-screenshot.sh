#!/usr/bin/env bash
# Renews docs/nivo-editor.png, the README's picture of the editor: builds the screenshot program
# of the release preset and runs it on a private Xvfb. Look at the picture before committing it.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset release
cmake --build --preset release --target NivoScreenshot
tests/run-with-xvfb.sh build/release/docs/screenshot/NivoScreenshot docs/nivo-editor.png
