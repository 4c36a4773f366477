/*
 * Builds a printed form in code and fills it for one job. The constructor lays out a header band,
 * a detail band repeated for each row of DetTmp, and a closing summary band, keeping pointers only
 * to the header parts that change. ImprimeFormularioMontagem then creates the form, sets those
 * captions, opens the query and hands form and report to the preview. The form lives on the heap
 * and is released through its own close event, so the order is build, fill, open, preview, close.
 */
#include "reports/gui/EstEntregaImpMontagem.h"

#include "app/core/FrmVariaveis.h"
#include "reports/LayoutRelatorio.h"
#include "reports/gui/PreImpNw.h"
#include "stock/EstEntregaRegras.h"
#include "stock/gui/EstEntrega.h"

using namespace prgen;
using kv::rel::Alinhamento;

namespace {

// Names are plain ASCII and go through Latin-1, while the printed texts carry accents ("Página")
// and must go through UTF-8, or they would come out garbled.
TRLLabel* textoMontagem(TRLContainer* b, const char* nome, const char* texto, double x, double y, double w,
                        double tamanho = 8, bool negrito = false) {
  return rotulo(b, QString::fromLatin1(nome), QString::fromUtf8(texto), x, y, w, tamanho, negrito);
}

}  // namespace

// The connection goes straight to DetTmp, and the report reads through DsDetTmp, so the layout can
// be built before any SQL is set or opened.
TImpMontagem::TImpMontagem(TZConnection* Conexao) : TForm(nullptr, QStringLiteral("ImpMontagem")), DetTmp(Conexao) {
  SetCaption(QStringLiteral("ImpMontagem"));
  PrNotaMontagem = std::make_unique<TRLReport>(QStringLiteral("PrNotaMontagem"));
  TRLReport* r = PrNotaMontagem.get();
  r->Font = fonte(8);
  r->Title = QStringLiteral("Controle de Montagem");
  r->DataSource = &DsDetTmp;
  // Right-hand positions are measured back from the usable width, so the layout follows the paper.
  // The titles start at 120 and are w - 300 wide, ending at w - 180, which leaves 10 units before
  // the page, date and company block at w - 170.
  const double w = r->LarguraUtil();

  auto* cab = new TRLBand(r, btHeader, QStringLiteral("Cabecalho"));
  cab->Height = 178;
  Imagem = poe(new TRLImage(cab, QStringLiteral("Imagem")), 0, 0, 110, 60);
  Imagem->Stretch = Imagem->Center = Imagem->Proportional = true;
  auto* t1 = textoMontagem(cab, "LbTitulo1", "Controle de ", 120, 4, w - 300, 14, true);
  auto* t2 = textoMontagem(cab, "LbTitulo2", "Montagem", 120, 24, w - 300, 14, true);
  // Both titles share one box width and are centred in it, so they read as one heading. At height
  // 20 the first runs from 4 to 24, exactly where the second starts.
  for (TRLLabel* l : {t1, t2}) {
    l->Alignment = Alinhamento::Centro;
    l->Height = 20;
  }
  textoMontagem(cab, "LbPagina", "Página:", w - 170, 4, 50);
  auto* pagina = poe(new TRLSystemInfo(cab, QStringLiteral("Pagina"), itPageNumber), w - 118, 4, 24, 12);
  textoMontagem(cab, "LbBarra", "/", w - 94, 4, 8);
  auto* paginas = poe(new TRLSystemInfo(cab, QStringLiteral("Paginas"), itLastPageNumber), w - 84, 4, 40, 12);
  textoMontagem(cab, "LbEmissao", "Emissão:", w - 170, 18, 50);
  auto* emissao = poe(new TRLSystemInfo(cab, QStringLiteral("Emissao"), itDate), w - 118, 18, 118, 12);
  for (TRLCustomText* e : {static_cast<TRLCustomText*>(pagina), static_cast<TRLCustomText*>(paginas),
                           static_cast<TRLCustomText*>(emissao)})
    e->SetFont(fonte(8));
  textoMontagem(cab, "LbEmpresa", "Empresa:", w - 170, 32, 50);
  QrEmpresa = textoMontagem(cab, "QrEmpresa", "", w - 118, 32, 118);
  textoMontagem(cab, "LbNumero", "Número:", w - 170, 46, 50);
  QrNumero = textoMontagem(cab, "QrNumero", "", w - 118, 46, 118, 8, true);
  linha(cab, QStringLiteral("Linha1"), 64);
  // Two columns of caption and value: the left values start at 80 and, where a right-hand caption
  // shares the line, stop 4 units before xd. Widths are derived from xd and xdv, so moving a
  // column means changing only these constants.
  const double xv = 80, xd = w / 2 + 10, xdv = xd + 96;
  textoMontagem(cab, "LbNome", "Nome:", 0, 70, 76, 8, true);
  QrFantasia = textoMontagem(cab, "QrFantasia", "", xv, 70, w - xv);
  textoMontagem(cab, "LbEndereco", "Endereço:", 0, 86, 76, 8, true);
  QrEndereco = textoMontagem(cab, "QrEndereco", "", xv, 86, w - xv);
  textoMontagem(cab, "LbBairro", "Bairro:", 0, 102, 76, 8, true);
  QrBairro = textoMontagem(cab, "QrBairro", "", xv, 102, xd - xv - 4);
  textoMontagem(cab, "LbCep", "CEP:", xd, 102, 92, 8, true);
  QrCep = textoMontagem(cab, "QrCep", "", xdv, 102, w - xdv);
  textoMontagem(cab, "LbTelefones", "Telefones:", 0, 118, 76, 8, true);
  QrTelefone = textoMontagem(cab, "QrTelefone", "", xv, 118, w - xv);
  textoMontagem(cab, "LbReferencia", "Referência:", 0, 134, 76, 8, true);
  QrReferencia = textoMontagem(cab, "QrReferencia", "", xv, 134, w - xv);
  textoMontagem(cab, "LbMontador", "Montador:", 0, 150, 76, 8, true);
  QrMontador = textoMontagem(cab, "QrMontador", "", xv, 150, xd - xv - 4);
  textoMontagem(cab, "LbDataMontagem", "Data montagem:", xd, 150, 92, 8, true);
  QrData = textoMontagem(cab, "QrData", "", xdv, 150, w - xdv);
  // The column titles over the items.
  const double xq = w - 310, xp = w - 240, xdc = w - 160, xt = w - 80;
  textoMontagem(cab, "LbDescricao", "Descrição do Produto", 0, 166, xq - 4, 8, true);
  // Titles are right-aligned in boxes of 76 at the same x as the detail fields below, so each
  // heading ends where its figures end. Change a position or width in both loops together.
  for (const auto& [nome, texto, x] : {std::tuple{"LbQtde", "Qtde", xq}, std::tuple{"LbProduto", "R$ produto", xp},
                                       std::tuple{"LbDesc", "R$ desc", xdc}, std::tuple{"LbTotal", "R$ Total", xt}}) {
    auto* l = textoMontagem(cab, nome, texto, x, 166, 76, 8, true);
    l->Alignment = Alinhamento::Direita;
  }

  auto* det = new TRLBand(r, btDetail, QStringLiteral("Detalhe"));
  det->Height = 16;
  // The description wraps and grows in height, so a long product text takes more lines instead of
  // running into the quantity; its width stops 4 units before that column.
  auto* memo = poe(new TRLDBMemo(det, QStringLiteral("DETALHADA")), 0, 2, xq - 4, 12);
  memo->DataField = QStringLiteral("DETALHADA");
  memo->AutoSize = memo->WordWrap = true;
  memo->SetFont(fonte(8));
  // Field names here must match the columns selected in ImprimeFormularioMontagem. The quantity
  // mask shows decimals only when there are some, so 2 prints without any and 1.5 keeps one digit,
  // while the money masks print two in every case.
  for (const auto& [campoNome, x, mascara] :
       {std::tuple{"QTDE", xq, "#,##0.###"}, std::tuple{"precovenda", xp, "#,##0.00"},
        std::tuple{"vldesconto", xdc, "#,##0.00"}, std::tuple{"total", xt, "#,##0.00"}}) {
    auto* c = campo(det, QString::fromLatin1(campoNome), &DsDetTmp, QString::fromLatin1(campoNome), x, 2, 76, 8);
    c->DisplayMask = QString::fromLatin1(mascara);
    c->Alignment = Alinhamento::Direita;
  }

  auto* rod = new TRLBand(r, btSummary, QStringLiteral("Rodape"));
  rod->Height = 150;
  linha(rod, QStringLiteral("Linha2"), 4);
  textoMontagem(rod, "LbDeclaracao", "Declaração de montagem", 0, 10, w, 10, true);
  auto* texto = poe(new TRLMemo(rod, QStringLiteral("MemoDeclaracao")), 0, 28, w, 40);
  texto->Lines = {QStringLiteral(
      "Declaro para os devidos fins que a mercadoria acima foi montada e está em perfeito estado, inclusive vidro(s) e "
      "ou granito(s). Sendo que depois de montado será responsável por quaisquer danos na mercadoria, não tendo mais a "
      "reclamar ou reinvidicar da loja.")};
  texto->WordWrap = true;
  texto->SetFont(fonte(8));
  textoMontagem(rod, "LbObs", "Obs:", 0, 76, 40, 8, true);
  textoMontagem(rod, "LbAceite", "Aceite do Cliente:", 0, 116, 100, 8, true);
  // The signature line starts at 100, where its caption's box ends, and stops at w / 2 - 20,
  // leaving 30 units before the date caption.
  poe(new TRLDraw(rod, QStringLiteral("LinhaAceite"), dkLine), 100, 128, w / 2 - 120, 1);
  textoMontagem(rod, "LbDataAceite", "Data:____________________", w / 2 + 10, 116, w / 2 - 10);

  DetTmp.SetName(QStringLiteral("DetTmp"));
  OnClose = [this](QObject* s, TCloseAction& a) { FormClose(s, a); };
  new TPreImprimeNovo();
}

