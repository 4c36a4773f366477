/*
 * Applies the rules of a sale's payment at the till, from the amounts typed on the screen to the
 * instalments they become. A ValoresPagamento carries those amounts and can be stored in the
 * workstation's header work row and read back. SomaPagamento totals the item work rows,
 * ConferePagamento runs the refusals and supervisor releases, MontaParcelas turns the accepted
 * amounts into instalment rows and GravaParcelas writes them to the workstation's own table.
 * RecusaValoresLancamento and ConfereCreditoNoLancamento test amounts and credit for the posting,
 * the latter relying on the releases LiberaCredito recorded. A check answers with an empty
 * RecusaPagamento or an empty text when the payment may go on.
 */
#include "pos/CxGeralPagamentoRegras.h"

#include "app/core/FrmVariaveis.h"
#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/UntFuncoesGenericas_Financeiro.h"
#include "common/core/CasasDecimais.h"
#include "common/core/Dinheiro.h"
#include "common/core/LinhaDaEmpresa.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoConexao.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"
#include "pos/CxCaixaImpComum.h"
#include "pos/CxSessaoCaixa.h"
#include "stock/UntFuncoesEstoque.h"


namespace {

using sqltexto::q;
// Numbers go into the SQL text quoted, and the Currency overload passes through this one so that
// both are written alike.
QString n(double v) { return EntreAspas(NumeroSql(v)); }
QString n(Currency v) { return n(double(v)); }
QString duas(double v) { return FloatToStrF(v, TFloatFormat::ffNumber, 10, 2); }
// An amount counts only if something is left of it after rounding: 0,004 is absent, 0,01 is
// present, and a negative amount is absent too.
bool presente(Currency v) { return ArredondaDinheiro(v) > 0.001; }
// A form's first due date as typed in its masked box: " 5/01/2027" is the 5th.
QDate contagem(const QString& Texto) { return DataDigitadaDiaMesAno(Texto); }
// The texts handed in begin with a comma because the session's Apelido is put straight in front of
// them.
QString msg(const SessaoCaixa& S, const QString& t) { return S.Apelido() + t; }
// Builds a refusal without showing it; the caller displays it and moves to the field in Campo.
// Where a dialog has already told the cashier, the checks below return a RecusaPagamento with only
// Campo filled in, so that no second message appears.
RecusaPagamento recusa(const SessaoCaixa& S, const QString& t, CampoPagamento c,
                       const QString& titulo = QStringLiteral("Atenção"), const QString& tipo = QStringLiteral("OK")) {
  RecusaPagamento r;
  r.Texto = msg(S, t);
  r.Campo = c;
  r.Titulo = titulo;
  r.Tipo = tipo;
  return r;
}
QString itens(const SessaoCaixa& S) { return S.TabelaMaquina(QStringLiteral("itbalcao")); }
// The condition goes into the statement as it stands, so a caller that puts a value in it must
// quote it first, as PermiteForma does with q(Forma). One row is enough for the answer, hence the
// limit.
bool existeItem(const SessaoCaixa& S, const QString& condicao) {
  return recibo::Registro(S.Local, QStringLiteral("select recno from ") + itens(S) + QStringLiteral(" where ") +
                                       condicao + QStringLiteral(" limit 0,1"))
      .Existe();
}
// Meant for forms 2 to 4 only: any other index falls through to Forma4.
CampoPagamento campoForma(int i) {
  return i == 2 ? CampoPagamento::Forma2 : i == 3 ? CampoPagamento::Forma3 : CampoPagamento::Forma4;
}
QString formasTexto(const ValoresPagamento& v) {
  return QStringLiteral("Dinheiro ") + v.Forma[2] + u' ' + v.Forma[3] + u' ' + v.Forma[4];
}

// A column of the sale's customer: the one of the till's company, else the
// first entered of that trade name (a name another shop's customer bears too
// would read, and write, that one's row). Empty without a customer.
QString colunaClienteCaixa(const SessaoCaixa& S, const QString& Cliente, const QString& Coluna) {
  TZQuery c(S.Rede);
  // The column name is joined into the text because a parameter cannot stand for a column; only
  // fixed names may be passed. A failed opening and an unknown customer both give an empty text,
  // which callers cannot tell from an empty column.
  if (!AbreConsultaParametros(&c, S.Rede,
                              QStringLiteral("select ") + Coluna + QStringLiteral(" from cliente where fantasia=:c") +
                                  EmpresaPrimeiroSql(),
                              {{QStringLiteral("c"), Cliente}, {QStringLiteral("empresa"), S.Empresa}}) ||
      c.IsEmpty())
    return {};
  return c.Fields(0)->AsString();
}

}  // namespace

// The workstation's name is part of the table's name, so two tills preparing payments at once do
// not mix their instalments.
QString TabelaParcelas(const SessaoCaixa& S) { return QStringLiteral("temppagar") + S.Maquina; }
QString TabelaParcelas() { return TabelaParcelas(SessaoCaixaDoPrograma()); }

TotaisVenda SomaPagamento() { return SomaPagamento(SessaoCaixaDoPrograma()); }

// Sums the item work rows in one pass. Rows marked 'E' in imprimiu stay out of Total and
// DescontoItens, and rows of tipo 'D' go to Troca instead. With rows of 100,00, 20,00 marked 'E'
// and 30,00 of tipo 'D', Total is 100,00 and Troca 30,00. The null tests are needed because
// null<>'E' is not true in SQL, which would drop ordinary rows whose column was never filled.
TotaisVenda SomaPagamento(const SessaoCaixa& S) {
  const recibo::Registro r(
      S.Local, QStringLiteral("select sum(case when (imprimiu<>'E' or imprimiu is null) and (tipo<>'D' or tipo is "
                              "null) then total else 0 end) t,sum(case when tipo='D' then total else 0 end) d,"
                              "sum(case when (imprimiu<>'E' or imprimiu is null) and (tipo<>'D' or tipo is null) and "
                              "vldesconto>0 then vldesconto else 0 end) g from ") +
                   itens(S));
  TotaisVenda t;
  t.Total = r.Num(QStringLiteral("t"));
  t.Troca = r.Num(QStringLiteral("d"));
  t.DescontoItens = r.Num(QStringLiteral("g"));
  return t;
}

QStringList ListaFormas(const SessaoCaixa& S) {
  // The list opens with a blank entry, so a form can be left unchosen and the list has one entry
  // even when the query brings none.
  QStringList l{QString()};
  TZQuery f(S.Rede);
  // Only forms of the session's company or of no company are offered. Grouping by description
  // merges a company's own form with the shared one of the same name; LeFormaPagamento later
  // decides which of the two rows counts.
  AbreConsulta(&f, S.Rede,
               QStringLiteral("select descricao from formapag where ") +
                   (S.Config.cxexibirformasdinheiro
                        ? QString()
                        : QStringLiteral(" Descricao<>") + q(QStringLiteral("DINHEIRO")) + QStringLiteral(" and ")) +
                   QStringLiteral(" Descricao<>") + q(QStringLiteral("TROCA")) +
                   QStringLiteral(" and Descricao not like ") + q(QStringLiteral("SANGRIA%")) +
                   QStringLiteral(" and  (empresa=") + q(S.Empresa) +
                   QStringLiteral(" or (empresa is null )or (empresa=") + q(QString()) +
                   QStringLiteral(")) and  usarvenda<>") + q(QStringLiteral("N")) + QStringLiteral(" and ativo<>") +
                   q(QStringLiteral("N")) + QStringLiteral(" group by descricao"));
  for (f.First(); !f.Eof(); f.Next()) l << f.Fields(0)->AsString();
  return l;
}

// Puts the whole amount due on one line: the second when the customer has a usual form other than
// cash, the first otherwise. A sale of 100,00 with 20,00 of goods given back puts 80,00 there.
// When the credit exceeds the sale the amount is negative, and on the cash line that is the change
// voucher RecusaValoresLancamento accepts. Only amounts are set, not the name in Forma[2].
void DefinePrimeiroPagamento(ValoresPagamento& v, Currency TotalVenda, Currency CreditoTroca,
                             const QString& FormaCliente) {
  const Currency devido = ArredondaDinheiro(TotalVenda - CreditoTroca);
  if (!FormaCliente.isEmpty() && FormaCliente.toUpper() != u"DINHEIRO") {
    v.Pagamento[1] = 0;
    v.Pagamento[2] = devido;
  } else {
    v.Pagamento[1] = devido;
  }
}

