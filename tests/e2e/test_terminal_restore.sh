# Whatever ends a program, the terminal gets its modes back and leaves the
# full-screen state: a signal from outside (Ctrl-C's SIGINT, SIGTERM,
# SIGHUP, SIGQUIT, the user signals, a closed pipe, the timers and the
# resource limits) or a crash, each then ending the program as that signal
# does.
. "$(dirname "$0")/lib.sh"

# Signal names with their Linux numbers, for the shell's exit status 128 + n.
for entry in INT:2 TERM:15 HUP:1 QUIT:3 USR1:10 USR2:12 ALRM:14 PIPE:13 XFSZ:25 XCPU:24 \
  VTALRM:26 PROF:27 SEGV:11 ABRT:6 BUS:7 FPE:8 ILL:4 TRAP:5 SYS:31; do
  signal=${entry%:*}
  number=${entry#*:}
  rm -f "$TMP/pid" "$TMP/before" "$TMP/after"
  start sh -c "ulimit -c 0; stty -g >before
    sh -c 'echo \$\$ >pid; exec $BIN/zebkeys'
    echo \"status \$?\"; stty -g >after; echo ENDED; exec sleep 600"
  wait_for "Key check"
  wait_file "$TMP/pid"
  kill -"$signal" "$(cat "$TMP/pid")"
  wait_for ENDED
  screen | grep -qF "status $((128 + number))" || fail "SIG$signal did not end zebkeys as SIG$signal"
  cmp -s "$TMP/before" "$TMP/after" || fail "SIG$signal left the terminal modes changed"
  [ "$(display '#{alternate_on}#{cursor_flag}')" = "01" ] || fail "SIG$signal left the full-screen state on"
done
