/*
 * Builds a note report once in the constructor and then adapts it per run. The header and item
 * bands come from the shared notaa4 helpers, and this code adds a picture to the item band and a
 * summary band at the foot. The labels are then looked up by name and kept as plain pointers,
 * which the caller fills with text. Monta has to run after that filling, because it reads two of
 * the captions to decide what to rewrite or hide. While the items print, the picture path comes
 * from the CaminhoFoto callback, asked again before each row.
 */
#include "reports/EstSai06.h"

#include <QFileInfo>

#include "db/KvConnect.h"
#include "reports/EstSai02.h"
#include "reports/LayoutRelatorio.h"

using namespace prgen;

TNotaSimplesA4Foto::TNotaSimplesA4Foto(TZConnection* Rede) {
  for (TZQuery* q : {&ImpTmp, &Venda, &Fornec}) q->SetConnection(Rede);
  PrNotaSimplesA4Foto = std::make_unique<TRLReport>(QStringLiteral("PrNotaSimplesA4Foto"));
  TRLReport* r = PrNotaSimplesA4Foto.get();
  r->PageSetup.PaperSize = fpCustom;
  r->Font = fonte(8);
  r->DataSource = &DsImpTmp;
  r->Title = QStringLiteral("Nota Simples A4 com Imagem");
  Cabecalho = notaa4::Cabecalho(r, &DsVenda, &DsFornec);
  A4Band = notaa4::Itens(r);
  // Makes room for the photo, which starts at 1 and is 60 high, so it ends at 61 within the 64.
  A4Band->Height = 64;
  auto* c = static_cast<TRLContainer*>(r);
  // The photo takes the discount and surcharge columns.
  for (const char* n : {"LbDesconto", "LbAcrescimo"}) ache<TRLLabel>(c, n)->Visible = false;
  for (const char* n : {"QrDesconto", "QrAcrescimo"}) ache<TRLDBText>(c, n)->Visible = false;
  rotulo(Cabecalho, QStringLiteral("LbFoto"), QStringLiteral("Foto"), 590, 176, 60, 7, true);
  FotoProduto = poe(new TRLImage(A4Band, QStringLiteral("FotoProduto")), 588, 1, 66, 60);
  FotoProduto->Stretch = FotoProduto->Proportional = FotoProduto->Center = true;
  // The init capture copies the handler already on the band before the assignment replaces it, so
  // the earlier handler still runs first and the photo step follows. Assigning without this
  // chaining would drop whatever that handler does for the row.
  A4Band->BeforePrint = [this, anterior = A4Band->BeforePrint](TRLBand* b, bool& p) {
    if (anterior) anterior(b, p);
    A4BandBeforePrint(b, p);
  };

  Rodape = new TRLBand(r, btSummary, QStringLiteral("Rodape"));
  Rodape->Height = 110;
  rotulos(Rodape, {{"QrItens", "Qtde Itens", 4, 6, 60},
                   {"QtdeItens", "0", 4, 20, 60, 10, true},
                   {"QrAceiteCliente", "Aceite do Cliente:", 120, 34, 100},
                   {"LbTotalNota", "Total  da Nota R$ :", 470, 6, 150},
                   {"Soma", "", 622, 6, 94},
                   {"LbOutrosDescontos", "Outros Desc. R$ :", 470, 20, 150},
                   {"Desconto", "", 622, 20, 94},
                   {"LbTotIpi", "Total de Ipi R$:", 470, 34, 150},
                   {"Ipi", "", 622, 34, 94},
                   {"LbTotalPagar", "Total  a Pagar R$ :", 470, 48, 150, 8, true},
                   {"Liquido", "", 622, 48, 94, 8, true}});
  QrMemo1 = poe(new TRLMemo(Rodape, QStringLiteral("QrMemo1")), 4, 70, 700, 14);
  QrMemo1->AutoSize = QrMemo1->WordWrap = true;
  for (const char* n : {"LbTotalNota", "Soma", "LbOutrosDescontos", "Desconto", "LbTotIpi", "Ipi", "LbTotalPagar",
                        "Liquido"})
    ache<TRLLabel>(Rodape, n)->Alignment = kv::rel::Alinhamento::Direita;

  // The lookups go by control name and so must come after the header, item and summary bands
  // exist. Renaming a control in the tables above means changing its name here too.
  Imagem = ache<TRLImage>(c, "Imagem");
  EmpresaVenda = ache<TRLLabel>(c, "EmpresaVenda");
  QrDados = ache<TRLLabel>(c, "QrDados");
  QrMensagem = ache<TRLLabel>(c, "QrMensagem");
  QrTipoNota = ache<TRLLabel>(c, "QrTipoNota");
  QrApelido = ache<TRLLabel>(c, "QrApelido");
  DataVenda = ache<TRLLabel>(c, "DataVenda");
  CpfCnpj = ache<TRLLabel>(c, "CpfCnpj");
  Endereco = ache<TRLLabel>(c, "Endereco");
  QtdeItens = ache<TRLLabel>(Rodape, "QtdeItens");
  LbTotalNota = ache<TRLLabel>(Rodape, "LbTotalNota");
  Soma = ache<TRLLabel>(Rodape, "Soma");
  LbOutrosDescontos = ache<TRLLabel>(Rodape, "LbOutrosDescontos");
  Desconto = ache<TRLLabel>(Rodape, "Desconto");
  LbTotIpi = ache<TRLLabel>(Rodape, "LbTotIpi");
  Ipi = ache<TRLLabel>(Rodape, "Ipi");
  LbTotalPagar = ache<TRLLabel>(Rodape, "LbTotalPagar");
  Liquido = ache<TRLLabel>(Rodape, "Liquido");
}

