/*
 * Checks, records and documents a withdrawal of money from a till. ValidaSaidaDinheiro and
 * RecusaSaldoSaida return a refusal, or an empty result when the withdrawal may go on.
 * GravaSaidaDinheiro repeats the balance check under lock, then writes a negative till row and,
 * for a purpose that names a sangria, two finance rows in the same unit of work. Its row carries
 * the form of payment in Vendedor, which is why balances are summed through FormaEfetivaMovimento.
 * The remaining functions build the texts of the confirmation, the log and the printed slip from
 * the same SaidaDinheiro.
 */
#include "pos/CxGeralSaidaDinheiroCaixaRegras.h"

#include <QDateTime>
#include <QRandomGenerator>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/SessaoCaixa.h"
#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/FechamentoCaixaMarcas.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"
#include "pos/CxCaixaImpComum.h"
#include "stock/UntFuncoesEstoque.h"

namespace {
using sqltexto::q;
QString dinSaida(double v) { return FormatFloat(QStringLiteral("#,##0.00"), v); }
}  // namespace

// Gives the form of payment a till row really moves. Manual entries and withdrawals keep their
// sign and purpose in FormaPagamento and the form in Vendedor, so "( - ) SANGRIA" with vendedor
// DINHEIRO counts as DINHEIRO. The prefixes here must stay in step with the text
// GravaSaidaDinheiro stores.
QString FormaEfetivaMovimento(const QString& FormaPagamento, const QString& Vendedor) {
  const QString inicio = FormaPagamento.left(3);
  if (inicio == u"( +" || inicio == u"( -") return Vendedor;
  // Change rows all fall under one marker, so they do not add to the balance of an ordinary form.
  if (inicio == u"( #") return QStringLiteral("$TROCA$");
  // The stored text begins with a blank; without it the opening money would be taken as a form of
  // its own and be missing from DINHEIRO.
  if (FormaPagamento == u" CAIXA INICIAL") return QStringLiteral("DINHEIRO");
  return FormaPagamento;
}

// Sums one form's movements for an operator's till and day; rows with no till number count too.
// With Trava the rows are read for update, which protects the balance only while the caller's
// transaction on Rede stays open. With no matching row the balance is zero.
double SaldoFormaCaixa(TZConnection* Rede, const QString& Empresa, const QString& Data, const QString& Operador,
                       const QString& Caixa, const QString& Forma, bool Trava) {
  TZQuery movimentos(Rede);
  // A change voucher given holds no money of the till: the vouchers the till
  // took as payments are what can be withdrawn of their form.
  const QString onde = QStringLiteral(" where Empresa=") + q(Empresa) + QStringLiteral(" and DataEmissao=") +
                       DataSql(Data) + QStringLiteral(" and operador=") + q(Operador) +
                       QStringLiteral(" and (NumeroCaixa=") + q(Caixa) + QStringLiteral(" or NumeroCaixa is null)") +
                       ForaDosValesTrocaDados() + (Trava ? QStringLiteral(" for update") : QString());
  const QString colunas = QStringLiteral("select vendedor,Formapagamento,valor from caixa");
  // Locked, through the index of the operator's day: only his till's rows are
  // held, never the rows and gaps of the other tills' sales of the day (which a
  // scan of the table, or of the day's index, would make wait). A till table
  // without that index (restored from a backup, the start-up not yet run since)
  // is read locked all the same, without it, rather than refusing every
  // withdrawal.
  if (Trava) {
    try {
      AbreConsulta(&movimentos, Rede, colunas + QStringLiteral(" force index (CaixaOperadorDia)") + onde);
    } catch (const EDatabaseError& erro) {
      // Any other database error, such as a lock wait that ran out, goes on to the caller instead
      // of being retried without the index.
      if (erro.code() != 1176) throw;  // no such index in the table
      AbreConsulta(&movimentos, Rede, colunas + onde);
    }
  } else {
    AbreConsulta(&movimentos, Rede, colunas + onde);
  }
  // The requested form and each row's form go through the same normalisation, so differences it
  // removes do not split a balance.
  const QString alvo = MaiusculoSemAspas(Forma);
  double saldo = 0;
  for (movimentos.First(); !movimentos.Eof(); movimentos.Next()) {
    const QString forma = FormaEfetivaMovimento(recibo::Txt(movimentos, QStringLiteral("formapagamento")),
                                                recibo::Txt(movimentos, QStringLiteral("vendedor")));
    // Withdrawals are stored negative, so plain addition takes them off: 200 received and 50
    // withdrawn leave 150.
    if (MaiusculoSemAspas(forma) == alvo) saldo += recibo::Num(movimentos, QStringLiteral("valor"));
  }
  return saldo;
}