// Redistributes the sale after the cashier changes the amount of line Campo, letting the other
// lines absorb the difference. A Campo outside 1 to 3 changes nothing, so the fourth amount stays
// as typed.
void RebalanceiaValores(ValoresPagamento& v, int Campo, Currency TotalVenda, Currency CreditoTroca) {
  Currency* p = v.Pagamento;
  const Currency base = ArredondaDinheiro(TotalVenda) - v.Desconto - CreditoTroca;
  // Gives line i what the other three leave of the amount due, stopping at zero, so money paid in
  // excess remains as change. Each call reads what the previous one wrote, so the order of the
  // calls decides which line takes the remainder first.
  const auto resto = [&](int i) {
    Currency s = base;
    for (int k = 1; k <= 4; ++k)
      if (k != i) s -= p[k];
    p[i] = s > 0 ? s : Currency();
  };
  if (Campo == 1) {
    // With 100,00 due, all of it in cash, typing 60,00 in the first line gives the second 100 - 60
    // = 40,00; the third and fourth then find nothing left.
    resto(2), resto(3), resto(4);
    if (p[2] < 0.001) p[2] = 0;
  } else if (Campo == 2) {
    resto(3), resto(4);
    // Cash still holding the whole sale means it was only the initial proposal, so it gives way to
    // the second form: with 100,00 in cash and 30,00 typed here, cash drops to 70,00. Cash already
    // changed by hand is kept, and the third line takes what is missing.
    if (p[1] == ArredondaDinheiro(TotalVenda) - v.Desconto) resto(1);
    if (p[3] < 0.001) p[3] = 0;
  } else if (Campo == 3) {
    // Here the fourth line is settled first, then cash, and the second form last: with 100,00 in
    // cash and 25,00 typed in the third line, the fourth gets zero and cash becomes 75,00.
    resto(4), resto(1), resto(2);
    if (p[4] < 0.001) p[4] = 0;
  }
}

// Day entries belong to the second form alone. The list is matched by whole names, and the form
// must also carry an amount.
bool MostraDias(const ValoresPagamento& v, const QString& FormasDias) {
  return ItemDaListaVirgulas(FormasDias, v.Forma[2]) && v.Pagamento[2] > 0;
}

FormaPagamentoDados LeFormaPagamento(const SessaoCaixa& S, const QString& Descricao) {
  FormaPagamentoDados f;
  // A blank name costs no query, and like an unknown one it returns the structure with Existe
  // false and its defaults, so callers that need a real form have to test Existe.
  if (Descricao.trimmed().isEmpty()) return f;
  // The company's own form, else the form of no company; never another
  // company's (its fee and account are that company's): one read.
  const recibo::Registro r(S.Rede,
                           QStringLiteral("select * from formapag where descricao=:descricao") + LinhaDaEmpresaSql(),
                           {{QStringLiteral("descricao"), Descricao}, {QStringLiteral("empresa"), S.Empresa}});
  if (!r.Existe()) return f;
  f.Existe = true;
  f.Conta = r[QStringLiteral("clienteconta")];
  // Raised to capitals because debitaLimite compares it with exactly "S".
  f.DebitaLimite = r[QStringLiteral("debitarlimitecreditocliente")].toUpper();
  f.Dias = int(r.Num(QStringLiteral("dias")));
  f.Administracao = r.Num(QStringLiteral("administracao"));
  // The columns run from per01 to per12, hence the padding to two digits. The index is the number
  // of instalments chosen: MontaParcelas takes Per[3] for a payment in three.
  for (int i = 1; i <= 12; ++i) f.Per[i] = r.Num(QStringLiteral("per%1").arg(i, 2, 10, QLatin1Char('0')));
  f.Avista = r[QStringLiteral("avista")];
  f.Promocao = r[QStringLiteral("promocao")];
  f.Revenda = r[QStringLiteral("revenda")];
  f.PromocaoRevenda = r[QStringLiteral("promocaorevenda")];
  return f;
}

// Gives what was paid beyond the amount due, and zero when the payment is exact or short. Sale of
// 95,50, discount 5,50 and credit 10,00 leave 80,00 due; 100,00 paid gives 20,00 of change. If the
// credit is above the sale the amount due is negative, so the excess comes out as change unless
// the cash line carries that same negative amount.
Currency TrocoDoPagamento(const ValoresPagamento& v, Currency TotalVenda, Currency CreditoTroca) {
  const Currency* p = v.Pagamento;
  const Currency pago = ArredondaDinheiro(p[1] + p[2] + p[3] + p[4]);
  const Currency devido = TotalVenda - v.Desconto - CreditoTroca;
  if (!(devido < pago)) return 0;
  return ArredondaDinheiro(p[1] + p[2] + p[3] + p[4] + v.Desconto - TotalVenda + CreditoTroca);
}

// Tests the change in two steps: above TotalMaximoCaixa it is refused outright, above the
// configured limit the cashier is asked. A limit of zero or less turns the question off, and a
// change equal to the limit passes: with 50,00 configured, 50,01 is the first to ask.
RecusaPagamento ConfereTroco(const SessaoCaixa& S, Currency Troco) {
  const QString moeda = S.Config.SimboloMoeda + u' ';
  if (Troco > TotalMaximoCaixa)
    return recusa(S,
                  QStringLiteral(", o troco de ") + moeda + TextoDinheiro(Troco) +
                      QStringLiteral(" passa do máximo que o caixa comporta [ ") + moeda +
                      TextoDinheiro(TotalMaximoCaixa) + QStringLiteral(" ], verifique os valores pagos !!!"),
                  CampoPagamento::Valor1);
  const Currency limite = S.Config.caixatrococonfirmar;
  if (limite <= 0 || Troco <= limite) return {};
  if (MostraMensagem(msg(S, QStringLiteral(", o troco de ") + moeda + TextoDinheiro(Troco) +
                                QStringLiteral(" passa de ") + moeda + TextoDinheiro(limite) +
                                QStringLiteral(", confirma os valores pagos ?")),
                     QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clRed, 0, 0) == u"SIM")
    return {};
  // The cashier has just answered the question, so the refusal carries no text and only leads back
  // to the first amount.
  RecusaPagamento r;
  r.Campo = CampoPagamento::Valor1;
  return r;
}

// Last test of the amounts before the posting; an empty text lets it go on. The text starts with a
// comma for the operator's name to be put before it.
QString RecusaValoresLancamento(const ValoresPagamento& v, const TotaisVenda& t) {
  bool negativo = v.Desconto < 0;
  Currency pago = 0;
  // A change voucher (the goods given back worth more than the new ones)
  // carries in cash the amount due, negative: the voucher's till movement.
  const Currency liquido = ArredondaDinheiro(t.Total - t.Troca - v.Desconto);
  const bool vale = t.Troca != 0 && liquido < 0 && ArredondaDinheiro(v.Pagamento[1]) == liquido;
  for (int k = 1; k <= 4; ++k) {
    negativo = negativo || (v.Pagamento[k] < 0 && !(k == 1 && vale));
    pago += v.Pagamento[k];
  }
  if (negativo)
    return QStringLiteral(", a venda não foi gravada: o pagamento tem valor negativo, verifique !!!");
  const Currency devido = ArredondaDinheiro(t.Total - t.Troca - v.Desconto);
  // Only a positive amount due has to be covered, and both sides are rounded first, so fractions
  // below a cent do not refuse a sale while one missing cent does. Paying more is allowed and
  // becomes change.
  if (devido > 0 && ArredondaDinheiro(pago) < devido)
    return QStringLiteral(", a venda não foi gravada: os valores pagos não cobrem o valor da conta, verifique !!!");
  return {};
}

