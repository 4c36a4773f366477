/*
 * Simulates a SAT device whose memory is the JSON object in estado.json, together with one text
 * file for each answered session, all under the folder the caller names. Responder loads the
 * state, executar picks the handler by function name, and the handlers change the object in place
 * and return the answer's fields. Responder then joins the fields with bars, keeps the line under
 * its session number and writes the state back. PrepararDispositivo has to run first, since it
 * creates the session folder and the entries the commands rely on. Calls on one folder must not
 * overlap, because each reads the whole state at its start and replaces it at its end.
 */
#include "fiscal/sat/tests/satteste/MotorSATTeste.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QThread>
#include <QTimeZone>

#include <openssl/evp.h>

#include <cmath>
#include <optional>

#include "fiscal/dfeAuxiliar.h"
#include "fiscal/sat/dfeCFe.h"
#include "fiscal/sat/dfeCFeCanc.h"
#include "fiscal/sat/dfeCFeCancR.h"
#include "fiscal/sat/dfeCFeR.h"
#include "fiscal/sat/dfeRede.h"
#include "platform/KvAssinador.h"
#include "platform/KvCertificado.h"
#include "platform/KvFiscalUtil.h"
#include "platform/KvRawPrinter.h"
#include "platform/KvSysUtils.h"
#include "fiscal/dfeGerador.h"

