#!/bin/bash
# Plays the built game under a virtual X server of its own as a person would (held keys through the
# logo to the title, the story and the herb stage) and prints, per scene, the process's CPU seconds
# per second (every thread), frames per second and peak resident memory, and the time from start to
# the first frame.
#
#   bench/scene_cpu.sh [build folder]        (default: build)
#
# Environment: SCENE_DISPLAY (default :99), SCENE_SECONDS per scene (default 8), SCENE_RENDER_DRIVER
# (passed as SDL_RENDER_DRIVER, for example opengles2 to measure the GL path; unset: the machine
# chooses). Needs Xvfb and xdotool; frames and the first frame are counted with perf's uprobes on
# SDL's present calls, which need root (without them those columns say "n/a").
set -u
build=$(cd "${1:-build}" && pwd) || exit 1
display=${SCENE_DISPLAY:-:99}
seconds=${SCENE_SECONDS:-8}
for tool in Xvfb xdotool bc; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
recorder_pid=""
probes=()
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    [ -n "$recorder_pid" ] && wait "$recorder_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    for probe in "${probes[@]}"; do perf probe -q -d "$probe" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
sleep 1
export DISPLAY=$display

# The game runs in a folder of its own with the build's data and no settings (the defaults).
for data in image sound data script; do
    ln -s "$build/$data" "$work/$data"
done

sdl=$(ldd "$build/vesk" | awk '/libSDL2-2.0/ {print $3}')
events=()
if [ "$(id -u)" = 0 ] && command -v perf >/dev/null && [ -n "$sdl" ]; then
    for call in SDL_UpdateWindowSurface SDL_RenderPresent; do
        perf probe -q -x "$sdl" --add "scene_cpu_$call=$call" 2>/dev/null && probes+=("probe_libSDL2:scene_cpu_$call")
    done
    perf probe -q -x "$build/vesk" --add "scene_cpu_main=main" 2>/dev/null && probes+=("probe_vesk:scene_cpu_main")
    events=("${probes[@]}")
fi

cd "$work" || exit 1
launch=(env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy)
[ -n "${SCENE_RENDER_DRIVER:-}" ] && launch+=(SDL_RENDER_DRIVER="$SCENE_RENDER_DRIVER")
if [ ${#events[@]} -gt 0 ]; then
    joined=$(IFS=,; echo "${events[*]}")
    perf record -q -e "$joined" -o "$work/presents.data" -- "${launch[@]}" "$build/vesk" >/dev/null 2>&1 &
    recorder_pid=$!
    for _ in $(seq 50); do
        game_pid=$(pgrep -P "$recorder_pid" -x vesk) && break
        sleep 0.1
    done
else
    "${launch[@]}" "$build/vesk" >/dev/null 2>&1 &
    game_pid=$!
fi
[ -n "$game_pid" ] || { echo "the game did not start" >&2; exit 1; }

window=$(timeout 10 xdotool search --sync --onlyvisible --name "Vesk" | head -1)
[ -n "$window" ] || { echo "no game window" >&2; exit 1; }

cpu_ticks() { awk '{print $14 + $15}' "/proc/$game_pid/stat"; }
hold() { xdotool keydown --window "$window" "$1"; sleep "$2"; xdotool keyup --window "$window" "$1"; }
clock_now() { awk '{print $1}' /proc/uptime; }
ticks=$(getconf CLK_TCK)

# Measures one scene for the set seconds while the given command (if any) plays; keeps the window in
# the uptime clock, which perf's timestamps share.
declare -A from to cpu rss
measure() {
    local scene=$1
    shift
    local start_ticks peak=0 now
    start_ticks=$(cpu_ticks)
    from[$scene]=$(clock_now)
    local end=$(( $(date +%s%N) + seconds * 1000000000 ))
    while [ "$(date +%s%N)" -lt "$end" ]; do
        [ $# -gt 0 ] && "$@"
        now=$(awk '/VmRSS/ {print $2}' "/proc/$game_pid/status")
        [ "$now" -gt "$peak" ] && peak=$now
        sleep 0.25
    done
    to[$scene]=$(clock_now)
    cpu[$scene]=$(echo "($(cpu_ticks) - $start_ticks) / $ticks / (${to[$scene]} - ${from[$scene]})" | bc -l)
    rss[$scene]=$((peak / 1024))
}

walk_and_fight() {
    xdotool keydown --window "$window" Right
    hold z 0.08
    hold c 0.08
    xdotool keyup --window "$window" Right
}

sleep 5                                   # the logo, then the title
measure title
hold z 0.2; sleep 0.5; hold z 0.2; sleep 2 # the menu, the game's start: the story
measure story
for _ in $(seq 70); do hold z 0.1; sleep 0.2; done
sleep 3                                   # the stage's banner
measure stage walk_and_fight

kill "$game_pid" 2>/dev/null
game_pid=""
[ -n "$recorder_pid" ] && wait "$recorder_pid" 2>/dev/null
recorder_pid=""

presents=""
if [ -s "$work/presents.data" ]; then
    presents=$(perf script -i "$work/presents.data" -F time,event 2>/dev/null | tr -d ':')
fi
frames_between() {
    [ -n "$presents" ] || { echo n/a; return; }
    echo "$presents" | awk -v a="$1" -v b="$2" '$2 ~ /Present|Surface/ && $1 >= a && $1 < b {n++} END {printf "%.1f", n / (b - a)}'
}
first_frame="n/a"
if [ -n "$presents" ]; then
    first_frame=$(echo "$presents" | awk '$2 ~ /main/ && !s {s = $1} $2 ~ /Present|Surface/ && s && !f {f = $1} END {if (s && f) printf "%.2f s", f - s; else print "n/a"}')
fi

printf '%-6s %10s %6s %9s\n' scene "CPU-s/s" fps "peak RSS"
for scene in title story stage; do
    printf '%-6s %10.3f %6s %6s MB\n' "$scene" "${cpu[$scene]}" "$(frames_between "${from[$scene]}" "${to[$scene]}")" "${rss[$scene]}"
done
echo "first frame after start: $first_frame"
