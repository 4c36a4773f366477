// The receipt layouts composed in the print's text and printed as a whole: the
// thermal rolls of 41, 46 and 48 columns, the Epson TM-T20 and the card paper.
#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/FrmVariaveis_Recibos.h"
#include "common/UntFuncoesGenericas_Impressao.h"
#include "common/core/EntradasDoDocumento.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql.h"
#include "pos/CxCaixaImp.h"
#include "pos/CxCaixaImpComum.h"

using namespace recibo;

namespace {

// Reads a single header row as a snapshot, so every layout takes client, seller, discount and
// total from one query. The discount expression comes from DescontoDoCabecalhoSql for the given
// table, and callers read it back as descontototal, so the two names must stay in step. The table
// name goes in lowercased as an identifier; company and number go in as quoted values.
Registro cabecalho(const SessaoCaixa& S, const QString& tab, const QString& empresa, const QString& numero) {
  return Registro(S.Rede, QStringLiteral("select cliente,vendedor,") + DescontoDoCabecalhoSql(tab) +
                              QStringLiteral(",total from ") + tab.toLower() +
                              QStringLiteral(" where empresa=") + EntreAspas(empresa) + QStringLiteral(" and numero=") +
                              EntreAspas(numero) + QStringLiteral(" limit 0,1"));
}

// Opens the item lines through a query the caller owns and closes. Lines that
// CondicaoLinhaNaoRetirada rules out for this table never reach the receipt, and ordering by recno
// keeps the printed sequence stable between reprints.
void abreItens(const SessaoCaixa& S, TZQuery& q, const QString& tab, const QString& empresa, const QString& numero) {
  AbreConsulta(&q, S.Rede,
               QStringLiteral("select * from ") + tab.toLower() + QStringLiteral(" where empresa=") +
                   EntreAspas(empresa) + QStringLiteral(" and numero=") + EntreAspas(numero) +
                   QStringLiteral(" and ") + CondicaoLinhaNaoRetirada(tab) + QStringLiteral(" order by recno"));
  // Callers start their loop straight on Eof, so the cursor must already stand on the first line
  // when this returns.
  q.First();
}

// The receivables of the sale's number in its company.
void abreRecPag(const SessaoCaixa& S, TZQuery& q, const QString& empresa, const QString& numero,
                const QString& cliente, bool distribuido) {
  // Document number, client and company must all match. The client is compared with the stored
  // text, which is why the layouts pass the header's cliente untouched and apply Plano or a cut
  // only to what they print.
  QString sql =
      QStringLiteral(
          "select recno,Valorreal,FormaPagamento,valorprevisto,datavencimento,valororiginal from recpag where ") +
      CondicaoEntradasDoDocumentoLiteral(QStringLiteral("documento"), numero) + QStringLiteral(" and cliente=") +
      EntreAspas(cliente) +
      QStringLiteral(" and empresa=") + EntreAspas(empresa);
  // The 46-column layouts pass true and leave the DISTRIBUIDO entries out. The other layouts pass
  // false and list them with the rest, so the same sale can show different payment lines on
  // different papers.
  if (distribuido) sql += QStringLiteral(" and tipolancamento<>") + EntreAspas(QStringLiteral("DISTRIBUIDO"));
  AbreConsulta(&q, S.Rede, sql + QStringLiteral(" order by recno"));
  q.First();
}

// Used by the two 46-column layouts to mark or skip returned lines; the remaining layouts print
// such a line like any other item.
bool ehTroca(const TZQuery& q) { return LinhaDevolvidaNaNota(q); }

// Hands the line's total, quantity and sale price to Unitario, so the printed unit price is worked
// out from all three and need not equal precovenda. The first 46-column layout does not use it:
// there precovenda is printed as stored and the discount gets its own lines.
double unitario(const TZQuery& q) {
  return Unitario(Num(q, QStringLiteral("total")), Num(q, QStringLiteral("qtde")), Num(q, QStringLiteral("precovenda")));
}

// Each message becomes one list entry with a line feed on both sides, so it prints with a blank
// line before and after it. Empty messages are skipped and leave no gap.
void rodapeFiscal(QStringList& m, const QStringList& fiscal) {
  for (const QString& f : fiscal)
    if (!f.isEmpty()) m << QChar(10) + f + QChar(10);
}

// The consumer block of the work table (a CPF typed for the fiscal document):
// name, CPF and the address in pieces of the width given.
void consumidor(QStringList& m, const Registro& cf, int largura, int n) {
  // The name is cut to n characters. With the 48-column width and n = 43, the five characters of
  // the label plus the name fill the line exactly.
  m << Rep(u'-', largura) << QStringLiteral("Nome:") + cf[QStringLiteral("cliente")].left(n);
  m << QStringLiteral("CPF / CNPJ:") + cf[QStringLiteral("cpf")];
  // The address always takes three lines, because mid past the end of a string gives an empty one.
  // With n = 43 the pieces start at 0, 43 and 86, and text from position 129 on is not printed.
  const QString e = cf[QStringLiteral("endereco")];
  m << QStringLiteral("End:") + e.mid(0, n) << QStringLiteral("    ") + e.mid(n, n)
    << QStringLiteral("    ") + e.mid(2 * n, n);
}

// The client's register lines of the receipts without a consumer CPF: the
// address (cut to corteEndereco characters; whole when negative), the district
// with the number, the city and the phones, each when the register has an
// address; with todas, the four lines whether or not they are empty.
QStringList linhasCliente(const SessaoCaixa& S, const QString& cliente, const QString& empresa, int corteEndereco,
                          bool todas = false) {
  // The lookup uses the client as the document has it, together with the company.
  const Registro c = ClienteDoDocumento(S, cliente, empresa);
  QString endereco, bairro, fone, cidade;
  // The address decides for the whole block: when it is empty or only blanks, district, city and
  // phones stay empty too, even if the register has them.
  if (!c[QStringLiteral("Endereco")].trimmed().isEmpty()) {
    const QString e = c[QStringLiteral("Endereco")];
    // The cut counts only the address, not the label. The 46-column layouts pass 42, which with
    // the four characters of the label gives exactly 46.
    endereco = QStringLiteral("End:") + (corteEndereco < 0 ? e : e.left(corteEndereco));
    // The district label is printed whenever there is an address, even with an empty district;
    // only the house number is tested on its own.
    bairro = QStringLiteral("Bairro:") + c[QStringLiteral("bairro")] + QStringLiteral(" ");
    if (!c[QStringLiteral("numero")].isEmpty()) bairro += QStringLiteral("N.") + c[QStringLiteral("numero")];
    // Both phones share one line. The home phone ends in a blank so that the business phone can
    // follow directly; with only one of them the line holds just that one.
    if (!c[QStringLiteral("foneresidencial")].isEmpty())
      fone = QStringLiteral("Fone res:") + c[QStringLiteral("foneresidencial")] + QStringLiteral(" ");
    if (!c[QStringLiteral("fonecomercial")].isEmpty())
      fone += QStringLiteral("Fone com:") + c[QStringLiteral("fonecomercial")];
    cidade = c[QStringLiteral("cidade")];
  }
  // The order here is the printed order: address, district, city, phones. Without todas the empty
  // ones drop out, so the result has zero to four entries; with todas it has exactly four, which
  // gives the block a fixed height.
  QStringList l;
  for (const QString& t : {endereco, bairro, cidade, fone})
    if (todas || !t.isEmpty()) l << t;
  return l;
}

}  // namespace