namespace kvsatteste {

namespace {

QString arquivoEstado(const QString& pasta) { return pasta + QStringLiteral("/estado.json"); }
QString pastaSessoes(const QString& pasta) { return pasta + QStringLiteral("/sessoes"); }

// The answer of a command: the fields after the session number.
struct Resposta {
  QStringList campos;
};

// The device's clock runs in its state's local time (as the authority sets it),
// whatever zone the computer it is plugged into runs in.
QDateTime momentoDoAparelho(const QJsonObject& e) {
  // The zone comes from the cUF in the state, which AtivarSAT can change, so activation can also
  // move the device's local time.
  const QTimeZone fuso = kvfiscal::FusoDoEstado(CodigoParaUF(e.value(QStringLiteral("cUF")).toInt()));
  // deslocamentoSegundos lets a test shift the clock without waiting; an absent entry counts as 0.
  // Set to 1860 after a sale, it makes that sale 31 minutes old.
  return QDateTime::currentDateTimeUtc()
      .addSecs(e.value(QStringLiteral("deslocamentoSegundos")).toInteger())
      .toTimeZone(fuso);
}
QString agoraDoAparelho(const QJsonObject& e, const char* mascara) {
  return momentoDoAparelho(e).toString(QString::fromLatin1(mascara));
}

// Keeps the newest 200 lines; the 201st pushes out the oldest. The caller's object is changed, and
// it reaches the disk when Responder saves.
void registrarNoLogDoAparelho(QJsonObject& e, const QString& texto) {
  QJsonArray log = e.value(QStringLiteral("log")).toArray();
  log.append(QString(agoraDoAparelho(e, "dd/MM/yyyy HH:mm:ss") + QStringLiteral(" - ") + texto));
  while (log.size() > 200) log.removeFirst();
  e.insert(QStringLiteral("log"), log);
}

// A refusal has five fields: code, "1999", message, SEFAZ code and SEFAZ message. A SEFAZ code of
// 0 means there is none and leaves its field empty, so the places of the fields stay the same.
QStringList erro(const QString& codigo, const QString& mensagem, int codigoSEFAZ = 0,
                 const QString& mensagemSEFAZ = QString()) {
  return {codigo, QStringLiteral("1999"), mensagem, codigoSEFAZ ? QString::number(codigoSEFAZ) : QString(),
          mensagemSEFAZ};
}
// Same five places as a refusal, with "0000" second and both SEFAZ fields empty.
QStringList sucesso(const QString& codigo, const QString& mensagem) {
  return {codigo, QStringLiteral("0000"), mensagem, QString(), QString()};
}

// The activation code check of every command but ConsultarSAT; the prefix is the
// command's code family ("06" for the sale ...).
bool codigoConfere(const QJsonObject& e, const QString& codigo) {
  // The emergency code counts only when the state has one. Without that test, an empty code would
  // match the missing entry.
  return codigo == e.value(QStringLiteral("codigoAtivacao")).toString() ||
         (!e.value(QStringLiteral("codigoEmergencia")).toString().isEmpty() &&
          codigo == e.value(QStringLiteral("codigoEmergencia")).toString());
}

// The check for activation comes before the one for the code, so a device not yet active answers
// 002 whatever code it gets. For the sale, family "06", the refusals are 06002 and 06001; nullopt
// lets the command go on.
std::optional<QStringList> barreiraComum(const QJsonObject& e, const QString& familia, const QString& codigo) {
  if (!e.value(QStringLiteral("ativado")).toBool())
    return erro(familia + QStringLiteral("002"), QStringLiteral("SAT ainda não ativado"));
  if (!codigoConfere(e, codigo)) return erro(familia + QStringLiteral("001"), QStringLiteral("Código de ativação inválido"));
  return std::nullopt;
}

// Opened from its file at each signature, so another certificate set in the state is used from the
// next command on.
kv::KvCertificado certificadoDoAparelho(const QJsonObject& e) {
  return kv::KvCertificado::deArquivoPfx(e.value(QStringLiteral("certificado")).toString(),
                                         e.value(QStringLiteral("senhaCertificado")).toString());
}

// RSA-SHA256 over the text, in Base64 (the QR code signature).
QString assinarTexto(const kv::KvCertificado& cert, const QByteArray& texto) {
  // The signing runs twice: with a null buffer it only tells the largest size, then it writes the
  // signature and sets the real length, to which the array is cut. If the set-up or the size query
  // fails, the result is an empty string; the context is freed either way.
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  size_t tamanho = 0;
  QByteArray assinatura;
  if (EVP_DigestSignInit(ctx, nullptr, EVP_sha256(), nullptr, cert.chave()) == 1 &&
      EVP_DigestSign(ctx, nullptr, &tamanho, reinterpret_cast<const unsigned char*>(texto.constData()), texto.size()) == 1) {
    assinatura.resize(static_cast<qsizetype>(tamanho));
    EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(assinatura.data()), &tamanho,
                   reinterpret_cast<const unsigned char*>(texto.constData()), texto.size());
    assinatura.resize(static_cast<qsizetype>(tamanho));
  }
  EVP_MD_CTX_free(ctx);
  return QString::fromLatin1(assinatura.toBase64());
}

// Builds the 44 digits of the key: 2 of cUF, 4 of year and month, 14 of CNPJ, the model 59, 9 of
// serial, 6 of document number and 6 of random code make 43, and the modulo 11 digit closes it.
// For cUF 35 in January 2024 it begins with 352401. The zero padding matters, as any shorter part
// would shift all that follow.
QString chaveDeAcesso(int cUF, const QDateTime& momento, const QString& cnpj, int serie, int nCFe, int cNF) {
  const QString base = QStringLiteral("%1%2%3%4%5%6%7")
                           .arg(cUF, 2, 10, QLatin1Char('0'))
                           .arg(momento.toString(QStringLiteral("yyMM")))
                           .arg(kvfiscal::PreencherEsquerda(cnpj, 14))
                           .arg(QStringLiteral("59"))
                           .arg(serie, 9, 10, QLatin1Char('0'))
                           .arg(nCFe, 6, 10, QLatin1Char('0'))
                           .arg(cNF, 6, 10, QLatin1Char('0'));
  return base + QString::number(kvfiscal::DigitoModulo11(base));
}

// Takes the fields one by one because the sale and the cancellation have issuer groups of their
// own, with only the address type in common. Just the CNPJ and the IE come from the state; name
// and address are fixed.
void preencherEmitente(const QJsonObject& e, QString& cnpj, QString& xNome, QString& xFant, cfe::TenderEmit& ender,
                       QString& ie) {
  cnpj = e.value(QStringLiteral("cnpjEmitente")).toString();
  xNome = QStringLiteral("EMPRESA TESTE LTDA");
  xFant = QStringLiteral("LOJA TESTE");
  ender.xLgr = QStringLiteral("RUA DAS FLORES");
  ender.nro = QStringLiteral("100");
  ender.xBairro = QStringLiteral("CENTRO");
  ender.xMun = QStringLiteral("SAO PAULO");
  ender.CEP = 1001000;
  ie = e.value(QStringLiteral("ieEmitente")).toString();
}

// Half a cent goes away from zero: 10.126 gives 10.13, and -10.126 gives -10.13.
Currency arredondar(double v) { return Currency(std::round(v * 100.0) / 100.0); }
// At the cent towards zero; the margin keeps 9,99 computed as 9,98999... at 9,99.
Currency truncar(double v) { return Currency(std::trunc(v * 100.0 + (v < 0 ? -1e-6 : 1e-6)) / 100.0); }

// Numbers a document as the device does (serial, next number, random code, moment,
// key with its check digit) and fills its issuer; the key comes back.
template <class Documento>
QString numerarDocumento(QJsonObject& e, Documento& c, const QDateTime& momento, bool gravarNumero) {
  const int serie = e.value(QStringLiteral("nserieSAT")).toInt();
  // The number runs from 1 to 999999 and starts over: after 5 comes 6, after 999999 comes 1, and a
  // fresh device with 0 gives 1.
  const int nCFe = e.value(QStringLiteral("ultimoNCFe")).toInt() % 999999 + 1;
  // The upper bound is exclusive, so the code lies between 100000 and 999998 and always has six
  // digits.
  const int cNF = static_cast<int>(QRandomGenerator::global()->bounded(100000, 999999));
  const int cUF = e.value(QStringLiteral("cUF")).toInt();
  const QString chave = chaveDeAcesso(cUF, momento, e.value(QStringLiteral("cnpjEmitente")).toString(), serie, nCFe, cNF);
  // A test sale takes the next number without keeping it, so the next real sale gets the same
  // nCFe.
  if (gravarNumero) e.insert(QStringLiteral("ultimoNCFe"), nCFe);
  // The Id is the bare 44 digits; the prefix "CFe" is added where the answer is put together.
  c.infCFe.Id = chave;
  c.Ide.cUF = cUF;
  c.Ide.cNF = cNF;
  c.Ide.mod = 59;
  c.Ide.nserieSAT = serie;
  c.Ide.nCFe = nCFe;
  c.Ide.DataHora = QDateTimeToDateTime(momento);
  c.Ide.cDV = chave.right(1).toInt();
  // Overwrites the issuer that came with the data, so any comparison with it must be done before
  // the document is numbered.
  preencherEmitente(e, c.Emit.CNPJ, c.Emit.xNome, c.Emit.xFant, c.Emit.enderEmit, c.Emit.IE);
  return chave;
}

// Completes the sale data as the device does; an empty list when it is valid, else
// the refusal.
QStringList completarVenda(QJsonObject& e, TCFe& c, const QDateTime& momento, bool numerar) {
  // Without items or payments there is nothing to total, so these are refused before any sum is
  // made.
  if (c.Ide.CNPJ.isEmpty() || c.Ide.signAC.isEmpty() || c.Emit.CNPJ.isEmpty() || c.Det.Count() == 0 ||
      c.Pagto.Count() == 0)
    return erro(QStringLiteral("06010"), QStringLiteral("Erro de validação do conteúdo."), 1999,
                QStringLiteral("Rejeição: campo obrigatório não informado"));
  // Compared by digits only, so a CNPJ with punctuation in the data still matches the state's. It
  // has to happen here: numerarDocumento later puts the state's own CNPJ into the document.
  if (kvfiscal::SomenteDigitos(c.Emit.CNPJ) != e.value(QStringLiteral("cnpjEmitente")).toString())
    return erro(QStringLiteral("06010"), QStringLiteral("Erro de validação do conteúdo."), 1226,
                QStringLiteral("Rejeição: CNPJ do emitente difere do CNPJ do contribuinte ativado"));
  // Software house and signature must be the very ones AssociarAssinatura stored; the signature is
  // compared character by character.
  if (!e.value(QStringLiteral("associado")).toBool() ||
      kvfiscal::SomenteDigitos(c.Ide.CNPJ) != e.value(QStringLiteral("cnpjSoftwareHouse")).toString() ||
      c.Ide.signAC != e.value(QStringLiteral("signAC")).toString())
    return erro(QStringLiteral("06003"), QStringLiteral("SAT não vinculado ao AC"));

  // The refusals above come before this step and so use up no document number.
  const QString chave = numerarDocumento(e, c, momento, numerar);
  c.infCFe.versao = c.infCFe.versaoDadosEnt;
  c.infCFe.versaoSB = 10000;

  Currency vProd = 0, vDesc = 0, vOutro = 0, vICMS = 0, vPIS = 0, vCOFINS = 0, soma = 0;
  for (int i = 0; i < c.Det.Count(); ++i) {
    auto& det = *c.Det[i];
    // Items are numbered from 1 in their order, whatever number the data gave them.
    det.nItem = i + 1;
    auto& p = det.Prod;
    // The item's rule: truncated at the cent ("T") or rounded.
    p.vProd = p.indRegra == irgTruncamento ? truncar(double(p.qCom) * p.vUnCom)
                                           : arredondar(double(p.qCom) * p.vUnCom);
    // The item's value is net: 10.00 with 1.00 off and 0.50 added is 9.50, and the taxes below are
    // computed on it.
    p.vItem = p.vProd - p.vDesc + p.vOutro;
    auto& imp = det.Imposto;
    // pICMS is a percentage, while pPIS and pCOFINS are fractions: on 100.00, a pICMS of 18 gives
    // 18.00 and a pPIS of 0.0165 gives 1.65. A rate of 0 skips the computation and keeps the
    // amount the document already holds.
    if (imp.ICMS.pICMS > 0) imp.ICMS.vICMS = arredondar(double(p.vItem) * double(imp.ICMS.pICMS) / 100.0);
    if (imp.PIS.pPIS > 0) {
      imp.PIS.vBC = p.vItem;
      imp.PIS.vPIS = arredondar(double(p.vItem) * double(imp.PIS.pPIS));
    }
    if (imp.COFINS.pCOFINS > 0) {
      imp.COFINS.vBC = p.vItem;
      imp.COFINS.vCOFINS = arredondar(double(p.vItem) * double(imp.COFINS.pCOFINS));
    }
    // The totals add amounts already brought to the cent, so they agree with the sum of the items
    // as written.
    vProd = vProd + p.vProd;
    vDesc = vDesc + p.vDesc;
    vOutro = vOutro + p.vOutro;
    vICMS = vICMS + imp.ICMS.vICMS;
    vPIS = vPIS + imp.PIS.vPIS;
    vCOFINS = vCOFINS + imp.COFINS.vCOFINS;
    soma = soma + p.vItem;
  }
  c.Total.ICMSTot.vProd = vProd;
  c.Total.ICMSTot.vDesc = vDesc;
  c.Total.ICMSTot.vOutro = vOutro;
  c.Total.ICMSTot.vICMS = vICMS;
  c.Total.ICMSTot.vPIS = vPIS;
  c.Total.ICMSTot.vCOFINS = vCOFINS;
  // The discount and the surcharge on the subtotal are applied once here, after the items, and are
  // not spread over them.
  c.Total.vCFe = soma - c.Total.DescAcrEntr.vDescSubtot + c.Total.DescAcrEntr.vAcresSubtot;
  Currency pago = 0;
  for (int i = 0; i < c.Pagto.Count(); ++i) pago = pago + c.Pagto[i]->vMP;
  // Paying the exact total passes and gives a change of 0; 50.00 paid for 47.30 gives 2.70 back.
  if (pago < c.Total.vCFe)
    return erro(QStringLiteral("06010"), QStringLiteral("Erro de validação do conteúdo."), 1454,
                QStringLiteral("Rejeição: valor dos meios de pagamento menor que o total do CF-e"));
  c.Pagto.vTroco = pago - c.Total.vCFe;

  const kv::KvCertificado cert = certificadoDoAparelho(e);
  // The signed text is key|moment|total|customer, with the moment in 14 digits and the total with
  // two decimals. It needs the final key and total, so it comes last. Without a customer document
  // it ends in a bar.
  c.Ide.assinaturaQRCODE =
      assinarTexto(cert, (chave + QLatin1Char('|') + momento.toString(QStringLiteral("yyyyMMddHHmmss")) + QLatin1Char('|') +
                          KvFormatarDecimal(double(c.Total.vCFe), 2) + QLatin1Char('|') + c.Dest.CNPJCPF)
                             .toUtf8());
  return {};
}

QByteArray assinarDocumento(const QJsonObject& e, const QString& xml, const QString& raiz) {
  return kv::assinaXml(xml.toUtf8(), raiz, QStringLiteral("infCFe"), certificadoDoAparelho(e));
}

// Cuts an XML declaration off the front, since the data is already decoded text and an encoding
// named there no longer applies. The 2 is the length of "?>". A text without a declaration is only
// trimmed.
QString textoUTF8DosDados(const QString& dados) {
  QString t = dados.trimmed();
  const qsizetype fim = t.indexOf(QLatin1String("?>"));
  if (t.startsWith(QLatin1String("<?xml")) && fim >= 0) t.remove(0, fim + 2);
  return t;
}

// Serves both the real sale and the end-to-end test. With numerar false the state keeps its
// counter and its last sale, and a prepared rejection waits for a real sale.
QStringList venda(QJsonObject& e, const QString& dados, bool numerar, const QString& codigoOk) {
  const QJsonObject rejeitar = e.value(QStringLiteral("rejeitar")).toObject();
  if (!rejeitar.isEmpty() && numerar) {
    // A prepared rejection works once: it is removed here, the state is saved after the command,
    // and the next sale is judged on its own.
    e.remove(QStringLiteral("rejeitar"));
    return erro(rejeitar.value(QStringLiteral("codigo")).toString(QStringLiteral("06010")),
                QStringLiteral("Erro de validação do conteúdo."), rejeitar.value(QStringLiteral("codigoSEFAZ")).toInt(),
                rejeitar.value(QStringLiteral("mensagemSEFAZ")).toString());
  }
  TCFe c;
  // Data the reader cannot parse becomes an ordinary refusal of the sale, not the internal failure
  // Responder would report.
  try {
    TCFeR leitor(&c);
    leitor.Leitor.Arquivo = textoUTF8DosDados(dados);
    leitor.LerXml();
  } catch (const std::exception&) {
    return erro(QStringLiteral("06010"), QStringLiteral("Erro de validação do conteúdo."), 1999,
                QStringLiteral("Rejeição: XML mal formado"));
  }
  // Taken once, so that key, document, signature and answer all carry the same moment.
  const QDateTime momento = momentoDoAparelho(e);
  const QStringList recusa = completarVenda(e, c, momento, numerar);
  if (!recusa.isEmpty()) return recusa;
  c.IdentarXML = false;
  // A device whose answer the program cannot read whole (state "defeitoResposta"):
  // a key that is not 44 digits, or a CF-e field that is no Base64.
  const QString defeito = e.value(QStringLiteral("defeitoResposta")).toString();
  // Cut from 44 to 30 digits before the signature, so the document, the stored last sale and the
  // answer agree on the short key. The QR code was signed earlier, over the full one.
  if (defeito == u"chave") c.infCFe.Id = c.infCFe.Id.left(30);
  const QByteArray assinado = assinarDocumento(e, c.GerarXML(false), QStringLiteral("CFe"));
  // Only a real sale becomes the last one that may be cancelled. The moment is kept as
  // milliseconds since the epoch, which do not depend on the zone.
  if (numerar) {
    QJsonObject ultimo;
    ultimo.insert(QStringLiteral("chave"), c.infCFe.Id);
    ultimo.insert(QStringLiteral("momento"), momento.toMSecsSinceEpoch());
    ultimo.insert(QStringLiteral("vCFe"), double(c.Total.vCFe));
    ultimo.insert(QStringLiteral("dest"), c.Dest.CNPJCPF);
    ultimo.insert(QStringLiteral("cancelado"), false);
    e.insert(QStringLiteral("ultimoCFe"), ultimo);
  }
  // The first five fields have the same places as in sucesso. After them come the document in
  // Base64, the moment, the prefixed key, the total, the customer and the QR code signature;
  // readers go by position.
  return {codigoOk,
          QStringLiteral("0000"),
          QStringLiteral("Emitido com sucesso + conteúdo notas."),
          QString(),
          QString(),
          defeito == u"base64" ? QStringLiteral("@@ nao e base64 @@") : QString::fromLatin1(assinado.toBase64()),
          momento.toString(QStringLiteral("yyyyMMddHHmmss")),
          QStringLiteral("CFe") + c.infCFe.Id,
          KvFormatarDecimal(double(c.Total.vCFe), 2),
          c.Dest.CNPJCPF,
          c.Ide.assinaturaQRCODE};
}

QStringList cancelamento(QJsonObject& e, const QString& chave, const QString& dados) {
  // This is a copy: a change to it counts only once it is inserted into the state again.
  QJsonObject ultimo = e.value(QStringLiteral("ultimoCFe")).toObject();
  // Digits only, so the key matches with or without its "CFe" prefix.
  const QString ch = kvfiscal::SomenteDigitos(chave);
  // Just the last sale can be cancelled. A device that has sold nothing gives the same refusal as
  // a wrong key.
  if (ultimo.isEmpty() || ch != ultimo.value(QStringLiteral("chave")).toString())
    return erro(QStringLiteral("07007"), QStringLiteral("Cupom não é o último emitido pelo SAT"));
  if (ultimo.value(QStringLiteral("cancelado")).toBool())
    return erro(QStringLiteral("07007"), QStringLiteral("Cupom já cancelado"));
  const QDateTime emitido = QDateTime::fromMSecsSinceEpoch(ultimo.value(QStringLiteral("momento")).toInteger());
  const QDateTime momento = momentoDoAparelho(e);
  // The limit is 1800 seconds: at exactly 1800 the cancellation still passes, at 1801 it is
  // refused.
  if (emitido.secsTo(momento) > 30 * 60)
    return erro(QStringLiteral("07007"), QStringLiteral("Tempo limite para cancelamento expirado"), 1412,
                QStringLiteral("Rejeição: prazo de cancelamento esgotado"));
  TCFeCanc c;
  try {
    TCFeCancR leitor(&c);
    leitor.Leitor.Arquivo = textoUTF8DosDados(dados);
    leitor.LerXml();
  } catch (const std::exception&) {
    return erro(QStringLiteral("07005"), QStringLiteral("Erro de validação do conteúdo"));
  }
  // The key stands in the argument and again in the XML, and both must name the same sale.
  if (kvfiscal::SomenteDigitos(c.infCFe.chCanc) != ch)
    return erro(QStringLiteral("07005"), QStringLiteral("Erro de validação do conteúdo"), 1412,
                QStringLiteral("Rejeição: chave do cancelamento difere do cupom"));
  // The cancellation is a document of its own and draws from the same counter: sale 5 is cancelled
  // by document 6.
  const QString novaChave = numerarDocumento(e, c, momento, true);
  c.infCFe.versao = 0.08;
  c.infCFe.chCanc = QStringLiteral("CFe") + ch;
  // This is the moment of the cancelled sale; that of the cancellation itself is in Ide.DataHora,
  // set during the numbering.
  c.infCFe.DataHora = QDateTimeToDateTime(emitido);
  // Taken from the stored sale, so a total in the data received has no effect.
  c.Total.vCFe = ultimo.value(QStringLiteral("vCFe")).toDouble();
  // Here only the new key is signed, without the moment, total and customer that the sale adds.
  c.Ide.assinaturaQRCODE = assinarTexto(certificadoDoAparelho(e), novaChave.toUtf8());
  // A device whose cancellation answer the program cannot read whole (state
  // "defeitoResposta"): a key that is not 44 digits, or a document field that
  // is no Base64.
  const QString defeito = e.value(QStringLiteral("defeitoResposta")).toString();
  // Only the document gets the short key; the answer's key field still uses novaChave, whole.
  if (defeito == u"chave") c.infCFe.Id = c.infCFe.Id.left(30);
  // "outraChave": the document names another CF-e as the one cancelled.
  if (defeito == u"outraChave") c.infCFe.chCanc = QStringLiteral("CFe") + QString(ch).replace(25, 6, QStringLiteral("999999"));
  // Both key defects are in place before signing, so the signature covers them. For "outraChave",
  // positions 25 to 30 are the last six digits of the serial: 900004019 turns into 900999999 and
  // the key keeps its 44 digits.
  const QByteArray assinado = assinarDocumento(e, c.GerarXML(false), QStringLiteral("CFeCanc"));
  // Marked only after the signature succeeded. If signing throws, the sale stays open to
  // cancellation; once marked, a second try with the same key is told it was already cancelled.
  ultimo.insert(QStringLiteral("cancelado"), true);
  e.insert(QStringLiteral("ultimoCFe"), ultimo);
  const bool semBase64 = defeito == u"base64";
  return {QStringLiteral("07000"),
          QStringLiteral("0000"),
          QStringLiteral("Cupom cancelado com sucesso + conteúdo CF-e-SAT cancelado."),
          QString(),
          QString(),
          semBase64 ? QStringLiteral("@@ nao e base64 @@") : QString::fromLatin1(assinado.toBase64()),
          momento.toString(QStringLiteral("yyyyMMddHHmmss")),
          QStringLiteral("CFe") + novaChave,
          KvFormatarDecimal(double(c.Total.vCFe), 2),
          c.Dest.CNPJCPF,
          c.Ide.assinaturaQRCODE};
}

// Answers by position, so an entry added or dropped shifts all that follow. The network fields
// come from the text last stored by ConfigurarInterfaceDeRede, with fixed values for address and
// mask when it has none.
QStringList statusOperacional(const QJsonObject& e) {
  TRede rede;
  rede.CarregarXML(e.value(QStringLiteral("rede")).toString());
  const QJsonObject ultimo = e.value(QStringLiteral("ultimoCFe")).toObject();
  const QString ultimaChave = ultimo.value(QStringLiteral("chave")).toString();
  const QString dhCFe = ultimo.isEmpty() ? QString()
                                         : QDateTime::fromMSecsSinceEpoch(ultimo.value(QStringLiteral("momento")).toInteger())
                                               .toString(QStringLiteral("yyyyMMddHHmmss"));
  return {QStringLiteral("10000"),
          QStringLiteral("0000"),
          QStringLiteral("Resposta com Sucesso."),
          QString(),
          QString::number(e.value(QStringLiteral("nserieSAT")).toInt()),
          TipoLanToStr(rede.tipoLan),
          rede.lanIP.isEmpty() ? QStringLiteral("192.168.0.10") : rede.lanIP,
          QStringLiteral("00:11:22:33:44:55"),
          rede.lanMask.isEmpty() ? QStringLiteral("255.255.255.0") : rede.lanMask,
          rede.lanGW,
          rede.lanDNS1,
          rede.lanDNS2,
          QStringLiteral("CONECTADO"),
          QStringLiteral("ALTO"),
          QStringLiteral("4 Gbytes"),
          QStringLiteral("26 Mbytes"),
          agoraDoAparelho(e, "yyyyMMddHHmmss"),
          QStringLiteral("01.00.00"),
          // The layout version a test may set as another device writes it.
          e.value(QStringLiteral("versaoLayout")).toString(QStringLiteral("0.08")),
          ultimaChave,
          ultimaChave,
          ultimaChave,
          dhCFe,
          dhCFe,
          QStringLiteral("20240101000000"),
          QStringLiteral("20290101000000"),
          e.value(QStringLiteral("bloqueado")).toBool() ? QStringLiteral("2") : QStringLiteral("0")};
}

// Dispatches in two stages. ConsultarSAT, AtivarSAT, TrocarCodigoDeAtivacao and
// ConsultarNumeroSessao come first because the common check does not suit them; AtivarSAT, for
// one, must work on a device not yet active.
QStringList executar(QJsonObject& e, const QString& pasta, const QString& funcao, int sessao, const QStringList& a) {
  // A missing argument reads as an empty string, so a short list cannot run past its end.
  auto arg = [&a](int i) { return i < a.size() ? a.at(i) : QString(); };
  if (funcao == QLatin1String("ConsultarSAT")) return {QStringLiteral("08000"), QStringLiteral("SAT em operação"), QStringLiteral("0"), QStringLiteral("SAT pronto")};
  if (funcao == QLatin1String("AtivarSAT")) {
    if (e.value(QStringLiteral("ativado")).toBool()) return erro(QStringLiteral("04003"), QStringLiteral("SAT já ativado"));
    if (kvfiscal::SomenteDigitos(arg(2)) != e.value(QStringLiteral("cnpjEmitente")).toString())
      return erro(QStringLiteral("04004"), QStringLiteral("CNPJ do contribuinte inválido"));
    // Activation sets the code that codigoConfere compares from now on. It is at index 1, behind
    // subComando.
    e.insert(QStringLiteral("codigoAtivacao"), arg(1));
    e.insert(QStringLiteral("cUF"), arg(3).toInt());
    e.insert(QStringLiteral("ativado"), true);
    return sucesso(QStringLiteral("04000"), QStringLiteral("Ativado corretamente"));
  }
  if (funcao == QLatin1String("TrocarCodigoDeAtivacao")) {
    if (!codigoConfere(e, arg(0))) return erro(QStringLiteral("18001"), QStringLiteral("Código de ativação inválido"));
    // The new code needs 8 to 32 characters and an equal confirmation: 7 characters are refused
    // even when both agree.
    if (arg(2).size() < 8 || arg(2).size() > 32 || arg(2) != arg(3))
      return erro(QStringLiteral("18002"), QStringLiteral("Código de ativação novo inválido"));
    e.insert(QStringLiteral("codigoAtivacao"), arg(2));
    registrarNoLogDoAparelho(e, QStringLiteral("Código de ativação alterado"));
    return sucesso(QStringLiteral("18000"), QStringLiteral("Código de ativação alterado com sucesso"));
  }
  if (funcao == QLatin1String("ConsultarNumeroSessao")) {
    // Going through toInt makes "007" look for 7.txt, the name under which Responder stored
    // session 7.
    QFile f(pastaSessoes(pasta) + QLatin1Char('/') + QString::number(arg(1).toInt()) + QStringLiteral(".txt"));
    // The leading "=" tells Responder that this is a whole stored line, with its own session
    // number, to be returned as it is. A wrong code gets the same answer as an unknown session.
    if (codigoConfere(e, arg(0)) && f.open(QIODevice::ReadOnly)) return {QStringLiteral("=") + QString::fromUtf8(f.readAll())};
    return {QStringLiteral("11003"), QStringLiteral("Sessão não existe"), QString(), QString()};
  }
  // Every other command wants an active device and its code.
  const QString familia = funcao == QLatin1String("EnviarDadosVenda")                ? QStringLiteral("06")
                          : funcao == QLatin1String("CancelarUltimaVenda")           ? QStringLiteral("07")
                          : funcao == QLatin1String("TesteFimAFim")                  ? QStringLiteral("09")
                          : funcao == QLatin1String("ConsultarStatusOperacional")    ? QStringLiteral("10")
                          : funcao == QLatin1String("ConfigurarInterfaceDeRede")     ? QStringLiteral("12")
                          : funcao == QLatin1String("AssociarAssinatura")            ? QStringLiteral("13")
                          : funcao == QLatin1String("AtualizarSoftwareSAT")          ? QStringLiteral("14")
                          : funcao == QLatin1String("ExtrairLogs")                   ? QStringLiteral("15")
                          : funcao == QLatin1String("BloquearSAT")                   ? QStringLiteral("16")
                          : funcao == QLatin1String("DesbloquearSAT")                ? QStringLiteral("17")
                          : funcao == QLatin1String("ComunicarCertificadoICPBRASIL") ? QStringLiteral("05")
                          : funcao == QLatin1String("ConsultarUltimaSessaoFiscal")   ? QStringLiteral("19")
                                                                                     : QString();
  if (familia.isEmpty()) return erro(QStringLiteral("99999"), QStringLiteral("Função desconhecida"));
  // From here on the activation code is always argument 0.
  if (auto recusa = barreiraComum(e, familia, arg(0))) return *recusa;
  // Written after the common check, so a command with a wrong code leaves no trace, while one
  // refused because the device is blocked does.
  registrarNoLogDoAparelho(e, funcao + QStringLiteral(" sessão ") + QString::number(sessao));
  const bool bloqueado = e.value(QStringLiteral("bloqueado")).toBool();
  // Blocking stops the real sale and the cancellation only; the end-to-end test, the status and
  // the unblocking still work.
  if (bloqueado && (familia == QLatin1String("06") || familia == QLatin1String("07")))
    return erro(familia + QStringLiteral("008"), QStringLiteral("SAT bloqueado pelo contribuinte"));

  if (familia == QLatin1String("06")) return venda(e, arg(1), true, QStringLiteral("06000"));
  if (familia == QLatin1String("09")) {
    QStringList r = venda(e, arg(1), false, QStringLiteral("09000"));
    // Every refusal of the test gets the one code 09001; the message and SEFAZ fields still tell
    // the cause.
    if (!r.isEmpty() && r.first() != QLatin1String("09000")) r[0] = QStringLiteral("09001");
    return r;
  }
  if (familia == QLatin1String("07")) return cancelamento(e, arg(1), arg(2));
  if (familia == QLatin1String("10")) return statusOperacional(e);
  if (familia == QLatin1String("12")) {
    // Stored as received, without parsing; statusOperacional reads it when the status is asked
    // for.
    e.insert(QStringLiteral("rede"), arg(1));
    return sucesso(QStringLiteral("12000"), QStringLiteral("Rede Configurada com Sucesso"));
  }
  if (familia == QLatin1String("13")) {
    const QString cnpjs = kvfiscal::SomenteDigitos(arg(1));
    // The argument is two CNPJs in a row, 14 digits of the software house and 14 of the issuer, 28
    // in all, and the second must be the device's issuer.
    if (cnpjs.size() != 28 || cnpjs.right(14) != e.value(QStringLiteral("cnpjEmitente")).toString())
      return erro(QStringLiteral("13002"), QStringLiteral("Erro na vinculação do AC (CNPJ inválido)"));
    e.insert(QStringLiteral("cnpjSoftwareHouse"), cnpjs.left(14));
    e.insert(QStringLiteral("signAC"), arg(2));
    e.insert(QStringLiteral("associado"), true);
    return sucesso(QStringLiteral("13000"), QStringLiteral("Assinatura do AC Registrada"));
  }
  if (familia == QLatin1String("14")) return sucesso(QStringLiteral("14000"), QStringLiteral("Software Atualizado com Sucesso"));
  if (familia == QLatin1String("05")) return sucesso(QStringLiteral("05000"), QStringLiteral("Certificado transmitido com sucesso"));
  if (familia == QLatin1String("15")) {
    QString texto;
    // The log goes out in Base64, which has neither bars nor line breaks, so its text cannot break
    // up the fields of the answer.
    for (const QJsonValue& l : e.value(QStringLiteral("log")).toArray()) texto += l.toString() + QLatin1Char('\n');
    return {QStringLiteral("15000"), QStringLiteral("0000"), QStringLiteral("Transferência completa"), QString(),
            QString::fromLatin1(texto.toUtf8().toBase64())};
  }
  if (familia == QLatin1String("16")) {
    e.insert(QStringLiteral("bloqueado"), true);
    return sucesso(QStringLiteral("16000"), QStringLiteral("Equipamento SAT bloqueado com sucesso."));
  }
  if (familia == QLatin1String("17")) {
    e.insert(QStringLiteral("bloqueado"), false);
    return sucesso(QStringLiteral("17000"), QStringLiteral("Equipamento SAT desbloqueado com sucesso."));
  }
  // The last fiscal session (sale or cancellation).
  const int ultima = e.value(QStringLiteral("ultimaSessaoFiscal")).toInt(-1);
  // Without a fiscal session the number is -1 and the answer is 19002; the same happens when the
  // stored file cannot be opened.
  QFile f(pastaSessoes(pasta) + QLatin1Char('/') + QString::number(ultima) + QStringLiteral(".txt"));
  if (ultima >= 0 && f.open(QIODevice::ReadOnly)) return {QStringLiteral("=") + QString::fromUtf8(f.readAll())};
  return erro(QStringLiteral("19002"), QStringLiteral("Nenhuma sessão fiscal"));
}

}  // namespace

