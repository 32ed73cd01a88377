#!/usr/bin/env bash
# docs/architecture.md's picture of the layers is the one the build gives.
set -eu
cd "$(dirname "$0")/../.."
python3 scripts/layer_graph.py --check docs/architecture.md