// Builds the receipt with one row per item, prints it, and prints a debt acknowledgement as a
// second job when a payment form asks for one. TabReceber steers the payment block: "nao" leaves
// it out, "recpag" accepts only rows of the receivables table, and other values also allow the
// payments of the consumer record. The result is true only if every print made succeeded.
bool TCaixaImpressao::TermicaBobina4200_48col_7pixs(const QString& Origem_, const QString& TabCab,
                                                    const QString& TabDet, const QString& Empresa,
                                                    const QString& Numero, const QString& TabReceber,
                                                    const QString& Observacao) {
  // A named local lives until the method returns; written as a bare temporary it would be
  // destroyed at the end of this line.
  const Relogio relogio(*this);
  // A failure left by an earlier print on the same object must not be taken for one of this print.
  falha_.clear();
  // The rules, the centring, the right-aligned total and the wrapping of the observation all
  // follow this width. The item columns do not: their widths are written out below and have to be
  // changed along with it.
  const int W = 46;
  const QString titulo = TituloDeOrigem(sessao_, Origem_);
  const Registro cab = cabecalho(sessao_, TabCab, Empresa, Numero);
  const double desconto = cab.Num(QStringLiteral("descontototal")), total = cab.Num(QStringLiteral("total"));
  // This is a reference to the member and not a copy, so everything appended here is the text that
  // gets printed. Clearing it first drops what a previous receipt left behind.
  QStringList& m = texto_;
  m.clear();
  m << QString() << QString() << QString() << Rep(u'-', W);
  for (const QString& e : {sessao_.Config.LinhaEmpresa1, sessao_.Config.LinhaEmpresa2, sessao_.Config.LinhaEmpresa3})
    m << Centro(Plano(e), W);
  m << QString() << Centro(Plano(titulo), W) << QString() << Rep(u'-', W);
  m << QStringLiteral("Data   : ") + agora_.DataTexto + QStringLiteral("  Hora : ") + agora_.HoraTexto;
  m << QStringLiteral("Numero :") + Numero << QStringLiteral("Vendedor:") + Plano(cab[QStringLiteral("vendedor")]);
  // This record serves two purposes: it tells whether a consumer CPF was typed, and further down
  // it supplies the payments when the sale has no receivables. It is therefore read even when the
  // client's block is printed instead.
  const Registro cf = balcaoDaNota(TabCab, Empresa, Numero);
  // A CPF of blanks only counts as none. The typed consumer takes the place of the registered
  // client, and the two blocks are never printed together.
  if (!cf[QStringLiteral("cpf")].trimmed().isEmpty()) {
    // Six characters of label plus 40 of name make the 46 columns.
    m << QStringLiteral("Nome :") + cf[QStringLiteral("cliente")].left(40);
    m << QStringLiteral("Cpf / Cnpj :") + cf[QStringLiteral("cpf")];
    // Three address lines of 38 characters each are always printed, empty ones included. The
    // pieces start at 0, 38 and 76, so at most 114 characters appear.
    const QString e = cf[QStringLiteral("endereco")];
    m << QStringLiteral("Ed:") + e.mid(0, 38) << QStringLiteral("   ") + e.mid(38, 38)
      << QStringLiteral("   ") + e.mid(76, 38);
  } else {
    m << QStringLiteral("Cliente:") + TiraEspacos(Plano(cab[QStringLiteral("cliente")].left(40)));
    for (const QString& t : linhasCliente(sessao_, cab[QStringLiteral("cliente")], Empresa, 42)) m << t;
  }
  m << Rep(u'-', W)
    << QStringLiteral(" Qt| Cod | Descricao         |Uni ") + sessao_.Config.SimboloMoeda + QStringLiteral(" |Valor ") +
           sessao_.Config.SimboloMoeda;
  m << Rep(u'-', W);
  TZQuery it(sessao_.Rede);
  for (abreItens(sessao_, it, TabDet, Empresa, Numero); !it.Eof(); it.Next()) {
    const bool troca = ehTroca(it);
    // Leaving the line out changes only the listing. The total printed below comes from the header
    // and is not a sum of the printed lines, so it stays the same.
    if (troca && sessao_.Config.vendanotasimplesnaoimprimetroca) continue;
    // The row shows quantity times sale price, before any line discount. For 2 units at 10.00 with
    // a discount of 3.00 the row says 20.00, followed by a line with 3.00 and one with the line's
    // stored total.
    const double qt = Num(it, QStringLiteral("qtde")), pv = Num(it, QStringLiteral("precovenda"));
    const QString desc = troca ? QStringLiteral("[TROCA] ") + Esq(Txt(it, QStringLiteral("descricao")), 12)
                               : Esq(Txt(it, QStringLiteral("descricao")), 19);
    // For an ordinary item the widths 3, 5, 19, 7 and 8 plus four bars add up to the 46 columns,
    // in line with the heading above.
    m << Esq(Qtd(qt), 3) + QLatin1Char('|') + Esq(Txt(it, QStringLiteral("codigo")), 5) + QLatin1Char('|') + desc +
             QLatin1Char('|') + Dir(Din(pv), 7) + QLatin1Char('|') + Dir(Din(qt * pv), 8);
    // Only sold lines with a discount above zero get the two extra lines. Each is 25 blanks, a
    // label of 13 characters and a value of 8, so the amounts end in column 46 under the value
    // column. The trailing blanks in the first label are needed for that.
    if (!troca && Num(it, QStringLiteral("vldesconto")) > 0) {
      m << Rep(u' ', 25) + QStringLiteral("Desconto     ") + Dir(Din(Num(it, QStringLiteral("vldesconto"))), 8);
      m << Rep(u' ', 25) + QStringLiteral("Valor líquido") + Dir(Din(Num(it, QStringLiteral("total"))), 8);
    }
  }
  it.Close();
  m << Rep(u'-', W);
  // The total is always printed, and the discount joins it only when above zero. The explicit
  // QString gives both arms of the conditional a common type even where string concatenation
  // yields a builder type instead of a QString.
  m << Dir(desconto > 0
               ? QString(QStringLiteral("Desconto: ") + Din(desconto) + QStringLiteral("   Total : ") + Din(total))
               : QStringLiteral("Total : ") + Dir(Din(total), 10),
           W);
  // One payment form that asks for an acknowledgement is enough; nothing below sets the flag back
  // to false.
  bool marca = false;
  // With "nao" the receivables are not even queried, and the change line is left out along with
  // the payments.
  if (TabReceber != QLatin1String("nao")) {
    TZQuery rp(sessao_.Rede);
    abreRecPag(sessao_, rp, Empresa, Numero, cab[QStringLiteral("cliente")], true);
    // No receivables yet, and the caller did not insist on them: the payments are taken from the
    // consumer record. With "recpag" an empty result leads to the message in the next branch.
    if (rp.IsEmpty() && TabReceber != QLatin1String("recpag")) {
      // The first payment is always labelled as cash, so no form is read for it. The change is
      // added back to show the amount handed over: a payment of 47.00 with change of 3.00 prints
      // 50.00 here and 3.00 on the change line.
      if (Presente(cf.Num(QStringLiteral("Pagamento1"))))
        m << QStringLiteral("   Em Dinheiro  ") + sessao_.Config.SimboloMoeda + QLatin1Char(':') +
                 Din(cf.Num(QStringLiteral("Pagamento1")) + Troco);
      // Payments 2 to 4 each have their own form, and the field names are built from the number:
      // Pagamento2 goes with forma2, and so on. Slots without a value are skipped before their
      // form is examined, so a leftover form name cannot trigger an acknowledgement.
      for (int n = 2; n <= 4; ++n) {
        const double v = cf.Num(QStringLiteral("Pagamento%1").arg(n));
        const QString forma = cf[QStringLiteral("forma%1").arg(n)];
        if (!Presente(v)) continue;
        if (PedeReconhecimento(forma, sessao_.Config.FormaPagamentoComprovante)) marca = true;
        m << QStringLiteral("   Em ") + Plano(forma) + QLatin1Char(' ') + sessao_.Config.SimboloMoeda +
                 QStringLiteral(": ") + Din(v);
      }
    } else if (rp.IsEmpty()) {
      m << QStringLiteral("   Sem financeiro associado");
    } else {
      for (; !rp.Eof(); rp.Next()) {
        const QString forma = Txt(rp, QStringLiteral("FormaPagamento"));
        // A row with Valorreal above zero prints as paid, without a date. A row at zero or below
        // prints with its due date.
        if (Num(rp, QStringLiteral("Valorreal")) > 0) {
          // The comparison ignores case but needs the whole word, so a form name that merely
          // contains it counts as non-cash. Cash prints valorprevisto plus the change and never
          // asks for an acknowledgement.
          if (forma.toUpper() == QLatin1String("DINHEIRO")) {
            m << QStringLiteral("   Em ") + Plano(forma) + QLatin1Char(' ') + sessao_.Config.SimboloMoeda +
                     QLatin1Char(':') + Din(Num(rp, QStringLiteral("valorprevisto")) + Troco);
          } else {
            // In this layout a non-cash form can ask for the acknowledgement even when the row is
            // already paid.
            if (PedeReconhecimento(forma, sessao_.Config.FormaPagamentoComprovante)) marca = true;
            m << QStringLiteral("   Em ") + Plano(forma) + QLatin1Char(' ') + sessao_.Config.SimboloMoeda +
                     QLatin1Char(':') + Din(Num(rp, QStringLiteral("valororiginal")));
          }
        } else {
          if (PedeReconhecimento(forma, sessao_.Config.FormaPagamentoComprovante)) marca = true;
          m << QStringLiteral(" Venc:") + Data(rp, QStringLiteral("datavencimento")) + QStringLiteral("  Em ") +
                   Plano(forma) + QLatin1Char(' ') + sessao_.Config.SimboloMoeda + QLatin1Char(':') +
                   Din(Num(rp, QStringLiteral("valororiginal")));
        }
      }
    }
    rp.Close();
    // Printed after either source of payments, because the change belongs to the sale and not to
    // one of the rows.
    if (Troco > 0) m << QStringLiteral("   Troco: ") + Din(Troco);
  }
  if (!Observacao.isEmpty()) {
    m << Rep(u'-', W);
    // Each line of the observation is cut into pieces of W characters without regard to words, so
    // 100 characters with no blanks at the cuts become 46, 46 and 8. The trim removes blanks left
    // at a cut and a carriage return at the end. Blank lines never enter the inner loop and so
    // disappear, and each round shortens the rest, so the loop ends.
    for (const QString& l : Observacao.split(QLatin1Char('\n')))
      for (QString r = l.trimmed(); !r.isEmpty(); r = r.mid(W).trimmed()) m << r.left(W).trimmed();
    m << Rep(u'-', W);
  }
  m << QString();
  rodapeFiscal(m, fiscal_);
  m << QString() << QStringLiteral("       Este Cupom nao tem validade Fiscal       ") << QString() << Rep(u'-', W);
  // The blank lines feed the paper past the last printed text.
  for (int i = 0; i < 7; ++i) m << QString();
  // The receipt has to be printed before the text is reused for the acknowledgement below.
  bool ok = imprimeMemo(QStringLiteral("Bematech - MP4200TH"), 7);
  if (marca) {
    // Without this the second job would start with the whole receipt again, since m is the same
    // text the print uses.
    m.clear();
    ImprimirReconhecimentoDivida(Numero, cab[QStringLiteral("cliente")], QString(), Currency(), QString(),
                                 QStringLiteral("Bematech - MP4200TH"));
    // The print stands to the left of the operator so that it is attempted even if the receipt
    // failed. In the other order a false ok would skip it.
    ok = imprimeMemo(QStringLiteral("Bematech - MP4200TH"), 7) && ok;
  }
  return ok;
}

