#!/usr/bin/env bash
# Runs the score server's suite against a real PostgreSQL server: a throwaway
# cluster in a temporary directory, reached only through its Unix socket
# there (no TCP port), run as an unprivileged user since PostgreSQL refuses
# to run as root.
set -euo pipefail
SUITE=${1:?test program}
PGBIN=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[ -x "$PGBIN/initdb" ] || { echo "postgres.sh: PostgreSQL is not installed" >&2; exit 1; }

DIR=$(mktemp -d /tmp/thornhop-pg-XXXXXX)
chmod 755 "$DIR"
AS=()
if [ "$(id -u)" -eq 0 ]; then
  chown nobody: "$DIR"
  AS=(runuser -u nobody --)
fi
stop() {
  "${AS[@]}" "$PGBIN/pg_ctl" -D "$DIR/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$DIR"
}
trap stop EXIT

"${AS[@]}" "$PGBIN/initdb" -D "$DIR/data" -A trust -U thornhop --no-sync >"$DIR/initdb.log" 2>&1 ||
  { cat "$DIR/initdb.log" >&2; exit 1; }
"${AS[@]}" "$PGBIN/pg_ctl" -D "$DIR/data" -w -t 120 -l "$DIR/server.log" \
  -o "-k $DIR -c listen_addresses= -c max_connections=50" start >/dev/null ||
  { cat "$DIR/server.log" >&2; exit 1; }
"${AS[@]}" "$PGBIN/createdb" -h "$DIR" -U thornhop scores

export THORNHOP_TEST_DATABASE="postgresql://thornhop@/scores?host=$DIR"
"$SUITE" --gtest_filter='ScoreServer.*'
