/*
 * Runs payment, cancellation and administrative transactions with a payment service over TCP, in
 * messages made of name="value" lines. enviado_ holds the message being sent and recebido_ the
 * last answer; almost every method works by filling the first, calling transmitirEReceber and
 * looking at the second. A transaction opens a session, sends "executar", answers the service's
 * collection steps, and turns the final answer into Resp, whose fields LerConteudo reads back from
 * stored lines. The exchange ends with an optional second "executar" that confirms or undoes the
 * transaction, and then with "finalizar". Sequence numbers tie the two sides together, so the code
 * saves and restores them around steps that overwrite enviado_.
 */
#include "tef/KvTEFDVeSPague.h"

#include <QRegularExpression>
#include <QSettings>

#include <algorithm>
#include <cmath>

#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "platform/KvClienteTcp.h"
#include "platform/KvProcessos.h"
#include "tef/KvTEFD.h"

namespace {

// CR LF TAB TAB CR LF TAB TAB TAB CR LF TAB TAB CR LF TAB
const QByteArray terminadorVeSPague("\r\n\t\t\r\n\t\t\t\r\n\t\t\r\n\t", 16);

// A message numbers itself under one of these two names: the first for ordinary commands, the
// second for a collection step. CarregarMensagem tells the two kinds apart by whether the second
// one is above 0.
const char* const seqVeSPague = "sequencial";
const char* const seqColetaVeSPague = "automacao_coleta_sequencial";

// The three key functions keep sequence, return code and message text on the same set of names, so
// callers can use Sequencial, Retorno and Mensagem without asking which kind of message they hold.
QString chaveSeqVeSPague(bool coleta) { return QLatin1String(coleta ? seqColetaVeSPague : seqVeSPague); }
QString chaveRetVeSPague(bool coleta) {
  return coleta ? QStringLiteral("automacao_coleta_retorno") : QStringLiteral("retorno");
}
QString chaveMsgVeSPague(bool coleta) {
  return coleta ? QStringLiteral("automacao_coleta_mensagem") : QStringLiteral("mensagem");
}

// 10, 10.5, 1.5: no thousands separator, "." as decimal separator.
QString numeroVeSPague(double v) {
  // Four decimals are written first, so there is a point at which the loop stops: 100 becomes
  // "100.0000", then "100.", then "100", and its own zeros stay. 10.5 becomes "10.5000", then
  // "10.5".
  QString t = QString::number(v, 'f', 4);
  while (t.endsWith(QLatin1Char('0'))) t.chop(1);
  if (t.endsWith(QLatin1Char('.'))) t.chop(1);
  // A tiny negative such as -0.00001 rounds to "-0.0000" and is trimmed to "-0"; the sign is
  // dropped so that zero has one spelling.
  if (t == QLatin1String("-0")) t = QStringLiteral("0");
  return t;
}

// The text turned into lines as a list of strings takes it: at CR, LF or CR LF, no
// empty line for a final break.
QStringList linhasDoTextoVeSPague(QString t) {
  // CR LF goes first: were lone CRs replaced before it, each CR LF would count as two breaks and
  // leave an empty line between the lines of a receipt.
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  if (t.isEmpty()) return {};
  QStringList l = t.split(QLatin1Char('\n'));
  // "a\nb\n" splits into "a", "b" and an empty piece, which is removed. One piece at most goes, so
  // a blank line before the final break is kept.
  if (l.last().isEmpty()) l.removeLast();
  return l;
}

// "%d=%s" entries: the answer given to a collection step.
QString respostaDaColetaVeSPague(const QStringList& respostas, int passo) {
  // The "=" belongs to the prefix so that step 1 does not match the answer of step 12. When a step
  // was answered twice the first answer is returned, and an unanswered step gives an empty text.
  const QString prefixo = QString::number(passo) + QLatin1Char('=');
  for (const QString& r : respostas)
    if (r.startsWith(prefixo)) return r.mid(prefixo.size());
  return {};
}

}  // namespace

// ---------------------------------------------------------------- values

QString LimparValorVeSPague(const QString& Valor) {
  // Undoes the encoding of LinhasRecebidasVeSPague: takes one quote off each end, then turns \xHH
  // back into the byte it stands for. Quotes are removed before decoding, so a quote that comes
  // from an escape stays in the value.
  QString t = Valor.trimmed();
  if (t.startsWith(QLatin1Char('"'))) t.remove(0, 1);
  if (t.endsWith(QLatin1Char('"'))) t.chop(1);
  const QByteArray b = t.toLatin1();
  QByteArray r;
  for (int i = 0; i < b.size(); ++i) {
    // All four characters of the escape must be there: in a text of 4 characters \x0A at position
    // 0 passes, since 3 < 4, while a cut-off \x0 at the end is copied as it stands.
    if (b[i] == '\\' && i + 3 < b.size() + 0 && b[i + 1] == 'x') {
      bool ok = false;
      const int c = b.mid(i + 2, 2).toInt(&ok, 16);
      // Two characters that are not hexadecimal give a blank in place of the whole escape.
      r += ok ? static_cast<char>(c) : ' ';
      i += 3;
      continue;
    }
    r += b[i];
  }
  return QString::fromLatin1(r);
}

// Splits at the quote-semicolon-quote between items and leaves the outer quotes to
// LimparValorVeSPague: "10";"20" is cut into "10 and 20", then cleaned to 10 and 20. An empty text
// gives one empty item, not an empty list, which is why LerLista tests for it first.
QStringList LerListaVeSPague(const QString& Valor) {
  QStringList r;
  for (const QString& item : Valor.trimmed().split(QStringLiteral("\";\""))) r << LimparValorVeSPague(item);
  return r;
}

// Reads fixed positions: yyyy-mm-dd when there is a hyphen, otherwise dd/mm/yyyy when there is a
// slash. What cannot be read gives an invalid QDateTime rather than an exception, so callers that
// need a date have to test it.
QDateTime LerDataHoraVeSPague(const QString& Texto) {
  // Failure is gathered in ok instead of being returned, so several parts can be converted in one
  // expression and tested once. An absent optional part counts as 0 and leaves ok alone.
  auto numero = [&](int inicio, int tam, bool opcional, bool& ok) {
    const QString s = Texto.mid(inicio, tam);
    if (s.isEmpty() && opcional) return 0;
    bool b = false;
    const int v = s.toInt(&b);
    if (!b) ok = false;
    return v;
  };
  bool ok = true;
  QDate data;
  if (Texto.contains(QLatin1Char('-'))) {
    data = QDate(numero(0, 4, false, ok), numero(5, 2, false, ok), numero(8, 2, false, ok));
  } else if (Texto.contains(QLatin1Char('/'))) {
    data = QDate(numero(6, 4, false, ok), numero(3, 2, false, ok), numero(0, 2, false, ok));
  } else {
    return {};
  }
  if (!ok || !data.isValid()) return {};
  // A text without a colon keeps this midnight, so a date alone is a valid result.
  QTime hora(0, 0);
  // The time is found from its first colon, whatever separates it from the date. In "25/12/2024
  // 14:30" the colon is at 13: hours come from 11, minutes from 14, and seconds would start at 16,
  // past the end, so they are 0.
  const int p = int(Texto.indexOf(QLatin1Char(':')));
  if (p >= 0) {
    // Seconds and milliseconds may be missing; what is there must convert.
    hora = QTime(numero(p - 2, 2, false, ok), numero(p + 1, 2, false, ok), numero(p + 4, 2, true, ok),
                 numero(p + 7, 3, true, ok));
    if (!ok || !hora.isValid()) return {};
  }
  return QDateTime(data, hora);
}

