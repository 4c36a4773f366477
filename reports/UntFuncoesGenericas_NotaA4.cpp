/*
 * Prints a sale, service order, quotation or other stock movement as an A4 note.
 * ImprimeNotaSimplesA4 picks the form: one variant reads the document's own tables, the other is
 * filled by PreencheNotaSimplesA4. That function rewrites the items into a work table of the
 * workstation, with the texts, quantities and prices the layout asks for, and the form lists that
 * table. Its numbered steps depend on their order, since later ones use the captions, widths and
 * sums left by earlier ones. The filled form is then handed over to the runner that shows, prints
 * or saves it.
 */
#include "reports/UntFuncoesGenericas_NotaA4.h"

#include <QMap>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/UntFuncoesGenericas_Financeiro.h"
#include "common/UntFuncoesGenericas_Impressao.h"
#include "common/core/Dinheiro.h"
#include "common/core/LinhaDaEmpresa.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Numero.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/CriadorTabelas.h"
#include "db/GenericoDb.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvSysUtils.h"
#include "reports/EstSai02.h"
#include "reports/EstSai08.h"
#include "reports/LayoutRelatorio.h"
#include "reports/RegistroConsulta.h"
#include "stock/EstMovSessao.h"
#include "stock/UntFuncoesEstoque.h"
#include "common/core/EntradasDoDocumento.h"

namespace {

using prgen::ache;

using Linha = RegistroConsulta;

// Gives an empty text for a closed query, a query past its end, a column the select does not bring
// and a null. Callers can thus ask for a column without testing for it, whatever select they were
// given.
QString campoNotaA4(const TDataSet& q, const char* nome) {
  const TField* f = q.Active() && !q.Eof() ? q.FindField(QString::fromUtf8(nome)) : nullptr;
  if (!f || f->IsNull()) return QString();
  if (f->DataType() == ftDate) return FormatDateTime(QStringLiteral("dd/mm/yyyy"), f->AsDateTime());
  return f->AsString();
}
// The same tolerance as campoNotaA4, with 0 in place of the empty text.
double numero(const TDataSet& q, const char* nome) {
  const TField* f = q.Active() && !q.Eof() ? q.FindField(QString::fromUtf8(nome)) : nullptr;
  return f && !f->IsNull() ? f->AsFloat() : 0;
}

QString dinheiro(double v) { return FormatFloat(QStringLiteral("#,##0.00"), v); }

// A name the form does not have is skipped. Hidden controls keep their position and width, which
// the layouts later use as places for other columns.
void esconde(TRLContainer* c, std::initializer_list<const char*> nomes) {
  for (const char* n : nomes)
    if (TRLElement* e = c->FindChild(QString::fromUtf8(n))) e->Visible = false;
}

// The movement kinds whose partner is a customer; the others (purchases and the
// supplier-side kinds) name a supplier.
bool tipoDeCliente(const QString& tipo) {
  // The comparison is exact, accents and case included. A kind missing from this list is taken as
  // a supplier's, so a new customer kind must be added here or step 15 looks its partner up in
  // fornec.
  static const QStringList tipos{QStringLiteral("Venda"),
                                 QStringLiteral("Expedição"),
                                 QStringLiteral("Cancelada"),
                                 QStringLiteral("Venda Consignada"),
                                 QStringLiteral("Locação"),
                                 QStringLiteral("Devolução do Cliente"),
                                 QStringLiteral("Devolução Venda Consignada"),
                                 QStringLiteral("Orçamento"),
                                 QStringLiteral("Pré-Pedido"),
                                 QStringLiteral("Nova Versão"),
                                 QStringLiteral("Saída Interna"),
                                 QStringLiteral("Transferência Saída"),
                                 QStringLiteral("Perdas"),
                                 QStringLiteral("Ordem de Serviço"),
                                 QStringLiteral("Transportes"),
                                 QStringLiteral("Adesão"),
                                 QStringLiteral("Pedido Cliente"),
                                 QStringLiteral("Reserva"),
                                 QStringLiteral("Desenvolvimento")};
  return tipos.contains(tipo);
}

// The grid text of an item: "desc1 desc2=qtde" of each grid row of that line
// (two lines of one product each keep their own), joined by ", ".
QString textoGrade(TZConnection* rede, const QString& tabelaItens, const QString& codigo, const QString& empresa,
                   const QString& doc, const QString& recnoItem) {
  // The table name is part of the search because grid rows of osdet and vendadet share
  // grademovimento. A grid row whose grade or product no longer exists is dropped by the inner
  // joins; one that lacks a description still counts, with a blank in its place.
  TZQuery q(rede);
  QStringList partes;
  // A row of older data, stored without its line's id, belongs to every line
  // of its product.
  if (AbreConsultaParametros(
          &q, rede,
          QStringLiteral("select grademovimento.qtde,gradedesc1.gradedesc1,gradedesc2.gradedesc2 from grademovimento "
                         "inner join grade on grade.recno=grademovimento.id_grade "
                         "inner join estoque on estoque.recno=grade.id_estoque "
                         "left join gradedesc1 on gradedesc1.recno=grade.id_gradedesc1 "
                         "left join gradedesc2 on gradedesc2.recno=grade.id_gradedesc2 "
                         "where grademovimento.tabela=:tabela and grademovimento.codigo=:codigo and "
                         "grademovimento.empresa=:empresa and grademovimento.numero=:numero and "
                         "(grademovimento.id_vendadet=:item or coalesce(grademovimento.id_vendadet,'') in ('','0')) "
                         "order by gradedesc1,gradedesc2,qtde"),
          {{QStringLiteral("tabela"), tabelaItens},
           {QStringLiteral("codigo"), codigo},
           {QStringLiteral("empresa"), empresa},
           {QStringLiteral("numero"), doc},
           {QStringLiteral("item"), recnoItem}})) {
    // Two rows, "Azul" "P" with 2 and "Azul" "M" with 1, become "Azul M=1, Azul P=2", in the order
    // of the select.
    for (q.First(); !q.Eof(); q.Next())
      partes << campoNotaA4(q, "gradedesc1") + QLatin1Char(' ') + campoNotaA4(q, "gradedesc2") + QLatin1Char('=') +
                    FloatToStr(numero(q, "qtde"));
  }
  q.Close();
  return partes.join(QStringLiteral(", "));
}

// The document of a payment line: the note's number and the "-Fnn" of the
// receivable when it has a fiscal note, the receivable's document otherwise.
QString documentoPagamento(const TDataSet& rp) {
  const QString nf = campoNotaA4(rp, "nf"), doc = campoNotaA4(rp, "documento");
  // A note number made of blanks counts as none.
  if (nf.trimmed().isEmpty()) return doc;
  return nf + SufixoDaEntrada(doc);
}

bool listaPagamento(const QString& tipoCabecalho, const QString& tipoLinha) {
  if (QStringList{QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("6")}.contains(tipoCabecalho))
    return tipoLinha == QLatin1String("2") || tipoLinha == QLatin1String("4");
  if (tipoCabecalho == QLatin1String("2") || tipoCabecalho == QLatin1String("4"))
    return tipoLinha == QLatin1String("1") || tipoLinha == QLatin1String("3");
  return QStringList{QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("7"),
                     QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("D")}
      .contains(tipoCabecalho);
}

}  // namespace