// Turns the payment into instalment rows in memory: cash first, then forms 2 to 4. Today's date
// and the reading of a form come in as arguments, so nothing here touches the database itself. A
// row settled at once has its Pagamento date and ValorReal; a row still owed has an invalid date
// and zero. NumeroDocumento, Conta and the fee are filled in per row.
Cronograma MontaParcelas(const ConfiguracaoCaixa& Config, const ValoresPagamento& v, Currency TotalVenda,
                         Currency CreditoTroca, const QDate& Hoje,
                         const std::function<FormaPagamentoDados(const QString&)>& Forma) {
  Cronograma c;
  const Currency* p = v.Pagamento;
  // The day entries filled in, in their order: a blank one between two others
  // neither gives an instalment due today nor drops the ones after it.
  QList<int> dias;
  if (v.DiasVisiveis)
    for (int i = 1; i <= 10; ++i)
      if (v.P[i] > 0) dias << v.P[i];
  const int t = int(dias.size());
  // Doc counts as a cheque number only when it reads as a whole number of at least 1; otherwise
  // the rows carry the card number instead.
  int cheque = v.Doc.trimmed().toInt();
  QString d = cheque >= 1 ? QString::number(cheque) + u'/' + v.Banco + u'/' + v.Agencia : v.NumeroCartao;
  // Called after each row of forms 2 to 4, so consecutive cheques are numbered across instalments
  // and across forms: starting at 101, the next row gets 102 with the same bank and branch.
  const auto passoCheque = [&] {
    if (cheque >= 1) d = QString::number(++cheque) + u'/' + v.Banco + u'/' + v.Agencia;
  };
  c.Troco = TrocoDoPagamento(v, TotalVenda, CreditoTroca);
  const bool comTroco = c.Troco > 0;
  int n = 0;
  // The payment line the rows being added belong to. The linha lambda reads it by reference, so it
  // has to be set before a form's rows are added.
  int pagamento = 1;
  // The suffix has at least two digits: row 3 becomes "-F03".
  const auto documento = [](int k) -> QString { return QStringLiteral("-F%1").arg(k, 2, 10, QLatin1Char('0')); };
  const auto linha = [&](const QDate& venc, double previsto, const QDate& pag, double real, const QString& forma, int k,
                         const QString& conta, const QString& numdoc, const QString& hist, double taxa,
                         double original) {
    Parcela r;
    r.Vencimento = venc;
    r.ValorPrevisto = previsto;
    r.Pagamento = pag;
    r.ValorReal = real;
    r.Forma = forma;
    r.Documento = documento(k);
    r.Conta = conta;
    r.NumeroDocumento = numdoc;
    r.Historico = hist;
    r.TaxaCartao = taxa;
    r.ValorOriginal = original;
    r.LinhaPagamento = pagamento;
    c.Parcelas << r;
  };
  const QString aPrazo = QStringLiteral("Pag. Ref.:");
  if (presente(p[1])) {
    const FormaPagamentoDados dinheiro = Forma(QStringLiteral("DINHEIRO"));
    Currency valor;
    // The cash row holds what stays in the till: 100,00 handed over with 20,00 of change is stored
    // as 80,00. In that case the counter is not advanced, so the cash row is "-F00" and the next
    // form starts at "-F01"; without change cash itself takes "-F01".
    if (comTroco) {
      valor = ArredondaDinheiro(p[1] - c.Troco);
    } else {
      ++n;
      valor = ArredondaDinheiro(p[1]);
    }
    linha(Hoje, double(valor), Hoje, double(valor), QStringLiteral("DINHEIRO"), n, dinheiro.Conta, v.Doc,
          QStringLiteral("Pg a Vista Ref.:"), 0, double(valor));
  }
  for (int k = 2; k <= 4; ++k) {
    const double valorForma = double(p[k]);  // split by instalments and rates below
    // An amount whose form has no name produces no row, since there is nothing to read its
    // account, days or fee from.
    if (!presente(p[k]) || v.Forma[k].isEmpty()) continue;
    pagamento = k;
    const FormaPagamentoDados f = Forma(v.Forma[k]);
    // A form without its own account falls back on the configured one.
    const QString conta = f.Conta.isEmpty() ? Config.VendaContaCliente : f.Conta;
    // When day entries were typed they replace the rest of the loop for the second form: Parcelas,
    // Contagem, the form's fee and the Per rates play no part in these rows, which are numbered
    // from 1 by their place among the entries.
    if (k == 2 && t >= 1) {
      // One instalment per day entry, each after as many days from today; the
      // last takes what the rounding left, so they add up to the amount.
      const Currency parte = DinheiroVezes(p[2], 1.0 / t);
      // With 100,00 and entries of 30, 60 and 90 days each part is 33,33; the balance falls to
      // 66,67 and then 33,34, which the last row takes.
      Currency resta = ArredondaDinheiro(p[2]);
      for (int i = 1; i <= t; ++i) {
        const double valor = double(i < t ? parte : resta);
        resta -= parte;
        linha(Hoje.addDays(dias[i - 1]), valor, QDate(), 0, v.Forma[2], i, conta, d, aPrazo, 0, valor);
        passoCheque();
      }
      continue;
    }
    // A quantity of zero is treated as one instalment, which also keeps the divisions below from
    // dividing by zero.
    const int qtd = qMax(1, v.Parcelas[k]);
    const double adm = f.Administracao;
    double taxa = 0, valor, g;
    if (adm <= 0 && k != 4) {
      // Cut, not rounded, so the instalments together cannot exceed the amount: 100,00 in three
      // gives 33,33 each and leaves 0,01, which r holds for the last one.
      valor = g = TruncaCasas(valorForma / qtd, 2);
    } else {
      // The form's fee at the cent, a half cent above, as the amount after it.
      taxa = double(DinheiroVezes(p[k], adm / 100));
      // What the card pays after its fee, at the cent, a half cent above (2 % off
      // 50,25 is 49,245: 49,25).
      valor = adm > 0 ? double(DinheiroVezes(p[k], (1 - adm / 100) / qtd)) : TruncaCasas(valorForma / qtd, 2);
      g = TruncaCasas(valorForma / qtd, 2);
      if (adm <= 0) valor = g;
      // A single row that carries the fee is the amount less that very fee, so
      // the two add up to the amount, as the last of several instalments does:
      // 10,20 at 2,5 % is a fee of 0,26 and a net of 9,94, where 9,95 made them
      // 10,21.
      if (adm > 0 && qtd < 2 && k != 3) valor = double(ArredondaDinheiro(p[k]) - Currency(taxa));
    }
    // The cents lost by cutting the gross instalment, added to the last row further down.
    const double r = valorForma - qtd * g;
    // A surcharge for the number of instalments, used for the second form and up to twelve of
    // them. It is a percentage of one instalment and is added to each expected amount: 33,33 at a
    // Per[3] of 3 gives 1,00, so 34,33 is expected.
    const double fe =
        k == 2 && qtd <= 12 && f.Per[qtd] > 0 ? double(DinheiroVezes(Currency(valor), f.Per[qtd] / 100)) : 0.0;
    const QDate D = contagem(v.Contagem[k]);
    if (qtd < 2) {
      ++n;
      const double original = k == 2 ? double(ArredondaDinheiro(valorForma / qtd)) : g;
      // The third form's single rows carry no fee; the second and fourth carry it.
      const double taxaUnica = k == 3 ? 0 : taxa;
      // A first date other than today wins over the form's own days: the row is due on that date
      // and still owed. The second form expects its amount after the fee plus the surcharge, the
      // others the full amount.
      if (D != Hoje) {
        linha(D, k == 2 ? valor + fe : double(ArredondaDinheiro(valorForma)), QDate(), 0, v.Forma[k], n, conta, d, aPrazo,
              taxaUnica, original);
      } else if (f.Dias < 1) {
        // Starting today on a form without days, the single row is due and paid at once. This is
        // the same case debitaLimite leaves out of the customer's credit.
        linha(Hoje, valor + fe, Hoje, valor, v.Forma[k], n, conta, d, aPrazo, taxaUnica, original);
      } else {
        // Starting today on a form with days, the row is owed and falls due that many days later:
        // 30 in Dias means today plus 30.
        linha(D.addDays(f.Dias), valor + fe, QDate(), 0, v.Forma[k], n, conta, d, aPrazo, taxaUnica, original);
      }
      passoCheque();
      continue;
    }
    int u = 0;
    for (int i = 1; i <= qtd; ++i) {
      ++n;
      if (k == 2) {
        // A negative DiasParcela means that the interval is not configured. The second form then
        // builds on the previous instalment: with 0 and 28 set and nothing after, the days are 0,
        // 28, 58, 88.
        if (i == 1) u = Config.DiasParcela(1) >= 0 ? Config.DiasParcela(1) : 30;
        else if (i <= 6) u = Config.DiasParcela(i) >= 0 ? Config.DiasParcela(i) : u + 30;
        else {
          bool vazios = true;
          for (int j = 1; j <= 6; ++j) vazios = vazios && Config.DiasParcela(j) < 0;
          // The settings are read up to the sixth instalment here, so later ones go by whole
          // months of 30 days. If the first is due at day 0 they shift back by one month: 0, 30,
          // 60, 90, 120, 150 is followed by 180, whereas with nothing configured the seventh falls
          // on day 210.
          u = vazios ? 30 * i : Config.DiasParcela(1) == 0 ? 30 * i - 30 : 30 * i;
        }
      } else {
        // For the third and fourth forms each instalment stands by itself: its own setting up to
        // the seventh, otherwise 30 days times its number, whatever the one before it had.
        u = i <= 7 ? (Config.DiasParcela(i) >= 0 ? Config.DiasParcela(i) : 30 * i) : 30 * i;
      }
      // vi is what is expected from the payer or card, gi the same instalment before the fee. Both
      // need their own correction on the last row because they were rounded separately.
      double vi = valor, gi = g;
      if (i == qtd && adm > 0) {
        // The last takes what the others leave of the amount after the fee, so
        // the card's instalments and the fee add up to the amount: 100,00 in
        // three at 2 % is 32,67, 32,67 and 32,66 with a fee of 2,00, where each
        // was 32,67 and the card was owed 98,01.
        vi = double(ArredondaDinheiro(p[k]) - Currency(taxa) - DinheiroVezes(Currency(valor), qtd - 1));
        // The gross side takes the cut cents while the net side was closed above: 100,00 in three
        // at 2 % has gross rows of 33,33, 33,33 and 33,34.
        if (r > 0) gi += r;
      } else if (i == qtd && r > 0) {
        // Without a fee both figures start equal, so the expected amount receives the cents as
        // well; testing before gi changes is what makes the comparison valid.
        if (vi == gi) vi += r;
        gi += r;
      }
      // Each instalment's share of the fee at the cent, the last taking what the
      // others leave, so the fee rows add up to the fee: 3,01 in three is 1,00,
      // 1,00 and 1,01, where each was 1,0033.
      const Currency parteTaxa = DinheiroVezes(Currency(taxa), 1.0 / qtd);
      const Currency taxaDaParcela =
          i == qtd ? Currency(taxa) - DinheiroVezes(parteTaxa, qtd - 1) : parteTaxa;
      linha(D.addDays(u), vi + fe, QDate(), 0, v.Forma[k], n, conta, d, aPrazo, double(taxaDaParcela), gi);
      passoCheque();
    }
  }
  return c;
}