// Gives each item a row of figures with the supplier's code and puts the description below it at
// full width. Header, payment sources and the values of TabReceber work as in the layout above,
// but there is a single print at the end.
bool TCaixaImpressao::TermicaBobina4200_48col_7pixs2L(const QString& Origem_, const QString& TabCab,
                                                      const QString& TabDet, const QString& Empresa,
                                                      const QString& Numero, const QString& TabReceber,
                                                      const QString& Observacao) {
  const Relogio relogio(*this);
  falha_.clear();
  const int W = 46;
  const Registro cab = cabecalho(sessao_, TabCab, Empresa, Numero);
  const double desconto = cab.Num(QStringLiteral("descontototal")), total = cab.Num(QStringLiteral("total"));
  QStringList& m = texto_;
  m.clear();
  m << QString() << QString() << QString() << Rep(u'-', W);
  for (const QString& e : {sessao_.Config.LinhaEmpresa1, sessao_.Config.LinhaEmpresa2, sessao_.Config.LinhaEmpresa3})
    m << Centro(Plano(e), W);
  m << QString() << Centro(Plano(TituloDeOrigem(sessao_, Origem_)), W) << QString() << Rep(u'-', W);
  m << QStringLiteral("Data   : ") + agora_.DataTexto + QStringLiteral("  Hora : ") + agora_.HoraTexto;
  m << QStringLiteral("Numero :") + Numero << QStringLiteral("Vendedor:") + Plano(cab[QStringLiteral("vendedor")]);
  const Registro cf = balcaoDaNota(TabCab, Empresa, Numero);
  if (!cf[QStringLiteral("cpf")].trimmed().isEmpty()) {
    m << QStringLiteral("Nome :") + cf[QStringLiteral("cliente")]
      << QStringLiteral("Cpf / Cnpj :") + cf[QStringLiteral("cpf")];
    const QString e = cf[QStringLiteral("endereco")];
    m << QStringLiteral("Ed:") + e.mid(0, 38) << QStringLiteral("   ") + e.mid(38, 38)
      << QStringLiteral("   ") + e.mid(76, 38);
  } else {
    // The name is cut to 38 characters because the label takes 8 of the 46. The cut comes before
    // Plano and TiraEspacos, so it counts characters of the stored name.
    m << QStringLiteral("Cliente:") + TiraEspacos(Plano(cab[QStringLiteral("cliente")].left(38)));
    for (const QString& t : linhasCliente(sessao_, cab[QStringLiteral("cliente")], Empresa, 42)) m << t;
  }
  m << Rep(u'-', W)
    << QStringLiteral("Qtde|Codigo |  Cod Fabrica   |Uni ") + sessao_.Config.SimboloMoeda + QStringLiteral(" |Valor ") +
           sessao_.Config.SimboloMoeda;
  m << Rep(u'-', W);
  TZQuery it(sessao_.Rede);
  for (abreItens(sessao_, it, TabDet, Empresa, Numero); !it.Eof(); it.Next()) {
    const bool troca = ehTroca(it);
    // Skipped before either of the item's two lines is added, so no description is left without
    // its figures.
    if (troca && sessao_.Config.vendanotasimplesnaoimprimetroca) continue;
    // The widths 4, 7, 16, 7 and 8 plus four bars give 46. The value is the line's stored total
    // and the unit price is derived along with it, so this layout has no separate discount lines.
    m << Esq(Qtd(Num(it, QStringLiteral("qtde"))), 4) + QLatin1Char('|') + Esq(Txt(it, QStringLiteral("codigo")), 7) +
             QLatin1Char('|') + Esq(Txt(it, QStringLiteral("CodigoFornecedor")), 16) + QLatin1Char('|') +
             Dir(Din(unitario(it)), 7) + QLatin1Char('|') + Dir(Din(Num(it, QStringLiteral("total"))), 8);
    // The mark is part of the text being measured. A description of 50 characters with the 8 of
    // the mark makes 58 and prints as 46 and 12.
    const QString d = (troca ? QStringLiteral("[TROCA] ") : QString()) + Txt(it, QStringLiteral("descricao"));
    // A description takes one line or two, never more; text beyond twice the width, 92 characters,
    // is not printed.
    if (d.size() <= W) m << d;
    else m << d.mid(0, W) << d.mid(W, W);
  }
  it.Close();
  m << Rep(u'-', W);
  m << Dir(desconto > 0
               ? QString(QStringLiteral("Desconto: ") + Din(desconto) + QStringLiteral("   Total : ") + Din(total))
               : QStringLiteral("Total : ") + Dir(Din(total), 10),
           W);
  bool marca = false;
  if (TabReceber != QLatin1String("nao")) {
    TZQuery rp(sessao_.Rede);
    abreRecPag(sessao_, rp, Empresa, Numero, cab[QStringLiteral("cliente")], true);
    if (rp.IsEmpty() && TabReceber != QLatin1String("recpag")) {
      if (Presente(cf.Num(QStringLiteral("Pagamento1"))))
        m << QStringLiteral("   Em Dinheiro  ") + sessao_.Config.SimboloMoeda + QLatin1Char(':') +
                 Din(cf.Num(QStringLiteral("Pagamento1")) + Troco);
      for (int n = 2; n <= 4; ++n) {
        const double v = cf.Num(QStringLiteral("Pagamento%1").arg(n));
        const QString forma = cf[QStringLiteral("forma%1").arg(n)];
        if (!Presente(v)) continue;
        if (PedeReconhecimento(forma, sessao_.Config.FormaPagamentoComprovante)) marca = true;
        m << QStringLiteral("   Em ") + Plano(forma) + QLatin1Char(' ') + sessao_.Config.SimboloMoeda +
                 QStringLiteral(": ") + Din(v);
      }
    } else if (rp.IsEmpty()) {
      m << QStringLiteral("   Sem fiananceiro associado");
    } else {
      for (; !rp.Eof(); rp.Next()) {
        const QString forma = Txt(rp, QStringLiteral("FormaPagamento"));
        if (Num(rp, QStringLiteral("Valorreal")) > 0) {
          // Cash shows the amount handed over, other forms show valororiginal, and only the other
          // forms are asked about an acknowledgement.
          const bool dinheiro = forma.toUpper() == QLatin1String("DINHEIRO");
          if (!dinheiro && PedeReconhecimento(forma, sessao_.Config.FormaPagamentoComprovante)) marca = true;
          m << QStringLiteral("   Em ") + Plano(forma) + QLatin1Char(' ') + sessao_.Config.SimboloMoeda +
                   QLatin1Char(':') +
                   Din(dinheiro ? Num(rp, QStringLiteral("valorprevisto")) + Troco
                                : Num(rp, QStringLiteral("valororiginal")));
        } else if (PedeReconhecimento(forma, sessao_.Config.FormaPagamentoComprovante)) {
          marca = true;
          m << QStringLiteral(" Venc:") + Data(rp, QStringLiteral("datavencimento")) + QStringLiteral("  Em ") +
                   Plano(forma) + QLatin1Char(' ') + sessao_.Config.SimboloMoeda + QLatin1Char(':') +
                   Din(Num(rp, QStringLiteral("valororiginal")));
        }
      }
    }
    rp.Close();
    if (Troco > 0) m << QStringLiteral("   Troco: ") + Din(Troco);
  }
  if (!Observacao.isEmpty()) {
    m << Rep(u'-', W);
    for (const QString& l : Observacao.split(QLatin1Char('\n')))
      for (QString r = l.trimmed(); !r.isEmpty(); r = r.mid(W).trimmed()) m << r.left(W).trimmed();
    m << Rep(u'-', W);
  }
  m << QString();
  rodapeFiscal(m, fiscal_);
  m << QString() << QStringLiteral("       Este Cupom nao tem validade Fiscal       ") << QString() << Rep(u'-', W);
  for (int i = 0; i < 7; ++i) m << QString();
  if (marca)
    ImprimirReconhecimentoDivida(Numero, cab[QStringLiteral("cliente")], QString(), Currency(), QString(),
                                 QStringLiteral("Bematech - MP4200TH"));
  // The result is that of this one print, whether or not an acknowledgement was called for.
  return imprimeMemo(QStringLiteral("BEMATECH - MP4200TH"), 7);
}

