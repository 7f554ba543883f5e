# Sourced by the benchmark scripts: the result lines that bench/run.sh collects into its
# table, repeated timings with their median, and the Debian packages the real text comes from. A result line is
#   @result<TAB>benchmark<TAB>figure<TAB>median<TAB>spread<TAB>goal<TAB>met<TAB>load
# with "met", "NOT met" or "-" in the met field (see bench/bench_common.h for the programs).

# "4.2 on 8 cores": the one-minute load average now.
machine_load() {
  echo "$(cut -d' ' -f1 /proc/loadavg) on $(nproc) cores"
}

# bench_result BENCHMARK FIGURE VALUE SPREAD GOAL MET
bench_result() {
  printf '@result\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$1" "$2" "$3" "${4:--}" "${5:--}" "${6:--}" "$(machine_load)"
}

# Milliseconds on the clock of one run of the command, its output thrown away; a run that
# fails ends the benchmark.
run_ms() {
  local start end
  start=$(date +%s%N)
  if ! "$@" > /dev/null 2>&1; then
    echo "a run failed: $*" >&2
    exit 1
  fi
  end=$(date +%s%N)
  echo $(( (end - start) / 1000 ))
}

# "median low high runs wide" of microsecond figures on standard input, in milliseconds;
# wide is "WIDE" when the middle half of the runs is more than a fifth of the median wide.
stats() {
  sort -n | awk '{ v[NR] = $1 } END {
    n = NR; med = v[int(0.5 * (n - 1) + 1.5)]; q1 = v[int(0.25 * (n - 1) + 1.5)]; q3 = v[int(0.75 * (n - 1) + 1.5)]
    printf "%.1f %.1f %.1f %d %s\n", med / 1000, v[1] / 1000, v[n] / 1000, n, (q3 - q1 > 0.2 * med) ? "WIDE" : "-" }'
}

# repeat_ms MIN MAX command...: the microseconds of each run, at least MIN runs and on while the
# spread is wide, up to MAX.
repeat_ms() {
  local min=$1 max=$2 n=0 all=""
  shift 2
  while :; do
    all+="$(run_ms "$@")"$'\n'
    n=$((n + 1))
    [ "$n" -ge "$max" ] && break
    if [ "$n" -ge "$min" ]; then
      [ "$(printf '%s' "$all" | stats | cut -d' ' -f5)" = "WIDE" ] || break
    fi
  done
  printf '%s' "$all"
}

# "12.3 ms" and "10.1-15.2 ms, 11 runs[, WIDE]" of a stats line.
median_text() { awk '{ printf "%s ms", $1 }' <<< "$1"; }
spread_text() { awk '{ printf "%s-%s ms, %d runs%s", $2, $3, $4, ($5 == "WIDE") ? ", WIDE" : "" }' <<< "$1"; }
median_of() { cut -d' ' -f1 <<< "$1"; }

# paired_us MIN MAX FUNC_A FUNC_B: whole runs of the two shell functions (or commands)
# alternating, A B A B, one line "a_us b_us" a pair; at least MIN pairs and on while the ratios
# spread wide, up to MAX. A first pair warms the disk cache and is not printed.
paired_us() {
  local min=$1 max=$2 a=$3 b=$4 n=0 all="" x y
  run_ms "$a" > /dev/null
  run_ms "$b" > /dev/null
  while :; do
    x=$(run_ms "$a")
    y=$(run_ms "$b")
    all+="$x $y"$'\n'
    n=$((n + 1))
    [ "$n" -ge "$max" ] && break
    if [ "$n" -ge "$min" ]; then
      [ "$(printf '%s' "$all" | pair_ratios | ratio_stats | cut -d' ' -f5)" = "WIDE" ] || break
    fi
  done
  printf '%s' "$all"
}

# Of "a b" lines: the a column, the b column, a/b a line.
pair_a() { cut -d' ' -f1; }
pair_b() { cut -d' ' -f2; }
pair_ratios() { awk '{ printf "%.6f\n", ($2 > 0 ? $1 / $2 : 0) }'; }

# "median low high runs wide" of ratios on standard input (as stats, without the unit change).
ratio_stats() {
  sort -g | awk '{ v[NR] = $1 } END {
    n = NR; med = v[int(0.5 * (n - 1) + 1.5)]; q1 = v[int(0.25 * (n - 1) + 1.5)]; q3 = v[int(0.75 * (n - 1) + 1.5)]
    printf "%.2f %.2f %.2f %d %s\n", med, v[1], v[n], n, (q3 - q1 > 0.2 * med) ? "WIDE" : "-" }'
}
ratio_text() { awk '{ printf "%s x", $1 }' <<< "$1"; }
ratio_spread() { awk '{ printf "%s-%s x, %d pairs%s", $2, $3, $4, ($5 == "WIDE") ? ", WIDE" : "" }' <<< "$1"; }

# "met" when the awk condition on a and b holds: goal_met A '<=' B.
goal_met() {
  awk -v a="$1" -v b="$3" "BEGIN { exit !(a $2 b) }" && echo met || echo "NOT met"
}

# The packages whose European-Portuguese texts are the real text of the speed benchmarks
# (bench/real_text.py).
real_text_packages=(libreoffice-l10n-pt firefox-esr-l10n-pt-pt thunderbird-l10n-pt-pt debian-edu-doc-pt-pt
  debian-reference-pt libreoffice-help-pt)
