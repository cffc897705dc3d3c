#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build (the "fuzz" preset) for a bounded time under its sanitizers,
# seeded from the content build's data and the target's kept inputs, and fails on any finding: a
# crash, a sanitizer report, a leak, an input running longer than 10 s or one allocation of more than
# 512 MiB. A finding's input is left in the work folder named in the report: keep it in
# tests/fuzz/corpus/<target>/ once it is fixed, so that every build replays it.
#
# usage: run_fuzz_targets.sh FUZZ_BUILD_DIR DATA_BUILD_DIR [SECONDS_PER_TARGET] [TARGET...]
set -euo pipefail

fuzz_build=$(cd "$1" && pwd)
data_build=$(cd "$2" && pwd)
seconds=${3:-20}
shift $(($# < 3 ? $# : 3))
here=$(cd "$(dirname "$0")" && pwd)
source_root=$(cd "$here/../.." && pwd)

# The content build's files each target is seeded with, relative to the data build (with "src:", to
# the source tree); "seeds/<target>" beside this script holds seeds made by hand where the content has
# none of a kind.
declare -A seeds=(
    [image_file]="content/pictures/*.png image/*.png"
    [packed_image]="image/*.ztx image/*.zsf"
    [byte_file]="data/*.dat script/*.dat"
    [text_file]="src:content/maps/*.map src:content/stages/*.txt src:content/scripts/*.txt"
    [settings]=""
    [wave]="sound/*.wav"
    [ogg]=""
    [midi]="sound/*.mid"
    [sound_buffers]="sound/*.wav src:tests/fuzz/seeds/ogg/*.ogg"
    [map]="data/herb_map*.dat"
    [stage_list]="data/herb_stage.dat"
    [script]="script/*.dat"
)

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    mapfile -t targets < <(printf '%s\n' "${!seeds[@]}" | sort)
fi

work=${VESK_FUZZ_WORK:-$(mktemp -d)}
mkdir -p "$work"
work=$(cd "$work" && pwd)
found=0
for target in "${targets[@]}"; do
    corpus="$work/$target/corpus"
    mkdir -p "$corpus"
    for pattern in ${seeds[$target]}; do
        root=$data_build
        if [[ $pattern == src:* ]]; then
            root=$source_root
            pattern=${pattern#src:}
        fi
        for file in "$root"/$pattern; do
            [ -f "$file" ] && cp "$file" "$corpus/"
        done
    done
    if [ -d "$here/seeds/$target" ]; then
        cp "$here/seeds/$target"/* "$corpus/"
    fi
    kept="$here/corpus/$target"
    mkdir -p "$work/$target/kept"
    if [ -d "$kept" ]; then
        cp "$kept"/* "$work/$target/kept/" 2>/dev/null || true
    fi
    log="$work/$target/log"
    status=0
    VESK_FUZZ_DATA_ROOT="$data_build" "$fuzz_build/tests/fuzz/fuzz_$target" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512 \
        -print_final_stats=1 -artifact_prefix="$work/$target/" \
        "$corpus" "$work/$target/kept" >"$log" 2>&1 || status=$?
    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    if [ "$status" -ne 0 ]; then
        found=1
        echo "fuzz_$target: FINDING after ${executions:-?} executions (exit $status); log and input in $work/$target"
        grep -v '^#' "$log" | tail -n 40
    else
        echo "fuzz_$target: ${executions:-?} executions in ${seconds} s, no finding"
    fi
done
exit "$found"
