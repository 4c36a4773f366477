/*
 * Builds in code the reports the till prints through the template runner, from vouchers and
 * receipts to the quotation page and delivery orders. RegistraModelosCaixa ties each file name of
 * ModelosCaixa to a builder, which takes its datasets by number and its texts by variable name
 * from a ContextoModelo and returns a TRLReport not yet printed. Builders stack elements in bands
 * through Coluna and add the item rows as a detail band. What depends on a row sits in BeforePrint
 * handlers; these run after the builder has returned, so they capture pointers and values, never a
 * reference to the context.
 */
#include "pos/CxCaixaImpModelos.h"

#include <functional>

#include "app/core/FrmVariaveis.h"
#include "app/core/SessaoCaixa.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "platform/KvBanco.h"
#include "platform/KvSysUtils.h"
#include "pos/CxCaixaImpComum.h"
#include "reports/DbFastReport.h"
#include "reports/LayoutRelatorio.h"
#include "reports/ModelosRelatorio.h"

using namespace prgen;
using kv::rel::Alinhamento;

namespace {

// A thermal roll of 80 mm: 287 units between its 2 mm margins.
constexpr double Rolo = 287;

// A null source gives a null dataset, so callers need a single test before they use the rows.
TDataSet* dados(TDataSource* ds) { return ds ? ds->DataSet() : nullptr; }

// The text of the first of the fields the dataset has (a template reads the
// company's name from empresa or, in the settings' fallback, from configgeral).
QString primeiroCampo(TDataSource* ds, std::initializer_list<const char*> campos) {
  // The presence of the column decides, not its content: if empresanomecompleto exists but is
  // blank, the blank is returned and empresa is not tried. A closed or empty dataset also gives an
  // empty text, for which the callers have their own fallback.
  TDataSet* q = dados(ds);
  if (!q || !q->Active() || q->IsEmpty()) return {};
  for (const char* c : campos)
    if (TField* f = q->FindField(QString::fromUtf8(c))) return f->AsString();
  return {};
}

// The currency the run hands the template (the till's session's, else the program's).
QString moeda(const ContextoModelo& c) { return c.Variavel(QStringLiteral("SimboloMoeda")); }

// The page shared by the roll templates. 80 mm of paper less 2 mm on each side leaves 76 mm, the
// width Rolo stands for, so paper, margins and Rolo have to change together. The builder adds its
// bands and hands the ownership on by returning the pointer.
std::unique_ptr<TRLReport> novoRolo(const QString& nome, const QString& titulo) {
  auto r = std::make_unique<TRLReport>(nome);
  r->PageSetup.PaperSize = fpCustom;
  r->PageSetup.PaperWidth = 80;
  r->PageSetup.PaperHeight = 297;
  r->Margins = {2, 2, 2, 2};
  r->Font = fonte(8);
  r->Title = titulo;
  return r;
}

// Lays out the elements of a band from top to bottom.
class Coluna {
public:
  // The band must already hang from its report, because continua asks it for its parent when a
  // further band is needed. Each element placed by the column gets the full width largura.
  Coluna(TRLBand* banda, double largura) : b_(banda), w_(largura) {}
  // Top of the next element within the current band. The quotation reads it to place its column
  // titles by hand; continua sets it back to 0.
  double y = 0;

  TRLLabel* texto(const QString& nome, const QString& t, Alinhamento a = Alinhamento::Esquerda, double tamanho = 8,
                  bool negrito = false) {
    // A line takes the font size plus 6 units and y moves on by the same amount: size 8 uses 14
    // units, size 10 uses 16.
    auto* l = poe(new TRLLabel(b_, nome, t), 0, y, w_, tamanho + 6);
    l->SetFont(fonte(tamanho, negrito));
    l->Alignment = a;
    y += tamanho + 6;
    return l;
  }
  // A field of a dataset after a caption, on a line of its own.
  TRLDBText* campo(const QString& nome, TDataSource* ds, const QString& c, const QString& rotulo,
                   Alinhamento a = Alinhamento::Esquerda, double tamanho = 8, bool negrito = false) {
    auto* t = poe(new TRLDBText(b_, nome), 0, y, w_, tamanho + 6);
    t->DataSource = ds;
    t->DataField = c;
    // On a data field, Text is the caption printed before the value, not the value itself; the
    // handlers further down change it to alter a caption or a prefix.
    t->Text = rotulo;
    t->SetFont(fonte(tamanho, negrito));
    t->Alignment = a;
    y += tamanho + 6;
    return t;
  }
  // A text that grows with its lines.
  TRLMemo* memo(const QString& nome, double tamanho = 8) {
    // The memo returned already belongs to a finished band, since continua has moved the column
    // on. The caller can still set its lines, but the next element goes into the following band.
    auto* m = poe(new TRLMemo(b_, nome), 0, y, w_, tamanho + 6);
    m->AutoSize = m->WordWrap = true;
    m->SetFont(fonte(tamanho));
    y += tamanho + 8;
    continua();
    return m;
  }
  TRLDBMemo* memoCampo(const QString& nome, TDataSource* ds, const QString& c, double tamanho = 8) {
    // Breaks the band as memo does, but takes its lines from a field of the dataset.
    auto* m = poe(new TRLDBMemo(b_, nome), 0, y, w_, tamanho + 6);
    m->DataSource = ds;
    m->DataField = c;
    m->AutoSize = m->WordWrap = true;
    m->SetFont(fonte(tamanho));
    y += tamanho + 8;
    continua();
    return m;
  }
  TRLDraw* traco(const QString& nome) {
    auto* d = poe(new TRLDraw(b_, nome, dkLine), 0, y + 3, w_, 1);
    // The line lies 3 units below the previous element and is 1 high, so the step of 7 leaves 3
    // free units under it.
    y += 7;
    return d;
  }
  TRLDBImage* logo(TDataSource* ds, double altura = 48) {
    auto* i = poe(new TRLDBImage(b_, QStringLiteral("Logo")), 0, y, w_, altura);
    i->DataSource = ds;
    i->DataField = QStringLiteral("logomarca");
    i->Stretch = i->Proportional = i->Center = true;
    // The column moves on by the fixed height plus 2, so 50 units by default, whether or not the
    // company has a picture.
    y += altura + 2;
    return i;
  }
  void espaco(double h) { y += h; }
  // To be called last: it sizes the band in use at that moment, the earlier ones having been sized
  // by continua. When a memo was the last element, this is an empty band 2 units high.
  void fecha() { b_->Height = y + 2; }

private:
  // A growing memo ends its band: what follows goes into a new band of the same
  // kind, printed right after, so that it moves down as the memo grows.
  void continua() {
    // The suffix is added to the current name, so the names stay distinct: the first memo closes
    // Rodape and opens Rodape_1, the second opens Rodape_1_2. A band pointer the builder kept
    // still means the first band, so later elements have to be added through the column.
    b_->Height = y;
    b_ = new TRLBand(b_->Parent(), b_->BandType, b_->Name + QStringLiteral("_%1").arg(++partes_));
    y = 0;
  }

