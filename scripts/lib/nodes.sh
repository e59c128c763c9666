# Servers of a replica set or a cluster, each in a folder of its own:
# NODE/my.cnf (written by the caller) names its data folder, socket, ports
# and pid file; NODE/mysqld.pid holds the running server's process id.
# Sourced after mariadb.sh.

# A free loopback port that no other node of the set took yet (the ports are
# chosen before any of them listens), below the range the system gives
# outgoing connections their own ports from: a port of a node that is down,
# or one that listens only while a node joins (its state transfers), is
# then never another connection's meanwhile. One taken so made a rejoining
# node's transfer fail ("Failed to prepare for 'rsync' SST") and the node
# abort.
TAKEN_PORTS=" "
node_port() {
  local p i low=32768 high
  read -r low high </proc/sys/net/ipv4/ip_local_port_range 2>/dev/null || true
  for i in $(seq 1 200); do
    if [ "$low" -gt 11024 ]; then
      p=$((10000 + (RANDOM * 32768 + RANDOM) % (low - 10000)))
      port_free "$p" || continue
    else
      p="$(free_port)"
    fi
    case "$TAKEN_PORTS" in *" $p "*) continue ;; esac
    TAKEN_PORTS="$TAKEN_PORTS$p "
    echo "$p"
    return 0
  done
  return 1
}

# port_free PORT: no socket of this machine uses PORT on 127.0.0.1.
port_free() {
  python3 - "$1" <<'PY' 2>/dev/null
import socket, sys
s = socket.socket()
try:
    s.bind(("127.0.0.1", int(sys.argv[1])))
except OSError:
    sys.exit(1)
PY
}

# stored_port NODE NAME [VALUE]: the port kept in NODE/NAME.port, chosen
# (VALUE, else a free one) and kept on first use.
stored_port() {
  local node="$1" name="$2" value="${3:-}"
  if [ ! -s "$node/$name.port" ]; then
    [ -n "$value" ] || value="$(node_port)"
    echo "$value" >"$node/$name.port"
  fi
  local p; p="$(cat "$node/$name.port")"
  TAKEN_PORTS="$TAKEN_PORTS$p "
  echo "$p"
}

# The servers never run as root: started by root they run as mysql (a node's
# full-copy transfer, rsync as a daemon, cannot write as root either).
node_user() {
  if [ "$(id -u)" = 0 ] && id mysql >/dev/null 2>&1; then echo mysql; else id -un; fi
}

# claim_dir DIR KIND: DIR holds a set of KIND (replica, galera) or is empty;
# a folder holding anything else is refused (exit 2), so that a start never
# takes over a folder of other files. FIRST_SETUP=1 when DIR was empty.
FIRST_SETUP=0
claim_dir() {
  local dir="$1" kind="$2"
  if [ -f "$dir/korvex-set" ]; then
    [ "$(cat "$dir/korvex-set")" = "$kind" ] && return 0
    echo "$dir 폴더에는 다른 종류의 서버 묶음($(cat "$dir/korvex-set"))이 있습니다." >&2
    exit 2
  fi
  if [ -n "$(ls -A "$dir")" ]; then
    echo "$dir 폴더가 비어 있지 않고 서버 묶음의 폴더도 아닙니다: 빈 폴더나 새 폴더를 지정하세요." >&2
    exit 2
  fi
  echo "$kind" >"$dir/korvex-set"
  FIRST_SETUP=1
}

# own_dir DIR: at first set-up the set's folder (then holding only the set's
# own files) becomes private to the servers' user; false when that user
# cannot reach it. Later starts leave owners as they are.
own_dir() {
  local dir="$1" user; user="$(node_user)"
  [ "$FIRST_SETUP" = 1 ] || return 0
  chmod 700 "$dir"
  [ "$user" = "$(id -un)" ] && return 0
  chown -R "$user:" "$dir"
  if ! runuser -u "$user" -- test -w "$dir"; then
    echo "$user 사용자가 $dir 폴더에 들어갈 수 없습니다 (위 폴더의 권한을 확인하세요)."
    return 1
  fi
}

node_pid() { cat "$1/mysqld.pid" 2>/dev/null || true; }

# Running: its pid names a live server process (a killed one not yet reaped
# is not).
node_running() {
  local pid state; pid="$(node_pid "$1")"
  [ -n "$pid" ] && grep -qs '^mariadbd\|^mysqld' "/proc/$pid/comm" || return 1
  state="$(sed 's/.*) //' "/proc/$pid/stat" 2>/dev/null | cut -c1)"
  [ -n "$state" ] && [ "$state" != Z ]
}

# node_sql NODE: runs the statements on stdin as root over the node's socket
# (stdin, so that no password shows in the process list).
node_sql() {
  mariadb --no-defaults --socket="$1/mysqld.sock" -uroot -N -B
}

# node_value NODE SQL: the first column of the first row.
node_value() {
  echo "$2" | node_sql "$1" 2>/dev/null | head -1
}

