// The test PayGo Web client library: the 27 functions of the library, with C
// linkage, answering as the library does. PW_iInit names its work folder; there the
// tests write the scenario ("cenario.ini") and read what the library saw:
//   livro.txt      one line per transaction needing confirmation:
//                  reqnum;locref;extref;virtmerch;authsyst;cents;state;status
//                  (state pendente, confirmada, desfeita or cancelada)
//   parametros.txt every parameter added ("#oper" opens a transaction)
//   pinpad.txt     the texts shown on the PIN-pad and the aborts
//   ocioso.txt     one line per idle call
// Scenario keys ([Geral]): versao, init (PW_iInit's code), passos (the data asked of
// a payment, in order: nada, menu, parcelas, valor, cartao, senha, oculto, qrcode,
// aprovar, remover, tipo7), cartao (ok, fallback or cancela: how the card reading
// ends), tipoentradacartao, final (the code of a payment that is not approved),
// resultado (its text), pendente (1: the host reports a pending transaction),
// ocioso (the idle time, YYMMDDhhmmss), invparam (a tag refused), dadopinpad (what
// the customer types on the PIN-pad), qrcode, datahora (YYYYMMDDhhmmss).
// Builds with KV_PGWEB_SEM_OPCIONAIS leave out the five optional functions; with
// KV_PGWEB_SEM_OCIOSO, the required PW_iIdleProc.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSettings>
#include <QStringList>
#include <QTextStream>

#include <cstring>

#include "tef/KvTEFDPayGoWebBiblioteca.h"
#include "tef/KvTEFDPayGoWebCodigos.h"

// Simulates a payment terminal library around one state object, a scenario file and a ledger file
// in the work folder. A transaction is opened, given parameters and then executed again and again:
// each execution walks the scenario's steps from the start and asks for the first one still open.
// The caller answers with a parameter or by arming a PIN-pad operation and running the event loop
// to its end. With no step left the transaction ends and, if approved, adds a pending ledger line
// that PW_iConfirmation settles. PW_iInit must come first, since the other calls that use the
// state refuse without it.
#define KV_PGWEB_EXPORTA extern "C" __attribute__((visibility("default")))

