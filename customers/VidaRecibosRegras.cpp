/*
 * Turns the rows of the receipt work table into finished text lines and sends those lines to the
 * printer. MontaRecPagTp adds the rows, the two Linhas functions read them back and group them by
 * launch type, and the Imprimir functions join composing, emptying and printing. The work table is
 * the state these steps share, so every copy must be composed before the table is emptied. From
 * then on printing and its retries work only on the lines held in memory.
 */
#include "customers/VidaRecibosRegras.h"

#include <QDateTime>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/UntFuncoesGenericas_Financeiro.h"
#include "common/UntFuncoesGenericas_Impressao.h"
#include "common/UntFuncoesImpressao.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/CriadorTabelas.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoQuery.h"

namespace {

const QString kTracoRecibo = QStringLiteral("  ----------------------------------------------");
const QString kDuploRecibo = QStringLiteral("  ==============================================");

// One blank, then the text without accents centred in 46 columns.
QString centroRecibo(const QString& t) {
  // A text of 20 characters gets (46 - 20) / 2 = 13 blanks after the fixed one. Beyond 46
  // characters the result would be negative, so it is held at 0, and the text goes out whole
  // rather than cut.
  const int b = (46 - int(t.size())) / 2;
  return QStringLiteral(" ") + QString(std::max(0, b), QLatin1Char(' ')) + RemoveAcentos(t);
}

// One row of the work table as the receipt prints it. Tipo is not printed: it only decides the
// block the row goes to.
struct LinhaRecibo {
  QString Documento;
  QDate Emissao, Vencimento;
  double Valor = 0;
  QString Tipo;
};

// Rows come by due date, with recno settling equal dates, so that both copies of an extension
// receipt list them in the same order. A query that does not open gives an empty list, just as an
// empty table does.
QList<LinhaRecibo> linhasTabelaRecibo(const SessaoPrograma& sessao) {
  QList<LinhaRecibo> r;
  TZConnection* tmp = EscolheConexao(sessao.Tmp, sessao.Rede);
  TZQuery q(tmp);
  if (!AbreConsulta(&q, tmp,
                    QStringLiteral("select documento,datadocumento,datavencimento,valorprevisto,tipolancamento from ") +
                        TabelaReciboVida(sessao) + QStringLiteral(" order by datavencimento,recno")))
    return r;
  for (q.First(); !q.Eof(); q.Next())
    r << LinhaRecibo{q.FieldByName(QStringLiteral("documento"))->AsString(),
                     q.FieldByName(QStringLiteral("datadocumento"))->Value().toDate(),
                     q.FieldByName(QStringLiteral("datavencimento"))->Value().toDate(),
                     q.FieldByName(QStringLiteral("valorprevisto"))->AsFloat(),
                     q.FieldByName(QStringLiteral("tipolancamento"))->AsString()};
  return r;
}

// The blank form has the same eight characters as a real date, which keeps the value column in its
// place when a date is missing.
QString dataCurtaRecibo(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yy")) : QStringLiteral("  /  /  "); }

// " doc            dd/mm/yy dd/mm/yy    valor": the value with two decimals at any size.
QString linhaParcelaRecibo(const LinhaRecibo& l) {
  // The columns add up to 1+15+1+8+1+8+1+8 = 43 characters. Neither padding cuts: a document
  // number of 20 characters, the longest MontaRecPagTp stores, moves the rest of its row five
  // columns to the right, and a value of more than eight characters widens the row.
  return QStringLiteral(" ") + l.Documento.leftJustified(15, QLatin1Char(' '), false) + QStringLiteral(" ") +
         dataCurtaRecibo(l.Emissao) + QStringLiteral(" ") + dataCurtaRecibo(l.Vencimento) + QStringLiteral(" ") +
         TextoValorBaixa(l.Valor).rightJustified(8, QLatin1Char(' '), false);
}

// The title and the column headings are written even when there are no rows. A caller that wants
// an empty block left out has to test the list first.
void blocoRecibo(QStringList& m, const QString& titulo, const QList<LinhaRecibo>& linhas) {
  m << kTracoRecibo << titulo << kTracoRecibo << QStringLiteral("  Fatura             Emissao  Vencto.    Valor  ")
    << kTracoRecibo;
  for (const LinhaRecibo& l : linhas) m << linhaParcelaRecibo(l);
}

// Called with false and then true, it splits the list in two without losing a row or changing the
// order. Case and outer blanks are ignored, so " Distribuidor " counts as a distributor row, while
// an empty type falls on the false side.
QList<LinhaRecibo> filtraRecibo(const QList<LinhaRecibo>& t, bool distribuidor) {
  QList<LinhaRecibo> r;
  for (const LinhaRecibo& l : t)
    if ((l.Tipo.trimmed().toUpper() == QLatin1String("DISTRIBUIDOR")) == distribuidor) r << l;
  return r;
}

// A setting of blanks alone counts as empty, but a filled one is printed as it is stored, outer
// blanks included.
QString cidadeRecibo() { return CidadeEmpresa.trimmed().isEmpty() ? QStringLiteral("Salvador") : CidadeEmpresa; }
// The text is "dd/MM/yyyy HH:mm:ss", so skipping 11 characters drops the date and the blank after
// it: "09/03/2026 14:05:00" gives "14:05:00".
QString horaRecibo(const MomentoServidor& a) { return a.DataHoraTexto.mid(11); }

// The title is written as it comes, so the caller indents it; only the company's name and address
// are centred here.
void cabecalhoRecibo(QStringList& m, const SessaoPrograma& sessao, const QString& titulo, const MomentoServidor& a) {
  m << centroRecibo(NomeEmpresa) << centroRecibo(EnderecoEmpresa1) << kDuploRecibo << titulo << kTracoRecibo
    << QStringLiteral("  Caixa...:") + sessao.Apelido() + QStringLiteral(" (") + sessao.Maquina + QStringLiteral(")")
    << QStringLiteral("  Emissao : ") + a.DataTexto + QStringLiteral("      Hora  : ") + horaRecibo(a);
}

// A limit of zero or less adds nothing, not even the dashed line.
void limiteRecibo(QStringList& m, const DadosRecibo& D) {
  if (double(D.Cliente.LimiteCredito) > 0)
    m << kTracoRecibo << QStringLiteral("  Limite de Credito...........: ") + TextoValorBaixa(D.Cliente.LimiteCredito);
}

// The caller's function wins when there is one; otherwise each call reads the database again. A
// receipt that asks twice may therefore get two different balances if a settlement is stored in
// between.
Currency saldoRecibo(const DadosRecibo& D) {
  return D.SaldoDevedor ? D.SaldoDevedor() : SaldoDevedorCliente(D.Sessao.Rede, D.Cliente.Fantasia, D.Cliente.Empresa);
}

// Selects the workstation's receipt printer when it is installed.
void ativaImpressoraRecibo(const SessaoPrograma& sessao) {
  // With a blank setting or a printer that is not installed nothing is activated here, and the
  // receipt goes on with the printer selection as it stands.
  const QString nome = LocalizaCampo(sessao.TabelaConfig, EscolheConexao(sessao.Local, sessao.Rede), QString(),
                                     QString(), QStringLiteral("VidaImpressoraComprovante"));
  if (!nome.trimmed().isEmpty() && ExisteImpressora(nome, QStringLiteral("N"), QStringLiteral("Impressora")))
    AtivaImpressora(nome, -1);
}

// Prints the lines; a failure is told and offered again.
bool imprimeRecibo(const SessaoPrograma& sessao, const QStringList& linhas, const TipoReciboVida& tipo,
                   const PerguntaBaixa& Pergunta) {
  // Each turn sends the whole list again. The loop ends at the first success or at any answer
  // other than "SIM"; without a Pergunta there is one attempt only.
  for (;;) {
    if (ConfiguraMemoImpressora(tipo.Tipo, tipo.Tamanho, linhas)) return true;
    const QString falha = FalhaImpressao();
    if (!Pergunta ||
        Pergunta(AvisoBaixa{sessao.Apelido() + QStringLiteral(", o recibo não foi impresso (") + falha +
                                QStringLiteral("). A baixa está gravada. Deseja imprimir novamente ?"),
                            QStringLiteral("Responda-me"), QStringLiteral("?"), QString()}) != QLatin1String("SIM"))
      return false;
  }
}

// To be called only once all lines are composed, since the Linhas functions read the table emptied
// here.
void esvaziaReciboEMarcas(const SessaoPrograma& sessao) {
  LimpaReciboVida(sessao);
  RemoveMarca(QStringLiteral("e"));
}

// The moment is read once, so both copies show the same date and hour. The second copy is composed
// after the first has been printed or given up, and still needs the rows: the table therefore
// stays filled while Pergunta waits for an answer, and is emptied only after via2 exists.
bool imprimeProrrogacao(const DadosRecibo& D, bool distribuido, const PerguntaBaixa& Pergunta) {
  ativaImpressoraRecibo(D.Sessao);
  const MomentoServidor agora = AgoraServidor(D.Sessao.Rede);
  const QStringList via1 = LinhasReciboProrrogacao(D, 1, distribuido, agora);
  const TipoReciboVida generica{QStringLiteral("generica"), 10};
  bool ok = imprimeRecibo(D.Sessao, via1, generica, Pergunta);
  const QStringList via2 = LinhasReciboProrrogacao(D, 2, distribuido, agora);
  esvaziaReciboEMarcas(D.Sessao);
  // The print stands to the left of &&, so the till's copy is tried even when the customer's
  // failed. The result is true only when both were printed.
  ok = imprimeRecibo(D.Sessao, via2, generica, Pergunta) && ok;
  return ok;
}

}  // namespace

QString TabelaReciboVida(const SessaoPrograma& Sessao) { return Sessao.TabelaMaquina(QStringLiteral("temprecpag")); }

// Emptied as every work table is (made again when missing).
void LimpaReciboVida(const SessaoPrograma& Sessao) { LimpaTabela(TabelaReciboVida(Sessao), QStringLiteral("tmp")); }

// Adds a row to whatever the table already holds, so a new receipt has to start from an emptied
// table. An invalid date is stored as NULL and comes out as blank slashes. A TipoLancamento of
// "DISTRIBUIDOR" puts the row in the payment document's block.
void MontaRecPagTp(const SessaoPrograma& Sessao, const QString& Documento, const QDate& Emissao,
                   const QDate& Vencimento, Currency Valor, const QString& TipoLancamento) {
  ExecutaSqlLancamento(QStringLiteral("insert into ") + TabelaReciboVida(Sessao) +
                           QStringLiteral(" (documento,datadocumento,datavencimento,valorprevisto,TipoLancamento) "
                                          "values (:d,:e,:v,:valor,:t)"),
                       {{QStringLiteral("d"), Documento.left(20)},
                        {QStringLiteral("e"), Emissao.isValid() ? QVariant(Emissao) : QVariant()},
                        {QStringLiteral("v"), Vencimento.isValid() ? QVariant(Vencimento) : QVariant()},
                        {QStringLiteral("valor"), double(Valor)},
                        {QStringLiteral("t"), TipoLancamento}},
                       EscolheConexao(Sessao.Tmp, Sessao.Rede));
}

// SaldoDevedor is left empty here, which makes saldoRecibo work the balance out from the
// customer's receivables.
DadosRecibo DadosReciboDe(const BaixaVida& B) { return DadosRecibo{B.Cliente, B.TotalMarcado, {}, B.Sessao}; }

Currency SaldoDevedorCliente(TZConnection* Rede, const QString& Fantasia, const QString& Empresa) {
  return CalculaCreditoClienteLido(Rede, Fantasia, Empresa).Aberto;
}

// Reads the rows of the work table as well as D, so it must run before that table is emptied.
QStringList LinhasReciboTotal(const DadosRecibo& D, Currency Pago, const MomentoServidor& Agora) {
  QStringList m;
  m << QStringLiteral(" ") << QStringLiteral(" ") << QStringLiteral(" ");
  cabecalhoRecibo(m, D.Sessao,
                  QStringLiteral(" ") + QString(8, QLatin1Char(' ')) + QStringLiteral("Recibo de Pagamento de Faturas"),
                  Agora);
  m << QStringLiteral("  Cliente : ") + D.Cliente.Fantasia << kDuploRecibo;
  const QString a = TextoValorBaixa(Pago);
  const QString moeda = SimboloMoeda;
  const QString assinatura = QStringLiteral("     ---------------------------------------  ");
  const QString local = QStringLiteral("   ") + cidadeRecibo() + QStringLiteral("  ") + Agora.DataTexto;
  Currency saldo = saldoRecibo(D);
  // The partial text needs a marked total other than zero that differs from the amount paid.
  // Marked 100.00 and paid 80.00 is partial; marked 100.00 and paid 100.00, or nothing marked,
  // gives the full discharge. The tolerance is half of 0.0001, so rounding in the doubles does not
  // count as a difference.
  if (double(D.TotalMarcado) != 0 && std::abs(double(D.TotalMarcado) - double(Pago)) > 0.00005) {
    m << QStringLiteral("  Valor Pago : ") + a << QStringLiteral(" ")
      << QStringLiteral("    Recebemos do cliente acima citado a Impor-")
      << QStringLiteral("  tancia de ") + moeda + QStringLiteral(" ") + a + QStringLiteral(", referente ao Pagamento ")
      << QStringLiteral("  Parcial das Faturas listadas abaixo.")
      << QStringLiteral("    Ficando ainda pendente um saldo devedor de")
      << QStringLiteral("  ") + moeda + QStringLiteral(" ") + TextoValorBaixa(saldo) << QString() << QString() << local
      << QString() << QString() << QString() << assinatura << QStringLiteral("    ") + D.Sessao.Apelido() << QString()
      << QString();
    saldo = saldoRecibo(D);
    m << kTracoRecibo << QStringLiteral("  Saldo Devedor...............: ") + TextoValorBaixa(saldo);
  } else {
    m << QStringLiteral("  Valor Pago : ") + a << QStringLiteral(" ")
      << QStringLiteral("    Recebemos do cliente acima citado a Impor-")
      << QStringLiteral("  tancia de ") + moeda + QStringLiteral(" ") + a + QStringLiteral(", referente ao Pagamento de")
      << QStringLiteral("  faturas descriminadas abaixo.")
      << QStringLiteral("    Pelo que dou plena e total quitacao do refe-") << QStringLiteral("  rido pagamento.")
      << QString();
    // Paying the listed instalments in full may still leave others open, so this text mentions a
    // balance too, but only one above zero.
    if (double(saldo) > 0)
      m << QStringLiteral("    Ficando ainda pendente um saldo devedor de")
        << QStringLiteral("  ") + moeda + QStringLiteral(" ") + TextoValorBaixa(saldo);
    m << QString() << local << QString() << QString() << QString() << assinatura
      << QStringLiteral("    ") + D.Sessao.Apelido() << QString();
  }
  limiteRecibo(m, D);
  // One reading serves both blocks, so they show the same state of the table.
  const QList<LinhaRecibo> linhas = linhasTabelaRecibo(D.Sessao);
  blocoRecibo(m, QStringLiteral("                Parcelas Baixadas               "), filtraRecibo(linhas, false));
  blocoRecibo(m, QStringLiteral("              Documento do Pagamento            "), filtraRecibo(linhas, true));
  m << kTracoRecibo;
  for (int i = 0; i < 6; ++i) m << QStringLiteral(" ");
  return m;
}

// Each copy is signed by the other side: the customer's carries the name of the session's user,
// the till's that of the customer. Only Via 1 is tested, so any other number gives the till's
// copy.
QStringList LinhasReciboProrrogacao(const DadosRecibo& D, int Via, bool Distribuido, const MomentoServidor& Agora) {
  QStringList m;
  const QString nome = D.Cliente.Fantasia.left(35);
  const QString iguais(46, QLatin1Char('='));
  m << QStringLiteral(" ") << QStringLiteral(" ");
  cabecalhoRecibo(
      m, D.Sessao,
      QStringLiteral(" ") + QString(6, QLatin1Char(' ')) + QStringLiteral("Recibo de Prorrogacao de Pagamento"), Agora);
  m << QStringLiteral("  Cliente : ") + nome << iguais
    << (Via == 1 ? QStringLiteral("               Via do Cliente ") : QStringLiteral("                Via do Caixa  "))
    << iguais << QStringLiteral("  Fora(m) Prorrogado(s) o(s) valor(es) abaixo ") << QStringLiteral("  Descriminados.")
    << QString();
  const Currency saldo = saldoRecibo(D);
  if (double(saldo) > 0)
    m << QStringLiteral("    Totalizando saldo devedor de ") + SimboloMoeda + QStringLiteral(" ") + TextoValorBaixa(saldo);
  m << QString() << QStringLiteral("   ") + cidadeRecibo() + QStringLiteral("  ") + Agora.DataTexto << QString()
    << QString() << QString() << QStringLiteral("     ---------------------------------------  ")
    << QStringLiteral("    ") + (Via == 1 ? D.Sessao.Apelido() : nome) << QString();
  limiteRecibo(m, D);
  const QList<LinhaRecibo> linhas = linhasTabelaRecibo(D.Sessao);
  const QString prorrogadas = QStringLiteral("               Parcelas Prorrogadas             ");
  // Without distribution all rows go into one block, whatever their type. With it they are split,
  // and the emptiness tests keep a heading without rows off the paper.
  if (!Distribuido) {
    blocoRecibo(m, prorrogadas, linhas);
  } else {
    const QList<LinhaRecibo> normais = filtraRecibo(linhas, false), pagamento = filtraRecibo(linhas, true);
    if (!normais.isEmpty()) blocoRecibo(m, prorrogadas, normais);
    if (!pagamento.isEmpty())
      blocoRecibo(m, QStringLiteral("              Documento do Pagamento            "), pagamento);
  }
  m << kTracoRecibo;
  for (int i = 0; i < 18; ++i) m << QStringLiteral(" ");
  return m;
}

// The setting must match exactly, capitals included, once its outer blanks are gone. Any other
// value, an empty one too, gives the generic kind at size 10.
TipoReciboVida TipoImpressaoRecibo(const QString& CaixaPapel) {
  if (CaixaPapel.trimmed() == QLatin1String("BEMATECH - MP4200")) return {QStringLiteral("Bematech - MP4200TH"), 7};
  return {QStringLiteral("generica"), 10};
}

// Both copies come from the same list, so they are identical and the table can be emptied before
// the first print. Each copy has its own retry question, and the second is tried even when the
// first was given up.
bool ImprimirReciboTotal(const DadosRecibo& D, Currency Pago, const PerguntaBaixa& Pergunta) {
  ativaImpressoraRecibo(D.Sessao);
  const QStringList linhas = LinhasReciboTotal(D, Pago, AgoraServidor(D.Sessao.Rede));
  esvaziaReciboEMarcas(D.Sessao);
  const TipoReciboVida tipo = TipoImpressaoRecibo(CaixaPapel);
  const bool ok = imprimeRecibo(D.Sessao, linhas, tipo, Pergunta);
  return imprimeRecibo(D.Sessao, linhas, tipo, Pergunta) && ok;
}

bool ImprimirReciboProrrogacaoUnico(const DadosRecibo& D, const PerguntaBaixa& Pergunta) {
  return imprimeProrrogacao(D, false, Pergunta);
}

bool ImprimirReciboProrrogacaoDistribuido(const DadosRecibo& D, const PerguntaBaixa& Pergunta) {
  return imprimeProrrogacao(D, true, Pergunta);
}