// Checks the form before the purpose and reports only the first one missing, with the field it
// belongs to. Text made only of blanks counts as missing; the default result means accepted.
RecusaEntrada ValidaSaidaDinheiro(const QString& Apelido, const QString& Forma, const QString& Finalidade) {
  if (TiraEspacos(Forma).isEmpty())
    return {Apelido + QStringLiteral(", você deve especificar qual a Forma de Pagamento da Retirada."),
            CampoEntrada::Forma};
  if (TiraEspacos(Finalidade).isEmpty())
    return {Apelido + QStringLiteral(", você deve especificar qual a finalidade da Retirada."),
            CampoEntrada::Finalidade};
  return {};
}

// Returns the refusal text, or an empty string when the withdrawal may go on. MostraValor switches
// the refusal off whatever the balance.
QString RecusaSaldoSaida(const QString& Apelido, double Valor, double Saldo, const QString& Data, const QString& Caixa,
                         bool MostraValor) {
  // Both sides are rounded because a sum of doubles can fall just short: ten receipts of 0.10 add
  // up to 0.9999999999999999, which must still cover a withdrawal of 1.00.
  if (MostraValor || ArredondaDuasCasas(Saldo) >= ArredondaDuasCasas(Valor)) return {};
  return Apelido + QStringLiteral(", o valor solicitado é maior que o contido no ") + QStringLiteral("Caixa do dia [") +
         Data + QStringLiteral("] [") + Caixa + u' ' + Apelido + QStringLiteral("] que é de [") +
         dinSaida(ArredondaDuasCasas(Saldo)) + u']';
}

QString TextoConfirmaSaida(const QString& Apelido, const QString& ValorTexto, const QString& Finalidade) {
  return Apelido + QStringLiteral(", confirma retira de (") + ValorTexto + QStringLiteral(") finalidade (") +
         Finalidade + QStringLiteral(") ?");
}

// The word may stand anywhere in the purpose and in any case, so "Sangria da tarde" qualifies.
// This test alone decides whether finance rows are written.
bool EhSangria(const SaidaDinheiro& Saida) { return Saida.Finalidade.toUpper().contains(u"SANGRIA"); }

namespace {
// Writes one side of a cash drop to recpag. The caller changes only the document, type and
// account; both sides share the value, the form and the withdrawal's day as document, due and
// payment date, and are stored already reconciled.
void insereRecpag(TZConnection* Rede, const SaidaDinheiro& s, const QString& documento, const QString& tipo,
                  const QString& conta) {
  // Operator ANA on till 2 is stored as "ANA(2)"; with no till the name stands alone.
  const QString operador = s.Caixa.isEmpty() ? s.Operador : s.Operador + u'(' + s.Caixa + u')';
  const QString historico = QStringLiteral("Caixa = ") + s.Caixa + QStringLiteral(" Operadora =") + s.Operador +
                            QStringLiteral(" Data Hora:") + s.DataHora;
  const QString data = DataSql(s.Data);
  const QString valor = q(NumeroSql(s.Valor));
  ExecutaSql(QStringLiteral("insert into recpag (Empresa,documento,datadocumento,datavencimento,DataPagamento,"
                            "valorprevisto,valorreal,formapagamento,tipo,custosecundario,custoprincipal,historico,"
                            "clienteconta,tipolancamento,DataHoraAtualizado,Operador,conciliado) values (") +
                 q(s.Empresa) + u',' + q(documento) + u',' + data + u',' + data + u',' + data + u',' + valor + u',' +
                 valor + u',' + q(s.Forma) + u',' + q(tipo) + u',' + q(QStringLiteral("SANGRIA")) + u',' +
                 q(QStringLiteral("SANGRIA")) + u',' + q(historico) + u',' + q(conta) + u',' +
                 q(QStringLiteral("DISTRIBUIDOR")) + u',' + DataHoraSql(s.DataHora) + u',' + q(operador) + u',' +
                 q(QStringLiteral("SIM")) + u')',
             Rede);
}
}  // namespace

