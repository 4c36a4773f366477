/*
 * Carries out fuel-card payments and administrative requests by exchanging files with a gateway
 * program, and holds the reading, registering and printing steps behind them. A payment asks the
 * host for the sale data, writes the request, starts the gateway and waits for its status file.
 * The answer is then rebuilt with extra fields in Resp->Conteudo, parsed into Resp, and a copy
 * joins the owner's list of pending payments. An administrative request takes the same road up to
 * the answer, but prints its receipt and stops there. Resp, Status and Resposta are reused from
 * one transaction to the next, so Resp is cleared before a new answer is examined.
 */
#include "tef/KvTEFDTicketCar.h"

#include <algorithm>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>

#include "platform/KvProcessos.h"
#include "tef/KvTEFD.h"

namespace kvtefcomum {

// Escaping lets a receipt of many lines travel as the value of one response line;
// leCampoRespostaPropria undoes it when it meets field 121. An empty list gives an empty value.
QString LinhasEscapadas(const QStringList& Linhas) {
  QString t;
  for (const QString& l : Linhas) t += l + QStringLiteral("\r\n");
  return kvtef::Escapa(t.toLatin1());
}

namespace {
// Puts one response line into its member of r. Identifiers without a case here are left to the
// response's own LerCampoExtra.
void leCampoRespostaPropria(TKvTEFDResp& r, const TKvTEFLinha& l) {
  using namespace kvtef;
  const QString texto = QString::fromLatin1(Desescapa(l.Informacao));
  // Splits a receipt back into lines. "A\r\nB\r\n" splits into "A", "B" and an empty tail, and
  // only that tail is dropped, so blank lines inside the receipt survive. An empty text gives an
  // empty list.
  auto linhas = [&] {
    QString t = texto;
    t.remove(QLatin1Char('\r'));
    QStringList ls = t.split(QLatin1Char('\n'));
    if (!ls.isEmpty() && ls.last().isEmpty()) ls.removeLast();
    return ls;
  };
  switch (l.Identificacao) {
    case 100: r.ModalidadePagto = texto; break;
    case 101: r.ModalidadeExtenso = texto; break;
    case 102: r.ModalidadeDescrita = texto; break;
    case 105: r.DataHoraComprovante = r.DataHoraHost = TextoParaMomentoLongo(l.Informacao); break;
    case 120: r.Autenticacao = texto; break;
    case 121: r.ComprovanteVia1 = linhas(); break;
    case 122: r.ComprovanteVia2 = linhas(); break;
    case 130:
      // Adds to Valor instead of replacing it, which is why LeConteudoRespostaPropria zeroes Valor
      // before its loop: from 0, a Saque of 20.00 gives 0 + 2000 cents. Parsing again without that
      // reset would count the amount twice.
      r.Saque = r.CampoMoeda(l);
      r.Valor = MoedaDeCentavosTef(CentavosTef(r.Valor) + CentavosTef(r.Saque));
      break;
    case 131: r.CodigoInstituicao = texto; break;
    case 133: r.CodigoAutorizacao = texto; break;
    case 134: r.NSU = texto; break;
    // Instalment dates and amounts need their sequence numbers paired, so
    // LeConteudoRespostaPropria fetches them after its loop; this case keeps them away from
    // LerCampoExtra.
    case 141: case 142: break;
    case 501:
      r.TipoPessoa = r.CampoInteiro(l) == 0 ? QLatin1Char('J') : QLatin1Char('F');
      break;
    case 502: r.DocumentoPessoa = texto; break;
    case 527: r.DataVencimento = TextoParaData(l.Informacao); break;
    case 613:
      r.CMC7 = texto;
      // Takes the characters at positions 20 to 25, counting from 0. A shorter text yields fewer
      // characters or none, not an error.
      r.NumeroCheque = texto.mid(20, 6);
      break;
    case 626: r.Banco = texto; break;
    case 627: r.Agencia = texto; break;
    case 628: r.AgenciaDigito = texto; break;
    case 629: r.Conta = texto; break;
    case 630: r.ContaDigito = texto; break;
    default: r.LerCampoExtra(l); break;
  }
}
}  // namespace

// Parses r.Conteudo, which the caller must have filled, into the members of r. The amount and both
// receipts are reset first because the lines below add to them or may not mention them at all.
void LeConteudoRespostaPropria(TKvTEFDResp& r, bool Banese) {
  r.Valor = Currency();
  r.ComprovanteVia1.clear();
  r.ComprovanteVia2.clear();
  for (const QString& t : r.Conteudo.Linhas()) {
    TKvTEFLinha l;
    l.DefineLinha(t);
    // This count drives the instalment loop below, hence the ceiling passed along with it.
    if (Banese && l.Identificacao == 505) r.QuantidadeParcelas = r.CampoContagem(l, TKvTEFResp::MaximoParcelasTef);
    else if (Banese && l.Identificacao == 506) r.DataPreDatado = kvtef::TextoParaData(l.Informacao);
    else leCampoRespostaPropria(r, l);
  }
  // Has to wait until all lines are read, since fields 121 and 122 may come in either order. With
  // 121 holding A, B and no 122, the second copy becomes A, B too; with 122 holding C it becomes
  // C, A, B.
  r.ComprovanteVia2 += r.ComprovanteVia1;
  r.Parcelas.clear();
  // Sequences start at 1: a count of 2 pairs 141-001 with 142-001 and 141-002 with 142-002. A
  // count of 0 leaves the list empty.
  for (int i = 1; i <= r.QuantidadeParcelas; ++i)
    r.Parcelas.push_back({kvtef::TextoParaData(r.Conteudo.LeInformacao(141, i)),
                          r.CampoMoeda(r.Conteudo.LeInformacao(142, i), 142, i), QString()});
}

// Collects the notices about unreadable, out-of-range or irregular fields, tells the operator, and
// then registers the payment whatever they say. The result does not report whether the printer
// step worked; a failure there shows as cancelled pending transactions or as an exception.
bool RegistraPagamentoSemConfirmacao(TKvTEFDClass& c, const QString& IndiceECF, Currency Valor) {
  TKvTEFD& d = c.Dono();
  QStringList avisos;
  if (!c.Resp->CamposNaoNumericos.isEmpty())
    avisos << QStringLiteral("Resposta do TEF com campo que deve ser numérico e veio com outro conteúdo [") +
                  c.Resp->CamposNaoNumericos.join(QStringLiteral("] [")) +
                  QStringLiteral("]: a transação já foi concluída na rede e o pagamento foi registrado sem esse valor");
  if (!c.Resp->CamposForaDoLimite.isEmpty())
    avisos << QStringLiteral("Resposta do TEF com número fora do que o campo pode ter [") +
                  c.Resp->CamposForaDoLimite.join(QStringLiteral("] [")) +
                  QStringLiteral("]: a transação já foi concluída na rede e o pagamento foi registrado sem esse número");
  for (const QString& i : c.Resp->Conteudo.Irregularidades())
    avisos << QStringLiteral("Resposta do TEF com ") + i +
                  QStringLiteral(": a transação já foi concluída na rede e o pagamento foi registrado sem esses "
                                 "valores");
  for (const QString& aviso : avisos) {
    c.RegistrarLog(c.Name + QStringLiteral(" ") + aviso);
    d.DoExibeMsg(opmOK, aviso);
  }
  // The index must be set before the response is copied, so that the copy in the pending list
  // carries it; the same holds for ViaClienteReduzida below.
  c.Resp->DefineIndiceECF(IndiceECF);
  c.CopiarResposta();
  c.Resp->ViaClienteReduzida = d.ImprimirViaClienteReduzida;
  auto& pend = d.RespostasPendentes;
  pend.push_back(c.Resp->Copia());
  // The list owns the copy, and c.Resp stays with the client for its next transaction. The pointer
  // is good only while that entry remains in the list, so it must not be used after the pending
  // transactions are cancelled.
  TKvTEFDResp* copia = pend.back().get();
  if (d.AutoEfetuarPagamento()) {
    bool feito = false;
    try {
      feito = d.PagamentoNoCupom(IndiceECF, Valor, *copia,
                                 QStringLiteral("Impressora não responde\r\nDeseja imprimir novamente ?"));
    } catch (...) {
      // An exception cancels the pending transactions before it goes on to the caller, while a
      // plain refusal cancels them below and carries on.
      d.CancelarTransacoesPendentes();
      throw;
    }
    if (!feito) d.CancelarTransacoesPendentes();
  }
  // A remaining balance of 4000 cents leaves the sale open for another payment; 0 or less closes
  // it. The sale is closed first and the pending receipts are printed after it.
  if (CentavosTef(pend.SaldoRestante()) <= 0 && d.AutoFinalizarCupom()) {
    d.FinalizarCupom(false);
    d.ImprimirTransacoesPendentes();
  }
  return true;
}

// Repeats whole attempts until one prints and closes the report or the operator gives up. Only
// EKvTEFDECF leads to the question; other exceptions leave the function. Giving up returns
// normally, so the caller does not learn that nothing was printed.
void ImprimeComprovanteAdministrativo(TKvTEFDClass& c, const QStringList& Linhas, bool MostraImprimindo) {
  TKvTEFD& d = c.Dono();
  c.CopiarResposta();
  bool impresso = false, aberto = false, repete = false;
  if (MostraImprimindo) d.BloquearMouseTeclado(true);
  while (!impresso) {
    try {
      // A failed attempt may have left a document open on the printer. Before a retry, its state
      // decides whether to close a linked receipt, close a management report or cancel a sale;
      // opening a new report on top would otherwise meet the old one.
      if (repete) {
        const QChar e = d.EstadoECF();
        if (e == QLatin1Char('C')) d.ComandarECF(opeFechaVinculado);
        else if (e == QLatin1Char('G') || e == QLatin1Char('R')) d.ComandarECF(opeFechaGerencial);
        else if (e == QLatin1Char('P') || e == QLatin1Char('V')) d.ComandarECF(opeCancelaCupom);
        aberto = repete = false;
        // Thrown inside the outer try on purpose of the loop: a printer that is still not free
        // brings the question back instead of ending the call.
        if (d.EstadoECF() != QLatin1Char('L')) throw EKvTEFDECF(QStringLiteral("ECF não está LIVRE"));
      }
      QDateTime momento = d.Agora();
      if (MostraImprimindo) d.DoExibeMsg(opmExibirMsgOperador, QStringLiteral("IMPRIMINDO..."));
      try {
        if (!Linhas.isEmpty()) {
          if (!aberto) {
            d.ComandarECF(opeAbreGerencial);
            aberto = true;
          }
          d.ECFImprimeVia(trGerencial, 1, Linhas);
          impresso = true;
        }
        if (aberto) {
          d.ComandarECF(opeFechaGerencial);
          aberto = false;
        }
        // Keeps the message up until 5 seconds after the attempt began. Printing time counts, so a
        // receipt that took 3 seconds waits about 2 more.
        if (impresso && MostraImprimindo)
          while (momento.secsTo(d.Agora()) < 5) d.Pausa(d.EsperaSleep());
      } catch (...) {
        // Removes the message on the failure path as well, so it is gone before the operator is
        // asked about a retry.
        if (MostraImprimindo) d.DoExibeMsg(opmRemoverMsgOperador, {});
        throw;
      }
      if (MostraImprimindo) d.DoExibeMsg(opmRemoverMsgOperador, {});
    } catch (const EKvTEFDECF&) {
      // The lines may have been printed before closing the report failed. Resetting the flag makes
      // a retry print the whole receipt again in a new report.
      impresso = false;
    }
    if (impresso) break;
    if (d.DoExibeMsg(opmYesNo, QStringLiteral("Impressora não responde\r\nDeseja imprimir novamente ?")) !=
        RespostaSimTef)
      break;
    repete = true;
  }
  if (MostraImprimindo) d.BloquearMouseTeclado(false);
}

}  // namespace kvtefcomum

