/*
 * Lays out a sale's note for half a landscape page: customer and sale data in the header, one line
 * per sold item, totals and signature in the footer. The constructor creates the bands, then looks
 * up by name the labels that are filled from code and keeps pointers to them. It prepares the
 * three queries but does not open them, so they must be opened before printing; Fecha closes them
 * afterwards. Two print events, tied to this object, finish what depends on the settings or on the
 * footer's height.
 */
#include "reports/Nota01.h"

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/FrmVariaveis_Recibos.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "reports/LayoutRelatorio.h"
#include "reports/PrGenRegras.h"

using namespace prgen;

namespace {
constexpr double Largura = 516;  // the note's width: an A5 sheet on the left half of the page
}

TNSimplesA5::TNSimplesA5(const SessaoCaixa& Sessao) {
  // Only the connection and a general select are set here. The selects carry no filter, so opened
  // as they stand they would bring whole tables.
  for (TZQuery* q : {&ClienteX, &VendaX, &VendaDetX}) q->SetConnection(Sessao.Rede);
  ClienteX.SQL.SetText(QStringLiteral("select * from cliente order by fantasia"));
  VendaX.SQL.SetText(QStringLiteral("select * from transito"));
  VendaDetX.SQL.SetText(QStringLiteral("select * from vendadet"));

  NSimplesA5 = std::make_unique<TRLReport>(QStringLiteral("NSimplesA5"));
  TRLReport* r = NSimplesA5.get();
  r->PageSetup.Orientation = poLandscape;
  r->Font = fonte(7);
  r->DataSource = &DsVendaDetX;
  r->Title = QStringLiteral("Nota A5");

  // The band's 191 just holds the column titles at 174 and the rule at 188. The titles' left
  // positions (2, 60, 262, 320, 362, 404, 446) are repeated by the detail's fields, so a column is
  // moved in both places.
  Cabecalho = new TRLBand(r, btHeader, QStringLiteral("Cabecalho"));
  Cabecalho->Height = 191;
  Imagem = poe(new TRLImage(Cabecalho, QStringLiteral("Imagem")), 2, 2, 91, 65);
  Imagem->Stretch = Imagem->Proportional = true;
  rotulos(Cabecalho, {{"EmpresaVenda", "", 98, 4, 300, 12, true},
                      {"QrDados", "", 98, 26, 300},
                      {"QrMensagem", "", 98, 40, 300},
                      {"QrTipoNota", "", 404, 8, 108, 9, true},
                      {"LbDoc", "Doc.:", 2, 72, 30},
                      {"LnNf", "N.F.:", 180, 72, 28},
                      {"QrNF", "", 210, 72, 80},
                      {"LbData", "Data:", 296, 72, 28},
                      {"DataVenda", "", 326, 72, 70},
                      {"LbPagina", "Página:", 404, 72, 40},
                      {"LbEmissao", "Emissão:", 2, 86, 44},
                      {"QrEmissao", "", 48, 86, 130},
                      {"LbNome", "Nome:", 2, 104, 32},
                      {"LbCpfCnpj", "CPF/CNPJ:", 330, 104, 52},
                      {"CpfCnpj", "", 384, 104, 130},
                      {"LbEndereco", "Endereço:", 2, 118, 50},
                      {"LbReferencia", "Referência:", 2, 132, 56},
                      {"LbTelefones", "Telefones:", 2, 146, 52},
                      {"LbCodigo", "Código", 2, 174, 56},
                      {"LbDescricao", "Descrição", 60, 174, 200},
                      {"LbPreco", "Preço R$", 262, 174, 56},
                      {"LbQtde", "Qtde", 320, 174, 40},
                      {"LbDesconto", "% Desc.", 362, 174, 40},
                      {"LbAcrescimo", "% Acrés", 404, 174, 40},
                      {"LbPagar", "Pagar R$", 446, 174, 66}});
  poe(new TRLDraw(Cabecalho, QStringLiteral("Sh1"), dkRectangle), 400, 4, 114, 22);
  campos(Cabecalho, &DsVendaX, {{"QrNumero", "numero", 34, 72, 140, 7, true}});
  auto* pagina = poe(new TRLSystemInfo(Cabecalho, QStringLiteral("QrPagina"), itPageNumber), 446, 72, 66, 12);
  pagina->SetFont(fonte(7));
  campos(Cabecalho, &DsClienteX,
         {{"QrNome", "nome", 36, 104, 290},
          {"QrEndereco", "endereco", 54, 118, 200},
          {"QrBairro", "bairro", 256, 118, 120},
          {"QrCidade", "cidade", 378, 118, 136},
          {"QrReferencia", "referencia", 60, 132, 454},
          {"QrFoneComercial", "fonecomercial", 56, 146, 110},
          {"QrFoneResidencial", "foneresidencial", 176, 146, 110}});
  rotulo(Cabecalho, QStringLiteral("LbBarraFone"), QStringLiteral("/"), 168, 146, 6);
  Linha1 = poe(new TRLDraw(Cabecalho, QStringLiteral("Linha1"), dkLine), 0, 100, Largura, 1);
  poe(new TRLDraw(Cabecalho, QStringLiteral("Linha2"), dkLine), 0, 170, Largura, 1);
  poe(new TRLDraw(Cabecalho, QStringLiteral("Linha3"), dkLine), 0, 188, Largura, 1);
  // This memo lies over the customer's lines, from 103 to 159, with a white ground to cover them.
  // It starts hidden; once shown, it takes the place of the name, address and telephones.
  QrCpf = poe(new TRLMemo(Cabecalho, QStringLiteral("QrCpf")), 0, 103, Largura, 56);
  QrCpf->SetFont(fonte(8, true));
  QrCpf->Color = clWhite;
  QrCpf->Visible = false;

  Detalhe = new TRLBand(r, btDetail, QStringLiteral("Detalhe"));
  Detalhe->Height = 12;
  // No source is passed, unlike in the header and footer; the report's own is the sold items.
  campos(Detalhe, nullptr,
         {{"QrCodigo", "codigo", 2, 0, 56},
          {"QrPrecoVenda", "precovenda", 262, 0, 56},
          {"QrQtde", "qtde", 320, 0, 40},
          {"QrDesconto", "desconto", 362, 0, 40},
          {"QrAcrescimo", "acrescimo", 404, 0, 40},
          {"QrTotal", "total", 446, 0, 66}});
  // The only item column that wraps: a long description runs on to further lines within its 200
  // instead of being cut.
  QrDescricao = poe(new TRLDBMemo(Detalhe, QStringLiteral("QrDescricao")), 60, 0, 200, 12);
  QrDescricao->DataField = QStringLiteral("Detalhada");
  QrDescricao->AutoSize = QrDescricao->WordWrap = true;
  QrDescricao->SetFont(fonte(7));

  Rodape = new TRLBand(r, btFooter, QStringLiteral("Rodape"));
  Rodape->Height = 162;
  // The blank captions are filled later. QrAutomacao and QrSite, like the picture below, stand at
  // 0 only until the footer's print event places them.
  rotulos(Rodape, {{"LbVisto", "Visto __________________________", 2, 6, 200},
                   {"LbDataVisto", "Data ______/_____/_____", 2, 22, 200},
                   {"LbVendedor", "Vendedor:", 2, 38, 60},
                   {"LbTotSoma", "Total  da Nota R$ :", 280, 6, 150},
                   {"TotSoma", "", 432, 6, 80},
                   {"LbTotDesconto", "Outros Descontos R$ :", 280, 20, 150},
                   {"TotDesconto", "", 432, 20, 80},
                   {"LbLiquido", "Total  a Pagar R$ :", 280, 34, 150, 7, true},
                   {"Liquido", "", 432, 34, 80, 7, true},
                   {"QrAutomacao", "Automação Empresarial", 40, 0, 200, 6},
                   {"QrSite", "", 40, 0, 200, 6}});
  campos(Rodape, &DsVendaX, {{"QrVendedor", "vendedor", 64, 38, 200}});
  QRMemo1 = poe(new TRLMemo(Rodape, QStringLiteral("QRMemo1")), 2, 54, Largura - 4, 40);
  QRMemo1->SetFont(fonte(7));
  QrVeravovo = poe(new TRLImage(Rodape, QStringLiteral("QrVeravovo")), 2, 0, 34, 16);
  QrVeravovo->Stretch = QrVeravovo->Proportional = true;
  QrVeravovo->Picture = Sessao.Aparencia.LogoSistema;

  // The names must match those in the tables above letter for letter, for the pointers found are
  // used without a check. A label renamed there has to be renamed here.
  auto* c = static_cast<TRLContainer*>(r);
  EmpresaVenda = ache<TRLLabel>(c, "EmpresaVenda");
  QrDados = ache<TRLLabel>(c, "QrDados");
  QrMensagem = ache<TRLLabel>(c, "QrMensagem");
  QrTipoNota = ache<TRLLabel>(c, "QrTipoNota");
  LnNf = ache<TRLLabel>(c, "LnNf");
  QrNF = ache<TRLLabel>(c, "QrNF");
  DataVenda = ache<TRLLabel>(c, "DataVenda");
  CpfCnpj = ache<TRLLabel>(c, "CpfCnpj");
  QrEmissao = ache<TRLLabel>(c, "QrEmissao");
  LbVendedor = ache<TRLLabel>(c, "LbVendedor");
  TotSoma = ache<TRLLabel>(c, "TotSoma");
  TotDesconto = ache<TRLLabel>(c, "TotDesconto");
  Liquido = ache<TRLLabel>(c, "Liquido");
  QrAutomacao = ache<TRLLabel>(c, "QrAutomacao");
  QrSite = ache<TRLLabel>(c, "QrSite");
  QrTipoNota->Alignment = kv::rel::Alinhamento::Centro;
  for (TRLLabel* l : {TotSoma, TotDesconto, Liquido}) l->Alignment = kv::rel::Alinhamento::Direita;
  // QrQtde is aligned with the amounts but gets no mask below, so its decimals are not forced to a
  // fixed number.
  for (const char* n : {"QrPrecoVenda", "QrQtde", "QrDesconto", "QrAcrescimo", "QrTotal"})
    ache<TRLDBText>(c, n)->Alignment = kv::rel::Alinhamento::Direita;
  ache<TRLDBText>(c, "QrPrecoVenda")->DisplayMask = ache<TRLDBText>(c, "QrTotal")->DisplayMask =
      QStringLiteral("#,##0.00");
  ache<TRLDBText>(c, "QrDesconto")->DisplayMask = ache<TRLDBText>(c, "QrAcrescimo")->DisplayMask =
      QStringLiteral("0.00");
  QrSite->Caption = SitePrograma();
  // The server's time is taken when the object is built, not when it prints: two printings from
  // one object show the same time unless the caption is set again.
  QrEmissao->Caption = AgoraServidor().DataHoraTexto;

  // Both events hold this object's address, so it has to stay alive and in place while its report
  // can still print.
  r->BeforePrint = [this](TRLReport* s, bool& p) { NSimplesA5BeforePrint(s, p); };
  // The maker's credit sits at the foot of the footer, whatever height the caller gave it.
  Rodape->BeforePrint = [this](TRLBand* b, bool&) {
    QrVeravovo->Top = b->Height - 18;
    QrAutomacao->Top = b->Height - 18;
    QrSite->Top = b->Height - 10;
  };
}

TNSimplesA5::~TNSimplesA5() = default;

void TNSimplesA5::NSimplesA5BeforePrint(TRLReport*, bool&) {
  // Set at each printing, so the seller's title in force at that moment replaces the caption given
  // in the constructor. The logo likewise returns to 91 by 65, whatever size it was given before.
  LbVendedor->Caption = titulovendedor + QLatin1Char(':');
  Imagem->Height = 65;
  Imagem->Width = 91;
}

// The statements and connection stay set, so the same object can open its queries again for
// another note.
void TNSimplesA5::Fecha() {
  for (TZQuery* q : {&ClienteX, &VendaX, &VendaDetX}) q->Close();
}
