// The roll receipt layouts written line by line as plain text: on the print
// object's raw printer, through the text-printer lines, or to the target "LPT1".
#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/FrmVariaveis_Recibos.h"
#include "common/UntFuncoesGenericas_Impressao.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvRawPrinter.h"
#include "pos/CxCaixaImp.h"
#include "pos/CxCaixaImpComum.h"
#include "common/core/EntradasDoDocumento.h"
#include "db/UntFuncoesSql_Lancamento.h"

using namespace recibo;

namespace {

// Read per call through ConfigMaquina with the key TituloCaixa. ImprimirBobina takes its title
// from sessao_.Config.titulocaixa instead, and ImprimirBobina16 and ImprimirBobina10Cm print
// tipoDocumento_, so a change here does not reach those layouts.
QString tituloCaixa(const SessaoCaixa& S) { return ConfigMaquina(S, QStringLiteral("TituloCaixa")); }

// Hands the line total, the quantity and the stored price to Unitario, so the layouts that call
// this share one rule for the unit price. ImprimirBobina10Cm bypasses it and prints precovenda as
// stored.
double unitarioBobina(const TDataSet& q) {
  return Unitario(Num(q, QStringLiteral("total")), Num(q, QStringLiteral("qtde")), Num(q, QStringLiteral("precovenda")));
}

// Asked only by ImprimirBobina12cmSemBarra, which marks or leaves out such a line; the other
// layouts print their rows without this test.
bool ehTrocaBobina(const TDataSet& q) { return LinhaDevolvidaNaNota(q); }

// Payments of the work table (cash, then the forms 2 to 4), indented.
void pagamentosBalcao(const QString& Moeda, QStringList& l, const Registro& cf, const QString& indent, bool plano,
                      double troco = 0) {
  // The test looks at Pagamento1 alone, before troco is added, so change without a cash payment
  // prints no line. With Pagamento1 at 45 and troco at 5 the line shows 50; a caller that leaves
  // troco out prints the stored amount.
  if (Presente(cf.Num(QStringLiteral("Pagamento1"))))
    l << indent + QStringLiteral("Em Dinheiro  ") + Moeda + QLatin1Char(':') +
             Din(cf.Num(QStringLiteral("Pagamento1")) + troco);
  // The column names are built from the slot number: slot 3 reads Pagamento3 and forma3. Slot 1 is
  // the cash line above and has no form name to read.
  for (int n = 2; n <= 4; ++n) {
    const double v = cf.Num(QStringLiteral("Pagamento%1").arg(n));
    const QString forma = cf[QStringLiteral("forma%1").arg(n)];
    // A slot with no amount is passed over even when its form has a name. The flag plano decides
    // whether the name goes through Plano or is printed as stored.
    if (Presente(v))
      l << indent + QStringLiteral("Em ") + (plano ? Plano(forma) : forma) + QLatin1Char(' ') + Moeda +
               QStringLiteral(": ") + Din(v);
  }
}

// Header values of one document, filled by position in cabecalhoBobina, so the order of the fields
// matters. The layouts treat total as the amount after the discount: with total 90 and desconto 10
// they print 100 as the gross total.
struct Cabecalho {
  QString cliente, vendedor, numero;
  double desconto = 0, total = 0;
};

// Fetches the header straight from the table named by the caller, for the layouts that do not work
// on the open VendaX. The number in the result is the argument itself, not a value read back.
Cabecalho cabecalhoBobina(const SessaoCaixa& S, const QString& tab, const QString& empresa, const QString& numero) {
  // The table name is joined into the text unquoted, so it has to be a plain table name, while
  // company and number go through EntreAspas. The fragment from DescontoDoCabecalhoSql has to
  // yield a column called descontototal, since that is the name read below.
  const Registro r(S.Rede, QStringLiteral("select cliente,vendedor,") + DescontoDoCabecalhoSql(tab) +
                               QStringLiteral(",total from ") + tab.toLower() +
                               QStringLiteral(" where empresa=") + EntreAspas(empresa) +
                               QStringLiteral(" and numero=") + EntreAspas(numero) + QStringLiteral(" limit 0,1"));
  // Positional initialisation: it must follow the declaration order of Cabecalho. Swapping
  // desconto and total there would compile and print the wrong amounts.
  return {r[QStringLiteral("cliente")], r[QStringLiteral("vendedor")], numero, r.Num(QStringLiteral("descontototal")),
          r.Num(QStringLiteral("total"))};
}

// Opens the caller's query on the item rows that pass CondicaoLinhaNaoRetirada, in recno order,
// and leaves it on the first row. The callers therefore loop without a First() of their own, and
// each closes the query when its rows are printed.
void abreItensBobina(const SessaoCaixa& S, TZQuery& q, const QString& tab, const QString& empresa,
                     const QString& numero) {
  AbreConsulta(&q, S.Rede,
               QStringLiteral("select * from ") + tab.toLower() + QStringLiteral(" where empresa=") +
                   EntreAspas(empresa) + QStringLiteral(" and numero=") + EntreAspas(numero) +
                   QStringLiteral(" and ") + CondicaoLinhaNaoRetirada(tab) + QStringLiteral(" order by recno"));
  q.First();
}

}  // namespace