namespace {

// The order of the fields is also the column order of livro.txt, and leLivroPW fills the struct by
// position, so the three must change together.
struct LancamentoPW {
  QString ReqNum, LocRef, ExtRef, VirtMerch, AuthSyst;
  qint64 Centavos = 0;
  QString Estado = QStringLiteral("pendente"), Status;
};

struct EstadoPW {
  QString pasta;
  bool iniciada = false;
  bool emTransacao = false;
  int operacao = 0;
  // Both are keyed by tag: parametros holds what the caller added, resultados what PW_iGetResult
  // can hand back.
  QMap<int, QByteArray> parametros, resultados;
  QStringList passos;
  // Counts the "nada" steps met in this transaction, over all executions.
  int nadaDado = 0;
  bool cartaoLido = false, senhaDada = false, aprovada = false, pendenteDado = false;
  int removidos = 0;  // card removals the PIN-pad finished
  // The PIN-pad operation being played by the event loop; empty means that none is armed.
  QString ppOperacao;
  int ppFase = 0;
  // Number of the last approval, from which the references of the next one are made.
  int numero = 0;
  // Size and type of the last data request; capturaValidaPW checks the PIN-pad calls against them.
  int registrosDados = 0;
  std::uint8_t tipoRegistro = 0;
  QList<LancamentoPW> livro;
};

// Created at first use and shared by all exported functions for as long as the library stays
// loaded.
EstadoPW& estadoPW() {
  static EstadoPW e;
  return e;
}

QString arquivoPW(const char* nome) { return QDir(estadoPW().pasta).filePath(QLatin1String(nome)); }

// Looked up at each call and not kept in the state, so a test can change the scenario between two
// calls.
QVariant cenarioPW(const char* chave, const QVariant& padrao = {}) {
  QSettings s(arquivoPW("cenario.ini"), QSettings::IniFormat);
  return s.value(QStringLiteral("Geral/") + QLatin1String(chave), padrao);
}

void acrescentaPW(const char* arquivo, const QString& linha) {
  QFile f(arquivoPW(arquivo));
  if (!f.open(QIODevice::Append)) return;
  f.write(linha.toUtf8() + '\n');
}

// Rewrites the whole ledger, and is called after each change so that the tests and a later
// PW_iInit find the current states. A value must not contain ';', which separates the columns.
void gravaLivroPW() {
  QFile f(arquivoPW("livro.txt"));
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
  for (const auto& l : estadoPW().livro)
    f.write(QStringList{l.ReqNum, l.LocRef, l.ExtRef, l.VirtMerch, l.AuthSyst, QString::number(l.Centavos), l.Estado,
                        l.Status}
                .join(QLatin1Char(';'))
                .toUtf8() +
            '\n');
}

void leLivroPW() {
  auto& e = estadoPW();
  e.livro.clear();
  QFile f(arquivoPW("livro.txt"));
  if (!f.open(QIODevice::ReadOnly)) return;
  for (const QByteArray& b : f.readAll().split('\n')) {
    const QStringList c = QString::fromUtf8(b).split(QLatin1Char(';'));
    // Skips the empty piece after the last line end. A line such as
    // "101;LOC1;00040001;123456;REDE;1000;pendente;" still has eight columns, the last one empty.
    if (c.size() < 8) continue;
    e.livro.append({c[0], c[1], c[2], c[3], c[4], c[5].toLongLong(), c[6], c[7]});
  }
}

// Longer texts are cut, and the zeroed last byte keeps the result terminated. The size must be at
// least 1 and no larger than the destination.
void copiaTextoPW(char* destino, std::size_t tamanho, const char* texto) {
  std::memset(destino, 0, tamanho);
  std::strncpy(destino, texto, tamanho - 1);
}

// Approves the payment: the transaction data and a ledger line waiting for its
// confirmation.
void aprovaPW() {
  auto& e = estadoPW();
  // The "aprovar" step is met again on each later execution, and the end of the transaction
  // approves too; without this test each of them would add another ledger line.
  if (e.aprovada) return;
  e.aprovada = true;
  auto& r = e.resultados;
  ++e.numero;
  const QString n = QString::number(e.numero);
  // The amount is in cents, and an absent one counts as 0.
  const qint64 centavos = e.parametros.value(PWINFO_TOTAMNT).toLongLong();
  LancamentoPW l;
  l.ReqNum = QStringLiteral("10") + n;
  l.LocRef = QStringLiteral("LOC") + n;
  // The number is padded to four digits: the first approval gets "00040001".
  l.ExtRef = QStringLiteral("0004") + n.rightJustified(4, QLatin1Char('0'));
  l.VirtMerch = QStringLiteral("123456");
  l.AuthSyst = QStringLiteral("REDE");
  l.Centavos = centavos;
  e.livro.append(l);
  gravaLivroPW();
  // PW_iNewTransac put the cancellation texts there in advance; an approved payment must not show
  // them.
  r.remove(PWINFO_CNCDSPMSG);
  r.remove(PWINFO_CNCPPMSG);
  r[PWINFO_REQNUM] = l.ReqNum.toLatin1();
  r[PWINFO_AUTLOCREF] = l.LocRef.toLatin1();
  r[PWINFO_AUTEXTREF] = l.ExtRef.toLatin1();
  r[PWINFO_VIRTMERCH] = l.VirtMerch.toLatin1();
  r[PWINFO_AUTHSYST] = l.AuthSyst.toLatin1();
  r[PWINFO_AUTHCODE] = "A1B2C3";
  r[PWINFO_CNFREQ] = "1";
  r[PWINFO_DATETIME] = cenarioPW("datahora", QStringLiteral("20261214093000")).toString().toLatin1();
  r[PWINFO_CARDNAME] = "MASTERCARD";
  // Echoes back the request data, limited to the tags the caller really added.
  for (int tag : {int(PWINFO_TOTAMNT), int(PWINFO_CURRENCY), int(PWINFO_FISCALREF), int(PWINFO_CARDTYPE),
                  int(PWINFO_INSTALLMENTS), int(PWINFO_TRNORIGNSU)})
    if (e.parametros.contains(tag)) r[tag] = e.parametros.value(tag);
  // A host approving another amount than the one asked, as the scenario says.
  if (const QString outro = cenarioPW("valor_aprovado").toString(); !outro.isEmpty()) r[PWINFO_TOTAMNT] = outro.toLatin1();
  const QByteArray pan = e.parametros.value(PWINFO_CARDFULLPAN, "5555666677771234");
  // All but the last four digits are masked: a number of 16 digits gives 12 asterisks and the 4
  // digits.
  r[PWINFO_CARDPARCPAN] = QByteArray(pan.size() - 4, '*') + pan.right(4);
  r[PWINFO_CARDENTMODE] = e.parametros.contains(PWINFO_CARDFULLPAN) ? "1" : "2";
  // The padding matters for small cents: 1005 gives "10,05", where without it the text would be
  // "10,5".
  const QByteArray valor = QByteArray::number(centavos / 100) + ',' + QByteArray::number(centavos % 100).rightJustified(2, '0');
  const QByteArray nsu = l.ExtRef.toLatin1();
  r[PWINFO_RCPTMERCH] = "REDE - VIA ESTABELECIMENTO\r\nVALOR: " + valor + "\r\nNSU: " + nsu + "\r\n";
  r[PWINFO_RCPTCHOLDER] = "REDE - VIA CLIENTE\r\nVALOR: " + valor + "\r\nNSU: " + nsu + "\r\n";
  r[PWINFO_RCPTCHSHORT] = "REDE VIA CLIENTE NSU " + nsu + "\r\n";
  r[PWINFO_RESULTMSG] = "\rTRANSACAO APROVADA";
  // A copy of the card number back in the transaction data (as the full tag).
  if (e.parametros.contains(PWINFO_CARDFULLPAN)) r[PWINFO_CARDFULLPAN] = pan;
  // If it came with a cancellation, the original is cancelled.
  if (e.parametros.contains(PWINFO_TRNORIGNSU)) {
    // The original is found by its external reference and must be confirmed. The line just added
    // for the cancellation itself is still pending, so it is not touched.
    for (auto& o : e.livro)
      if (o.ExtRef == QString::fromLatin1(e.parametros.value(PWINFO_TRNORIGNSU)) && o.Estado == QLatin1String("confirmada"))
        o.Estado = QStringLiteral("cancelada");
    gravaLivroPW();
  }
}

// The record of one step; false when the step is already answered.
bool registroDoPassoPW(const QString& passo, PW_GetData& g) {
  auto& e = estadoPW();
  // Fields that a step does not set must read as zero, because the whole record is handed to the
  // caller.
  std::memset(&g, 0, sizeof g);
  if (passo == QLatin1String("menu")) {
    // A step answered by a tag counts as done once PW_iAddParam has stored that tag.
    if (e.parametros.contains(PWINFO_CARDTYPE)) return false;
    g.wIdentificador = PWINFO_CARDTYPE;
    g.bTipoDeDado = PWDAT_MENU;
    copiaTextoPW(g.szPrompt, sizeof g.szPrompt, "TIPO DE CARTAO");
    g.bNumOpcoesMenu = 2;
    // The sizes are those of one row of the text and value tables, terminator included.
    copiaTextoPW(g.vszTextoMenu[0], 41, "CREDITO");
    copiaTextoPW(g.vszValorMenu[0], 256, "1");
    copiaTextoPW(g.vszTextoMenu[1], 41, "DEBITO");
    copiaTextoPW(g.vszValorMenu[1], 256, "2");
    g.bTeclasDeAtalho = 1;
    return true;
  }
  if (passo == QLatin1String("parcelas") || passo == QLatin1String("valor")) {
    const bool parcelas = passo == QLatin1String("parcelas");
    const int tag = parcelas ? PWINFO_INSTALLMENTS : PWINFO_TOTAMNT;
    if (e.parametros.contains(tag)) return false;
    g.wIdentificador = std::uint16_t(tag);
    g.bTipoDeDado = PWDAT_TYPED;
    copiaTextoPW(g.szPrompt, sizeof g.szPrompt, parcelas ? "NUMERO DE PARCELAS" : "VALOR DA TRANSACAO");
    g.bTiposEntradaPermitidos = PWTYP_Numerico;
    g.bTamanhoMinimo = 1;
    g.bTamanhoMaximo = parcelas ? 2 : 10;
    // Instalments go from 2 to 12. Amounts are in cents, so 100 to 1000000 means 1,00 to
    // 10.000,00.
    g.ulValorMinimo = parcelas ? 2 : 100;
    g.ulValorMaximo = parcelas ? 12 : 1000000;
    g.bValidacaoDado = PWVAL_NaoVazio;
    copiaTextoPW(g.szMsgValidacao, sizeof g.szMsgValidacao, "VALOR OBRIGATORIO");
    copiaTextoPW(g.szMsgDadoMaior, sizeof g.szMsgDadoMaior, parcelas ? "MAXIMO 12 PARCELAS" : "VALOR ACIMA DO LIMITE");
    copiaTextoPW(g.szMsgDadoMenor, sizeof g.szMsgDadoMenor, parcelas ? "MINIMO 2 PARCELAS" : "VALOR ABAIXO DO MINIMO");
    return true;
  }
  if (passo == QLatin1String("cartao")) {
    // Either way of giving the card closes the step: a finished PIN-pad reading or a typed number
    // added as a parameter.
    if (e.cartaoLido || e.parametros.contains(PWINFO_CARDFULLPAN)) return false;
    g.wIdentificador = PWINFO_CARDFULLPAN;
    g.bTipoDeDado = PWDAT_CARDINF;
    copiaTextoPW(g.szPrompt, sizeof g.szPrompt, "DIGITE O NUMERO DO CARTAO");
    g.ulTipoEntradaCartao = cenarioPW("tipoentradacartao", 2).toUInt();
    g.bValidacaoDado = PWVAL_Modulo10;
    g.bTamanhoMinimo = 13;
    g.bTamanhoMaximo = 19;
    copiaTextoPW(g.szMsgValidacao, sizeof g.szMsgValidacao, "CARTAO INVALIDO");
    return true;
  }
  if (passo == QLatin1String("senha")) {
    // The PIN has no tag, so no parameter can close this step; the event loop does it when the
    // "senha" operation ends.
    if (e.senhaDada) return false;
    g.wIdentificador = 0;
    g.bTipoDeDado = PWDAT_PPENCPIN;
    return true;
  }
  if (passo == QLatin1String("oculto")) {
    if (e.parametros.contains(PWINFO_AUTHMNGTUSER)) return false;
    g.wIdentificador = PWINFO_AUTHMNGTUSER;
    g.bTipoDeDado = PWDAT_USERAUTH;
    g.bOcultarDadosDigitados = 1;
    return true;
  }
  if (passo == QLatin1String("qrcode")) {
    if (e.parametros.contains(PWINFO_AUTHPOSQRCODE)) return false;
    // The code is stored as a result before the step is returned, so the caller can fetch it with
    // PW_iGetResult and show it. Adding a parameter with the same tag closes the step.
    e.resultados[PWINFO_AUTHPOSQRCODE] = cenarioPW("qrcode", QStringLiteral("00020101QRTESTE")).toString().toLatin1();
    g.wIdentificador = PWINFO_AUTHPOSQRCODE;
    g.bTipoDeDado = PWDAT_DSPQRCODE;
    copiaTextoPW(g.szPrompt, sizeof g.szPrompt, "LEIA O QR CODE");
    return true;
  }
  // "remover2": a second removal asked after the first one.
  if (passo == QLatin1String("remover") || passo == QLatin1String("remover2")) {
    // With "remover,remover2", one finished removal closes the first step and leaves the second
    // open until the count reaches 2.
    if (e.removidos >= (passo == QLatin1String("remover") ? 1 : 2)) return false;
    g.bTipoDeDado = PWDAT_PPREMCRD;
    return true;
  }
  if (passo == QLatin1String("tipo7")) {
    // Nothing marks this step as answered, so each further execution of the transaction asks for
    // it again.
    g.bTipoDeDado = 7;
    return true;
  }
  // A name not known here is treated as answered, so a misspelt step in the scenario is passed
  // over silently.
  return false;
}

// Decides how a transaction without open steps ends. The order counts: a pending transaction at
// the host comes before a scripted error, and both come before an approval.
std::int16_t finalDaTransacaoPW() {
  auto& e = estadoPW();
  auto& r = e.resultados;
  // The flag is cleared by PW_iInit and not by PW_iNewTransac, so the report comes once per
  // initialisation and the next transaction can go through.
  if (cenarioPW("pendente").toInt() == 1 && !e.pendenteDado) {
    e.pendenteDado = true;
    bool existe = false;
    // The ledger may already hold this line from an earlier load of the library; a second one
    // would make the references ambiguous.
    for (const auto& l : e.livro) existe = existe || l.ReqNum == QLatin1String("900");
    if (!existe) {
      LancamentoPW l;
      l.ReqNum = QStringLiteral("900");
      l.LocRef = QStringLiteral("LOCPND");
      l.ExtRef = QStringLiteral("00090000");
      l.VirtMerch = QStringLiteral("123456");
      l.AuthSyst = QStringLiteral("REDE");
      l.Centavos = 5000;
      e.livro.append(l);
      gravaLivroPW();
    }
    // These are the five references that PW_iConfirmation compares, so they must equal the ledger
    // line above.
    r[PWINFO_PNDREQNUM] = "900";
    r[PWINFO_PNDAUTLOCREF] = "LOCPND";
    r[PWINFO_PNDAUTEXTREF] = "00090000";
    r[PWINFO_PNDVIRTMERCH] = "123456";
    r[PWINFO_PNDAUTHSYST] = "REDE";
    r[PWINFO_RESULTMSG] = "EXISTE TRANSACAO PENDENTE";
    return PWRET_FROMHOSTPENDTRN;
  }
  const int final = cenarioPW("final", 0).toInt();
  if (final != 0) {
    const QByteArray texto = cenarioPW("resultado", QStringLiteral("TRANSACAO NEGADA")).toString().toLatin1();
    r[PWINFO_RESULTMSG] = texto;
    r[PWINFO_CNCDSPMSG] = texto;
    return std::int16_t(final);
  }
  // This operation moves no money, so it ends well without a ledger line.
  if (e.operacao == PWOPER_NULL) {
    r[PWINFO_RESULTMSG] = "OPERACAO REALIZADA";
    return PWRET_OK;
  }
  aprovaPW();
  return PWRET_OK;
}

// The index must lie within the last request and the type must match it: asking for the PIN while
// a card is requested gives PWRET_INVPARAM.
bool capturaValidaPW(std::uint16_t indice, std::uint8_t tipo) {
  const auto& e = estadoPW();
  return indice < e.registrosDados && e.tipoRegistro == tipo;
}

// Only arms the operation and returns at once; its outcome comes from repeated calls of
// PW_iPPEventLoop. Arming again replaces an operation in progress and starts from the first phase.
std::int16_t iniciaPinPadPW(std::uint16_t indice, std::uint8_t tipo, const char* operacao) {
  auto& e = estadoPW();
  if (!e.iniciada) return PWRET_DLLNOTINIT;
  if (!capturaValidaPW(indice, tipo)) return PWRET_INVPARAM;
  e.ppOperacao = QLatin1String(operacao);
  e.ppFase = 0;
  return PWRET_OK;
}

}  // namespace