// Splits a received message into its name="value" lines although values may themselves hold line
// breaks. A break ends a line when it follows a closing quote; other breaks, control bytes and
// bytes above 127 are written as \xHH and stay inside the value.
QStringList LinhasRecebidasVeSPague(const QByteArray& Recebido) {
  QByteArray t = Recebido;
  // Reduces the break to one byte, so the tests below can look for the quote directly before it.
  // It also means that a CR LF inside a value is decoded later as a single LF.
  t.replace("\r\n", "\n");
  QString r;
  r.reserve(t.size() + 16);
  const QString fim = QStringLiteral("\r\n");
  for (int i = 0; i < t.size(); ++i) {
    const auto b = static_cast<unsigned char>(t[i]);
    if (b == '\n') {
      const bool aposAspas = i > 0 && t[i - 1] == '"';
      // A quote right after "=" opens the value, so a receipt that begins with a line break is not
      // cut there. An empty value, ="" and then the break, still ends its line, because the byte
      // before the last quote is another quote.
      const bool inicioDeValor = aposAspas && i > 1 && t[i - 2] == '=';
      if (aposAspas && !inicioDeValor) {
        r += fim;
        continue;
      }
    }
    if (b < 32 || b > 127)
      r += QStringLiteral("\\x") + QString::number(b, 16).toUpper().rightJustified(2, QLatin1Char('0'));
    else
      r += QLatin1Char(char(b));
  }
  QStringList linhas = r.split(fim);
  // Splitting leaves an empty piece after a final break; empty pieces are dropped so that the
  // remaining entries can be read as fields.
  linhas.removeAll(QString());
  return linhas;
}

// ---------------------------------------------------------------- message

int TKvTEFDVeSPagueCmd::indice(const QString& Nome) const {
  // With "=" in the prefix, transacao_valor does not find transacao_valor_ajuste. The match is
  // case-sensitive and the first line wins, which is why avaliarResposta looks for repeated names
  // by itself.
  const QString prefixo = Nome + QLatin1Char('=');
  for (int i = 0; i < CamposComando.size(); ++i)
    if (CamposComando[i].startsWith(prefixo)) return i;
  return -1;
}

// Returns the value still quoted and escaped, as LerLista needs the quotes between items to split
// it.
QString TKvTEFDVeSPagueCmd::valorBruto(const QString& Nome) const {
  const int i = indice(Nome);
  return i < 0 ? QString() : CamposComando[i].mid(Nome.size() + 1);
}

int TKvTEFDVeSPagueCmd::Sequencial() const {
  // A negative number means "not read yet" after CarregarMensagem; the field is then read once and
  // kept. It is read under the key of the current mode, so emColeta_ has to be settled before the
  // first call.
  if (sequencial_ < 0) sequencial_ = int(LerInteiro(chaveSeqVeSPague(emColeta_)));
  return sequencial_;
}

// Cache and field are written together, or Sequencial would go on returning the old number. The
// field name follows emColeta_: callers switch the mode first, then set the number.
void TKvTEFDVeSPagueCmd::DefineSequencial(int v) {
  sequencial_ = v;
  GravarInteiro(chaveSeqVeSPague(emColeta_), v);
}

int TKvTEFDVeSPagueCmd::Retorno() const { return int(LerInteiro(chaveRetVeSPague(emColeta_))); }
void TKvTEFDVeSPagueCmd::DefineRetorno(int v) { GravarInteiro(chaveRetVeSPague(emColeta_), v); }

QString TKvTEFDVeSPagueCmd::Mensagem() const { return LerTexto(chaveMsgVeSPague(emColeta_)); }

// Sets the sequence to 0 as a known value, not as one to be read again. Callers that must go on
// counting take Sequencial before this call and put it back with DefineSequencial.
void TKvTEFDVeSPagueCmd::Reiniciar() {
  CamposComando.clear();
  sequencial_ = 0;
  emColeta_ = false;
}

void TKvTEFDVeSPagueCmd::NovoComando(const QString& Servico) {
  // Taken before the lines are cleared and the collection mode is left: the number may still have
  // to be read from those lines, under that mode's key. Afterwards it would read as 0 and the
  // count would start again.
  const int anterior = Sequencial();
  CamposComando.clear();
  emColeta_ = false;
  DefineSequencial(anterior + 1);
  // A new command starts with return code 1; enviaFinalizacao overwrites it with 0 or 9 to confirm
  // or undo.
  DefineRetorno(1);
  GravarTexto(QStringLiteral("servico"), Servico);
}

// Replaces an existing line in its place, so a name written through here appears once and the
// order of the fields holds. The text goes in as it is, with no treatment of quotes; perguntaCampo
// therefore refuses them in typed answers.
void TKvTEFDVeSPagueCmd::GravarTexto(const QString& Nome, const QString& Texto) {
  const QString linha = Nome + QStringLiteral("=\"") + Texto + QLatin1Char('"');
  const int i = indice(Nome);
  if (i >= 0) CamposComando[i] = linha;
  else CamposComando << linha;
}

void TKvTEFDVeSPagueCmd::GravarInteiro(const QString& Nome, qint64 Numero) { GravarTexto(Nome, QString::number(Numero)); }

void TKvTEFDVeSPagueCmd::GravarValor(const QString& Nome, double Valor) { GravarTexto(Nome, numeroVeSPague(Valor)); }

QString TKvTEFDVeSPagueCmd::LerTexto(const QString& Nome) const { return LimparValorVeSPague(valorBruto(Nome)); }

// A missing field or one that is not a number reads as 0. So a message without a return code looks
// like return code 0, as does one just emptied by Reiniciar.
qint64 TKvTEFDVeSPagueCmd::LerInteiro(const QString& Nome) const {
  bool ok = false;
  const qint64 v = LerTexto(Nome).trimmed().toLongLong(&ok);
  return ok ? v : 0;
}

QStringList TKvTEFDVeSPagueCmd::LerLista(const QString& Nome) const {
  const QString v = valorBruto(Nome);
  // Without this test an absent option field would become a list with one empty item, and
  // tratarColeta would take it for a sole option and answer without asking the operator.
  return v.trimmed().isEmpty() ? QStringList() : LerListaVeSPague(v);
}

QByteArray TKvTEFDVeSPagueCmd::TextoMensagem() const {
  QString t;
  for (const QString& l : CamposComando) t += l + QStringLiteral("\r\n");
  return kvtef::Desescapa(t);
}

void TKvTEFDVeSPagueCmd::CarregarMensagem(const QByteArray& Recebido) {
  CamposComando = LinhasRecebidasVeSPague(Recebido);
  // Drops the number kept from the previous message; Sequencial reads the new one on its first
  // call, which comes after the mode is known.
  sequencial_ = -1;
  emColeta_ = false;
  // The key is named explicitly because the mode is what is being found out. A message with
  // automacao_coleta_sequencial="3" is a collection step, and from here on its return code and
  // message come from the automacao_coleta_ fields too.
  emColeta_ = LerInteiro(QLatin1String(seqColetaVeSPague)) > 0;
}

// ---------------------------------------------------------------- response

void TKvTEFDRespVeSPague::GravaLinhaNomeada(const QString& Nome, const QString& Texto) {
  // Stored lines use " = " with blanks, unlike the "=" of the messages, and LerConteudo looks for
  // exactly that separator. Earlier lines of the same name are removed first, so the newest value
  // stands alone, at the end.
  const QString prefixo = Nome + QStringLiteral(" = ");
  QStringList l = Conteudo.Linhas();
  l.erase(std::remove_if(l.begin(), l.end(), [&](const QString& x) { return x.startsWith(prefixo); }), l.end());
  l << prefixo + kvtef::Escapa(Texto.toLatin1());
  Conteudo.DefineLinhas(l);
}

// Builds the derived type, so a copy reached through the base pointer still reads its content with
// this class's LerConteudo.
std::unique_ptr<TKvTEFDResp> TKvTEFDRespVeSPague::Copia() const {
  auto r = std::make_unique<TKvTEFDRespVeSPague>();
  r->Assign(*this);
  return r;
}

