#include "platform/KvCertificado.h"

#include <openssl/asn1.h>
#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/pkcs12.h>
#include <openssl/pkcs7.h>
#include <openssl/provider.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <QFile>
#include <algorithm>
#include <limits>
#include <vector>
#include <QStringList>
#include <QTimeZone>
#include <mutex>

#include "platform/KvAbort.h"

namespace kv {

void garanteProvedoresOpenSsl() {
  static std::once_flag uma;
  std::call_once(uma, [] {
    // Loading one provider explicitly stops the implicit load of "default", so both.
    OSSL_PROVIDER_load(nullptr, "legacy");
    OSSL_PROVIDER_load(nullptr, "default");
    ERR_clear_error();
  });
}

QString errosOpenSsl() {
  QStringList partes;
  unsigned long e;
  char buf[256];
  while ((e = ERR_get_error()) != 0) {
    ERR_error_string_n(e, buf, sizeof buf);
    partes << QString::fromUtf8(buf);
  }
  return partes.join(QStringLiteral("; "));
}

struct KvCertificado::Dados {
  X509* cert = nullptr;
  EVP_PKEY* chave = nullptr;
  STACK_OF(X509) * cadeia = nullptr;
  ~Dados() {
    X509_free(cert);
    EVP_PKEY_free(chave);
    sk_X509_pop_free(cadeia, X509_free);
  }
};

KvCertificado::KvCertificado() = default;

namespace {

QString tamanhoPfxRecusado(qint64 Tamanho) {
  return QStringLiteral("O arquivo do certificado digital tem %1 bytes, mais do que um certificado A1 pode ter (até "
                        "%2 MB): ele foi recusado sem ser lido")
      .arg(Tamanho)
      .arg(KvCertificado::TamanhoMaximoPfx / (1024 * 1024));
}

// The rounds an ASN.1 integer asks for; -1 when it is no count a file may carry.
qint64 rodadas(const ASN1_INTEGER* Inteiro) {
  if (!Inteiro) return 1;
  int64_t v = 0;
  if (ASN1_INTEGER_get_int64(&v, Inteiro) != 1 || v < 0) return -1;
  return v;
}

// The rounds a password-based encryption's parameters ask for (PKCS#5 v1 or
// v2 with PBKDF2, or PKCS#12's own); 0 for another algorithm, -1 when they
// cannot be read or name a key derivation whose work no count tells (scrypt,
// whose cost its own parameters set: no A1 file uses it).
qint64 rodadasDaCifra(const X509_ALGOR* Algoritmo) {
  if (!Algoritmo || !Algoritmo->parameter) return 0;
  const int nid = OBJ_obj2nid(Algoritmo->algorithm);
  if (nid == NID_pbes2) {
    PBE2PARAM* p = static_cast<PBE2PARAM*>(ASN1_TYPE_unpack_sequence(ASN1_ITEM_rptr(PBE2PARAM), Algoritmo->parameter));
    if (!p) return -1;
    qint64 r = -1;
    if (p->keyfunc && OBJ_obj2nid(p->keyfunc->algorithm) == NID_id_pbkdf2) {
      PBKDF2PARAM* k =
          static_cast<PBKDF2PARAM*>(ASN1_TYPE_unpack_sequence(ASN1_ITEM_rptr(PBKDF2PARAM), p->keyfunc->parameter));
      r = k ? rodadas(k->iter) : -1;
      PBKDF2PARAM_free(k);
    }
    PBE2PARAM_free(p);
    return r;
  }
  if (Algoritmo->parameter->type != V_ASN1_SEQUENCE) return 0;
  PBEPARAM* p = static_cast<PBEPARAM*>(ASN1_TYPE_unpack_sequence(ASN1_ITEM_rptr(PBEPARAM), Algoritmo->parameter));
  if (!p) return 0;  // not a password-based algorithm's parameters
  const qint64 r = rodadas(p->iter);
  PBEPARAM_free(p);
  return r;
}

// The rounds reading a PFX asks for: the most any one step asks for and all of
// them together (the MAC, each encrypted part, each shrouded key); Ilegivel when
// a count cannot be read.
struct RodadasDoPfx {
  qint64 Maior = 0, Total = 0;
  bool Ilegivel = false;
  void conta(qint64 r) {
    if (r < 0) Ilegivel = true;
    else {
      Maior = std::max(Maior, r);
      constexpr qint64 teto = std::numeric_limits<qint64>::max();
      Total = r > teto - Total ? teto : Total + r;
    }
  }
  bool dentroDe(qint64 Limite) const { return !Ilegivel && Maior <= Limite && Total <= Limite; }
};

// The shrouded keys of a part's bags, and of the bags nested in them (safe
// contents), as the reader goes through them all.
void rodadasDosSacos(const STACK_OF(PKCS12_SAFEBAG)* Sacos, RodadasDoPfx& R, int Nivel) {
  for (int j = 0; Sacos && j < sk_PKCS12_SAFEBAG_num(Sacos); ++j) {
    const PKCS12_SAFEBAG* saco = sk_PKCS12_SAFEBAG_value(Sacos, j);
    const int nid = PKCS12_SAFEBAG_get_nid(saco);
    if (nid == NID_pkcs8ShroudedKeyBag) {
      const X509_ALGOR* alg = nullptr;
      X509_SIG_get0(PKCS12_SAFEBAG_get0_pkcs8(saco), &alg, nullptr);
      R.conta(rodadasDaCifra(alg));
    } else if (nid == NID_safeContentsBag) {
      if (Nivel >= 8) R.Ilegivel = true;  // no certificate nests its bags
      else rodadasDosSacos(PKCS12_SAFEBAG_get0_safes(saco), R, Nivel + 1);
    }
  }
}

// The rounds of a PFX. Its MAC, its encrypted parts and the keys of its parts in
// clear are read as they stand; the keys inside an encrypted part only once the
// rounds read so far are within Limite, by opening that part with the password
// (as the reader will, with each form it tries for an empty one). A part the
// password does not open stops the count: the reader stops there too.
RodadasDoPfx rodadasDoPfx(PKCS12* P12, const QByteArray& Senha, qint64 Limite) {
  RodadasDoPfx r;
  const ASN1_INTEGER* iter = nullptr;
  if (PKCS12_mac_present(P12)) {
    PKCS12_get0_mac(nullptr, nullptr, nullptr, &iter, P12);
    r.conta(rodadas(iter));
  }
  STACK_OF(PKCS7)* partes = PKCS12_unpack_authsafes(P12);
  if (!partes) return r;
  std::vector<PKCS7*> cifradas;
  for (int i = 0; i < sk_PKCS7_num(partes); ++i) {
    PKCS7* parte = sk_PKCS7_value(partes, i);
    const int tipo = OBJ_obj2nid(parte->type);
    if (tipo == NID_pkcs7_encrypted) {
      if (parte->d.encrypted && parte->d.encrypted->enc_data)
        r.conta(rodadasDaCifra(parte->d.encrypted->enc_data->algorithm));
      cifradas.push_back(parte);
      continue;
    }
    if (tipo != NID_pkcs7_data) continue;
    STACK_OF(PKCS12_SAFEBAG)* sacos = PKCS12_unpack_p7data(parte);
    rodadasDosSacos(sacos, r, 0);
    sk_PKCS12_SAFEBAG_pop_free(sacos, PKCS12_SAFEBAG_free);
  }
  std::vector<std::pair<const char*, int>> senhas;
  if (Senha.isEmpty()) senhas = {{nullptr, 0}, {"", 0}};
  else senhas = {{Senha.constData(), -1}};
  for (PKCS7* parte : cifradas) {
    if (!r.dentroDe(Limite)) break;
    STACK_OF(PKCS12_SAFEBAG)* sacos = nullptr;
    for (const auto& [s, n] : senhas)
      if (!sacos) sacos = PKCS12_unpack_p7encdata(parte, s, n);
    if (!sacos) break;
    rodadasDosSacos(sacos, r, 0);
    sk_PKCS12_SAFEBAG_pop_free(sacos, PKCS12_SAFEBAG_free);
  }
  sk_PKCS7_pop_free(partes, PKCS7_free);
  return r;
}

}  // namespace

KvCertificado KvCertificado::dePfx(const QByteArray& dadosPfx, const QString& senha) {
  garanteProvedoresOpenSsl();
  ERR_clear_error();
  if (dadosPfx.isEmpty()) throw EKvErro(QStringLiteral("Certificado digital não informado (PFX vazio)"));
  if (dadosPfx.size() > TamanhoMaximoPfx) throw EKvErro(tamanhoPfxRecusado(dadosPfx.size()));
  BIO* bio = BIO_new_mem_buf(dadosPfx.constData(), static_cast<int>(dadosPfx.size()));
  PKCS12* p12 = d2i_PKCS12_bio(bio, nullptr);
  BIO_free(bio);
  if (!p12) {
    ERR_clear_error();
    throw EKvErro(QStringLiteral("Arquivo do certificado digital inválido ou danificado (não é um PFX)"));
  }
  // The rounds are read before the password is tried with any of them: a file
  // that asks for billions, in one step or in many, would hold the program for
  // hours.
  const QByteArray s = senha.toUtf8();
  const RodadasDoPfx r = rodadasDoPfx(p12, s, IteracoesMaximasPfx);
  ERR_clear_error();
  if (!r.dentroDe(IteracoesMaximasPfx)) {
    PKCS12_free(p12);
    throw EKvErro(r.Ilegivel ? QStringLiteral("Arquivo do certificado digital inválido ou danificado (a contagem de "
                                              "iterações de sua proteção não pôde ser lida)")
                             : QStringLiteral("O arquivo do certificado digital pede %1 iterações para ser aberto, "
                                              "muito mais do que um certificado A1 usa (até %2): ele foi recusado")
                                   .arg(r.Maior > IteracoesMaximasPfx ? r.Maior : r.Total)
                                   .arg(IteracoesMaximasPfx));
  }
  auto d = std::make_shared<Dados>();
  const int ok = PKCS12_parse(p12, s.constData(), &d->chave, &d->cert, &d->cadeia);
  const bool macOk = ok || PKCS12_verify_mac(p12, s.constData(), static_cast<int>(s.size()));
  PKCS12_free(p12);
  if (!ok) {
    const QString det = errosOpenSsl();
    if (!macOk) throw EKvErro(QStringLiteral("Senha do certificado digital incorreta"));
    throw EKvErro(QStringLiteral("Não foi possível ler o certificado digital: ") + det);
  }
  if (!d->cert) throw EKvErro(QStringLiteral("O arquivo PFX não contém um certificado"));
  if (!d->chave) throw EKvErro(QStringLiteral("O arquivo PFX não contém a chave privada do certificado"));
  KvCertificado c;
  c.d_ = std::move(d);
  return c;
}

QByteArray KvCertificado::leArquivoPfx(const QString& arquivo) {
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly))
    throw EKvErro(QStringLiteral("Arquivo do certificado digital não encontrado: ") + arquivo);
  if (f.size() > TamanhoMaximoPfx) throw EKvErro(tamanhoPfxRecusado(f.size()));
  // Read only up to the ceiling and one byte more: a file still growing is refused too.
  const QByteArray dados = f.read(TamanhoMaximoPfx + 1);
  if (dados.size() > TamanhoMaximoPfx) throw EKvErro(tamanhoPfxRecusado(dados.size()));
  return dados;
}

