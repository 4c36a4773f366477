/*
 * Enters goods a client brings back as 'D' lines in the workstation's itbalcao work table, read
 * and written on S.Local, while products and grids are read on S.Rede. PodeAbrirTroca and
 * LiberaTroca decide whether the exchange may start; LeCodigoTroca then turns the typed text into
 * a code and its column, and LocalizaProdutoTroca turns those into a product and price. LancaTroca
 * works out scale prefix, product and total again from its EntradaTroca, so it doesn't lean on the
 * results of the earlier lookups. No state is kept here between calls: what one step finds reaches
 * the next through the caller.
 */
#include "pos/CxGeralTrocarProdutoRegras.h"

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/SessaoCaixa.h"
#include "common/core/Dinheiro.h"
#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvSysUtils.h"
#include "pos/CxArq.h"
#include "pos/CxCaixaCapturaComum.h"
#include "pos/CxCaixaImpComum.h"
#include "pos/CxCaixaRegras.h"
#include "stock/UntFuncoesEstoque.h"

namespace {

using captura::q;

// The user's name goes straight in front of Texto, which is why the texts passed here begin with
// ", ".
void atencaoTroca(const SessaoCaixa& S, const QString& Texto, const QString& Titulo = QStringLiteral("Atenção")) {
  MostraMensagem(S.Apelido() + Texto, Titulo, QStringLiteral("OK"), 0, clRed, 0, 0);
}

// Colunas and Coluna enter the SQL as they are, and just Valor and Empresa go through q: pass
// column names fixed in the code, never typed text. When several products share the value, the one
// row the database gives first is taken.
recibo::Registro produto(const SessaoCaixa& S, const QString& Colunas, const QString& Coluna, const QString& Valor,
                         const QString& Empresa) {
  return recibo::Registro(S.Rede, QStringLiteral("select ") + Colunas + QStringLiteral(" from estoque where ") +
                                           Coluna + u'=' + q(Valor) + QStringLiteral(" and empresa=") + q(Empresa) +
                                           QStringLiteral(" limit 0,1"));
}

// An empty prefix must answer false: startsWith is true for an empty string, so without the test a
// till with no prefix configured would take every code for a scale barcode.
bool prefixoFilizola(const SessaoCaixa& S, const QString& Codigo) {
  const QString& prefixo = S.Config.CodigoFilizola;
  return !prefixo.isEmpty() && Codigo.startsWith(prefixo);
}
// Same rule for the empty prefix. A code can match both prefixes when one begins with the other;
// LancaTroca then gives Filizola the preference.
bool prefixoToledo(const SessaoCaixa& S, const QString& Codigo) {
  const QString& prefixo = S.Config.CodigoToledo;
  return !prefixo.isEmpty() && Codigo.startsWith(prefixo);
}

// The product code of a scale barcode: the first 5, then 7 characters, by the
// columns in order; empty when none.
QString codigoDeBalanca(const SessaoCaixa& S, const QString& Codigo, const QString& Empresa,
                        const QStringList& Colunas) {
  // The column is the outer loop: for 2001234 and what follows it, the first column is tried with
  // 20012 and 2001234 before the second column is tried with either. The prefix is part of the
  // characters compared.
  for (const QString& coluna : Colunas)
    for (int n : {5, 7}) {
      const recibo::Registro r = produto(S, QStringLiteral("codigo"), coluna, Codigo.left(n), Empresa);
      // The answer is the product's own codigo even when CodigoFornecedor matched, so callers go
      // on with the column codigo.
      if (r.Existe()) return r[QStringLiteral("codigo")];
    }
  return QString();
}

}  // namespace

bool PodeAbrirTroca(const SessaoCaixa& S, bool SatFinalVenda) {
  // Returned lines ('D') are left out, otherwise an exchange already entered could pass for a
  // sale. The test is on the sum and not on the number of rows, so lines that total zero count as
  // nothing sold.
  const recibo::Registro r(S.Local, QStringLiteral("select sum(total) as t from ") +
                                        S.TabelaMaquina(QStringLiteral("itbalcao")) +
                                        QStringLiteral(" where tipo<>'D' and imprimiu<>'E'"));
  if (r.Num(QStringLiteral("t")) == 0) {
    atencaoTroca(S, QStringLiteral(", faça a saída do produto primeiro, depois lance o produto devolvido !!!"),
                 QStringLiteral("Operação Incorreta"));
    return false;
  }
  if (SatFinalVenda) {
    atencaoTroca(S,
        QStringLiteral(", o CFe-SAT não contempla troca de produtos!\r\nLance uma devolução de cliente para "
                       "registrar a entrada de produtos!"));
    return false;
  }
  return true;
}