TNotaSimplesA4Foto::~TNotaSimplesA4Foto() = default;

void TNotaSimplesA4Foto::FormClose() {
  for (TZQuery* q : {&ImpTmp, &Venda, &Fornec}) q->Close();
}

void TNotaSimplesA4Foto::A4BandBeforePrint(TRLBand*, bool&) {
  // Calling an empty std::function throws, so a form without the callback is treated as having no
  // picture path.
  const QString caminho = CaminhoFoto ? CaminhoFoto() : QString();
  // A picture that cannot be loaded prints none (never the previous item's).
  QImage foto;
  if (!caminho.isEmpty() && QFileInfo::exists(caminho)) foto.load(caminho);
  // The picture is assigned even when it is null, which clears the one left from the row before;
  // visibility is set again for each row, so a later item with a photo shows up again.
  FotoProduto->Picture = foto;
  FotoProduto->Visible = !foto.isNull();
}

void TNotaSimplesA4Foto::Monta(const QString& Simbolo) {
  auto* c = static_cast<TRLContainer*>(PrNotaSimplesA4Foto.get());
  ache<TRLLabel>(c, "LbPrecoVenda")->Caption = QStringLiteral("Preço ") + Simbolo;
  ache<TRLLabel>(c, "LbPagar")->Caption = QStringLiteral("Pagar ") + Simbolo;
  // A caption already set to the surcharge wording is kept, since the amount beside it is then not
  // a discount. Otherwise the currency is inserted: with "R$" the caption becomes "Outros
  // Desc.R$:".
  if (LbOutrosDescontos->Caption != u"Acréscimo:")
    LbOutrosDescontos->Caption = QStringLiteral("Outros Desc.") + Simbolo + QLatin1Char(':');
  LbTotIpi->Caption = QStringLiteral("Total de Ipi ") + Simbolo + QLatin1Char(':');
  // The test is on the formatted text and not on a number, so Ipi must be filled first, with two
  // decimals and a comma. Title and value are hidden together.
  if (Ipi->Caption.isEmpty() || Ipi->Caption == u"0,00") Ipi->Visible = LbTotIpi->Visible = false;
}