// The narrow roll with one row per item. It takes no observation, does not mark or skip returned
// lines and never calls for a debt acknowledgement, so it always makes exactly one print.
bool TCaixaImpressao::TermicaBobina4200_41col_8pixs(const QString& Origem_, const QString& TabCab,
                                                    const QString& TabDet, const QString& Empresa,
                                                    const QString& Numero, const QString& TabReceber) {
  const Relogio relogio(*this);
  falha_.clear();
  const int W = 41;
  const Registro cab = cabecalho(sessao_, TabCab, Empresa, Numero);
  const double desconto = cab.Num(QStringLiteral("descontototal")), total = cab.Num(QStringLiteral("total"));
  QStringList& m = texto_;
  m.clear();
  m << QString() << QString() << QString() << Rep(u'-', W);
  for (const QString& e : {sessao_.Config.LinhaEmpresa1, sessao_.Config.LinhaEmpresa2, sessao_.Config.LinhaEmpresa3})
    m << Centro(Plano(e), W);
  m << QString() << Centro(Plano(TituloDeOrigem(sessao_, Origem_)), W) << QString() << Rep(u'-', W);
  m << QStringLiteral("Data   : ") + agora_.DataTexto + QStringLiteral("  Hora : ") + agora_.HoraTexto;
  m << QStringLiteral("Numero :") + Numero << QStringLiteral("Vendedor:") + Plano(cab[QStringLiteral("vendedor")]);
  const Registro cf = balcaoDaNota(TabCab, Empresa, Numero);
  if (!cf[QStringLiteral("cpf")].trimmed().isEmpty()) {
    m << QStringLiteral("Nome :") + cf[QStringLiteral("cliente")]
      << QStringLiteral("Cpf / Cnpj :") + cf[QStringLiteral("cpf")];
    const QString e = cf[QStringLiteral("endereco")];
    m << QStringLiteral("Ed:") + e.mid(0, 38) << QStringLiteral("   ") + e.mid(38, 38)
      << QStringLiteral("   ") + e.mid(76, 38);
  } else {
    // Neither the client's name nor the address is cut here: the -1 asks linhasCliente for the
    // whole address, so long ones can exceed the 41 columns.
    m << QStringLiteral("Cliente:") + TiraEspacos(Plano(cab[QStringLiteral("cliente")]));
    for (const QString& t : linhasCliente(sessao_, cab[QStringLiteral("cliente")], Empresa, -1)) m << t;
  }
  m << Rep(u'-', W)
    << QStringLiteral("Qtde| Cod |  Descricao  |Uni ") + sessao_.Config.SimboloMoeda + QStringLiteral(" |Valor ") +
           sessao_.Config.SimboloMoeda;
  m << Rep(u'-', W);
  TZQuery it(sessao_.Rede);
  // The widths 4, 5, 13, 7 and 8 plus four bars add up to 41. Only the description gives way to
  // the narrower paper, so a change to any column has to be made up there and in the heading.
  for (abreItens(sessao_, it, TabDet, Empresa, Numero); !it.Eof(); it.Next())
    m << Esq(Qtd(Num(it, QStringLiteral("qtde"))), 4) + QLatin1Char('|') + Esq(Txt(it, QStringLiteral("codigo")), 5) +
             QLatin1Char('|') + Esq(Txt(it, QStringLiteral("descricao")), 13) + QLatin1Char('|') +
             Dir(Din(unitario(it)), 7) + QLatin1Char('|') + Dir(Din(Num(it, QStringLiteral("total"))), 8);
  it.Close();
  m << Rep(u'-', W);
  m << Dir(desconto > 0
               ? QString(QStringLiteral("Desconto: ") + Din(desconto) + QStringLiteral("   Total : ") + Din(total))
               : QStringLiteral("Total : ") + Dir(Din(total), 10),
           W);
  if (TabReceber != QLatin1String("nao")) {
    TZQuery rp(sessao_.Rede);
    // The false keeps the DISTRIBUIDO entries in the list, unlike in the 46-column layouts.
    abreRecPag(sessao_, rp, Empresa, Numero, cab[QStringLiteral("cliente")], false);
    if (rp.IsEmpty() && TabReceber != QLatin1String("recpag")) {
      if (Presente(cf.Num(QStringLiteral("Pagamento1"))))
        m << QStringLiteral("   Em Dinheiro  ") + sessao_.Config.SimboloMoeda + QLatin1Char(':') +
                 Din(cf.Num(QStringLiteral("Pagamento1")) + Troco);
      for (int n = 2; n <= 4; ++n) {
        const double v = cf.Num(QStringLiteral("Pagamento%1").arg(n));
        if (Presente(v))
          m << QStringLiteral("   Em ") + Plano(cf[QStringLiteral("forma%1").arg(n)]) + QLatin1Char(' ') +
                   sessao_.Config.SimboloMoeda + QStringLiteral(": ") + Din(v);
      }
    } else if (rp.IsEmpty()) {
      m << QStringLiteral("   Sem fiananceiro associado");
    } else {
      for (; !rp.Eof(); rp.Next()) {
        const QString forma = Txt(rp, QStringLiteral("FormaPagamento"));
        // Both kinds of row print valorprevisto here, where the 46-column layouts print
        // valororiginal for non-cash forms. The change is added for paid cash rows only.
        const double previsto = Num(rp, QStringLiteral("valorprevisto"));
        if (Num(rp, QStringLiteral("Valorreal")) > 0)
          m << QStringLiteral("   Em ") + Plano(forma) + QLatin1Char(' ') + sessao_.Config.SimboloMoeda +
                   QLatin1Char(':') + Din(forma.toUpper() == QLatin1String("DINHEIRO") ? previsto + Troco : previsto);
        else
          m << QStringLiteral(" Venc:") + Data(rp, QStringLiteral("datavencimento")) + QStringLiteral("  Em ") +
                   Plano(forma) + QLatin1Char(' ') + sessao_.Config.SimboloMoeda + QLatin1Char(':') + Din(previsto);
      }
    }
    rp.Close();
    if (Troco > 0) m << QStringLiteral("   Troco: ") + Din(Troco);
  }
  m << QString();
  rodapeFiscal(m, fiscal_);
  m << QString() << QStringLiteral("    Este Cupom nao tem validade Fiscal    ") << QString() << Rep(u'-', W);
  for (int i = 0; i < 7; ++i) m << QString();
  return imprimeMemo(QStringLiteral("Bematech - MP4200TH"), 8);
}

