#!/usr/bin/env bash
# Measures the built game as a player runs it: on a virtual X server of its own (Xvfb, SDL's x11 video
# driver), it starts build/vesk, walks it with held keys (xdotool) to the title, the story, the stage
# and the stage's pause screen, and prints for each scene the whole process's CPU-seconds per second
# (utime + stime of every thread, from /proc/PID/stat), the frames per second it presents and its
# peak and current resident set (VmHWM, VmRSS), and the time from the start to the first picture that
# is not all black.
#
# The frames are counted exactly, without the game's help: build/bench/libpresent_counter.so is
# preloaded and counts every present the program makes. With --peer, Debian's SuperTux (package
# supertux) is measured the same way in the same window size, after the game, in the same run.
#
# usage: bench/scene_cpu.sh [--build DIR] [--display :N] [--seconds S] [--rounds N] [--peer] [--shots DIR]
# (--shots keeps a screenshot of each scene at the end of its window, taken with ImageMagick's import.)
set -u

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
display=""
seconds=8
rounds=1
peer=0
shots=""
while [ $# -gt 0 ]; do
    case "$1" in
    --build) build=$(cd "$2" && pwd) || exit 2; shift 2 ;;
    --display) display="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    --rounds) rounds="$2"; shift 2 ;;
    --peer) peer=1; shift ;;
    --shots) mkdir -p "$2" && shots=$(cd "$2" && pwd) || exit 2; shift 2 ;;
    -h | --help) sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown option: $1 (see --help)" >&2; exit 2 ;;
    esac
done

need_tool() { # tool, Debian package
    if ! command -v "$1" >/dev/null 2>&1; then
        echo "scene_cpu.sh: $1 is not installed (Debian package $2: apt-get install $2)" >&2
        exit 2
    fi
}
need_tool Xvfb xvfb
need_tool xdotool xdotool
if [ -n "$shots" ]; then
    need_tool import imagemagick
fi
for built in "$build/vesk" "$build/bench/libpresent_counter.so" "$build/bench/first_frame_probe"; do
    if [ ! -e "$built" ]; then
        echo "scene_cpu.sh: $built is missing: build first (cmake --build --preset default)" >&2
        exit 2
    fi
done
peer_program=""
if [ "$peer" = 1 ]; then
    peer_program=$(PATH="$PATH:/usr/games" command -v supertux2 || true)
    if [ -z "$peer_program" ]; then
        echo "scene_cpu.sh: supertux2 is not installed (Debian package supertux: apt-get install supertux)" >&2
        exit 2
    fi
fi

# A display number nobody uses, unless one was given.
if [ -z "$display" ]; then
    number=90
    while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do
        number=$((number + 1))
    done
    display=":$number"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/scene_cpu.XXXXXX")