// A user with the right passes with no question; for the others the supervisor's answer is the
// result. The client's name goes only into the text of that request.
bool LiberaTroca(const SessaoCaixa& S, const QString& Cliente) {
  if (S.Config.TemDireito(QStringLiteral("CaixaTrocaProduto"))) return true;
  return LiberacaoSupervisor(S, QStringLiteral("Troca de Produtos"), QStringLiteral("CaixaTrocaProduto"), QString(), 0,
                             0, 0, QStringLiteral("Troca de Produtos para Cliente: ") + Cliente);
}

// The order of the three attempts matters. The factory code comes first, so a product whose own
// barcode happens to begin with a scale prefix is found as itself and not cut into a scale code.
CodigoLidoTroca LeCodigoTroca(const SessaoCaixa& S, const QString& Texto, const QString& Empresa) {
  CodigoLidoTroca c;
  if (produto(S, QStringLiteral("recno"), QStringLiteral("CodigoFornecedor"), Texto, Empresa).Existe()) {
    c.Codigo = Texto;
    c.Coluna = QStringLiteral("CodigoFornecedor");
    return c;
  }
  // Scale codes are split here only while codigopesagemautomatico is empty; otherwise the text
  // goes on to the search by internal code.
  if (S.Config.codigopesagemautomatico.isEmpty() && (prefixoFilizola(S, Texto) || prefixoToledo(S, Texto))) {
    c.Codigo = codigoDeBalanca(S, Texto, Empresa, {QStringLiteral("Codigo"), QStringLiteral("CodigoFornecedor")});
    if (c.Codigo.isEmpty()) {
      atencaoTroca(S, QStringLiteral(", Código de balança do produto [") + Texto.left(7) + QStringLiteral("] e [") +
                   Texto.left(5) + QStringLiteral("] não Existe."));
      // Codigo and Coluna are both still empty here, which is how the caller knows the code was
      // refused.
      return c;
    }
    c.Coluna = QStringLiteral("codigo");
    c.Balanca = true;
    return c;
  }
  // Typed text is the answer unless a padded form exists: 123 stored as 00123 is tried as 123,
  // 0123 and 00123, and the loop stops there. When none exists the text is returned unpadded and
  // without a message; LocalizaProdutoTroca tells the user when it doesn't find it.
  c.Codigo = Texto;
  for (const char* zeros : {"", "0", "00", "000", "0000"}) {
    const QString tentativa = QString::fromLatin1(zeros) + Texto;
    if (produto(S, QStringLiteral("recno"), QStringLiteral("Codigo"), tentativa, Empresa).Existe()) {
      c.Codigo = tentativa;
      break;
    }
  }
  c.Coluna = QStringLiteral("codigo");
  return c;
}

