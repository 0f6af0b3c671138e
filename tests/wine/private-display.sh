# A private Xvfb display for one Wine session, sourced by wine-session.sh.
#
# The server picks its own free display number (-displayfd), so two sessions started at once,
# or one started while the last one's server is still going away, cannot take the same number;
# xvfb-run picks by looking for lock files first, and under `set -e` it ends without a word when
# a step of its start fails. Here every failure says what it was.

# display_start SCREEN: starts Xvfb with one screen of SCREEN (WIDTHxHEIGHTxDEPTH) and exports
# DISPLAY and XAUTHORITY for it; display_server is its process. Returns 1, having said why, if
# the server did not come up within 20 s.
display_start() {
  local screen=$1 cookie number= waited=0
  display_dir=$(mktemp -d -t holmar-display.XXXXXX) || { echo "private-display: no temporary folder" >&2; return 1; }
  cookie=$(mcookie) || { echo "private-display: mcookie failed" >&2; return 1; }
  # The server reads every cookie of its file, whatever display the entry names; the client's
  # entry for the real number is added once the server has said it.
  if ! xauth -f "$display_dir/auth" add :0 . "$cookie" >"$display_dir/xauth.log" 2>&1; then
    echo "private-display: xauth could not write the server's cookie: $(cat "$display_dir/xauth.log")" >&2
    return 1
  fi
  : >"$display_dir/number"
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -auth "$display_dir/auth" \
    3>"$display_dir/number" >"$display_dir/server.log" 2>&1 &
  display_server=$!
  # The number is written, with its newline, once the server takes connections.
  while :; do
    if [ "$(wc -l <"$display_dir/number")" -ge 1 ]; then
      IFS= read -r number <"$display_dir/number"
      break
    fi
    if ! kill -0 "$display_server" 2>/dev/null; then
      wait "$display_server"
      echo "private-display: Xvfb ended (exit $?) before it took connections: $(tail -n 5 "$display_dir/server.log")" >&2
      display_server=
      return 1
    fi
    if [ "$waited" -ge 2000 ]; then
      echo "private-display: Xvfb took no connections within 20 s: $(tail -n 5 "$display_dir/server.log")" >&2
      return 1
    fi
    sleep 0.01
    waited=$((waited + 1))
  done
  if ! xauth -f "$display_dir/auth" add ":$number" . "$cookie" >"$display_dir/xauth.log" 2>&1; then
    echo "private-display: xauth could not write the cookie of :$number: $(cat "$display_dir/xauth.log")" >&2
    return 1
  fi
  export DISPLAY=":$number" XAUTHORITY="$display_dir/auth"
}

# display_stop: ends the server and waits for it, so that its display is free when the next
# session starts, and removes its files.
display_stop() {
  if [ -n "${display_server:-}" ]; then
    kill "$display_server" 2>/dev/null
    wait "$display_server" 2>/dev/null
    display_server=
  fi
  [ -n "${display_dir:-}" ] && rm -rf "$display_dir"
  display_dir=
}
