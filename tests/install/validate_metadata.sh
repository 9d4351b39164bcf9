#!/usr/bin/env bash
# Validates the launcher entry and the AppStream metadata as installed. Exits 77 (skipped) when
# the validators are not there: scripts/install_validators installs them.
set -euo pipefail
prefix="$1"
if ! command -v desktop-file-validate >/dev/null || ! command -v appstreamcli >/dev/null; then
    echo "desktop-file-validate or appstreamcli missing: run scripts/install_validators" >&2
    exit 77
fi
desktop-file-validate "$prefix/share/applications/example.quilloria.panecraft.desktop"
appstreamcli validate --no-net --explain "$prefix/share/metainfo/example.quilloria.panecraft.metainfo.xml"
