# A line at least every PROGRESS_SECONDS (25) seconds while something long
# runs, so that whoever watches a run (a person, or CI that ends a job left
# silent) knows it still goes on and what it waits for.
#
#   source tests/lib/progress.bash
#   make 2>&1 | progress_lines "the build"        # the output as it comes, and
#                                                 # "... the build: still running, 50 s"
#                                                 # after each silent stretch
#   progress_wait "fuzzers" "${pids[@]}"          # until these children end:
#                                                 # "... fuzzers: 2 of 3 running, 25 s"
#   wait "${pids[0]}"                             # then each one's exit code
#
# Only bash builtins and sleep: nothing is left running when it returns.

progress_seconds=${PROGRESS_SECONDS:-25}

# progress_lines WHAT: copies standard input to standard output line by
# line, and says that WHAT still runs whenever no line came for a while.
progress_lines() {
    local what=$1 begin=$SECONDS line status
    while :; do
        status=0
        IFS= read -r -t "$progress_seconds" line || status=$?
        if ((status == 0)); then
            printf '%s\n' "$line"
        elif ((status > 128)); then
            # A line cut short by the pause is kept in line: it goes on
            # where it stopped, after the progress line.
            [[ -n $line ]] && printf '%s' "$line"
            echo "... $what: still running, $((SECONDS - begin)) s"
        else
            # The end of the input; a last line without its newline.
            [[ -n $line ]] && printf '%s\n' "$line"
            return 0
        fi
    done
}

# progress_wait WHAT PID...: returns once none of the PIDs (children of this
# shell) runs, and says how many still do whenever a while passes; their exit
# codes are left for `wait PID`.
progress_wait() {
    local what=$1 begin=$SECONDS next pid running
    shift
    next=$((SECONDS + progress_seconds))
    while :; do
        running=0
        for pid in "$@"; do
            kill -0 "$pid" 2>/dev/null && running=$((running + 1))
        done
        ((running > 0)) || return 0
        if ((SECONDS >= next)); then
            echo "... $what: $running of $# running, $((SECONDS - begin)) s"
            next=$((SECONDS + progress_seconds))
        fi
        sleep 1
    done
}