// ---------------------------------------------------------------- TicketCar

std::unique_ptr<TKvTEFDResp> TKvTEFDRespTicketCar::Copia() const {
  // Builds the derived type, so that the copy in the pending list keeps this class's approval rule
  // and parsing.
  auto r = std::make_unique<TKvTEFDRespTicketCar>();
  r->Assign(*this);
  return r;
}

void TKvTEFDRespTicketCar::LerConteudo() { kvtefcomum::LeConteudoRespostaPropria(*this, false); }

TKvTEFDTicketCar::TKvTEFDTicketCar(TKvTEFD* Dono, const QString& Raiz)
    : TKvTEFDClass(Dono, gpTicketCar, QStringLiteral("TicketCar")) {
  // Requests go out under TX and the status and answer come back under RX.
  ArqTemp = kvtef::CaminhoTef(Raiz, QStringLiteral("TCS/TX/INTTCS.tmp"));
  ArqReq = kvtef::CaminhoTef(Raiz, QStringLiteral("TCS/TX/INTTCS.001"));
  ArqSTS = kvtef::CaminhoTef(Raiz, QStringLiteral("TCS/RX/INTTCS.RET"));
  ArqResp = kvtef::CaminhoTef(Raiz, QStringLiteral("TCS/RX/INTTCS.001"));
  GPExeName = kvtef::CaminhoTef(Raiz, QStringLiteral("TCS/tcs.exe"));
  // Called here and not left to the base constructor, where the virtual call could not reach this
  // class's override.
  Resp = CriarResposta();
}