// Builds three related layouts from the datasets VendaX and VendaDetX, which the caller must have
// open, and sends them to bruto_. CaixaMI and CaixaCI go out as one block through enviaBruto,
// CaixaTermica line by line with pauses. CaixaMI may print two copies, and a failure in either one
// makes the result false.
bool TCaixaImpressao::ImprimirBobina12cmSemBarra(const QString& Variante) {
  // Lives until the method returns. The layouts here that print agora_ each create one of these
  // first; ImprimirBobina12cm, which prints no date or hour, does without it.
  const Relogio relogio(*this);
  falha_.clear();
  const bool mi = Variante == QLatin1String("CaixaMI"), ci = Variante == QLatin1String("CaixaCI");
  const bool termica = Variante == QLatin1String("CaixaTermica");
  // Characters per line for centring and rules. The cuts further down are worked out from these
  // widths, so a new width means recalculating those numbers too.
  const int W = mi ? 48 : ci ? 79 : 40;
  const QString titulo = tituloCaixa(sessao_);
  // The forms that ask for an acknowledgement are the printed document's own.
  const Registro cf = balcaoDaNota(tabCab_, empresa_, numero_);
  const QString forma2 = cf[QStringLiteral("forma2")];
  // Only the form in slot 2 can ask for the second copy. Slots 3 and 4 count just for algumaForma,
  // which decides about the blank lines at the foot of CaixaMI.
  const bool comprovante = ItemDaListaVirgulas(sessao_.Config.FormaPagamentoComprovante, forma2);
  bool algumaForma = false;
  for (int n = 2; n <= 4; ++n) {
    const QString f = cf[QStringLiteral("forma%1").arg(n)];
    if (ItemDaListaVirgulas(sessao_.Config.FormaPagamentoComprovante, f)) algumaForma = true;
  }
  const int copias = mi && comprovante ? 2 : 1;
  if (!termica) bruto_.GetDefaultPrinterName();
  bool ok = true;
  // Taken once, ahead of the copy loop, because both copies print the same amounts.
  const double desconto = Num(VendaX, QStringLiteral("DESCONTOTOTAL")), total = Num(VendaX, QStringLiteral("TOTAL"));
  // Read here while VendaDetX still stands on a row: the item loop leaves it past the last one,
  // where the second copy could not rely on it.
  const QString numero = Txt(VendaDetX, QStringLiteral("numero"));
  for (int copia = 1; copia <= copias; ++copia) {
    // The list starts afresh for each copy, otherwise the second one would repeat the whole text
    // of the first.
    QStringList l{QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")};
    const QString tr = Rep(u'-', W);
    if (termica) {
      for (const QString& e :
           {sessao_.Config.LinhaEmpresa1, sessao_.Config.LinhaEmpresa2, sessao_.Config.LinhaEmpresa3})
        l << Centro(Plano(e), W);
      l << QStringLiteral(" ") << Centro(Plano(titulo), W) << QStringLiteral(" ") << tr;
      l << QStringLiteral("Dt:") + agora_.DataTexto + QStringLiteral(" Hora:") + agora_.HoraTexto;
      // The cuts fill the 40 columns exactly: the label takes 9 and the name 31. In the same way
      // "Cliente:" takes 8 and leaves 32.
      l << QStringLiteral("Vendedor:") + venda_.Vendedor.left(31);
      // The two labels take 13 columns and the name up to 17, which leaves 10 for the number
      // before the line passes 40.
      l << QStringLiteral("Numero:") + numero + QStringLiteral(" Vend:") + Plano(venda_.Vendedor.left(17));
      l << QStringLiteral("Cliente:") + venda_.Cliente.left(32);
      l << tr << QStringLiteral("ITEM    CODIGO    P.UNIT   DESCRI. TOTAL") << tr;
    } else {
      // SI is joined outside Centro, so it takes no part in the centring, and it stands on the
      // first company line only.
      l << QString(SI) + Centro(Plano(sessao_.Config.LinhaEmpresa1), W)
        << Centro(Plano(sessao_.Config.LinhaEmpresa2), W) << Centro(Plano(sessao_.Config.LinhaEmpresa3), W);
      l << QStringLiteral(" ");
      if (ci) {
        const QString c = Plano(titulo).left(79);
        // The margin is computed from up to 79 characters of the title, but at most 45 are
        // printed. A title of 19 gets 30 blanks in front; one of 60 gets 9 blanks and loses its
        // last 15 characters. The cut to 79 keeps the margin from going negative.
        l << QString((79 - c.size()) / 2, QLatin1Char(' ')) + c.left(45);
      } else {
        l << Centro(Plano(titulo), W);
      }
      l << QStringLiteral(" ") << tr;
      if (mi) {
        l << QStringLiteral("Data    :") + agora_.DataTexto + QStringLiteral("  Hora : ") + agora_.HoraTexto;
        // The label takes 9 columns and the name at most 39, together the 48 of this roll. The cut
        // comes before the trimming, so blanks at the start of the name use up part of the 39.
        l << QStringLiteral("Vendedor:") + TiraEspacos(Plano(venda_.Vendedor.left(39)));
        l << QStringLiteral("Numero  :") + numero;
      } else {
        l << QStringLiteral("Numero :") + numero + QStringLiteral(" Vendedor:") + venda_.Vendedor;
      }
      // A filled cpf in the counter record is what brings in the block with name, document and
      // address.
      const bool cpf = !cf[QStringLiteral("cpf")].isEmpty();
      if (cpf) {
        // For CaixaMI, "Nome:" plus 43 characters gives the full 48 columns; for CaixaCI, 73 gives
        // 78 of 79.
        const int n = mi ? 43 : 73;
        const QString e = cf[QStringLiteral("endereco")];
        l << tr << QStringLiteral("Nome:") + cf[QStringLiteral("cliente")].left(n)
          << QStringLiteral("CPF / CNPJ:") + cf[QStringLiteral("cpf")];
        // The address is spread over three lines of n characters. With n at 43 they hold positions
        // 0 to 42, 43 to 85 and 86 to 128, and anything after that is dropped. A short address
        // still takes three lines, because mid() past the end gives an empty text.
        l << QStringLiteral("End:") + e.mid(0, n) << QStringLiteral("    ") + e.mid(n, n)
          << QStringLiteral("    ") + e.mid(2 * n, n);
      }
      // CaixaMI prints the customer of the sale even below the cpf block; CaixaCI prints it only
      // when that block is absent.
      if (mi || !cpf) l << QStringLiteral("Cliente:") + TiraEspacos(Plano(venda_.Cliente));
      l << tr;
      if (mi)
        l << QStringLiteral("ITEM    CODIGO     P.UNIT     DESCRI.  ") + sessao_.Config.SimboloMoeda +
                 QStringLiteral("      TOTAL");
      else
        l << QStringLiteral("Qtde|  Codigo  |Und|                    Descricao                   | Valor ") +
                 sessao_.Config.SimboloMoeda;
      l << tr;
    }
    // First() rewinds the dataset on each pass, which is what lets a second copy print the items
    // again.
    for (VendaDetX.First(); !VendaDetX.Eof(); VendaDetX.Next()) {
      const bool troca = ehTrocaBobina(VendaDetX);
      // Leaving out an exchanged line does not alter the amounts at the foot, since they come from
      // the header in VendaX and are not summed from the printed rows.
      if (troca && sessao_.Config.vendanotasimplesnaoimprimetroca) continue;
      const QString desc = Txt(VendaDetX, QStringLiteral("descricao"));
      const QString qt = Qtd(Num(VendaDetX, QStringLiteral("qtde")));
      const QString codigo = Txt(VendaDetX, QStringLiteral("codigo"));
      const QString und = Plano(Txt(VendaDetX, QStringLiteral("unidade")));
      if (termica) {
        // Quantity, code and unit fill 21 columns with their separators. The price is not padded,
        // so the total shifts with its length: after a price of 5 characters the total starts
        // behind 32 characters.
        l << Esq(qt, 5) + QLatin1Char(' ') + Esq(codigo, 10) + QLatin1Char(' ') + Esq(und, 3) + QLatin1Char(' ') +
                 Din(unitarioBobina(VendaDetX)) +
                 Rep(u' ', 6) + Din(Num(VendaDetX, QStringLiteral("total")));
        // The second line of the item uses the column detalhada, where the other variants print
        // descricao, cut to the 40 columns of the roll.
        l << Plano(Txt(VendaDetX, QStringLiteral("detalhada")).left(40));
      } else if (mi) {
        // Both forms take at most 52 characters before Plano: the mark "[TROCA] " has 8 and leaves
        // 44 for the description. Only the marked form is padded, up to 40.
        l << (troca ? Plano(QString(QStringLiteral("[TROCA] ") + desc.left(44)).leftJustified(40))
                    : Plano(desc.left(52)));
        l << Esq(qt, 5) + QLatin1Char(' ') + Plano(Esq(codigo, 10)) + QLatin1Char(' ') + Esq(und, 3) +
                 QLatin1Char(' ') + Din(unitarioBobina(VendaDetX)) + Rep(u' ', 18) +
                 Din(Num(VendaDetX, QStringLiteral("total")));
      } else {
        // The mark takes 8 of the 48 columns and the description gets the other 40, so the price
        // column stays in place on exchanged lines.
        const QString d = troca ? QStringLiteral("[TROCA] ") + Esq(desc, 40) : Esq(desc, 48);
        // The columns add up to 77 with their separators: 4, 10, 3, 48 and 8 plus four bars.
        // leftJustified pads the unit but does not cut it, so a unit longer than 3 characters
        // pushes the rest of the row to the right. The value printed is the unit price, not the
        // line total.
        l << Esq(qt, 4) + QLatin1Char('|') + Esq(codigo, 10) + QLatin1Char('|') + und.leftJustified(3) +
                 QLatin1Char('|') + d + QLatin1Char('|') + Dir(Din(unitarioBobina(VendaDetX)), 8);
      }
    }
    l << tr;
    if (ci) {
      l << (desconto > 0
                ? QString(QStringLiteral("Desconto: ") + Din(desconto) + QStringLiteral("  Total a Pagar: ") +
                          Din(total))
                : QStringLiteral("                                       Total a Pagar: ") + Dir(Din(total), 9));
    } else if (desconto > 0) {
      // TOTAL already has the discount taken off, so it is added back for the gross figure: 90 to
      // pay with a discount of 10 prints a total of 100.
      l << QStringLiteral("Total:") + Din(total + desconto) +
               (termica ? QStringLiteral(" Desconto: ") : QStringLiteral("   Desconto: ")) + Din(desconto) +
               QStringLiteral(" A Pagar: ") + Din(total);
    } else {
      l << QStringLiteral(" Total a Pagar: ") + Dir(Din(total), 9);
    }
    l << tr;
    if ((mi || termica) && sessao_.Config.ConfigLocalAtiva(QStringLiteral("ImprimeDadosClienteMI"))) {
      // The thermal roll is 40 wide: its lines are cut shorter and the number
      // stands apart from the street.
      const int corte = termica ? 31 : 39;
      // Trims before it cuts, so blanks at the start of a field do not use up the width.
      auto p = [corte](const QString& t) { return TiraEspacos(Plano(t)).left(corte); };
      // The name comes from the sale, but the lines below it come from the dataset Cliente, which
      // must already stand on the same customer.
      l << QStringLiteral("Cliente :") + p(venda_.Cliente);
      l << QStringLiteral("Endereco:") + p(Txt(Cliente, QStringLiteral("endereco")) +
                                           (termica ? QStringLiteral(" ") : QString()) +
                                           Txt(Cliente, QStringLiteral("numero")));
      l << QStringLiteral("Compleme:") + p(Txt(Cliente, QStringLiteral("referencia")));
      l << QStringLiteral("Bairro  :") + p(Txt(Cliente, QStringLiteral("bairro")));
      l << QStringLiteral("Cidade  :") + p(Txt(Cliente, QStringLiteral("cidade")));
      l << QStringLiteral("Estado  :") + p(Txt(Cliente, QStringLiteral("estado")));
      l << QStringLiteral("Fone Res:") + p(Txt(Cliente, QStringLiteral("foneresidencial")));
      l << QStringLiteral("Fone Com:") + p(Txt(Cliente, QStringLiteral("fonecomercial")));
      l << QStringLiteral("Contato :") + p(Txt(Cliente, QStringLiteral("apelido")));
    }
    if (termica) {
      pagamentosBalcao(sessao_.Config.SimboloMoeda, l, cf, QStringLiteral("  "), true);
    } else {
      // Looks for the entries of this document, matched by number, customer and company. RecPag is
      // a member shared with ImprimirBobina10Cm, so opening it here replaces whatever it held
      // before.
      AbreConsulta(&RecPag, sessao_.Rede,
                   QStringLiteral("select * from recpag where ") +
                       CondicaoEntradasDoDocumentoLiteral(QStringLiteral("documento"), Txt(VendaX, QStringLiteral("numero"))) +
                       QStringLiteral(" and cliente=") + EntreAspas(Txt(VendaX, QStringLiteral("cliente"))) +
                       QStringLiteral(" and empresa=") + EntreAspas(Txt(VendaX, QStringLiteral("empresa"))) +
                       QStringLiteral(" order by recno"));
      RecPag.First();
      const QString ind = mi ? QStringLiteral("  ") : QString(13, QLatin1Char(' '));
      // Without entries in recpag the payments of the counter record are printed instead; the two
      // sources are not mixed.
      if (RecPag.IsEmpty()) {
        pagamentosBalcao(sessao_.Config.SimboloMoeda, l, cf, ind, true);
      } else {
        for (; !RecPag.Eof(); RecPag.Next()) {
          const QString f = Plano(Txt(RecPag, QStringLiteral("formapagamento")));
          const QString v =
              sessao_.Config.SimboloMoeda + QLatin1Char(':') + Din(Num(RecPag, QStringLiteral("VALORPREVISTO")));
          // A row with a real value above zero is shown as paid, any other with its due date. In
          // both cases the amount printed is VALORPREVISTO, not the amount received.
          if (Num(RecPag, QStringLiteral("VALORREAL")) > 0)
            l << (mi ? QStringLiteral(" Em ") : ind + QStringLiteral("Em ")) + f + QLatin1Char(' ') + v;
          else
            l << QStringLiteral(" Venc:") + Data(RecPag, QStringLiteral("DATAVENCIMENTO")) + QStringLiteral("  Em ") +
                     f + QLatin1Char(' ') + v;
        }
      }
    }
    l << QString();
    if (termica) {
      l << QStringLiteral("  Este Cupom nao tem validade Fiscal") << QString() << Rep(u'*', 40);
      for (int i = 0; i < 11; ++i) l << QString();
    } else if (ci) {
      l << QStringLiteral("                    Este Cupom nao tem validade Fiscal") << QString()
        << QStringLiteral("               *********************************************");
      for (int i = 0; i < 5; ++i) l << QString();
    } else {
      l << QStringLiteral("      Este Cupom nao tem validade Fiscal") << QString()
        << QStringLiteral("************************************************");
      // The blank lines push the text out of the printer. When a form in slots 2 to 4 is in the
      // acknowledgement list, this feed is left out.
      if (sessao_.Config.FormaPagamentoComprovante.isEmpty() || !algumaForma)
        for (int i = 0; i < 10; ++i) l << QString();
      // With a filled list this and the feed above exclude each other: a second copy needs forma2
      // in the list, and that also sets algumaForma. So the first of two copies gets ten blank
      // lines and the second gets none.
      if (copias == 2 && copia == 1)
        for (int i = 0; i < 10; ++i) l << QString();
    }
    if (termica) {
      // A slow printer on a serial line keeps up when the lines come paced.
      bool aberto = bruto_.BeginDoc();
      // The reason is taken at once after BeginDoc, and again when a line fails, so that it
      // belongs to the step that failed and not to the closing of the document.
      QString motivo = bruto_.UltimoErro();
      for (int i = 0; aberto && i < l.size(); ++i) {
        if (!bruto_.WriteLn(l[i])) {
          aberto = false;
          motivo = bruto_.UltimoErro();
        }
        // The column heading gets a pause twice as long as the others. The test looks only at the
        // start of the text, so an item line that begins with "ITEM" is paced the same way.
        PausaImpressao(l[i].startsWith(QLatin1String("ITEM")) ? 200 : 100);
      }
      // EndDoc stands first in the condition so that it runs even after a failed line; with the
      // operands swapped, the short circuit would leave the document open. On success ok is left
      // untouched, which keeps an earlier failure.
      if (!bruto_.EndDoc() || !aberto) ok = falhou(motivo.isEmpty() ? bruto_.UltimoErro() : motivo);
    } else {
      // The call stands before "&& ok" so that the second copy is still sent when the first one
      // failed, while the result remains false.
      ok = enviaBruto(l, false) && ok;
    }
    // Asks the operator to take the first document before the second copy is built. It appears
    // whether or not the first copy went out well.
    if (copias == 2 && copia == 1)
      MostraMensagem(QStringLiteral("Pausa para Retirar Documento !!!"), QStringLiteral("Atenção"),
                     QStringLiteral("OK"), 0, clBlack, 0, 0);
  }
  return ok;
}

// Builds one receipt of about 80 columns from the open VendaX and VendaDetX, with its customer
// data from the counter record or the sale, and sends it in a single enviaBruto call whose result
// is returned.
bool TCaixaImpressao::ImprimirBobina16() {
  const Relogio relogio(*this);
  falha_.clear();
  const int W = 80;
  QStringList l{QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")};
  l << QString(SI) + CentroInteiro(sessao_.Config.LinhaEmpresa1, W) << CentroInteiro(sessao_.Config.LinhaEmpresa2, W)
    << CentroInteiro(sessao_.Config.LinhaEmpresa3, W);
  l << QStringLiteral(" ") << CentroInteiro(tipoDocumento_, W) << QStringLiteral(" ") << Rep(u'-', 79);
  l << QStringLiteral(" Data   : ") + agora_.DataTexto + QStringLiteral("       Hora     : ") + agora_.HoraTexto;
  // The number comes from the row on which VendaDetX stands on entry, so this line has to stay
  // ahead of the item loop.
  l << QStringLiteral(" Numero : ") + Txt(VendaDetX, QStringLiteral("numero")) + QStringLiteral("    Vendedor :") +
           Plano(venda_.Vendedor);
  const Registro cf = balcaoDaNota(tabCab_, empresa_, numero_);
  if (!cf[QStringLiteral("cpf")].isEmpty()) {
    const QString e = cf[QStringLiteral("endereco")];
    l << QStringLiteral(" Cliente:") + cf[QStringLiteral("cliente")]
      << QStringLiteral(" Cpf / Cnpj :") + cf[QStringLiteral("cpf")];
    // Two pieces of 75 characters: with the 5 of the label or the blanks each line reaches 80. The
    // address ends at 150 characters.
    l << QStringLiteral(" End:") + e.mid(0, 75) << QStringLiteral("     ") + e.mid(75, 75);
  } else {
    l << QStringLiteral(" Cliente:") + venda_.Cliente;
  }
  l << Rep(u'-', 79);
  l << QStringLiteral(" Qtde | Codigo |               Descricao                |Und| ") + sessao_.Config.SimboloMoeda +
           QStringLiteral(" Unit | ") + sessao_.Config.SimboloMoeda + QStringLiteral(" Total ");
  l << Rep(u'-', 79);
  // The columns 6, 8, 40, 3, 9 and 8 with five bars make 79, the length of the rules. The quantity
  // is formatted with Din here, where the other layouts use Qtd.
  for (VendaDetX.First(); !VendaDetX.Eof(); VendaDetX.Next())
    l << Dir(Din(Num(VendaDetX, QStringLiteral("qtde"))), 6) + QLatin1Char('|') +
             Esq(Txt(VendaDetX, QStringLiteral("codigo")), 8) + QLatin1Char('|') +
             Esq(Plano(Txt(VendaDetX, QStringLiteral("descricao"))), 40) + QLatin1Char('|') +
             Esq(Txt(VendaDetX, QStringLiteral("unidade")), 3) + QLatin1Char('|') +
             Dir(Din(unitarioBobina(VendaDetX)), 9) + QLatin1Char('|') +
             Dir(Din(Num(VendaDetX, QStringLiteral("total"))), 8);
  l << Rep(u'-', 79);
  const double desconto = Num(VendaX, QStringLiteral("DESCONTOTOTAL")), total = Num(VendaX, QStringLiteral("TOTAL"));
  // The gross total is worked out as TOTAL plus the discount; without a discount only the amount
  // to pay is shown.
  if (desconto > 0)
    l << QStringLiteral("               Total: ") + Din(total + desconto) + QStringLiteral("  Desconto: ") +
             Din(desconto) + QStringLiteral("  Total Pagar: ") + Din(total);
  else l << QStringLiteral("                                               Total: ") + Din(total);
  pagamentosBalcao(sessao_.Config.SimboloMoeda, l, cf, M15, false);
  l << QString() << QStringLiteral("                    Este Cupom não tem validade Fiscal") << QString()
    << QStringLiteral("               **********************************************");
  for (int i = 0; i < 5; ++i) l << QString();
  return enviaBruto(l, true);
}

// Prints the wide layout in which each item takes two lines and shows its place in stock. It reads
// the open VendaX and VendaDetX, looks up the customer and the shelf in the database, and closes
// the datasets before it sends the text.
bool TCaixaImpressao::ImprimirBobina10Cm(const QString& Origem_) {
  const Relogio relogio(*this);
  falha_.clear();
  // Any other origin counts as success: nothing is printed, no dataset is closed and the caller
  // gets true.
  if (Origem_ != QLatin1String("Caixa")) return true;
  const int W = 65;
  const QString tr = Rep(u'-', W);
  QStringList l{QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")};
  l << QString(SI) + Centro(sessao_.Config.LinhaEmpresa1, W) << Centro(sessao_.Config.LinhaEmpresa2, W)
    << Centro(sessao_.Config.LinhaEmpresa3, W);
  l << QStringLiteral(" ") << Centro(tipoDocumento_, W) << QStringLiteral(" ") << tr;
  l << QStringLiteral("Numero  :") + Txt(VendaDetX, QStringLiteral("numero")) + QStringLiteral(" Data:") +
           Data(VendaDetX, QStringLiteral("data")) + QLatin1Char(' ') + agora_.DataHoraTexto;
  l << QStringLiteral("Cliente:") + TiraEspacos(Plano(Txt(VendaX, QStringLiteral("cliente"))));
  l << QStringLiteral("Vendedor:") + Plano(Txt(VendaX, QStringLiteral("vendedor")));
  // The customer is looked up by name and company, and only the listed columns are fetched. A
  // field added to the lines below must be added to this list as well.
  const Registro c = ClienteDoDocumento(
      sessao_, Txt(VendaX, QStringLiteral("cliente")), Txt(VendaX, QStringLiteral("empresa")),
      QStringLiteral("nome,fantasia,cpf,cgc,inscricaoestadual,foneresidencial,fonecomercial,endereco,bairro,numero,"
                     "referencia,cidade,cep"));
  if (c.Existe()) {
    auto p = [&](const char* k) { return TiraEspacos(Plano(c[QLatin1String(k)])); };
    // Both names are compared after Plano, so a difference that Plano removes does not bring out
    // the extra line.
    if (Plano(c[QStringLiteral("nome")]) != Plano(c[QStringLiteral("fantasia")]))
      l << QStringLiteral("Razao Social:") + p("nome");
    // Decides by value and not by length: a cpf typed as 000.000.000-00 becomes a row of zeros,
    // counts as 0 and leads to the CNPJ and INSC lines. An empty field takes the same way through
    // value_or(0).
    if (InteiroDoTexto(SoNumeros(c[QStringLiteral("cpf")]).left(18)).value_or(0) > 0) {
      l << QStringLiteral("CPF:") + p("cpf");
    } else {
      if (!c[QStringLiteral("cgc")].isEmpty()) l << QStringLiteral("CNPJ:") + p("cgc");
      if (!c[QStringLiteral("inscricaoestadual")].isEmpty()) l << QStringLiteral("INSC:") + p("inscricaoestadual");
    }
    if (!c[QStringLiteral("foneresidencial")].isEmpty())
      l << QStringLiteral("Telefone Residencial:") + p("foneresidencial");
    if (!c[QStringLiteral("fonecomercial")].isEmpty()) l << QStringLiteral("Telefone Comercial:") + p("fonecomercial");
    // The street decides about the line: a number without a street is not printed. In the same way
    // the CEP appears only together with a district.
    if (!c[QStringLiteral("endereco")].isEmpty())
      l << QStringLiteral("Endereco:") + p("endereco") + QLatin1Char(' ') + p("numero");
    if (!c[QStringLiteral("bairro")].isEmpty())
      l << QStringLiteral("Bairro:") + p("bairro") + QStringLiteral("  CEP:") + p("cep");
    if (!c[QStringLiteral("referencia")].isEmpty() || !c[QStringLiteral("cidade")].isEmpty())
      l << QStringLiteral("Referencia:") + p("referencia") + QStringLiteral("  - ") + p("cidade");
  }
  l << tr
    << QStringLiteral("Codigo|Codigo Fabrica|  Localizacao   | Qtde |") + sessao_.Config.SimboloMoeda +
           QStringLiteral(" Unit| ") + sessao_.Config.SimboloMoeda + QStringLiteral(" Total  ");
  l << tr;
  int itens = 0;
  // itens grows by one per row, not by the quantity sold: three rows of five pieces each print
  // "Qtde Itens: 3".
  for (VendaDetX.First(); !VendaDetX.Eof(); VendaDetX.Next(), ++itens) {
    // The shelf of the product in the line's own company: each company keeps
    // its own stock row of a code.
    const QString empresaItem = Txt(VendaDetX, QStringLiteral("empresa"));
    // Runs one query per item row. A line without a company of its own falls back to the company
    // of the header.
    const Registro est(sessao_.Rede, QStringLiteral("select localizacao from estoque where codigo=") +
                                         EntreAspas(Txt(VendaDetX, QStringLiteral("codigo"))) +
                                         QStringLiteral(" and empresa=") +
                                         EntreAspas(empresaItem.isEmpty() ? Txt(VendaX, QStringLiteral("empresa"))
                                                                          : empresaItem) +
                                         QStringLiteral(" limit 0,1"));
    // The first four columns, 6, 14, 17 and 6, match the heading above. The price is precovenda as
    // stored, so it may differ from the figure unitarioBobina would give in the other layouts.
    l << Esq(Txt(VendaDetX, QStringLiteral("codigo")), 6) + QLatin1Char('|') +
             Esq(Txt(VendaDetX, QStringLiteral("codigofornecedor")), 14) + QLatin1Char('|') +
             Esq(est[QStringLiteral("localizacao")], 17) + QLatin1Char('|') +
             Esq(Qtd(Num(VendaDetX, QStringLiteral("qtde"))), 6) + QLatin1Char('|') +
             Dir(Din(Num(VendaDetX, QStringLiteral("precovenda"))), 7) + QLatin1Char('|') +
             Dir(Din(Num(VendaDetX, QStringLiteral("total"))), 11);
    // Unit and description go on a second line, since the row above has no column for them. The
    // description is cut at 60 characters, the unit in front of it is not.
    l << QLatin1Char('(') + Txt(VendaDetX, QStringLiteral("unidade")) + QLatin1Char(')') +
             Plano(Txt(VendaDetX, QStringLiteral("descricao"))).left(60);
  }
  l << tr << QStringLiteral("                                            Qtde Itens: ") + QString::number(itens);
  const double desconto = Num(VendaX, QStringLiteral("DESCONTOTOTAL")), total = Num(VendaX, QStringLiteral("TOTAL"));
  l << (desconto > 0 ? QString(QStringLiteral("    Desconto: ") + Din(desconto) +
                               QStringLiteral("     Total a Pagar: ") + Din(total))
                     : QStringLiteral("                                 Total a Pagar: ") + Dir(Din(total), 9));
  AbreConsulta(&RecPag, sessao_.Rede,
               QStringLiteral("select * from recpag where ") +
                   CondicaoEntradasDoDocumentoLiteral(QStringLiteral("documento"), Txt(VendaX, QStringLiteral("numero"))) +
                   QStringLiteral(" and cliente=") + EntreAspas(Txt(VendaX, QStringLiteral("cliente"))) +
                   QStringLiteral(" and empresa=") + EntreAspas(Txt(VendaX, QStringLiteral("empresa"))) +
                   QStringLiteral(" order by recno"));
  RecPag.First();
  // There is no fallback to the counter record in this layout: a document without entries in
  // recpag prints no payment section.
  if (!RecPag.IsEmpty()) {
    l << QStringLiteral("--------------------------- Pagamentos --------------------------");
    for (; !RecPag.Eof(); RecPag.Next()) {
      const QString f = Plano(Txt(RecPag, QStringLiteral("formapagamento")));
      const QString v =
          sessao_.Config.SimboloMoeda + QLatin1Char(':') + Din(Num(RecPag, QStringLiteral("valororiginal")));
      // Splits paid and open entries by valorreal, as the CaixaMI and CaixaCI variants do, but
      // prints valororiginal instead of the expected value.
      if (Num(RecPag, QStringLiteral("valorreal")) > 0) l << QStringLiteral("    Pago em ") + f + QLatin1Char(' ') + v;
      else
        l << QStringLiteral(" Vencimento:") + Data(RecPag, QStringLiteral("datavencimento")) + QStringLiteral("  Em ") +
                 f + QLatin1Char(' ') + v;
    }
    l << tr;
  }
  // The datasets are closed here; a further copy opens them again (NotaVenda).
  VendaX.Close();
  VendaDetX.Close();
  RecPag.Close();
  l << QString() << QString() << QStringLiteral("                Este Cupom nao tem validade Fiscal")
    << QStringLiteral("                ----------------------------------") << QString() << QString() << QString() << tr
    << LinhaPropaganda(W) << QString() << QString();
  for (int i = 0; i < 12; ++i) l << QString();
  return enviaBruto(l, false);
}

// Reads header and items afresh from the tables named by the caller, so it does not depend on
// VendaX or VendaDetX being open. The text goes out through enviaTextoDos, and the first parameter
// is ignored.
bool TCaixaImpressao::ImprimirBobina(const QString&, const QString& TabCab, const QString& TabDet,
                                     const QString& Empresa, const QString& Numero) {
  const Relogio relogio(*this);
  falha_.clear();
  const Cabecalho cab = cabecalhoBobina(sessao_, TabCab, Empresa, Numero);
  TZQuery it(sessao_.Rede);
  abreItensBobina(sessao_, it, TabDet, Empresa, Numero);
  QStringList l{QStringLiteral(" "), QStringLiteral(" ")};
  l << QString(SI) + M15 + CentroInteiro(sessao_.Config.LinhaEmpresa1, 46)
    << M15 + CentroInteiro(sessao_.Config.LinhaEmpresa2, 46) << M15 + CentroInteiro(sessao_.Config.LinhaEmpresa3, 46);
  l << QStringLiteral(" ") << M15 + CentroInteiro(sessao_.Config.titulocaixa, 46) << QStringLiteral(" ")
    << M15 + Rep(u'-', 57);
  l << QStringLiteral("               Data   : ") + agora_.DataTexto + QStringLiteral("        Hora     : ") + agora_.HoraTexto;
  // Takes the number from the first item row, which abreItensBobina has already made current, so
  // it must come before the loop.
  l << QStringLiteral("               Numero : ") + Txt(it, QStringLiteral("numero")) +
           QStringLiteral("    Vendedor :") + Plano(cab.vendedor);
  const Registro cf = balcaoDaNota(TabCab, Empresa, Numero);
  if (!cf[QStringLiteral("cpf")].isEmpty()) {
    const QString e = cf[QStringLiteral("endereco")];
    l << M15 + Rep(u'-', 57) << QStringLiteral("               Nome:") + cf[QStringLiteral("cliente")].left(50);
    l << QStringLiteral("               CPF / CNPJ:") + cf[QStringLiteral("cpf")];
    // Up to 159 characters of the address, in three pieces of 53. The 19 blanks on the later lines
    // equal the 15 of the margin plus the 4 of "End:", so the pieces stand under each other.
    l << QStringLiteral("               End:") + e.mid(0, 53) << Rep(u' ', 19) + e.mid(53, 53)
      << Rep(u' ', 19) + e.mid(106, 53);
  } else {
    l << QStringLiteral("               Cliente: ") + Plano(cab.cliente);
  }
  l << M15 + Rep(u'-', 57);
  l << QStringLiteral("               Qtde|Codigo|     Descricao      |Und| ") + sessao_.Config.SimboloMoeda +
           QStringLiteral(" Unit | ") + sessao_.Config.SimboloMoeda + QStringLiteral(" Total ");
  // Starts without First(), because the helper left the query on the first row and the heading
  // only read from it. The unit is padded to 3 but not cut, so a longer one moves the price
  // columns.
  for (; !it.Eof(); it.Next())
    l << M15 + Esq(Qtd(Num(it, QStringLiteral("qtde"))), 4) + QLatin1Char('|') +
             Esq(Txt(it, QStringLiteral("codigo")), 6) + QLatin1Char('|') +
             Esq(Txt(it, QStringLiteral("descricao")), 20) + QLatin1Char('|') +
             Txt(it, QStringLiteral("unidade")).leftJustified(3) + QLatin1Char('|') + Dir(Din(unitarioBobina(it)), 9) +
             QLatin1Char('|') + Dir(Din(Num(it, QStringLiteral("total"))), 8);
  it.Close();
  // cab.total is the amount after the discount, so the gross figure is the sum of the two.
  if (cab.desconto > 0)
    l << QStringLiteral("               Total: ") + Din(cab.total + cab.desconto) + QStringLiteral("  Desconto: ") +
             Din(cab.desconto) + QStringLiteral("  Total Pagar: ") + Din(cab.total);
  else l << QStringLiteral("                                               Total: ") + Din(cab.total);
  pagamentosBalcao(sessao_.Config.SimboloMoeda, l, cf, M15, false);
  l << QString() << QStringLiteral("                    Este Cupom não tem validade Fiscal") << QString()
    << QStringLiteral("               **********************************************");
  for (int i = 0; i < 4; ++i) l << QString();
  return enviaTextoDos(l);
}

// Like ImprimirBobina it loads header and items by table, company and number, but for lines of 79
// characters with a longer description and an extra code column.
bool TCaixaImpressao::ImprimirBobina12cm(const QString&, const QString& TabCab, const QString& TabDet,
                                         const QString& Empresa, const QString& Numero) {
  falha_.clear();
  const int W = 79;
  const Cabecalho cab = cabecalhoBobina(sessao_, TabCab, Empresa, Numero);
  QStringList l{QStringLiteral(" "), QStringLiteral(" ")};
  l << QString(SI) + Centro(sessao_.Config.LinhaEmpresa1, W) << Centro(sessao_.Config.LinhaEmpresa2, W)
    << Centro(sessao_.Config.LinhaEmpresa3, W);
  const QString t = tituloCaixa(sessao_).left(W);
  // Same centring as in CaixaCI: the margin follows the title cut to 79, then at most 45
  // characters are printed. A title of 79 gets no margin at all.
  l << QStringLiteral(" ") << QString((W - t.size()) / 2, QLatin1Char(' ')) + t.left(45) << QStringLiteral(" ")
    << Rep(u'-', W);
  l << QStringLiteral("Numero :") + Numero + QStringLiteral(" Vendedor:") + Plano(cab.vendedor);
  const Registro cf = balcaoDaNota(TabCab, Empresa, Numero);
  if (!cf[QStringLiteral("cpf")].isEmpty()) {
    const QString e = cf[QStringLiteral("endereco")];
    l << Rep(u'-', W) << QStringLiteral("Nome:") + cf[QStringLiteral("cliente")]
      << QStringLiteral("CPF / CNPJ:") + cf[QStringLiteral("cpf")];
    // Label and piece make 4 plus 75, the full 79 columns. Two pieces are printed, so the address
    // ends at 150 characters.
    l << QStringLiteral("End:") + e.mid(0, 75) << QStringLiteral("    ") + e.mid(75, 75);
  } else {
    l << QStringLiteral("Cliente:") + TiraEspacos(Plano(cab.cliente));
  }
  l << Rep(u'-', W);
  l << QStringLiteral("Qtde|  Codigo  |  Codigo Barra  |Und|            Descricao           | Valor ") +
           sessao_.Config.SimboloMoeda;
  TZQuery it(sessao_.Rede);
  // The helper runs as the first part of the loop and sets the query on its first row. The column
  // headed "Codigo Barra" is filled from CodigoFornecedor, and the last one holds the unit price,
  // not the line total. The columns with their bars come to 78.
  for (abreItensBobina(sessao_, it, TabDet, Empresa, Numero); !it.Eof(); it.Next())
    l << Esq(Qtd(Num(it, QStringLiteral("qtde"))), 4) + QLatin1Char('|') + Esq(Txt(it, QStringLiteral("codigo")), 10) +
             QLatin1Char('|') + Esq(Txt(it, QStringLiteral("CodigoFornecedor")), 16) + QLatin1Char('|') +
             Esq(Plano(Txt(it, QStringLiteral("unidade"))), 3) + QLatin1Char('|') +
             Esq(Txt(it, QStringLiteral("descricao")), 32) + QLatin1Char('|') + Dir(Din(unitarioBobina(it)), 8);
  it.Close();
  l << (cab.desconto > 0 ? QString(QStringLiteral("Desconto: ") + Din(cab.desconto) +
                                   QStringLiteral("  Total a Pagar: ") + Din(cab.total))
                         : QStringLiteral("                                                      Total a Pagar: ") +
                               Dir(Din(cab.total), 9));
  pagamentosBalcao(sessao_.Config.SimboloMoeda, l, cf, QStringLiteral("  "), true);
  l << QString() << QStringLiteral("                    Este Cupom nao tem validade Fiscal") << QString()
    << QStringLiteral("               *********************************************");
  for (int i = 0; i < 5; ++i) l << QString();
  return enviaTextoDos(l);
}

// Builds the 48 column receipt from the tables named by the caller. It differs from the other
// layouts in printing the customer's code, the change and the lines of fiscal_, so it writes out
// its own payment lines instead of calling pagamentosBalcao.
bool TCaixaImpressao::ImprimirBobina7cm(const QString&, const QString& TabCab, const QString& TabDet,
                                        const QString& Empresa, const QString& Numero) {
  const Relogio relogio(*this);
  falha_.clear();
  const int W = 48;
  const Cabecalho cab = cabecalhoBobina(sessao_, TabCab, Empresa, Numero);
  QStringList l{QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")};
  l << QString(DC2) + Centro(sessao_.Config.LinhaEmpresa1, W) << Centro(sessao_.Config.LinhaEmpresa2, W)
    << Centro(sessao_.Config.LinhaEmpresa3, W);
  l << QStringLiteral(" ") << Centro(tituloCaixa(sessao_), W) << QStringLiteral(" ") << Rep(u'-', W);
  l << QStringLiteral("Data   : ") + agora_.DataTexto + QStringLiteral("  Hora : ") + agora_.HoraTexto;
  l << QStringLiteral("Numero :") + Numero + QStringLiteral(" Vendedor:") + Plano(cab.vendedor);
  const Registro cf = balcaoDaNota(TabCab, Empresa, Numero);
  // Finds the customer's code by name within the company passed to the method, not the company
  // held in the object.
  auto codigoDe = [this, &Empresa](const QString& nome) {
    return ClienteDoDocumento(sessao_, nome, Empresa, QStringLiteral("codigo"))[QStringLiteral("codigo")];
  };
  if (!cf[QStringLiteral("cpf")].isEmpty()) {
    const QString e = cf[QStringLiteral("endereco")];
    l << Rep(u'-', W) << QStringLiteral("Nome:") + cf[QStringLiteral("cliente")].left(43);
    const QString cod = codigoDe(cf[QStringLiteral("cliente")]);
    // In the cpf block the code line is left out when the lookup finds nothing; in the branch
    // without cpf the label is printed in any case.
    if (!cod.isEmpty()) l << QStringLiteral("Cod :") + cod;
    l << QStringLiteral("CPF / CNPJ:") + cf[QStringLiteral("cpf")];
    // Pieces of 43 characters, starting at 0, 43 and 86, so 129 characters of the address can
    // appear.
    l << QStringLiteral("End:") + e.mid(0, 43) << QStringLiteral("    ") + e.mid(43, 43)
      << QStringLiteral("    ") + e.mid(86, 43);
  } else {
    l << QStringLiteral("Cliente:") + TiraEspacos(Plano(cab.cliente));
    l << QStringLiteral("Codigo :") + codigoDe(cf[QStringLiteral("cliente")]);
  }
  l << QStringLiteral("Qtde| Cod |     Descricao      |Uni ") + sessao_.Config.SimboloMoeda +
           QStringLiteral(" |Valor ") + sessao_.Config.SimboloMoeda;
  TZQuery it(sessao_.Rede);
  // The columns 4, 5, 20, 7 and 8 with four bars give exactly 48. Widening one means taking the
  // same from another.
  for (abreItensBobina(sessao_, it, TabDet, Empresa, Numero); !it.Eof(); it.Next())
    l << Esq(Qtd(Num(it, QStringLiteral("qtde"))), 4) + QLatin1Char('|') + Esq(Txt(it, QStringLiteral("codigo")), 5) +
             QLatin1Char('|') + Esq(Txt(it, QStringLiteral("descricao")), 20) + QLatin1Char('|') +
             Dir(Din(unitarioBobina(it)), 7) + QLatin1Char('|') + Dir(Din(Num(it, QStringLiteral("total"))), 8);
  it.Close();
  l << (cab.desconto > 0 ? QString(QStringLiteral("Desconto: ") + Din(cab.desconto) + QStringLiteral("  Total: ") +
                                   Dir(Din(cab.total), 9))
                         : QStringLiteral("             Total: ") + Dir(Din(cab.total), 9));
  TZQuery rp(sessao_.Rede);
  // The values are bound as the parameters d, c and e. The name d is also given to
  // CondicaoEntradasDoDocumento, so both places must keep the same one.
  AbreConsultaParametros(&rp, sessao_.Rede,
                         QStringLiteral("select * from recpag where ") + CondicaoEntradasDoDocumento(QStringLiteral("documento"), QStringLiteral("d")) +
                             QStringLiteral(" and cliente=:c and empresa=:e order by recno"),
                         {{QStringLiteral("d"), Numero}, {QStringLiteral("c"), cab.cliente}, {QStringLiteral("e"), Empresa}});
  rp.First();
  const QString ind(13, QLatin1Char(' '));
  if (rp.IsEmpty()) {
    // The change is added back to show what the customer handed over: a cash payment of 45 with 5
    // of change prints 50 here, and the line "Troco" further down prints the 5.
    if (Presente(cf.Num(QStringLiteral("Pagamento1"))))
      l << ind + QStringLiteral("Em Dinheiro  ") + sessao_.Config.SimboloMoeda + QLatin1Char(':') +
               Din(cf.Num(QStringLiteral("Pagamento1")) + Troco);
    for (int n = 2; n <= 4; ++n) {
      const double v = cf.Num(QStringLiteral("Pagamento%1").arg(n));
      if (Presente(v))
        l << ind + QStringLiteral("Em ") + PrimeiraMaiuscula(Plano(cf[QStringLiteral("forma%1").arg(n)])) +
                 QLatin1Char(' ') + sessao_.Config.SimboloMoeda + QStringLiteral(": ") + Din(v);
    }
  } else {
    for (; !rp.Eof(); rp.Next()) {
      const QString f = PrimeiraMaiuscula(Plano(Txt(rp, QStringLiteral("formapagamento"))));
      const double previsto = Num(rp, QStringLiteral("valorprevisto"));
      // For a paid entry in cash the change is added to the expected value; other paid forms and
      // open entries print the expected value alone. The form is put in capitals for the
      // comparison because PrimeiraMaiuscula has already changed its case.
      if (Num(rp, QStringLiteral("valorreal")) > 0)
        l << ind + QStringLiteral("Em ") + f + QLatin1Char(' ') + sessao_.Config.SimboloMoeda + QLatin1Char(':') +
                 Din(f.toUpper() == QLatin1String("DINHEIRO") ? previsto + Troco : previsto);
      else
        l << QStringLiteral(" Venc:") + Data(rp, QStringLiteral("datavencimento")) + QStringLiteral("  Em ") + f +
                 QLatin1Char(' ') + sessao_.Config.SimboloMoeda + QLatin1Char(':') + Din(previsto);
    }
  }
  rp.Close();
  if (Troco > 0) l << ind + QStringLiteral("Troco: ") + Din(Troco);
  l << QString();
  // Each filled line is wrapped in line feeds, which sets it apart from its neighbours; empty
  // entries are skipped so that they leave no gap.
  for (const QString& f : fiscal_)
    if (!f.isEmpty()) l << QChar(10) + f + QChar(10);
  l << QString() << QStringLiteral("       Este Cupom nao tem validade Fiscal       ") << QString() << Rep(u'*', W)
    << QString();
  return enviaTextoDos(l);
}

// Builds its text from the open VendaX, VendaDetX and Cliente and writes it to a printer object of
// its own named LPT1, so the settings of bruto_ stay as they are. The title is the parameter, not
// tipoDocumento_.
bool TCaixaImpressao::ImprimirBobinaDiretoImpressora(const QString& TipoDocumento) {
  const Relogio relogio(*this);
  falha_.clear();
  const QString tr = M15 + Rep(u'-', 46);
  QStringList l{QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")};
  for (const QString& e : {sessao_.Config.LinhaEmpresa1, sessao_.Config.LinhaEmpresa2, sessao_.Config.LinhaEmpresa3})
    l << M15 + CentroInteiro(e, 46);
  l << QStringLiteral(" ") << M15 + CentroInteiro(TipoDocumento, 46) << QStringLiteral(" ") << QStringLiteral(" ");
  const Registro cf = balcaoDaNota(tabCab_, empresa_, numero_);
  // Only name and document number are taken from the counter record; the address lines after the
  // totals come from the dataset Cliente.
  if (!cf[QStringLiteral("cpf")].isEmpty()) {
    l << tr << QStringLiteral("               Nome:") + cf[QStringLiteral("cliente")].left(40)
      << QStringLiteral("               CPF / CNPJ:") + cf[QStringLiteral("cpf")];
  }
  l << tr << QStringLiteral("               Data   : ") + agora_.DataTexto + QStringLiteral("       Hora     : ") + agora_.HoraTexto;
  l << QStringLiteral("               Numero : ") + Txt(VendaDetX, QStringLiteral("numero")) +
           QStringLiteral("    Vendedor :") + venda_.Vendedor;
  l << tr << QStringLiteral("               Qtde|Codigo|     Descricao      |Und| Valor ") + sessao_.Config.SimboloMoeda
    << tr;
  // The columns 4, 6, 20, 3 and 8 with four bars take 45 characters, one less than the rule above
  // them.
  for (VendaDetX.First(); !VendaDetX.Eof(); VendaDetX.Next())
    l << M15 + Esq(Qtd(Num(VendaDetX, QStringLiteral("qtde"))), 4) + QLatin1Char('|') +
             Esq(Txt(VendaDetX, QStringLiteral("codigo")), 6) + QLatin1Char('|') +
             Esq(Txt(VendaDetX, QStringLiteral("descricao")), 20) + QLatin1Char('|') +
             Esq(Txt(VendaDetX, QStringLiteral("unidade")), 3) + QLatin1Char('|') +
             Dir(Din(unitarioBobina(VendaDetX)), 8);
  l << tr;
  const double desconto = Num(VendaX, QStringLiteral("DESCONTOTOTAL")), total = Num(VendaX, QStringLiteral("TOTAL"));
  l << (desconto > 0
            ? QString(QStringLiteral("               Total: ") + Din(total + desconto) +
                      QStringLiteral("  Desconto: ") + Din(desconto) + QStringLiteral("  Total a Pagar: ") + Din(total))
            : QStringLiteral("                                          Total a Pagar: ") + Din(total));
  l << QStringLiteral("               Cli:") + venda_.Cliente;
  // These lines read the current row of Cliente, so the caller must have placed it on the customer
  // of this sale.
  l << QStringLiteral("               End:") + Txt(Cliente, QStringLiteral("endereco")) + QLatin1Char(' ') +
           Txt(Cliente, QStringLiteral("numero"));
  l << QStringLiteral("               Ref:") + Txt(Cliente, QStringLiteral("referencia"));
  l << QStringLiteral("               Bai:") + Txt(Cliente, QStringLiteral("bairro")) + QStringLiteral("   Tel:") +
           Txt(Cliente, QStringLiteral("foneresidencial"));
  l << QStringLiteral("               Cid:") + Txt(Cliente, QStringLiteral("cidade")) + QStringLiteral("   UF:") +
           Txt(Cliente, QStringLiteral("uf"));
  l << QStringLiteral("               CEP:") + Txt(Cliente, QStringLiteral("cep")) << QString();
  pagamentosBalcao(sessao_.Config.SimboloMoeda, l, cf, M15, false);
  l << QString() << QStringLiteral("                    Este Cupom nao tem validade Fiscal") << QString()
    << QStringLiteral("               **********************************************");
  for (int i = 0; i < 11; ++i) l << QString();
  // The text file of the device "LPT1": lines end in CR LF.
  TRAWPrinter lpt;
  lpt.PrinterName = QStringLiteral("LPT1");
  lpt.DocumentTitle = QStringLiteral("LPT1");
  bool ok = lpt.BeginDoc();
  // Kept from the opening, since a failed BeginDoc skips the writes below and leaves this as the
  // reason.
  QString motivo = lpt.UltimoErro();
  // After the first failure ok stops further writes, so the reason stored is that of the first
  // line that failed and is not replaced by later ones.
  for (const QString& linha : l)
    if (ok && !lpt.WriteString(linha + QStringLiteral("\r\n"))) {
      ok = false;
      motivo = lpt.UltimoErro();
    }
  // Called even when the opening or a line failed, and its own failure also makes the print count
  // as failed.
  if (!lpt.EndDoc()) ok = false;
  if (motivo.isEmpty()) motivo = lpt.UltimoErro();
  // falhou runs only on failure, because a true ok ends the expression before it.
  return ok || falhou(motivo);
}