namespace {

// The 48-column pair and the card paper: header, items and payment lines.
struct Par48 {
  // The default suits both 48-column receipts; the card paper overrides it before composing.
  int W = 48;
  QString indent;  // of the payment and change lines
  // Widens the unit column and puts a control character before the first company line.
  bool generica = false;
  // Selects the short item row and the short ending. Where both flags are tested in turn this one
  // comes first.
  bool cartao = false;
  QStringList fiscal;  // the fixed message lines of the receipt
  // The caller must fill this before composing: compoe48 takes both the consumer's data and the
  // fallback payments from here and does not read them itself.
  Registro balcao;     // the header row with the document's consumer
};

// Composes the receipt into m; true when it needs a debt acknowledgement.
bool compoe48(const SessaoCaixa& S, QStringList& m, const Par48& p, const MomentoServidor& agora, const QString& titulo,
              const QString& TabCab, const QString& TabDet, const QString& Empresa, const QString& Numero,
              const QString& TabReceber, double troco) {
  const int W = p.W;
  const Registro cab = cabecalho(S, TabCab, Empresa, Numero);
  const double desconto = cab.Num(QStringLiteral("descontototal")), total = cab.Num(QStringLiteral("total"));
  // The text is emptied here, so callers need not do it, and whatever they had put there before is
  // lost.
  m.clear();
  m << QStringLiteral(" ") << QStringLiteral(" ") << QStringLiteral(" ");
  // The control character is joined on after the centring, so that it does not count as a column
  // and shift the company name.
  const QChar DC2(0x12);
  m << (p.generica ? QString(DC2) : QString()) + Centro(Plano(S.Config.LinhaEmpresa1), W);
  m << Centro(Plano(S.Config.LinhaEmpresa2), W) << Centro(Plano(S.Config.LinhaEmpresa3), W);
  m << QStringLiteral(" ") << Centro(Plano(titulo), W) << QStringLiteral(" ") << Rep(u'-', W);
  // The card paper uses shorter labels and gives the seller a line of its own; the 48-column
  // receipts have room for number and seller on one line.
  if (p.cartao) {
    m << QStringLiteral("Data : ") + agora.DataTexto + QStringLiteral(" Hora : ") + agora.HoraTexto;
    m << QStringLiteral("Numero :") + Numero;
    m << QStringLiteral("Vendedor:") + Plano(cab[QStringLiteral("vendedor")]).left(30);
  } else {
    m << QStringLiteral("Data   : ") + agora.DataTexto + QStringLiteral("  Hora : ") + agora.HoraTexto;
    m << QStringLiteral("Numero :") + Numero + QStringLiteral(" Vendedor:") + Plano(cab[QStringLiteral("vendedor")]);
  }
  // At 48 columns a piece of 43 characters leaves room for the longest label used with it, the
  // five characters before the name.
  const Registro& cf = p.balcao;
  // The consumer's name and address in pieces of 43 characters (35 on the card paper).
  if (!cf[QStringLiteral("cpf")].trimmed().isEmpty()) consumidor(m, cf, W, p.cartao ? 35 : 43);
  else m << QStringLiteral("Cliente:") + TiraEspacos(Plano(cab[QStringLiteral("cliente")]));
  m << Rep(u'-', W);
  if (p.cartao) m << QStringLiteral("qt|   Descricao  |Valor|SubTot");
  else if (p.generica)
    m << QStringLiteral("Qtde|   Codigo  |unidade| Valor uni ") + S.Config.SimboloMoeda + QStringLiteral(" |Total ") +
             S.Config.SimboloMoeda;
  else
    m << QStringLiteral("Qtde|   Codigo  |und| Valor uni ") + S.Config.SimboloMoeda + QStringLiteral(" |Total ") +
             S.Config.SimboloMoeda;
  m << Rep(u'-', W);
  TZQuery it(S.Rede);
  for (abreItens(S, it, TabDet, Empresa, Numero); !it.Eof(); it.Next()) {
    const QString qt = Esq(Qtd(Num(it, QStringLiteral("qtde"))), 4);
    if (p.cartao) {
      // The widths 4, 13, 5 and 6 with three blanks take 31 of the 35 columns. Code and unit are
      // left out, and the item has no second line.
      m << qt + QLatin1Char(' ') + Esq(Txt(it, QStringLiteral("descricao")), 13) + QLatin1Char(' ') +
               Dir(Din(unitario(it)), 5) + QLatin1Char(' ') + Dir(Din(Num(it, QStringLiteral("total"))), 6);
      continue;
    }
    // The two blanks on each side widen the 3-character unit to 7, the length of the heading's
    // "unidade", so that the bars line up.
    const QString und = p.generica
                            ? QStringLiteral("  ") + Esq(Txt(it, QStringLiteral("unidade")), 3) + QStringLiteral("  ")
                            : Esq(Txt(it, QStringLiteral("unidade")), 3);
    // With the wide unit column the sum is 4 + 11 + 7 + 14 + 8 plus four bars, which is 48; with
    // the narrow one it is 44. The heading for each variant has to keep to the same widths.
    m << qt + QLatin1Char('|') + Esq(Txt(it, QStringLiteral("codigo")), 11) + QLatin1Char('|') + und +
             QLatin1Char('|') + Dir(Din(unitario(it)), 14) + QLatin1Char('|') +
             Dir(Din(Num(it, QStringLiteral("total"))), 8);
    // The description has a whole line to itself, cut to the width, and a rule separates it from
    // the next item.
    m << Esq(Txt(it, QStringLiteral("descricao")), W) << Rep(u'-', W);
  }
  it.Close();
  m << Rep(u'-', W);
  const QString totais =
      desconto > 0 ? QString(QStringLiteral("Desconto: ") + Din(desconto) + QStringLiteral("  Total: ") + Din(total))
                   : (p.cartao ? QStringLiteral("       Total: ") : QStringLiteral("Total: ")) + Din(total);
  // The card's total already carries its leading blanks in the label, so only the 48-column
  // receipts are right-aligned.
  m << (p.cartao ? totais : Dir(totais, W));
  bool marca = false;
  if (TabReceber != QLatin1String("nao")) {
    TZQuery rp(S.Rede);
    abreRecPag(S, rp, Empresa, Numero, cab[QStringLiteral("cliente")], false);
    // The card paper falls back to the consumer's payments whatever TabReceber says, so it never
    // reaches the message for a missing payment. The 48-column receipts do so only when the caller
    // has not asked for "recpag".
    if (rp.IsEmpty() && (p.cartao || TabReceber != QLatin1String("recpag"))) {
      if (Presente(cf.Num(QStringLiteral("Pagamento1"))))
        m << p.indent + QStringLiteral("Em Dinheiro  ") + S.Config.SimboloMoeda + QLatin1Char(':') +
                 Din(cf.Num(QStringLiteral("Pagamento1")) + troco);
      for (int n = 2; n <= 4; ++n) {
        const double v = cf.Num(QStringLiteral("Pagamento%1").arg(n));
        const QString forma = cf[QStringLiteral("forma%1").arg(n)];
        if (!Presente(v)) continue;
        if (PedeReconhecimento(forma, S.Config.FormaPagamentoComprovante)) marca = true;
        m << p.indent + QStringLiteral("Em ") + PrimeiraMaiuscula(Plano(forma)) + QLatin1Char(' ') +
                 S.Config.SimboloMoeda + QStringLiteral(": ") + Din(v);
      }
    } else if (rp.IsEmpty()) {
      m << QStringLiteral("    ") << QStringLiteral("    Pagamento não lançado ");
    } else {
      for (; !rp.Eof(); rp.Next()) {
        const QString forma = Txt(rp, QStringLiteral("FormaPagamento"));
        const double previsto = Num(rp, QStringLiteral("valorprevisto"));
        // Paid rows do not ask for an acknowledgement here, whatever their form; among the
        // receivables only rows still showing a due date can. This differs from the 46-column
        // layouts, where a paid non-cash row can ask for one as well.
        if (Num(rp, QStringLiteral("Valorreal")) > 0) {
          m << p.indent + QStringLiteral("Em ") + PrimeiraMaiuscula(Plano(forma)) + QLatin1Char(' ') +
                   S.Config.SimboloMoeda + QLatin1Char(':') +
                   Din(forma.toUpper() == QLatin1String("DINHEIRO") ? previsto + troco : previsto);
        } else {
          if (PedeReconhecimento(forma, S.Config.FormaPagamentoComprovante)) marca = true;
          m << QStringLiteral(" Venc:") + Data(rp, QStringLiteral("datavencimento")) + QStringLiteral("  Em ") +
                   PrimeiraMaiuscula(Plano(forma)) + QLatin1Char(' ') + S.Config.SimboloMoeda + QLatin1Char(':') +
                   Din(previsto);
        }
      }
    }
    rp.Close();
    if (troco > 0) m << p.indent + QStringLiteral("Troco: ") + Din(troco);
  }
  if (p.cartao) {
    // The card ends here, so the fixed fiscal messages are not printed on it. Returning false
    // means that no acknowledgement follows, even if a payment form would have asked for one.
    m << QStringLiteral(" Cupom nao tem validade Fiscal") << Rep(u'*', W);
    return false;
  }
  m << QString();
  rodapeFiscal(m, p.fiscal);
  m << QString() << QStringLiteral("       Este Cupom nao tem validade Fiscal       ") << QString() << Rep(u'*', W);
  return marca && !p.cartao;
}

}  // namespace