// The grid is searched before the product, because a combination's barcode must first be exchanged
// for the code of the product it belongs to.
ProdutoTroca LocalizaProdutoTroca(const SessaoCaixa& S, const QString& Codigo, const QString& Coluna,
                                  const QString& Empresa, const QString& ColunaPreco) {
  ProdutoTroca p;
  QString codigo = Codigo;
  QString coluna = Coluna;
  // ExisteTabela answers true for an empty table: grids are in use when it is false.
  if (!ExisteTabela(QStringLiteral("grade"), QStringLiteral("rede"), QStringLiteral("recno"))) {
    const recibo::Registro g(S.Rede, QStringLiteral("select estoque.codigo from grade inner join estoque on "
                                                    "grade.id_estoque=estoque.recno where "
                                                    "grade.codigofornecedor=") +
                                         q(Codigo) + QStringLiteral(" and estoque.empresa=") + q(Empresa) +
                                         QStringLiteral(" limit 0,1"));
    if (g.Existe()) {
      codigo = g[QStringLiteral("codigo")];
      coluna = QStringLiteral("codigo");
      // The typed barcode is kept apart because codigo now names the whole product; LancaTroca
      // needs it to record which combination came back.
      p.CodigoGrade = Codigo;
    }
  }
  // The comparison is exact: any column other than "CodigoFornecedor" in this spelling is searched
  // as codigo.
  const recibo::Registro r = produto(S, QStringLiteral("recno,codigo,descricao,precovenda,PrecoPromocao,PrecoRevenda,"
                                                    "PrecoPromocaoRevenda,detalhada"),
                                     coluna == u"CodigoFornecedor" ? QStringLiteral("CodigoFornecedor")
                                                                   : QStringLiteral("codigo"),
                                     codigo, Empresa);
  if (!r.Existe()) {
    atencaoTroca(S, QStringLiteral(", código não encontrado !!!"));
    return p;
  }
  p.Existe = true;
  // This is the code searched by, not the row's codigo column: a product found by its factory code
  // keeps showing the factory code.
  p.Codigo = codigo;
  p.Descricao = r[QStringLiteral("descricao")];
  p.Detalhada = r[QStringLiteral("detalhada")];
  p.Preco = r.Num(QStringLiteral("precovenda"));
  if (!S.Config.ConfigLocalAtiva(QStringLiteral("PagamentoPrecoPercentual")) &&
      (r.Num(QStringLiteral("PrecoPromocao")) > 0 || r.Num(QStringLiteral("PrecoRevenda")) > 0 ||
       r.Num(QStringLiteral("PrecoPromocaoRevenda")) > 0)) {
    // No choice, or a choice of zero, leaves the sale price set above, so giving up the chooser
    // never sets the price to zero.
    const double escolhido = EscolhePreco(r[QStringLiteral("recno")], ColunaPreco).value_or(0);
    if (escolhido > 0) p.Preco = escolhido;
  }
  return p;
}

Currency DescontoTroca(double Qtde, Currency DescontoUnidade) { return DinheiroVezes(DescontoUnidade, Qtde); }

// The unit discount becomes the line's before the total is asked for: 3 at 10,00 with 1,00 off
// each gives 30,00 less 3,00, 27,00.
Currency TotalTroca(const ConfiguracaoCaixa& Config, double Qtde, Currency Preco, Currency DescontoUnidade) {
  return TotalDaLinhaCaixa(Config, Preco, Qtde, DescontoTroca(Qtde, DescontoUnidade));
}

// Total is first the label's amount and serves to find the quantity; it is then worked out again
// from price and quantity, so that the line agrees with itself.
LinhaTroca LinhaBalancaTroca(const QString& Codigo, bool Filizola, Currency Preco, double Qtde) {
  LinhaTroca l;
  l.Preco = Preco;
  if (Filizola) {
    // Characters 01250 are read as "012,50", 12,50.
    l.Total = DecimalDoTexto(Codigo.mid(7, 3) + u',' + Codigo.mid(10, 2)).value_or(0);
  } else {
    bool ok = false;
    // The same 01250 is read as 1250 and divided by 100. Text that is no number leaves Total at 0.
    const double centavos = Codigo.mid(7, 5).toDouble(&ok);
    if (ok) l.Total = centavos / 100;
  }
  const double campo = Qtde;
  // A quantity other than 1 wins over the label. With 1, a label of 12,50 at 25,00 gives 0,500; a
  // zero price keeps the field, since there is nothing to divide by.
  if (campo != 1) l.Qtde = campo;
  else l.Qtde = Preco != 0 ? ArredondaValor(double(l.Total) / double(Preco), 3) : campo;
  // The quantity has three decimals, so this can differ from the label by cents: 10,00 at 29,90
  // gives 0,334, and that times the price is 9,9866 before it is brought to the cent.
  l.Total = DinheiroVezes(Preco, l.Qtde);
  // A label of 00000 with the field at 1 ends here as one unit at the product's price. If the
  // price is zero too, Total stays 0 and LancaTroca refuses the line.
  if (l.Total == 0) {
    l.Qtde = campo;
    l.Total = Preco;
  }
  return l;
}