KV_PGWEB_EXPORTA std::int16_t PW_iInit(const char* pszWorkingDir) {
  auto& e = estadoPW();
  // The folder must be set before the first cenarioPW call, which reads the scenario from it.
  e.pasta = QString::fromLatin1(pszWorkingDir);
  if (!QDir().mkpath(e.pasta) || !QFileInfo(e.pasta).isWritable()) return PWRET_WRITERR;
  const int codigo = cenarioPW("init", 0).toInt();
  // PWRET_INVCALL does not stop the initialisation: the state is set up as usual and the code is
  // still returned at the end. Other codes leave the library as it was.
  if (codigo != PWRET_OK && codigo != PWRET_INVCALL) return std::int16_t(codigo);
  e.iniciada = true;
  e.pendenteDado = false;
  leLivroPW();
  // Request numbers go on from the ledger of the folder (the library may have been reloaded).
  e.numero = qMax(e.numero, int(e.livro.size()));
  return std::int16_t(codigo);
}

KV_PGWEB_EXPORTA std::int16_t PW_iNewTransac(std::uint8_t bOper) {
  auto& e = estadoPW();
  if (!e.iniciada) return PWRET_DLLNOTINIT;
  e.emTransacao = true;
  e.operacao = bOper;
  e.parametros.clear();
  e.resultados.clear();
  const QVariant passos = cenarioPW("passos");
  // QSettings reads an unquoted value with commas as a list and a single or quoted one as text, so
  // both forms are accepted.
  e.passos = passos.typeId() == QMetaType::QStringList ? passos.toStringList()
                                                       : passos.toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
  e.nadaDado = 0;
  e.cartaoLido = e.senhaDada = e.aprovada = false;
  e.removidos = 0;
  e.ppOperacao.clear();
  e.registrosDados = 0;
  e.resultados[PWINFO_PROCESSMSG] = "PROCESSANDO...";
  // The texts for a cancelled operation are ready from the start, because a cancellation can come
  // before any step has been answered.
  e.resultados[PWINFO_CNCDSPMSG] = "\rOPERACAO CANCELADA";
  e.resultados[PWINFO_CNCPPMSG] = "CANCELADA";
  const QString ocioso = cenarioPW("ocioso").toString();
  if (!ocioso.isEmpty()) e.resultados[PWINFO_IDLEPROCTIME] = ocioso.toLatin1();
  acrescentaPW("parametros.txt", QStringLiteral("#%1").arg(int(bOper)));
  return PWRET_OK;
}