std::unique_ptr<TKvTEFDResp> TKvTEFDTicketCar::CriarResposta() const {
  auto r = std::make_unique<TKvTEFDRespTicketCar>();
  r->TipoGP = gpTicketCar;
  return r;
}

void TKvTEFDTicketCar::AtivarGP() {
  throw EKvTEFDErro(QStringLiteral("O gerenciador TicketCar é iniciado a cada transação; não há o que ativar."));
}

// Writes the request, starts the gateway and returns what the wait for its answer returns. File
// errors are turned into EKvTEFDErro. The host callbacks must be set already, as calling an empty
// std::function throws; ADM and CRT check this beforehand.
bool TKvTEFDTicketCar::EnviarRequisicaoTicketCar(const QString& Operacao, Currency Valor) {
  TKvTEFArquivo req;
  QStringList linhas;
  // Whole seconds since midnight, 0 to 86399: 01:00:10 gives 3610. The number starts over each
  // day.
  const QString segundos = QString::number(QTime::currentTime().msecsSinceStartOfDay() / 1000);
  if (Operacao == QLatin1String("ADM")) {
    if (AtualizaPrecos) {
      // For a price update the host supplies every line of the request; nothing is added to its
      // list here.
      OnObtemListaProdutos(linhas);
    } else {
      linhas << QStringLiteral("500-000 = ADM") << QStringLiteral("501-000 = ") + segundos
             << QStringLiteral("999-999 = 0");
    }
  } else {
    DadosVendaTicketCar v;
    OnObtemDadosVenda(v);
    auto linha = [&](int id, int seq, const QString& valor) {
      linhas << FormatarChaveTef(id, seq) + QStringLiteral(" = ") + valor;
    };
    // Sends decimals as scaled whole numbers: a quantity of 2.5 times 100 becomes "250", a unit
    // price of 5.799 times 1000 becomes "5799". Rounding matters because the binary product can
    // fall just below the whole number, and truncation would then lose a unit.
    auto vezes = [](double x, int f) { return QString::number(qRound64(x * f)); };
    linha(500, 0, QStringLiteral("CRT"));
    linha(501, 0, segundos);
    linha(502, 0, QString::number(NumCaixa));
    linha(503, 0, QString::number(v.NumGNF));
    linha(504, 0, QString::number(v.NumCOO));
    linha(505, 0, QString::number(NumLoja));
    linha(506, 0, v.CodTCS);
    linha(507, 0, vezes(v.QuantProduto, 100));
    linha(508, 0, vezes(v.VlrDesconto, 100));
    linha(509, 0, QString::number(v.CodProduto));
    linha(509, 1, v.DescricaoProduto);
    linha(510, 0, QString::number(CentavosTef(Valor)));
    linha(518, 0, QString::number(v.IndProdServ));
    linha(519, 0, vezes(v.VlrUnitario, 1000));
    linha(520, 0, QString::number(v.IndISS));
    linha(521, 0, QString::number(v.NumCNF));
    linha(522, 0, QString::number(v.PosTotalizador));
    linha(999, 999, QStringLiteral("0"));
  }
  {
    // A request that cannot be written is told before the gateway is started:
    // it would wait for an answer to a request it never got.
    QByteArray dados;
    for (const QString& l : linhas) dados += (l + QStringLiteral("\r\n")).toLatin1();
    try {
      GravaArquivoTef(ArqTemp, dados);
    } catch (const EKvTEFArquivo& e) {
      throw EKvTEFDErro(e.mensagem());
    }
  }
  try {
    // The request gets the name ArqReq only after ArqTemp is completely written, so a gateway
    // looking for it does not meet half a request.
    EntregaArquivoTef(ArqTemp, ArqReq);
  } catch (const EKvTEFArquivo& e) {
    throw EKvTEFDErro(e.mensagem());
  }
  const QStringList args = AtualizaPrecos ? QStringList{QStringLiteral("/A")} : QStringList{};
  // A blank program name skips the start. A failed start is only logged and the wait goes on, so a
  // gateway started by other means can still answer.
  if (!GPExeName.trimmed().isEmpty() && !kv::IniciaProcesso(GPExeName.trimmed(), args))
    RegistrarLog(Name + QStringLiteral(" não foi possível iniciar: ") + GPExeName);
  return AguardarRespostaTicketCar();
}