// Replaces the workstation's whole instalment plan with this one. LinhaPagamento has no column in
// the table, so only the list kept in memory still tells which payment line a row came from.
void GravaParcelas(const SessaoCaixa& S, const QList<Parcela>& Parcelas) {
  const QString tabela = TabelaParcelas(S);
  // Emptied straight away; a table not made yet (or a link lost) goes the long way.
  try {
    S.Tmp->ExecuteDirect(QStringLiteral("delete from ") + tabela);
  } catch (const EDatabaseError&) {
    LimpaTabela(tabela, QStringLiteral("tmp"));
  }
  // An invalid QDate is how a row says it has no such date, and it is stored as null.
  const auto data = [](const QDate& d) {
    return d.isValid() ? DataSql(d.toString(QStringLiteral("dd/MM/yyyy"))) : QStringLiteral("null");
  };
  // Tested after the emptying, so an empty plan still removes the rows of an earlier payment.
  if (Parcelas.isEmpty()) return;
  // All rows in one statement: the plan is written whole or not at all, and a
  // durable server commits it once rather than once per instalment.
  QString sql = QStringLiteral("insert into ") + tabela +
                QStringLiteral(" (datavencimento,valorprevisto,datapagamento,valorreal,formapagamento,"
                               "documento,clienteconta,numerodocumento,historico,taxacartao,valororiginal) values ");
  bool primeira = true;
  for (const Parcela& r : Parcelas) {
    if (!primeira) sql += u',';
    primeira = false;
    // ValorReal goes in as null while the row is unpaid, so that zero is not taken for an amount
    // received.
    sql += u'(' + data(r.Vencimento) + u',' + n(r.ValorPrevisto) + u',' + data(r.Pagamento) + u',' +
           (r.Pagamento.isValid() ? n(r.ValorReal) : QStringLiteral("null")) + u',' + q(r.Forma) + u',' +
           q(r.Documento) + u',' + q(r.Conta) + u',' + q(r.NumeroDocumento) + u',' + q(r.Historico) + u',' +
           n(r.TaxaCartao) + u',' + n(r.ValorOriginal) + u')';
  }
  ExecutaSql(sql, S.Tmp, false);
}

// Tells whether a form may pay for the items in the work table. Two settings drive it
// independently: RestricaoPreco checks the price types the form is closed to,
// PagamentoPrecoPercentual requires the items to have been priced for this very form. With neither
// on, nothing is read.
RecusaPagamento PermiteForma(const SessaoCaixa& S, const QString& Forma, CampoPagamento Campo, bool RestricaoPreco) {
  RecusaPagamento nada;
  if (!RestricaoPreco && !S.Config.PagamentoPrecoPercentual) return nada;
  const FormaPagamentoDados f = LeFormaPagamento(S, Forma);
  // An unknown form carries no restrictions; a blank name is caught by ConferePagamento after this
  // call.
  if (!f.Existe) return nada;
  const QString titulo = QStringLiteral("Operação Incorreta");
  if (RestricaoPreco) {
    const QString fim = QStringLiteral("] e existem produto(s) na venda com este tipo de Preço !!!");
    // Pairs each flag of the form with the condition that finds items of that price type. An item
    // with TipoPreco blank or null counts as the ordinary sale price.
    const struct {
      QString flag, condicao, nome, meio;
    } tipos[] = {
        {f.Avista, QStringLiteral("(TipoPreco='' or TipoPreco=' ' or TipoPreco is null)"), S.Config.NomePrecoVenda,
         QStringLiteral("está liberada para preços de [")},
        {f.Promocao, QStringLiteral("TipoPreco='P'"), S.Config.NomePrecoPromocao,
         QStringLiteral("está liberada para Preços de [")},
        {f.Revenda, QStringLiteral("TipoPreco='R'"), S.Config.NomePrecoRevenda,
         QStringLiteral("está liberada para preços de [")},
        {f.PromocaoRevenda, QStringLiteral("TipoPreco='M'"), S.Config.NomePrecoPromocaoRevenda,
         QStringLiteral("está liberada para preços de [")},
    };
    for (const auto& t : tipos)
      if (t.flag == u"N" && existeItem(S, t.condicao))
        return recusa(
            S, QStringLiteral(", a forma de pagamento [") + Forma + QStringLiteral("] não ") + t.meio + t.nome + fim,
            Campo, titulo);
  }
  // Two questions make sure that all items agree: at least one must carry this form, and none may
  // carry another.
  if (S.Config.PagamentoPrecoPercentual) {
    if (!existeItem(S, QStringLiteral("FormaPagamento=") + q(Forma)))
      return recusa(S,
                    QStringLiteral(", a forma de pagamento [") + Forma +
                        QStringLiteral("] não foi encontrada em Nenhum dos Produtos da Venda !!!"),
                    Campo, titulo);
    // The coalesce makes an item without a form count as a different one; with a plain comparison
    // a null would slip past.
    const recibo::Registro outro(S.Local, QStringLiteral("select FormaPagamento,descricao from ") + itens(S) +
                                              QStringLiteral(" where coalesce(FormaPagamento,'')<>") + q(Forma) +
                                              QStringLiteral(" limit 0,1"));
    if (outro.Existe())
      return recusa(S,
                    QStringLiteral(", Forma de Pagamento [") + outro[QStringLiteral("formapagamento")] +
                        QStringLiteral("] foi encontrada no Produto [") + outro[QStringLiteral("descricao")] +
                        QStringLiteral("] só é possível uma única Forma de Pagamento nos Produtos !!!"),
                    Campo, titulo);
  }
  return nada;
}

namespace {

// How a form's amount stands against the customer's credit as read: within it
// (or the form does not debit the limit), beyond it where a supervisor may
// release it, or beyond the tolerance no release passes.
enum class ExcessoCredito { Nenhum, Liberavel, AlemDaTolerancia };
// Whether a form's amount is charged against the customer's credit limit.
bool debitaLimite(const SessaoCaixa& S, const ValoresPagamento& v, int Indice) {
  const FormaPagamentoDados f = LeFormaPagamento(S, v.Forma[Indice]);
  if (!f.Existe || f.DebitaLimite != u"S") return false;
  // A single instalment starting today on a form without days is money received now, so it uses no
  // credit. The same form in two instalments, or starting tomorrow, does. The date comes from the
  // server, so a wrong clock at the till does not change the answer.
  return !(f.Dias <= 0 &&
           contagem(v.Contagem[Indice]) ==
               DateToQDate(AgoraServidor(S.Rede).Data) &&
           v.Parcelas[Indice] < 2);
}
// Valor: the form's amount, tested with those of the forms before it that the
// limit is charged with too: the sale's forms share one credit.
ExcessoCredito excessoCredito(const CreditoCliente& Credito, const ValoresPagamento& v, int Indice, Currency& Valor,
                              const ArgumentosPagamento& a) {
  const SessaoCaixa& S = a.Sessao;
  // A limit of zero means the customer has no limit to control, not that nothing may be sold to
  // him.
  if (Credito.Limite == Currency()) return ExcessoCredito::Nenhum;
  if (!debitaLimite(S, v, Indice)) return ExcessoCredito::Nenhum;
  // Valor is changed in place: with 100,00 on the second form and 50,00 on the third, both
  // charged, testing the third leaves 150,00 in it, which callers then show in their messages.
  // Pass a fresh copy of the form's amount on each call, or the earlier forms are added twice.
  for (int k = 2; k < Indice; ++k)
    if (presente(v.Pagamento[k]) && debitaLimite(S, v, k)) Valor += ArredondaDinheiro(v.Pagamento[k]);
  const Currency disponivel = Credito.Disponivel.value_or(Currency());
  const double percentual = a.PerLiberacaoLimiteCredito;
  // With a limit of 1.000,00, 200,00 left and a tolerance of 10 %, up to 200,00 passes freely, up
  // to 300,00 needs a supervisor, and 300,01 is beyond release. A percentage of zero sets no upper
  // bound, so any excess may be released.
  if (percentual > 0 && disponivel + DinheiroVezes(Credito.Limite, percentual / 100) - Valor < 0)
    return ExcessoCredito::AlemDaTolerancia;
  return disponivel - Valor < 0 ? ExcessoCredito::Liberavel : ExcessoCredito::Nenhum;
}

QString textoAlemDaTolerancia(const ArgumentosPagamento& a, Currency Valor) {
  return msg(a.Sessao, QStringLiteral(", o Pagamento [") + TextoDinheiro(Valor) +
                           QStringLiteral("] estoura o Limite de crédito acima de [ ") +
                           duas(a.PerLiberacaoLimiteCredito) +
                           QStringLiteral(" % do valor base de crédito do cliente ] !!! será necessário alterar o "
                                          "limite do Cliente !!!"));
}

}  // namespace

