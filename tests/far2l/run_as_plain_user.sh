#!/usr/bin/env bash
# Runs native tests as the unprivileged user nobody: root may write into a
# read-only folder, a plain user may not.
#   run_as_plain_user.sh [--emulator WORD]... FILTER PROGRAM...
# The programs and the plugin folder (the one QUIMBRAL_PLUGIN2L lies in) are
# copied to a folder of that user's, since the build tree may lie where
# nobody cannot reach. The words of --emulator, in their order, start each
# program (qemu for a cross-built tree), as CTest starts the other tests.
# Exits 77 (skipped) when not root: the tests then run as they are.
set -u
. "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/../plain_user_verdict.sh"
emulator=()
while [ "${1:-}" = --emulator ]; do
    emulator+=("$2")
    shift 2
done
filter=$1
shift
[ "$(id -u)" -eq 0 ] || { echo "not root: the tests run as this user already"; exit 77; }
user_id=$(id -u nobody) group_id=$(id -g nobody) || exit 1

work=$(mktemp -d /tmp/quimbral-plain-user.XXXXXX) || exit 1
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin" "$work/run"
cp -r "$(dirname "$QUIMBRAL_PLUGIN2L")" "$work/plugin"
cp "$@" "$work/bin/"
chown -R "$user_id:$group_id" "$work"
status=0
for program in "$@"; do
    output=$(cd "$work/run" && setpriv --reuid="$user_id" --regid="$group_id" --clear-groups \
        env -i PATH="$PATH" HOME="$work" LC_ALL=C \
        QUIMBRAL_PLUGIN2L="$work/plugin/$(basename "$QUIMBRAL_PLUGIN2L")" \
        ${emulator[@]+"${emulator[@]}"} "$work/bin/$(basename "$program")" --gtest_filter="$filter" </dev/null 2>&1)
    judge_plain_user_run $? "$output" || status=1
done
exit $status