KV_PGWEB_EXPORTA std::int16_t PW_iAddParam(std::uint16_t wParam, const char* pszValue) {
  auto& e = estadoPW();
  if (!e.iniciada) return PWRET_DLLNOTINIT;
  if (!e.emTransacao) return PWRET_TRNNOTINIT;
  // The default of -1 matches no tag, since wParam is unsigned.
  if (cenarioPW("invparam", -1).toInt() == wParam) return PWRET_INVPARAM;
  e.parametros[wParam] = QByteArray(pszValue ? pszValue : "");
  acrescentaPW("parametros.txt", QStringLiteral("%1=%2").arg(int(wParam)).arg(QString::fromLatin1(pszValue)));
  return PWRET_OK;
}

KV_PGWEB_EXPORTA std::int16_t PW_iExecTransac(PW_GetData* vstParam, std::int16_t* piNumParam) {
  auto& e = estadoPW();
  if (!e.iniciada) return PWRET_DLLNOTINIT;
  if (!e.emTransacao) return PWRET_TRNNOTINIT;
  // On entry piNumParam holds the room in the caller's array. It is set to 0 at once, so a return
  // without a data request reports no records.
  const int capacidade = piNumParam ? *piNumParam : 0;
  if (piNumParam) *piNumParam = 0;
  if (e.operacao == PWOPER_VERSION) {
    e.resultados[PWINFO_RESULTMSG] = cenarioPW("versao", QStringLiteral("0004.0000.0090.0000")).toString().toLatin1();
    e.emTransacao = false;
    return PWRET_OK;
  }
  if (e.operacao == PWOPER_SALE || e.operacao == PWOPER_CHECKINQ) {
    // The walk starts over at each call; progress lives in the parameters and flags that make
    // registroDoPassoPW skip what is answered. With "nada,valor" the first two calls return
    // PWRET_NOTHING, the third asks for the amount and, once it is added, the fourth approves.
    for (const QString& passo : e.passos) {
      if (passo == QLatin1String("nada")) {
        // All "nada" entries share the counter, so a second one in the list no longer delays
        // anything.
        if (e.nadaDado++ < 2) return PWRET_NOTHING;
        continue;
      }
      if (passo == QLatin1String("aprovar")) {
        // Approves before the steps that follow in the list, so "aprovar,remover" asks for the
        // card removal with the payment already in the ledger.
        aprovaPW();
        continue;
      }
      PW_GetData g;
      if (!registroDoPassoPW(passo, g)) continue;
      if (capacidade < 1) return PWRET_INVPARAM;
      vstParam[0] = g;
      // One record is returned per call, so 0 is the only index that the PIN-pad functions accept.
      e.registrosDados = 1;
      e.tipoRegistro = g.bTipoDeDado;
      *piNumParam = 1;
      return PWRET_MOREDATA;
    }
  }
  const std::int16_t r = finalDaTransacaoPW();
  // Closed after an error as well: further parameters are refused, while the results can still be
  // read.
  e.emTransacao = false;
  return r;
}