// Checks one form against the customer's credit at the screen and asks for a supervisor where the
// excess may be released. The outcome stays in v.CreditoLiberado and CreditoLiberadoSobre, which
// ConfereCreditoNoLancamento reads during the posting.
RecusaPagamento LiberaCredito(ValoresPagamento& v, int Indice, Currency Valor, const ArgumentosPagamento& a,
                              const QString& Cliente) {
  const SessaoCaixa& S = a.Sessao;
  RecusaPagamento nada;
  // Withdrawn before anything else, so a release given in an earlier attempt does not cover an
  // amount changed since.
  v.CreditoLiberado[Indice] = false;
  // The standard customer has no credit to control; the names are compared without regard to case
  // or quotes.
  if (MaiusculoSemAspas(Cliente) == MaiusculoSemAspas(a.ClientePadrao)) return nada;
  const CreditoCliente credito = LeCreditoCliente(S.Rede, a.Cliente, S.Empresa);
  const ExcessoCredito excesso = excessoCredito(credito, v, Indice, Valor, a);  // Valor: with the forms before
  if (excesso == ExcessoCredito::Nenhum) return nada;
  const Currency disponivel = credito.Disponivel.value_or(Currency());
  const double percentual = a.PerLiberacaoLimiteCredito;
  const CampoPagamento campo = campoForma(Indice);
  const QString titulo = QStringLiteral("Limite Estourado !!!");
  if (excesso == ExcessoCredito::AlemDaTolerancia) {
    // No release can pass this one: the refusal stays in the log.
    RecusaPagamento r;
    r.Texto = textoAlemDaTolerancia(a, Valor);
    r.Campo = campo;
    r.Titulo = titulo;
    GravaLog(AutorLogDaSessao(S), QStringLiteral("msg:") + titulo, r.Texto);
    return r;
  }
  MostraMensagem(
      msg(S, QStringLiteral(", o Pagamento [") + TextoDinheiro(Valor) +
                 QStringLiteral("] estoura o Limite de crédito disponível [") + TextoDinheiro(disponivel) +
                 (percentual > 0 ? QStringLiteral("] !!! será necessário entrar com Senha de Liberação !!!")
                                 : QStringLiteral("] !!! será ncessário entrar com Senha de Liberação !!!"))),
      titulo, QStringLiteral("OK"), 0, clRed, 0, 0);
  // The cashier has just seen the excess explained, so a denied release returns only the field to
  // go back to.
  if (!LiberacaoSupervisor(S, QStringLiteral("Libera Limite Estourado"), QStringLiteral("caixaliberalimite"), QString(),
                           1, clRed, 0,
                           QStringLiteral("Liberação de Limite estourado para Cliente ") + a.Cliente +
                               (percentual > 0 ? QStringLiteral(", valor total das cmpras :")
                                               : QStringLiteral(", Valor Total das Compras :")) +
                               TextoDinheiro(Valor))) {
    RecusaPagamento r;
    r.Campo = campo;
    return r;
  }
  // The posting passes the amount the supervisor released beyond the credit,
  // over the credit left he was shown.
  v.CreditoLiberado[Indice] = true;
  v.CreditoLiberadoSobre[Indice] = disponivel;
  return nada;
}

// Repeats the credit test inside the posting, without dialogs, since it runs while rows are
// locked. A release given over 200,00 left still holds if 250,00 is left now, but not if another
// till has brought it down to 150,00. Returns an empty text when the sale may be stored.
QString ConfereCreditoNoLancamento(const ValoresPagamento& v, const ArgumentosPagamento& a) {
  const SessaoCaixa& S = a.Sessao;
  if (MaiusculoSemAspas(a.Cliente) == MaiusculoSemAspas(a.ClientePadrao)) return {};
  bool aPrazo = false;
  for (int k = 2; k <= 4; ++k) aPrazo = aPrazo || presente(v.Pagamento[k]);
  // A payment entirely in cash uses no credit, so it neither locks the customer's row nor waits
  // for another till.
  if (!aPrazo) return {};
  // The customer's row locked before anything is read: a posting for him at
  // another till commits first, and what it stored is in the reading below.
  TravaClienteNoLancamento(S.Rede, a.Cliente);
  const CreditoCliente credito = LeCreditoCliente(S.Rede, a.Cliente, S.Empresa);
  for (int k = 2; k <= 4; ++k) {
    // Only amounts on forms count here, and valor is a new copy on each turn because
    // excessoCredito adds the earlier forms to it.
    if (!presente(v.Pagamento[k])) continue;
    Currency valor = v.Pagamento[k];
    const ExcessoCredito excesso = excessoCredito(credito, v, k, valor, a);
    if (excesso == ExcessoCredito::AlemDaTolerancia) return textoAlemDaTolerancia(a, valor);
    // A release was given over the credit then left: one another till spent
    // since is a greater excess than the supervisor released.
    if (excesso == ExcessoCredito::Liberavel &&
        (!v.CreditoLiberado[k] || credito.Disponivel.value_or(Currency()) < v.CreditoLiberadoSobre[k]))
      return msg(S, QStringLiteral(", o crédito disponível do cliente [") + a.Cliente +
                        QStringLiteral("] mudou para [") + TextoDinheiro(credito.Disponivel.value_or(Currency())) +
                        QStringLiteral("]: o Pagamento [") + TextoDinheiro(valor) +
                        QStringLiteral("] estoura o Limite de crédito e esta venda não foi gravada. Conclua o "
                                       "pagamento de novo para pedir a Senha de Liberação !!!"));
  }
  return {};
}

// A condition for use in a query on the envelope table, which must appear there under that very
// name. A sale number written on the envelope holds it only while that number exists in venda or
// os, so a number left by a sale that was not stored does not block it.
QString EnvelopeTomadoSql() {
  return QStringLiteral(
      "(coalesce(envelope.numerovenda,'')<>'' and (exists(select 1 from venda v where v.numero=envelope.numerovenda) "
      "or exists(select 1 from os o where o.numero=envelope.numerovenda)))");
}