// Fills the parameters, lets compoe48 write the text and then prints it: once for a plain sale,
// twice when a debt acknowledgement is needed. The unnamed parameter has no effect.
bool TCaixaImpressao::Termica48Desc2linhas(const QString& Titulo, const QString& TabCab, const QString& TabDet,
                                           const QString& Empresa, const QString& Numero, const QString&,
                                           const QString& TabReceber) {
  const Relogio relogio(*this);
  falha_.clear();
  // An empty title from the caller falls back to the one configured for the machine.
  const QString titulo = Titulo.isEmpty() ? ConfigMaquina(sessao_, QStringLiteral("TituloCaixa")) : Titulo;
  Par48 p;
  p.fiscal = fiscal_;
  p.balcao = balcaoDaNota(TabCab, Empresa, Numero);
  p.indent = QStringLiteral("        ");
  // The text is written straight into texto_, and the return value only says whether the
  // acknowledgement is needed.
  const bool marca = compoe48(sessao_, texto_, p, agora_, titulo, TabCab, TabDet, Empresa, Numero, TabReceber, Troco);
  if (!marca) return imprimeMemo(QStringLiteral("Bematech - MP4200TH"), 7);
  // The header is read again for the client, since compoe48 keeps its own copy to itself. The last
  // argument carries the name of this layout, not the printer name given to the prints below.
  ImprimirReconhecimentoDivida(Numero, cabecalho(sessao_, TabCab, Empresa, Numero)[QStringLiteral("cliente")],
                               QString(), Currency(), QString(),
                               QStringLiteral("Térmica 48 colunas descrição em 2 linhas"));
  bool ok = imprimeMemo(QStringLiteral("Bematech - MP4200TH"), 7);
  // The pause comes between the two prints, so the second job does not follow at once on the
  // first.
  PausaImpressao(5000);
  // The second print is evaluated before ok, so it runs even after a failed first one, and the
  // result is true only if both succeeded.
  return imprimeMemo(QStringLiteral("Bematech - MP4200TH"), 7) && ok;
}

