#!/usr/bin/env bash
# The many-tills benchmark on a two-node Galera cluster of the distribution's
# MariaDB and galera-4, on loopback ports in a scratch folder: half the tills on
# each node. For each count of tills per node (1, 2 and 4 unless given) it prints
# the sales, the transactions run again after a conflict between the nodes, the
# failures that reached a till, whether both nodes hold the same tables, the
# payment's p50 and p95 and the machine's load; then
# it stops the cluster and removes the folder. Before the runs, the posting's
# tests with a conflict injected at each of its statements run on the first node.
# Exits non-zero when a failure reached a till, the nodes differ or those tests fail.
#
#   scripts/galera.sh [tills per node ...]
#
# KELVOR_GALERA_SEGUNDOS sets how long each run posts sales (60 by default),
# KELVOR_GALERA_PASTA where the scratch folder is made (a memory file system with
# room, else the system's temporary folder).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KELVOR_BUILD_DIR:-$root/build}
segundos=${KELVOR_GALERA_SEGUNDOS:-60}
contagens=("$@")
[ ${#contagens[@]} -gt 0 ] || contagens=(1 2 4)

# What the cluster needs besides what the project builds with.
"$root/scripts/install-deps.sh"
faltam=()
for p in galera-4 rsync mariadb-server; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || faltam+=("$p")
done
if [ ${#faltam[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -q
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${faltam[@]}"
fi
provedor=$(dpkg -L galera-4 | grep -m1 'libgalera_smm\.so$')
# Only the benchmark the runs need, with KELVOR_JOBS jobs (every core by default).
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release ${KELVOR_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j "${KELVOR_JOBS:-$(nproc)}" --target pos_caixas_simultaneos_bench pos_pagamento_tests \
  pos_balcao_lancamento_tests
bench="$build/pos/bench/pos_caixas_simultaneos_bench"

base=${KELVOR_GALERA_PASTA:-}
if [ -z "$base" ]; then
  base=/tmp
  if [ -d /dev/shm ] && [ -w /dev/shm ] &&
     [ "$(df -Pk /dev/shm | awk 'NR==2 {print $4}')" -gt $((3 * 1024 * 1024)) ]; then base=/dev/shm; fi
fi
pasta=$(mktemp -d "$base/kvgalera.XXXXXX")
# The servers run as the distribution's mysql user when started by root: the
# state transfer's rsync daemon, which they start, writes as that user.
dono=$(id -un)
if [ "$(id -u)" -eq 0 ] && id mysql >/dev/null 2>&1; then
  dono=mysql
  chown mysql: "$pasta"
fi
declare -A pids=()
# Stops node n (cleanly: it records its state for a later start).
desliga() {
  local pid=${pids[$1]:-}
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null || true
  for _ in $(seq 1 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$pid" 2>/dev/null || true
  unset "pids[$1]"
}
para() {
  for n in "${!pids[@]}"; do desliga "$n"; done
  rm -rf "$pasta"
}
trap para EXIT

# Loopback ports for the nodes: below the range the system hands out to outgoing
# connections, never 3306, never one this run took, and only one a bind test
# finds free now. Another server may still take it before the node binds it: a
# node that fails to start on a held port is given new ports and started again
# (inicia).
read -r efemera_min _ </proc/sys/net/ipv4/ip_local_port_range 2>/dev/null || efemera_min=32768
[ "$efemera_min" -gt 12000 ] || efemera_min=32768
usadas=" "
livre() {
  python3 -c 'import socket,sys
s=socket.socket()
try: s.bind(("127.0.0.1",int(sys.argv[1])))
except OSError: sys.exit(1)' "$1"
}
# Sets PORTA (not called in a subshell, so the ports taken are remembered).
porta() {
  local p
  for _ in $(seq 1 200); do
    p=$((10000 + RANDOM % (efemera_min - 10000)))
    case "$usadas" in *" $p "*) continue ;; esac
    livre "$p" || continue
    usadas="$usadas$p "
    PORTA=$p
    return 0
  done
  echo "nenhuma porta livre encontrada entre 10000 e $((efemera_min - 1)) em 127.0.0.1" >&2
  exit 1
}

# One node: its data folder, then its settings file with new ports (written
# again when a start finds a port held).
prepara() {
  local n=$1 dir="$pasta/no$1"
  mkdir -p "$dir/dados" "$dir/tmp"
  chown "$dono": "$dir" "$dir/dados" "$dir/tmp"
  configura "$n"
}

configura() {
  local n=$1 dir="$pasta/no$1"
  local sql grupo ist sst
  porta; sql=$PORTA
  porta; grupo=$PORTA
  porta; ist=$PORTA
  porta; sst=$PORTA
  echo "$sql" >"$dir/porta"
  echo "$grupo" >"$dir/grupo"
  cat >"$dir/my.cnf" <<EOF
[mysqld]
user=$dono
datadir=$dir/dados
tmpdir=$dir/tmp
socket=$dir/s
port=$sql
bind-address=127.0.0.1
pid-file=$dir/mariadbd.pid
log-error=$dir/servidor.log
skip-name-resolve
lower-case-table-names=1
character-set-server=utf8mb4
collation-server=utf8mb4_unicode_ci
max-connections=500
innodb-buffer-pool-size=256M
innodb-flush-log-at-trx-commit=0
innodb-strict-mode=ON
table-definition-cache=10000
table-open-cache=10000
binlog-format=ROW
default-storage-engine=InnoDB
innodb-autoinc-lock-mode=2
wsrep-on=ON
wsrep-provider=$provedor
wsrep-cluster-name=kelvor
wsrep-node-name=no$n
wsrep-node-address=127.0.0.1:$grupo
wsrep-node-incoming-address=127.0.0.1:$sql
wsrep-sst-method=rsync
wsrep-sst-receive-address=127.0.0.1:$sst
wsrep-provider-options="gmcast.listen_addr=tcp://127.0.0.1:$grupo;ist.recv_addr=127.0.0.1:$ist"
wsrep-mode=REQUIRED_PRIMARY_KEY
EOF
}

cliente() { mariadb --no-defaults --socket="$pasta/no$1/s" -uroot -N -B "${@:2}"; }

# Starts node n (its cluster address given) and waits until it is synced. A
# start that fails because a port was held by another program is tried again on
# new ports, up to five times; any other failure ends the run with the logs.
inicia() {
  local n=$1 endereco=$2 dir="$pasta/no$1" tentativa
  for tentativa in 1 2 3 4 5; do
    : >"$dir/servidor.log"
    mariadbd --defaults-file="$dir/my.cnf" --wsrep-cluster-address="$endereco" </dev/null >/dev/null 2>&1 &
    pids[$n]=$!
    for _ in $(seq 1 600); do
      if cliente "$n" -e "select 1" >/dev/null 2>&1 &&
         [ "$(cliente "$n" -e "show status like 'wsrep_local_state_comment'" | awk '{print $2}')" = Synced ]; then
        return 0
      fi
      kill -0 "${pids[$n]}" 2>/dev/null || break
      sleep 0.2
    done
    desliga "$n"
    if grep -qiE 'address already in use|errno: 98|error: 98|bind on tcp' "$dir/servidor.log"; then
      echo "o nó $n não abriu uma porta (ocupada por outro programa): novas portas, tentativa $((tentativa + 1))" >&2
      configura "$n"
      continue
    fi
    break
  done
  echo "o nó $n não entrou no cluster:" >&2
  for log in "$pasta"/no*/servidor.log; do
    echo "== $log" >&2
    grep -E 'ERROR|WSREP_SST|rror' "$log" | tail -n 30 >&2 || true
  done
  exit 1
}

for n in 1 2; do prepara "$n"; done
mariadb-install-db --no-defaults --user="$dono" --datadir="$pasta/no1/dados" \
  --auth-root-authentication-method=normal --skip-test-db >"$pasta/no1/instalacao.log" 2>&1
# The first node starts the cluster with the login of the tills; stopped, its data
# folder is the second node's too, so the second joins holding the same state and
# no state transfer is needed.
inicia 1 "gcomm://"
cliente 1 <<'SQL'
CREATE USER IF NOT EXISTS 'kvtest'@'127.0.0.1' IDENTIFIED BY 'kvtest';
GRANT ALL PRIVILEGES ON *.* TO 'kvtest'@'127.0.0.1' WITH GRANT OPTION;
SQL
desliga 1
rm -rf "$pasta/no2/dados"
cp -a "$pasta/no1/dados" "$pasta/no2/dados"
sed -i 's/^safe_to_bootstrap:.*/safe_to_bootstrap: 0/' "$pasta/no2/dados/grastate.dat"
inicia 1 "gcomm://"
inicia 2 "gcomm://127.0.0.1:$(cat "$pasta/no1/grupo")"
for n in 1 2; do
  printf 'host=127.0.0.1\nport=%s\nsocket=%s\nuser=kvtest\npassword=kvtest\n' \
    "$(cat "$pasta/no$n/porta")" "$pasta/no$n/s" >"$pasta/no$n/info"
done
echo "cluster de dois nós: $(cliente 1 -e "show status like 'wsrep_cluster_size'" | awk '{print $2}') nós sincronizados"

falhou=0
# The posting with a conflict at each of its statements in turn, on the cluster's
# first node: each sale runs again whole, as on one server. The tests' fixture
# copies its tables aside as they are (some scratch copies without a key), so the
# key requirement is off while they run and on again for the tills.
cliente 1 -e "set global wsrep_mode=''"
for t in "pos_pagamento_tests:ConflitoNoLancamentoTest.*" "pos_balcao_lancamento_tests:BalcaoLancamentoTest.ConflitoEmCadaComandoDoEnvio"; do
  if KV_TESTDB_INFO="$pasta/no1/info" QT_QPA_PLATFORM=offscreen "$build/tests/pos/${t%%:*}" \
       --gtest_filter="${t#*:}" >"$pasta/conflitos.log" 2>&1; then
    echo "conflito em cada comando (${t#*:}): $(grep -c '^\[       OK \]' "$pasta/conflitos.log") teste(s) no cluster, venda repetida inteira"
  else
    falhou=1
    echo "conflito em cada comando (${t#*:}) falhou no cluster:" >&2
    grep -A4 -E 'Failure' "$pasta/conflitos.log" | grep -v '^--' | head -n 30 >&2 || true
  fi
done
cliente 1 -e "set global wsrep_mode='REQUIRED_PRIMARY_KEY'"
printf '%-16s %8s %11s %17s %14s %14s %14s %10s\n' "caixas por nó" vendas repetições "falhas no caixa" "nós iguais" \
  "pagamento p50" "pagamento p95" carga
for por_no in "${contagens[@]}"; do
  saida="$pasta/resultado-$por_no.json"
  KV_TESTDB_INFO="$pasta/no1/info" KV_CAIXAS_INFO2="$pasta/no2/info" KV_CAIXAS=$((2 * por_no)) \
    KV_CAIXAS_SEGUNDOS="$segundos" KV_CAIXAS_PAUSA_MS=${KV_CAIXAS_PAUSA_MS:-0} \
    KV_CAIXAS_PAUSA_ITEM_MS=${KV_CAIXAS_PAUSA_ITEM_MS:-0} \
    "$bench" --benchmark_filter='BM_CaixasSimultaneos/catalogo_inteiro' --benchmark_out="$saida" \
    --benchmark_out_format=json >"$pasta/bench-$por_no.log" 2>&1 || true
  linha=$(python3 - "$saida" <<'PY'
import json, sys
try:
    b = json.load(open(sys.argv[1]))["benchmarks"][0]
except Exception:
    print("- - - - - -")
    sys.exit(0)
iguais = "sim" if int(b.get("tabelas_diferentes_entre_nos", -1)) == 0 and not b.get("error_occurred") else "não"
print(int(b.get("vendas", 0)), int(b.get("repeticoes", 0)), int(b.get("falhas_ao_caixa", -1)), iguais,
      "%.1f" % b.get("pagamento_p50_ms", -1), "%.1f" % b.get("pagamento_p95_ms", -1))
PY
)
  read -r vendas repeticoes falhas iguais p50 p95 <<<"$linha"
  # The machine's load over the last minute, the run's own included.
  read -r carga _ </proc/loadavg
  printf '%-16s %8s %11s %17s %14s %14s %14s %10s\n' "$por_no" "$vendas" "$repeticoes" "$falhas" "$iguais" \
    "${p50:--}" "${p95:--}" "$carga"
  if [ "$falhas" != 0 ] || [ "$iguais" != sim ]; then
    falhou=1
    grep -E 'falha|diferente|erro|error' "$pasta/bench-$por_no.log" | head -n 20 >&2 || true
  fi
done
exit $falhou