// Runs the checks of a completed payment in order and stops at the first refusal. Besides
// answering, it records the change voucher in Venda, lowers CreditoTroca by it and marks the
// credit releases in v, so the caller must go on with these same objects.
RecusaPagamento ConferePagamento(TVendaEmCurso& Venda, ValoresPagamento& v, const ArgumentosPagamento& a,
                                 Currency TotalVenda, Currency& CreditoTroca, const QString& EnvelopeNumero) {
  const SessaoCaixa& S = a.Sessao;
  const Currency* p = v.Pagamento;
  const Currency liquido = ArredondaDinheiro(TotalVenda - CreditoTroca);
  // A form is in a list of the settings as one of its names, never as a part of
  // one ("CHEQUE" in "CHEQUE PRE").
  const auto contem = [](const QString& lista, const QString& forma) { return ItemDaListaVirgulas(lista, forma); };
  // The user who released the form just checked, as the release gives him back;
  // the log of the release names him.
  QString liberador;
  const auto registraLiberacao = [&] {
    GravaLog(AutorLogDaSessao(a.Sessao), QStringLiteral("Liberação Forma Pagamento"),
             QStringLiteral("Liberado Pagamento Cliente:") + a.Cliente + QStringLiteral(" Forma:(") + v.Forma[2] +
                 u',' + v.Forma[3] + u',' + v.Forma[4] + QStringLiteral("), Liberado por:") + liberador);
  };
  // Special forms: a supervisor releases them.
  if (!a.FormasSenha.isEmpty() &&
      ((contem(a.FormasSenha, QStringLiteral("Dinheiro")) && p[1] > 0) ||
       (contem(a.FormasSenha, v.Forma[2]) && p[2] > 0) || (contem(a.FormasSenha, v.Forma[3]) && p[3] > 0) ||
       (contem(a.FormasSenha, v.Forma[4]) && p[4] > 0))) {
    if (!LiberacaoSupervisor(S, QStringLiteral("Liberação de Forma de Pagamento"),
                             QStringLiteral("liberaformapagamentoespecial"), QString(), 1, clRed, 0,
                             QStringLiteral("Liberado Forma de Pagamento [ ") + formasTexto(v) + QStringLiteral(" ]"),
                             &liberador)) {
      // No text here: the supervisor's dialog was already on screen, and only the field to return
      // to is given.
      RecusaPagamento r;
      r.Campo = CampoPagamento::Valor1;
      return r;
    }
    registraLiberacao();
  }
  // Without goods given back, a discount equal to the sale is refused as well as a larger one:
  // 50,00 off 50,00 does not pass. With such credit the test is skipped, as the net may properly
  // be zero or negative.
  if (liquido <= v.Desconto && CreditoTroca == 0)
    return recusa(S, QStringLiteral(", o valor do desconto não pode ser maior que a venda !!!"),
                  CampoPagamento::DbDesconto);
  // Numbers beginning with "OP" are exempt from the envelope. For the others, a number that was
  // typed must exist and be free, while leaving it blank is refused only if an item has
  // tipoproduto 'S'.
  if (a.CaixaNumeroEnvelopeObriga && !a.NumeroPainel.startsWith(QLatin1String("OP"))) {
    if (!EnvelopeNumero.trimmed().isEmpty()) {
      const recibo::Registro e(S.Rede, QStringLiteral("select usado,numeroorcamento,") + EnvelopeTomadoSql() +
                                           QStringLiteral(" as tomado from envelope where numero=") +
                                           q(EnvelopeNumero.trimmed()) + QStringLiteral(" limit 0,1"));
      if (!e.Existe())
        return recusa(S, QStringLiteral(", Número do Envelope não encontrado na Tabela de Envelopes !!!"),
                      CampoPagamento::ObservaBalcao);
      // Taken by a sale: the one its note names as sold, or the one the till's
      // payment wrote on it.
      if ((e[QStringLiteral("usado")] == u"S" && e[QStringLiteral("numeroorcamento")].contains(QLatin1String("VN"))) ||
          e.Num(QStringLiteral("tomado")) != 0)
        return recusa(S, QStringLiteral(", este número de envelope já foi utilizado, verifique !!!"),
                      CampoPagamento::ObservaBalcao);
    } else if (existeItem(S, QStringLiteral("tipoproduto='S'"))) {
      return recusa(S, QStringLiteral(", Informe qual o número do Envelope !!!"), CampoPagamento::ObservaBalcao);
    }
  }
  if (v.Desconto > 0 && a.PromocaoDesconto && existeItem(S, QStringLiteral("TipoPreco in ('P','R')")))
    return recusa(S,
                  QStringLiteral(", não é permitido dar desconto, pois existem Produtos com valor de Revenda ou de "
                                 "Promoção !!!"),
                  CampoPagamento::DbDesconto, QStringLiteral("Alerta"), QStringLiteral("ERRO"));
  // The first day entry is the least that is needed; later blanks are skipped by MontaParcelas.
  if (v.DiasVisiveis && v.P[1] == 0)
    return recusa(S, QStringLiteral(", você escolheu uma Forma de Pagamento que exige o Preenchimento do P1,P2,P3...."),
                  CampoPagamento::P1);
  Venda.FormaValeTroco = S.Config.FormaPagamentoTroca;
  // With a sale of 30,00 and goods given back worth 50,00 the net is -20,00: the voucher is worth
  // 20,00 and the credit is lowered to 30,00, just what the sale uses. Without this the customer
  // would have the excess both as voucher and as credit.
  if (liquido < 0) Venda.ValorValeTroco = -liquido;
  CreditoTroca -= Venda.ValorValeTroco;
  if (a.FormaPagamentoObrigatorio && !a.FormaPagamentoCliente.isEmpty()) {
    // Cash departs from the customer's form unless that form is cash, and each other line departs
    // when it has an amount under a different name. A supervisor may still allow it; the refusal
    // comes only when he does not.
    bool desvia = p[1] > 0 && a.FormaPagamentoCliente.toUpper() != u"DINHEIRO";
    for (int k = 2; k <= 4; ++k) desvia = desvia || (p[k] > 0 && v.Forma[k] != a.FormaPagamentoCliente);
    if (desvia && !LiberacaoSupervisor(S, QStringLiteral("Libera Forma Pagamento"),
                                       QStringLiteral("LiberaFormaPagamentoCliente"), QString(), 0, clRed, 0,
                                       QStringLiteral("Liberação de Forma de Pagamento Diferente da usual para o "
                                                      "Cliente(a) ") +
                                           a.Cliente))
      return recusa(S,
                    QStringLiteral(", Forma de Pagamento do Cliente só pode ser [") + a.FormaPagamentoCliente +
                        QStringLiteral("] !!!"),
                    CampoPagamento::Valor1);
  }
  if (!a.FormasPessoaFisica.isEmpty()) {
    const QString cgc = colunaClienteCaixa(S, a.Cliente, QStringLiteral("cgc"));
    bool usa = contem(a.FormasPessoaFisica, QStringLiteral("Dinheiro"));
    for (int k = 2; k <= 4; ++k) usa = usa || contem(a.FormasPessoaFisica, v.Forma[k]);
    // A cgc whose first three characters hold no digits, or only zeros, is treated as that of a
    // private person; this includes a customer who was not found, since the column then reads
    // empty.
    if (InteiroDoTexto(SoNumeros(cgc.left(3))).value_or(0) == 0 && usa) {
      if (!LiberacaoSupervisor(
              S, QStringLiteral("Liberar Pagamento Pessoa Física"), QStringLiteral("AutorizaPagamentoPessoaFisica"),
              QString(), 1, clRed, 0,
              QStringLiteral("Liberado Forma de Pagamento Pessoa Física [ ") + formasTexto(v) + QStringLiteral(" ]"),
              &liberador)) {
        RecusaPagamento r;
        r.Campo = CampoPagamento::Valor1;
        return r;
      }
      registraLiberacao();
    }
  }
  // Today is the server's date, so the check on first due dates does not depend on the
  // workstation's clock.
  const QDate hoje = DateToQDate(AgoraServidor(S.Rede).Data);
  // Indexed directly by form number; the first two places are fillers because the forms with a
  // date start at 2.
  const CampoPagamento datas[] = {CampoPagamento::Nenhum, CampoPagamento::Nenhum, CampoPagamento::Contagem2,
                                  CampoPagamento::Contagem3, CampoPagamento::Contagem4};
  const CampoPagamento contas[] = {CampoPagamento::Nenhum, CampoPagamento::Nenhum, CampoPagamento::Parcelas2,
                                   CampoPagamento::Parcelas3, CampoPagamento::Parcelas4};
  for (int k = 2; k <= 4; ++k) {
    if (p[k] <= 0) continue;
    const QString texto = v.Contagem[k];
    const QDate d = contagem(texto);
    // A date typed but unreadable gets its own message. A blank one passes this test and is
    // refused by the next, since it is not a valid date either.
    if (!DataNaoDigitada(texto) && !d.isValid())
      return recusa(S, QStringLiteral(" a data inicial para Pagamento está Incorreta, por favor Verifique."), datas[k]);
    if (!d.isValid() || d < hoje)
      return recusa(S,
                    QStringLiteral(", A data Inicial para Contagem de Pré-Datado não pode ser Menor que a data de "
                                   "Hoje."),
                    datas[k]);
  }
  for (int k = 2; k <= 4; ++k)
    if (p[k] > 0 && v.Parcelas[k] == 0)
      return recusa(S, QStringLiteral(", A Quantidade de Parcelas tem que ser no mínimo = 1 ."), contas[k]);
  // Applied only when no exchange credit remains; RecusaValoresLancamento tests the sum net of
  // credit and discount before the posting.
  if (CreditoTroca == 0 && ArredondaDinheiro(TotalVenda) > ArredondaDinheiro(p[1] + p[2] + p[3] + p[4]))
    return recusa(S,
                  QStringLiteral(", a soma dos valores pagos pelo cliente tem que ser igual ou maior que o valor da "
                                 "conta, por favor verifique !!!"),
                  CampoPagamento::Valor1);
  if (presente(p[1]))
    if (RecusaPagamento r =
            PermiteForma(a.Sessao, QStringLiteral("DINHEIRO"), CampoPagamento::Valor1, a.RestricaoPreco);
        r.Recusou())
      return r;
  // Goes in form order because each credit test counts the forms before it. By now the dates,
  // quantities and sum have been accepted, so no supervisor is called for a payment those would
  // have refused.
  for (int k = 2; k <= 4; ++k) {
    if (!presente(p[k])) continue;
    if (RecusaPagamento r = LiberaCredito(v, k, p[k], a, Venda.Cliente); r.Recusou()) return r;
    if (RecusaPagamento r = PermiteForma(a.Sessao, v.Forma[k], campoForma(k), a.RestricaoPreco); r.Recusou()) return r;
    if (v.Forma[k].trimmed().isEmpty())
      return recusa(S, QStringLiteral(", Informe qual a forma de pagamento %1.").arg(k), campoForma(k));
  }
  return {};
}