// Waits for the status file, checks it, and returns true only when the answer has been read into
// Resposta. On a refused status it shows the reason itself, which lets TransacaoTicketCar throw
// without a text.
bool TKvTEFDTicketCar::AguardarRespostaTicketCar() {
  TKvTEFD& d = Dono();
  struct ApagaRequisicao {
    QString arq;
    // Removes the request on every way out, exceptions included, so that a request nobody waits
    // for any longer does not stay behind.
    ~ApagaRequisicao() { QFile::remove(arq); }
  } apaga{ArqReq};
  const QDateTime momento = d.Agora();
  RequisicaoEmAndamento = true;
  try {
    for (;;) {
      const bool interromper = esperaUmPasso(QString(), int(momento.secsTo(d.Agora())));
      if (QFileInfo::exists(ArqSTS) || interromper) break;
    }
  } catch (...) {
    // The wait is ended on the exception path too, before the exception goes on.
    fimDaEspera(QString());
    throw;
  }
  fimDaEspera(QString());
  Status.LerArquivo(ArqSTS);
  // A status that gives a field twice ("517-000 = 3", then "517-000 = 0") or holds
  // anything after its end mark does not plainly say how the transaction ended:
  // nothing is registered, and the operator is told what to look at.
  if (!Status.Irregularidades().isEmpty()) {
    QFile::remove(ArqSTS);
    QString aviso;
    for (const QString& i : Status.Irregularidades()) aviso += QStringLiteral("Status do TEF recusado: ") + i + QStringLiteral("\r\n");
    aviso += QStringLiteral("Nada foi registrado: verifique no gerenciador ") + Name +
             QStringLiteral(" se a transação foi feita.");
    RegistrarLog(Name + QStringLiteral(" ") + aviso);
    d.DoExibeMsg(opmOK, aviso);
    Status.Clear();
    return false;
  }
  // A status that is no number is no success either.
  if (const std::optional<qint64> codigo = kvtef::InteiroDoCampo(Status.LeInformacao(517, 0)); codigo != 0) {
    // An empty optional also compares unequal to 0, so a code that could not be read is handled
    // like a refusal such as "517-000 = 3". The text shown comes from 517-001.
    QFile::remove(ArqSTS);
    d.DoExibeMsg(opmOK, Status.LeInformacao(517, 1));
    Status.Clear();
    return false;
  }
  if (!QFileInfo::exists(ArqResp)) {
    Status.Clear();
    return false;
  }
  Resposta.LerArquivo(ArqResp);
  // The files go only after the answer is in memory, since from here on Resposta is the only
  // record of it.
  QFile::remove(ArqSTS);
  QFile::remove(ArqResp);
  return true;
}

