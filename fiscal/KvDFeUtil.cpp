/*
 * Builds, checks and takes apart the texts the fiscal documents exchange: access keys, item
 * numbers, signature templates, XML fragments and protocol numbers. Key building flows from the
 * kept or drawn random code into fixed-width fields and ends with a check digit computed over
 * them. Most checks answer with a bool, while the receipt and protocol checks answer with a
 * message that is empty on success. Apart from the municipality service, created on first use and
 * shared by later calls, and the random generator, the routines keep nothing between calls.
 */
#include "fiscal/KvDFeUtil.h"

#include "fiscal/dfeAuxiliar.h"
#include "platform/KvMunicipios.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <openssl/evp.h>

#include <memory>

using kvfiscal::PreencherEsquerda;
using kvfiscal::SomenteDigitos;

QString EnderecoEcac() { return QStringLiteral("https://cav.receita.fazenda.gov.br/autenticacao/login"); }

QString FormatarNumeroDocumento(const QString& numero) {
  const QString n = PreencherEsquerda(numero.trimmed(), 9);
  return n.left(3) + QLatin1Char('.') + n.mid(3, 3) + QLatin1Char('.') + n.mid(6, 3);
}

int SortearCodigoNumerico(int numero) {
  // The global generator is seeded by the system once per process.
  int codigo;
  // The bound is exclusive, so 99999999 is never drawn. The loop has no retry limit and ends only
  // when ValidarCodigoDFe accepts a draw for this number.
  do {
    codigo = static_cast<int>(QRandomGenerator::global()->bounded(99999999));
  } while (!ValidarCodigoDFe(codigo, numero));
  return codigo;
}

int CodigoNumericoDaNota(qint64 guardado, qint64 numero) {
  // The range is tested on the 64-bit value, before the cast to int and before the validator sees
  // it. Zero or a negative value counts as no code kept, and 100000000 would overflow the key's
  // eight-digit field; both lead to a new draw.
  if (guardado > 0 && guardado <= 99999999 && ValidarCodigoDFe(guardado, numero)) return static_cast<int>(guardado);
  return SortearCodigoNumerico(static_cast<int>(numero));
}

QString MontarChaveAcesso(int codigoUF, TDateTime dataEmissao, const QString& CNPJCPF, int serie, int numero,
                          int tipoEmissao, int codigo, int modelo) {
  // The order matters: -1 becomes 0 first and so falls into the draw below, while the else keeps
  // the 0 made from -2 or less from being drawn.
  if (codigo == -1) codigo = 0;
  if (codigo == 0) codigo = SortearCodigoNumerico(numero);
  else if (codigo < -1) codigo = 0;
  const auto data = kvfiscal::DecodificarDataHora(dataEmissao);
  auto campo = [](qint64 valor, int largura) { return PreencherEsquerda(QString::number(valor), largura); };
  // The widths 2+2+2+14+2+3+9+1+8 give 43 digits. The year goes in as two digits, so January 2026
  // is written 2601, and an 11-digit CPF is padded to the 14 places of a CNPJ.
  const QString chave = campo(codigoUF, 2) + campo(data.ano % 100, 2) + campo(data.mes, 2) +
                        PreencherEsquerda(SomenteDigitos(CNPJCPF), 14) + campo(modelo, 2) + campo(serie, 3) +
                        campo(numero, 9) + campo(tipoEmissao, 1) + campo(codigo, 8);
  // The check digit covers the 43 digits before it, so it can only be appended once all the fields
  // are in place.
  return chave + QString::number(kvfiscal::DigitoModulo11(chave, 2, 9));
}

QString FormatarChaveEmGrupos(const QString& chave) {
  // Separators are dropped first, so a key already grouped comes out the same. 44 digits give
  // eleven groups; with other lengths the last group may be shorter.
  const QString d = SomenteDigitos(chave);
  QStringList grupos;
  for (int i = 0; i < d.size(); i += 4) grupos << d.mid(i, 4);
  return grupos.join(QLatin1Char(' '));
}

