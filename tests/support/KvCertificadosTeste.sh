#!/usr/bin/env bash
# Creates the certificates the fiscal exchange tests use, all made here and now:
#   ca.crt / ca.key          a test certification authority
#   servidor.crt / .key      the local test authority's server certificate (127.0.0.1)
#   cliente.pfx              an A1 company certificate (CNPJ in the subjectAltName, as
#                            ICP-Brasil certificates carry it), legacy-encrypted PFX
#   cpf.pfx                  an A1 person certificate (CPF inside its subjectAltName)
#   semsan.pfx               a certificate whose CNPJ is only in the CN ("NAME:CNPJ")
#   vencido.pfx              an expired company certificate
#   outraca.pfx              a company certificate issued by another CA
# Usage: KvCertificadosTeste.sh <folder> <pfx password>
# Nothing is replaced when the folder exists; parallel callers race safely (the
# folder is built aside and moved into place in one step).
set -euo pipefail
dest=$1
senha=$2
[ -f "$dest/cliente.pfx" ] && exit 0
mkdir -p "$(dirname "$dest")"
tmp=$(mktemp -d "${dest}.tmp.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
export OPENSSL_CONF=/dev/null

openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.crt -days 3650 \
  -subj "/C=BR/O=Autoridade de Teste/CN=AC TESTE KELVOR" \
  -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null

emite() { # name, subject, extensions file, [ca prefix]
  local nome=$1 sujeito=$2 ext=$3 ca=${4:-ca}
  openssl req -newkey rsa:2048 -nodes -keyout "$nome.key" -out "$nome.csr" -subj "$sujeito" 2>/dev/null
  openssl x509 -req -in "$nome.csr" -CA "$ca.crt" -CAkey "$ca.key" -CAcreateserial \
    -out "$nome.crt" -days 825 -extfile "$ext" 2>/dev/null
}

cat > servidor.ext <<X
basicConstraints=CA:FALSE
keyUsage=digitalSignature,keyEncipherment
extendedKeyUsage=serverAuth
subjectAltName=IP:127.0.0.1,DNS:localhost
X
emite servidor "/C=BR/O=Autoridade de Teste/CN=127.0.0.1" servidor.ext

cat > cliente.ext <<X
basicConstraints=CA:FALSE
keyUsage=digitalSignature,nonRepudiation,keyEncipherment
extendedKeyUsage=clientAuth,emailProtection
subjectAltName=@san
[san]
otherName.0=2.16.76.1.3.4;OCTETSTRING:ASCII:0101198011144477735000000000000000000000000000000SSPSP
otherName.1=2.16.76.1.3.2;OCTETSTRING:ASCII:RESPONSAVEL TESTE
otherName.2=2.16.76.1.3.3;OCTETSTRING:ASCII:11222333000181
otherName.3=2.16.76.1.3.7;OCTETSTRING:ASCII:000000000000
email.0=fiscal@empresa.teste
X
emite cliente "/C=BR/ST=SP/L=SAO PAULO/O=ICP-Brasil/OU=Certificado PJ A1/CN=EMPRESA TESTE LTDA:11222333000181" cliente.ext

cat > cpf.ext <<X
basicConstraints=CA:FALSE
keyUsage=digitalSignature,nonRepudiation,keyEncipherment
extendedKeyUsage=clientAuth
subjectAltName=@san
[san]
otherName.0=2.16.76.1.3.1;OCTETSTRING:ASCII:0101198011144477735000000000000000000000000000000SSPSP
otherName.1=2.16.76.1.3.6;OCTETSTRING:ASCII:000000000000
X
emite cpf "/C=BR/O=ICP-Brasil/OU=Certificado PF A1/CN=PESSOA TESTE:11144477735" cpf.ext

cat > semsan.ext <<X
basicConstraints=CA:FALSE
keyUsage=digitalSignature,keyEncipherment
extendedKeyUsage=clientAuth
X
emite semsan "/C=BR/O=ICP-Brasil/CN=OUTRA EMPRESA LTDA:11444777000161" semsan.ext

# Another CA, which the test authority does not trust.
openssl req -x509 -newkey rsa:2048 -nodes -keyout outraca.key -out outraca.crt -days 3650 \
  -subj "/C=BR/O=Outra/CN=AC DESCONHECIDA" -addext "basicConstraints=critical,CA:TRUE" 2>/dev/null
emite estranho "/C=BR/O=ICP-Brasil/CN=EMPRESA TESTE LTDA:11222333000181" cliente.ext outraca

# Expired: issued through a minimal CA configuration with fixed dates.
openssl req -newkey rsa:2048 -nodes -keyout vencido.key -out vencido.csr \
  -subj "/C=BR/O=ICP-Brasil/CN=EMPRESA TESTE LTDA:11222333000181" 2>/dev/null
mkdir -p cadb && : > cadb/index.txt && echo 1000 > cadb/serial
cat > ca.cnf <<X
[ca]
default_ca=teste
[teste]
database=$tmp/cadb/index.txt
new_certs_dir=$tmp/cadb
serial=$tmp/cadb/serial
default_md=sha256
policy=livre
copy_extensions=none
[livre]
commonName=supplied
X
openssl ca -batch -config ca.cnf -cert ca.crt -keyfile ca.key -in vencido.csr -out vencido.crt \
  -startdate 20200101000000Z -enddate 20210101000000Z -notext -extfile cliente.ext -extensions san_ext 2>/dev/null \
  || openssl ca -batch -config ca.cnf -cert ca.crt -keyfile ca.key -in vencido.csr -out vencido.crt \
       -startdate 20200101000000Z -enddate 20210101000000Z -notext 2>/dev/null

pfx() { # name, cert, key, [ca]
  openssl pkcs12 -export -legacy -in "$2" -inkey "$3" -certfile "${4:-ca.crt}" -out "$1.pfx" \
    -passout "pass:$senha" -name "$1"
}
pfx cliente cliente.crt cliente.key
pfx cpf cpf.crt cpf.key
pfx semsan semsan.crt semsan.key
pfx vencido vencido.crt vencido.key
pfx outraca estranho.crt estranho.key outraca.crt

rm -rf cadb ./*.csr ./*.ext ca.cnf ./*.srl outraca.key estranho.key vencido.key cpf.key semsan.key
chmod 600 ./*.key ./*.pfx
cd /
trap - EXIT
mv -T "$tmp" "$dest" 2>/dev/null || rm -rf "$tmp"