namespace {
// A receipt line of the answer without the character that opens it and the one
// that closes it (its quotes); a line too short to hold both is empty.
QString linhaSemAspasTicketCar(const QString& Linha) {
  return Linha.size() >= 2 ? Linha.mid(1, Linha.size() - 2) : QString();
}
}  // namespace

// Either completes the transaction and returns true or throws; an operation other than CRT or ADM
// ends in the exception as well.
bool TKvTEFDTicketCar::TransacaoTicketCar(const QString& Operacao, const QString&, Currency Valor) {
  // A status file left from an earlier transaction would end the wait at its first step and be
  // taken as the verdict on this one.
  for (const QString& a : {ArqTemp, ArqReq, ArqSTS, ArqResp}) ApagarArquivoTef(a);
  if (RequisicaoEmAndamento) throw EKvTEFDErro(QStringLiteral("Requisição anterior não concluida"));
  const QString hora = QTime::currentTime().toString(QStringLiteral("HHmmss"));
  bool ok = false;
  if (Operacao == QLatin1String("CRT")) ok = EnviarRequisicaoTicketCar(QStringLiteral("CRT"), Valor);
  else if (Operacao == QLatin1String("ADM")) ok = EnviarRequisicaoTicketCar(QStringLiteral("ADM"), Currency());
  if (!ok) throw EKvTEFDErro(QString());
  // Cleared before the count in 514 is read, because notes about that count are kept in Resp and
  // reported later; clearing afterwards could lose them.
  Resp->Limpar();
  QStringList comprovante;
  // The count is the gateway's word: never more lines than its answer holds (nor
  // beyond 999, a line's sequence having three digits). This network cannot undo,
  // so a count outside is noted and told, and the lines the answer holds are printed.
  const QString textoContagem = Resposta.LeInformacao(514, 0);
  const qint64 declaradas = Resp->CampoInteiro(textoContagem, 514, 0);
  const int limite = std::min(999, Resposta.Count());
  if (declaradas < 0 || declaradas > limite) Resp->AnotaForaDoLimite(FormatarChaveTef(514, 0), textoContagem, 0, limite);
  // Clamped before narrowing to int. With 20 lines in the answer, a declared 5000 is noted and
  // gives 20, and a declared -1 is noted and gives 0, an empty receipt.
  const int n = int(std::clamp<qint64>(declaradas, 0, limite));
  for (int i = 1; i <= n; ++i) comprovante << linhaSemAspasTicketCar(Resposta.LeInformacao(515, i));
  if (Operacao == QLatin1String("ADM")) {
    QStringList avisos;
    if (!Resp->CamposForaDoLimite.isEmpty())
      avisos << QStringLiteral("Resposta do TEF com número fora do que o campo pode ter [") +
                    Resp->CamposForaDoLimite.join(QStringLiteral("] [")) +
                    QStringLiteral("]: o comprovante traz as linhas que a resposta tem");
    for (const QString& i : Resposta.Irregularidades())
      avisos << QStringLiteral("Resposta do TEF com ") + i + QStringLiteral(": o comprovante traz as linhas que a "
                                                                         "resposta tem");
    for (const QString& aviso : avisos) {
      RegistrarLog(Name + QStringLiteral(" ") + aviso);
      Dono().DoExibeMsg(opmOK, aviso);
    }
    ImprimirComprovanteTicketCar(comprovante);
    return true;
  }
  // A field the answer gives twice is taken as neither: this network cannot
  // undo, so the payment is registered without it, as without a field that is
  // no number, and the operator is told.
  // Every line of such a key goes, however its key is written ("130-000",
  // "130-0000"); the notes of the answer stay with the lines kept.
  TKvTEFArquivo c = Resposta;
  if (!Resposta.ChavesRepetidas().isEmpty()) {
    QStringList mantidas;
    for (const QString& t : Resposta.Linhas()) {
      TKvTEFLinha l;
      l.DefineLinha(t);
      // With 130-000 given twice, both lines are left out, so neither amount is added to Valor.
      if (!Resposta.ChavesRepetidas().contains(std::pair{l.Identificacao, l.Sequencia})) mantidas << t;
    }
    c.DefineLinhas(mantidas);
  }
  // These fields bring the answer into the layout that LerConteudo parses: the time of the request
  // (14:15:30 as "141530") becomes the NSU, and the unquoted receipt returns through field 121 to
  // both copies. They must be in place before Conteudo is assigned and read.
  c.GravaInformacao(134, 0, hora);
  c.GravaInformacao(102, 0, QStringLiteral("T.E.F."));
  c.GravaInformacao(121, 0, kvtefcomum::LinhasEscapadas(comprovante));
  c.GravaInformacao(899, 100, QStringLiteral("CRT"));
  c.GravaInformacao(899, 101, QString::number(UltimoID));
  c.GravaInformacao(899, 103, QString::number(CentavosTef(Valor)));
  c.GravaInformacao(899, 104, QStringLiteral("CRT"));
  Resp->Conteudo = c;
  Resp->LerConteudo();
  Resp->TipoGP = gpTicketCar;
  return true;
}