// Gives the number the sale already owns, or an empty text when it needs a new one. A visible "PV"
// or "OR" number belongs to the captured document, so it is not reused; any other visible number
// is kept. A hidden number is kept only if it starts with "OS", "VN" or "OP".
QString NumeroDoPainelVenda(const ArgumentosPagamento& a) {
  const QString p = a.NumeroPainel.left(2);
  QString numero;
  if ((p == u"PV" || p == u"OR") && a.NumeroVisivel) numero.clear();
  else if (a.NumeroVisivel) numero = a.NumeroPainel;
  else if (p == u"OS" || p == u"VN" || p == u"OP") numero = a.NumeroPainel;
  return numero.trimmed().isEmpty() ? QString() : numero;
}

// Calling this may draw from the counter, so call it once per sale and keep the result. The
// posting's SorteiaNumero path draws inside its transaction instead, where a failed sale gives the
// number back.
QString NumeroDaVenda(const ArgumentosPagamento& a) {
  QString numero = NumeroDoPainelVenda(a);
  if (numero.isEmpty())
    numero = ProximoNumero(SorteioDaSessao(a.Sessao), a.Sessao.Empresa, QStringLiteral("VN"), QStringLiteral("venda"));
  return numero;
}

// Resets forms, amounts, first dates and discount in the header row, leaving the customer, the
// seller and the day entries alone. Quantities go back to 1, the smallest ConferePagamento
// accepts.
void LimpaPagamentoCabecalho(const SessaoCaixa& S) {
  recibo::ExecutaNaEstacao(
      S, QStringLiteral("update ") + recibo::TabelaBalcao(S) +
             QStringLiteral(" set forma2='',forma3='',forma4='',Data2=null,Data3=null,Data4=null,q2=1,q3=1,q4=1,"
                            "NumeroCheque=0,pagamento1=0,pagamento2=0,pagamento3=0,pagamento4=0,pagamento5=0,"
                            "pagamento6=0,total=0,desconto=0"));
}

// The question is asked only for a payment that came filled in with TipoVenda "Balcão", and only
// in the systems listed. LiberaPagamentoBalcao blanks that mark after the confirmation, so the
// question does not return for the same sale.
bool PerguntaPagamentoBalcao(const QString& TipoVenda, const QString& SistemaAtivo) {
  static const QStringList sistemas{QStringLiteral("Balcão"), QStringLiteral("Pet"), QStringLiteral("Frente de Caixa"),
                                    QStringLiteral("Temeri"), QStringLiteral("Virir"), QStringLiteral("Duvoze")};
  return TipoVenda == u"Balcão" && sistemas.contains(SistemaAtivo);
}

QString TextoPerguntaPagamentoBalcao() {
  return QStringLiteral(
      "Se você alterar este campo o sistema recalculará todos os dados do Pagamento vindas do Balcão. Confirma ?");
}

void LiberaPagamentoBalcao(const SessaoCaixa& S) {
  recibo::ExecutaNaEstacao(S, QStringLiteral("update ") + recibo::TabelaBalcao(S) + QStringLiteral(" set tipovenda=''"));
}

// Readies the header row for another sale, clearing also the document, bank, card and day fields
// that LimpaPagamentoCabecalho leaves. Without Proximo the customer is blanked while the seller
// and forma1 stay as they are.
void LimpaCabecalhoCompleto(const SessaoCaixa& S, const TVendaEmCurso::CabecalhoSeguinte* Proximo) {
  const QString sql = QStringLiteral("update ") + recibo::TabelaBalcao(S) +
                      QStringLiteral(" set cpf='',endereco='',tipovenda='',forma2='',forma3='',forma4='',Observacoes='',"
                                     "obs='',Numero='',Banco='',Agencia='',NumeroCartao='',p1=0,p2=0,p3=0,p4=0,"
                                     "p5=0,p6=0,p7=0,p8=0,p9=0,p10=0,NumeroCheque=0,pagamento1=0,pagamento2=0,"
                                     "pagamento3=0,pagamento4=0,pagamento5=0,pagamento6=0,total=0,desconto=0,q2=1,q3=1,"
                                     "q4=1,Data2=null,Data3=null,Data4=null,");
  if (!Proximo) {
    recibo::ExecutaNaEstacao(S, sql + QStringLiteral("cliente=''"));
    return;
  }
  // The next sale's client and seller, and no cash form left from this one.
  if (!S.Local) throw EDatabaseError(QStringLiteral("a estação não tem conexão com suas tabelas de trabalho"));
  // The names travel as parameters, so one containing a quote does not break the statement.
  ExecutaSqlLancamento(sql + QStringLiteral("forma1='',cliente=:kvcliente,vendedor=:kvvendedor"),
                       {{QStringLiteral("kvcliente"), Proximo->Cliente}, {QStringLiteral("kvvendedor"), Proximo->Vendedor}},
                       S.Local);
}

ValoresPagamento LeValoresCabecalho() { return LeValoresCabecalho(SessaoCaixaDoPrograma()); }

// Rebuilds the payment from the header row, the reverse of AtribuicoesValoresCabecalho.
// DiasVisiveis and the credit releases are not stored there, so they come back at their defaults
// and have to be established again.
ValoresPagamento LeValoresCabecalho(const SessaoCaixa& S) {
  ValoresPagamento v;
  const recibo::Registro r = recibo::Balcao(S);
  for (int k = 1; k <= 4; ++k) v.Pagamento[k] = r.Num(QStringLiteral("pagamento%1").arg(k));
  v.Desconto = r.Num(QStringLiteral("desconto"));
  for (int k = 2; k <= 4; ++k) {
    v.Forma[k] = r[QStringLiteral("forma%1").arg(k)];
    // Only the date part is kept, as the masked box and the reading of first due dates expect no
    // time.
    v.Contagem[k] = r[QStringLiteral("data%1").arg(k)].left(10);
    const int qt = int(r.Num(QStringLiteral("q%1").arg(k)));
    // A missing or zero quantity is read as one instalment, so an untouched row does not fail the
    // minimum of one.
    v.Parcelas[k] = qt > 0 ? qt : 1;
  }
  for (int i = 1; i <= 10; ++i) v.P[i] = int(r.Num(QStringLiteral("p%1").arg(i)));
  v.Banco = r[QStringLiteral("banco")];
  v.Agencia = r[QStringLiteral("agencia")];
  v.NumeroCartao = r[QStringLiteral("numerocartao")];
  const int cheque = int(r.Num(QStringLiteral("numerocheque")));
  // The column holds a number, with zero standing for no cheque; it is shown as blank instead of
  // "0".
  v.Doc = cheque > 0 ? QString::number(cheque) : QString();
  v.ObservacaoBalcao = r[QStringLiteral("observacoes")];
  v.PagamentoBalcao = r[QStringLiteral("obs")];
  v.TipoVenda = r[QStringLiteral("tipovenda")].trimmed();
  return v;
}

// Tells whether the stored amounts already cover the sale, so that they can be taken up again:
// 50,00 and 30,00 against 80,00 due is a yes. With nothing due it is a no, even though zero would
// cover zero.
bool PagamentoRetomado(const ValoresPagamento& v, Currency Devido) {
  Currency soma = 0;
  for (int k = 1; k <= 4; ++k) soma += v.Pagamento[k];
  return Devido > 0 && ArredondaDinheiro(soma) >= ArredondaDinheiro(Devido);
}

void GravaValoresCabecalho(const ValoresPagamento& v) { GravaValoresCabecalho(SessaoCaixaDoPrograma(), v); }

