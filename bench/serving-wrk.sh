#!/usr/bin/env bash
# getNews page 1 for 30 s with 100 connections, as many fans at once would ask: nginx
# serving the service's export and our own service, one after the other in one sitting,
# each pinned to the same cores, wrk on others. Prints wrk's figures (requests a second,
# latency percentiles) for both.
#   bench/serving-wrk.sh            (VQ_SERVE_CORES=0-3 VQ_WRK_CORES=4-7 VQ_SECONDS=30)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build"
serve_cores=${VQ_SERVE_CORES:-0-3}
wrk_cores=${VQ_WRK_CORES:-4-7}
seconds=${VQ_SECONDS:-30}
for tool in wrk nginx taskset; do
  command -v "$tool" >/dev/null || PATH="$PATH:/usr/sbin" command -v "$tool" >/dev/null ||
    { echo "serving-wrk: $tool is missing (tools/setup installs it)" >&2; exit 2; }
done
PATH="$PATH:/usr/sbin"
free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }
nginx_port=$(free_port)
ours_port=$(free_port)
read -r user password < <(python3 -c 'import json,sys; s=json.load(open(sys.argv[1])); print(s["serverKEY"], s["serverPASS"])' "$top/config/settings.json")
query="type=getNews&num=10&page=1&user=$user&password=$password&store=apple&os=ios"

work=$(mktemp -d)
chmod 755 "$work"
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
"$build/vexa-content-server" --export "$work/export" --public-url "http://127.0.0.1:$nginx_port" >/dev/null
chmod -R a+rX "$work"
taskset -c "$serve_cores" nginx -p "$work/export" -c nginx.conf &
pids+=($!)
taskset -c "$serve_cores" "$build/vexa-content-server" --port "$ours_port" --quiet >/dev/null &
pids+=($!)
for port in "$nginx_port" "$ours_port"; do
  for _ in $(seq 100); do curl -s -o /dev/null "http://127.0.0.1:$port/ping" && break; sleep 0.05; done
done
for which in nginx ours; do
  port=$nginx_port
  [ "$which" = ours ] && port=$ours_port
  echo "== $which: getNews page 1, 100 connections, ${seconds} s, gzip asked (serving on cores $serve_cores)"
  taskset -c "$wrk_cores" wrk -t4 -c100 -d"${seconds}s" --latency -H 'Accept-Encoding: gzip' \
    "http://127.0.0.1:$port/json/?$query"
done