KvCertificado KvCertificado::deArquivoPfx(const QString& arquivo, const QString& senha) {
  return dePfx(leArquivoPfx(arquivo), senha);
}

KvCertificado KvCertificado::deDer(const QByteArray& der) {
  const auto* p = reinterpret_cast<const unsigned char*>(der.constData());
  X509* x = d2i_X509(nullptr, &p, static_cast<long>(der.size()));
  if (!x) {
    ERR_clear_error();
    throw EKvErro(QStringLiteral("Certificado X.509 inválido"));
  }
  KvCertificado c;
  c.d_ = std::make_shared<Dados>();
  c.d_->cert = x;
  return c;
}

namespace {
LeitorRepositorio& leitorRepositorio() {
  static LeitorRepositorio l;
  return l;
}
}  // namespace

void defineRepositorio(LeitorRepositorio leitor) { leitorRepositorio() = std::move(leitor); }

KvCertificado KvCertificado::doRepositorio(const QString& numeroSerie) {
  QByteArray pfx;
  QString senha;
  const LeitorRepositorio& ler = leitorRepositorio();
  if (ler && !numeroSerie.trimmed().isEmpty() && ler(numeroSerie.trimmed(), &pfx, &senha)) return dePfx(pfx, senha);
  throw EKvErro(QStringLiteral("O certificado de número de série ") + numeroSerie.trimmed() +
                QStringLiteral(" não está no repositório de certificados do programa. Importe o arquivo PFX do "
                               "certificado A1 com sua senha (certificados A3 não são aceitos)"));
}