KV_PGWEB_EXPORTA std::int16_t PW_iGetResult(std::uint16_t iInfo, char* pszData, std::uint32_t ulDataSize) {
  auto& e = estadoPW();
  if (!e.iniciada) return PWRET_DLLNOTINIT;
  if (!e.resultados.contains(iInfo)) return PWRET_NODATA;
  const QByteArray& v = e.resultados[iInfo];
  // The terminator needs its place too: "900" takes a buffer of at least 4 bytes.
  if (std::uint32_t(v.size()) + 1 > ulDataSize) return PWRET_BUFOVFLW;
  std::memcpy(pszData, v.constData(), std::size_t(v.size()));
  pszData[v.size()] = '\0';
  return PWRET_OK;
}

KV_PGWEB_EXPORTA std::int16_t PW_iConfirmation(std::uint32_t ulResult, const char* pszReqNum, const char* pszLocRef,
                                               const char* pszExtRef, const char* pszVirtMerch,
                                               const char* pszAuthSyst) {
  auto& e = estadoPW();
  if (!e.iniciada) return PWRET_DLLNOTINIT;
  for (auto& l : e.livro) {
    // All five references must match; a line that differs in one of them is passed over.
    if (l.ReqNum != QLatin1String(pszReqNum) || l.LocRef != QLatin1String(pszLocRef) ||
        l.ExtRef != QLatin1String(pszExtRef) || l.VirtMerch != QLatin1String(pszVirtMerch) ||
        l.AuthSyst != QLatin1String(pszAuthSyst))
      continue;
    // A settled line cannot be settled again, so repeating a confirmation gives PWRET_INVALIDTRN.
    if (l.Estado != QLatin1String("pendente")) return PWRET_INVALIDTRN;
    // Two codes confirm; every other one undoes the transaction.
    const bool confirma = ulResult == PWCNF_CNF_AUTO || ulResult == PWCNF_CNF_MANU_AUT;
    l.Estado = confirma ? QStringLiteral("confirmada") : QStringLiteral("desfeita");
    l.Status = NomeConfirmacaoPW(ulResult);
    gravaLivroPW();
    return PWRET_OK;
  }
  return PWRET_INVALIDTRN;
}