void TKvTEFDTicketCar::ImprimirComprovanteTicketCar(const QStringList& Linhas) {
  // With false there is no input lock, no progress message and no 5-second wait.
  kvtefcomum::ImprimeComprovanteAdministrativo(*this, Linhas, false);
}

bool TKvTEFDTicketCar::ProcessarRespostaPagamento(const QString& IndiceECF, Currency Valor) {
  return kvtefcomum::RegistraPagamentoSemConfirmacao(*this, IndiceECF, Valor);
}

bool TKvTEFDTicketCar::ADM() {
  // Checked before anything is erased or sent; the list is needed only for a price update.
  if (AtualizaPrecos && !OnObtemListaProdutos)
    throw EKvTEFDErro(QStringLiteral("Evento \"OnObtemListaProdutos\" não programado"));
  return TransacaoTicketCar(QStringLiteral("ADM"), QStringLiteral("0"), Currency());
}

bool TKvTEFDTicketCar::CRT(Currency Valor, const QString& IndiceECF, const QString& DocumentoVinculado, int) {
  // The request describes the sale's product by its code at TicketCar (TCS),
  // which the product register does not keep: without a host that supplies
  // it, nothing is sent and the operator is told to take another form.
  if (!OnObtemDadosVenda)
    throw EKvTEFDErro(QStringLiteral("O pagamento TicketCar pede o código TicketCar (TCS) do produto vendido, que o "
                                     "cadastro de produtos não guarda: passe este valor em outra forma de pagamento."));
  VerificarTransacaoPagamento(Valor);
  TransacaoTicketCar(QStringLiteral("CRT"), DocumentoVinculado, Valor);
  // Reached only after a completed transaction, as TransacaoTicketCar throws on failure and never
  // returns false.
  ProcessarRespostaPagamento(IndiceECF, Valor);
  return true;
}