  // The band being filled, replaced at each growing memo.
  TRLBand* b_;
  double w_;
  int partes_ = 0;
};

// A memo whose lines a function writes from the rows of a dataset before it prints.
TRLMemo* memoDasLinhas(Coluna& col, const QString& nome, TDataSource* ds, std::function<QString(TDataSet&)> linha) {
  TRLMemo* m = col.memo(nome);
  // The source pointer and the line function are copied into the handler, because both are needed
  // only when the memo prints.
  m->BeforePrint = [ds, linha](TRLCustomText* s, QString& texto, bool& imprime) {
    QStringList l;
    // The walk below moves the dataset's cursor and leaves it at the end, so ds should not be a
    // dataset whose current row another element still needs.
    TDataSet* q = dados(ds);
    if (q && q->Active())
      for (q->First(); !q->Eof(); q->Next()) {
        const QString t = linha(*q);
        if (!t.isEmpty()) l << t;
      }
    // The cast holds because this handler is set only on the memo created above.
    static_cast<TRLMemo*>(s)->Lines = l;
    texto = l.join(QLatin1Char('\n'));
    // With no open dataset, no rows or only empty lines, the memo is not printed at all.
    imprime = !l.isEmpty();
  };
  return m;
}

// A line printed only when the field of the dataset's first row is not empty.
TRLDBText* seHouver(TRLDBText* t) {
  // The test looks at the field's text when the line is about to print. Null, blanks, a missing
  // column or a dataset without rows drop the line together with its caption, while a numeric 0
  // has text and keeps it.
  t->BeforePrint = [t](TRLCustomText*, QString&, bool& imprime) {
    TDataSet* q = t->DataSetEfetivo();
    const TField* f = q && q->Active() && !q->IsEmpty() ? q->FindField(t->DataField) : nullptr;
    imprime = f && !f->AsString().trimmed().isEmpty();
  };
  return t;
}

// A missing column gives an empty text and not an error, so a line function need not check the
// columns of the select behind it.
QString campoDe(TDataSet& q, const char* c) {
  TField* f = q.FindField(QString::fromUtf8(c));
  return f ? f->AsString() : QString();
}
// The same tolerance for amounts: a missing column counts as 0.
double numeroDe(TDataSet& q, const char* c) {
  TField* f = q.FindField(QString::fromUtf8(c));
  return f ? f->AsFloat() : 0;
}

// The company's heading of the roll templates: logo, name and the lines given.
void cabecalhoRolo(Coluna& col, TDataSource* logo, const ContextoModelo& c,
                   std::initializer_list<std::pair<TDataSource*, const char*>> linhas) {
  col.logo(logo);
  auto* nome = col.texto(QStringLiteral("Empresa"), QString(), Alinhamento::Centro, 9, true);
  // Read now and copied into the handler, which runs when the context may no longer be there.
  const QString alternativo = c.Variavel(QStringLiteral("TituloPrincipal"));
  nome->BeforePrint = [logo, alternativo](TRLCustomText*, QString& texto, bool&) {
    // The label was created empty and gets its text only here, from the company's row as it is at
    // printing. A blank name falls back to the title given to the run.
    texto = primeiroCampo(logo, {"empresanomecompleto", "empresa"});
    if (texto.trimmed().isEmpty()) texto = alternativo;
  };
  // The lines are named Linha1, Linha2 and so on in the order given, and each is left out when its
  // field is empty.
  int i = 1;
  for (const auto& [ds, campo] : linhas)
    seHouver(
        col.campo(QStringLiteral("Linha%1").arg(i++), ds, QString::fromUtf8(campo), QString(), Alinhamento::Centro, 7));
}

// The items of the thermal templates: quantity, description, unit price and total.
TRLBand* itensRolo(TRLReport* r, TDataSource* ds, const char* descricao) {
  // The report's data source drives the detail band, which repeats for each of its rows, so ds has
  // to be the items' dataset and not the header's.
  r->DataSource = ds;
  auto* b = new TRLBand(r, btDetail, QStringLiteral("Itens"));
  b->Height = 12;
  // The columns run from 0 to 28, 30 to 180, 182 to 232 and 234 to 287, with gaps of 2 units and
  // the last ending at Rolo. Widening one means moving or narrowing its neighbours.
  auto* qt = campo(b, QStringLiteral("Qtde"), ds, QStringLiteral("qtde"), 0, 0, 28);
  auto* d = poe(new TRLDBMemo(b, QStringLiteral("Descricao")), 30, 0, 150, 12);
  d->DataSource = ds;
  d->DataField = QString::fromUtf8(descricao);
  // A long description wraps within its 150 units and grows downwards, so it does not run into the
  // price.
  d->AutoSize = d->WordWrap = true;
  d->SetFont(fonte(7));
  auto* pv = campo(b, QStringLiteral("PrecoVenda"), ds, QStringLiteral("precovenda"), 182, 0, 50);
  auto* tt = campo(b, QStringLiteral("Total"), ds, QStringLiteral("total"), 234, 0, 53);
  // Up to three decimals are shown and trailing zeros dropped: 1.250 keeps two decimals and 2
  // prints with none.
  qt->DisplayMask = QStringLiteral("0.###");
  pv->DisplayMask = tt->DisplayMask = QStringLiteral("#,##0.00");
  pv->Alignment = tt->Alignment = Alinhamento::Direita;
  return b;
}

TRLBand* tituloItens(const ContextoModelo& c, Coluna& col) {
  col.traco(QStringLiteral("TracoItens"));
  // The captions are one label spaced with blanks and do not follow the column positions of
  // itensRolo, so a change of those positions needs this text adjusted by hand.
  col.texto(QStringLiteral("TituloItens"),
            QStringLiteral("Qtde  Descrição                     Unit ") + moeda(c) + QStringLiteral("   Total ") +
                moeda(c),
            Alinhamento::Esquerda, 7, true);
  return nullptr;
}

// ---- The templates ---------------------------------------------------------------

// The cash-in voucher: Frx01 valor, forma, finalidade; Frx02 the company's logo and name.
std::unique_ptr<TRLReport> comprovanteEntrada(const ContextoModelo& c) {
  // TituloSecundario serves twice, as the report's title and as the heading printed below, so the
  // run decides what the voucher is called.
  auto r = novoRolo(QStringLiteral("ComprovanteEntrada"), c.Variavel(QStringLiteral("TituloSecundario")));
  auto* b = new TRLBand(r.get(), btTitle, QStringLiteral("Cabecalho"));
  Coluna col(b, Rolo);
  cabecalhoRolo(col, c.Dados(2), c, {});
  col.texto(QStringLiteral("Titulo"), c.Variavel(QStringLiteral("TituloSecundario")), Alinhamento::Centro, 10, true);
  col.traco(QStringLiteral("Traco1"));
  col.campo(QStringLiteral("Valor"), c.Dados(1), QStringLiteral("valor"),
            QStringLiteral("Valor ") + moeda(c) + QStringLiteral(": "), Alinhamento::Esquerda, 10, true);
  col.campo(QStringLiteral("Forma"), c.Dados(1), QStringLiteral("forma"), QStringLiteral("Forma: "));
  // memoCampo returns the memo of the band it has just closed, so the caption still reaches the
  // right element. The lines that follow are in the next band and move down as the purpose grows.
  col.memoCampo(QStringLiteral("Finalidade"), c.Dados(1), QStringLiteral("finalidade"))->Text =
      QStringLiteral("Finalidade: ");
  col.traco(QStringLiteral("Traco2"));
  col.texto(QStringLiteral("Data"), QStringLiteral("Data: ") + c.Variavel(QStringLiteral("DataHoraCriacao")));
  col.texto(QStringLiteral("Operador"), QStringLiteral("Operador: ") + c.Variavel(QStringLiteral("Operador")));
  // Leaves room on the paper for the signature above its line.
  col.espaco(24);
  col.texto(QStringLiteral("Assinatura"), QStringLiteral("Ass.: ________________________________"));
  col.fecha();
  return r;
}

// The debt acknowledgement: Frx01 CodCli, AtividadeCli, cliente, Numero, Vencimento, Limite, Valor.
std::unique_ptr<TRLReport> reconhecimento(const ContextoModelo& c) {
  auto r = novoRolo(QStringLiteral("Reconhecimento"), QStringLiteral("Termo de reconhecimento de dívida"));
  auto* b = new TRLBand(r.get(), btTitle, QStringLiteral("Termo"));
  TDataSource* d = c.Dados(1);
  Coluna col(b, Rolo);
  // The company's name comes from a variable of the run here, as this template has no company
  // dataset and prints no logo.
  col.texto(QStringLiteral("Empresa"), c.Variavel(QStringLiteral("TituloPrincipal")), Alinhamento::Centro, 9, true);
  col.texto(QStringLiteral("Titulo"), QStringLiteral("Termo de reconhecimento de dívida"), Alinhamento::Centro, 9,
            true);
  col.traco(QStringLiteral("Traco1"));
  // The declaration is assigned as a single line and wraps to the roll's width. The document's
  // data start in the next band, below however many lines the text takes.
  col.memo(QStringLiteral("Texto"))->Lines = {
      QStringLiteral("Declaro reconhecer o débito do documento abaixo como líquido e certo, referente à aquisição "
                     "de mercadorias e/ou serviços recebidos.")};
  col.campo(QStringLiteral("Numero"), d, QStringLiteral("Numero"), QStringLiteral("Número: "));
  // Due date, value, limit, client code and activity vanish with their captions when empty; the
  // number and the client's name have no such condition.
  seHouver(col.campo(QStringLiteral("Vencimento"), d, QStringLiteral("Vencimento"), QStringLiteral("Vencimento: ")));
  seHouver(col.campo(QStringLiteral("Valor"), d, QStringLiteral("Valor"),
                     QStringLiteral("Valor ") + moeda(c) + QStringLiteral(": ")));
  seHouver(col.campo(QStringLiteral("Limite"), d, QStringLiteral("Limite"),
                     QStringLiteral("Limite ") + moeda(c) + QStringLiteral(": ")));
  col.espaco(24);
  col.texto(QStringLiteral("Assinatura"), QStringLiteral("Ass.: ________________________________"));
  col.campo(QStringLiteral("Cliente"), d, QStringLiteral("cliente"), QString());
  seHouver(col.campo(QStringLiteral("CodCli"), d, QStringLiteral("CodCli"), QStringLiteral("Cód: ")));
  seHouver(col.campo(QStringLiteral("AtividadeCli"), d, QStringLiteral("AtividadeCli"), QStringLiteral("Atv: ")));
  col.texto(QStringLiteral("Data"), QStringLiteral("Data: ") + c.Variavel(QStringLiteral("DataHoraCriacao")));
  col.fecha();
  return r;
}

// The thermal receipt: Frx01 header, Frx02 company, Frx03 client, Frx04 items,
// Frx05 Obs, Frx06 GrPromo01..03, Frx07 moeda.
std::unique_ptr<TRLReport> termica48(const ContextoModelo& c) {
  auto r = novoRolo(QStringLiteral("Termica48"), c.Variavel(QStringLiteral("TituloSecundario")));
  auto* b = new TRLBand(r.get(), btTitle, QStringLiteral("Cabecalho"));
  Coluna col(b, Rolo);
  cabecalhoRolo(col, c.Dados(2), c, {{c.Dados(1), "EndEmp1"}, {c.Dados(1), "EndEmp2"}});
  col.texto(QStringLiteral("Titulo"), c.Variavel(QStringLiteral("TituloSecundario")), Alinhamento::Centro, 10, true);
  col.traco(QStringLiteral("Traco1"));
  col.campo(QStringLiteral("Numero"), c.Dados(1), QStringLiteral("numero"), QStringLiteral("Número: "));
  col.campo(QStringLiteral("Cliente"), c.Dados(1), QStringLiteral("cliente"), QStringLiteral("Cliente: "));
  col.campo(QStringLiteral("Vendedor"), c.Dados(1), QStringLiteral("vendedor"), QStringLiteral("Vendedor: "));
  col.texto(QStringLiteral("Data"), QStringLiteral("Data: ") + c.Variavel(QStringLiteral("DataHoraCriacao")));
  tituloItens(c, col);
  col.fecha();
  TRLBand* itens = itensRolo(r.get(), c.Dados(4), "descricao");
  // Goods given back are marked as an exchange, as the raw rolls mark them.
  itens->BeforePrint = [itens, ds = c.Dados(4)](TRLBand*, bool&) {
    TDataSet* q = dados(ds);
    // The prefix is written for each row, empty for ordinary goods, because one memo serves all
    // the rows: without the empty text, the mark of an exchange would stay on the lines after it.
    ache<TRLDBMemo>(itens, "Descricao")->Text =
        q && q->Active() && !q->Eof() && recibo::LinhaDevolvidaNaNota(*q) ? QStringLiteral("[TROCA] ") : QString();
  };
  auto* s = new TRLBand(r.get(), btSummary, QStringLiteral("Rodape"));
  Coluna rod(s, Rolo);
  rod.traco(QStringLiteral("Traco2"));
  // seHouver hands back the field it was given, so the mask can still be set on it afterwards.
  auto* desc = seHouver(rod.campo(QStringLiteral("Desconto"), c.Dados(1), QStringLiteral("descontototal"),
                                  QStringLiteral("Desconto: "), Alinhamento::Direita));
  desc->DisplayMask = QStringLiteral("#,##0.00");
  auto* total =
      rod.campo(QStringLiteral("TotalGeral"), c.Dados(1), QStringLiteral("total"),
                QStringLiteral("Total ") + moeda(c) + QStringLiteral(": "), Alinhamento::Direita, 10, true);
  total->DisplayMask = QStringLiteral("#,##0.00");
  // The currency of the price names, when the settings give one.
  total->BeforePrint = [nomes = c.Dados(7), padrao = moeda(c), total](TRLCustomText*, QString&, bool&) {
    // With "US$" in moeda the caption becomes "Total US$: "; a blank or missing value keeps the
    // run's symbol. The caption is rebuilt here because the dataset is read at printing.
    const QString m = primeiroCampo(nomes, {"moeda"}).trimmed();
    total->Text = QStringLiteral("Total ") + (m.isEmpty() ? padrao : m) + QStringLiteral(": ");
  };
  // The remarks can take several lines, so the promotional lines and the closing notice go into a
  // second summary band below them.
  rod.memoCampo(QStringLiteral("Obs"), c.Dados(5), QStringLiteral("Obs"));
  rod.traco(QStringLiteral("Traco3"));
  // The elements are named GrPromo1 to GrPromo3, while the columns they read are GrPromo01 to
  // GrPromo03.
  for (int i = 1; i <= 3; ++i)
    seHouver(rod.campo(QStringLiteral("GrPromo%1").arg(i), c.Dados(6), QStringLiteral("GrPromo0%1").arg(i), QString(),
                       Alinhamento::Centro, 7));
  rod.texto(QStringLiteral("SemValor"), QStringLiteral("Este Cupom nao tem validade Fiscal"), Alinhamento::Centro, 7);
  rod.fecha();
  return r;
}

// The quotation page: Frx01 os, Frx02 osdet, Frx03 cliente, Frx04 recpag, Frx05
// empresa, Frx06 vendedor; titles: the company's three lines.
std::unique_ptr<TRLReport> orcamentoBalcao(const ContextoModelo& c) {
  // A page and not a roll, so novoRolo is not used and the widths come from LarguraA4. The heading
  // is a header band and the page number a footer band, as the items may run over several pages.
  auto r = std::make_unique<TRLReport>(QStringLiteral("OrcamentoBalcao"));
  r->Font = fonte(8);
  r->Title = QStringLiteral("Orçamento");
  auto* b = new TRLBand(r.get(), btHeader, QStringLiteral("Cabecalho"));
  Coluna col(b, LarguraA4);
  col.texto(QStringLiteral("Empresa"), c.Variavel(QStringLiteral("TituloPrincipal")), Alinhamento::Centro, 12, true);
  col.texto(QStringLiteral("Dados"), c.Variavel(QStringLiteral("TituloTerciario")), Alinhamento::Centro);
  col.texto(QStringLiteral("Mensagem"), c.Variavel(QStringLiteral("TituloSecundario")), Alinhamento::Centro);
  col.traco(QStringLiteral("Traco1"));
  col.campo(QStringLiteral("Numero"), c.Dados(1), QStringLiteral("numero"), QStringLiteral("ORÇAMENTO "),
            Alinhamento::Centro, 11, true);
  col.campo(QStringLiteral("Data"), c.Dados(1), QStringLiteral("data"), QStringLiteral("Data: "))->DisplayMask =
      QStringLiteral("dd/mm/yyyy");
  col.campo(QStringLiteral("Cliente"), c.Dados(1), QStringLiteral("cliente"), QStringLiteral("Cliente: "));
  seHouver(col.campo(QStringLiteral("Endereco"), c.Dados(3), QStringLiteral("endereco"), QStringLiteral("Endereço: ")));
  seHouver(col.campo(QStringLiteral("Cidade"), c.Dados(3), QStringLiteral("cidade"), QStringLiteral("Cidade: ")));
  seHouver(col.campo(QStringLiteral("Fone"), c.Dados(3), QStringLiteral("fonecomercial"), QStringLiteral("Fone: ")));
  col.campo(QStringLiteral("Vendedor"), c.Dados(1), QStringLiteral("vendedor"), QStringLiteral("Vendedor: "));
  col.traco(QStringLiteral("Traco2"));
  // These titles go straight onto b at the height col.y, which works only while no memo has been
  // added to col and b is still its current band. Their positions and widths repeat those of the
  // item fields below, so the two tables change together. The 14 units added afterwards take the
  // column past this row, which it did not place itself.
  rotulos(b, {{"LbCodigo", "Código", 0, col.y, 80, 8, true},
              {"LbDescricao", "Descrição", 82, col.y, 360, 8, true},
              {"LbUnidade", "Und", 444, col.y, 30, 8, true},
              {"LbQtde", "Qtde", 476, col.y, 60, 8, true},
              {"LbPreco", "Unitário", 538, col.y, 88, 8, true},
              {"LbTotal", "Total", 628, col.y, 90, 8, true}});
  col.espaco(14);
  col.traco(QStringLiteral("Traco3"));
  col.fecha();
  r->DataSource = c.Dados(2);
  auto* d = new TRLBand(r.get(), btDetail, QStringLiteral("Itens"));
  d->Height = 13;
  campos(d, c.Dados(2),
         {{"Codigo", "codigo", 0, 0, 80},
          {"Descricao", "descricao", 82, 0, 360},
          {"Unidade", "unidade", 444, 0, 30},
          {"Qtde", "qtde", 476, 0, 60},
          {"PrecoVenda", "precovenda", 538, 0, 88},
          {"Total", "total", 628, 0, 90}});
  // ache looks the fields up by the names given in the table above, so renaming one there means
  // renaming it here.
  for (const char* n : {"Qtde", "PrecoVenda", "Total"}) ache<TRLDBText>(d, n)->Alignment = Alinhamento::Direita;
  ache<TRLDBText>(d, "PrecoVenda")->DisplayMask = ache<TRLDBText>(d, "Total")->DisplayMask = QStringLiteral("#,##0.00");
  auto* s = new TRLBand(r.get(), btSummary, QStringLiteral("Rodape"));
  Coluna rod(s, LarguraA4);
  rod.traco(QStringLiteral("Traco4"));
  seHouver(rod.campo(QStringLiteral("Desconto"), c.Dados(1), QStringLiteral("descontototal"),
                     QStringLiteral("Desconto: "), Alinhamento::Direita))
      ->DisplayMask = QStringLiteral("#,##0.00");
  rod.campo(QStringLiteral("TotalGeral"), c.Dados(1), QStringLiteral("total"),
            QStringLiteral("Total ") + moeda(c) + QStringLiteral(": "), Alinhamento::Direita, 10, true)
      ->DisplayMask = QStringLiteral("#,##0.00");
  // One line for each row of payments. With 150 in the form BOLETO, no due date and the symbol R$,
  // it reads "Venc:   BOLETO  R$: 150,00": the missing date leaves blanks and the row still
  // prints.
  memoDasLinhas(rod, QStringLiteral("Pagamentos"), c.Dados(4), [m = moeda(c)](TDataSet& q) -> QString {
    TField* v = q.FindField(QStringLiteral("datavencimento"));
    return QStringLiteral("Venc: ") +
           (v && !v->IsNull() ? FormatDateTime(QStringLiteral("dd/mm/yyyy"), v->AsDateTime()) : QString()) +
           QStringLiteral("  ") + campoDe(q, "formapagamento") + QStringLiteral("  ") + m +
           QStringLiteral(": ") +
           FormatFloat(QStringLiteral("#,##0.00"), numeroDe(q, "valorprevisto"));
  });
  // The payments memo has already opened a new band, so payments and remark can each grow without
  // overlapping.
  rod.memoCampo(QStringLiteral("Observacao"), c.Dados(1), QStringLiteral("observacao"));
  rod.fecha();
  auto* p = new TRLBand(r.get(), btFooter, QStringLiteral("Pagina"));
  p->Height = 14;
  auto* n = poe(new TRLSystemInfo(p, QStringLiteral("NumeroPagina"), itPageNumber), 0, 0, LarguraA4, 12);
  // Text is again a caption, so the third page shows "Página 3".
  n->Text = QStringLiteral("Página ");
  n->Alignment = Alinhamento::Direita;
  return r;
}

// The counter sale note and the fast-food ticket: their datasets by number.
struct BalcaoModelo {
  // Each member is the number of a dataset, and 0 means that the template has none. Only senha and
  // contravale are tested for 0, so the others need a real number. The values are given by
  // position at registration, so reordering the members silently changes which dataset feeds what.
  int cabecalho, senha, itens, totais, promo, logo, formas, contravale, troco;
};

std::unique_ptr<TRLReport> notaBalcao(const ContextoModelo& c, const BalcaoModelo& d) {
  auto r = novoRolo(QStringLiteral("NotaBalcao"), c.Variavel(QStringLiteral("TituloPrincipal")));
  auto* b = new TRLBand(r.get(), btTitle, QStringLiteral("Cabecalho"));
  Coluna col(b, Rolo);
  cabecalhoRolo(col, c.Dados(d.logo), c, {{c.Dados(d.cabecalho), "endereco1"}, {c.Dados(d.cabecalho), "endereco2"}});
  col.traco(QStringLiteral("Traco1"));
  // With no dataset for the ticket number the element is not created, so dataset 0 is never asked
  // for.
  if (d.senha)
    col.campo(QStringLiteral("Senha"), c.Dados(d.senha), QStringLiteral("senha"), QStringLiteral("SENHA: "),
              Alinhamento::Centro, 16, true);
  col.campo(QStringLiteral("Numero"), c.Dados(d.cabecalho), QStringLiteral("numero"), QStringLiteral("Número: "));
  col.campo(QStringLiteral("Garcom"), c.Dados(d.cabecalho), QStringLiteral("garcom"), QStringLiteral("Garçom: "));
  col.texto(QStringLiteral("Data"), QStringLiteral("Data: ") + c.Variavel(QStringLiteral("DataHoraCriacao")));
  tituloItens(c, col);
  col.fecha();
  TRLBand* itens = itensRolo(r.get(), c.Dados(d.itens), "detalhada");
  // A cancelled item prints its description and no amounts.
  itens->BeforePrint = [itens, ds = c.Dados(d.itens)](TRLBand*, bool&) {
    TDataSet* q = dados(ds);
    const bool cancelado = q && q->Active() && !q->Eof() && campoDe(*q, "tipo") == QLatin1String("R");
    // Visibility and prefix are set on each row for both cases, as the same elements print all the
    // items: otherwise one cancelled item would also hide the amounts of those after it.
    ache<TRLDBText>(itens, "PrecoVenda")->Visible = !cancelado;
    ache<TRLDBText>(itens, "Total")->Visible = !cancelado;
    ache<TRLDBMemo>(itens, "Descricao")->Text = cancelado ? QStringLiteral("( Cancelado ) ") : QString();
  };
  auto* s = new TRLBand(r.get(), btSummary, QStringLiteral("Rodape"));
  Coluna rod(s, Rolo);
  rod.traco(QStringLiteral("Traco2"));
  // No mask is set on these totals, on the exchange voucher or on the change, so they print as
  // their datasets give them.
  seHouver(rod.campo(QStringLiteral("Total"), c.Dados(d.totais), QStringLiteral("total"), QStringLiteral("Total: "),
                     Alinhamento::Direita));
  seHouver(rod.campo(QStringLiteral("Desconto"), c.Dados(d.totais), QStringLiteral("desconto"),
                     QStringLiteral("Desconto: "), Alinhamento::Direita));
  rod.campo(QStringLiteral("TotalPagar"), c.Dados(d.totais), QStringLiteral("totalpagar"),
            QStringLiteral("Total a Pagar: "), Alinhamento::Direita, 10, true);
  // The payments are columns of a row here, forma1 to forma4 beside pagamento1 to pagamento4.
  // DINHEIRO with 50,00 gives "Em DINHEIRO: 50,00", and a pair that lacks either part is left out.
  memoDasLinhas(rod, QStringLiteral("Pagamentos"), c.Dados(d.formas), [](TDataSet& q) -> QString {
    QStringList l;
    for (int i = 1; i <= 4; ++i) {
      // The temporary bytes behind constData live until the end of the whole statement, which
      // covers the call; keeping the pointer in a variable for later use would leave it dangling.
      const QString forma = campoDe(q, QStringLiteral("forma%1").arg(i).toUtf8().constData()).trimmed();
      const QString valor = campoDe(q, QStringLiteral("pagamento%1").arg(i).toUtf8().constData()).trimmed();
      if (!forma.isEmpty() && !valor.isEmpty()) l << QStringLiteral("Em ") + forma + QStringLiteral(": ") + valor;
    }
    // The joined lines count as one entry for memoDasLinhas. A row without a complete pair gives
    // an empty text, which that function skips.
    return l.join(QLatin1Char('\n'));
  });
  if (d.contravale)
    seHouver(rod.campo(QStringLiteral("ContraVale"), c.Dados(d.contravale), QStringLiteral("contravale"),
                       QStringLiteral("Contra vale: "), Alinhamento::Direita));
  seHouver(rod.campo(QStringLiteral("Troco"), c.Dados(d.troco), QStringLiteral("troco"), QStringLiteral("Troco: "),
                     Alinhamento::Direita));
  rod.traco(QStringLiteral("Traco3"));
  for (int i = 1; i <= 3; ++i)
    seHouver(rod.campo(QStringLiteral("GrPromo%1").arg(i), c.Dados(d.promo), QStringLiteral("GrPromo0%1").arg(i),
                       QString(), Alinhamento::Centro, 7));
  rod.texto(QStringLiteral("SemValor"), QStringLiteral("Cupom nao tem validade Fiscal"), Alinhamento::Centro, 7);
  rod.fecha();
  return r;
}

// The delivery orders. Thermal: Frx01 customer, Frx02 items, Frx03 till rows,
// Frx04 and Frx05 the two payments, Frx06 Troco, Frx07 MaiorValorPizza, Frx08
// GrPromo, Frx09 the customer who signs, Frx10 DeliveryMotoboy, Frx11 company,
// Frx12 DeliveryTempoEntrega. Simplified: Frx01 customer, Frx02 items, Frx03 the
// flavours, Frx04 the sale and its place, Frx05 company.
void clienteDelivery(Coluna& col, TDataSource* cli) {
  // Only the name is printed without a condition; each of the other lines disappears when the
  // customer's record has nothing in it.
  col.campo(QStringLiteral("Cliente"), cli, QStringLiteral("fantasia"), QStringLiteral("Cliente: "),
            Alinhamento::Esquerda, 9, true);
  seHouver(col.campo(QStringLiteral("Endereco"), cli, QStringLiteral("endereco"), QStringLiteral("Endereço: ")));
  seHouver(col.campo(QStringLiteral("NumeroEnd"), cli, QStringLiteral("numero"), QStringLiteral("Número: ")));
  seHouver(col.campo(QStringLiteral("Bairro"), cli, QStringLiteral("bairro"), QStringLiteral("Bairro: ")));
  seHouver(col.campo(QStringLiteral("Referencia"), cli, QStringLiteral("referencia"), QStringLiteral("Referência: ")));
  seHouver(col.campo(QStringLiteral("Fone"), cli, QStringLiteral("foneresidencial"), QStringLiteral("Fone: ")));
}

TRLBand* itensDelivery(TRLReport* r, TDataSource* ds, const char* descricao) {
  r->DataSource = ds;
  auto* b = new TRLBand(r, btDetail, QStringLiteral("Itens"));
  b->Height = 12;
  // The columns run from 0 to 34, 36 to 232 and 234 to 287. There is no unit price, which gives
  // the description 196 units against the 150 of itensRolo.
  campo(b, QStringLiteral("QtdePizza"), ds, QStringLiteral("qtdepizza"), 0, 0, 34);
  auto* d = poe(new TRLDBMemo(b, QStringLiteral("Descricao")), 36, 0, 196, 12);
  d->DataSource = ds;
  d->DataField = QString::fromUtf8(descricao);
  d->AutoSize = d->WordWrap = true;
  d->SetFont(fonte(7));
  // An item without a detail text prints its description.
  d->BeforePrint = [ds](TRLCustomText*, QString& texto, bool&) {
    // texto arrives with the value of the chosen field, and the fallback reads the same row. The
    // test of dados keeps a null dataset from being dereferenced. Where the field is already
    // descricao, as in the simplified order, the fallback changes nothing.
    if (texto.trimmed().isEmpty() && dados(ds)) texto = campoDe(*dados(ds), "descricao");
  };
  auto* t = campo(b, QStringLiteral("Total"), ds, QStringLiteral("total"), 234, 0, 53);
  t->DisplayMask = QStringLiteral("#,##0.00");
  t->Alignment = Alinhamento::Direita;
  return b;
}

std::unique_ptr<TRLReport> deliveryTermica(const ContextoModelo& c) {
  auto r = novoRolo(QStringLiteral("DeliveryTermica"), QStringLiteral("Pedido Delivery"));
  auto* b = new TRLBand(r.get(), btTitle, QStringLiteral("Cabecalho"));
  Coluna col(b, Rolo);
  cabecalhoRolo(col, c.Dados(11), c, {});
  col.texto(QStringLiteral("Titulo"), QStringLiteral("PEDIDO DELIVERY"), Alinhamento::Centro, 10, true);
  col.traco(QStringLiteral("Traco1"));
  clienteDelivery(col, c.Dados(1));
  col.texto(QStringLiteral("Data"), QStringLiteral("Data: ") + c.Variavel(QStringLiteral("DataHoraCriacao")));
  col.traco(QStringLiteral("Traco2"));
  col.fecha();
  itensDelivery(r.get(), c.Dados(2), "detalhada");
  auto* s = new TRLBand(r.get(), btSummary, QStringLiteral("Rodape"));
  Coluna rod(s, Rolo);
  rod.traco(QStringLiteral("Traco3"));
  // Each till row gives one line, such as "DINHEIRO: 50,00". The lines after this memo fall into a
  // second summary band and move down with the number of rows.
  memoDasLinhas(rod, QStringLiteral("Caixa"), c.Dados(3), [](TDataSet& q) -> QString {
    return campoDe(q, "formapagamento") + QStringLiteral(": ") +
           FormatFloat(QStringLiteral("#,##0.00"), numeroDe(q, "valor"));
  });
  // The two payments lie in consecutive datasets: i = 1 reads dataset 4 with ValorPagoDelivery1
  // and FormaDelivery1, i = 2 reads dataset 5 with the columns ending in 2. An empty column drops
  // its own line.
  for (int i = 1; i <= 2; ++i) {
    auto* v = rod.campo(QStringLiteral("Pago%1").arg(i), c.Dados(3 + i), QStringLiteral("ValorPagoDelivery%1").arg(i),
                        QStringLiteral("Pago: "));
    seHouver(v);
    seHouver(rod.campo(QStringLiteral("Forma%1").arg(i), c.Dados(3 + i), QStringLiteral("FormaDelivery%1").arg(i),
                       QStringLiteral("Forma: ")));
  }
  seHouver(rod.campo(QStringLiteral("Troco"), c.Dados(6), QStringLiteral("Troco"), QStringLiteral("Troco: ")));
  seHouver(rod.campo(QStringLiteral("Pizza"), c.Dados(7), QStringLiteral("MaiorValorPizza"), QString(),
                     Alinhamento::Esquerda, 7));
  seHouver(rod.campo(QStringLiteral("Motoboy"), c.Dados(10), QStringLiteral("DeliveryMotoboy"),
                     QStringLiteral("Entregador: ")));
  seHouver(rod.campo(QStringLiteral("TempoEntrega"), c.Dados(12), QStringLiteral("DeliveryTempoEntrega"),
                     QStringLiteral("Previsão de entrega: "), Alinhamento::Esquerda, 9, true));
  // The customer signs when the first payment's form asks for a signature.
  auto* ass = seHouver(rod.campo(QStringLiteral("Assinatura"), c.Dados(9), QStringLiteral("fantasia"),
                                 QStringLiteral("Ass.: ____________________ ")));
  Q_UNUSED(ass);
  rod.traco(QStringLiteral("Traco4"));
  for (int i = 1; i <= 3; ++i)
    seHouver(rod.campo(QStringLiteral("GrPromo%1").arg(i), c.Dados(8), QStringLiteral("GrPromo0%1").arg(i), QString(),
                       Alinhamento::Centro, 7));
  rod.fecha();
  return r;
}

std::unique_ptr<TRLReport> deliverySimples(const ContextoModelo& c) {
  auto r = novoRolo(QStringLiteral("DeliverySimples"), QStringLiteral("Delivery"));
  auto* b = new TRLBand(r.get(), btTitle, QStringLiteral("Cabecalho"));
  Coluna col(b, Rolo);
  cabecalhoRolo(col, c.Dados(5), c, {});
  col.texto(QStringLiteral("Titulo"), QStringLiteral("DELIVERY"), Alinhamento::Centro, 10, true);
  col.traco(QStringLiteral("Traco1"));
  clienteDelivery(col, c.Dados(1));
  seHouver(col.campo(QStringLiteral("Local"), c.Dados(4), QStringLiteral("local"), QStringLiteral("Local: ")));
  col.traco(QStringLiteral("Traco2"));
  col.fecha();
  itensDelivery(r.get(), c.Dados(2), "descricao");
  auto* s = new TRLBand(r.get(), btSummary, QStringLiteral("Rodape"));
  Coluna rod(s, Rolo);
  rod.traco(QStringLiteral("Traco3"));
  rod.campo(QStringLiteral("TotalGeral"), c.Dados(4), QStringLiteral("total"),
            QStringLiteral("Total ") + moeda(c) + QStringLiteral(": "), Alinhamento::Direita, 10, true)
      ->DisplayMask = QStringLiteral("#,##0.00");
  // One line for each flavour, after the total; with no rows in dataset 3 the memo is not printed.
  memoDasLinhas(rod, QStringLiteral("Sabores"), c.Dados(3),
                [](TDataSet& q) -> QString { return QStringLiteral("* ") + campoDe(q, "descricao"); });
  rod.fecha();
  return r;
}

}  // namespace