#ifndef KV_PGWEB_SEM_OCIOSO
KV_PGWEB_EXPORTA std::int16_t PW_iIdleProc() {
  if (!estadoPW().iniciada) return PWRET_DLLNOTINIT;
  acrescentaPW("ocioso.txt", QStringLiteral("PW_iIdleProc"));
  // Done: no next idle time until a transaction gives one.
  estadoPW().resultados.remove(PWINFO_IDLEPROCTIME);
  return PWRET_OK;
}
#endif

KV_PGWEB_EXPORTA std::int16_t PW_iGetOperations() { return PWRET_OK; }

KV_PGWEB_EXPORTA std::int16_t PW_iPPEventLoop(char* pszDisplay, std::uint32_t ulDisplaySize) {
  auto& e = estadoPW();
  if (!e.iniciada) return PWRET_DLLNOTINIT;
  if (e.ppOperacao.isEmpty()) return PWRET_INVCALL;
  // An operation takes three calls: the first gives the text to display, the second reports
  // nothing new and the third brings the outcome.
  const int fase = e.ppFase++;
  if (fase == 0) {
    const char* texto = e.ppOperacao == QLatin1String("cartao")   ? "APROXIME, INSIRA\rOU PASSE O CARTAO"
                        : e.ppOperacao == QLatin1String("senha")   ? "SENHA:"
                        : e.ppOperacao == QLatin1String("remover") ? "RETIRE O CARTAO"
                                                                   : "AGUARDE";
    copiaTextoPW(pszDisplay, ulDisplaySize, texto);
    return PWRET_DISPLAY;
  }
  if (fase == 1) return PWRET_NOTHING;
  const QString op = e.ppOperacao;
  // Cleared before the outcome is worked out, so the operation is over even when it fails, and a
  // further call gets PWRET_INVCALL.
  e.ppOperacao.clear();
  if (op == QLatin1String("cartao")) {
    const QString modo = cenarioPW("cartao", QStringLiteral("ok")).toString();
    // In both cases the card is not marked as read, so the next execution asks for it again.
    if (modo == QLatin1String("fallback")) return PWRET_FALLBACK;
    if (modo == QLatin1String("cancela")) return PWRET_CANCEL;
    e.cartaoLido = true;
  } else if (op == QLatin1String("senha")) {
    e.senhaDada = true;
  } else if (op == QLatin1String("remover")) {
    ++e.removidos;
  }
  return PWRET_OK;
}

