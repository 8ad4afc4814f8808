#!/usr/bin/env bash
# Runs Windows tests under Wine as the unprivileged user nobody, with a Wine
# prefix of its own: root may write read-only files, a plain user may not.
#   run_as_plain_user.sh FILTER PROGRAM...
# The programs, the plugin folder (QUIMBRAL_DIST, when given) and the 3.x
# DLL (QUIMBRAL_DLL3) are copied to a folder of that user's, since the build
# tree may lie where nobody cannot reach. The prefix is of the architecture
# of the tree BUILD_DIR names.
# Exits 77 (skipped) when not root: the tests then run as they are.
set -u
filter=$1
shift
[ "$(id -u)" -eq 0 ] || { echo "not root: the tests run as this user already"; exit 77; }
user_id=$(id -u nobody) group_id=$(id -g nobody) || exit 1

work=$(mktemp -d /tmp/quimbral-plain-user.XXXXXX) || exit 1
trap 'rm -rf "$work"' EXIT
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../tools/wine-env"
. "$here/plain_user_verdict.sh"
mkdir "$work/dist" "$work/bin" "$work/far3"
if [ -n "${QUIMBRAL_DIST:-}" ]; then
    cp -r "$QUIMBRAL_DIST" "$work/dist/quimbral"
    export QUIMBRAL_DIST="$work/dist/quimbral"
fi
if [ -n "${QUIMBRAL_DLL3:-}" ]; then
    cp "$QUIMBRAL_DLL3" "$work/far3/"
    export QUIMBRAL_DLL3="$work/far3/$(basename "$QUIMBRAL_DLL3")"
fi
cp "$@" "$work/bin/"
chown -R "$user_id:$group_id" "$work"
as_user() {
    (cd "$work" && setpriv --reuid="$user_id" --regid="$group_id" --clear-groups \
        env HOME="$work" QUIMBRAL_DIST="${QUIMBRAL_DIST:-}" QUIMBRAL_DLL3="${QUIMBRAL_DLL3:-}" \
        WINEPREFIX="$work/wineprefix" WINEARCH="$WINEARCH" WINEDEBUG=-all \
        WINEDLLOVERRIDES="mscoree,mshtml=" "$@")
}
as_user wineserver -p </dev/null >/dev/null 2>&1
as_user "$WINE" wineboot </dev/null >/dev/null 2>&1
status=0
for program in "$@"; do
    output=$(as_user "$WINE" "$work/bin/$(basename "$program")" --gtest_filter="$filter" </dev/null 2>&1)
    judge_plain_user_run $? "$output" || status=1
done
as_user wineserver -k </dev/null >/dev/null 2>&1
exit $status
