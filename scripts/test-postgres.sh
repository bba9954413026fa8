# Sourced by test.sh: a throw-away PostgreSQL cluster for the tests.
#
# pg_test_server_start creates a cluster in a temporary folder, starts it on a free port of
# 127.0.0.1 (as the unprivileged `postgres` user, or `nobody`, when run as root), loads the
# account-set schema once into the template database paxmor_template and exports what the tests
# need to reach it:
#   PAXMOR_TEST_PGHOST, PAXMOR_TEST_PGPORT, PAXMOR_TEST_PGUSER, PAXMOR_TEST_PGTEMPLATE
# pg_test_server_stop stops it and removes the folder; start installs it as an EXIT trap, so the
# cluster goes away on every way out of the calling script.

pg_test_bindir() {
  local dir
  dir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
  if [ -z "$dir" ] || [ ! -x "$dir/initdb" ]; then
    echo "PostgreSQL server programs not found below /usr/lib/postgresql" >&2
    return 1
  fi
  echo "$dir"
}

# Runs a command as the cluster's owner.
pg_test_as_owner() {
  if [ -n "${PG_TEST_OWNER:-}" ]; then
    runuser -u "$PG_TEST_OWNER" -- "$@"
  else
    "$@"
  fi
}

pg_test_port_free() {
  ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

pg_test_server_stop() {
  if [ -n "${PG_TEST_DIR:-}" ] && [ -d "$PG_TEST_DIR" ]; then
    if [ -f "$PG_TEST_DIR/data/postmaster.pid" ]; then
      pg_test_as_owner "$PG_TEST_BIN/pg_ctl" -D "$PG_TEST_DIR/data" -m immediate -w stop >/dev/null 2>&1 || true
    fi
    rm -rf "$PG_TEST_DIR"
  fi
  PG_TEST_DIR=""
}

pg_test_server_start() {
  PG_TEST_BIN=$(pg_test_bindir)
  PG_TEST_OWNER=""
  if [ "$(id -u)" -eq 0 ]; then
    if id postgres >/dev/null 2>&1; then PG_TEST_OWNER=postgres; else PG_TEST_OWNER=nobody; fi
  fi
  PG_TEST_DIR=$(mktemp -d "${TMPDIR:-/tmp}/paxmor-pg.XXXXXX")
  trap 'pg_test_server_stop' EXIT
  trap 'exit 130' INT TERM HUP
  [ -n "$PG_TEST_OWNER" ] && chown "$PG_TEST_OWNER" "$PG_TEST_DIR"
  chmod 700 "$PG_TEST_DIR"

  pg_test_as_owner "$PG_TEST_BIN/initdb" -D "$PG_TEST_DIR/data" -U paxmor --auth=trust -E UTF8 \
    --no-locale --no-sync >"$PG_TEST_DIR/initdb.log" 2>&1 \
    || { cat "$PG_TEST_DIR/initdb.log" >&2; return 1; }

  local port started=""
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    port=$(( 20000 + RANDOM % 40000 ))
    pg_test_port_free "$port" || continue
    if pg_test_as_owner "$PG_TEST_BIN/pg_ctl" -D "$PG_TEST_DIR/data" -l "$PG_TEST_DIR/server.log" -w -t 60 \
        -o "-p $port -k $PG_TEST_DIR -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=300 -c shared_buffers=64MB" \
        start >/dev/null; then
      started=1
      break
    fi
  done
  if [ -z "$started" ]; then
    echo "could not start the test PostgreSQL server:" >&2
    cat "$PG_TEST_DIR/server.log" >&2 || true
    return 1
  fi

  export PAXMOR_TEST_PGHOST=127.0.0.1 PAXMOR_TEST_PGPORT=$port PAXMOR_TEST_PGUSER=paxmor \
         PAXMOR_TEST_PGTEMPLATE=paxmor_template
  local psql=("$PG_TEST_BIN/psql" -X -q -v ON_ERROR_STOP=1 -h 127.0.0.1 -p "$port" -U paxmor)
  "${psql[@]}" -d postgres -c "CREATE DATABASE paxmor_template" >/dev/null
  build/bin/acctset schema --provider postgresql > "$PG_TEST_DIR/schema.sql"
  "${psql[@]}" -d paxmor_template -f "$PG_TEST_DIR/schema.sql" >/dev/null
  # Tables that tests make for themselves may say BLOB, as on SQLite.
  "${psql[@]}" -d paxmor_template -c "CREATE DOMAIN BLOB AS BYTEA" >/dev/null
  "${psql[@]}" -d postgres -c "ALTER DATABASE paxmor_template WITH IS_TEMPLATE true ALLOW_CONNECTIONS false" >/dev/null
  echo "PostgreSQL test server on 127.0.0.1:$port ($PG_TEST_DIR)"
}