KV_PGWEB_EXPORTA std::int16_t PW_iPPAbort() {
  auto& e = estadoPW();
  if (!e.iniciada) return PWRET_DLLNOTINIT;
  // Drops the operation without setting its flag, so the step stays open.
  e.ppOperacao.clear();
  acrescentaPW("pinpad.txt", QStringLiteral("#abortado"));
  return PWRET_OK;
}

// These functions differ in the type of request they accept and in the name of the operation.
// Apart from card, PIN and removal, the operations end with PWRET_OK and leave no mark in the
// state.
KV_PGWEB_EXPORTA std::int16_t PW_iPPGetCard(std::uint16_t uiIndex) { return iniciaPinPadPW(uiIndex, PWDAT_CARDINF, "cartao"); }
KV_PGWEB_EXPORTA std::int16_t PW_iPPGetPIN(std::uint16_t uiIndex) { return iniciaPinPadPW(uiIndex, PWDAT_PPENCPIN, "senha"); }
KV_PGWEB_EXPORTA std::int16_t PW_iPPGetData(std::uint16_t uiIndex) { return iniciaPinPadPW(uiIndex, PWDAT_PPENTRY, "dado"); }
KV_PGWEB_EXPORTA std::int16_t PW_iPPGoOnChip(std::uint16_t uiIndex) { return iniciaPinPadPW(uiIndex, PWDAT_CARDOFF, "chip"); }
KV_PGWEB_EXPORTA std::int16_t PW_iPPFinishChip(std::uint16_t uiIndex) { return iniciaPinPadPW(uiIndex, PWDAT_CARDONL, "chip"); }
KV_PGWEB_EXPORTA std::int16_t PW_iPPConfirmData(std::uint16_t uiIndex) { return iniciaPinPadPW(uiIndex, PWDAT_PPCONF, "confirma"); }
KV_PGWEB_EXPORTA std::int16_t PW_iPPGenericCMD(std::uint16_t uiIndex) { return iniciaPinPadPW(uiIndex, PWDAT_PPGENCMD, "generico"); }