// Follows the same path as the 48-column receipt above, with the wide unit column, a deeper indent
// and another printer name. A change to the sequence of acknowledgement, print, pause and print
// belongs in both methods.
bool TCaixaImpressao::Generica48Desc2linhas(const QString& Titulo, const QString& TabCab, const QString& TabDet,
                                            const QString& Empresa, const QString& Numero, const QString&,
                                            const QString& TabReceber) {
  const Relogio relogio(*this);
  falha_.clear();
  const QString titulo = Titulo.isEmpty() ? ConfigMaquina(sessao_, QStringLiteral("TituloCaixa")) : Titulo;
  Par48 p;
  p.fiscal = fiscal_;
  p.balcao = balcaoDaNota(TabCab, Empresa, Numero);
  // The blanks go before the payment and change lines; rows with a due date have their own fixed
  // start and ignore this.
  p.indent = QString(13, QLatin1Char(' '));
  p.generica = true;
  const bool marca = compoe48(sessao_, texto_, p, agora_, titulo, TabCab, TabDet, Empresa, Numero, TabReceber, Troco);
  if (!marca) return imprimeMemo(QStringLiteral("Generica"), 0);
  ImprimirReconhecimentoDivida(Numero, cabecalho(sessao_, TabCab, Empresa, Numero)[QStringLiteral("cliente")],
                               QString(), Currency(), QString(),
                               QStringLiteral("Genérica 48 colunas descrição em 2 linhas"));
  bool ok = imprimeMemo(QStringLiteral("Generica"), 0);
  PausaImpressao(5000);
  return imprimeMemo(QStringLiteral("Generica"), 0) && ok;
}

// Only composes: the text is left in texto_ and no print is started here, which is also why there
// is no result to return. The first parameter is ignored and the title is always the configured
// one.
void TCaixaImpressao::ImprimirBobinaCartao(const QString&, const QString& TabCab, const QString& TabDet,
                                           const QString& Empresa, const QString& Numero) {
  const Relogio relogio(*this);
  Par48 p;
  p.fiscal = fiscal_;
  p.balcao = balcaoDaNota(TabCab, Empresa, Numero);
  // Has to be set before composing, because the rules, the centring and the consumer's block all
  // use it.
  p.W = 35;
  p.indent = QStringLiteral("       ");
  p.cartao = true;
  // The return value can be dropped, since for the card paper it is always false.
  compoe48(sessao_, texto_, p, agora_, ConfigMaquina(sessao_, QStringLiteral("TituloCaixa")), TabCab, TabDet, Empresa,
           Numero, QString(), Troco);
}

