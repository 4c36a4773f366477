/*
 * Builds three flat listings, a price table, the result centres and the financial plan, through
 * one shared builder, and registers each under its template file name. A listing is described by a
 * list of columns with fixed positions, which the builder walks twice, for the titles and for the
 * row values. The header band's height serves as the running position: the run's titles set it, an
 * optional callback may extend it, and the column titles start where it then ends.
 */
#include "reports/ModelosListagemTabelas.h"

#include "platform/KvBanco.h"
#include "reports/LayoutRelatorio.h"
#include "reports/ModelosRelatorio.h"

namespace {

using namespace prgen;
using kv::rel::Alinhamento;

// The three titles of the run, centred, and the page number at the right.
TRLBand* cabecalhoListagemTabelas(TRLReport* r, const ContextoModelo& c) {
  auto* cab = new TRLBand(r, btHeader, QStringLiteral("Cabecalho"));
  const char* nomes[] = {"TituloPrincipal", "TituloSecundario", "TituloTerciario"};
  // A title's height is 1.6 times its size, so the three take 19.2 + 16 + 12.8 = 48 and the band
  // is 52 high before columns are added.
  const double tamanhos[] = {12, 10, 8};
  double y = 0;
  for (int i = 0; i < 3; ++i) {
    auto* t = rotulo(cab, QString::fromLatin1(nomes[i]), c.Variavel(QString::fromLatin1(nomes[i])), 0, y, LarguraA4,
                     tamanhos[i], i < 2);
    t->Alignment = Alinhamento::Centro;
    t->Height = tamanhos[i] * 1.6;
    y += t->Height;
  }
  // Lies on the first title's line, over the last 120 units of a label that spans the width.
  auto* pagina = poe(new TRLSystemInfo(cab, QStringLiteral("Pagina")), LarguraA4 - 120, 0, 120, 12);
  pagina->Text = QStringLiteral("Página: ");
  pagina->Alignment = Alinhamento::Direita;
  pagina->SetFont(fonte(7));
  cab->Height = y + 4;
  return cab;
}

// Column titles under the heading and one line per row of the pool's first dataset.
std::unique_ptr<TRLReport> listaListagemTabelas(const ContextoModelo& c, const QString& Nome,
                                                std::initializer_list<ColunaListagem> Colunas,
                                                const std::function<void(TRLBand*)>& Extra = {}) {
  auto r = std::make_unique<TRLReport>(Nome);
  r->Font = fonte(8);
  r->Title = c.Variavel(QStringLiteral("TituloSecundario"));
  TDataSource* itens = c.Dados(1);
  TRLBand* cab = cabecalhoListagemTabelas(r.get(), c);
  // Has to run before the height is read below: what it adds to the band pushes the column titles
  // down instead of being printed over.
  if (Extra) Extra(cab);
  const double y = cab->Height;
  for (const ColunaListagem& k : Colunas) {
    // The suffix keeps the title's name apart from the value's, which takes the column's name
    // unchanged.
    auto* l = rotulo(cab, QString::fromLatin1(k.nome) + QStringLiteral("Tit"), QString::fromUtf8(k.titulo), k.x, y, k.w,
                     8, true);
    if (k.direita) l->Alignment = Alinhamento::Direita;
  }
  linha(cab, QStringLiteral("Traco"), y + 14);
  cab->Height = y + 17;
  r->DataSource = itens;
  auto* det = new TRLBand(r.get(), btDetail, QStringLiteral("Linhas"));
  det->Height = 13;
  // Uses the same x and width as the titles, so a column's position is changed in one place, its
  // entry in the list.
  for (const ColunaListagem& k : Colunas) {
    auto* f = campo(det, QString::fromLatin1(k.nome), itens, QString::fromLatin1(k.campo), k.x, 0, k.w, 8);
    if (k.direita) f->Alignment = Alinhamento::Direita;
    // The mask is optional; a column without one prints its value unformatted by this code.
    if (k.mascara) f->DisplayMask = QString::fromLatin1(k.mascara);
  }
  auto* rod = new TRLBand(r.get(), btSummary, QStringLiteral("Rodape"));
  linha(rod, QStringLiteral("TracoFim"), 0);
  auto* conta = poe(new TRLDBResult(rod, QStringLiteral("Quantidade")), 0, 3, 200, 12);
  conta->DataSource = itens;
  // The count is bound to the first column's field, so the column list must not be empty.
  conta->DataField = QString::fromLatin1(Colunas.begin()->campo);
  conta->Info = riCount;
  conta->Text = QStringLiteral("Registros: ");
  rod->Height = 18;
  return r;
}

std::unique_ptr<TRLReport> precoModelo1(const ContextoModelo& c) {
  // The second dataset describes the price table itself, while the printed rows come from the
  // first.
  TDataSource* tabela = c.Dados(2);
  return listaListagemTabelas(
      c, QStringLiteral("ListagemEstoquePreco"),
      {{"DbCodigo", "Código", "codigo", 0, 110},
       {"DbDescricao", "Descrição do produto", "estoquedescricao", 114, 384},
       {"DbPreco", "Preço", "preco", 502, 100, true, "#,##0.00"},
       {"DbMenorPreco", "Menor preço", "menorpreco", 606, 112, true, "#,##0.00"}},
      [tabela](TRLBand* cab) {
        // The price table's code and name, from its heading row.
        auto* t = campo(cab, QStringLiteral("TabelaDescricao"), tabela, QStringLiteral("descricao"), 0, cab->Height,
                        LarguraA4, 9, true);
        t->Text = QStringLiteral("Tabela: ");
        // Makes room for the line just placed at the old bottom edge: the header goes from 52 to
        // 68, and the column titles start there.
        cab->Height += 16;
      });
}

// Positions are absolute, each column starting 4 after the one before: 0 + 150 + 4 = 154, and so
// on to 674 + 44 = 718. Widening one means moving those to its right.
std::unique_ptr<TRLReport> centrosAnalitico(const ContextoModelo& c) {
  return listaListagemTabelas(c, QStringLiteral("CentroResultadoAnalitica"),
                              {{"DbPrincipal", "Centro de resultado", "principal", 0, 150},
                               {"DbCodigo", "Código", "codigo", 154, 90},
                               {"DbDescricao", "Conta", "descricao", 248, 190},
                               {"DbTipo", "Tipo", "tipox", 442, 30},
                               {"DbNivel", "Nível", "nivel", 476, 40},
                               {"DbContaContabil", "Conta contábil", "cod_cta", 520, 150},
                               {"DbAtivo", "Ativo", "ativo", 674, 44}});
}

// The date column passes false for right alignment just to reach the mask that follows it; the
// date stays at the left.
std::unique_ptr<TRLReport> planoAnalitico(const ContextoModelo& c) {
  return listaListagemTabelas(c, QStringLiteral("PlanoFinanceiroAnalitica"),
                              {{"DbCodigo", "Código", "codigo", 0, 90},
                               {"DbDescricao", "Conta", "descricao", 94, 190},
                               {"DbTipo", "Tipo", "tipox", 288, 30},
                               {"DbNivel", "Nível", "nivel", 322, 40},
                               {"DbContaContabil", "Conta contábil", "cod_cta", 366, 150},
                               {"DbNatureza", "Natureza", "cod_nat_cc", 520, 50},
                               {"DbAlteracao", "Alteração", "dt_alt", 574, 90, false, "dd/mm/yyyy"},
                               {"DbAtivo", "Ativo", "ativo", 668, 50}});
}

}  // namespace

void RegistraModelosListagemTabelas() {
  // Keeps a second call from registering the three builders again.
  static bool registrados = false;
  if (registrados) return;
  registrados = true;
  // The names given here are the keys of the registration and differ from the names the reports
  // carry themselves.
  RegistraModeloRelatorio(QStringLiteral("listagemestoquepreco.fr3"), precoModelo1);
  RegistraModeloRelatorio(QStringLiteral("centroresultadoanalitica-17012017.fr3"), centrosAnalitico);
  RegistraModeloRelatorio(QStringLiteral("planofinanceiroanalitica-17012017.fr3"), planoAnalitico);
}