// Stores the withdrawal and returns its finance document numbers, both empty unless it is a
// sangria. A refusal is thrown as ERecusaLancamento from inside the unit of work, so the caller
// must be ready to catch it.
DocumentosSangria GravaSaidaDinheiro(const SessaoCaixa& Sessao, const SaidaDinheiro& Saida,
                                     const QString& ContaSangria) {
  TZConnection* rede = Sessao.Rede;
  const SorteioNumero sorteio = SorteioDaSessao(Sessao);
  DocumentosSangria docs;
  // The till row and the finance rows of a cash drop are stored together or
  // not at all.
  ExecutaLancamento(
      [&] {
        // Numbers are cleared on entry so that none from an abandoned run of this body can reach
        // the result.
        docs = {};
        // The balance the window checked, read again on the till's movements
        // locked: a withdrawal another workstation made from the same till since
        // (or is making, which is waited for) is counted before this one goes.
        const QString semSaldo = RecusaSaldoSaida(
            Sessao.Apelido(), Saida.Valor,
            SaldoFormaCaixa(rede, Saida.Empresa, Saida.Data, Saida.Operador, Saida.Caixa, Saida.Forma, true),
            Saida.Data, Saida.Caixa, Sessao.Config.ConfigLocalAtiva(QStringLiteral("MostraValorRetirada")));
        if (!semSaldo.isEmpty())
          throw ERecusaLancamento(semSaldo + QStringLiteral("; esta retirada não foi gravada !!!"));
        // The store's clock plus a random number from 0 to 99998 makes up the till document, so it
        // needs no numbering sequence that could fail.
        const QString documento = RelogioDaLoja(rede).toString(QStringLiteral("HH:mm:ss")) +
                                  QString::number(QRandomGenerator::global()->bounded(99999));
        // The value goes in negated, the purpose cut to 34 characters behind the "( - ) " prefix,
        // and the form into Vendedor. That is the layout FormaEfetivaMovimento reads back, so the
        // next balance already counts this withdrawal.
        ExecutaSql(QStringLiteral("insert into caixa (NumeroCaixa,DataEmissao,Empresa,Cliente,Documento,Valor,Operador,"
                                  "DataHoraEmissao,FormaPagamento,Vendedor) values (") +
                       q(Saida.Caixa) + u',' + DataSql(Saida.Data) + u',' + q(Saida.Empresa) + u',' +
                       q(QStringLiteral("Veltrane")) + u',' + q(documento) + u',' + q(NumeroSql(-Saida.Valor)) + u',' +
                       q(Saida.Operador) + u',' + DataHoraSql(Saida.DataHora) + u',' +
                       q(QStringLiteral("( - ) ") + Saida.Finalidade.left(34)) + u',' + q(Saida.Forma) + u')',
                   rede);
        // Leaves only the lambda: an ordinary withdrawal is complete with its till row.
        if (!EhSangria(Saida)) return;
        // A finance document that cannot be numbered undoes the drop, the
        // reason told once it is undone: nothing stays written.
        const auto numeroFinanceiro = [&] {
          QString erro;
          const QString n = ProximoNumero(sorteio, Saida.Empresa, QStringLiteral("DC"), QStringLiteral("recpag"), &erro);
          if (n.isEmpty())
            throw ERecusaLancamento(Sessao.Apelido() +
                                    QStringLiteral(", a sangria não foi gravada: não foi possível gerar o número do "
                                                   "documento financeiro: ") +
                                    erro + QStringLiteral(" !!!"));
          return n;
        };
        // The two sides take separate numbers: type 3 goes to the sales customer account, type 4
        // to ContaSangria. A failure at the second still undoes the first and the till row.
        docs.Saida = numeroFinanceiro();
        insereRecpag(rede, Saida, docs.Saida, QStringLiteral("3"), Sessao.Config.VendaContaCliente);
        docs.Entrada = numeroFinanceiro();
        insereRecpag(rede, Saida, docs.Entrada, QStringLiteral("4"), ContaSangria);
      },
      rede);
  return docs;
}