// Writes under a temporary name and swaps the files at the end, so a failed open leaves the old
// state in place. The old file is removed first because QFile::rename does not overwrite.
void GravarEstado(const QString& pasta, const QJsonObject& estado) {
  QDir().mkpath(pasta);
  QFile f(arquivoEstado(pasta) + QStringLiteral(".tmp"));
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
  f.write(QJsonDocument(estado).toJson());
  f.close();
  QFile::remove(arquivoEstado(pasta));
  QFile::rename(arquivoEstado(pasta) + QStringLiteral(".tmp"), arquivoEstado(pasta));
}

// A missing or unreadable file gives an empty object, which acts as a device not yet activated.
QJsonObject LerEstado(const QString& pasta) {
  QFile f(arquivoEstado(pasta));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QJsonDocument::fromJson(f.readAll()).object();
}

// Changes one entry and keeps the rest. Use it between commands: a command already running would
// write its own copy of the state over the change.
void DefinirNoEstado(const QString& pasta, const QString& chave, const QJsonValue& valor) {
  QJsonObject e = LerEstado(pasta);
  e.insert(chave, valor);
  GravarEstado(pasta, e);
}

void PrepararDispositivo(const OpcoesDispositivo& o) {
  // Old sessions are removed so that a query cannot find an answer from an earlier test.
  QDir(pastaSessoes(o.pasta)).removeRecursively();
  QDir().mkpath(pastaSessoes(o.pasta));
  // Starting from an empty object also drops the log, the network, the last sale and any defect or
  // delay set before.
  QJsonObject e;
  e.insert(QStringLiteral("codigoAtivacao"), o.codigoAtivacao);
  e.insert(QStringLiteral("ativado"), o.ativado);
  e.insert(QStringLiteral("associado"), o.associado);
  e.insert(QStringLiteral("cnpjSoftwareHouse"), o.cnpjSoftwareHouse);
  e.insert(QStringLiteral("cnpjEmitente"), o.cnpjEmitente);
  e.insert(QStringLiteral("ieEmitente"), o.ieEmitente);
  e.insert(QStringLiteral("signAC"), o.signAC);
  e.insert(QStringLiteral("cUF"), o.cUF);
  // Nine digits fill the serial's place in the key without padding.
  e.insert(QStringLiteral("nserieSAT"), 900004019);
  e.insert(QStringLiteral("ultimoNCFe"), 0);
  e.insert(QStringLiteral("bloqueado"), false);
  e.insert(QStringLiteral("certificado"), o.certificado);
  e.insert(QStringLiteral("senhaCertificado"), o.senhaCertificado);
  GravarEstado(o.pasta, e);
}

