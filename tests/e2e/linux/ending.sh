#!/usr/bin/env bash
# How the saver ends in a daemon's window: SIGTERM and SIGINT within 1 s with status 0; the
# process that started it gone, within 3 s; stopped and continued, it runs on.
# Usage: ending.sh <saver> <host_window> term|int|parent-gone|stop-continue
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
saver=$1 host=$2 how=$3

start_host "$host" 640 480
case $how in
  term | int | stop-continue)
    "$saver" --window-id "$host_id" &
    pid=$!
    sleep 2
    kill -0 "$pid" 2>/dev/null || fail "the saver ended by itself"
    ;;
  parent-gone)
    # A daemon that starts the saver and then dies without a word.
    pidfile=$(mktemp)
    bash -c '"$1" --window-id "$2" & echo $! >"$3"; sleep 600' daemon "$saver" "$host_id" "$pidfile" &
    daemon=$!
    sleep 2
    pid=$(cat "$pidfile")
    rm -f "$pidfile"
    kill -0 "$pid" 2>/dev/null || fail "the saver ended by itself"
    ;;
esac

ended_within() {
  local seconds=$1 tenths
  tenths=$(awk -v s="$seconds" 'BEGIN { print int(s * 10) }')
  for _ in $(seq 1 "$tenths"); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  kill -9 "$pid" 2>/dev/null
  fail "still running after $seconds s"
}

case $how in
  term) kill -TERM "$pid"; expect_exit_within "$pid" 0 1 ;;
  int) kill -INT "$pid"; expect_exit_within "$pid" 0 1 ;;
  parent-gone)
    kill -9 "$daemon"
    ended_within 3
    ;;
  stop-continue)
    kill -STOP "$pid"
    sleep 3
    kill -CONT "$pid"
    # It carries on from where it was, without a rush of steps to make up the time.
    sleep 1
    kill -0 "$pid" 2>/dev/null || fail "ended after SIGCONT"
    before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    sleep 2
    after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    # Clock ticks of processor time in two seconds: a saver making up lost time would use both.
    [ $((after - before)) -lt 150 ] || fail "busy after SIGCONT: $((after - before)) ticks in 2 s"
    import -window "$host_id" png:- | convert - -format '%[fx:mean]' info: >/dev/null || fail "no screenshot"
    kill -TERM "$pid"
    expect_exit_within "$pid" 0 1
    ;;
esac
echo destroy >&3
exec 3>&-
echo "ok: $how"
