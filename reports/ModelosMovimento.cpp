/*
 * Builds the movement screen's printed templates and enters them in the template registry.
 * RegistraModelosMovimento ties each file name to a function that makes a fresh report from a
 * ContextoModelo, whose numbered data sources supply the rows. The A4 notes share one builder,
 * notaFast, which adds the header, the items, the totals and the instalments in that order and
 * varies them by FormaFast. Texts that mix words and columns go through compostoMov, which fills
 * its marks at print time from the row its source then stands on, so building a report reads no
 * rows.
 */
#include "reports/ModelosMovimento.h"

#include <QLocale>

#include "platform/KvSysUtils.h"
#include "platform/KvBanco.h"
#include "reports/DbFastReport.h"
#include "reports/LayoutRelatorio.h"
#include "reports/ModelosRelatorio.h"

using namespace prgen;
using kv::rel::Alinhamento;

namespace {

// A text of the current row composed from its columns: "{coluna}" is replaced
// by the column's text (dates as dd/mm/yyyy, amounts with two places).
TRLDBText* compostoMov(TRLContainer* pai, const QString& nome, TDataSource* ds, const QString& molde, double x,
                       double y, double w, double tamanho = 9, bool negrito = false) {
  // No field of its own: the text is composed before it prints.
  auto* t = campo(pai, nome, ds, QString(), x, y, w, tamanho, negrito);
  // The lambda copies the source pointer and the mould, so the source must outlive the report.
  // Marks have to be written in lower case: the column name is lowered before the search and the
  // search respects case. A mark that matches no column of this source is printed as it stands.
  t->BeforePrint = [ds, molde](TRLCustomText*, QString& texto, bool&) {
    texto = molde;
    if (!TemLinhas(ds)) return;
    TDataSet* d = ds->DataSet();
    for (int i = 0; i < d->FieldCount(); ++i) {
      const TField* f = d->Fields(i);
      const QString marca = u'{' + f->FieldName().toLower() + u'}';
      if (!texto.contains(marca)) continue;
      QString v = f->AsString();
      // A null date becomes an empty text here, since converting it would print a date nobody
      // entered.
      if (f->DataType() == ftDate || f->DataType() == ftDateTime)
        v = f->IsNull() ? QString() : DateToQDate(f->AsDateTime()).toString(QStringLiteral("dd/MM/yyyy"));
      else if (f->DataType() == ftFloat || f->DataType() == ftCurrency || f->DataType() == ftBCD)
        v = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(f->AsFloat(), 'f', 2);
      // Each occurrence of the mark is replaced, so a mould may repeat a column. A float column
      // valorreal holding 1234.5 turns "R$ {valorreal}" into "R$ 1.234,50"; integer and text
      // columns go in just as AsString gives them.
      texto.replace(marca, v);
    }
  };
  return t;
}

// One note per row of Frx01, three to an A4 page.
std::unique_ptr<TRLReport> notaPromissoria(const ContextoModelo& c) {
  auto r = std::make_unique<TRLReport>(QStringLiteral("RelGenNotaPromissoria"));
  r->Margins = {10, 10, 10, 10};
  r->Font = fonte(9);
  r->Title = QStringLiteral("Nota Promissória");
  TDataSource* ds = c.Dados(1);
  r->DataSource = ds;
  const double w = r->LarguraUtil();
  // The band is 340 high and the frame 330, which leaves a gap of 10 between notes; three notes
  // take 1020. AutoExpand is off to hold that height, so new lines must fit inside the frame.
  auto* b = new TRLBand(r.get(), btDetail, QStringLiteral("NotaPromissoria"));
  b->Height = 340;
  b->AutoExpand = false;
  poe(new TRLDraw(b, QStringLiteral("Moldura"), dkRectangle), 0, 0, w, 330);
  auto* titulo = rotulo(b, QStringLiteral("Titulo"), QStringLiteral("NOTA PROMISSÓRIA"), 8, 8, 300, 16, true);
  titulo->Height = 22;
  compostoMov(b, QStringLiteral("Numero"), ds, QStringLiteral("Nº {documento}"), 330, 10, 200, 10, true);
  // The width w - 548 from 540 puts the right edge at w - 8, the same inset the left texts have
  // from the frame.
  compostoMov(b, QStringLiteral("Valor"), ds, QStringLiteral("R$ {valorreal}"), 540, 10, w - 548, 12, true)->Alignment =
      Alinhamento::Direita;
  compostoMov(b, QStringLiteral("Vencimento"), ds,
              QStringLiteral("Vencimento: {diavencimento} de {mesvencimento} de {anovencimento}"), 330, 34, w - 338);
  // The only text of the note that wraps. Its box is fixed at 70 from 64, so it ends at 134, just
  // above the line at 140; longer wording needs the lines below moved down.
  auto* texto = compostoMov(
      b, QStringLiteral("Texto"), ds,
      QStringLiteral("Ao(s) {diavencimento} dia(s) do mês de {mesvencimento} de {anovencimento} pagarei por esta "
                     "única via de NOTA PROMISSÓRIA a {empresanome}, CNPJ/CPF {empresacpf}, ou à sua ordem, a quantia "
                     "de {valorextenso} em moeda corrente deste país."),
      8, 64, w - 16, 10);
  texto->Height = 70;
  texto->WordWrap = true;
  texto->AutoSize = false;
  compostoMov(b, QStringLiteral("Pagavel"), ds, QStringLiteral("Pagável em: {empresaendereco}"), 8, 140, w - 16);
  compostoMov(b, QStringLiteral("Emitente"), ds, QStringLiteral("Emitente: {emitentenome}"), 8, 170, w - 16, 9, true);
  compostoMov(b, QStringLiteral("EmitenteCpf"), ds, QStringLiteral("CPF/CNPJ: {emitentecpf}"), 8, 186, 300);
  compostoMov(b, QStringLiteral("EmitenteEndereco"), ds, QStringLiteral("Endereço: {emitenteendereco}"), 8, 202,
              w - 16);
  compostoMov(b, QStringLiteral("Emissao"), ds, QStringLiteral("Data da emissão: {datadocumento}"), 8, 230, 300);
  poe(new TRLDraw(b, QStringLiteral("Assinatura"), dkLine), w - 320, 290, 300, 1);
  rotulo(b, QStringLiteral("LbAssinatura"), QStringLiteral("Assinatura do Emitente"), w - 320, 294, 300, 8)
      ->Alignment = Alinhamento::Centro;
  return r;
}

// The header of the A4 template notes: the logo, the three headings, the
// document's number and date, the counterpart.
void cabecalhoNotaFast(TRLReport* r, const ContextoModelo& c, TDataSource* cab, TDataSource* parte, TDataSource* logo,
                       const QString& Titulo) {
  const double w = r->LarguraUtil();
  auto* b = new TRLBand(r, btHeader, QStringLiteral("Cabecalho"));
  b->Height = 150;
  auto* img = poe(new TRLDBImage(b, QStringLiteral("Logo")), 0, 0, 110, 56);
  img->DataSource = logo;
  img->DataField = QStringLiteral("logomarca");
  img->Stretch = img->Proportional = img->Center = true;
  // Each name serves twice, as the label's name and as the key of the run's variable. A variable
  // the run did not give leaves its heading blank. The tops are 2, 18 and 34, and only the first
  // is large and bold.
  const char* titulos[] = {"TituloPrincipal", "TituloSecundario", "TituloTerciario"};
  for (int i = 0; i < 3; ++i)
    rotulo(b, QString::fromLatin1(titulos[i]), c.Variavel(QString::fromLatin1(titulos[i])), 120, 2 + i * 16, 400,
           i == 0 ? 11 : 8, i == 0);
  auto* t = rotulo(b, QStringLiteral("TituloNota"), Titulo, 520, 2, w - 520, 11, true);
  t->Alignment = Alinhamento::Direita;
  compostoMov(b, QStringLiteral("Documento"), cab, QStringLiteral("Doc.: {numero}"), 520, 22, w - 520, 9, true)
      ->Alignment = Alinhamento::Direita;
  compostoMov(b, QStringLiteral("DataDocumento"), cab, QStringLiteral("Data: {data}"), 520, 38, w - 520)->Alignment =
      Alinhamento::Direita;
  linha(b, QStringLiteral("LinhaCabecalho"), 62);
  compostoMov(b, QStringLiteral("Contraparte"), parte, QStringLiteral("{fantasia}"), 0, 68, w, 10, true);
  compostoMov(b, QStringLiteral("RazaoSocial"), parte, QStringLiteral("R.Social: {nome}"), 0, 84, w);
  compostoMov(b, QStringLiteral("Documentos"), parte, QStringLiteral("CPF: {cpf}  CNPJ: {cgc}"), 0, 98, w);
  // Here {numero} is read from the counterpart's row and belongs to the address, while "Doc.:
  // {numero}" above reads the note's header row.
  compostoMov(b, QStringLiteral("EnderecoParte"), parte,
              QStringLiteral("Endereço: {endereco}, {numero} - {bairro} - {cidade}"), 0, 112, w);
  compostoMov(b, QStringLiteral("Atencao"), parte, QStringLiteral("Atenção de: {apelido}"), 0, 126, w);
  linha(b, QStringLiteral("LinhaParte"), 146);
}

// The items of a template note, one line each.
void itensNotaFast(TRLReport* r, TDataSource* itens, bool Foto) {
  TRLSubDetail* s = listagem(r, QStringLiteral("Itens"), itens, {20, 4, 8, 8}, [](TRLBand*) {},
           {{"ItemCodigo", "Código", "codigo", 0, 90},
            {"ItemDescricao", "Descrição", "descricao", 94, Foto ? 300.0 : 380.0},
            {"ItemQtde", "Qtde", "qtde", 478, 60, true, "#,##0.###"},
            {"ItemPreco", "Preço", "precovenda", 542, 80, true, "#,##0.00"},
            {"ItemTotal", "Total", "total", 626, 92, true, "#,##0.00"}});
  if (!Foto) return;
  // The photo note: the product's picture beside its description.
  auto* linhas = ache<TRLBand>(s, "ItensLinhas");
  if (!linhas) return;
  // The picture is 44 high from top 1, so the row must be at least 45; this height applies to
  // every item, with or without a picture.
  linhas->Height = 46;
  auto* foto = poe(new TRLDBImage(linhas, QStringLiteral("FotoProduto")), 398, 1, 76, 44);
  foto->DataSource = itens;
  foto->DataField = QStringLiteral("fotoproduto");
  foto->Stretch = foto->Proportional = foto->Center = true;
}

// What sets the A4 notes apart: Orcamento changes the title, Foto adds the picture to the items,
// Caixas adds the quantity total. ProdutoServico and Simples differ only in the slot their logo
// comes from.
enum class FormaFast { ProdutoServico, Orcamento, Foto, Simples, Caixas };

std::unique_ptr<TRLReport> notaFast(const ContextoModelo& c, FormaFast Forma) {
  const bool formaB = Forma == FormaFast::Simples || Forma == FormaFast::Caixas;
  auto r = std::make_unique<TRLReport>(QStringLiteral("NotaMovimentoFast"));
  r->Margins = {10, 10, 10, 10};
  r->Font = fonte(8);
  // Slots 1 to 4 mean the same in every form; only the logo moves, to 5 for Simples and Caixas and
  // 7 for the rest. A wrong form would therefore read the logo from another dataset.
  TDataSource *cab = c.Dados(1), *itens = c.Dados(2), *parte = c.Dados(3), *entradas = c.Dados(4),
              *logo = c.Dados(formaB ? 5 : 7);
  const char* titulo = Forma == FormaFast::Orcamento ? "ORÇAMENTO" : "NOTA SIMPLES";
  cabecalhoNotaFast(r.get(), c, cab, parte, logo, QString::fromUtf8(titulo));
  itensNotaFast(r.get(), itens, Forma == FormaFast::Foto);
  const double w = r->LarguraUtil();
  auto* fim = new TRLBand(r.get(), btSummary, QStringLiteral("Totais"));
  fim->Height = 60;
  linha(fim, QStringLiteral("LinhaTotais"), 2);
  compostoMov(fim, QStringLiteral("TotalNota"), cab, QStringLiteral("Total da Nota: {total}"), w - 300, 6, 300, 10, true)
      ->Alignment = Alinhamento::Direita;
  if (Forma == FormaFast::Caixas) {
    // The boxes: the items' quantities added up.
    auto* caixas = rotulo(fim, QStringLiteral("TotalCaixas"), QString(), 0, 6, 300, 9, true);
    // The sum is made when the label prints, over all rows of the items: quantities 2, 1.5 and 3
    // give "Total de caixas: 6,50". It moves the dataset's cursor, so the second First() puts it
    // back on the first row instead of leaving it at the end. With no rows or no "qtde" column the
    // total is 0,00.
    caixas->BeforePrint = [itens](TRLCustomText*, QString& t, bool&) {
      double q = 0;
      if (TemLinhas(itens)) {
        TDataSet* d = itens->DataSet();
        const TField* f = d->FindField(QStringLiteral("qtde"));
        d->First();
        for (; f && !d->Eof(); d->Next()) q += f->AsFloat();
        d->First();
      }
      t = QStringLiteral("Total de caixas: ") + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(q, 'f', 2);
    };
  }
  compostoMov(fim, QStringLiteral("Observacao"), cab, QStringLiteral("{observacao}"), 0, 24, w, 8)->WordWrap = true;
  listagem(
      r.get(), QStringLiteral("Parcelas"), entradas, {30, 16, 8, 8},
      [](TRLBand* h) { rotulo(h, QStringLiteral("ParcelasTitulo"), QStringLiteral("Parcelas"), 0, 2, 200, 9, true); },
      {{"ParcelaDocumento", "Documento", "documento", 0, 200},
       {"ParcelaForma", "Forma", "formapagamento", 204, 250},
       {"ParcelaVencimento", "Vencimento", "datavencimento", 458, 120},
       {"ParcelaValor", "Valor", "valorprevisto", 582, 136, true, "#,##0.00"}});
  return r;
}

// The product listing of the listed documents: a line per item, by date.
std::unique_ptr<TRLReport> listagemProdutos(const ContextoModelo& c) {
  // Nothing here sorts or groups: the lines come out in the order the dataset in slot 1 brings
  // them.
  auto r = std::make_unique<TRLReport>(QStringLiteral("ListagemProdutosMovimento"));
  TDataSource *linhas = c.Dados(1), *empresa = c.Dados(2);
  r->DataSource = linhas;
  const CabecalhoLista cab = cabecalhoLista(r.get());
  cab.Principal->Caption = c.Variavel(QStringLiteral("TituloPrincipal"));
  cab.Secundario->Caption = c.Variavel(QStringLiteral("TituloSecundario"));
  auto* logo = poe(new TRLDBImage(cab.Banda, QStringLiteral("Logo")), 0, 0, 100, 51);
  logo->DataSource = empresa;
  logo->DataField = QStringLiteral("logomarca");
  logo->Stretch = logo->Proportional = logo->Center = true;
  const double w = r->LarguraUtil();
  // One table drives both the heading and the row, so a title cannot drift from its column. The
  // last width is w - 660, which stretches the quantity to the right edge; direita also gives a
  // column the numeric mask, so it suits number columns only.
  const struct {
    const char *nome, *titulo, *campo;
    double x, w;
    bool direita;
  } colunas[] = {{"Data", "Data", "data", 0, 70, false},          {"Numero", "Documento", "numero", 74, 120, false},
                 {"Cliente", "Cliente", "cliente", 198, 170, false}, {"Codigo", "Código", "codigo", 372, 80, false},
                 {"Descricao", "Descrição", "descricao", 456, 200, false}, {"Qtde", "Qtde", "qtde", 660, w - 660, true}};
  auto* titulos = new TRLBand(r.get(), btColumnHeader, QStringLiteral("Colunas"));
  titulos->Height = 16;
  auto* det = new TRLBand(r.get(), btDetail, QStringLiteral("Linhas"));
  det->Height = 13;
  for (const auto& k : colunas) {
    auto* t = rotulo(titulos, QStringLiteral("Tit") + QLatin1String(k.nome), QString::fromUtf8(k.titulo), k.x, 0, k.w,
                     8, true);
    auto* f = campo(det, QLatin1String(k.nome), linhas, QLatin1String(k.campo), k.x, 0, k.w, 8);
    if (k.direita) {
      t->Alignment = f->Alignment = Alinhamento::Direita;
      f->DisplayMask = QStringLiteral("#,##0.###");
    }
  }
  linha(titulos, QStringLiteral("TracoColunas"), 14);
  return r;
}

}  // namespace