xvfb_pid=""
program_pid=""
keys_pid=""
cleanup() {
    for pid in $keys_pid $program_pid $xvfb_pid; do
        kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

export DISPLAY="$display"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && break
    sleep 0.05
done
if ! xdotool getdisplaygeometry >/dev/null 2>&1; then
    echo "scene_cpu.sh: Xvfb did not start on $display:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi

# The game plays in a folder of its own that links the build folder's data tree, so that every run
# starts from the default settings and the settings file in the build folder is left alone.
game_folder="$work/game"
mkdir -p "$game_folder"
for data in image sound data script; do
    ln -s "$build/$data" "$game_folder/$data"
done

clock_ticks=$(getconf CLK_TCK)
counter="$work/presents"
window=""

# Starts the program (and its arguments) in the folder with the present counter preloaded, and waits
# for its first picture; sets program_pid and window, prints the first-frame row.
launch() { # label, folder, program, arguments...
    local label="$1" folder="$2"
    shift 2
    rm -f "$counter"
    local start_ns
    start_ns=$(date +%s%N)
    (cd "$folder" && exec env LD_PRELOAD="$build/bench/libpresent_counter.so" VESK_PRESENT_COUNTER="$counter" \
        SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" "$@" >"$work/program.log" 2>&1) &
    program_pid=$!
    local probe
    if ! probe=$("$build/bench/first_frame_probe" "$program_pid" "$start_ns" 20); then
        echo "scene_cpu.sh: $label showed no picture within 20 s" >&2
        tail -5 "$work/program.log" >&2
        exit 1
    fi
    window=${probe#* }
    printf '%-8s %-26s %8s\n' "$label" "first frame after start" "${probe%% *} s"
    xdotool windowfocus "$window" 2>/dev/null
}

stop_program() {
    kill -KILL "$program_pid" 2>/dev/null
    wait "$program_pid" 2>/dev/null
    program_pid=""
}

cpu_ticks() { # utime + stime of every thread of the process
    local stat
    stat=$(cat "/proc/$program_pid/stat") || return 1
    stat=${stat##*) }
    set -- $stat
    echo $((${12} + ${13}))
}

presents() {
    od -An -t u8 -N 8 "$counter" 2>/dev/null | tr -d ' ' || echo 0
}

status_mb() { # VmHWM or VmRSS in MB
    awk -v key="$1:" '$1 == key { printf "%.0f", $2 / 1024 }' "/proc/$program_pid/status"
}

now() {
    date +%s.%N
}

# The frames per second the program presents over about a second.
fps_now() {
    local frames0 time0 frames1 time1
    frames0=$(presents)
    time0=$(now)
    sleep 1
    frames1=$(presents)
    time1=$(now)
    awk -v f="$((frames1 - frames0))" -v a="$time0" -v b="$time1" 'BEGIN { printf "%.0f", f / (b - a) }'
}

# Waits (at most the seconds given) until the presented rate is above or below the frames per second;
# a scene that never gets there is said on standard error and measured all the same.
wait_for_rate() { # above|below, fps, seconds
    local deadline=$((SECONDS + $3)) rate
    while [ $SECONDS -lt $deadline ]; do
        rate=$(fps_now)
        if { [ "$1" = above ] && [ "$rate" -gt "$2" ]; } || { [ "$1" = below ] && [ "$rate" -lt "$2" ]; }; then
            return 0
        fi
    done
    echo "scene_cpu.sh: the rate did not go $1 $2 fps within $3 s (now $rate fps)" >&2
}

# One scene's row: CPU and frames over the measuring window, the resident set at its end.
measure() { # label, scene
    local ticks0 frames0 time0 ticks1 frames1 time1
    ticks0=$(cpu_ticks) || return 1
    frames0=$(presents)
    time0=$(now)
    sleep "$seconds"
    ticks1=$(cpu_ticks) || return 1
    frames1=$(presents)
    time1=$(now)
    awk -v label="$1" -v scene="$2" -v ticks="$((ticks1 - ticks0))" -v hz="$clock_ticks" \
        -v frames="$((frames1 - frames0))" -v a="$time0" -v b="$time1" -v hwm="$(status_mb VmHWM)" \
        -v rss="$(status_mb VmRSS)" \
        'BEGIN { wall = b - a; printf "%-8s %-26s %8.2f %8.1f %9s %9s\n", label, scene, ticks / hz / wall, frames / wall, hwm, rss }'
    if [ -n "$shots" ]; then
        import -window root "$shots/round$round-$1-$(echo "$2" | tr -c 'a-z0-9\n' '_').png"
    fi
}

key_down() { xdotool keydown "$@"; }
key_up() { xdotool keyup "$@"; }
tap() { xdotool keydown "$1" sleep 0.08 keyup "$1"; }

# Attacks every 0.15 s and uses the skill every 2 s while the player walks right, until stopped.
fight() {
    local turn=0
    while true; do
        tap z
        sleep 0.07
        turn=$((turn + 1))
        if [ $((turn % 13)) = 0 ]; then
            tap c
        fi
    done
}

measure_game() {
    launch vesk "$game_folder" "$build/vesk"
    # The logo (2.8 s) and the title's fade-in (1.4 s).
    sleep 5
    measure vesk "title" || return 1
    tap z
    wait_for_rate below 45 10
    sleep 1
    measure vesk "story" || return 1
    # The skip key ends the story; the stage fades in.
    key_down c
    sleep 0.3
    key_up c
    wait_for_rate above 45 10
    sleep 1
    key_down Right
    measure vesk "stage, walking"
    fight &
    keys_pid=$!
    measure vesk "stage, attack and skill"
    kill "$keys_pid" 2>/dev/null
    wait "$keys_pid" 2>/dev/null
    keys_pid=""
    key_up Right z c
    # The pause key dims the stage under the pause screen; it stays until the key comes again.
    sleep 0.5
    tap v
    sleep 1
    measure vesk "stage, paused"
    tap v
    stop_program
}

# SuperTux's title, then its first level, in an 800 × 600 window; its settings go to the work folder.
measure_peer() {
    local data="$work/peer"
    mkdir -p "$data"
    export XDG_DATA_HOME="$data" XDG_CONFIG_HOME="$data"
    launch supertux "$data" "$peer_program" --window --geometry 800x600
    sleep 3
    measure supertux "title at 800 x 600"
    stop_program
    local level=/usr/share/games/supertux2/levels/world1/welcome_antarctica.stl
    if [ -e "$level" ]; then
        launch supertux "$data" "$peer_program" --window --geometry 800x600 "$level"
        # Return ends the level's title card.
        sleep 3
        tap Return
        sleep 2
        key_down Right
        measure supertux "first level, walking"
        key_up Right
        stop_program
    fi
    unset XDG_DATA_HOME XDG_CONFIG_HOME
}

echo "$seconds s per scene, $rounds round(s), display $display; fps counted from the program's presents"
printf '%-8s %-26s %8s %8s %9s %9s\n' program scene CPU-s/s fps "VmHWM MB" "VmRSS MB"
for round in $(seq "$rounds"); do
    measure_game || exit 1
    if [ "$peer" = 1 ]; then
        measure_peer
    fi
done
