// Our template of the till-closing report, over the datasets that
// AbreDadosRelatorioCaixa opens in the template pool.
#include "app/core/FrmVariaveis.h"
#include "platform/KvBanco.h"
#include "pos/CxRelatorioCaixa.h"
#include "reports/DbFastReport.h"
#include "reports/LayoutRelatorio.h"
#include "reports/ModelosRelatorio.h"

using namespace prgen;
using kv::rel::Alinhamento;

namespace {

// A list of one dataset under its centred heading.
TRLSubDetail* lista(TRLReport* r, const QString& nome, TDataSource* ds, const QString& titulo,
                    std::initializer_list<ColunaListagem> colunas) {
  // The heading callback captures nome and titulo by reference, so it is valid only while this
  // call runs. The heading's own name is derived from the list's: "Formas" gives
  // "FormasCabecalho".
  return listagem(
      r, nome, ds, {36, 21, 7, 7},
      [&](TRLBand* h) {
        auto* t = poe(new TRLLabel(h, nome + QStringLiteral("Cabecalho"), titulo), 0, 4, LarguraA4, 14);
        t->SetFont(fonte(10, true));
        t->Alignment = Alinhamento::Centro;
      },
      colunas);
}

// A caption over a value of a one-row dataset, in the summary.
void caixaResumo(TRLBand* b, const QString& nome, const QString& titulo, TDataSource* ds, const char* campoNome,
                 double x, double y, const char* mascara = "#,##0.00") {
  // The caption takes the value's name plus "Tit" ("Recebido" gives "RecebidoTit"), so nome must
  // be unique in the report with and without that ending.
  auto* l = rotulo(b, nome + QStringLiteral("Tit"), titulo, x, y, 170, 7, true);
  Q_UNUSED(l);
  // The value sits 12 below its caption: a box placed at y 40 has its caption at 40 and its figure
  // at 52.
  auto* v = campo(b, nome, ds, QString::fromLatin1(campoNome), x, y + 12, 170, 9);
  v->Alignment = Alinhamento::Direita;
  // A null mask leaves the field's own formatting; leaving the argument out gives two decimals.
  if (mascara) v->DisplayMask = QString::fromLatin1(mascara);
}

// Builds the whole layout in memory for one run. The variables are read here, at build time, while
// the fields stay bound to their datasets and take their values when printed. The number given to
// Dados picks the dataset by position, so a query moved to another position in
// AbreDadosRelatorioCaixa must be moved here too.
std::unique_ptr<TRLReport> fechamentoCaixa(const ContextoModelo& c) {
  auto r = std::make_unique<TRLReport>(QStringLiteral("FechamentoCaixa"));
  r->Margins = {10, 10, 10, 10};
  r->Font = fonte(7);
  r->Title = QStringLiteral("Fechamento de Caixa");

  auto* cab = new TRLBand(r.get(), btTitle, QStringLiteral("Cabecalho"));
  cab->Height = 78;
  auto* tit =
      poe(new TRLLabel(cab, QStringLiteral("Titulo"), QStringLiteral("Fechamento de Caixa")), 0, 0, LarguraA4, 18);
  tit->SetFont(fonte(13, true));
  tit->Alignment = Alinhamento::Centro;
  auto* per = poe(new TRLLabel(cab, QStringLiteral("Periodo"), c.Variavel(QStringLiteral("TituloPrincipal"))), 0, 20,
                  LarguraA4, 14);
  per->SetFont(fonte(9));
  per->Alignment = Alinhamento::Centro;
  TDataSource* filtro = c.Dados(17);
  // The filter's single row feeds the three fields, whose Text holds the caption that goes with
  // the value. They share one line edge to edge: 0 to 240, 240 to 440, 440 to 718.
  campo(cab, QStringLiteral("Empresa"), filtro, QStringLiteral("empresa"), 0, 40, 240, 8)->Text =
      QStringLiteral("Empresa: ");
  campo(cab, QStringLiteral("Caixa"), filtro, QStringLiteral("maquina"), 240, 40, 200, 8)->Text =
      QStringLiteral("Caixa: ");
  campo(cab, QStringLiteral("Operador"), filtro, QStringLiteral("operador"), 440, 40, 278, 8)->Text =
      QStringLiteral("Operador(a): ");
  rotulo(cab, QStringLiteral("Emissao"), QStringLiteral("Emitido em ") + c.Variavel(QStringLiteral("DataHoraCriacao")),
         0, 56, LarguraA4, 7);
  linha(cab, QStringLiteral("LinhaCabecalho"), 74);

  // The detail prints once: the lists below hang from it.
  auto* corpo = new TRLBand(r.get(), btDetail, QStringLiteral("Corpo"));
  // No height, so the detail takes no room on the page.
  corpo->Height = 0;

  lista(r.get(), QStringLiteral("Formas"), c.Dados(1), QStringLiteral("Total por Forma de Pagamento"),
        {{"FormaNome", "Forma", "forma", 0, 480}, {"FormaValor", "Valor", "valor", 480, 120, true, "#,##0.00"}});
  // The seller's name is read from the column forma, the same one that holds the payment form in
  // the list above.
  auto* vend = lista(
      r.get(), QStringLiteral("Vendedores"), c.Dados(2), QStringLiteral("Total por Vendedor"),
      {{"VendedorNome", "Vendedor", "forma", 0, 480}, {"VendedorValor", "Valor", "valor", 480, 120, true, "#,##0.00"}});
  // The parent is the sellers' list and not the report, so this summary closes that list instead
  // of printing at the end.
  auto* vendTotal = new TRLBand(vend, btSummary, QStringLiteral("VendedoresTotal"));
  vendTotal->Height = 16;
  // Despite its name, the column vendedor of this dataset is an amount, the sellers' sum. Left
  // edge 480 and width 120 repeat those of the column VendedorValor, to keep the total under it.
  campo(vendTotal, QStringLiteral("VendedoresSoma"), c.Dados(12), QStringLiteral("vendedor"), 480, 2, 120, 7, true)
      ->DisplayMask = QStringLiteral("#,##0.00");
  static_cast<TRLDBText*>(vendTotal->FindChild(QStringLiteral("VendedoresSoma")))->Alignment = Alinhamento::Direita;
  // The two numbers of a column are its left edge and width, and each column starts just past the
  // one before: Cliente ends at 92 + 170 = 262 and Vendedor/Oper starts at 264. Widening one means
  // shifting those to its right. The column mesa carries the mark "1" of a document without
  // payment; the handler below finds it by the name DocMesa, so both must change together.
  lista(r.get(), QStringLiteral("Documentos"), c.Dados(3), QStringLiteral("Vendas e Ordens"),
        {{"DocNumero", "Número", "numero", 0, 90},
         {"DocCliente", "Cliente", "cliente", 92, 170},
         {"DocVendedor", "Vendedor/Oper", "vendedor", 264, 100},
         {"DocCupom", "Cupom", "cupomfiscal", 366, 50, true},
         {"DocEmissao", "Emissão", "emissao", 420, 90},
         {"DocMesa", "Sem pag", "mesa", 512, 40},
         {"DocDesconto", "Desc", "descontototal", 554, 60, true, "#,##0.00"},
         {"DocTotal", "Total", "total", 616, 100, true, "#,##0.00"}});
  // A document without payment is marked; a paid one leaves the column blank.
  static_cast<TRLDBText*>(r->FindChild(QStringLiteral("DocMesa")))->BeforePrint =
      [](TRLCustomText*, QString& t, bool&) { t = t == u"1" ? QStringLiteral("Sim") : QString(); };
  // The items are a list of their own, not nested under their documents; the column Número is what
  // ties a line to its sale or order. The quantity mask shows up to three decimals and drops
  // trailing zeros, so 2.500 keeps one decimal and 3 shows none.
  lista(r.get(), QStringLiteral("Itens"), c.Dados(4), QStringLiteral("Produtos e Serviços"),
        {{"ItemNumero", "Número", "numero", 0, 90},
         {"ItemCodigo", "Código", "codigo", 92, 50},
         {"ItemFabrica", "Cód Fab", "codigofornecedor", 144, 60},
         {"ItemDescricao", "Descrição", "descricao", 206, 200},
         {"ItemFornecedor", "Fornecedor", "fornecedor", 408, 100},
         {"ItemQtde", "Qtde", "qtde", 510, 50, true, "#,##0.###"},
         {"ItemDesconto", "Desc", "vldesconto", 562, 50, true, "#,##0.00"},
         {"ItemAcrescimo", "Acrés", "vlacrescimo", 614, 50, true, "#,##0.00"},
         {"ItemTotal", "Total", "totalprodutos", 666, 52, true, "#,##0.00"}});
  // The same columns serve both shapes of the payments table, a line per payment or one per
  // document and form, as Detalhado chooses.
  lista(r.get(), QStringLiteral("Pagamentos"), c.Dados(16), QStringLiteral("Pagamentos das Vendas e Ordens"),
        {{"PagDocumento", "Documento", "documento", 0, 110},
         {"PagForma", "Forma", "formapagamento", 112, 150},
         {"PagEmissao", "Emissão", "datadocumento", 264, 70},
         {"PagVencimento", "Vencimento", "datavencimento", 336, 70},
         {"PagValor", "Valor", "valorprevisto", 408, 90, true, "#,##0.00"},
         {"PagPagamento", "Pago em", "datapagamento", 510, 70},
         {"PagReal", "Valor pago", "valorreal", 598, 120, true, "#,##0.00"}});
  // Situation and sale number come already joined in forma, hence a single column over the full
  // width.
  lista(r.get(), QStringLiteral("Nfce"), c.Dados(20), QStringLiteral("NFC-e não autorizadas"),
        {{"NfceLinha", "Situação e venda", "forma", 0, LarguraA4}});

  auto* res = new TRLBand(r.get(), btSummary, QStringLiteral("Resumo"));
  res->Height = 150;
  linha(res, QStringLiteral("LinhaResumo"), 4);
  const QString moeda = SimboloMoeda;
  // "sum(valor)" is the column's literal name in the dataset, not an expression worked out here;
  // giving that column an alias in the query means changing it here as well.
  caixaResumo(res, QStringLiteral("Recebido"), QStringLiteral("Recebido ") + moeda, c.Dados(13), "sum(valor)", 0, 10);
  caixaResumo(res, QStringLiteral("Entradas"), QStringLiteral("Entradas ") + moeda, c.Dados(6), "valor", 180, 10);
  caixaResumo(res, QStringLiteral("Saidas"), QStringLiteral("Saídas ") + moeda, c.Dados(19), "valor", 360, 10);
  caixaResumo(res, QStringLiteral("Vendas"), QStringLiteral("Vendas ") + moeda, c.Dados(15), "total", 540, 10);
  caixaResumo(res, QStringLiteral("Desconto"), QStringLiteral("Desconto ") + moeda, c.Dados(10), "total", 0, 40);
  // A count, so it replaces the default money mask with a whole number; it shares its dataset with
  // the discount.
  caixaResumo(res, QStringLiteral("QtdeVendas"), QStringLiteral("Nº de vendas"), c.Dados(10), "qtdevendas", 180, 40,
              "0");
  caixaResumo(res, QStringLiteral("ItensVendidos"), QStringLiteral("Itens vendidos"), c.Dados(14), "totalitens", 360,
              40, "#,##0.###");
  caixaResumo(res, QStringLiteral("ItensDevolvidos"), QStringLiteral("Itens devolvidos"), c.Dados(18), "qtde", 540, 40,
              "#,##0.###");
  // The same field as the total under the sellers' list, so the two figures agree.
  caixaResumo(res, QStringLiteral("Vendedor"), QStringLiteral("Vendedores ") + moeda, c.Dados(12), "vendedor", 0, 70);
  // This box can't use caixaResumo because its caption is itself a field, titulo. The positions
  // follow that helper by hand: caption at 70, value at 70 + 12 = 82, width 170.
  auto* ordens = campo(res, QStringLiteral("OrdensTit"), c.Dados(8), QStringLiteral("titulo"), 180, 70, 170, 7, true);
  Q_UNUSED(ordens);
  auto* ordensValor = campo(res, QStringLiteral("Ordens"), c.Dados(8), QStringLiteral("total"), 180, 82, 170, 9);
  ordensValor->Alignment = Alinhamento::Direita;
  ordensValor->DisplayMask = QStringLiteral("#,##0.00");
  for (const auto& [nome, texto, x] :
       {std::tuple{"AssOperador", "Ass. Operador", 0.0}, std::tuple{"Visto1", "Visto 1", 250.0},
        std::tuple{"Visto2", "Visto 2", 500.0}}) {
    // Line at 126 and caption at 130 keep the signatures below the last row of boxes, whose values
    // start at 82, and inside the band's height of 150.
    auto* d = poe(new TRLDraw(res, QString::fromLatin1(nome) + QStringLiteral("Linha"), dkLine), x, 126, 210, 1);
    Q_UNUSED(d);
    rotulo(res, QString::fromLatin1(nome), QString::fromUtf8(texto), x, 130, 210, 7)->Alignment = Alinhamento::Centro;
  }
  return r;
}

}  // namespace

void RegistraModeloRelatorioCaixa() {
  static bool feito = false;
  if (feito) return;
  feito = true;
  // Only the builder is handed over. It needs a run's context, so no band is created and no
  // variable is read at this point.
  RegistraModeloRelatorio(ModeloRelatorioCaixa(), fechamentoCaixa);
}