// Expects a newly built form. Some steps change the layout relative to what they find (one widens
// the description by 80, another doubles it) and hidden controls are not shown again, so filling
// the same form twice would distort it. SqlItens and SqlFinanceiro come ready from the caller and
// must belong to the document named by Empresa and Numero.
void PreencheNotaSimplesA4(const SessaoMovimento& Sessao, TNotaSimplesA4& n, const QString& Tipo, const QString& Modelo,
                           const QString& Empresa, const QString& Numero, const QString& Atencao, const QString& Titulo,
                           const QString& SqlItens, const QString& SqlFinanceiro, Currency TotalDevolvido,
                           Currency TotalConsignado) {
  TZConnection* const rede = Sessao.Rede();
  TZConnection* const tmp = EscolheConexao(Sessao.Tmp(), Sessao.Rede());
  auto* c = static_cast<TRLContainer*>(n.PrNotaSimplesA4.get());
  // The prefix of the number tells where the document is stored: "OS15" and "OR15" are rows of os
  // and osdet, any other number is a row of venda and vendadet.
  const bool os = Numero.startsWith(QLatin1String("OS")) || Numero.startsWith(QLatin1String("OR"));
  const QString tabCab = os ? QStringLiteral("os") : QStringLiteral("venda");
  const QString tabDet = os ? QStringLiteral("osdet") : QStringLiteral("vendadet");
  // Layouts are recognised by their exact names, so at most one of these five flags is true.
  const bool expedicao = Modelo == QStringLiteral("Nota Expedição"),
             custodia = Modelo == QStringLiteral("Nota Custódia");
  const bool restante = Modelo == QStringLiteral("Nota Simples A4 Restante da Venda");
  const bool dolar = Modelo == QStringLiteral("Carta / A4 com Dolar");
  const bool precoCusto = Modelo == QStringLiteral("Nota Simples A4 Preço de Custo");

  // 1. The header.
  AbreConsulta(&n.Venda, rede,
               QStringLiteral("select * from ") + tabCab + QStringLiteral(" where Empresa=") + EntreAspas(Empresa) +
                   QStringLiteral(" and numero=") + EntreAspas(Numero));
  // A second reading of the header, as texts that stay at hand whatever happens to n.Venda, which
  // remains open for the form. If the document is not found, the texts are empty and the numbers
  // 0.
  const Linha cab(rede, QStringLiteral("select data,descontototal,acrescimototal,total,tipo,cliente,observacao,"
                                       "destinatario from ") +
                            tabCab + QStringLiteral("  where empresa=") + EntreAspas(Empresa) +
                            QStringLiteral(" and numero=") + EntreAspas(Numero));

  // 2. The columns of the layout.
  auto poeColuna = [&](const char* titulo, const char* texto, const char* lugar) {
    // Moves a column, title and value together, to the place of another one. The place is usually
    // a column just hidden, whose position is still there to be copied.
    auto* t = ache<TRLLabel>(c, titulo);
    auto* l = ache<TRLLabel>(c, lugar);
    t->Left = l->Left;
    t->Width = l->Width;
    auto* v = ache<TRLDBText>(c, texto);
    v->Left = l->Left;
    v->Width = l->Width;
  };
  // Title and memo of the description must keep the same width, so both are set here.
  auto descricao = [&](double largura) {
    n.LbDescricao->Width = largura;
    ache<TRLDBMemo>(c, "QrDetalhada")->Width = largura;
  };
  if (Modelo == QStringLiteral("Nota Simples A4 sem Preços")) {
    esconde(c, {"LbPrecoVenda", "QrPrecoVenda", "LbPagar", "QrTotal", "LbDesconto", "QrDesconto", "LbAcrescimo",
                "QrAcrescimo", "Soma", "Liquido", "Desconto", "LbTotalNota", "LbOutrosDescontos", "LbTotalPagar",
                "Linha00", "Linha02", "Linha03", "Linha04", "linha05"});
    // The hidden total and surcharge columns give their room to quantity and unit, which frees the
    // middle of the line for a description 428 wide.
    poeColuna("LbQtde", "QrQtde", "LbPagar");
    poeColuna("LbUnidade", "QrUnidade", "LbAcrescimo");
    descricao(428);
  } else if (Modelo == QStringLiteral("Nota Simples A4 sem Código de Fábrica")) {
    esconde(c, {"LbCodigoFornecedor", "QrCodigoFornecedor", "Sh2"});
    // The width is taken before anything moves. The description then starts at 113, where the
    // factory code's room begins, and becomes 80 wider.
    const double largura = n.LbDescricao->Width + 80;
    n.LbDescricao->Left = 113;
    ache<TRLDBMemo>(c, "QrDetalhada")->Left = 113;
    descricao(largura);
  } else if (Modelo == QStringLiteral("Nota Simples sem Preço Formulário Customizado")) {
    esconde(c, {"QrPrecoVenda", "QrTotal", "QrDesconto", "QrAcrescimo", "QrIpi", "Soma", "Liquido", "Desconto", "Ipi",
                "Linha04", "linha05", "Linha06"});
    // The IPI and total columns stay as blank boxes to be filled in by hand. The caption "Visto"
    // is also what step 12 tests to leave this layout's IPI column in place, so the two texts must
    // change together.
    n.LbIPI->Caption = QStringLiteral("Produzido");
    n.LbIPI->Width = 174;
    n.LbPagar->Caption = QStringLiteral("Visto");
  } else if (expedicao || custodia) {
    esconde(c, {"LbPrecoVenda", "QrPrecoVenda", "LbDesconto",  "QrDesconto",        "LbAcrescimo", "QrAcrescimo",
                "LbIPI",        "QrIpi",        "LbPagar",     "QrTotal",           "Soma",        "Liquido",
                "Desconto",     "Ipi",          "LbTotalNota", "LbOutrosDescontos", "LbTotIpi",    "LbTotalPagar",
                "Linha00",      "Linha02",      "Linha03",     "Linha04",           "linha05"});
    poeColuna("LbQtde", "QrQtde", "LbPagar");
    poeColuna("LbUnidade", "QrUnidade", "LbAcrescimo");
    descricao(428);
  }

  // 3. Fixed texts.
  n.QrApelido->Caption = Atencao;
  n.DataVenda->Caption = cab["data"];
  n.Imagem->Picture = Sessao.Base.Aparencia.LogoEmpresa;
  n.QrMensagem->Caption = EnderecoEmpresa1;
  n.QrDados->Caption = EnderecoEmpresa2;
  n.EmpresaVenda->Caption = NomeEmpresa;
  // 4. The total captions of the note layouts.
  static const QStringList comTotais{QStringLiteral("Nota Simples A4"),
                                     QStringLiteral("Nota Simples Carta"),
                                     QStringLiteral("Nota Simples A4 com Localização"),
                                     QStringLiteral("Nota Simples A4 com Localização Preço Venda"),
                                     QStringLiteral("Nota Simples A4 sem Preços"),
                                     QStringLiteral("Nota Simples A4 sem Preço nos Itens"),
                                     QStringLiteral("Nota Simples A4 Restante da Venda"),
                                     QStringLiteral("Carta / A4 com Dolar"),
                                     QStringLiteral("Nota Simples A4 Preço de Custo"),
                                     QStringLiteral("Nota Expedição"),
                                     QStringLiteral("Nota Custódia")};
  // A layout outside the list, such as the receipt, keeps the captions the form was built with,
  // and Monta is not called for it. The captions are set before the call.
  if (comTotais.contains(Modelo)) {
    n.LbTotalNota->Caption = QStringLiteral("Total  da Nota ") + SimboloMoeda + QStringLiteral(" :");
    n.LbTotalPagar->Caption = QStringLiteral("Total  a Pagar ") + SimboloMoeda + QStringLiteral(" :");
    n.Monta();
  }
  // 5. The company heading.
  ControlesCabecalho fortes;
  fortes.Nome = n.EmpresaVenda;
  fortes.Mensagem = n.QrDados;
  fortes.Dados = n.QrMensagem;
  fortes.Figura = n.Imagem;
  CabecalhoEmpresa(SessaoProgramaDoCaixa(Sessao.Base), Empresa, fortes);
  // 6. Quotations show the item number and the term of each item.
  if (Tipo == QStringLiteral("Orçamento") || Tipo == QStringLiteral("Pré-Pedido") ||
      Tipo == QStringLiteral("Nova Versão")) {
    // The surcharge column is reused for the term, which the item carries in lote. The number mask
    // is cleared because the column now prints a text.
    n.LbAcrescimo->Caption = QStringLiteral("Prazo");
    n.QrAcrescimo->DataField = QStringLiteral("lote");
    n.QrAcrescimo->DisplayMask.clear();
    n.LbItem->Visible = n.QrItem->Visible = true;
  } else {
    n.LbCodigo->Left = n.QrCodigo->Left = 4;
    n.LbCodigo->Width = n.QrCodigo->Width = 104;
  }
  // 7. The dollar rate of the document's day.
  double cotacao = 1;
  if (dolar) {
    // A day without a rate gives 0, which is replaced by 1 because the rate divides the price of
    // each item in step 10. The dollar column then repeats the price.
    cotacao = ValorDolarDia(Sessao.Rede(), Sessao.Apelido(), cab["data"], QStringLiteral("N"));
    if (cotacao == 0) cotacao = 1;
  }

  // 8. The workstation's item work table, emptied.
  const QString tabela = Sessao.TabelaMaquina(QStringLiteral("tempvendadet"));
  // The first opening mainly tells whether the work table exists: when it fails, the table is
  // created if GenericoDb is available. This has to come before the emptying, which needs the
  // table, and the rows inserted later call for the second opening after step 11.
  n.ImpTmp.SetConnection(tmp);
  if (!AbreConsulta(&n.ImpTmp, tmp, QStringLiteral("select * from ") + tabela + QStringLiteral(" order by lote,recno"),
                    false, false) &&
      GenericoDb)
    GenericoDb->CriaTmpVendaDet(nullptr, tmp);
  LimpaTabela(tabela, QStringLiteral("Tmp"));
  LimpaTabela(Sessao.TabelaMaquina(QStringLiteral("tempdetalhe")), QStringLiteral("Tmp"));

  // 9. Whether the document's items have grid rows.
  const bool grade =
      Linha(rede, QStringLiteral("select recno from grademovimento where empresa=") + EntreAspas(Empresa) +
                      QStringLiteral(" and numero=") + EntreAspas(Numero) + QStringLiteral(" limit 0,1"))
          .Existe();

  // 10. The items.
  double peso = 0, total = 0, ipi = 0, itens = 0;
  // These layouts print a quantity of their own, so their count is taken where that quantity is
  // worked out and not from the document's quantity.
  const bool contaPropria = expedicao || custodia || restante;
  TZQuery it(rede);
  AbreConsulta(&it, rede, SqlItens);
  for (it.First(); it.Active() && !it.Eof(); it.Next()) {
    // Left out before anything is summed, so a removed item reaches neither the totals nor the
    // work table.
    if (campoNotaA4(it, "tipo") == QLatin1String("R")) continue;
    // Goods the customer gave back in an exchange ("X", or "[Troca]" in the
    // text) print as such but are none of the goods sold: the sale's total
    // leaves them out, so neither the items' total, the IPI, the weight nor the
    // count takes them.
    const bool devolvido = campoNotaA4(it, "tipo") == QLatin1String("X") ||
                           campoNotaA4(it, "detalhada").contains(QLatin1String("[Troca]"));
    const QString codigo = campoNotaA4(it, "codigo"), empresaItem = campoNotaA4(it, "empresa");
    // Product data is looked up under the document's company; the test further down that decides
    // whether the line prints uses the item's own company.
    const Linha est(rede, QStringLiteral("select peso,unidade,TipoProduto,Localizacao,precovenda,grupo,"
                                         "PrecoCustoAntigo,PrecoCusto,PrecoVendaAntigo from estoque where codigo=") +
                              EntreAspas(codigo) + QStringLiteral(" and empresa=") + EntreAspas(Empresa) +
                              QStringLiteral(" limit 0,1"));
    if (est.Existe() && !devolvido) {
      // A line in a related unit (a box of 12) weighs the stocked units it holds.
      const double relacionada = it.FindField(QStringLiteral("qtderelacionada")) ? numero(it, "qtderelacionada") : 0;
      // A product of weight 0.5 sold as 2 boxes of 12 adds 0.5 * 2 * 12 = 12. A related quantity
      // that is missing, zero or negative counts as 1, so the same line without it adds 1.
      peso += est.Num("peso") * numero(it, "qtde") * (relacionada > 0 ? relacionada : 1);
      total += numero(it, "total");
      ipi += numero(it, "vlipi");
    }
    if (!contaPropria && !devolvido) itens += numero(it, "qtde");
    const bool imprime =
        Linha(rede, QStringLiteral("select tipoproduto from estoque where codigo=") + EntreAspas(codigo) +
                        QStringLiteral(" and empresa=") + EntreAspas(empresaItem) + QStringLiteral(" limit 0,1"))
            .Existe();
    // An item whose code is not in estoque for its own company gets no row in the work table.
    if (!imprime) continue;
    // From here on the line lives in these variables. The steps below change them to suit the
    // layout, and the insert at the end of the loop writes them, while the fields of the query
    // keep the document's values.
    QString detalhada = campoNotaA4(it, "detalhada"), lote;
    double qtde = numero(it, "qtde"), preco = numero(it, "precovenda"), linhaTotal = numero(it, "total");
    double desconto = numero(it, "desconto"), acrescimo = numero(it, "acrescimo");
    // d. The description of the layout.
    if (campoNotaA4(it, "tipo") == QLatin1String("X") && !detalhada.contains(QLatin1String("[Troca]"))) {
      // The branches exclude each other: a line marked here gets no location, sale price or lot
      // added. One whose text already says "[Troca]" is not marked again and goes on to the other
      // branches.
      detalhada += QStringLiteral(" [ Troca ]");
    } else if (Modelo == QStringLiteral("Nota Simples A4 com Localização")) {
      // The location, cut to ten characters, travels in the lote column of the work table. As that
      // table is read ordered by lote, this layout lists its items by location.
      lote = est["localizacao"].left(10);
      n.QrLocal->Visible = true;
      n.QrLocal->Width = 50;
      n.LbDescricao->Caption = QStringLiteral("Descrição + Localização");
      // The location takes the last 50 of the description's width and the memo is shortened by as
      // much, so they do not overlap. Both values are worked out from the title, which does not
      // change, so repeating this for each item gives the same result.
      n.QrLocal->Left = n.LbDescricao->Left + n.LbDescricao->Width - n.QrLocal->Width;
      ache<TRLDBMemo>(c, "QrDetalhada")->Width = n.LbDescricao->Width - n.QrLocal->Width;
    } else if (Modelo == QStringLiteral("Nota Simples A4 com Localização Preço Venda")) {
      if (est.Existe())
        detalhada += QStringLiteral(" [ Local ") + est["localizacao"] + QStringLiteral(" ] ") +
                     QStringLiteral(" [Venda R$ ") + dinheiro(est.Num("precovenda")) + QStringLiteral(" ]");
    } else if (movimentoimprimaloteproduto && !campoNotaA4(it, "lote").isEmpty()) {
      detalhada += QStringLiteral(" Lote ") + campoNotaA4(it, "lote");
    }
    // Replaces whatever was built above, marks and lot included. The grid text comes later and is
    // still added.
    if (expedicao || custodia) detalhada = campoNotaA4(it, "descricao");
    // f, g. The quantities.
    if (Tipo == QStringLiteral("Expedição")) {
      // The column lucropresumido holds the part to hand over. With a quantity of 10 and 4 in that
      // column, the dispatch note prints 4 and the custody note the remaining 6.
      qtde = expedicao ? numero(it, "lucropresumido") : numero(it, "qtde") - numero(it, "lucropresumido");
      // A line given in an exchange is handed over or kept as the others, but
      // counts none of the goods.
      if (!devolvido) itens += qtde;
    } else if (restante) {
      n.LbTotalNota->Caption = QStringLiteral("Total Devolução:");
      // The product's group goes in lote, so the remaining items come out sorted by group.
      lote = est["grupo"];
      // The unit price after the line's discount. It is needed because the total has to be worked
      // out again for the quantity that remains.
      const double unitario = preco - numero(it, "vldesconto");
      // A return line points to the line it gives back through classificacaofiscal, which holds
      // that line's recno.
      TZQuery dev(rede);
      // The units given back: the return lines of the line, less those removed
      // from their return. Each in this line's units: 6 units brought back of
      // a line of boxes of 12 are half a box.
      AbreConsultaParametros(&dev, rede,
                             QStringLiteral("select recno,qtde,qtderelacionada,classificacaofiscal,reducaobase from "
                                            "vendadet where classificacaofiscal=:linha and coalesce(tipo,'')<>'R'"),
                             {{QStringLiteral("linha"), campoNotaA4(it, "recno")}});
      // A missing or zero relation counts as 1, which also keeps the division by fatorLinha from
      // dividing by zero.
      const auto fator = [](double Relacionada) { return Relacionada > 0 ? Relacionada : 1.0; };
      const double fatorLinha =
          fator(it.FindField(QStringLiteral("qtderelacionada")) ? numero(it, "qtderelacionada") : 0);
      for (dev.First(); dev.Active() && !dev.Eof(); dev.Next())
        qtde -= numero(dev, "qtde") * fator(numero(dev, "qtderelacionada")) / fatorLinha;
      dev.Close();
      // Must follow the loop, which has just lowered qtde. A line of 2 boxes of 12 with 6 single
      // units returned keeps 2 - 6 * 1 / 12 = 1.5; at 120 less a discount of 12 its total is 1.5 *
      // 108 = 162.
      linhaTotal = qtde * unitario;
      itens += qtde;
    }
    // h, i. Taxes, discounts and the layouts of other prices.
    if (lote.isEmpty()) lote = campoNotaA4(it, "lote");
    if (dolar) {
      n.LbAcrescimo->Caption = QStringLiteral("US$");
      // The surcharge of the line gives way to the price in dollars: 55.00 at a rate of 5.50
      // prints 10.00.
      acrescimo = preco / cotacao;
    }
    if (precoCusto && est.Existe()) {
      // Four number columns change their meaning in this layout: price holds the former cost,
      // discount the current cost, surcharge the former sale price and total the current sale
      // price. Step 15 gives them matching titles when the partner is a supplier.
      preco = est.Num("PrecoCustoAntigo");
      desconto = est.Num("PrecoCusto");
      acrescimo = est.Num("PrecoVendaAntigo");
      linhaTotal = est.Num("precovenda");
    }
    // j. The grid of the item.
    if (grade) {
      // Asked for each item, but just for documents that step 9 found to have grid rows, which
      // spares the others a query per line.
      const QString g = textoGrade(rede, tabDet, codigo, Empresa, Numero, campoNotaA4(it, "recno"));
      // The carriage return puts the grid on a line of its own under the description, as in "[Azul
      // M=1, Azul P=2]".
      if (!g.isEmpty()) detalhada += QStringLiteral("\r[") + g + QLatin1Char(']');
    }
    // Writes the adjusted line. Texts go through EntreAspas and numbers through NumeroSql because
    // the values are part of the statement's text. The row goes to the connection that ImpTmp
    // reads; inserted elsewhere, it would not show in the note.
    ExecutaSql(QStringLiteral("insert into ") + tabela +
                   QStringLiteral(" (numero,codigo,descricao,PRECOVENDA,codigofornecedor,DETALHADA,unidade,QTDE,IPI,"
                                  "DESCONTO,lote,ACRESCIMO,TOTAL) values (") +
                   EntreAspas(campoNotaA4(it, "numero")) + QLatin1Char(',') + EntreAspas(codigo) + QLatin1Char(',') +
                   EntreAspas(campoNotaA4(it, "descricao")) + QLatin1Char(',') + NumeroSql(preco) + QLatin1Char(',') +
                   EntreAspas(campoNotaA4(it, "codigofornecedor")) + QLatin1Char(',') + EntreAspas(detalhada) +
                   QLatin1Char(',') + EntreAspas(campoNotaA4(it, "unidade")) + QLatin1Char(',') + NumeroSql(qtde) +
                   QLatin1Char(',') + NumeroSql(numero(it, "ipi")) + QLatin1Char(',') + NumeroSql(desconto) +
                   QLatin1Char(',') + EntreAspas(lote) + QLatin1Char(',') + NumeroSql(acrescimo) + QLatin1Char(',') +
                   NumeroSql(linhaTotal) + QLatin1Char(')'),
               tmp);
  }
  it.Close();
  // 11. Items with nothing left are not printed.
  if (restante)
    ExecutaSql(QStringLiteral("delete from ") + tabela + QStringLiteral(" where qtde=0 or qtde is null"), tmp);
  // Opened again because the opening in step 8 took place before the rows were written. The order
  // puts lote first, so a location or group sorts the note, and recno settles equal values.
  AbreConsulta(&n.ImpTmp, tmp, QStringLiteral("select * from ") + tabela + QStringLiteral(" order by lote,recno"));
  n.QtdeItens->Caption = FloatToStr(itens);

  // 12. Without IPI the quantity and price columns take its room.
  if (ipi == 0 && n.LbPagar->Caption != QLatin1String("Visto")) {
    // The caption test spares the layout whose IPI column was turned into a box to fill in. The
    // test on the sum means that one item with IPI is enough to keep the column for the whole
    // note.
    esconde(c, {"LbIPI", "QrIpi", "Linha03"});
    n.LbQtde->Width = n.QrQtde->Width = 51;
    n.LbPrecoVenda->Width = n.QrPrecoVenda->Width = 70;
    n.LbPrecoVenda->Left = n.QrPrecoVenda->Left = 512;
    // Uses the width set a few lines above, so it has to come after it: the line stands 3 to the
    // right of the quantity column.
    n.Linha04->Left = n.LbQtde->Left + n.LbQtde->Width + 3;
  }
  // 13. The weight of the goods.
  if (peso > 0) {
    // A note whose products have no weight registered does not reach this, and its weight labels
    // are left as the form has them.
    n.LbPeso->Visible = n.QrPEso->Visible = true;
    n.QrPEso->Caption = FloatToStr(peso);
  }
  // 14. The title.
  n.QrTipoNota->Caption = Tipo == QStringLiteral("Transportes") ? QStringLiteral("Nota de Transporte") : Titulo;

  // 15. The partner.
  const QString nome = cab["cliente"];
  // Filled just in the customer branch below, so the reference point in the footer never appears
  // for suppliers or prospects.
  QString referencia;
  // This chain opens n.Cliente on one of four tables (fornec, clipot, cliente or revenda),
  // according to the kind of document and to where the name is found. The partner is found by
  // name, as the header stores no other key that is read here.
  if (!tipoDeCliente(Tipo)) {
    // The supplier of the document's company, else the first entered of the
    // name (another shop's supplier may bear it too).
    AbreConsultaParametros(&n.Cliente, rede,
                           QStringLiteral("select * from fornec where fantasia=:f") + EmpresaPrimeiroSql(),
                           {{QStringLiteral("f"), nome}, {QStringLiteral("empresa"), Empresa}});
    // Titles for the four reused price columns of step 10. They come after step 12, so these
    // widths and hidden columns are the ones that prevail.
    if (precoCusto) {
      n.LbDescricao->Width = 255;
      ache<TRLDBMemo>(c, "QrDetalhada")->Width = 255;
      esconde(c, {"Linha00", "LbUnidade", "QrUnidade", "QrIpi", "LbIPI"});
      n.LbPrecoVenda->Caption = SimboloMoeda + QStringLiteral(" Custo");
      n.LbDesconto->Caption = QStringLiteral("Novo");
      n.LbAcrescimo->Caption = QStringLiteral("Venda");
      n.LbPagar->Caption = QStringLiteral("Novo");
    }
  } else if (Tipo == QStringLiteral("Orçamento") && [&] {
               // Asked for quotations alone, since the kind is tested first. A first field of 1
               // means that the name belongs to a prospect; no row or any other value leads to the
               // customer branch.
               TZQuery pot(rede);
               AbreConsultaParametros(&pot, rede, ProspectoDoDocumentoSql(QStringLiteral(":f")),
                                      {{QStringLiteral("f"), nome}, {QStringLiteral("empresa"), Empresa}});
               return !pot.IsEmpty() && pot.Fields(0)->AsInteger() == 1;
             }()) {
    // The prospect of the document's company, else the first entered of the name.
    AbreConsultaParametros(&n.Cliente, rede,
                           QStringLiteral("select * from clipot where fantasia=:f") + EmpresaPrimeiroSql(),
                           {{QStringLiteral("f"), nome}, {QStringLiteral("empresa"), Empresa}});
  } else {
    // The name is looked for in any company. When no customer bears it, the reseller table is read
    // instead, and if that has no such name either, the address and reference stay empty.
    const bool cliente = Linha(rede, QStringLiteral("select recno from cliente where fantasia=") + EntreAspas(nome) +
                                         QStringLiteral(" limit 0,1"))
                             .Existe();
    // The customer (else the reseller) of the document's company, else the
    // first entered of the name.
    AbreConsultaParametros(&n.Cliente, rede,
                           QStringLiteral("select * from ") +
                               (cliente ? QStringLiteral("cliente") : QStringLiteral("revenda")) +
                               QStringLiteral(" where fantasia=:f") + EmpresaPrimeiroSql(),
                           {{QStringLiteral("f"), nome}, {QStringLiteral("empresa"), Empresa}});
    n.Cliente.First();
    // Joins street type, street and number, such as "Rua" "das Flores" "10", into one caption. The
    // trimming removes the blanks left by missing parts at either end.
    n.Endereco->Caption =
        QString(campoNotaA4(n.Cliente, "logradouro") + QLatin1Char(' ') + campoNotaA4(n.Cliente, "endereco") +
                QLatin1Char(' ') + campoNotaA4(n.Cliente, "numero"))
            .trimmed();
    // Kept in a variable as well because the footer of step 16 may repeat it.
    referencia = campoNotaA4(n.Cliente, "referencia");
    n.QrReferencia->Caption = referencia;
  }
  n.Cliente.First();

  // 16. Totals, payments and footer.
  if (Tipo != QStringLiteral("Expedição")) {
    // For the remaining-goods layout both totals come from the caller; the sum made in the loop,
    // which follows the quantities first sold, is not used.
    n.Soma->Caption = dinheiro(restante ? double(TotalDevolvido) : total);
    // Discount and surcharge share one caption and one value, hidden until one of them is above
    // zero. The discount is tested first, so a document with 5.00 of discount and 3.00 of
    // surcharge shows the 5.00.
    n.Desconto->Visible = n.LbOutrosDescontos->Visible = false;
    if (cab.Num("descontototal") > 0) {
      n.Desconto->Caption = dinheiro(cab.Num("descontototal"));
      n.Desconto->Visible = n.LbOutrosDescontos->Visible = true;
    } else if (cab.Num("acrescimototal") > 0) {
      n.Desconto->Caption = dinheiro(cab.Num("acrescimototal"));
      n.Desconto->Visible = n.LbOutrosDescontos->Visible = true;
      n.LbOutrosDescontos->Caption = QStringLiteral("Acréscimo:");
    }
    // The net value is the header's total, not the sum of the items, so it already carries the
    // discount or surcharge of the whole document. It is kept on the form as a number besides the
    // caption.
    n.ValorLiquido = restante ? double(TotalConsignado) : cab.Num("total");
    n.Liquido->Caption = dinheiro(n.ValorLiquido);
    n.ValorIpi = ipi;
    n.Ipi->Caption = dinheiro(ipi);
    QStringList memo;
    // Grossed up by the form's fee at the cent once, as the receipt gives it:
    // 4,02 at 20 % is 5,03 (the double, 5,02499..., printed 5,02).
    const auto bruto = [&](const QString& Forma, const QString& Recno, double Valor) {
      return double(DinheiroDoCalculo(ValorComTaxaAdministracao(Forma, rede, Recno, SqlFinanceiro, Valor)));
    };
    TZQuery rp(rede);
    // A blank statement means a note without payment lines and is not sent to the database.
    if (!SqlFinanceiro.trimmed().isEmpty() && AbreConsulta(&rp, rede, SqlFinanceiro))
      for (rp.First(); !rp.Eof(); rp.Next()) {
        if (!listaPagamento(cab["tipo"], campoNotaA4(rp, "tipo"))) continue;
        const QString forma = campoNotaA4(rp, "formapagamento"), recno = campoNotaA4(rp, "recno");
        const QString doc = documentoPagamento(rp);
        QString l;
        // A real value above zero marks the instalment as paid: the line then shows that amount
        // both beside the due date and beside the payment date. Otherwise the expected value is
        // shown as still to fall due.
        if (numero(rp, "valorreal") > 0) {
          const QString pago = dinheiro(bruto(forma, recno, numero(rp, "valorreal")));
          l = QStringLiteral("Pag Efetivado :") + doc + QStringLiteral("  Venc:") + campoNotaA4(rp, "datavencimento") +
              QStringLiteral("  ") + SimboloMoeda + QLatin1Char(':') + pago + QStringLiteral("  Pago:") +
              campoNotaA4(rp, "datapagamento") + QStringLiteral("  ") + SimboloMoeda + QLatin1Char(':') + pago +
              QStringLiteral("  ") + forma + QStringLiteral("  Doc:") + campoNotaA4(rp, "numerodocumento");
        } else {
          l = QStringLiteral("Pag a Vencer  :") + doc + QStringLiteral("  Venc:") + campoNotaA4(rp, "datavencimento") +
              QStringLiteral("  ") + SimboloMoeda + QLatin1Char(':') +
              dinheiro(bruto(forma, recno, numero(rp, "valorprevisto"))) +
              QStringLiteral("  ") + forma + QStringLiteral("  Doc.:") + campoNotaA4(rp, "numerodocumento");
        }
        if (!l.trimmed().isEmpty()) memo << l;
      }
    rp.Close();
    // The memo keeps this order: payments, the document's remark, then the reference point if the
    // setting asks for it and the customer has one.
    if (!cab["observacao"].trimmed().isEmpty()) memo << cab["observacao"];
    if (ConfigRedeAtiva(QStringLiteral("referenciarodape"), QString(), Sessao.Rede()) && !referencia.isEmpty())
      memo << QStringLiteral("Ponto Referência:") + referencia;
    n.QrMemo1->Lines = memo;
  } else {
    // Dispatch documents show no totals or payments. The dispatch layout asks for confirmation of
    // receipt; any other layout of this kind prints the custody terms.
    n.QrMemo1->Lines = expedicao
                           ? QStringList{QStringLiteral("Confirmo Recebimento de Todas as Mercadorias acima citadas.")}
                           : QStringList{QStringLiteral("As Mercadorias Relacionadas nesta nota de Custódia "
                                                        "devem ser Retiradas no prazo máximo de 5 dias. "),
                                         QStringLiteral("Atenção: O extravio desta Nota de Custódia "
                                                        "impossibilitará a Retirada dos Materiais acima.")};
  }

  // 17. The receipt page.
  if (Modelo == QStringLiteral("Recibo")) {
    // Comes after step 16 because it replaces what that step wrote: the payment lines in the memo
    // give way to the receipt's text.
    esconde(c, {"Numero", "LbEmpresa", "Empresa", "LbData", "DataVenda", "LbNF", "QrNf", "LbOutrosDescontos",
                "QrVendedor"});
    n.QrTipoNota->Caption = QStringLiteral("RECIBO");
    n.QrTipoNota->Height = 40;
    n.QrTipoNota->SetFont(prgen::fonte(20, true));
    const QString valor = dinheiro(cab.Num("total"));
    const QString traco(92, QLatin1Char('-'));
    n.QrMemo1->Lines = {QStringLiteral(" Valor deste Recibo"),
                        traco,
                        valor + QStringLiteral(" -  ") + ValorPorExtenso(cab.Num("total")),
                        traco,
                        QStringLiteral("Este Recibo foi feito em duas vias de igual teor."),
                        QString(),
                        QStringLiteral("Servindo assim como comprovante de quitação.")};
    // A fixed-width font, so that the two rules of 92 dashes keep a steady length against the
    // text.
    n.QrMemo1->SetFont(prgen::fonte(9, false, QStringLiteral("FixedSys")));
    // These are emptied and not hidden; the net value, set just below, is the one amount left
    // among the totals.
    for (TRLLabel* l : {n.LbTotalNota, n.QrItens, n.QtdeItens, n.QrResponsavel, n.Soma, n.Desconto}) l->Caption.clear();
    // Set again because step 16 is skipped for dispatch documents and uses the caller's total for
    // the remaining-goods layout.
    n.ValorLiquido = cab.Num("total");
    n.Liquido->Caption = valor;
  }
  // 18. The return date of a consignment.
  if (Tipo == QStringLiteral("Venda Consignada")) {
    // Relies on n.Venda still being open on the header from step 1. A sale without a return date
    // leaves the caption as it is.
    const Linha v(
        rede, QStringLiteral("select dataretorno from venda where recno=") + EntreAspas(campoNotaA4(n.Venda, "recno")));
    if (!v["dataretorno"].isEmpty())
      n.QrDataVisto->Caption =
          QStringLiteral("Data Retorno:") + v["dataretorno"] + QStringLiteral(" Recebimento:___/___/___");
  }
  // 19. A quotation without prices on its items.
  if (Tipo == QStringLiteral("Orçamento") && Modelo == QStringLiteral("Nota Simples A4 sem Preço nos Itens")) {
    esconde(c, {"LbIPI", "QrIpi", "LbPrecoVenda", "QrPrecoVenda", "LbDesconto", "QrDesconto", "LbAcrescimo",
                "QrAcrescimo", "LbPagar", "QrTotal", "Linha00", "Linha02", "Linha03", "Linha04", "linha05"});
    // Unit and quantity move to the places of the surcharge and total columns hidden above. This
    // comes last so that it prevails over the quantity width set in step 12 and the surcharge
    // column can still lend its position.
    n.LbUnidade->Left = n.QrUnidade->Left = n.LbAcrescimo->Left;
    n.QrUnidade->Width = n.LbAcrescimo->Width;
    n.LbQtde->Left = n.QrQtde->Left = n.LbPagar->Left;
    n.QrQtde->Width = n.LbPagar->Width;
    auto* d = ache<TRLDBMemo>(c, "QrDetalhada");
    // The description takes the room of the hidden price columns by doubling its present width,
    // whatever earlier steps left there.
    d->Width = d->Width * 2;
  }
}

