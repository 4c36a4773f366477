#!/usr/bin/env bash
# Installs what is missing, builds (Release) and starts kelvor in its program
# folder: $KELVOR_HOME, or the folder given with --pasta, else ~/kelvor.
#
# The program folder gets the program, the official schema packages where the fiscal
# documents look for them: the NF-e's ("schemas/ve400"), the MDF-e 3.00 ("mdfe/schemas"),
# the CT-e 4.00 ("cte/schemas") and the national NFS-e standard's 1.00
# ("nfse/schemas")
# and, when it has none, the print
# target of this workstation: a file target, so that a machine without printers
# starts (each print becomes a numbered PDF under "impressao"). The first start
# asks where the database is; on a single machine the program then sets up and
# starts its own MariaDB server under the program folder ("mysql").
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
pasta=${KELVOR_HOME:-$HOME/kelvor}
args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --pasta) pasta=$2; shift 2 ;;
    --pasta=*) pasta=${1#--pasta=}; shift ;;
    *) args+=("$1"); shift ;;
  esac
done
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
mkdir -p "$pasta/schemas/ve400"
install -m 0755 "${KELVOR_BUILD_DIR:-$root/build}/app/main/kelvor" "$pasta/kelvor"
install -m 0644 "$root"/data/schemas/nfe/PL_009_V4/*.xsd "$pasta/schemas/ve400/"
mkdir -p "$pasta/mdfe/schemas"
install -m 0644 "$root"/data/schemas/mdfe/PL_MDFe_300a/*.xsd "$pasta/mdfe/schemas/"
mkdir -p "$pasta/cte/schemas"
install -m 0644 "$root"/data/schemas/cte/PL_CTe_400/*.xsd "$pasta/cte/schemas/"
mkdir -p "$pasta/nfse/schemas"
install -m 0644 "$root"/data/schemas/nfse/v1.00/*.xsd "$pasta/nfse/schemas/"
if [ ! -e "$pasta/impressoras.ini" ]; then
  printf '%s\n' '# Impressoras deste micro: <nome>=arquivo:<arquivo> ou <nome>=dispositivo:<dispositivo>' \
    'ARQUIVO PDF=arquivo:impressao/relatorio.pdf' >"$pasta/impressoras.ini"
fi
cd "$pasta"
exec ./kelvor "${args[@]}"