// Every refusal comes before the first write. The grid is settled before the item is inserted,
// because the grid window may draw the row number the item must be inserted under.
ResultadoTroca LancaTroca(const SessaoCaixa& S, const EntradaTroca& E) {
  if (E.Codigo.trimmed().isEmpty()) {
    atencaoTroca(S, QStringLiteral(", informe primeiro o código do produto !!!"));
    return ResultadoTroca::FocaCodigo;
  }
  // Filizola is tested first and shuts Toledo out, so LinhaBalancaTroca reads the amount in one
  // way only.
  bool filizola = prefixoFilizola(S, E.Codigo), toledo = !filizola && prefixoToledo(S, E.Codigo);
  // A code of seven characters or fewer leaves this empty, and the refusal for a bad price below
  // then doesn't apply.
  const QString valorDaEtiqueta = E.Codigo.mid(7, 5);
  // A product's own barcode beginning with a scale prefix (an EAN-8), without
  // the five digits of a label's price, is that product's code, as the code
  // field found it.
  if ((filizola || toledo) && !CincoDigitosDaBalanca(valorDaEtiqueta)) {
    // The lengths are compared as well, so a row the database accepts as equal but whose stored
    // code is longer or shorter doesn't count as the product's own barcode.
    const recibo::Registro proprio =
        produto(S, QStringLiteral("CodigoFornecedor"), QStringLiteral("CodigoFornecedor"), E.Codigo, E.Empresa);
    if (proprio.Existe() && proprio[QStringLiteral("CodigoFornecedor")].size() == E.Codigo.size())
      filizola = toledo = false;
  }
  // A label's price mistyped or cut short is refused, never read as 0 (one
  // unit at the product's price given back).
  if ((filizola || toledo) && !valorDaEtiqueta.isEmpty() && !CincoDigitosDaBalanca(valorDaEtiqueta)) {
    atencaoTroca(S, ValorDaBalancaSemCincoDigitos(E.Codigo, false));
    return ResultadoTroca::FocaCodigo;
  }
  QString codigo = E.Codigo;
  if (filizola || toledo) {
    codigo = codigoDeBalanca(S, E.Codigo, E.Empresa, {QStringLiteral("codigo"), QStringLiteral("CodigoFornecedor")});
    if (codigo.isEmpty()) {
      atencaoTroca(S, QStringLiteral(", código do produto Filizola [ ") + E.Codigo.left(5) +
                   QStringLiteral(" ] não existe."));
      return ResultadoTroca::FocaCodigo;
    }
  }
  const QString colunas = QStringLiteral(
      "codigo,indic_arredondamento,indic_producao,recno,ClassificacaoFiscal,CodigoFornecedor,descricao,detalhada,icms,"
      "reducaobase,tributaria,PrecoPromocaoRevenda,PrecoPromocao,PrecoRevenda,unidade");
  recibo::Registro p = produto(S, colunas, QStringLiteral("codigo"), codigo, E.Empresa);
  if (!p.Existe()) p = produto(S, colunas, QStringLiteral("codigofornecedor"), codigo, E.Empresa);
  if (!p.Existe()) return ResultadoTroca::Nada;
  LinhaTroca l;
  if (filizola || toledo) {
    // Scale lines take no unit discount: VlDesconto stays 0.
    l = LinhaBalancaTroca(E.Codigo, filizola, E.Preco, E.Qtde);
  } else {
    l.Preco = E.Preco;
    l.Qtde = E.Qtde;
    l.Total = TotalTroca(S.Config, E.Qtde, E.Preco, E.DescontoUnidade);
    // The discount is typed for each unit; the line keeps what it takes off the
    // whole line, as every line's discount value is read (its total is its
    // quantity times its price less that value): 3 at 1,00 off is 3,00.
    if (E.DescontoUnidade > 0) l.VlDesconto = DescontoTroca(E.Qtde, E.DescontoUnidade);
  }
  // A discount can eat up the whole price: 1 at 5,00 with 5,00 off totals 0, which is why the
  // focus goes to the discount.
  if (l.Total <= 0) {
    atencaoTroca(S, QStringLiteral(", o valor da troca não pode ser menor ou igual a zero !!!"));
    return ResultadoTroca::FocaDesconto;
  }
  // The grid's movement only for a return that is written: one refused above
  // leaves no "troca" movement behind.
  QString recno;
  if (!E.CodigoGrade.isEmpty()) {
    // The item has no row number yet, so recno stays empty and the grid row is tied to the item
    // after the insert.
    GravaGradeMovimento(S, E.CodigoGrade, E.Empresa, E.Qtde, QStringLiteral("troca"));
  } else {
    // No combination was named by barcode; if the product has a grid, the user must choose one in
    // the grid window.
    const bool temGrade =
        recibo::Registro(S.Rede, QStringLiteral("select grade.recno from grade inner join estoque on "
                                                "grade.id_estoque=estoque.recno where (estoque.codigo=") +
                                     q(E.Codigo) + QStringLiteral(" or estoque.codigofornecedor=") + q(E.Codigo) +
                                     QStringLiteral(") and estoque.empresa=") + q(E.Empresa) +
                                     QStringLiteral(" limit 0,1"))
            .Existe();
    if (temGrade) {
      // A new work row: the window answers the row it drew and recorded under.
      const QString resposta = AbrirCamposGrade(
          ChamadaGradeCaixa(S, QString(), E.Codigo, QStringLiteral("caixa"), QStringLiteral("7"), E.Qtde, E.Empresa));
      // Blank or "0" means the grid was given up, and the function leaves before the item is
      // written.
      if (resposta.trimmed() == u"0" || resposta.trimmed().isEmpty()) return ResultadoTroca::Nada;
      // A positive answer such as 57 becomes the item's Recno, which ties it to the grid rows
      // already recorded. Any other answer leaves the numbering to the table.
      if (resposta.trimmed().toLongLong() > 0) recno = resposta.trimmed();
    }
  }
  // A line the work table refuses (the failure is shown) is no line of the
  // sale: nothing is told entered, and the grid rows recorded for it go, never
  // handed to the row inserted before it nor left under the work row the grid
  // window drew, which the till's next item takes.
  const bool lancado = ExecutaSql(QStringLiteral("insert into ") + S.TabelaMaquina(QStringLiteral("itbalcao")) +
                 QStringLiteral(" (") + (recno.isEmpty() ? QString() : QStringLiteral("Recno,")) +
                 QStringLiteral("Empresa,Codigo,indic_arrend_truc,indic_producao,ClassificacaoFiscal,CodigoFornecedor,"
                                "Descricao,Detalhada,Unidade,Icms,ReducaoBase,SitTrib,Tipo,Comissao,VlComissao,"
                                "Imprimiu,Vendedor,PrecoVenda,Qtde,VlDesconto,Total) VALUES (") +
                 (recno.isEmpty() ? QString() : q(recno) + u',') + q(E.Empresa) + u',' +
                 q(p[QStringLiteral("codigo")]) + u',' + q(p[QStringLiteral("indic_arredondamento")]) + u',' +
                 q(p[QStringLiteral("indic_producao")]) + u',' + q(p[QStringLiteral("ClassificacaoFiscal")]) + u',' +
                 q(p[QStringLiteral("CodigoFornecedor")]) + u',' + q(p[QStringLiteral("descricao")].left(70)) + u',' +
                 q(p[QStringLiteral("detalhada")]) + u',' + q(p[QStringLiteral("unidade")]) + u',' +
                 q(NumeroSql(p.Num(QStringLiteral("icms")))) + u',' +
                 q(NumeroSql(p.Num(QStringLiteral("reducaobase")))) + u',' + q(p[QStringLiteral("tributaria")]) +
                 QStringLiteral(",'D',0,0,'T',") + q(E.Vendedor) + u',' + q(NumeroSql(double(l.Preco))) + u',' +
                 q(NumeroSql(l.Qtde)) + u',' + q(NumeroSql(double(l.VlDesconto))) + u',' + q(NumeroSql(double(l.Total))) + u')',
             S.Local);
  if (!lancado) {
    // Rows recorded from a barcode carry no item number and are discarded as pending; those of the
    // grid window are removed by the number it drew.
    if (!E.CodigoGrade.isEmpty()) DescartaGradePendente(S);
    else ExcluiGradeItemCaixa(S, recno);
    return ResultadoTroca::FocaCodigo;
  }
  // The grid row a combination's barcode recorded waits under the workstation's
  // mark: it becomes the exchange item's, so the till's next entry does not
  // discard it and the return takes it over.
  if (!E.CodigoGrade.isEmpty())
    LigaGradeAoItem(S, recno.isEmpty() ? QString::number(S.Local->LastInsertId()) : recno);
  MostraMensagem(S.Apelido() + QStringLiteral(", ítem lançado !!!"), QStringLiteral("Atenção"), QStringLiteral("OK"),
                 0, clBlue, 0, 0);
  return ResultadoTroca::Lancado;
}
