# A private X display and Wine prefix for one run of the Windows tests or
# the demo. Source this file, then:
#
#   trap wine_session_end EXIT
#   trap 'exit 1' INT TERM HUP
#   wine_session_start [prefix]
#
# wine_session_start starts an Xvfb on a free display, makes (or reuses) a
# Wine prefix and starts its wineserver, and exports DISPLAY, WINEPREFIX,
# WINEDEBUG and WINEDLLOVERRIDES for everything run afterwards.
# wine_session_end stops only what wine_session_start started and removes
# its temporary folder; it may be called any number of times.
# WINE_SESSION_TIMINGS=1 prints how long each step took, to standard error.

_wine_session_dir=""
_wine_session_prefix=""
_wine_session_xvfb_pid=""
_wine_session_desktop_pid=""
_wine_session_saved_display=""
_wine_session_saved_display_set=""

_wine_session_note() {
  if [[ "${WINE_SESSION_TIMINGS:-0}" == 1 ]]; then
    echo "wine-session: $*" >&2
  fi
}

_wine_session_seconds_since() {
  local start=$1
  awk -v start="$start" -v now="$EPOCHREALTIME" 'BEGIN { printf "%.2f", now - start }'
}

# Display numbers from 90 up stay clear of a developer's own displays.
_wine_session_start_xvfb() {
  local number started deadline
  for ((number = 90; number < 190; number++)); do
    if [[ -e /tmp/.X11-unix/X$number || -e /tmp/.X$number-lock ]]; then
      continue
    fi
    started=$EPOCHREALTIME
    Xvfb ":$number" -screen 0 1024x768x24 -nolisten tcp -noreset \
      </dev/null >"$_wine_session_dir/xvfb-$number.log" 2>&1 &
    _wine_session_xvfb_pid=$!
    deadline=$((SECONDS + 20))
    while ((SECONDS < deadline)); do
      if xdpyinfo -display ":$number" >/dev/null 2>&1; then
        # Another run may have taken the number between the check and the
        # start; then the display answering is not ours.
        if kill -0 "$_wine_session_xvfb_pid" 2>/dev/null; then
          export DISPLAY=":$number"
          _wine_session_note "Xvfb on :$number after $(_wine_session_seconds_since "$started") s"
          return 0
        fi
        break
      fi
      if ! kill -0 "$_wine_session_xvfb_pid" 2>/dev/null; then
        break
      fi
      sleep 0.05
    done
    if kill -0 "$_wine_session_xvfb_pid" 2>/dev/null; then
      kill "$_wine_session_xvfb_pid" 2>/dev/null
      wait "$_wine_session_xvfb_pid" 2>/dev/null || true
      echo "wine-session: Xvfb :$number did not answer within 20 s" >&2
      cat "$_wine_session_dir/xvfb-$number.log" >&2
      _wine_session_xvfb_pid=""
      return 1
    fi
    wait "$_wine_session_xvfb_pid" 2>/dev/null || true
    _wine_session_xvfb_pid=""
  done
  echo "wine-session: no free X display number found" >&2
  return 1
}