bool KvCertificado::temChavePrivada() const { return d_ && d_->chave; }
x509_st* KvCertificado::x509() const { return d_ ? d_->cert : nullptr; }
evp_pkey_st* KvCertificado::chave() const { return d_ ? d_->chave : nullptr; }
stack_st_X509* KvCertificado::cadeia() const { return d_ ? d_->cadeia : nullptr; }

namespace {

QString textoAsn1(const ASN1_STRING* s) {
  if (!s) return {};
  unsigned char* utf8 = nullptr;
  const int n = ASN1_STRING_to_UTF8(&utf8, s);
  if (n < 0) return {};
  QString r = QString::fromUtf8(reinterpret_cast<const char*>(utf8), n);
  OPENSSL_free(utf8);
  return r;
}

QString nomeCompleto(const X509_NAME* nome) {
  if (!nome) return {};
  BIO* b = BIO_new(BIO_s_mem());
  const unsigned long flags =
      (XN_FLAG_SEP_COMMA_PLUS | XN_FLAG_DN_REV | ASN1_STRFLGS_UTF8_CONVERT | ASN1_STRFLGS_ESC_CTRL) &
      ~ASN1_STRFLGS_ESC_MSB;
  X509_NAME_print_ex(b, nome, 0, flags);
  char* p = nullptr;
  const long n = BIO_get_mem_data(b, &p);
  QString r = QString::fromUtf8(p, static_cast<qsizetype>(n));
  BIO_free(b);
  return r;
}

QString campoNome(const X509_NAME* nome, int nid) {
  if (!nome) return {};
  const int i = X509_NAME_get_index_by_NID(nome, nid, -1);
  if (i < 0) return {};
  return textoAsn1(X509_NAME_ENTRY_get_data(X509_NAME_get_entry(nome, i)));
}

QString digitos(const QString& s) {
  QString r;
  for (QChar c : s)
    if (c.isDigit()) r.append(c);
  return r;
}

// Value of an ICP-Brasil otherName of the subjectAltName (OCTET STRING or a string type).
QString outroNome(X509* cert, const char* oid) {
  auto* nomes = static_cast<GENERAL_NAMES*>(X509_get_ext_d2i(cert, NID_subject_alt_name, nullptr, nullptr));
  if (!nomes) return {};
  QString r;
  for (int i = 0; i < sk_GENERAL_NAME_num(nomes) && r.isNull(); ++i) {
    const GENERAL_NAME* g = sk_GENERAL_NAME_value(nomes, i);
    if (g->type != GEN_OTHERNAME) continue;
    char buf[64];
    OBJ_obj2txt(buf, sizeof buf, g->d.otherName->type_id, 1);
    if (qstrcmp(buf, oid) != 0) continue;
    const ASN1_TYPE* v = g->d.otherName->value;
    if (!v) continue;
    switch (v->type) {
      case V_ASN1_OCTET_STRING:
      case V_ASN1_PRINTABLESTRING:
      case V_ASN1_UTF8STRING:
      case V_ASN1_IA5STRING:
      case V_ASN1_T61STRING:
      case V_ASN1_BMPSTRING: {
        const ASN1_STRING* s = v->value.asn1_string;
        r = v->type == V_ASN1_OCTET_STRING || v->type == V_ASN1_PRINTABLESTRING || v->type == V_ASN1_IA5STRING
                ? QString::fromLatin1(reinterpret_cast<const char*>(ASN1_STRING_get0_data(s)), ASN1_STRING_length(s))
                : textoAsn1(s);
        break;
      }
      default:
        break;
    }
  }
  GENERAL_NAMES_free(nomes);
  return r;
}

QDateTime dataAsn1(const ASN1_TIME* t) {
  if (!t) return {};
  struct tm tm {};
  if (!ASN1_TIME_to_tm(t, &tm)) return {};
  return QDateTime(QDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday), QTime(tm.tm_hour, tm.tm_min, tm.tm_sec),
                   Qt::UTC)
      .toLocalTime();
}

}  // namespace

