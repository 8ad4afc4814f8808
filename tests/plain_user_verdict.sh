# Sourced by the run_as_plain_user scripts: the verdict on one test program
# run as the plain user. A test that still skips, or a filter that matched
# nothing, would pass without proving anything, so both count as failures.
#   judge_plain_user_run STATUS OUTPUT  -> 0 when it passed for real
judge_plain_user_run() {
    local code=$1 output=$2
    echo "$output"
    if [ "$code" -ne 0 ]; then
        return 1
    elif grep -q '\[  SKIPPED \]' <<<"$output"; then
        echo "a test skipped even as a plain user"
        return 1
    elif ! grep -q '\[  PASSED  \] [1-9]' <<<"$output"; then
        echo "no test ran"
        return 1
    fi
}