// Produces only the assignments, without the update or its table, so they can be joined to other
// columns in one statement. A column added here has to be read in LeValoresCabecalho too, or the
// value is lost when the payment is taken up again.
QString AtribuicoesValoresCabecalho(const ValoresPagamento& v) {
  QStringList c;
  for (int k = 1; k <= 4; ++k) c << QStringLiteral("pagamento%1=").arg(k) + n(v.Pagamento[k]);
  c << QStringLiteral("desconto=") + n(v.Desconto);
  for (int k = 2; k <= 4; ++k) {
    c << QStringLiteral("forma%1=").arg(k) + q(v.Forma[k]);
    const QDate d = contagem(v.Contagem[k]);
    // An unreadable or blank date is stored as null and not as a wrong day.
    c << QStringLiteral("data%1=").arg(k) +
             (d.isValid() ? EntreAspas(d.toString(QStringLiteral("yyyy-MM-dd"))) : QStringLiteral("null"));
    c << QStringLiteral("q%1=").arg(k) + q(QString::number(v.Parcelas[k]));
  }
  for (int i = 1; i <= 10; ++i) c << QStringLiteral("p%1=").arg(i) + q(QString::number(v.P[i]));
  c << QStringLiteral("banco=") + q(v.Banco) << QStringLiteral("agencia=") + q(v.Agencia)
    << QStringLiteral("numerocartao=") + q(v.NumeroCartao)
    << QStringLiteral("numerocheque=") + q(QString::number(v.Doc.trimmed().toInt()));
  return c.join(u',');
}

void GravaValoresCabecalho(const SessaoCaixa& S, const ValoresPagamento& v) {
  recibo::ExecutaNaEstacao(S, QStringLiteral("update ") + recibo::TabelaBalcao(S) + QStringLiteral(" set ") +
                                  AtribuicoesValoresCabecalho(v));
}

// Checks a discount on the total against the sale and the configured maximum. TotalVenda bounds it
// in money and ValorLiquido is the base of the percentage: 10,00 on 200,00 is 5 %. A zero or
// negative discount needs no check, and a zero base gives 0 % instead of a division by zero.
RecusaPagamento ConfereDesconto(const SessaoCaixa& S, Currency Desconto, Currency ValorLiquido,
                                double DescontoConcedido, Currency TotalVenda, const QString& Cliente,
                                const QString& TotalTexto) {
  if (Desconto <= 0) return {};
  const double percentual =
      ValorLiquido > 0 ? ArredondaDuasCasas(double(Desconto) * 100 / double(ValorLiquido)) : 0;
  const QString titulo = QStringLiteral("Dados Incorretos");
  if (Desconto > TotalVenda)
    return recusa(S, QStringLiteral(", desconto não pode ser maior  que o total da venda."), CampoPagamento::DbDesconto,
                  titulo);
  if (percentual > 100)
    return recusa(S, QStringLiteral(", o desconto não pode ser maior que o total da venda."),
                  CampoPagamento::DbDesconto, titulo);
  // The rates against the maximum on their places: 7,00 off 100,00 is 7 %
  // (7,000000000000001 in double), 0,1 % + 0,2 % is 0,3 %.
  const auto acima = [&S](double Taxa) { return ComparaNasCasas(Taxa, S.Config.DescontoMaximo, CasasPercentual) > 0; };
  // DescontoMaximo of zero means no maximum. Otherwise the discount already granted counts too:
  // with a maximum of 10 %, 4 % granted plus 7 % now makes 11 % and calls the supervisor, though 7
  // % alone would not.
  if (S.Config.DescontoMaximo > 0 && ValorLiquido > 0 &&
      (acima(DescontoConcedido + percentual) || acima(double(Desconto) / double(ValorLiquido) * 100)) &&
      !LiberacaoSupervisor(S, QStringLiteral("Liberação de Desconto"), QStringLiteral("caixadesconto"), QString(), 0,
                           clRed, percentual,
                           QStringLiteral("Desconto no Total Caixa superior ao Configurado o Cliente(a) ") + Cliente +
                               QStringLiteral(" Desconto de ") + duas(percentual) +
                               QStringLiteral("% sobre Total Venda:") + TotalTexto)) {
    RecusaPagamento r;
    r.Campo = CampoPagamento::DbDesconto;
    return r;
  }
  return {};
}

// Spreads a discount on the total over the items. RateiaDesconto is not handed the amount, so it
// must stand in the header row before the call. Afterwards the header is zeroed, because the
// discount now lies in the items and would be taken off twice.
void RateiaDescontoCabecalho(const SessaoCaixa& S, Currency Desconto) {
  if (Desconto <= 0) return;
  const QString cabecalho = recibo::TabelaBalcao(S);
  recibo::ExecutaNaEstacao(S, QStringLiteral("update ") + cabecalho + QStringLiteral(" set desconto=") + n(Desconto));
  RateiaDesconto(S, itens(S), QString());
  recibo::ExecutaNaEstacao(S, QStringLiteral("update ") + cabecalho + QStringLiteral(" set desconto=0"));
}

// Removes the discounts of the sale in progress. The payment is reset first, since its amounts
// were worked out on the discounted total.
void LimpaDescontos(const SessaoCaixa& S) {
  LimpaPagamentoCabecalho(S);
  // The sold lines only: a line given back ("D") carries the discount of each
  // unit the customer had (its credit is what he paid), no discount of this
  // sale.
  TZQuery vendidas(S.Local);
  vendidas.SQL.SetText(QStringLiteral("select recno from ") + itens(S) +
                       QStringLiteral(" where coalesce(tipo,'')<>'D' order by recno"));
  vendidas.Open();
  // The row numbers are collected and the query closed before the same table is updated.
  QStringList recnos;
  for (vendidas.First(); !vendidas.Eof(); vendidas.Next())
    recnos << vendidas.FieldByName(QStringLiteral("recno"))->AsString();
  vendidas.Close();
  ExecutaSql(QStringLiteral("update ") + itens(S) +
                 QStringLiteral(" set desconto=0,vldesconto=0 where coalesce(tipo,'')<>'D'"),
             S.Local, true);
  // Totals are worked out again only after the discounts are zeroed, or each line would be
  // calculated with its old one.
  for (const QString& recno : recnos) TotalizaLinhasCaixa(S, itens(S), recno);
}

namespace {
// Holds the one payment function of the program, created on first use so that it exists whatever
// the order in which modules start up.
PagamentoTef& tef() {
  static PagamentoTef p;
  return p;
}
}  // namespace

// A later call replaces the function set before, and an empty one switches the card payment off.
void DefinePagamentoTef(PagamentoTef p) { tef() = std::move(p); }

bool EfetuarPagamentoTef(const SessaoCaixa& S, const QString& Numero, const QString& Origem, const QString& Documento,
                         double Valor, QWidget* Chamador, DesfazPagamentoTef* Desfaz) {
  // Emptied before the attempt, so the caller is not left holding the undo of an earlier payment
  // when this one does not go through.
  if (Desfaz) *Desfaz = {};
  // With no function registered the answer is false, the same as a payment not made.
  return tef() ? tef()(S, Numero, Origem, Documento, Valor, Chamador, Desfaz) : false;
}

// Stripped in the same way as in GravaReferenciaCliente, so the text read here can be handed back
// there as Lida and compared.
QString ReferenciaCliente(const SessaoCaixa& S, const QString& Cliente) {
  return RetiraCaracteresSql(colunaClienteCaixa(S, Cliente, QStringLiteral("Referencia")));
}

RecusaPagamento GravaReferenciaCliente(const SessaoCaixa& S, const QString& Cliente, const QString& Lida,
                                       const QString& Referencia) {
  const QString referencia = RetiraCaracteresSql(Referencia);
  // An unchanged reference is not written, so a value saved meanwhile at another till is not
  // overwritten by the one the screen still shows.
  if (referencia == Lida) return {};
  try {
    // Only the row the screen read: another shop's customer of the same name keeps its own.
    const QString recno = colunaClienteCaixa(S, Cliente, QStringLiteral("recno"));
    // An unknown customer has no row to update, which is not treated as a refusal.
    if (!recno.isEmpty())
      ExecutaSqlLancamento(QStringLiteral("update cliente set referencia=:r where recno=:n"),
                           {{QStringLiteral("r"), referencia}, {QStringLiteral("n"), recno}}, S.Rede);
  } catch (const EDatabaseError& e) {
    // A database failure becomes a refusal with its reason instead of an exception, so the screen
    // can show it and stay open at the field.
    RecusaPagamento r;
    r.Texto = S.Apelido() + QStringLiteral(", a referência do cliente não foi gravada. ") + e.Message() +
              QStringLiteral(" !!!");
    r.Campo = CampoPagamento::ObservacaoCupom;
    return r;
  }
  return {};
}