// Rebuilds the fields from the stored lines. Amount and both receipts are cleared first; other
// fields keep their value when no line mentions them, so executarTransacao empties Resp before a
// new answer is stored.
void TKvTEFDRespVeSPague::LerConteudo() {
  Valor = Currency();
  ComprovanteVia1.clear();
  ComprovanteVia2.clear();
  // The two instalment lists come on separate lines, in either order, so they are collected here
  // and paired once the loop is over.
  QStringList valores, vencimentos;
  bool temValores = false, temVencimentos = false;
  for (const QString& linha : Conteudo.Linhas()) {
    const int p = int(linha.indexOf(QStringLiteral(" = ")));
    if (p < 0) continue;
    // Names are compared in lower case, as the answer may write them in any case. The text is kept
    // in two forms: decoded for most fields, and raw for those that are split or kept as stored.
    const QString chave = linha.left(p).trimmed().toLower();
    const QString bruto = linha.mid(p + 3);
    const QString texto = LimparValorVeSPague(bruto);
    if (chave == QLatin1String("transacao_administradora")) Administradora = texto;
    else if (chave == QLatin1String("transacao_autorizacao")) CodigoAutorizacao = bruto;
    else if (chave == QLatin1String("transacao_codigo_vespague")) Lote = CampoInteiro(texto, chave);
    else if (chave == QLatin1String("transacao_comprovante_1via")) ComprovanteVia1 = linhasDoTextoVeSPague(texto);
    else if (chave == QLatin1String("transacao_comprovante_2via")) ComprovanteVia2 = linhasDoTextoVeSPague(texto);
    else if (chave == QLatin1String("transacao_comprovante_resumido") ||
             chave == QLatin1String("transacao_valor_taxa_embarque") ||
             chave == QLatin1String("transacao_valor_taxa_servico"))
      continue;
    else if (chave == QLatin1String("transacao_data")) DataHoraComprovante = LerDataHoraVeSPague(texto);
    else if (chave == QLatin1String("transacao_financiado"))
      TipoParcelamento = texto.trimmed().compare(QLatin1String("estabelecimento"), Qt::CaseInsensitive) == 0 ? 0 : 1;
    else if (chave == QLatin1String("transacao_nsu")) NSU = texto;
    else if (chave == QLatin1String("transacao_pagamento")) ModalidadePagto = texto;
    else if (chave == QLatin1String("transacao_parcela"))
      QuantidadeParcelas = CampoContagem(texto, chave, MaximoParcelasTef);
    else if (chave == QLatin1String("transacao_parcela_valor")) {
      // Receives the raw text, since each item is cleaned after the split; decoding earlier could
      // turn an escape into something that looks like a separator.
      valores = LerListaVeSPague(bruto);
      temValores = true;
    } else if (chave == QLatin1String("transacao_parcela_vencimento")) {
      vencimentos = LerListaVeSPague(bruto);
      temVencimentos = true;
    } else if (chave == QLatin1String("transacao_produto")) ModalidadeDescrita = texto;
    else if (chave == QLatin1String("transacao_rede")) Rede = texto;
    else if (chave == QLatin1String("transacao_tipo_cartao"))
      TipoTransacao = texto.trimmed().compare(QLatin1String("debito"), Qt::CaseInsensitive) == 0 ? 20 : 10;
    // The amounts of the sale, the cash-back and the instalments are never below
    // 0, as in every other network's answer; the adjustment may be either way.
    else if (chave == QLatin1String("transacao_valor")) Valor = CampoDecimalNaoNegativo(texto, chave);
    else if (chave == QLatin1String("transacao_valor_ajuste")) Desconto = CampoDecimal(texto, chave);
    else if (chave == QLatin1String("transacao_valor_saque")) Saque = CampoDecimalNaoNegativo(texto, chave);
    else if (chave == QLatin1String("transacao_vencimento")) DataVencimento = LerDataHoraVeSPague(texto).date();
    else if (chave == QLatin1String("027-000")) Finalizacao = bruto;
    else {
      // A name not listed above is passed on as a whole line to LerCampoExtra instead of being
      // dropped.
      TKvTEFLinha l;
      l.DefineLinha(linha);
      LerCampoExtra(l);
    }
  }
  // Counts the lines of the first receipt, or of the second when the first is empty.
  // ProcessarResposta takes 0 as "nothing to print".
  QuantidadeLinhas = int(ComprovanteVia1.isEmpty() ? ComprovanteVia2.size() : ComprovanteVia1.size());
  // Values and due dates are matched by position, so lists of different length, or one without the
  // other, leave Parcelas as it was.
  if (temValores && temVencimentos && valores.size() == vencimentos.size()) {
    // The first item of each list is not an instalment.
    Parcelas.clear();
    // Two lists of four items give three instalments, from positions 1 to 3; lists of one item
    // leave Parcelas empty.
    for (int i = 1; i < valores.size(); ++i)
      Parcelas.push_back({LerDataHoraVeSPague(vencimentos[i]).date(), CampoDecimalNaoNegativo(valores[i], QStringLiteral("transacao_parcela_valor")), QString()});
  }
}

// ---------------------------------------------------------------- client

TKvTEFDVeSPague::TKvTEFDVeSPague(TKvTEFD* Dono) : TKvTEFDClass(Dono, gpVeSPague, QStringLiteral("VeSPague")) {
  // The exchange goes through a socket, so the paths of request, status and response files are
  // emptied.
  ArqTemp.clear();
  ArqReq.clear();
  ArqSTS.clear();
  ArqResp.clear();
  GPExeName.clear();
  // Called from the constructor, this resolves to this class's own CriarResposta, so Resp has the
  // type that avaliarResposta later casts it to.
  Resp = CriarResposta();
}

TKvTEFDVeSPague::~TKvTEFDVeSPague() = default;

std::unique_ptr<TKvTEFDResp> TKvTEFDVeSPague::CriarResposta() const {
  auto r = std::make_unique<TKvTEFDRespVeSPague>();
  r->TipoGP = Tipo;
  return r;
}

// The argument is ignored: this client works with two copies whatever is asked, matching the two
// receipt fields of an answer.
void TKvTEFDVeSPague::DefineNumVias(int) { TKvTEFDClass::DefineNumVias(2); }

// Limits one wait in transmitirEReceber, not the whole exchange: when it runs out the operator
// gets a chance to interrupt and the wait begins again. A value below 100 raises and leaves the
// earlier limit in place.
void TKvTEFDVeSPague::DefineTimeOut(int v) {
  if (v < 100) throw EKvTEFDErro(QStringLiteral("Valor mínimo deve ser 100"));
  timeOut_ = v;
}

QString TKvTEFDVeSPague::erroTcp(const QString& Titulo, int Codigo) const {
  return Titulo + QStringLiteral("\r\nEndereço: ") + EnderecoIP + QStringLiteral("\r\nPorta: ") + Porta +
         QStringLiteral("\r\nErro: ") + QString::number(Codigo) + QLatin1Char('-') + kv::DescricaoErroTcp(Codigo);
}

// Creates the socket on first use and closes it before connecting, so it may be called again for a
// reconnection. It returns the error code, 0 for success, and leaves it to the caller to retry or
// raise.
int TKvTEFDVeSPague::conectar() {
  if (!tcp_) tcp_ = std::make_unique<kv::ClienteTcp>();
  tcp_->Fecha();
  return tcp_->Conecta(EnderecoIP, Porta.trimmed().toInt());
}

int TKvTEFDVeSPague::desconectar() { return tcp_ ? tcp_->Fecha() : 0; }

// Returns the error instead of raising it, because transmitirEReceber answers some errors with a
// reconnection. It needs tcp_ to exist already.
int TKvTEFDVeSPague::tentaTransmitir() {
  const QByteArray dados = enviado_.TextoMensagem();
  RegistrarLog(QStringLiteral("TRANSMITINDO ->\r\n") + enviado_.Texto());
  const int e = tcp_->Envia(dados);
  RegistrarLog(QStringLiteral("  TRANSMITIDO, (") + QString::number(e) + QStringLiteral(") ") + tcp_->DescricaoErro() +
               QStringLiteral("\r\n"));
  return e;
}

