// The template of the counter note sent to the till on the paper "Nota balcão
// Fr3" ("notabalcao.fr3"): an A4 page over the datasets the print opens (Frx01
// the note's transito row, Frx02 its ittrans items but the removed ones, Frx03
// the customer, Frx04 the company, Frx05 the seller) and the runner's titles
// (the company's name and its two address lines).
#include "app/core/FrmVariaveis.h"
#include "platform/KvBanco.h"
#include "pos/CxBalcaoRegras.h"
#include "pos/CxCaixaImpComum.h"
#include "reports/LayoutRelatorio.h"
#include "reports/ModelosRelatorio.h"

namespace modelonotabalcao {

using namespace prgen;
using kv::rel::Alinhamento;

// A text of the page's header band on a line of its own, from its top down.
class LinhasNotaBalcao {
public:
  // The band is only borrowed: it belongs to the report and must outlive this helper, which is
  // needed just while the template is being built.
  explicit LinhasNotaBalcao(TRLBand* Banda) : banda_(Banda) {}
  // The top of the current line, counted from the top of the band. It is public because the column
  // captions are placed by rotulos and not by this class, and need the same position.
  double Topo = 0;

  // A title takes a whole line and moves Topo on by its size plus 6. The three titles of the
  // header, of sizes 12, 8 and 8, start at 0, 18 and 32 and leave Topo at 46.
  TRLLabel* titulo(const QString& Nome, const QString& Texto, double Tamanho, bool Negrito = false) {
    auto* l = poe(new TRLLabel(banda_, Nome, Texto), 0, Topo, LarguraA4, Tamanho + 6);
    l->SetFont(fonte(Tamanho, Negrito));
    l->Alignment = Alinhamento::Centro;
    Topo += Tamanho + 6;
    return l;
  }
  // A field after its caption; with Opcional the line is left out when the field is empty.
  TRLDBText* campoNota(const QString& Nome, TDataSource* Dados, const QString& Campo, const QString& Legenda,
                       double Esquerda, double Largura, bool Opcional = false) {
    // Topo is not moved here, so several fields can share one line; the caller ends the line with
    // proxima. The caption goes into Text, which is printed before the field's value.
    auto* t = poe(new TRLDBText(banda_, Nome), Esquerda, Topo, Largura, 14);
    t->DataSource = Dados;
    t->DataField = Campo;
    t->Text = Legenda;
    t->SetFont(fonte(9));
    if (Opcional)
      t->BeforePrint = [t](TRLCustomText*, QString&, bool& Imprime) {
        // Decided at print time, as the data may not be open when the template is built. A
        // missing, closed or empty data set, an unknown field or a value of blanks alone all
        // suppress the text, caption included. The line keeps its height, since the positions are
        // already fixed.
        TDataSet* q = t->DataSetEfetivo();
        const TField* f = q && q->Active() && !q->IsEmpty() ? q->FindField(t->DataField) : nullptr;
        Imprime = f && !f->AsString().trimmed().isEmpty();
      };
    return t;
  }
  void proxima(double Altura = 14) { Topo += Altura; }
  // The rule is drawn 3 below the current line and the next text starts 4 below the rule.
  void traco(const QString& Nome) {
    linha(banda_, Nome, Topo + 3);
    Topo += 7;
  }
  // To be called last: the band's height is taken from Topo as it stands, so lines added later
  // would fall outside it.
  void fecha() { banda_->Height = Topo + 2; }

private:
  TRLBand* banda_;
};

// Builds three bands from top to bottom: the header, one detail per item and the closing summary.
// It uses three of the five data sets opened for the print; the seller's name is read from the
// note's own row and the company's texts come from the runner's titles.
std::unique_ptr<TRLReport> modeloNotaBalcao(const ContextoModelo& c) {
  auto r = std::make_unique<TRLReport>(QStringLiteral("NotaBalcao"));
  r->Font = fonte(8);
  r->Title = QStringLiteral("Nota de balcão");
  TDataSource *nota = c.Dados(1), *itens = c.Dados(2), *cliente = c.Dados(3);

  auto* cabecalho = new TRLBand(r.get(), btHeader, QStringLiteral("Cabecalho"));
  LinhasNotaBalcao l(cabecalho);
  l.titulo(QStringLiteral("Empresa"), c.Variavel(QStringLiteral("TituloPrincipal")), 12, true);
  l.titulo(QStringLiteral("Endereco2"), c.Variavel(QStringLiteral("TituloSecundario")), 8);
  l.titulo(QStringLiteral("Endereco1"), c.Variavel(QStringLiteral("TituloTerciario")), 8);
  l.traco(QStringLiteral("Traco1"));
  l.campoNota(QStringLiteral("Numero"), nota, QStringLiteral("numero"), QStringLiteral("NOTA DE BALCÃO "), 0, 400)
      ->SetFont(fonte(11, true));
  l.campoNota(QStringLiteral("Data"), nota, QStringLiteral("data"), QStringLiteral("Data: "), 500, 218)->DisplayMask =
      QStringLiteral("dd/mm/yyyy");
  // More than the usual 14, because the note's number above is set in bold 11 and not in the
  // standard size 9.
  l.proxima(18);
  l.campoNota(QStringLiteral("Cliente"), nota, QStringLiteral("cliente"), QStringLiteral("Cliente: "), 0, 400);
  // Both documents are optional and have places of their own, so a customer with only one of them
  // shows just that one, and a customer with neither leaves the space blank.
  l.campoNota(QStringLiteral("Cpf"), cliente, QStringLiteral("cpf"), QStringLiteral("CPF: "), 400, 150, true);
  l.campoNota(QStringLiteral("Cnpj"), cliente, QStringLiteral("cgc"), QStringLiteral("CNPJ: "), 550, 168, true);
  l.proxima();
  l.campoNota(QStringLiteral("Endereco"), cliente, QStringLiteral("endereco"), QStringLiteral("Endereço: "), 0, 400,
              true);
  l.campoNota(QStringLiteral("Cidade"), cliente, QStringLiteral("cidade"), QStringLiteral("Cidade: "), 400, 200, true);
  l.campoNota(QStringLiteral("Fone"), cliente, QStringLiteral("fonecomercial"), QStringLiteral("Fone: "), 600, 118,
              true);
  l.proxima();
  l.campoNota(QStringLiteral("Vendedor"), nota, QStringLiteral("vendedor"), QStringLiteral("Vendedor: "), 0, 400);
  l.proxima();
  l.traco(QStringLiteral("Traco2"));
  // Left edges and widths repeat those of the detail fields below (Qtde at 416, 60 wide, in both).
  // A column moved in one list has to be moved in the other.
  rotulos(cabecalho, {{"LbCodigo", "Código", 0, l.Topo, 80, 8, true},
                      {"LbDescricao", "Descrição", 82, l.Topo, 300, 8, true},
                      {"LbUnidade", "Und", 384, l.Topo, 30, 8, true},
                      {"LbQtde", "Qtde", 416, l.Topo, 60, 8, true},
                      {"LbPreco", "Unitário", 478, l.Topo, 76, 8, true},
                      {"LbDesconto", "Desconto", 556, l.Topo, 76, 8, true},
                      {"LbTotal", "Total", 634, l.Topo, 84, 8, true}});
  for (const char* n : {"LbQtde", "LbPreco", "LbDesconto", "LbTotal"})
    ache<TRLLabel>(cabecalho, n)->Alignment = Alinhamento::Direita;
  l.proxima();
  l.traco(QStringLiteral("Traco3"));
  l.fecha();

  // This makes the report run over the items, printing the detail band once for each; the note and
  // the customer are single rows read by the header and the summary.
  r->DataSource = itens;
  auto* detalhe = new TRLBand(r.get(), btDetail, QStringLiteral("Itens"));
  detalhe->Height = 13;
  campos(detalhe, itens,
         {{"Codigo", "codigo", 0, 0, 80},
          {"Descricao", "descricao", 82, 0, 300},
          {"Unidade", "unidade", 384, 0, 30},
          {"Qtde", "qtde", 416, 0, 60},
          {"PrecoVenda", "precovenda", 478, 0, 76},
          {"VlDesconto", "vldesconto", 556, 0, 76},
          {"Total", "total", 634, 0, 84}});
  // The quantity is aligned like the amounts but gets no money mask, which would round 0.375 to
  // two decimals.
  for (const char* n : {"Qtde", "PrecoVenda", "VlDesconto", "Total"}) {
    auto* t = ache<TRLDBText>(detalhe, n);
    t->Alignment = Alinhamento::Direita;
    if (QLatin1String(n) != QLatin1String("Qtde")) t->DisplayMask = QStringLiteral("#,##0.00");
  }
  // Goods given back in an exchange are marked as such, as the rolls mark them.
  detalhe->BeforePrint = [detalhe, itens](TRLBand*, bool&) {
    TDataSet* q = itens ? itens->DataSet() : nullptr;
    // The same control serves every row, so the prefix is set in both cases; if it were only set
    // for returned goods, the mark would stay on the rows after them.
    ache<TRLDBText>(detalhe, "Descricao")->Text =
        q && q->Active() && !q->Eof() && recibo::LinhaDevolvidaNaNota(*q) ? QStringLiteral("[TROCA] ") : QString();
  };

  auto* rodape = new TRLBand(r.get(), btSummary, QStringLiteral("Rodape"));
  // A second helper, because positions start again at 0 in each band.
  LinhasNotaBalcao s(rodape);
  s.traco(QStringLiteral("Traco4"));
  // Starts at 418 and is 300 wide, so it ends at 718, the right edge of the items' Total column
  // (634 + 84). With the right alignment set below, the sums stand under that column.
  s.campoNota(QStringLiteral("Desconto"), nota, QStringLiteral("desconto"), QStringLiteral("Desconto: "), 418, 300,
              true)
      ->DisplayMask = QStringLiteral("#,##0.00");
  s.proxima();
  auto* total = s.campoNota(QStringLiteral("TotalGeral"), nota, QStringLiteral("total"),
                            QStringLiteral("Total ") + SimboloMoeda + QStringLiteral(": "), 418, 300);
  total->DisplayMask = QStringLiteral("#,##0.00");
  total->SetFont(fonte(10, true));
  s.proxima(16);
  s.campoNota(QStringLiteral("Observacoes"), nota, QStringLiteral("observacoes"), QStringLiteral("Obs.: "), 0,
              LarguraA4, true);
  s.proxima();
  for (TRLDBText* t : {ache<TRLDBText>(rodape, "Desconto"), total}) t->Alignment = Alinhamento::Direita;
  s.fecha();
  return r;
}

}  // namespace modelonotabalcao

void RegistraModeloNotaBalcao() {
  // NotaBalcao calls this at each print on the template paper; the flag keeps the template from
  // being registered more than once in a run of the program.
  static bool registrado = false;
  if (registrado) return;
  registrado = true;
  RegistraModeloRelatorio(QStringLiteral("notabalcao.fr3"), modelonotabalcao::modeloNotaBalcao);
}
