# Starts a PulseAudio server of its own for a test script, with one null sink and its socket in a temporary folder;
# sets PULSE_SERVER, SDL_AUDIODRIVER and pulse_pid, and the caller stops the server.
# Sourced. Usage: start_private_pulseaudio FOLDER (the server's runtime folder and log go there)
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers

start_private_pulseaudio() {
  local folder="$1" tool
  for tool in pulseaudio pactl; do
    command -v "$tool" >/dev/null || {
      echo "$tool is missing: scripts/install-deps.sh test installs it" >&2
      return 1
    }
  done
  mkdir -p -m 700 "$folder/run"
  XDG_RUNTIME_DIR="$folder/run" HOME="$folder" pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit \
    --log-target=stderr "--load=module-null-sink sink_name=ear" \
    "--load=module-native-protocol-unix auth-anonymous=1 socket=$folder/pulse.sock" 2>"$folder/pulse.log" &
  pulse_pid=$!
  export PULSE_SERVER="unix:$folder/pulse.sock" SDL_AUDIODRIVER=pulseaudio
  for _ in $(seq 200); do
    pactl info >/dev/null 2>&1 && return 0
    kill -0 "$pulse_pid" 2>/dev/null || break
    sleep 0.05
  done
  echo "PulseAudio did not start; it said:" >&2
  cat "$folder/pulse.log" >&2
  return 1
}