void TKvTEFDVeSPague::transmitir() {
  const int e = tentaTransmitir();
  if (e != 0) throw EKvTEFDErro(erroTcp(QStringLiteral("Erro ao Transmitir Comando para V&SPague"), e));
}

// Sends enviado_ and waits until recebido_ holds an answer that is not a request to renumber. A
// time-out does not end the wait, other receive errors raise, and the answer's return code is
// checked last, so callers may get an exception with recebido_ already filled.
void TKvTEFDVeSPague::transmitirEReceber() {
  if (!tcp_) throw EKvTEFDErro(QStringLiteral("TEF ") + Name + QStringLiteral(" não inicializado"));
  // Emptied before sending, so that a failed transmission cannot leave the previous answer to be
  // read. NCN depends on this when it looks for return code 5 after an exception.
  recebido_.Reiniciar();
  TKvTEFD& d = Dono();
  d.DefineEstadoReq(reqIniciando);
  const int e = tentaTransmitir();
  // These two errors mean the connection was lost, so the command is sent once more over a new one
  // after a second's pause. A second failure raises in transmitir; other errors raise at once.
  if (e == kv::ErroTcpConexaoReiniciada || e == kv::ErroTcpNaoConectado) {
    RegistrarLog(QStringLiteral("** Tentando Re-conexao"));
    desconectar();
    d.Pausa(1000);
    conectar();
    transmitir();
  } else if (e != 0) {
    throw EKvTEFDErro(erroTcp(QStringLiteral("Erro ao Transmitir Comando para V&SPague"), e));
  }
  d.DefineEstadoReq(reqAguardandoResposta);
  // Mouse and keyboard are given back while the operator may interrupt a wait.
  bool liberou = false;
  // Done in a destructor so that the block also comes back when an exception leaves the loop, and
  // only if this wait was what lifted it.
  struct Devolve {
    TKvTEFD& d;
    bool& liberou;
    ~Devolve() {
      if (liberou) d.BloquearMouseTeclado(true);
    }
  } devolve{d, liberou};
  for (;;) {
    RegistrarLog(QStringLiteral("Aguardando Resposta do V&SPague"));
    QByteArray msg;
    const int r = tcp_->RecebeAte(terminadorVeSPague, timeOut_, msg);
    if (r == 0) {
      RegistrarLog(QStringLiteral("<- RECEBIDO\r\n") + QString::fromLatin1(msg));
      recebido_.CarregarMensagem(msg);
      // Return code 2 rejects the sequence number. The service's own number is taken over and the
      // same command sent again: if 5 was sent and the answer carries 9, the command is repeated
      // with 9.
      if (recebido_.Retorno() == 2) {
        enviado_.DefineSequencial(recebido_.Sequencial());
        transmitir();
        continue;
      }
      break;
    }
    RegistrarLog(QStringLiteral("<- ERRO, (") + QString::number(r) + QStringLiteral(") ") + tcp_->DescricaoErro());
    // Only a time-out lets the wait go on; with another error no answer can be expected on this
    // connection.
    if (r != kv::ErroTcpTempoEsgotado)
      throw EKvTEFDErro(erroTcp(QStringLiteral("Erro ao Receber resposta do V&SPague"), r));
    if (d.TecladoBloqueado() && !liberou) {
      d.BloquearMouseTeclado(false);
      liberou = true;
    }
    bool interromper = false;
    if (d.OnAguardaResp) d.OnAguardaResp(QStringLiteral("23"), 0, interromper);
    if (interromper) {
      RegistrarLog(QStringLiteral("** Interrompido pelo usuário **"));
      // Read before Reiniciar, which sets it to 0. The mode is then switched before number and
      // return code are set, so that both are written under the collection names.
      const int s = enviado_.Sequencial();
      enviado_.Reiniciar();
      enviado_.DefineEmColeta(true);
      enviado_.DefineSequencial(s + 1);
      // 9 tells the service that the operator gave up. The loop does not end here: the service
      // still answers the interruption, and that answer is what the caller sees.
      enviado_.DefineRetorno(9);
      transmitir();
      // A new wait: the host's cancel starts over.
      d.DefineEstadoReq(reqIniciando);
      d.DefineEstadoReq(reqAguardandoResposta);
    }
  }
  d.DefineEstadoReq(reqFinalizada);
  verificarRetorno(recebido_.Retorno());
}

// 0, 1, 3 and 9 are outcomes the callers handle themselves. Other codes raise with the service's
// message, or with a fixed text for 2, 5 and 8; a code with neither returns quietly and the caller
// has to test it.
void TKvTEFDVeSPague::verificarRetorno(int Retorno) {
  if (Retorno == 0 || Retorno == 1 || Retorno == 3 || Retorno == 9) return;
  QString m = recebido_.Mensagem();
  if (m.trimmed().isEmpty()) {
    if (Retorno == 2) m = QStringLiteral("Sequencial Inválido");
    else if (Retorno == 5) m = QStringLiteral("Parâmetros insuficientes ou inválidos");
    else if (Retorno == 8) m = QStringLiteral("Tempo limite de espera excedido");
    else return;
  }
  throw EKvTEFDSTSInvalido(m);
}

// Repeats "iniciar" until the answer has return code 1 and names the same service, so that an
// answer left over from another command is not taken for the opening of the session.
void TKvTEFDVeSPague::iniciarSessao() {
  do {
    enviado_.NovoComando(QStringLiteral("iniciar"));
    enviado_.GravarTexto(QStringLiteral("aplicacao"), Aplicacao);
    enviado_.GravarTexto(QStringLiteral("versao"), AplicacaoVersao);
    transmitirEReceber();
    // A lower number from the service is adopted, so that the count follows it: if 8 was sent and
    // 3 came back, the next NovoComando uses 4.
    if (recebido_.Sequencial() < enviado_.Sequencial()) enviado_.DefineSequencial(recebido_.Sequencial());
  } while (!(recebido_.Retorno() == 1 && recebido_.Servico() == enviado_.Servico()));
}

// Makes one attempt and leaves its result in recebido_; finalizaTroca does the repeating.
void TKvTEFDVeSPague::finalizarSessao() {
  enviado_.NovoComando(QStringLiteral("finalizar"));
  transmitirEReceber();
  if (recebido_.Sequencial() < enviado_.Sequencial()) enviado_.DefineSequencial(recebido_.Sequencial());
}