namespace {
int anoCorrente2Digitos() { return QDate::currentDate().year() % 100; }
}  // namespace

bool ValidarNumeroRE(const QString& nRE) {
  // An empty number or twelve zeros is accepted here, ahead of the year and suffix tests, because
  // the zeros would fail the 000 suffix test below.
  if (nRE.isEmpty() || nRE == QLatin1StringView("000000000000")) return true;
  if (nRE.size() != 12 || !kvfiscal::SoDigitos(nRE)) return false;
  const int ano = nRE.left(2).toInt();
  const int atual = anoCorrente2Digitos();
  // The first two digits are a year at most one away from the current one: in 2026, 25 to 27 pass.
  // The result therefore depends on the system clock.
  return ano >= atual - 1 && ano <= atual + 1 && nRE.right(3) != QLatin1StringView("000");
}

bool ValidarNumeroDrawback(const QString& nDraw) {
  QString d = SomenteDigitos(nDraw);
  // An 11-digit number loses its first two digits, so a year written 2026 is read as 26 and both
  // forms go through the same checks.
  if (d.size() == 11) d = d.mid(2);
  if (d.size() != 9) return false;
  const int ano = d.left(2).toInt();
  const int atual = anoCorrente2Digitos();
  if (ano < atual - 2 || ano > atual + 2) return false;
  return kvfiscal::DigitoModulo11(d.left(8), 2, 9) == d.at(8).digitValue();
}

bool ValidarNumeroRECOPI(const QString& nRECOPI) {
  const QString d = SomenteDigitos(nRECOPI);
  if (d.size() != 20) return false;
  // The two check digits are chained: the first covers 18 digits, the second covers those and the
  // first check digit.
  return kvfiscal::DigitoModulo11(d.left(18), 1, 18) == d.at(18).digitValue() &&
         kvfiscal::DigitoModulo11(d.left(19), 1, 19) == d.at(19).digitValue();
}

bool ValidarCodigoNVE(const QString& NVE) {
  if (NVE.size() != 6) return false;
  for (int i = 0; i < 6; ++i) {
    // Comparing code units with ASCII ranges refuses accented letters and the digits of other
    // scripts. "AB0001" passes; "A10001" fails at its second character.
    const ushort c = NVE.at(i).unicode();
    const bool letra = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    const bool digito = c >= '0' && c <= '9';
    if (i < 2 ? !letra : !digito) return false;
  }
  return true;
}

// This is a text search without parsing, so the still empty template from MontarModeloAssinatura
// already counts as a signature.
bool XmlEstaAssinado(const QString& xml) { return xml.contains(QLatin1StringView("<signature"), Qt::CaseInsensitive); }

