/*
 * Runs card and cheque operations as a dialogue with a library that dictates each step. An
 * operation method fills CamposAdicionais with answers known beforehand, then
 * executaFuncaoCliSiTef starts the function and ContinuarRequisicao obeys the library's commands
 * until it reports an end, collecting the received fields in Resp. Payments (CRT, CHQ) then become
 * pending responses of the sale, closed later through CNF or NCN; the other operations are printed
 * and dropped at once by ProcessarResposta. Inicializar has to succeed first, and the flags raised
 * during a dialogue stay in force afterwards, because FinalizaTransacaoSiTefInterativo reads them.
 */
#include "tef/KvTEFDCliSiTef.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <cmath>

#include "common/core/NumeroDigitado.h"
#include "tef/KvTEFD.h"

namespace {

// What stands in a log line in place of a value the operator typed.
const QString mascaraDigitadoCliSiTef = QStringLiteral("******");
// Includes the closing zero byte, so at most 20000 bytes of an answer are sent.
constexpr int tamanhoBufferCliSiTef = 20001;

EKvTEFDErro eventoNaoProgramadoCliSiTef(const char* Evento) {
  return EKvTEFDErro(QStringLiteral("Evento \"%1\" não programado").arg(QLatin1String(Evento)));
}

// Fields that may come more than once in a transaction. GravarCampo numbers them from 1 instead of
// overwriting sequence 0.
bool campoRepetidoCliSiTef(int TipoCampo) {
  return TipoCampo == 141 || TipoCampo == 142 || (TipoCampo >= 600 && TipoCampo <= 607) ||
         (TipoCampo >= 611 && TipoCampo <= 624);
}

// A library message with "@" and "/n" as line breaks.
QString formatadoCliSiTef(const QString& Mensagem) {
  QString m = Mensagem;
  m.replace(QLatin1Char('@'), QStringLiteral("\r\n"));
  // These are the two characters slash and n as they come in the text, not an escape sequence.
  m.replace(QStringLiteral("/n"), QStringLiteral("\r\n"));
  return m;
}

// Keeps the digits alone, so "12.345-6" gives "123456".
QString digitosCliSiTef(const QString& Texto) {
  QString r;
  for (QChar c : Texto.trimmed())
    if (c.isDigit()) r += c;
  return r;
}

// The value of a name=value line of a list ("" when absent).
int indiceNomeCliSiTef(const QStringList& Linhas, const QString& Nome) {
  for (int i = 0; i < Linhas.size(); ++i) {
    const int p = Linhas[i].indexOf(QLatin1Char('='));
    // Names match without regard to case, a line without "=" is skipped, and the first match wins.
    if (p >= 0 && Linhas[i].left(p).compare(Nome, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}
QString valorNomeCliSiTef(const QStringList& Linhas, const QString& Nome) {
  const int i = indiceNomeCliSiTef(Linhas, Nome);
  // Cuts at the first "=", so a value may itself contain that sign. An absent name and an empty
  // value look the same to the caller.
  return i < 0 ? QString() : Linhas[i].mid(Linhas[i].indexOf(QLatin1Char('=')) + 1);
}
// Replaces the line where it stands or appends a new one, so setting a name twice leaves one line,
// holding the last value.
void defineNomeCliSiTef(QStringList& Linhas, const QString& Nome, const QString& Valor) {
  const int i = indiceNomeCliSiTef(Linhas, Nome);
  const QString linha = Nome + QLatin1Char('=') + Valor;
  if (i < 0) Linhas << linha;
  else Linhas[i] = linha;
}

}  // namespace

// Resp is created here because the methods below use it without testing for null. Inside a
// constructor the call resolves to this class's own CriarResposta.
TKvTEFDCliSiTef::TKvTEFDCliSiTef(TKvTEFD* Dono) : TKvTEFDClass(Dono, gpCliSiTef, QStringLiteral("CliSiTef")) {
  Resp = CriarResposta();
}

TKvTEFDCliSiTef::~TKvTEFDCliSiTef() = default;

std::unique_ptr<TKvTEFDResp> TKvTEFDCliSiTef::CriarResposta() const {
  auto r = std::make_unique<TKvTEFDRespCliSiTef>();
  r->TipoGP = gpCliSiTef;
  return r;
}

// Without a document set by the program, the time of day serves as one: 14:05:09 gives "140509".
QString TKvTEFDCliSiTef::DocumentoFiscal() const {
  if (!documentoFiscal_.isEmpty()) return documentoFiscal_;
  return Dono().Agora().toString(QStringLiteral("HHmmss"));
}

// A moment set by the program wins over the clock; FinalizaTransacaoSiTefInterativo clears it
// after use, so it does not carry over to later sales.
QDateTime TKvTEFDCliSiTef::DataHoraFiscal() const {
  return dataHoraFiscal_.isValid() ? dataHoraFiscal_ : Dono().Agora();
}

// All three conditions must hold. The answer affects both the configuration parameters and the
// restrictions of CRT and CHQ.
bool TKvTEFDCliSiTef::UsaTratamentoCielo() const {
  const TKvTEFD& d = Dono();
  return !d.Identificacao.SoftwareHouse.isEmpty() && bool(d.OnComandaECFSubtotaliza) && !d.AutoEfetuarPagamento();
}

// Works on whole cents with the sign set apart: 1234567 cents become "12.345,67" and -5 cents
// become "-0,05". Keeping the sign in the number would lose it when -5 is divided by 100, and
// would group "-123" as "-.123".
QString TKvTEFDCliSiTef::FormataValor(Currency Valor) {
  const qint64 c = CentavosTef(Valor);
  const qint64 a = c < 0 ? -c : c;
  QString inteiro = QString::number(a / 100);
  // Inserts from the right, so the positions still to be visited do not shift. Stopping above 0
  // keeps "123" from getting a leading dot.
  for (int i = inteiro.size() - 3; i > 0; i -= 3) inteiro.insert(i, QLatin1Char('.'));
  return (c < 0 ? QStringLiteral("-") : QString()) + inteiro + QLatin1Char(',') +
         QString::number(a % 100).rightJustified(2, QLatin1Char('0'));
}

// Invalid text reads as zero here. A caller that must tell zero from no value uses ValorDigitado,
// as the dialogue does.
Currency TKvTEFDCliSiTef::LeValorDigitado(const QString& Texto) { return ValorDigitado(Texto).value_or(Currency()); }

std::optional<Currency> TKvTEFDCliSiTef::ValorDigitado(const QString& Texto) {
  // The shop's way, as every amount field of the system: "." groups thousands,
  // "," marks the cents; anything else (a blank, "12.5", three decimals) is none.
  const NumeroDigitado n = LeNumeroDigitado(Texto.trimmed());
  if (!n.Valido) return std::nullopt;
  return Currency(n.Valor);
}

// Builds the cheque answer in one of two forms: "1:" with the CMC7 line as given, which makes the
// other arguments irrelevant, or "0:" with 29 digits in fixed positions (3+3+4+1+10+1+6+1).
QString TKvTEFDCliSiTef::CampoCheque517(const QString& CMC7, const QString& Compensacao, const QString& Banco,
                                        const QString& Agencia, const QString& AgenciaDigito, const QString& Conta,
                                        const QString& ContaDigito, const QString& NumeroCheque,
                                        const QString& ChequeDigito) {
  if (!CMC7.isEmpty()) return QStringLiteral("1:") + CMC7;
  auto campo = [](const QString& v, int largura) {
    const QString d = digitosCliSiTef(v);
    // The fixed width keeps later fields in position: account "98765-4" becomes "0000987654", an
    // empty field becomes zeros, and a longer one keeps its leftmost digits.
    return d.size() > largura ? d.left(largura) : d.rightJustified(largura, QLatin1Char('0'));
  };
  return QStringLiteral("0:") + campo(Compensacao, 3) + campo(Banco, 3) + campo(Agencia, 4) + campo(AgenciaDigito, 1) +
         campo(Conta, 10) + campo(ContaDigito, 1) + campo(NumeroCheque, 6) + campo(ChequeDigito, 1);
}

// ---------------------------------------------------------------- start and end

QString TKvTEFDCliSiTef::ParametrosConfiguracao() {
  // Writes into the member list itself, so the call may be repeated: the port line is replaced,
  // not doubled. A port of zero or less leaves a line supplied by the program as it is.
  if (PortaPinPad > 0) defineNomeCliSiTef(ParametrosAdicionais, QStringLiteral("PortaPinPad"), QString::number(PortaPinPad));
  if (valorNomeCliSiTef(ParametrosAdicionais, QStringLiteral("VersaoAutomacaoCielo")).isEmpty() && UsaTratamentoCielo()) {
    // The name takes exactly eight characters, cut or padded with blanks, so "ABC" gives "ABC",
    // five blanks and "10".
    QString sh = Dono().Identificacao.SoftwareHouse.left(8).leftJustified(8, QLatin1Char(' '));
    ParametrosAdicionais << QStringLiteral("VersaoAutomacaoCielo=") + sh + QStringLiteral("10");
  }
  // Joining with line breaks first lets an entry that itself holds several lines be split too. Two
  // entries a=1 and b=2 give "[a=1;b=2]", and an empty list gives "[]".
  QString p = QLatin1Char('[') + ParametrosAdicionais.join(QStringLiteral("\r\n")).trimmed().replace(QStringLiteral("\r\n"), QStringLiteral(";")) +
              QLatin1Char(']');
  // The two CNPJ numbers go together; with one of them missing the whole block is left out.
  if (!CNPJEstabelecimento.isEmpty() && !CNPJSoftwareHouse.isEmpty())
    p += QStringLiteral("[ParmsClient=1=") + CNPJEstabelecimento + QStringLiteral(";2=") + CNPJSoftwareHouse +
         QLatin1Char(']');
  return p;
}

// A second call after success does nothing. The client is marked initialised only at the very end,
// so a call that throws can be repeated and goes through all the steps again.
void TKvTEFDCliSiTef::Inicializar() {
  if (Inicializado()) return;
  // Checked before the library is touched, because the dialogue cannot answer a menu or a field
  // request without these two events.
  if (!OnExibeMenu) throw eventoNaoProgramadoCliSiTef("OnExibeMenu");
  if (!OnObtemCampo) throw eventoNaoProgramadoCliSiTef("OnObtemCampo");
  api_.DefineInicializada(true);
  const QString parametros = ParametrosConfiguracao();
  RegistrarLog(QStringLiteral("*** ConfiguraIntSiTefInterativoEx. EnderecoIP: ") + EnderecoIP +
               QStringLiteral(" CodigoLoja: ") + CodigoLoja + QStringLiteral(" NumeroTerminal: ") + NumeroTerminal +
               QStringLiteral(" Resultado: 0") + QStringLiteral(" ParametrosAdicionais: ") + parametros);
  const int r = api_.ConfiguraIntSiTefInterativoEx(EnderecoIP, CodigoLoja, NumeroTerminal, 0, parametros);
  const QString erro = TKvTEFCliSiTefAPI::MensagemErroConfiguracao(r);
  if (!erro.isEmpty()) throw EKvTEFDErro(erro);
  RegistrarLog(Name + QStringLiteral(" Inicializado CliSiTEF"));
  // Comes after the configuration, since finalising a pending transaction needs a configured
  // library.
  TratarTransacoesPendentes(true);
  defineInicializado(true);
}

void TKvTEFDCliSiTef::DesInicializar() {
  api_.DefineInicializada(false);
  TKvTEFDClass::DesInicializar();
}

void TKvTEFDCliSiTef::AtivarGP() { throw EKvTEFDErro(QStringLiteral("CliSiTef não pode ser ativado localmente")); }

void TKvTEFDCliSiTef::VerificarAtivo() {}

// The flag is raised when a function starts or continues, and lowered by
// FinalizaTransacaoSiTefInterativo.
void TKvTEFDCliSiTef::VerificarRequisicaoIniciada() {
  if (!RequisicaoIniciada) throw EKvTEFDErro(QStringLiteral("Nenhuma Requisição Iniciada"));
}

// ---------------------------------------------------------------- the dialogue

int TKvTEFDCliSiTef::IniciarFuncaoSiTef(int Modalidade, const QString& Operacao, QString Restricoes_,
                                        QString Documento, Currency Valor) {
  if (!api_.Carregada()) throw EKvTEFDErro(QStringLiteral("CliSiTEF não inicializado"));
  if (Documento.isEmpty()) Documento = DocumentoFiscal();
  Req.Clear();
  Req.DefineCabecalho(Operacao);
  Req.DefineDocumentoVinculado(Documento);
  Req.DefineValor(Valor);
  // The flag is up only while ContinuarRequisicao runs, so this stops an event handler from
  // starting a second function inside the dialogue.
  if (RequisicaoEmAndamento) throw EKvTEFDErro(QStringLiteral("Requisição anterior não concluida"));
  // Added for CRT and CHQ only, and not twice when the caller already supplied it. The empty test
  // is needed because contains() is true for an empty text.
  if (!Restricoes_.contains(QStringLiteral("{TipoTratamento=4}")) && !Operacao.isEmpty() &&
      QStringLiteral("CRT,CHQ").contains(Operacao) && UsaTratamentoCielo())
    Restricoes_ += QStringLiteral("{TipoTratamento=4}");
  RequisicaoIniciada = true;
  const QDateTime momento = DataHoraFiscal();
  const QString data = momento.toString(QStringLiteral("yyyyMMdd"));
  const QString hora = momento.toString(QStringLiteral("HHmmss"));
  const QString valorTexto = FormataValor(Valor);
  // The list covers one transaction. Without this, a document number used again would count as
  // already finalised.
  DocumentosFinalizados.clear();
  RegistrarLog(QStringLiteral("*** IniciaFuncaoSiTefInterativo. Modalidade: ") + QString::number(Modalidade) +
               QStringLiteral(" Valor: ") + valorTexto + QStringLiteral(" Documento: ") + Documento +
               QStringLiteral(" Data: ") + data + QStringLiteral(" Hora: ") + hora + QStringLiteral(" Operador: ") +
               Operador + QStringLiteral(" Restricoes: ") + Restricoes_);
  const int r = api_.IniciaFuncaoSiTefInterativo(Modalidade, valorTexto, Documento, data, hora, Operador, Restricoes_);
  // Cleared whatever the start returned, so fields of the previous transaction cannot mix with
  // this one. A failed start leaves only the 899 lines below.
  Resp->Limpar();
  ++UltimoID;
  if (Documento.isEmpty()) Documento = QString::number(UltimoID);
  // These 899 lines are written by the client, not received from the library: operation, running
  // number, document and amount in cents, so 10,50 is kept as "1050".
  Resp->Conteudo.GravaInformacao(899, 100, Operacao);
  Resp->Conteudo.GravaInformacao(899, 101, QString::number(UltimoID));
  Resp->Conteudo.GravaInformacao(899, 102, Documento);
  Resp->Conteudo.GravaInformacao(899, 103, QString::number(CentavosTef(Valor)));
  Resp->TipoGP = gpCliSiTef;
  return r;
}

void TKvTEFDCliSiTef::GravarCampo(int TipoCampo, const QString& Valor) {
  // A single field goes to sequence 0 and a later value replaces it. A repeated one takes the
  // first blank place from 1 on, so three values of field 600 land in 1, 2 and 3; once the search
  // reaches 999, that place is overwritten.
  int sequencia = 0;
  if (campoRepetidoCliSiTef(TipoCampo)) {
    sequencia = 1;
    while (sequencia < 999 && !Resp->Conteudo.LeInformacao(TipoCampo, sequencia).trimmed().isEmpty()) ++sequencia;
  }
  Resp->Conteudo.GravaInformacao(TipoCampo, sequencia, kvtef::Escapa(TKvTEFCliSiTefAPI::Oito(Valor)));
}

// Rebuilds the response text for the log, masking every field the operator typed in this dialogue.
// The response itself keeps the real values.
QString TKvTEFDCliSiTef::conteudoParaLog() const {
  QStringList linhas;
  for (const QString& t : Resp->Conteudo.Linhas()) {
    TKvTEFLinha l;
    l.DefineLinha(t);
    linhas << (camposDigitados_.contains(l.Identificacao)
                   ? FormatarChaveTef(l.Identificacao, l.Sequencia) + QStringLiteral(" = ") + mascaraDigitadoCliSiTef
                   : t);
  }
  return linhas.join(QStringLiteral("\r\n"));
}

// Each turn sends the last answer and a continuation code, then carries out the command that comes
// back. 10000 means another turn; any other result ends the loop and is returned, with 0 read as
// success by executaFuncaoCliSiTef.
int TKvTEFDCliSiTef::ContinuarRequisicao() {
  TKvTEFD& dono = Dono();
  RequisicaoIniciada = true;
  // These two flags are raised by fields received below and outlive the dialogue, as the
  // finalisation depends on them.
  TransacaoSemConfirmacao = false;
  ReimpressaoSolicitada = false;
  // Only the name is forgotten; a file left by an earlier dialogue is not deleted here.
  ArqBackupDialogo.clear();
  RequisicaoEmAndamento = true;
  camposDigitados_.clear();
  dono.BloquearMouseTeclado(true);

  int resultado = 10000;
  // What the library is told next: 0 goes on, 1 goes back, -1 gives up.
  int continua = 0;
  QString resposta, titulo;
  // These live across turns. Once interromper is true, later turns keep sending -1 until another
  // wait asks again or question 5013 withdraws it.
  bool interromper = false, campo107 = false, finalizarSemConfirmar = false;
  // The buffer sent back holds what the operator typed: the log shows its field only.
  int campoDigitado = 0;
  QByteArray buffer;

  // Closing steps shared by the normal and the failing exit: they give back mouse and keyboard,
  // turn the collected lines into the response's properties and allow the next request.
  auto fim = [&] {
    // The backup matters only while the dialogue runs. An approved payment gets a fresh copy in
    // ProcessarRespostaPagamento.
    if (!ArqBackupDialogo.isEmpty() && QFileInfo::exists(ArqBackupDialogo)) QFile::remove(ArqBackupDialogo);
    if (finalizarSemConfirmar) {
      TKvTEFDClass* atual = dono.GPAtual();
      FinalizaTransacaoSiTefInterativo(false, (atual ? atual : this)->Resp->DocumentoVinculado, QString());
    }
    dono.BloquearMouseTeclado(false);
    if (LogDebug) RegistrarLog(conteudoParaLog());
    Resp->LerConteudo();
    RequisicaoEmAndamento = false;
  };

  // Gets one answer from the operator, with mouse and keyboard released just for the event. If the
  // event throws, fim releases them again.
  auto captura = [&](int tipoCampo, int minimo, int maximo, TKvTEFDCliSiTefOperacaoCampo operacao,
                     const QString& mensagem, bool& digitado, bool& voltar, bool grava) {
    if (!OnObtemCampo) throw eventoNaoProgramadoCliSiTef("OnObtemCampo");
    dono.BloquearMouseTeclado(false);
    // The value offered may come from CamposAdicionais. It is put back after a refused answer, so
    // the operator starts again from the same proposal.
    const QString oferecido = resposta;
    for (;;) {
      OnObtemCampo(mensagem, minimo, maximo, tipoCampo, operacao, resposta, digitado, voltar);
      // Only amounts are checked, and only when something was really entered; giving up or going
      // back leaves the loop unchecked.
      if (operacao != TKvTEFDCliSiTefOperacaoCampo::tcDouble || !digitado || voltar) break;
      // A value is typed as the shop writes it; what is none ("," alone, a blank)
      // is asked again, never sent to the network as 0,00.
      if (const std::optional<Currency> v = ValorDigitado(resposta)) {
        // Sent in the library's notation whatever way it was typed: an amount of 1500 goes out as
        // "1.500,00".
        resposta = FormataValor(*v);
        break;
      }
      RegistrarLog(QStringLiteral("Resposta sem valor recusada: ") + mensagem);
      dono.DoExibeMsg(opmOK, QStringLiteral("[") + resposta.trimmed() + QStringLiteral("] não é um valor.\r\nDigite novamente."));
      resposta = oferecido;
    }
    // Zero means nothing was typed, so a request without a positive field number is marked -1 and
    // its answer is still masked in the log.
    campoDigitado = tipoCampo > 0 ? tipoCampo : -1;
    camposDigitados_.insert(tipoCampo);
    if (grava) GravarCampo(tipoCampo, resposta);
    dono.BloquearMouseTeclado(true);
  };

  try {
    do {
      RegistrarLog(QStringLiteral("ContinuaFuncaoSiTefInterativo, Chamando: Continua = ") + QString::number(continua) +
                   QStringLiteral(" Buffer = ") +
                   (campoDigitado != 0
                        ? mascaraDigitadoCliSiTef + QStringLiteral(" (campo digitado ") + QString::number(campoDigitado) +
                              QLatin1Char(')')
                        : resposta));
      // The library writes its reply into this same buffer, so it must have full size however
      // short the answer is. A 5-byte answer is followed by 19997 zero bytes, 20002 in all, one
      // more than the size announced.
      buffer = TKvTEFCliSiTefAPI::Oito(resposta).left(tamanhoBufferCliSiTef - 1);
      buffer.append(QByteArray(tamanhoBufferCliSiTef + 1 - buffer.size(), '\0'));
      int proximo = 0, tipoCampo = 0, minimo = 0, maximo = 0;
      resultado = api_.ContinuaFuncaoSiTefInterativo(proximo, tipoCampo, minimo, maximo, buffer,
                                                     tamanhoBufferCliSiTef, continua);
      // The code applies to a single turn and is worked out again at the bottom of the loop.
      continua = 0;
      // Going through constData() ends the text at the first zero byte instead of taking the whole
      // padded buffer. Blanks and control characters at its end are dropped next.
      QString mensagem = TKvTEFCliSiTefAPI::DeOito(QByteArray(buffer.constData()));
      while (!mensagem.isEmpty() && mensagem.back().unicode() <= 32) mensagem.chop(1);
      resposta.clear();
      campoDigitado = 0;
      bool voltar = false, digitado = true;
      // The library may send back a field the operator typed earlier, and that must not reach the
      // log in clear either.
      const bool mascarar = proximo == 0 && camposDigitados_.contains(tipoCampo);
      RegistrarLog(QStringLiteral("ContinuaFuncaoSiTefInterativo, Retornos: STS = ") + QString::number(resultado) +
                   QStringLiteral(" ProximoComando = ") + QString::number(proximo) + QStringLiteral(" TipoCampo = ") +
                   QString::number(tipoCampo) + QStringLiteral(" Buffer = ") +
                   (mascarar ? mascaraDigitadoCliSiTef : mensagem) + QStringLiteral(" Tam.Min = ") +
                   QString::number(minimo) + QStringLiteral(" Tam.Max = ") + QString::number(maximo));
      if (resultado == 10000) {
        // Looks up an answer prepared by the operation. After CHQ, a request for field 501 already
        // finds "0" or "1" here, offered for capture or sent back unless a command below replaces
        // it.
        if (tipoCampo > 0) resposta = valorNomeCliSiTef(CamposAdicionais, QString::number(tipoCampo));
        switch (proximo) {
          case 0:
            GravarCampo(tipoCampo, mensagem);
            switch (tipoCampo) {
              // From these fields on, a copy of the response is kept on disk, so a crash in
              // mid-dialogue leaves a record. Each new copy replaces the previous one.
              case 1: case 133: case 952: ArqBackupDialogo = CopiarResposta(); break;
              // Replaces the text stored just above. These are not repeated fields, so both writes
              // go to sequence 0.
              case 15: case 25: case 29: GravarCampo(tipoCampo, QStringLiteral("True")); break;
              // Makes FinalizaTransacaoSiTefInterativo return without calling the library.
              case 56: case 57: case 58: TransacaoSemConfirmacao = true; break;
              case 107: campo107 = true; break;
              // Makes the finalisation send the confirming code even when it was asked to undo.
              case 110: ReimpressaoSolicitada = true; break;
              default: break;
            }
            break;
          case 1:
            dono.DoExibeMsg(opmExibirMsgOperador, formatadoCliSiTef(mensagem), tipoCampo == 5005);
            break;
          case 2:
            dono.DoExibeMsg(opmExibirMsgCliente, formatadoCliSiTef(mensagem), tipoCampo == 5005);
            break;
          case 3:
            dono.DoExibeMsg(opmExibirMsgOperador, formatadoCliSiTef(mensagem), tipoCampo == 5005);
            dono.DoExibeMsg(opmExibirMsgCliente, formatadoCliSiTef(mensagem), tipoCampo == 5005);
            // Once field 107 has arrived, a message for both screens also counts as a wait the
            // operator can interrupt, handled like command 52.
            if (campo107) {
              interromper = false;
              if (dono.OnAguardaResp) dono.OnAguardaResp(QStringLiteral("52"), 0, interromper);
              if (interromper) finalizarSemConfirmar = true;
            }
            break;
          // The title stays for the menus that follow, until command 14 clears it.
          case 4: titulo = mensagem; break;
          case 11: dono.DoExibeMsg(opmRemoverMsgOperador, {}); break;
          case 12: dono.DoExibeMsg(opmRemoverMsgCliente, {}); break;
          case 13:
            dono.DoExibeMsg(opmRemoverMsgOperador, {});
            dono.DoExibeMsg(opmRemoverMsgCliente, {});
            break;
          case 14: titulo.clear(); break;
          case 20: {
            const int r = dono.DoExibeMsg(opmYesNo, mensagem.isEmpty() ? QStringLiteral("CONFIRMA ?") : mensagem);
            // The library expects "0" for yes; any other outcome of the question is sent as "1".
            resposta = r == RespostaSimTef ? QStringLiteral("0") : QStringLiteral("1");
            // Any answer but yes to this question withdraws an earlier interruption, so the
            // dialogue goes on with 0 instead of -1.
            if (tipoCampo == 5013 && resposta == QLatin1String("1")) interromper = false;
            break;
          }
          case 21: {
            // A list such as "1:A;2:B;" ends in a separator; the empty entry after it must not
            // appear as an option.
            QStringList opcoes = mensagem.split(QLatin1Char(';'));
            while (!opcoes.isEmpty() && opcoes.last().trimmed().isEmpty()) opcoes.removeLast();
            // Stays -1 when the event chooses nothing, which counts as giving up, as does an index
            // outside the list.
            int item = -1;
            if (!OnExibeMenu) throw eventoNaoProgramadoCliSiTef("OnExibeMenu");
            dono.BloquearMouseTeclado(false);
            OnExibeMenu(titulo, opcoes, item, voltar);
            dono.BloquearMouseTeclado(true);
            if (!voltar) {
              if (item >= 0 && item < opcoes.size()) {
                // The answer is the code before the colon, not the position: choosing "2:B" sends
                // "2".
                const int p = opcoes[item].indexOf(QLatin1Char(':'));
                resposta = p < 0 ? QString() : opcoes[item].left(p);
              } else {
                digitado = false;
              }
            }
            break;
          }
          case 22:
            dono.DoExibeMsg(opmOK, mensagem.isEmpty() ? QStringLiteral("PRESSIONE <ENTER>") : mensagem);
            break;
          case 23:
            // An interruption here only sends -1. Unlike command 52, it does not ask for the
            // transaction to be finalised unconfirmed.
            interromper = false;
            if (dono.OnAguardaResp) dono.OnAguardaResp(QStringLiteral("23"), 0, interromper);
            break;
          case 30:
            // Only this command stores the typed text in the response; the other captures just
            // return it to the library.
            captura(tipoCampo, minimo, maximo, TKvTEFDCliSiTefOperacaoCampo::tcString, mensagem, digitado, voltar, true);
            break;
          case 31:
            captura(tipoCampo, minimo, maximo, TKvTEFDCliSiTefOperacaoCampo::tcCMC7, mensagem, digitado, voltar, false);
            break;
          case 34:
            captura(tipoCampo, minimo, maximo, TKvTEFDCliSiTefOperacaoCampo::tcDouble, mensagem, digitado, voltar, false);
            break;
          case 35:
            captura(tipoCampo, minimo, maximo, TKvTEFDCliSiTefOperacaoCampo::tcBarCode, mensagem, digitado, voltar,
                    false);
            break;
          case 41:
            captura(tipoCampo, minimo, maximo, TKvTEFDCliSiTefOperacaoCampo::tcStringMask, mensagem, digitado, voltar,
                    false);
            break;
          case 50: dono.DoExibeQRCode(formatadoCliSiTef(mensagem)); break;
          case 51: dono.DoExibeQRCode(QString()); break;
          case 52:
            interromper = false;
            if (dono.OnAguardaResp) dono.OnAguardaResp(QStringLiteral("52"), 0, interromper);
            // Remembered until the dialogue ends, when fim finalises the transaction as not
            // confirmed.
            if (interromper) finalizarSemConfirmar = true;
            break;
          default: break;
        }
      } else {
        RegistrarLog(QStringLiteral("*** ContinuaFuncaoSiTefInterativo, Finalizando: STS = ") +
                     QString::number(resultado));
      }
      // Going back takes precedence over giving up when both apply.
      if (voltar) continua = 1;
      else if (!digitado || interromper) continua = -1;
      if ((voltar && resultado == 10000) || !digitado) {
        dono.DoExibeMsg(opmRemoverMsgOperador, {});
        dono.DoExibeMsg(opmRemoverMsgCliente, {});
      }
      // Going back to the menu sends an empty buffer.
      if (voltar) resposta.clear();
    } while (resultado == 10000);
  } catch (...) {
    // A second failure while closing is swallowed so that the caller receives the original one.
    try {
      fim();
    } catch (...) {
    }
    throw;
  }
  // Outside the try block, so a failure in the closing steps does not run them twice.
  fim();
  return resultado;
}

void TKvTEFDCliSiTef::TratarErroSiTef(int Resultado) {
  if (!ExibirErroRetorno) return;
  const QString m = TKvTEFCliSiTefAPI::MensagemErroRetorno(Resultado);
  if (!m.isEmpty()) Dono().DoExibeMsg(opmOK, m);
}

bool TKvTEFDCliSiTef::executaFuncaoCliSiTef(int Modalidade, const QString& Operacao, const QString& Restricoes_,
                                           const QString& Documento, Currency Valor) {
  // Errors of the start and of the dialogue end in the same place. A start that returns 0 at once
  // counts as success without any dialogue.
  int r = IniciarFuncaoSiTef(Modalidade, Operacao, Restricoes_, Documento, Valor);
  if (r == 10000) r = ContinuarRequisicao();
  if (r != 0) TratarErroSiTef(r);
  return r == 0;
}

// ---------------------------------------------------------------- responses

QString TKvTEFDCliSiTef::CopiarResposta() {
  // Keeps a single backup per dialogue. If the old file cannot be deleted, this throws before a
  // second copy is written.
  if (!ArqBackupDialogo.trimmed().isEmpty()) {
    if (QFileInfo::exists(ArqBackupDialogo) && !QFile::remove(ArqBackupDialogo))
      throw EKvTEFArquivo(QStringLiteral("Não foi possivel apagar o arquivo \"%1\" de backup!").arg(ArqBackupDialogo));
    ArqBackupDialogo.clear();
  }
  return TKvTEFDClass::CopiarResposta();
}

void TKvTEFDCliSiTef::ProcessarResposta() {
  RegistrarLog(Name + QStringLiteral(" ProcessarResposta: ") + Req.Cabecalho);
  Dono().DefineEstadoResp(respProcessando);
  if (Resp->QuantidadeLinhas <= 0) return;
  // Empties the pending list on every way out, exceptions included, so an administrative response
  // does not stay behind as a payment of the sale. It clears the whole list, not just the copy
  // added below.
  struct EsvaziaPendentesCliSiTef {
    TKvTEFD& d;
    ~EsvaziaPendentesCliSiTef() { d.RespostasPendentes.clear(); }
  } esvazia{Dono()};
  Dono().RespostasPendentes.push_back(Resp->Copia());
  ImprimirRelatorio();
  // Called while the list is still filled; the guard clears it only on return.
  if (Dono().OnDepoisConfirmarTransacoes) Dono().OnDepoisConfirmarTransacoes(Dono().RespostasPendentes);
}

bool TKvTEFDCliSiTef::ProcessarRespostaPagamento(const QString& IndiceECF, Currency Valor) {
  TKvTEFD& dono = Dono();
  // A field that could not be read (no number, or beyond its bounds): the payment
  // is refused with its reason and undone at the library, never taken nor left pending;
  // an approval of another amount than the one asked as well.
  Resp->ConfereValorPedido(Valor);
  if (DesfazRespostaRecusada()) return false;
  Resp->DefineIndiceECF(IndiceECF);
  // Written after the index is set, so the copy on disk carries it, and before the payment reaches
  // the coupon, so a failure there finds the record.
  CopiarResposta();
  if (TKvTEFDClass* atual = dono.GPAtual()) atual->Resp->ViaClienteReduzida = dono.ImprimirViaClienteReduzida;
  auto& pend = dono.RespostasPendentes;
  pend.push_back(Resp->Copia());
  // Points into the pending list and is valid only while that entry stays there.
  TKvTEFDResp* copia = pend.back().get();
  if (dono.AutoEfetuarPagamento()) {
    bool feito = false;
    try {
      feito = dono.PagamentoNoCupom(IndiceECF, Valor, *copia,
                                    QStringLiteral("Erro na impressão.\r\nDeseja tentar novamente ?"));
    } catch (...) {
      // Undoes every pending transaction, not only this one, before passing the error on.
      dono.CancelarTransacoesPendentes();
      throw;
    }
    if (!feito) dono.CancelarTransacoesPendentes();
  }
  // Compared in whole cents. With nothing left to pay, the coupon is closed first and the receipts
  // are printed afterwards.
  if (CentavosTef(pend.SaldoRestante()) <= 0 && dono.AutoFinalizarCupom()) {
    dono.FinalizarCupom(false);
    dono.ImprimirTransacoesPendentes();
  }
  return true;
}

// ---------------------------------------------------------------- operations

void TKvTEFDCliSiTef::ATV() {
  // Answers left by the previous operation would otherwise be offered to the library in this one.
  // The operations below clear the list for the same reason.
  CamposAdicionais.clear();
  if (executaFuncaoCliSiTef(OperacaoATV, QStringLiteral("ATV"), QString(), QString(), Currency()))
    ProcessarResposta();
}

bool TKvTEFDCliSiTef::ADM() {
  CamposAdicionais.clear();
  const bool ok = executaFuncaoCliSiTef(OperacaoADM, QStringLiteral("ADM"), Restricoes, QString(), Currency());
  if (ok) ProcessarResposta();
  return ok;
}

bool TKvTEFDCliSiTef::CRT(Currency Valor, const QString& IndiceECF, const QString& DocumentoVinculado, int) {
  // With a zero amount there is nothing to check against the sale.
  if (CentavosTef(Valor) != 0) VerificarTransacaoPagamento(Valor);
  CamposAdicionais.clear();
  // The restrictions set in the program replace this default entirely; they are not added to it.
  if (!executaFuncaoCliSiTef(OperacaoCRT, QStringLiteral("CRT"), Restricoes.isEmpty() ? QStringLiteral("[10]") : Restricoes,
                             DocumentoVinculado, Valor))
    return false;
  return ProcessarRespostaPagamento(IndiceECF, Valor);
}

bool TKvTEFDCliSiTef::CHQ(Currency Valor, const QString& IndiceECF, const QString& DocumentoVinculado,
                          const QString& CMC7, QChar TipoPessoa, const QString& DocumentoPessoa, const QDate& DataCheque,
                          const QString& Banco, const QString& Agencia, const QString& AgenciaDigito,
                          const QString& Conta, const QString& ContaDigito, const QString& NumeroCheque,
                          const QString& ChequeDigito, const QString& Compensacao) {
  // Unlike CRT, a cheque without a linked document is not checked against the sale.
  if (!DocumentoVinculado.isEmpty() && CentavosTef(Valor) != 0) VerificarTransacaoPagamento(Valor);
  CamposAdicionais.clear();
  // From here on the cheque's data is laid out as ready answers by field number. What is missing,
  // such as an invalid date, is left out, so a request for it starts with no proposal.
  defineNomeCliSiTef(CamposAdicionais, QStringLiteral("501"),
                     TipoPessoa == QLatin1Char('J') ? QStringLiteral("1") : QStringLiteral("0"));
  if (!DocumentoPessoa.isEmpty())
    defineNomeCliSiTef(CamposAdicionais, QStringLiteral("502"), digitosCliSiTef(DocumentoPessoa));
  if (DataCheque.isValid())
    defineNomeCliSiTef(CamposAdicionais, QStringLiteral("506"), DataCheque.toString(QStringLiteral("ddMMyyyy")));
  defineNomeCliSiTef(CamposAdicionais, QStringLiteral("517"),
                     CampoCheque517(CMC7, Compensacao, Banco, Agencia, AgenciaDigito, Conta, ContaDigito, NumeroCheque,
                                    ChequeDigito));
  if (!executaFuncaoCliSiTef(OperacaoCHQ, QStringLiteral("CHQ"),
                             Restricoes.isEmpty() ? QStringLiteral("[15;25]") : Restricoes, DocumentoVinculado, Valor))
    return false;
  return ProcessarRespostaPagamento(IndiceECF, Valor);
}

bool TKvTEFDCliSiTef::CNC(const QString&, const QString& NSU, const QDateTime& DataHoraTransacao, Currency Valor,
                          const QString&) {
  CamposAdicionais.clear();
  // The amount as the program's money text ("," as the decimal point), rounded to cents.
  const QString valor = TextoValorTef(Valor, QLatin1Char(','));
  // Both fields receive the same amount, whichever of the two the library asks for.
  defineNomeCliSiTef(CamposAdicionais, QStringLiteral("146"), valor);
  defineNomeCliSiTef(CamposAdicionais, QStringLiteral("147"), valor);
  defineNomeCliSiTef(CamposAdicionais, QStringLiteral("515"), DataHoraTransacao.date().toString(QStringLiteral("ddMMyyyy")));
  defineNomeCliSiTef(CamposAdicionais, QStringLiteral("516"), NSU);
  const bool ok = executaFuncaoCliSiTef(OperacaoCNC, QStringLiteral("CNC"),
                                        Restricoes.isEmpty() ? QStringLiteral("[10]") : Restricoes, QString(), Valor);
  if (ok) ProcessarResposta();
  return ok;
}

bool TKvTEFDCliSiTef::CNCAtual() {
  // A transaction already confirmed is cancelled through the library's own function.
  const auto r = Resp->Copia();
  // The values come from the copy because starting the cancellation clears Resp.
  return CNC(r->Rede, r->NSU, r->DataHoraComprovante, r->Valor, r->CodigoAutorizacao);
}

// Goes through ProcessarResposta, not the payment path, so nothing stays pending and the sale's
// balance is not checked.
bool TKvTEFDCliSiTef::PRE(Currency Valor, const QString&, int) {
  CamposAdicionais.clear();
  const bool ok = executaFuncaoCliSiTef(OperacaoPRE, QStringLiteral("PRE"), Restricoes, QString(), Valor);
  if (ok) ProcessarResposta();
  return ok;
}

void TKvTEFDCliSiTef::CNF(const QString&, const QString&, const QString& Finalizacao,
                          const QString& DocumentoVinculado) {
  // The document alone identifies the transaction to the library; network and NSU are not used.
  FinalizaTransacaoSiTefInterativo(true, DocumentoVinculado, Finalizacao);
}

void TKvTEFDCliSiTef::NCN(const QString&, const QString&, const QString& Finalizacao, Currency,
                          const QString& DocumentoVinculado) {
  FinalizaTransacaoSiTefInterativo(false, DocumentoVinculado, Finalizacao);
}

void TKvTEFDCliSiTef::FinalizaTransacaoSiTefInterativo(bool Confirma, const QString& Documento,
                                                       const QString& ParamAdic) {
  TKvTEFD& dono = Dono();
  CamposAdicionais.clear();
  RequisicaoIniciada = false;
  // Nothing to confirm or undo for such a transaction, so neither the library nor the operator
  // hears of it.
  if (TransacaoSemConfirmacao) return;
  // An empty document is never "already finalised".
  if (!Documento.isEmpty() && DocumentosFinalizados.contains(Documento)) return;
  // Noted before the library call, so a document is finalised once per transaction even if both
  // CNF and NCN arrive.
  DocumentosFinalizados += Documento + QLatin1Char('|');
  // The moment set by the program comes first and is then spent, next the receipt's own time if
  // less than three days old, and last the clock.
  QDateTime momento;
  if (dataHoraFiscal_.isValid()) {
    momento = dataHoraFiscal_;
    dataHoraFiscal_ = {};
  } else if (Resp->DataHoraComprovante.isValid() && Resp->DataHoraComprovante > dono.Agora().addDays(-3)) {
    momento = Resp->DataHoraComprovante;
  } else {
    momento = dono.Agora();
  }
  const QString data = momento.toString(QStringLiteral("yyyyMMdd"));
  const QString hora = momento.toString(QStringLiteral("HHmmss"));
  // With a reprint requested, the transaction is confirmed even through NCN, and the operator is
  // then told to reprint the coupon instead of being told it failed.
  const short codigo = (Confirma || ReimpressaoSolicitada) ? 1 : 0;
  RegistrarLog(QStringLiteral("*** FinalizaTransacaoSiTefInterativo. Confirma: ") +
               (codigo == 1 ? QStringLiteral("SIM") : QStringLiteral("NAO")) + QStringLiteral(" Documento: ") +
               Documento + QStringLiteral(" Data: ") + data + QStringLiteral(" Hora: ") + hora);
  api_.FinalizaFuncaoSiTefInterativo(codigo, Documento, data, hora, ParamAdic);
  if (Confirma) return;
  if (ReimpressaoSolicitada) {
    dono.DoExibeMsg(opmOK, QStringLiteral("Transação TEF efetuada.\r\nFavor reimprimir último Cupom.\r\n%1\r\n(Para "
                                          "Cielo utilizar os 6 últimos dígitos.)")
                               .arg(Resp->NSU));
    return;
  }
  // Assumed when the printer's state cannot be read, so the operator still gets the message. Any
  // other state adds the request to hold back the coupon.
  QChar estado = QLatin1Char('O');
  try {
    estado = dono.EstadoECF();
  } catch (...) {
  }
  dono.DoExibeMsg(opmOK, estado == QLatin1Char('O') ? QStringLiteral("Transação não efetuada.")
                                                    : QStringLiteral("Transação não efetuada.\r\nFavor reter o Cupom"));
}

bool TKvTEFDCliSiTef::CDP(const QString& EntidadeCliente, QString& Resposta) {
  // "F" asks for type 1, "J" for type 2 and anything else, an empty text included, for type 3.
  const int tipo = EntidadeCliente == QLatin1String("F") ? 1 : EntidadeCliente == QLatin1String("J") ? 2 : 3;
  api_.ObterDadoPinPad(tipo, ChaveAcessoPinPad, IdentificadorPinPad, Resposta);
  // Success is judged by the text received, not by a return code.
  return !Resposta.isEmpty();
}

void TKvTEFDCliSiTef::ExibirMensagemPinPad(const QString& Mensagem) {
  const int r = api_.EscreveMensagemPermanentePinPad(Mensagem);
  const QString m = TKvTEFCliSiTefAPI::MensagemErroRetorno(r);
  // Only a code that has a message of its own raises an error.
  if (r != 0 && !m.isEmpty()) throw EKvTEFDErro(m);
}

// ---------------------------------------------------------------- settings

void AplicaConfiguracaoCliSiTef(TKvTEFD& Tef, const QString& ArquivoIni) {
  auto* c = Tef.ClienteComo<TKvTEFDCliSiTef>(gpCliSiTef);
  // Without this client or the settings file everything keeps its current value.
  if (!c || !QFileInfo::exists(ArquivoIni)) return;
  QSettings ini(ArquivoIni, QSettings::IniFormat);
  ini.beginGroup(c->Name);
  const QString pasta = ini.value(QStringLiteral("PastaBiblioteca")).toString().trimmed();
  // A missing or blank entry does not overwrite the folder already set; the library name below
  // follows the same rule.
  if (!pasta.isEmpty()) c->DefinePastaBiblioteca(pasta);
  const QString nome = ini.value(QStringLiteral("NomeBiblioteca")).toString().trimmed();
  if (!nome.isEmpty()) c->DefineNomeBiblioteca(nome);
}