QString TextoSangriaEfetivada(const QString& Apelido, const DocumentosSangria& Docs) {
  return Apelido + QStringLiteral(", Sangria Efetivada, Doc Financeiro Saída = ") + Docs.Saida +
         QStringLiteral(" Doc Entrada = ") + Docs.Entrada;
}

QString DetalheLogSangria(const SaidaDinheiro& Saida, const DocumentosSangria& Docs) {
  return QStringLiteral("Sangria Caixa = ") + Saida.Caixa + QStringLiteral(" Operadora=") + Saida.Operador +
         QStringLiteral(" Valor = ") + dinSaida(Saida.Valor) + u' ' + QStringLiteral("Doc Saída = ") + Docs.Saida +
         QStringLiteral(" Doc Entrada = ") + Docs.Entrada;
}

// Either of the two workstation settings is enough to ask for the slip.
bool ImprimeComprovanteDaSaida(const SessaoCaixa& Sessao) {
  return Sessao.Config.ConfigLocalAtiva(QStringLiteral("ImprimirNotaRetiradaCaixa")) ||
         Sessao.Config.ConfigLocalAtiva(QStringLiteral("imprimirnotaretiradagourmet"));
}

// Builds the slip line by line; ValorTexto arrives already formatted and is printed as given.
QStringList LinhasComprovanteRetirada(const QString& NomeEmpresa, const SaidaDinheiro& Saida,
                                      const QString& ValorTexto) {
  const QString traco(52, u'-');
  const int branco = Saida.DataHora.indexOf(u' ');
  // The six characters start at the blank itself, so a time of 14:35:10 gives " 14:35". A DataHora
  // without a blank leaves the hour empty.
  const QString hora = branco < 0 ? QString() : Saida.DataHora.mid(branco, 6);
  QStringList l{QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "), traco};
  // Character 15 is placed before the name and outside the cut, so the 52 columns all remain for
  // the name.
  l << QString(QChar(15)) + RemoveAcentos(NomeEmpresa).left(52) << QStringLiteral(" ")
    << QStringLiteral(" Comprovante de Retirada") << traco;
  l << QStringLiteral("Data    :") + Saida.Data + QStringLiteral("  Hora : ") + hora;
  l << QStringLiteral("Valor   :") + ValorTexto + QStringLiteral("  Caixa:") + Saida.Caixa;
  l << QStringLiteral("Forma   :") + RemoveAcentos(Saida.Forma);
  l << QStringLiteral("Operador:") + RemoveAcentos(Saida.Operador).trimmed();
  l << QStringLiteral("Motivo  :") + Saida.Finalidade << traco << QStringLiteral(" ") << QStringLiteral(" ");
  l << QStringLiteral("                  ----------------------            ")
    << QStringLiteral("                  Ass:Autorizacao                   ");
  for (int i = 0; i < 7; ++i) l << QStringLiteral(" ");
  return l;
}

// Tells whether the configured model appears in the list. An empty model is ruled out first
// because a substring search finds empty text in any string.
bool ComprovantePeloDriver(const QString& ModeloPreConta) {
  return !ModeloPreConta.isEmpty() &&
         QStringLiteral(
             "Bematech - MP4200TH,EPSON TM-T20,EPSON TM-T81,Térmica Fast,Bematech - MP4200TH,Bematech - "
             "MP4000TH,Bematech - MP2100TH,Bematech - MP2500TH,Bematech - MP20MI")
             .contains(ModeloPreConta);
}