// Opens the session, sends the transaction and returns the first return code. With 0 or 1 it also
// fills Req and the header lines of Resp; with a higher code both stay empty, and
// processaOuFinaliza recognises this by the empty header.
int TKvTEFDVeSPague::executarTransacao(const QString& Transacao, const QString& Cabecalho, const QString& CampoExtra,
                                       QString Documento, Currency Valor) {
  if (RequisicaoEmAndamento) throw EKvTEFDErro(QStringLiteral("Requisição anterior não concluida"));
  // Kept for the whole transaction: tratarColeta uses it to ask for a confirmation before
  // cancelling, and ProcessarResposta to confirm the cancellation before printing.
  ehCancelamento_ = Transacao.toUpper() == QLatin1String("ADMINISTRACAO CANCELAR");
  iniciarSessao();
  enviado_.NovoComando(QStringLiteral("executar"));
  enviado_.GravarTexto(QStringLiteral("transacao"), Transacao);
  // The amount at the cent, as it was checked against the balance: the card is
  // charged what the sale is paid.
  if (CentavosTef(Valor) > 0)
    enviado_.GravarValor(QStringLiteral("transacao_valor"), double(MoedaDeCentavosTef(CentavosTef(Valor))));
  if (!TransacaoOpcao.isEmpty()) enviado_.GravarTexto(QStringLiteral("transacao_opcao"), TransacaoOpcao);
  enviado_.GravarValor(QStringLiteral("transacao_valor_ajuste"), 0);
  // This is a complete name="value" line, such as the one linhaNsuVeSPague builds, and is
  // therefore added without further quoting.
  if (!CampoExtra.isEmpty()) enviado_.AdicionarLinha(CampoExtra);
  transmitirEReceber();
  const int r = recebido_.Retorno();
  // Emptied after the exchange and before the new header is written, so no line of an earlier
  // answer mixes with this one.
  Resp->Limpar();
  // A request refused here leaves no earlier request's header behind.
  Req.Clear();
  if (r < 2) {
    // Without a document from the caller, the last request number takes its place, so the stored
    // request still has a reference.
    if (Documento.isEmpty()) Documento = QString::number(UltimoID);
    const int seq = enviado_.Sequencial();
    Resp->Conteudo.GravaInformacao(899, 100, Cabecalho);
    Resp->Conteudo.GravaInformacao(899, 101, QString::number(seq));
    Resp->Conteudo.GravaInformacao(899, 102, Documento);
    Resp->Conteudo.GravaInformacao(899, 103, QString::number(CentavosTef(Valor)));
    // Keeps what a later confirmation or undoing needs: transaction and sequence joined by "|",
    // for example "ADMINISTRACAO CANCELAR|12". enviaFinalizacao takes it apart again.
    Resp->Conteudo.GravaInformacao(27, 0, Transacao + QLatin1Char('|') + QString::number(seq));
    Resp->TipoGP = Tipo;
    Req.DefineCabecalho(Cabecalho);
    Req.DefineIdRequisicao(seq);
    Req.DefineDocumentoVinculado(Documento);
    Req.DefineValor(Valor);
  }
  return r;
}

// Answers any collection steps, then copies the final answer's fields to Resp and reads them.
// Return codes of 2 and above come back before anything is copied, so Resp then has just the
// header from executarTransacao.
int TKvTEFDVeSPague::avaliarResposta() {
  TKvTEFD& d = Dono();
  // Set for the length of the collection, so that a transaction started from an operator event
  // meanwhile is refused by executarTransacao. The destructor below takes it back on each way out,
  // exceptions included.
  RequisicaoEmAndamento = true;
  d.BloquearMouseTeclado(true);
  struct Libera {
    TKvTEFDVeSPague& c;
    ~Libera() {
      c.Dono().BloquearMouseTeclado(false);
      c.RequisicaoEmAndamento = false;
    }
  } libera{*this};
  int r = recebido_.Retorno();
  if (recebido_.EmColeta()) {
    tratarColeta();
    // tratarColeta has replaced recebido_ several times by now, so the code read before it is out
    // of date.
    r = recebido_.Retorno();
  }
  if (r >= 2) return r;
  auto* resp = static_cast<TKvTEFDRespVeSPague*>(Resp.get());
  // Replaces the number stored by executarTransacao with that of the final answer.
  resp->Conteudo.GravaInformacao(899, 101, QString::number(recebido_.Sequencial()));
  static const QStringList deixados{QStringLiteral("retorno"), QStringLiteral("sequencial"), QStringLiteral("servico")};
  // A key the answer gives twice ("transacao_valor" of 10,00, then of 0,01, or
  // "Transacao_Valor" of 20,00: the answer's keys are read in any case): which
  // the service meant cannot be told, so the answer is refused, naming both.
  QStringList nomes;
  // A hash has no order of its own; nomes keeps the keys as they first appeared, so irregularities
  // are noted in the order of the answer.
  QHash<QString, QStringList> repetidos;
  for (const QString& linha : recebido_.CamposComando) {
    const QString nome = linha.section(QLatin1Char('='), 0, 0).trimmed();
    if (nome.isEmpty()) continue;
    const QString chave = nome.toLower();
    // The line's own value, whatever blanks stand around its name.
    const QString valor = LimparValorVeSPague(linha.mid(linha.indexOf(QLatin1Char('=')) + 1));
    repetidos[chave] << nome + QStringLiteral(" = ") + valor;
    if (repetidos[chave].size() == 1) nomes << chave;
    // The three protocol fields are not data of the transaction. A repeated name keeps its first
    // value in the content, and the repetition itself is noted below.
    if (deixados.contains(chave) || repetidos[chave].size() > 1) continue;
    resp->GravaLinhaNomeada(nome, valor);
  }
  for (const QString& chave : nomes)
    if (repetidos[chave].size() > 1)
      resp->Conteudo.AnotaIrregularidade(QStringLiteral("campo repetido [") +
                                         repetidos[chave].join(QStringLiteral("] [")) + QLatin1Char(']'));
  // With return code 1 and a receipt in the answer, the stored closing key is blanked. CNF and NCN
  // send no closing "executar" when Finalizacao is empty and go straight to ending the session.
  if (recebido_.CamposComando.join(QString()).contains(QStringLiteral("transacao_comprovante_")) && r == 1)
    resp->Conteudo.GravaInformacao(27, 0, QString());
  // Comes after the last line has been written, since the fields are taken from the stored lines.
  resp->LerConteudo();
  return r;
}

// Asks until the answer can be sent or the operator gives up, which is reported through Digitado
// as false. Mouse and keyboard are released just for the question and blocked again before
// anything is checked.
QString TKvTEFDVeSPague::perguntaCampo(const QString& Titulo, const QString& Mascara, QChar Tipo, bool& Digitado) {
  TKvTEFD& d = Dono();
  for (;;) {
    QString resposta;
    Digitado = false;
    d.BloquearMouseTeclado(false);
    OnObtemCampo(Titulo, Mascara, Tipo, resposta, Digitado);
    d.BloquearMouseTeclado(true);
    if (!Digitado) return resposta;
    // Values travel in double quotes with nothing escaped: a quote would end the value early.
    if (resposta.contains(QLatin1Char('"'))) {
      RegistrarLog(QStringLiteral("Resposta com aspas recusada: ") + Titulo);
      d.DoExibeMsg(opmOK, QStringLiteral("O caractere \" (aspas) não é aceito nesta resposta.\r\nDigite novamente."));
      continue;
    }
    // A number is typed as the shop writes it ("1.234,56"); what is none is
    // asked again, never sent as 0.
    if (Tipo == QLatin1Char('N') && !resposta.trimmed().isEmpty() && !DecimalDoTexto(resposta)) {
      RegistrarLog(QStringLiteral("Resposta sem número recusada: ") + Titulo);
      d.DoExibeMsg(opmOK, QStringLiteral("[") + resposta.trimmed() +
                              QStringLiteral("] não é um número.\r\nDigite novamente."));
      continue;
    }
    return resposta;
  }
}

