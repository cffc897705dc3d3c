#!/usr/bin/env bash
# Runs every test suite binary of a build folder once as a whole, its tests in a shuffled order, in
# the folder ctest runs them in. A test that passes only in a process of its own fails here; the seed
# printed for each suite gives its order again (--gtest_shuffle --gtest_random_seed=N).
set -euo pipefail
build=${1:-build}
cd "$build/tests"
status=0
for suite in ./*_tests; do
    seed=$((RANDOM % 99999 + 1))
    echo "== $suite, seed $seed =="
    "$suite" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1 || status=1
done
exit $status