_wine_session_start_wine() {
  local started=$EPOCHREALTIME
  export WINEPREFIX="$_wine_session_prefix"
  export WINEDEBUG=-all
  # An empty override keeps Wine from offering to install Mono and Gecko in a
  # dialog nobody answers; the menu builder would write into $HOME.
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  if [[ ! -e "$WINEPREFIX/system.reg" ]]; then
    mkdir -p "$(dirname "$WINEPREFIX")"
    if ! wineboot -i </dev/null >"$_wine_session_dir/wineboot.log" 2>&1; then
      echo "wine-session: wineboot failed" >&2
      cat "$_wine_session_dir/wineboot.log" >&2
      return 1
    fi
    # The services wineboot leaves behind, with a second service manager
    # among them, make every later start of the desktop wait 3 to 10 s for
    # the RPC service. A fresh server starts them again, once and cleanly.
    wineserver -k >/dev/null 2>&1 || true
    timeout 20 wineserver -w >/dev/null 2>&1 || true
    _wine_session_note "prefix $WINEPREFIX made after $(_wine_session_seconds_since "$started") s"
  fi
  # Persistent, so that every later program attaches to it instead of paying
  # for a server start each time.
  if ! wineserver -p; then
    echo "wine-session: wineserver did not start" >&2
    return 1
  fi
  # One virtual desktop for every program: without a window manager Wine
  # waits about two seconds each time a top-level window closes.
  if ! wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f \
      </dev/null >>"$_wine_session_dir/wineboot.log" 2>&1 ||
    ! wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f \
      </dev/null >>"$_wine_session_dir/wineboot.log" 2>&1; then
    echo "wine-session: could not set the virtual desktop" >&2
    cat "$_wine_session_dir/wineboot.log" >&2
    return 1
  fi
  # The desktop's own process, started here and not by the first program
  # that opens a window: a process that program starts holds on to its
  # output, and CTest would wait for that output to end, until the desktop
  # goes, long after the program itself.
  wine explorer.exe /desktop=Default,1024x768 </dev/null >>"$_wine_session_dir/desktop.log" 2>&1 &
  _wine_session_desktop_pid=$!
  local deadline=$((SECONDS + 60))
  until xdotool search --name "Wine desktop" >/dev/null 2>&1; do
    if ((SECONDS >= deadline)) || ! kill -0 "$_wine_session_desktop_pid" 2>/dev/null; then
      echo "wine-session: the Wine desktop did not come up" >&2
      cat "$_wine_session_dir/desktop.log" >&2
      return 1
    fi
    sleep 0.05
  done
  _wine_session_note "Wine ready after $(_wine_session_seconds_since "$started") s"
}

wine_session_start() {
  local given_prefix=${1:-}
  if [[ -n "$_wine_session_dir" ]]; then
    echo "wine-session: a session is already running" >&2
    return 1
  fi
  _wine_session_dir=$(mktemp -d "${TMPDIR:-/tmp}/wine-session.XXXXXX") || return 1
  if [[ -n "$given_prefix" ]]; then
    _wine_session_prefix=$given_prefix
  else
    _wine_session_prefix="$_wine_session_dir/prefix"
  fi
  if [[ -n "${DISPLAY+set}" ]]; then
    _wine_session_saved_display_set=1
    _wine_session_saved_display=$DISPLAY
  fi
  if ! _wine_session_start_xvfb || ! _wine_session_start_wine; then
    wine_session_end
    return 1
  fi
}

wine_session_end() {
  local started=$EPOCHREALTIME
  if [[ -z "$_wine_session_dir" ]]; then
    return 0
  fi
  if [[ -n "$_wine_session_prefix" && -d "$_wine_session_prefix" ]]; then
    # Ends this prefix's server and every program attached to it, nothing else.
    WINEPREFIX="$_wine_session_prefix" wineserver -k >/dev/null 2>&1 || true
    WINEPREFIX="$_wine_session_prefix" timeout 20 wineserver -w >/dev/null 2>&1 || true
  fi
  if [[ -n "$_wine_session_desktop_pid" ]]; then
    kill "$_wine_session_desktop_pid" 2>/dev/null || true
    wait "$_wine_session_desktop_pid" 2>/dev/null || true
  fi
  if [[ -n "$_wine_session_xvfb_pid" ]]; then
    kill "$_wine_session_xvfb_pid" 2>/dev/null || true
    local deadline=$((SECONDS + 10))
    while kill -0 "$_wine_session_xvfb_pid" 2>/dev/null && ((SECONDS < deadline)); do
      sleep 0.05
    done
    kill -9 "$_wine_session_xvfb_pid" 2>/dev/null || true
    wait "$_wine_session_xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$_wine_session_dir"
  if [[ "${WINEPREFIX:-}" == "$_wine_session_prefix" ]]; then
    unset WINEPREFIX
  fi
  if [[ -n "$_wine_session_saved_display_set" ]]; then
    export DISPLAY="$_wine_session_saved_display"
  else
    unset DISPLAY
  fi
  _wine_session_note "session ended after $(_wine_session_seconds_since "$started") s"
  _wine_session_dir=""
  _wine_session_prefix=""
  _wine_session_xvfb_pid=""
  _wine_session_desktop_pid=""
  _wine_session_saved_display=""
  _wine_session_saved_display_set=""
}