// Plays the service's question and answer steps until it sends something other than a collection
// step with return code 0. That last message stays in recebido_ for the caller.
void TKvTEFDVeSPague::tratarColeta() {
  TKvTEFD& d = Dono();
  const int sequenciaPrincipal = enviado_.Sequencial();
  QStringList respostas;
  bool confirmacaoPerguntada = false;
  // The steps overwrite enviado_ with the collection's own numbers. On leaving, also by exception,
  // Reiniciar ends the collection mode first, so that the main number is restored under the
  // ordinary name and the next command counts on from it.
  struct Restaura {
    TKvTEFDVeSPagueCmd& e;
    int s;
    ~Restaura() {
      e.Reiniciar();
      e.DefineSequencial(s);
    }
  } restaura{enviado_, sequenciaPrincipal};
  // Builds the question from what was already answered, looking it up by step number: 3 for the
  // date, 5 for the sale's amount, 7 for the amount to cancel and 4 for the document. A step not
  // answered shows as blank.
  auto perguntaCancelamento = [&](bool comValorACancelar) {
    QString t = QStringLiteral("Data da Venda: ") + respostaDaColetaVeSPague(respostas, 3) + QStringLiteral("\r\n") +
                QStringLiteral("Valor da Venda: ") + respostaDaColetaVeSPague(respostas, 5) + QStringLiteral("\r\n");
    if (comValorACancelar)
      t += QStringLiteral("Valor a Cancelar: ") + respostaDaColetaVeSPague(respostas, 7) + QStringLiteral("\r\n");
    t += QStringLiteral("Docto: ") + respostaDaColetaVeSPague(respostas, 4) + QStringLiteral("\r\n\r\n") +
         QStringLiteral("Confirma o cancelamento desta transação?");
    return d.DoExibeMsg(opmYesNo, t) == RespostaSimTef;
  };
  while (recebido_.EmColeta() && recebido_.Retorno() == 0) {
    QString msg = recebido_.LerTexto(QStringLiteral("automacao_coleta_mensagem"));
    const QString mascara = recebido_.LerTexto(QStringLiteral("automacao_coleta_mascara"));
    const QString tipoTexto = recebido_.LerTexto(QStringLiteral("automacao_coleta_tipo"));
    // A missing type becomes a blank, and a step with neither type nor options is just a message
    // to show.
    const QChar tipo = tipoTexto.isEmpty() ? QLatin1Char(' ') : tipoTexto.at(0);
    const QStringList opcoes = recebido_.LerLista(QStringLiteral("automacao_coleta_opcao"));
    const QStringList memo = linhasDoTextoVeSPague(recebido_.LerTexto(QStringLiteral("automacao_coleta_video_mensagem")));
    QString resposta;
    bool parar = false;

    // One of two places that ask for the confirmation of a cancellation, the other being after the
    // amount was typed. The shared flag keeps the operator from being asked twice.
    if (ehCancelamento_ && msg.contains(QStringLiteral("SOLICITANDO"), Qt::CaseInsensitive) && !confirmacaoPerguntada) {
      confirmacaoPerguntada = true;
      if (!perguntaCancelamento(false)) {
        // With the text cleared, the service's message is no longer displayed for a cancellation
        // the operator has just declined.
        msg.clear();
        parar = true;
      } else {
        // Stays off until the report has been handled: ProcessarResposta turns it on again when it
        // leaves.
        GuardarCopia = false;
      }
    }

    if (opcoes.isEmpty() && tipo == QLatin1Char(' ')) {
      if (!msg.isEmpty()) d.DoExibeMsg(opmExibirMsgOperador, msg);
    } else if (opcoes.isEmpty()) {
      bool digitado = false;
      resposta = perguntaCampo(msg, mascara, tipo, digitado);
      parar = !digitado;
    } else if (opcoes.size() == 1) {
      // A single option leaves nothing to choose, so it is sent back without asking.
      resposta = opcoes.first();
    } else if (opcoes.size() == 2 && opcoes[0] == QLatin1String("Sim") && opcoes[1] == QStringLiteral("Não")) {
      // Closing the question without Sim or Não (7) is neither answer: the collection is stopped
      // rather than taken as a "Não".
      const int r = d.DoExibeMsg(opmYesNo, msg);
      if (r == RespostaSimTef) resposta = QStringLiteral("Sim");
      else if (r == 7) resposta = QStringLiteral("Não");
      else parar = true;
    } else {
      // Starts at -1, so a menu closed without a choice stops the collection; an index beyond the
      // list does the same.
      int item = -1;
      d.BloquearMouseTeclado(false);
      OnExibeMenu(msg, opcoes, memo, item);
      d.BloquearMouseTeclado(true);
      if (item < 0 || item >= opcoes.size()) parar = true;
      else resposta = opcoes[item];
    }

    // The answer carries the number of the question it belongs to, not a new one. Mode comes
    // before number here, as DefineSequencial picks the field name by it.
    const int passo = recebido_.Sequencial();
    enviado_.Reiniciar();
    enviado_.DefineEmColeta(true);
    enviado_.DefineSequencial(passo);
    if (!resposta.isEmpty()) {
      if (tipo == QLatin1Char('N')) {
        // Typed as the shop writes numbers, checked when it was typed.
        enviado_.GravarValor(QStringLiteral("automacao_coleta_informacao"), DecimalDoTexto(resposta).value_or(0));
      } else {
        enviado_.GravarTexto(QStringLiteral("automacao_coleta_informacao"), resposta);
      }
      // Keeps the text as typed, so the confirmation question shows the amount the way the
      // operator entered it.
      respostas << QStringLiteral("%1=%2").arg(passo).arg(resposta);
    }

    // Stands after the answer was recorded, because the question shows the amount to cancel, which
    // may be the very step just answered.
    if (ehCancelamento_ && msg.toUpper() == QLatin1String("VALOR CANCELAMENTO") && !confirmacaoPerguntada) {
      confirmacaoPerguntada = true;
      if (!perguntaCancelamento(true)) parar = true;
      else GuardarCopia = false;
    }

    // 9 stops the collection and 0 goes on. Stopping is sent like any answer, and the loop ends by
    // what the service replies.
    enviado_.DefineRetorno(parar ? 9 : 0);
    transmitirEReceber();
  }
}

// Closes an earlier transaction, with Retorno 0 to confirm and 9 to undo. "ADMINISTRACAO
// CANCELAR|12" is split into the name and 12; without a "|" or with something that is not a number
// after it, the sequence is 0.
void TKvTEFDVeSPague::enviaFinalizacao(const QString& Finalizacao, int Retorno) {
  const int barra = int(Finalizacao.indexOf(QLatin1Char('|')));
  const QString transacao = barra < 0 ? Finalizacao : Finalizacao.left(barra);
  bool ok = false;
  int seq = barra < 0 ? 0 : Finalizacao.mid(barra + 1).trimmed().toInt(&ok);
  if (!ok) seq = 0;
  enviado_.NovoComando(QStringLiteral("executar"));
  enviado_.GravarTexto(QStringLiteral("transacao"), transacao);
  enviado_.DefineRetorno(Retorno);
  // Must follow NovoComando, which has just given the command a fresh number; the service has to
  // receive the one the transaction was made with.
  enviado_.DefineSequencial(seq);
  transmitirEReceber();
}

// Ends the exchange: completes a collection still open, closes the session and shows the service's
// last message. With Pendencia, a return code of 9 found before the closing raises, to report that
// the undoing starts over.
void TKvTEFDVeSPague::finalizaTroca(bool Pendencia) {
  if (recebido_.Retorno() == 0 && recebido_.EmColeta()) tratarColeta();
  // Return code and message are saved now, because finalizarSessao replaces recebido_.
  const int retornoAnterior = recebido_.Retorno();
  const QString texto = recebido_.Mensagem();
  // "finalizar" until the service answers 1; after a few refusals the operator
  // decides whether to go on.
  int falhas = 0;
  for (;;) {
    try {
      finalizarSessao();
      if (recebido_.Retorno() == 1) break;
    } catch (const EAbort&) {
      // An abort passes through untouched; other exceptions are logged and count as one more
      // failed attempt.
      throw;
    } catch (const std::exception& e) {
      RegistrarLog(Name + QStringLiteral(" FinalizarSessao: ") + QString::fromUtf8(e.what()));
    }
    // With TentativasFinalizar at 3 the operator is asked after failures 3, 6, 9 and so on. qMax
    // keeps a setting of 0 from becoming a division by zero.
    if (++falhas % qMax(1, TentativasFinalizar) != 0) continue;
    if (Dono().PerguntaTentarNovamente(QStringLiteral("O V&SPague não confirmou o fim da sessão.\r\n") +
                                       QStringLiteral("Deseja tentar novamente ?")))
      continue;
    const QString aviso = QStringLiteral("A sessão com o V&SPague não foi finalizada.\r\n") +
                          QStringLiteral("Use a função administrativa do TEF (TEF administração) para acertá-la.");
    RegistrarLog(Name + QStringLiteral(" Sessão não finalizada após %1 tentativas").arg(falhas));
    GravaLog(QStringLiteral("TEF VESPAGUE"), aviso);
    Dono().DoExibeMsg(opmOK, aviso);
    // Giving up does not raise: the saved message is still shown and the caller carries on, as the
    // transaction itself has already had its answer.
    break;
  }
  if (!texto.isEmpty()) Dono().DoExibeMsg(opmOK, texto);
  if (Pendencia && retornoAnterior == 9)
    throw EKvTEFDErro(QStringLiteral("A operação de desfazimento será reiniciada."));
}