QString MontarModeloAssinatura(const QString& idReferencia, bool comCertificado, const QString& atributoExtra,
                               TSSLDgst digest) {
  static const QString c14n = QStringLiteral("http://www.w3.org/TR/2001/REC-xml-c14n-20010315");
  QString metodoAssinatura, metodoDigest;
  switch (digest) {
    case dgstSHA256:
      metodoAssinatura = QStringLiteral("http://www.w3.org/2001/04/xmldsig-more#rsa-sha256");
      metodoDigest = QStringLiteral("http://www.w3.org/2001/04/xmlenc#sha256");
      break;
    case dgstSHA512:
      metodoAssinatura = QStringLiteral("http://www.w3.org/2001/04/xmldsig-more#rsa-sha512");
      metodoDigest = QStringLiteral("http://www.w3.org/2001/04/xmlenc#sha512");
      break;
    // SHA-1 serves every digest value not named above, so a new one needs its own case, setting
    // both algorithms.
    default:
      metodoAssinatura = QStringLiteral("http://www.w3.org/2000/09/xmldsig#rsa-sha1");
      metodoDigest = QStringLiteral("http://www.w3.org/2000/09/xmldsig#sha1");
  }
  // An empty id gives URI="", which in XMLDSig means the whole document containing the signature;
  // otherwise the reference is "#" plus the id.
  const QString uri = idReferencia.isEmpty() ? QString() : QLatin1Char('#') + idReferencia;
  QString r =
      QStringLiteral("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"") + atributoExtra + QStringLiteral(">");
  r += QStringLiteral("<SignedInfo><CanonicalizationMethod Algorithm=\"") + c14n + QStringLiteral("\" />");
  r += QStringLiteral("<SignatureMethod Algorithm=\"") + metodoAssinatura + QStringLiteral("\" />");
  r += QStringLiteral("<Reference URI=\"") + uri + QStringLiteral("\"><Transforms>");
  // This transform takes the Signature element out before digesting; without it, filling in the
  // digest and signature values would change the data they cover.
  r += QStringLiteral("<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\" />");
  r += QStringLiteral("<Transform Algorithm=\"") + c14n + QStringLiteral("\" /></Transforms>");
  r += QStringLiteral("<DigestMethod Algorithm=\"") + metodoDigest + QStringLiteral("\" />");
  r += QStringLiteral("<DigestValue></DigestValue></Reference></SignedInfo><SignatureValue></SignatureValue><KeyInfo>");
  if (comCertificado) r += QStringLiteral("<X509Data><X509Certificate></X509Certificate></X509Data>");
  r += QStringLiteral("</KeyInfo></Signature>");
  return r;
}

QString ExtrairURIDocumento(const QString& xml, const QString& elemento, const QString& atributoId) {
  const QString atributo = atributoId.isEmpty() ? QStringLiteral("Id") : atributoId;
  int inicio = 0;
  if (!elemento.isEmpty()) {
    // When the element is not found, the search for the attribute starts at the beginning of the
    // text.
    const int i = xml.indexOf(QLatin1Char('<') + elemento);
    if (i >= 0) inicio = i;
  }
  const int pos = xml.indexOf(atributo + QLatin1Char('='), inicio);
  // A missing attribute is not an error and gives an empty string; only a missing quote raises.
  if (pos < 0) return QString();
  // For Id="ABC" found at position 10, the search starts at 12, the quotes are at 13 and 17, and
  // mid(14, 3) yields ABC.
  const int abre = xml.indexOf(QLatin1Char('"'), pos + 2);
  if (abre < 0) throw EKvDFeException(QStringLiteral("Não encontrei inicio do URI: aspas inicial"));
  const int fecha = xml.indexOf(QLatin1Char('"'), abre + 1);
  if (fecha < 0) throw EKvDFeException(QStringLiteral("Não encontrei inicio do URI: aspas final"));
  return xml.mid(abre + 1, fecha - abre - 1);
}

TKvIBGE& ObterServicoMunicipios(const QString& pasta) {
  static std::unique_ptr<TKvIBGE> servico;
  if (!servico) servico = std::make_unique<TKvIBGE>();
  // Every call points the shared service at the folder given, keeping only the file name:
  // "/a/KvIBGE.txt" with folder "/b" becomes "/b/KvIBGE.txt". The change is seen by all holders of
  // the returned reference.
  QString nome = QFileInfo(servico->CacheArquivo).fileName();
  if (nome.isEmpty()) nome = QStringLiteral("KvIBGE.txt");
  QString dir = pasta.isEmpty() ? QCoreApplication::applicationDirPath() : pasta;
  if (!dir.endsWith(QLatin1Char('/')) && !dir.endsWith(QDir::separator())) dir += QLatin1Char('/');
  servico->CacheArquivo = dir + nome;
  return *servico;
}

QString BuscarNomeMunicipio(const QString& UF, int codigo, const QString& pasta) {
  Q_UNUSED(UF);  // the code alone identifies the municipality
  const auto achados = ObterServicoMunicipios(pasta).BuscarPorCodigo(codigo);
  return achados.isEmpty() ? QString() : achados.first().Nome;
}

int BuscarCodigoMunicipio(const QString& nome, const QString& UF, const QString& pasta) {
  const auto achados = ObterServicoMunicipios(pasta).BuscarPorNome(nome, UF);
  // The first match wins, and 0 means that none was found.
  return achados.isEmpty() ? 0 : achados.first().Codigo;
}

QString GerarHashCSRT(const QString& CSRT, const QString& chave) {
  const QByteArray dados = (CSRT + chave).toUtf8();
  unsigned char hash[EVP_MAX_MD_SIZE];
  unsigned int tamanho = 0;
  EVP_Digest(dados.constData(), static_cast<size_t>(dados.size()), hash, &tamanho, EVP_sha1(), nullptr);
  unsigned char base64[64];
  // The raw digest bytes are encoded, not their hexadecimal text. Twenty bytes make 28 characters
  // plus the terminating zero EVP_EncodeBlock writes, which fit the 64-byte buffer.
  const int n = EVP_EncodeBlock(base64, hash, static_cast<int>(tamanho));
  return QString::fromLatin1(reinterpret_cast<const char*>(base64), n);
}

QString ObterDFeXML(const QString& xml, const QString& elemento, const QString& ns) {
  QString declaracao;
  const int d = xml.indexOf(QLatin1StringView("<?"));
  if (d >= 0) {
    const int f = xml.indexOf(QLatin1StringView("?>"), d);
    if (f >= 0) declaracao = xml.mid(d, f - d + 2);
  }
  const QString abre = QLatin1Char('<') + elemento + QStringLiteral(" xmlns");
  const QString fecha = QStringLiteral("</") + elemento + QLatin1Char('>');
  QString resultado;
  const int i = xml.indexOf(abre);
  const int f = i >= 0 ? xml.indexOf(fecha, i + abre.size()) : -1;
  // An element that already declares a namespace right after its name is copied with its own
  // declaration, and `ns` is ignored. Otherwise the element is rebuilt around its content with
  // `ns`.
  if (i >= 0 && f >= 0) {
    resultado = abre + xml.mid(i + abre.size(), f - i - abre.size()) + fecha;
  } else {
    const QString conteudo = kvfiscal::ConteudoElemento(xml, elemento);
    if (!conteudo.isEmpty())
      resultado =
          QLatin1Char('<') + elemento + QStringLiteral(" xmlns=\"") + ns + QStringLiteral("\">") + conteudo + fecha;
  }
  // When nothing was extracted the XML declaration is withheld too, so a caller can test for an
  // empty result.
  return resultado.isEmpty() ? resultado : declaracao + resultado;
}

QString FalhaDoReciboDoLote(const QString& nRec) {
  // Surrounding blanks are tolerated: " 123 " passes, while "12A" is quoted back in the message.
  const QString n = nRec.trimmed();
  if (n.isEmpty()) return QStringLiteral("o lote recebido não traz o número do recibo <nRec>");
  if (!kvfiscal::SoDigitos(n)) return QStringLiteral("o recibo '") + n + QStringLiteral("' não é um número (<nRec>)");
  return QString();
}

namespace {

// Why the protocol a registration gives (an authorisation, an event) cannot be
// taken; `QuemRegistrou` names the registration in the message.
QString falhaDoProtocolo(const QString& nProt, const QString& QuemRegistrou) {
  const QString n = nProt.trimmed();
  // Only the message for a missing number names the registration; the one for a non-numeric value
  // quotes the value instead.
  if (n.isEmpty()) return QuemRegistrou + QStringLiteral(" não traz o número do protocolo <nProt>");
  if (!kvfiscal::SoDigitos(n))
    return QStringLiteral("o protocolo '") + n + QStringLiteral("' não é um número (<nProt>)");
  return QString();
}

}  // namespace

QString FalhaDoProtocoloAutorizado(const QString& nProt) {
  return falhaDoProtocolo(nProt, QStringLiteral("a autorização"));
}

QString FalhaDoProtocoloDoEvento(const QString& nProt) {
  return falhaDoProtocolo(nProt, QStringLiteral("o registro do evento"));
}