// Builds the form, has it filled and passes it to the runner with Modo and NomeArquivo, which
// decide nothing here. FormatoPreco becomes the display mask of the unit price in both forms.
void ImprimeNotaSimplesA4(const SessaoMovimento& Sessao, const QString& Tipo, const QString& Modelo,
                          const QString& Empresa, const QString& Numero, const QString& SistemaAtivo,
                          const QString& SqlItens, const QString& SqlFinanceiro, Currency TotalDevolvido,
                          Currency TotalConsignado, const QString& Atencao, const QString& Titulo, const QString& Modo,
                          const QString& NomeArquivo, const QString& FormatoPreco) {
  TZConnection* const rede = Sessao.Rede();
  // This form is used when both the layout and the active system match. It reads the document by
  // Empresa and Numero, so the caller's item and payment statements, totals, title and Atencao
  // play no part in it.
  if (Modelo == QStringLiteral("Nota Simples A4") && SistemaAtivo == QStringLiteral("Pet")) {
    auto nota = std::make_unique<TNotaNovaA4>(rede);
    auto* c = static_cast<TRLContainer*>(nota->PrNotaA4.get());
    ache<TRLDBText>(c, "QrPrecoVenda")->DisplayMask = FormatoPreco;
    ControlesCabecalho fortes;
    fortes.Nome = nota->EmpresaVenda;
    fortes.Mensagem = nota->QrDados;
    fortes.Dados = nota->QrMensagem;
    fortes.Figura = nota->Imagem;
    CabecalhoEmpresa(SessaoProgramaDoCaixa(Sessao.Base), Empresa, fortes);
    // Copied after CabecalhoEmpresa has been given Imagem, so the footer repeats the picture of
    // the heading. With the peta4logo setting on, the footer keeps its own picture.
    if (!ConfigRedeAtiva(QStringLiteral("peta4logo"), QString(), Sessao.Rede()))
      nota->ImagemRodape->Picture = nota->Imagem->Picture;
    // A service order or a quotation is a row of os; any other document of venda.
    const bool os = Numero.startsWith(QLatin1String("OS")) || Numero.startsWith(QLatin1String("OR"));
    // Just the partner's name is needed, to open the customer below.
    const Linha cab(rede, QStringLiteral("select cliente from ") +
                              (os ? QStringLiteral("os") : QStringLiteral("venda")) +
                              QStringLiteral(" where empresa=") + EntreAspas(Empresa) + QStringLiteral(" and numero=") +
                              EntreAspas(Numero));
    AbreConsultaParametros(&nota->Cliente, rede,
                           QStringLiteral("select * from cliente where fantasia=:f") + EmpresaPrimeiroSql(),
                           {{QStringLiteral("f"), cab["cliente"]}, {QStringLiteral("empresa"), Empresa}});
    // The items and the header of the document the note is printed for: the
    // service order's or quotation's, or the sale's; an item removed from it
    // (kind "R") is not listed, as its total, the document's, leaves it out.
    AbreConsulta(&nota->VendaDet, rede,
                 QStringLiteral("select * from ") + (os ? QStringLiteral("osdet") : QStringLiteral("vendadet")) +
                     QStringLiteral(" where numero=") + EntreAspas(Numero) + QStringLiteral(" and Empresa=") +
                     EntreAspas(Empresa) + QStringLiteral(" and coalesce(tipo,'')<>'R'"));
    AbreConsulta(&nota->Venda, rede,
                 QStringLiteral("select * from ") + (os ? QStringLiteral("os") : QStringLiteral("venda")) +
                     QStringLiteral(" where numero=") + EntreAspas(Numero) + QStringLiteral(" and Empresa=") +
                     EntreAspas(Empresa));
    // Ownership of the form passes to the runner, and nota must not be used after this. The
    // queries opened above belong to the form and go with it, so they have to be open by now.
    ExecutaFormularioFortes(std::move(nota), QStringLiteral("N"), Modo, 1, NomeArquivo);
    return;
  }
  auto nota = std::make_unique<TNotaSimplesA4>(rede);
  // Set before the filling, which changes the place and width of this column but not its mask.
  nota->QrPrecoVenda->DisplayMask = FormatoPreco;
  PreencheNotaSimplesA4(Sessao, *nota, Tipo, Modelo, Empresa, Numero, Atencao, Titulo, SqlItens, SqlFinanceiro,
                        TotalDevolvido, TotalConsignado);
  ExecutaFormularioFortes(std::move(nota), QStringLiteral("N"), Modo, 1, NomeArquivo);
}
