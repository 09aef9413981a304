# A terminal smaller than 80x25 gets a notice; the program keeps running and
# its screen comes back, keys included, once the terminal is large enough.
. "$(dirname "$0")/lib.sh"

start "$BIN/zebkeys"
wait_for "Key check"
keys F1
wait_for "3B00h  F1"

tm resize-window -x 60 -y 20
wait_for "This program needs a terminal of at least 80 x 25."
wait_for "This one is 60 x 20: please make it larger."
keys F2

tm resize-window -x 80 -y 25
wait_for "Key check"
wait_for "3C00h  F2"
screen | grep -qF "3B00h  F1" || fail "the screen did not come back whole"
keys F3
wait_for "3D00h  F3"