void TKvTEFDVeSPague::FinalizarRequisicao() { finalizaTroca(false); }

void TKvTEFDVeSPague::finalizarPendencia() { finalizaTroca(true); }

void TKvTEFDVeSPague::processaOuFinaliza() {
  // Req has no header when executarTransacao got a return code of 2 or above; there is then
  // nothing to process and just the session to end.
  if (Req.Cabecalho.isEmpty()) FinalizarRequisicao();
  else ProcessarResposta();
}

void TKvTEFDVeSPague::Inicializar() {
  if (Inicializado()) return;
  // Both events are called without a test in the collection steps and in ADM, so a missing one is
  // reported here, before any connection is made.
  if (!OnExibeMenu) throw EKvTEFDErro(QStringLiteral("Evento \"OnExibeMenu\" não programado"));
  if (!OnObtemCampo) throw EKvTEFDErro(QStringLiteral("Evento \"OnObtemCampo\" não programado"));
  int e = conectar();
  // The client program is started only when the connection was refused, automatic start is on and
  // both command and parameters are given. It then gets up to ten attempts, a second apart, and
  // another kind of error ends them early.
  if (e == kv::ErroTcpRecusada && Dono().AutoAtivarGP && !GPExeName.trimmed().isEmpty() &&
      !GPExeParams.trimmed().isEmpty()) {
    AtivarGP();
    for (int i = 0; i < 10 && e == kv::ErroTcpRecusada; ++i) {
      Dono().Pausa(1000);
      RegistrarLog(QStringLiteral("Tentativa de conexão ") + QString::number(i));
      desconectar();
      e = conectar();
    }
  }
  if (e != 0) throw EKvTEFDErro(erroTcp(QStringLiteral("Erro ao conectar no V&SPague"), e));
  RegistrarLog(Name + QStringLiteral(" Inicializado VeSPague"));
  iniciarSessao();
  TratarTransacoesPendentes(true);
  // Comes last: if opening the session or settling pending transactions raises, the client is not
  // marked as initialised and VerificarAtivo goes through the whole start again.
  defineInicializado(true);
}

void TKvTEFDVeSPague::DesInicializar() {
  desconectar();
  TKvTEFDClass::DesInicializar();
}

void TKvTEFDVeSPague::AtivarGP() {
  if (GPExeName.trimmed().isEmpty())
    throw EKvTEFDErro(QStringLiteral("Linha de comando de execuçao do V&SPague Cliente não definida"));
  if (GPExeParams.trimmed().isEmpty())
    throw EKvTEFDErro(QStringLiteral("Parametros de Execução para o V&SPague Cliente não informados\r\n") +
                      QStringLiteral("Informe o endereço e a porta do servidor V&SPague, separados por um espaço\r\n") +
                      QStringLiteral("Exemplo: 192.168.0.10 60906"));
  RegistrarLog(QStringLiteral("Ativando V&SPague Client: ") + GPExeName + QLatin1Char(' ') + GPExeParams);
  // The command with its arguments, never through a shell.
  const QStringList argumentos = GPExeParams.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
  if (!kv::IniciaProcesso(GPExeName.trimmed(), argumentos))
    throw EKvTEFDErro(QStringLiteral("Não foi possível iniciar o V&SPague Cliente:\r\n") + GPExeName);
  // Gives the started program two seconds before the first new connection attempt.
  Dono().Pausa(2000);
  Dono().RestaurarFocoAplicacao();
}

void TKvTEFDVeSPague::VerificarAtivo() {
  if (Inicializado()) TKvTEFDClass::VerificarAtivo();
  else Inicializar();
}

void TKvTEFDVeSPague::TratarTransacoesPendentes(bool) {
  // The value assumed when the state cannot be read. It is one of the letters tested below, so an
  // unreadable state leads to cancelling the pending transactions, not to confirming them.
  QChar e = QLatin1Char('O');
  try {
    e = Dono().EstadoECF();
  } catch (const EAbort&) {
    throw;
  } catch (...) {
  }
  if (QStringLiteral("NOPV").contains(e)) {
    if (!CopiasPendentes().isEmpty()) {
      Dono().DoExibeMsg(opmOK, QStringLiteral("Há pelo menos uma transação PENDENTE.\r\n") +
                                   QStringLiteral("Favor realizar o DESFAZIMENTO no menu Administrativo -> pedende.\r\n") +
                                   QStringLiteral("Cancelar o cupom fiscal!"));
      CancelarTransacoesPendentesClass();
    }
    return;
  }
  // Reached in the remaining states, where pending transactions are confirmed and printed again.
  ConfirmarEReimprimirPendentes();
}

void TKvTEFDVeSPague::ATV() {
  iniciarSessao();
  finalizarSessao();
}

bool TKvTEFDVeSPague::ADM() {
  // Empties both messages on every way out, so nothing of an administrative operation is left for
  // the next one to read.
  struct Esvazia {
    TKvTEFDVeSPague& c;
    ~Esvazia() {
      c.enviado_.Reiniciar();
      c.recebido_.Reiniciar();
    }
  } esvazia{*this};
  // A transaction set beforehand skips the menu; otherwise the service is asked for its list,
  // which comes in the field "mensagem".
  QString transacao = TransacaoADM.trimmed();
  if (transacao.isEmpty()) {
    iniciarSessao();
    enviado_.NovoComando(QStringLiteral("consultar"));
    transmitirEReceber();
    if (recebido_.Retorno() == 1) {
      QStringList itens;
      for (const QString& t : recebido_.LerLista(QStringLiteral("mensagem")))
        if (!QStringLiteral("Cartao|Cheque").contains(t.left(6))) itens << t;
      itens.sort();
      Dono().BloquearMouseTeclado(false);
      int item = -1;
      OnExibeMenu(QStringLiteral("Escolha a Transação"), itens, {}, item);
      if (item >= 0 && item < itens.size()) transacao = itens[item];
    }
  }
  // Leaving without a choice counts as success, and no transaction is sent.
  if (transacao.isEmpty()) return true;
  int r = executarTransacao(transacao, QStringLiteral("ADM"), {}, {}, Currency());
  if (r < 2) r = avaliarResposta();
  processaOuFinaliza();
  return r < 2;
}

// Return code 0 leads to the collection and the reading of the answer. After that a code above 1
// just ends the session, a refused answer is undone and gives false, and a good one is registered
// as a payment.
bool TKvTEFDVeSPague::CRT(Currency Valor, const QString& IndiceECF, const QString& DocumentoVinculado, int) {
  VerificarTransacaoPagamento(Valor);
  int r = executarTransacao(TransacaoCRT, QStringLiteral("CRT"), {}, DocumentoVinculado, Valor);
  if (r == 0) r = avaliarResposta();
  // Compared before DesfazRespostaRecusada is asked, since an answer approving another amount has
  // to be turned down there and not registered.
  if (r < 2) Resp->ConfereValorPedido(Valor);
  if (r > 1) FinalizarRequisicao();
  // An answer with a field that could not be read, or approving another amount than
  // the one asked, is refused and undone, not registered.
  else if (DesfazRespostaRecusada()) return false;
  else ProcessarRespostaPagamento(IndiceECF, Valor);
  return r < 2;
}