# sql_text VALUE: VALUE as the body of a quoted SQL string.
sql_text() {
  local v="${1//\\/\\\\}"
  printf '%s' "${v//\'/\\\'}"
}

install_node() {
  local node="$1"
  [ -d "$node/data/mysql" ] && return 0
  mkdir -p "$node/data" "$node/tmp"
  [ "$(id -u)" -ne 0 ] || chown "$(node_user):" "$node/data" "$node/tmp"
  # The set-up server's temporary tables in the node's own folder: under load
  # a shared /tmp lost one and the set-up failed.
  mariadb-install-db --no-defaults --datadir="$node/data" --user="$(node_user)" --tmpdir="$node/tmp" \
    --auth-root-authentication-method=normal --skip-test-db --skip-name-resolve >"$node/install.log" 2>&1 || {
      cat "$node/install.log"; return 1; }
}

# close_root NODE: once, after the node's first start. The installer's root
# accounts for 127.0.0.1 and ::1 have no password, so any local user could
# log in over TCP as root; the scripts use the socket (root@localhost) alone.
# Not written to the binary log: every server of the set drops its own.
close_root() {
  local node="$1" host drops=""
  [ -f "$node/root-closed" ] && return 0
  while IFS= read -r host; do
    drops="$drops DROP USER IF EXISTS 'root'@'$(sql_text "$host")';"
  done < <(echo "SELECT Host FROM mysql.user WHERE User = 'root' AND Host <> 'localhost'" | node_sql "$node")
  echo "SET SESSION sql_log_bin = 0;$drops" | node_sql "$node" || return 1
  touch "$node/root-closed"
}

# install_nodes NODE...: all at once.
install_nodes() {
  local node pids=() ok=0 p
  for node in "$@"; do install_node "$node" & pids+=($!); done
  for p in "${pids[@]}"; do wait "$p" || ok=1; done
  return $ok
}

# launch_node NODE [option...]: starts the server of NODE/my.cnf in its own
# session (a terminal's Ctrl-C or the end of this script leaves it running).
launch_node() {
  local node="$1"; shift
  mkdir -p "$node/tmp"
  : >"$node/mysqld.pid"
  chown "$(node_user):" "$node/tmp" "$node/mysqld.pid"
  setsid "$MARIADBD" --defaults-file="$node/my.cnf" "$@" </dev/null >/dev/null 2>&1 &
  echo $! >"$node/mysqld.pid"
}

# Alive: a server process of the node is there. Its pid file may not name
# it yet: where the shell runs with job control, setsid forks and $! is gone
# at once, and the server writes its own pid only once it is up, after a
# joining node's state transfer. Meanwhile the node's process is found by its
# options file.
node_alive() {
  node_running "$1" && return 0
  local f want="--defaults-file=$1/my.cnf"
  for f in /proc/[0-9]*/cmdline; do
    grep -qsF -- "$want" "$f" 2>/dev/null || continue
    grep -qs '^mariadbd\|^mysqld' "${f%/cmdline}/comm" && return 0
  done
  return 1
}

# The server's stored form of a password (mysql_native_password), so that an
# account statement need not carry the password itself.
native_password_hash() {
  printf '%s' "$1" | python3 -c 'import hashlib,sys; print("*" + hashlib.sha1(hashlib.sha1(sys.stdin.buffer.read()).digest()).hexdigest().upper())'
}

# wait_node NODE SECONDS: until the server answers; false when it died or
# did not answer in time.
wait_node() {
  local node="$1" secs="$2" i
  for i in $(seq 1 $((secs * 4))); do
    mariadb-admin --no-defaults --socket="$node/mysqld.sock" -uroot ping >/dev/null 2>&1 && return 0
    node_alive "$node" || break
    sleep 0.25
  done
  echo "MariaDB 서버가 응답하지 않습니다 ($node):"
  tail -20 "$node/error.log" 2>/dev/null || true
  return 1
}

# Stops the node (shutdown, then the process if it does not end).
stop_node() {
  node_running "$1" || { rm -f "$1/mysqld.pid"; return 0; }
  stop_mariadb "$1"
  rm -f "$1/mysqld.pid"
}

# The lines of my.cnf every node has; NODE PORT.
common_cnf() {
  local node="$1" port="$2"
  cat <<EOF
[mariadbd]
datadir=$node/data
socket=$node/mysqld.sock
port=$port
bind-address=127.0.0.1
pid-file=$node/mysqld.pid
log-error=$node/error.log
tmpdir=$node/tmp
user=$(node_user)
skip-name-resolve
# The program's databases keep Korean text as code page 949 bytes.
character-set-server=euckr
collation-server=euckr_korean_ci
default-storage-engine=InnoDB
innodb-buffer-pool-size=${KORVEX_NODE_BUFFER_POOL:-128M}
# A committed save survives a crash of the server.
innodb-flush-log-at-trx-commit=1
# Row-based binary log, as a replica and a cluster need it.
binlog-format=ROW
EOF
}
