# zebkeys shows the PC key code of every key tmux sends, keeps running on
# Ctrl-C, ends on a second Esc and gives the terminal back as it found it.
. "$(dirname "$0")/lib.sh"

start sh -c "echo \"TERM=\$TERM\" >term; stty -g >before; $BIN/zebkeys; echo \"status \$?\"; stty -g >after; echo ENDED; exec sleep 600"
wait_for "Key check"
[ "$(cat "$TMP/term")" = "TERM=$E2E_TERM" ] || fail "the program saw $(cat "$TMP/term"), not $E2E_TERM"
wait_for "Press keys to see their PC key codes. Press Esc twice to end."

# tmux key name, then what the list shows for it.
while read -r key shown; do
  keys "$key"
  wait_for "$shown"
done <<'KEYS'
F1 3B00h  F1
S-F1 5400h  Shift-F1
C-F1 5E00h  Ctrl-F1
M-F2 6900h  Alt-F2
S-F10 5D00h  Shift-F10
C-F2 5F00h  Ctrl-F2
F5 3F00h  F5
S-F5 5800h  Shift-F5
F10 4400h  F10
F11 8500h  F11
F12 8600h  F12
M-a 1E00h  Alt-A
M-9 8000h  Alt-9
Up 4800h  Up
PgDn 5100h  PgDn
PgUp 4900h  PgUp
IC 5200h  Ins
DC 5300h  Del
Home 4700h  Home
End 4F00h  End
C-Left 7300h  Ctrl-Left
C-Right 7400h  Ctrl-Right
C-End 7500h  Ctrl-End
BTab 0F00h  Shift-Tab
Enter 000Dh  Enter
BSpace 0008h  Backspace
Tab 0009h  Tab
C-c 0003h  Ctrl-C
q 0071h  q
Z 005Ah  Z
KEYS

# Escape alone: shown after the Esc timeout, and the next key is its own.
keys Escape
wait_for "001Bh  Esc"
wait_for "Press Esc again to end."
keys x
wait_for "0078h  x"
wait_gone "Press Esc again to end."

keys Escape
wait_for "Press Esc again to end."
keys Escape
wait_for ENDED
screen | grep -qF "status 0" || fail "zebkeys did not end normally"
cmp -s "$TMP/before" "$TMP/after" || fail "terminal modes changed: $(cat "$TMP/before") -> $(cat "$TMP/after")"
[ "$(display '#{alternate_on}#{cursor_flag}')" = "01" ] || fail "full-screen state left on"