// The order is a contract with RegistraModelosCaixa, which takes the names by index from 0 to 7. A
// name inserted in the middle would shift the later ones to the wrong builders, so a new one
// belongs at the end with its own registration.
QStringList ModelosCaixa() {
  return {
      QStringLiteral("termicadinheirocaixa04082017.fr3"),   QStringLiteral("reconhecimentofast.fr3"),
      QStringLiteral("termica48caixa29112017.fr3"),         QStringLiteral("orcamentobalcao.fr3"),
      QStringLiteral("notabalcaotermicafast16052017.fr3"),  QStringLiteral("fastfoodtermicafast16052017.fr3"),
      QStringLiteral("brisveldeliverytermica17032017.fr3"), QStringLiteral("brisveldeliverysimplificado16052017.fr3")};
}

// The keys must match the names the builders ask for: Operador is printed on the cash-in voucher
// and SimboloMoeda is what moeda reads for the price and total captions.
QMap<QString, QString> ValoresModeloCaixa(const SessaoCaixa& Sessao) {
  return {{QStringLiteral("Operador"), Sessao.Apelido()}, {QStringLiteral("SimboloMoeda"), Sessao.Config.SimboloMoeda}};
}

// The static flag makes calls after the first return at once, so several screens may call this
// before they print.
void RegistraModelosCaixa() {
  static bool feito = false;
  if (feito) return;
  feito = true;
  const QStringList n = ModelosCaixa();
  RegistraModeloRelatorio(n[0], comprovanteEntrada);
  RegistraModeloRelatorio(n[1], reconhecimento);
  RegistraModeloRelatorio(n[2], termica48);
  RegistraModeloRelatorio(n[3], orcamentoBalcao);
  RegistraModeloRelatorio(n[4], [](const ContextoModelo& c) { return notaBalcao(c, {1, 0, 2, 3, 4, 5, 6, 0, 7}); });
  RegistraModeloRelatorio(n[5], [](const ContextoModelo& c) { return notaBalcao(c, {1, 2, 3, 4, 5, 6, 7, 8, 9}); });
  RegistraModeloRelatorio(n[6], deliveryTermica);
  RegistraModeloRelatorio(n[7], deliverySimples);
}
