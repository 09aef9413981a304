#!/usr/bin/env bash
# A private PostgreSQL cluster for tests and benchmarks, reached only by
# its Unix socket in DIR (host=DIR user=zeb, no password), plus a role
# "pwuser" with the password "right-password" for the password tests.
#   cluster.sh start DIR   make the cluster in DIR/data if new, start it
#   cluster.sh stop DIR    stop it, keeping its data
#   cluster.sh clean DIR   stop it and remove DIR
# A copy of this script is left in DIR, for tests that run clusters of their own.
# As root the server runs as the unprivileged user nobody. Commits are not
# flushed to disk (tests kill clients, never the machine) unless
# ZEB_PG_DURABLE=1, as for benchmarks.
set -euo pipefail
action=$1
dir=$2
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[[ -x $bin/initdb ]] || { echo "PostgreSQL server binaries not found (scripts/install-deps.sh installs them)" >&2; exit 1; }
as_owner=()
[[ $(id -u) -eq 0 ]] && as_owner=(runuser -u nobody --)

stop() {
  [[ -f $dir/data/postmaster.pid ]] && "${as_owner[@]}" "$bin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null || true
}

case $action in
  start)
    if [[ ! -d $dir/data ]]; then
      mkdir -p "$dir"
      [[ ${#as_owner[@]} -gt 0 ]] && chown nobody "$dir"
      "${as_owner[@]}" "$bin/initdb" -D "$dir/data" -U zeb --auth=trust -E UTF8 --no-sync >"$dir/initdb.log"
      {
        echo "listen_addresses = ''"
        echo "unix_socket_directories = '$dir'"
        echo "max_connections = 200"
        echo "shared_buffers = 128MB"
        if [[ ${ZEB_PG_DURABLE:-0} != 1 ]]; then
          echo "fsync = off"
          echo "synchronous_commit = off"
          echo "full_page_writes = off"
        fi
      } >>"$dir/data/postgresql.conf"
      printf 'local all pwuser scram-sha-256\nlocal all all trust\n' >"$dir/data/pg_hba.conf"
      fresh=1
    fi
    [[ -f $dir/cluster.sh ]] || cp "${BASH_SOURCE[0]}" "$dir/cluster.sh"
    "${as_owner[@]}" "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w start >/dev/null
    if [[ ${fresh:-0} -eq 1 ]]; then
      "$bin/psql" -q -h "$dir" -U zeb -d postgres -v ON_ERROR_STOP=1 \
        -c "CREATE ROLE pwuser LOGIN PASSWORD 'right-password'" >/dev/null
    fi
    ;;
  stop) stop ;;
  clean)
    stop
    rm -rf "$dir"
    ;;
  *) echo "usage: $0 start|stop|clean DIR" >&2; exit 2 ;;
esac
