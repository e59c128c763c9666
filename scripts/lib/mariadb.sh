# A private MariaDB server: its own data folder, unix socket and loopback port.
# start_mariadb DIR PORT   stop_mariadb DIR
MARIADBD="$(command -v mariadbd || echo /usr/sbin/mariadbd)"

start_mariadb() {
  local dir="$1" port="$2"
  mkdir -p "$dir"
  dir="$(cd "$dir" && pwd)"
  if [ ! -d "$dir/data/mysql" ]; then
    mkdir -p "$dir/tmp"
    mariadb-install-db --no-defaults --datadir="$dir/data" --user="$(id -un)" --tmpdir="$dir/tmp" \
      --auth-root-authentication-method=normal --skip-test-db --skip-name-resolve >"$dir/install.log" 2>&1 || {
        cat "$dir/install.log"; return 1; }
  fi
  # Its own folder for temporary tables: nothing that cleans /tmp can take them away.
  mkdir -p "$dir/tmp"
  "$MARIADBD" --no-defaults --datadir="$dir/data" --socket="$dir/mysqld.sock" \
    --port="$port" --bind-address=127.0.0.1 --pid-file="$dir/mysqld.pid" \
    --log-error="$dir/error.log" --user="$(id -un)" --tmpdir="$dir/tmp" \
    --character-set-server=euckr --collation-server=euckr_korean_ci \
    --innodb-buffer-pool-size=128M --innodb-flush-log-at-trx-commit=2 \
    --skip-name-resolve >/dev/null 2>&1 &
  local i
  for i in $(seq 1 120); do
    if mariadb-admin --no-defaults --socket="$dir/mysqld.sock" -uroot ping >/dev/null 2>&1; then
      return 0
    fi
    sleep 0.25
  done
  echo "MariaDB 서버를 시작하지 못했습니다:"; tail -20 "$dir/error.log" || true
  return 1
}

stop_mariadb() {
  local dir="$1"
  [ -f "$dir/mysqld.pid" ] || return 0
  local pid; pid="$(cat "$dir/mysqld.pid" 2>/dev/null || true)"
  mariadb-admin --no-defaults --socket="$dir/mysqld.sock" -uroot shutdown >/dev/null 2>&1 || \
    { [ -n "$pid" ] && kill "$pid" 2>/dev/null || true; }
  local i
  for i in $(seq 1 80); do
    [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.25
  done
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null || true
}

# A free loopback port.
free_port() {
  python3 - <<'PY' 2>/dev/null || echo 33306
import socket
s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()
PY
}

# scratch_dir PREFIX: a new folder for a throwaway server, in memory where
# there is some (such a server need not wait for the disk).
scratch_dir() {
  local root=/tmp
  [ -d /dev/shm ] && [ -w /dev/shm ] && root=/dev/shm
  mktemp -d "$root/$1.XXXXXX"
}