// Takes no TabReceber, so the payment block is always printed: receivables if there are any,
// otherwise the consumer's payments. There is no message when both are missing, no fiscal messages
// and no acknowledgement. The title is always the configured one, and the first parameter is
// ignored.
bool TCaixaImpressao::ImprimirEpsonT20(const QString&, const QString& TabCab, const QString& TabDet,
                                       const QString& Empresa, const QString& Numero) {
  const Relogio relogio(*this);
  falha_.clear();
  const int W = 42;
  const Registro cab = cabecalho(sessao_, TabCab, Empresa, Numero);
  const double desconto = cab.Num(QStringLiteral("descontototal")), total = cab.Num(QStringLiteral("total"));
  QStringList& m = texto_;
  m.clear();
  m << QString() << QString() << QString() << Rep(u'-', 48);
  for (const QString& e : {sessao_.Config.LinhaEmpresa1, sessao_.Config.LinhaEmpresa2, sessao_.Config.LinhaEmpresa3}) {
    // The company lines are cut to 42 characters but centred over 33 columns. A text of 21 gets
    // (33 - 21) / 2 = 6 blanks; one of 40 would give a negative count, so the maximum holds it at
    // 0. The type is spelled out because the literal 0 is an int and the size is not.
    const QString c = Plano(e).left(W);
    m << QString(std::max<qsizetype>(0, (33 - c.size()) / 2), QLatin1Char(' ')) + c;
  }
  m << QString() << Centro(Plano(ConfigMaquina(sessao_, QStringLiteral("TituloCaixa"))), W) << QString()
    << Rep(u'-', W);
  m << QStringLiteral("Data   : ") + agora_.DataTexto + QStringLiteral("  Hora : ") + agora_.HoraTexto;
  m << QStringLiteral("Numero :") + Numero << QStringLiteral("Vendedor:") + Plano(cab[QStringLiteral("vendedor")]);
  const Registro cf = balcaoDaNota(TabCab, Empresa, Numero);
  if (!cf[QStringLiteral("cpf")].trimmed().isEmpty()) {
    m << QStringLiteral("Nome :") + cf[QStringLiteral("cliente")]
      << QStringLiteral("Cpf / Cnpj :") + cf[QStringLiteral("cpf")];
    const QString e = cf[QStringLiteral("endereco")];
    m << QStringLiteral("Ed:") + e.mid(0, 38) << QStringLiteral("   ") + e.mid(38, 38)
      << QStringLiteral("   ") + e.mid(76, 38);
  } else {
    m << QStringLiteral("Cliente:") + TiraEspacos(Plano(cab[QStringLiteral("cliente")].left(40)));
    // The four lines are printed even when the register has no address.
    m << linhasCliente(sessao_, cab[QStringLiteral("cliente")], Empresa, -1, true);
  }
  m << Rep(u'-', W)
    << QStringLiteral("Qtde| Cod |  Descricao   |Uni ") + sessao_.Config.SimboloMoeda + QStringLiteral(" |Valor ") +
           sessao_.Config.SimboloMoeda;
  m << Rep(u'-', W);
  TZQuery it(sessao_.Rede);
  // The widths 4, 5, 14, 7 and 8 plus four bars fill the 42 columns.
  for (abreItens(sessao_, it, TabDet, Empresa, Numero); !it.Eof(); it.Next())
    m << Esq(Qtd(Num(it, QStringLiteral("qtde"))), 4) + QLatin1Char('|') + Esq(Txt(it, QStringLiteral("codigo")), 5) +
             QLatin1Char('|') + Esq(Txt(it, QStringLiteral("descricao")), 14) + QLatin1Char('|') +
             Dir(Din(unitario(it)), 7) + QLatin1Char('|') + Dir(Din(Num(it, QStringLiteral("total"))), 8);
  it.Close();
  m << Rep(u'-', W);
  // Not right-aligned, unlike on the other rolls: the line starts at the left and the label brings
  // its own blanks.
  m << (desconto > 0
            ? QString(QStringLiteral("Desconto: ") + Din(desconto) + QStringLiteral("   Total : ") + Din(total))
            : QStringLiteral("   Total : ") + Dir(Din(total), 9));
  TZQuery rp(sessao_.Rede);
  abreRecPag(sessao_, rp, Empresa, Numero, cab[QStringLiteral("cliente")], false);
  // One receivable is enough to ignore the consumer's payments; the two sources are never mixed on
  // a receipt.
  if (rp.IsEmpty()) {
    if (Presente(cf.Num(QStringLiteral("Pagamento1"))))
      m << QStringLiteral("   Em Dinheiro  ") + sessao_.Config.SimboloMoeda + QLatin1Char(':') +
               Din(cf.Num(QStringLiteral("Pagamento1")) + Troco);
    for (int n = 2; n <= 4; ++n) {
      const double v = cf.Num(QStringLiteral("Pagamento%1").arg(n));
      if (Presente(v))
        m << QStringLiteral("   Em ") + Plano(cf[QStringLiteral("forma%1").arg(n)]) + QLatin1Char(' ') +
                 sessao_.Config.SimboloMoeda + QStringLiteral(": ") + Din(v);
    }
  } else {
    for (; !rp.Eof(); rp.Next()) {
      const QString forma = Txt(rp, QStringLiteral("FormaPagamento"));
      // Paid and unpaid rows alike print the expected value, with the change added only to paid
      // cash rows.
      const double previsto = Num(rp, QStringLiteral("valorprevisto"));
      if (Num(rp, QStringLiteral("Valorreal")) > 0)
        m << QStringLiteral("   Em ") + Plano(forma) + QLatin1Char(' ') + sessao_.Config.SimboloMoeda +
                 QLatin1Char(':') + Din(forma.toUpper() == QLatin1String("DINHEIRO") ? previsto + Troco : previsto);
      else
        m << QStringLiteral(" Venc:") + Data(rp, QStringLiteral("datavencimento")) + QStringLiteral("  Em ") +
                 Plano(forma) + QLatin1Char(' ') + sessao_.Config.SimboloMoeda + QLatin1Char(':') + Din(previsto);
    }
  }
  rp.Close();
  // Stands outside the branches above, so the change appears whichever source supplied the
  // payments.
  if (Troco > 0) m << QStringLiteral("   Troco: ") + Din(Troco);
  m << QString() << QStringLiteral("       Este Cupom nao tem validade Fiscal       ") << QString() << Rep(u'-', 33);
  for (int i = 0; i < 7; ++i) m << QString();
  return imprimeMemo(QStringLiteral("Bematech - MP4200TH"), 7);
}