// Follows the same path as CRT with the cheque transaction. The unnamed parameters are not sent.
bool TKvTEFDVeSPague::CHQ(Currency Valor, const QString& IndiceECF, const QString& DocumentoVinculado, const QString&, QChar,
                          const QString&, const QDate&, const QString&, const QString&, const QString&, const QString&,
                          const QString&, const QString&, const QString&, const QString&) {
  VerificarTransacaoPagamento(Valor);
  int r = executarTransacao(TransacaoCHQ, QStringLiteral("CHQ"), {}, DocumentoVinculado, Valor);
  if (r == 0) r = avaliarResposta();
  if (r < 2) Resp->ConfereValorPedido(Valor);
  if (r > 1) FinalizarRequisicao();
  // An answer with a field that could not be read, or approving another amount than
  // the one asked, is refused and undone, not registered.
  else if (DesfazRespostaRecusada()) return false;
  else ProcessarRespostaPagamento(IndiceECF, Valor);
  return r < 2;
}

void TKvTEFDVeSPague::CNF(const QString&, const QString&, const QString& Finalizacao, const QString&) {
  // Return code 0 confirms. Without a closing key there is nothing to confirm, and just the
  // session is ended.
  if (!Finalizacao.isEmpty()) enviaFinalizacao(Finalizacao, 0);
  FinalizarRequisicao();
}

void TKvTEFDVeSPague::NCN(const QString&, const QString& NSU, const QString& Finalizacao, Currency Valor,
                          const QString&) {
  if (Finalizacao.isEmpty()) {
    FinalizarRequisicao();
    return;
  }
  try {
    // Return code 9 undoes the transaction that the key names.
    enviaFinalizacao(Finalizacao, 9);
    FinalizarRequisicao();
  } catch (const EAbort&) {
    throw;
  } catch (const std::exception&) {
    // The service no longer knows the transaction: it is treated as a pending one.
    if (recebido_.Retorno() != 5) throw;
    tratarPendencia(NSU, Valor);
  }
}

namespace {
QString linhaNsuVeSPague(const QString& NSU) {
  // An empty NSU gives an empty text, which executarTransacao leaves out, so no empty field is
  // sent.
  return NSU.trimmed().isEmpty() ? QString() : QStringLiteral("transacao_nsu=\"") + NSU.trimmed() + QLatin1Char('"');
}
}  // namespace

bool TKvTEFDVeSPague::CNC(const QString&, const QString& NSU, const QDateTime&, Currency Valor, const QString&) {
  int r = executarTransacao(TransacaoCNC, QStringLiteral("CNC"), linhaNsuVeSPague(NSU), {}, Valor);
  if (r == 0) r = avaliarResposta();
  processaOuFinaliza();
  return r < 2;
}

// The copy of a confirmed transaction is cancelled through the service, not through
// exchange files.
bool TKvTEFDVeSPague::CNCAtual() {
  // CNC takes its arguments by reference and executarTransacao empties Resp on the way; the copy
  // keeps the values alive until the call is over.
  const auto r = Resp->Copia();
  return CNC(r->Rede, r->NSU, r->DataHoraComprovante, r->Valor, r->CodigoAutorizacao);
}

void TKvTEFDVeSPague::tratarPendencia(const QString& NSU, Currency Valor) {
  // Set ahead of executarTransacao, which writes the option into the command.
  if (TemPendencias) TransacaoOpcao = QStringLiteral("Confirmar");
  const int r = executarTransacao(TransacaoPendente, QStringLiteral("ADM"), linhaNsuVeSPague(NSU), {}, Valor);
  if (r == 0) avaliarResposta();
  if (TemPendencias) {
    // Cleared before the call below, which can raise; otherwise the flag would still be set for
    // the next transaction handled here.
    TemPendencias = false;
    finalizarPendencia();
  } else {
    processaOuFinaliza();
  }
}

// Handles the answer of an operation that is not a payment: the copy is put in the pending list,
// confirmed first if it is a cancellation, and then printed. Without receipt lines it just shows
// the text and ends the session.
void TKvTEFDVeSPague::ProcessarResposta() {
  VerificarRequisicaoIniciada();
  RegistrarLog(Name + QStringLiteral(" ProcessarResposta: ") + Req.Cabecalho);
  TKvTEFD& d = Dono();
  d.DefineEstadoResp(respProcessando);
  if (Resp->QuantidadeLinhas <= 0) {
    if (!Resp->TextoOperador.trimmed().isEmpty()) d.DoExibeMsg(opmOK, Resp->TextoOperador);
    FinalizarRequisicao();
    return;
  }
  // The list is emptied when the method is left, after the event at the end has received it still
  // filled, and also when printing raises.
  struct Esvazia {
    TKvTEFD& d;
    ~Esvazia() { d.RespostasPendentes.clear(); }
  } esvazia{d};
  d.RespostasPendentes.push_back(Resp->Copia());
  if (ehCancelamento_) d.CNF(Resp->Rede, Resp->NSU, Resp->Finalizacao, Resp->DocumentoVinculado);
  // Turns copying on again whatever happens in printing, as tratarColeta may have turned it off
  // for a cancellation.
  struct Guarda {
    bool& g;
    ~Guarda() { g = true; }
  } guarda{GuardarCopia};
  ImprimirRelatorio();
  if (d.OnDepoisConfirmarTransacoes) d.OnDepoisConfirmarTransacoes(d.RespostasPendentes);
}

bool TKvTEFDVeSPague::ProcessarRespostaPagamento(const QString& IndiceECF, Currency Valor) {
  TKvTEFD& d = Dono();
  // Set before CopiarResposta and before the copy for the pending list, so that both carry the
  // index.
  Resp->DefineIndiceECF(IndiceECF);
  CopiarResposta();
  Resp->ViaClienteReduzida = d.ImprimirViaClienteReduzida;
  auto& pend = d.RespostasPendentes;
  pend.push_back(Resp->Copia());
  // Points at the copy in the list, not at Resp, so what PagamentoNoCupom changes stays with the
  // pending transaction.
  TKvTEFDResp* copia = pend.back().get();
  if (d.AutoEfetuarPagamento() &&
      !d.PagamentoNoCupom(IndiceECF, Valor, *copia,
                          QStringLiteral("Impressora não responde\r\nDeseja imprimir novamente ?"))) {
    // A payment that could not be registered on the receipt cancels the pending transactions, not
    // just this one.
    d.CancelarTransacoesPendentes();
    return false;
  }
  // Closes and prints once nothing is left to pay: with a sale of 100,00 and a first card of 60,00
  // the balance is 40,00 and the method just returns; a second card of 40,00 brings it to 0.
  if (CentavosTef(pend.SaldoRestante()) <= 0 && d.AutoFinalizarCupom()) {
    d.FinalizarCupom(false);
    d.ImprimirTransacoesPendentes();
  }
  return true;
}

// Reads this client's settings from the group that bears its name. A blank or missing text keeps
// the value already set, and without such a client nothing is read.
void AplicaConfiguracaoVeSPague(TKvTEFD& Tef, QSettings& Ini) {
  auto* c = Tef.ClienteComo<TKvTEFDVeSPague>(gpVeSPague);
  if (!c) return;
  Ini.beginGroup(c->Name);
  for (auto [chave, campo] : {std::pair{"GPExeParams", &c->GPExeParams}, std::pair{"EnderecoIP", &c->EnderecoIP},
                              std::pair{"Porta", &c->Porta}, std::pair{"Aplicacao", &c->Aplicacao},
                              std::pair{"AplicacaoVersao", &c->AplicacaoVersao}}) {
    const QString v = Ini.value(QLatin1String(chave)).toString().trimmed();
    if (!v.isEmpty()) *campo = v;
  }
  const int t = Ini.value(QStringLiteral("TimeOut")).toInt();
  // The group is closed before DefineTimeOut, which raises for values from 1 to 99, so the
  // exception does not leave the caller's settings inside it. A missing or non-numeric value reads
  // as 0 and keeps the present limit.
  Ini.endGroup();
  if (t > 0) c->DefineTimeOut(t);
}