// The registration below takes the name from here too, so the name asked for and the name
// registered stay the same.
QString ModeloNotaPromissoria() { return QStringLiteral("relgennotapromissoria-17012017.fr3"); }

void RegistraModelosMovimento() {
  // Later calls do nothing: they neither overwrite a template registered since under one of these
  // names nor bring back one that was removed.
  static bool feito = false;
  if (feito) return;
  feito = true;
  RegistraModeloRelatorio(ModeloNotaPromissoria(), notaPromissoria);
  const struct {
    const char* nome;
    FormaFast forma;
  } notas[] = {{"notaprodserva4_4.fr3", FormaFast::ProdutoServico},
               {"movimentoa4.fr3", FormaFast::Orcamento},
               {"notafotoitema4-17012017.fr3", FormaFast::Foto},
               {"movimentonotasimplesa404062020.fr3", FormaFast::Simples},
               {"movimentoa4caixa09062020.fr3", FormaFast::Caixas}};
  for (const auto& n : notas) {
    // The form is copied because the factory runs long after this loop, when the local table is
    // gone.
    const FormaFast f = n.forma;
    RegistraModeloRelatorio(QLatin1String(n.nome), [f](const ContextoModelo& c) { return notaFast(c, f); });
  }
  RegistraModeloRelatorio(QStringLiteral("listagemprodmov-01062017.fr3"), listagemProdutos);
}
