#!/usr/bin/env bash
# The layer pictures of docs/architecture.md and README.md are the one the build gives.
set -eu
cd "$(dirname "$0")/../.."
python3 scripts/layer_graph.py --check docs/architecture.md
python3 scripts/layer_graph.py --check README.md