QByteArray Responder(const QString& pasta, const QString& funcao, int numeroSessao, const QStringList& argumentos) {
  QJsonObject e = LerEstado(pasta);
  const int atraso = e.value(QStringLiteral("atrasoMs")).toInt();
  // The wait comes after the state was read, so what a test changes meanwhile is not seen by this
  // command.
  if (atraso > 0) QThread::msleep(static_cast<unsigned long>(atraso));
  QStringList campos;
  try {
    // Handlers change the state in place. An exception becomes answer 99999 and goes on through
    // storing and saving like any other, so changes made before it are kept.
    campos = executar(e, pasta, funcao, numeroSessao, argumentos);
  } catch (const std::exception& x) {
    campos = erro(QStringLiteral("99999"), QStringLiteral("Falha interna do SAT de teste: ") + QString::fromUtf8(x.what()));
  }
  // A stored answer of a past session goes back as it was kept.
  QString linha = campos.size() == 1 && campos.first().startsWith(QLatin1Char('='))
                      ? campos.first().mid(1)
                      : QString::number(numeroSessao) + QLatin1Char('|') + campos.join(QLatin1Char('|'));
  // A query for a session is not stored, so asking never replaces an answer already kept. All
  // other answers are, refusals included, and a repeated session number overwrites the earlier
  // line.
  if (funcao != QLatin1String("ConsultarNumeroSessao")) {
    QFile f(pastaSessoes(pasta) + QLatin1Char('/') + QString::number(numeroSessao) + QStringLiteral(".txt"));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(linha.toUtf8());
    if (funcao == QLatin1String("EnviarDadosVenda") || funcao == QLatin1String("CancelarUltimaVenda"))
      e.insert(QStringLiteral("ultimaSessaoFiscal"), numeroSessao);
  }
  const int erradas = e.value(QStringLiteral("sessaoErrada")).toInt();
  // sessaoErrada counts how many answers still go out under a wrong session: "123|06000|..."
  // leaves as "124|06000|...". The session file was written before this, so a later query still
  // finds the right line under 123.
  if (erradas > 0) {
    e.insert(QStringLiteral("sessaoErrada"), erradas - 1);
    const qsizetype barra = linha.indexOf(QLatin1Char('|'));
    linha = QString::number(linha.left(barra).toInt() + 1) + linha.mid(barra);
  }
  // Saved after refusals too, since the log, the used-up rejection and the counter above may have
  // changed.
  GravarEstado(pasta, e);
  // Only the returned bytes follow the encoding set in the state; session files are always UTF-8.
  if (e.value(QStringLiteral("codificacao")).toString() == QLatin1String("1252")) return TextoWindows1252(linha);
  return linha.toUtf8();
}

}  // namespace kvsatteste