QString KvCertificado::nomeSujeito() const { return d_ ? nomeCompleto(X509_get_subject_name(d_->cert)) : QString(); }
QString KvCertificado::nomeComum() const {
  return d_ ? campoNome(X509_get_subject_name(d_->cert), NID_commonName) : QString();
}

QString KvCertificado::razaoSocial() const {
  const QString cn = nomeComum();
  const qsizetype p = cn.lastIndexOf(u':');
  return p < 0 ? cn : cn.left(p);
}

QString KvCertificado::cnpjCpf() const {
  if (!d_) return {};
  QString v = digitos(outroNome(d_->cert, "2.16.76.1.3.3"));
  if (v.size() == 14) return v;
  // e-CPF: date of birth (8 digits), then the CPF (11 digits), then further data.
  v = digitos(outroNome(d_->cert, "2.16.76.1.3.1").left(19));
  if (v.size() >= 19) return v.mid(8, 11);
  const QString cn = nomeComum();
  const qsizetype p = cn.lastIndexOf(u':');
  if (p >= 0) {
    const QString cauda = cn.mid(p + 1).trimmed();
    if ((cauda.size() == 14 || cauda.size() == 11) && digitos(cauda) == cauda) return cauda;
  }
  return {};
}

QString KvCertificado::numeroSerie() const {
  if (!d_) return {};
  BIGNUM* bn = ASN1_INTEGER_to_BN(X509_get0_serialNumber(d_->cert), nullptr);
  char* hex = BN_bn2hex(bn);
  QString r = QString::fromLatin1(hex).toUpper();
  OPENSSL_free(hex);
  BN_free(bn);
  return r;
}

QString KvCertificado::emissor() const {
  return d_ ? campoNome(X509_get_issuer_name(d_->cert), NID_commonName) : QString();
}
QString KvCertificado::nomeEmissor() const { return d_ ? nomeCompleto(X509_get_issuer_name(d_->cert)) : QString(); }
QDateTime KvCertificado::validoDesde() const { return d_ ? dataAsn1(X509_get0_notBefore(d_->cert)) : QDateTime(); }
QDateTime KvCertificado::validoAte() const { return d_ ? dataAsn1(X509_get0_notAfter(d_->cert)) : QDateTime(); }

QByteArray KvCertificado::der() const {
  if (!d_) return {};
  unsigned char* p = nullptr;
  const int n = i2d_X509(d_->cert, &p);
  if (n <= 0) return {};
  QByteArray r(reinterpret_cast<const char*>(p), n);
  OPENSSL_free(p);
  return r;
}

QByteArray KvCertificado::derBase64() const { return der().toBase64(); }

}  // namespace kv