TImpMontagem::~TImpMontagem() {
  // The report dies with this form, so the shared pointer must not go on pointing at it. The
  // comparison leaves the pointer alone when another report has become the current one.
  if (RelatorioAtual == PrNotaMontagem.get()) RelatorioAtual = nullptr;
}

void TImpMontagem::FormClose(QObject*, TCloseAction& Action) {
  DetTmp.Close();
  // caFree makes closing delete the form, which is how the object created in
  // ImprimeFormularioMontagem is released; nothing may use it after that.
  Action = caFree;
}

void ImprimeFormularioMontagem(const entrega::FormularioMontagem& F, QWidget* Foco) {
  auto* f = new TImpMontagem(F.Tmp);
  // Without the global settings object the form still prints, just with no logo.
  if (Variaveis) f->Imagem->Picture = Variaveis->LogoEmpresa.Picture();
  // A table name cannot be a bound parameter, so it is joined into the text and must come from the
  // program itself. The order by codigo fixes the sequence of the printed lines.
  f->DetTmp.SQL.SetText(QStringLiteral("select codigo,detalhada,qtde,precovenda,vldesconto,total from ") + F.Tabela +
                        QStringLiteral(" order by codigo"));
  f->DetTmp.Open();
  f->QrFantasia->Caption = F.Fantasia;
  f->QrTelefone->Caption = F.Telefone;
  f->QrEndereco->Caption = F.Endereco;
  f->QrBairro->Caption = F.Bairro;
  f->QrCep->Caption = F.Cep;
  f->QrReferencia->Caption = F.Referencia;
  f->QrEmpresa->Caption = F.Empresa;
  f->QrNumero->Caption = F.Numero;
  f->QrMontador->Caption = F.Montador;
  // The date is written out as day, month and year whatever the system locale, so 5 March 2024
  // prints as 05/03/2024.
  f->QrData->Caption = F.Data.toString(QStringLiteral("dd/MM/yyyy"));
  // Set before the preview starts, since the focus target has to be known by the time the report
  // ends.
  FocoAposRelatorio = Foco;
  ExecutaRelatorioFortes(f, f->PrNotaMontagem.get(), {}, {}, {}, {}, QStringLiteral("N"), true, QStringLiteral("V"), 1);
}

// Registers the function by pointer, so its parameters must stay as the delivery rules declare
// them.
void InstalaFormularioMontagem() { DefineImpressaoMontagem(ImprimeFormularioMontagem); }