KV_PGWEB_EXPORTA std::int16_t PW_iPPDisplay(const char* pszMsg) {
  if (!estadoPW().iniciada) return PWRET_DLLNOTINIT;
  acrescentaPW("pinpad.txt", QString::fromLatin1(pszMsg));
  return PWRET_OK;
}

KV_PGWEB_EXPORTA std::int16_t PW_iPPGetUserData(std::uint16_t, std::uint8_t, std::uint8_t bMaxLen, std::int16_t,
                                                char* pszData) {
  if (!estadoPW().iniciada) return PWRET_DLLNOTINIT;
  // Cuts the scripted text to the length asked, with 1 as the least: "123456" with a limit of 4
  // gives "1234".
  const QByteArray v = cenarioPW("dadopinpad").toString().toLatin1().left(qMax(1, int(bMaxLen)));
  // A scenario without this text stands for a customer who cancels.
  if (v.isEmpty()) return PWRET_CANCEL;
  std::memcpy(pszData, v.constData(), std::size_t(v.size()));
  pszData[v.size()] = '\0';
  return PWRET_OK;
}

KV_PGWEB_EXPORTA std::int16_t PW_iPPWaitEvent() { return PWRET_OK; }

KV_PGWEB_EXPORTA std::int16_t PW_iPPRemoveCard() {
  auto& e = estadoPW();
  if (!e.iniciada) return PWRET_DLLNOTINIT;
  // Takes no index, so it arms the removal without checking for a matching data request.
  e.ppOperacao = QStringLiteral("remover");
  e.ppFase = 0;
  return PWRET_OK;
}

KV_PGWEB_EXPORTA std::int16_t PW_iTransactionInquiry() { return PWRET_OK; }

#ifndef KV_PGWEB_SEM_OPCIONAIS
// Under KV_PGWEB_SEM_OPCIONAIS these names are not exported, so a caller that looks them up has to
// manage without them.
KV_PGWEB_EXPORTA std::int16_t PW_iPPGetPINBlock() { return PWRET_OK; }
KV_PGWEB_EXPORTA std::int16_t PW_iPPDataConfirmation(std::uint16_t uiIndex) {
  return iniciaPinPadPW(uiIndex, PWDAT_PPDATAPOSCNF, "confirma");
}
KV_PGWEB_EXPORTA std::int16_t PW_iPPTestKey(std::uint16_t uiIndex) { return iniciaPinPadPW(uiIndex, PWDAT_TSTKEY, "chave"); }
KV_PGWEB_EXPORTA std::int16_t PW_iWaitConfirmation() { return PWRET_OK; }
KV_PGWEB_EXPORTA std::int16_t PW_iGetOperationsEx() { return PWRET_OK; }
#endif
