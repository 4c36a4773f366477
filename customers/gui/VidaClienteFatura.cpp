// The account centre's invoice of the marked instalments: the template
// "faturacliente-16022017.fr3" over the scratch table of the marks.
#include <QApplication>

#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "common/UntFuncoesImpressao.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "customers/VidaFaturaRegras.h"
#include "customers/gui/VidaCliente.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoCampo.h"
#include "reports/DbFastReport.h"
#include "reports/LayoutRelatorio.h"
#include "reports/ModelosRelatorio.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"

namespace {

// The invoice: the company's logo, name and texts, the customer, one line per
// instalment with its value in words, and the total.
std::unique_ptr<TRLReport> modeloFaturaVida(const ContextoModelo& c) {
  using namespace prgen;
  auto r = std::make_unique<TRLReport>(QStringLiteral("FaturaCliente"));
  r->Font = fonte(9);
  r->Margins = {10, 10, 10, 10};
  r->Title = QStringLiteral("Fatura");
  // The numbers match the order in which FaturaClick opens its queries 1 to 4: instalments,
  // customer, currency, company. Changing the order on one side alone binds these fields to the
  // wrong query.
  TDataSource *linhas = c.Dados(1), *cli = c.Dados(2), *moeda = c.Dados(3), *emp = c.Dados(4);
  auto* cab = new TRLBand(r.get(), btHeader, QStringLiteral("Cabecalho"));
  auto* logo = poe(new TRLDBImage(cab, QStringLiteral("Logo")), 0, 0, 100, 50);
  logo->DataSource = emp;
  logo->DataField = QStringLiteral("logomarca");
  logo->Stretch = logo->Proportional = true;
  campo(cab, QStringLiteral("EmpresaNome"), emp, QStringLiteral("empresanomecompleto"), 110, 0, LarguraA4 - 110, 12, true)
      ->Height = 18;
  campo(cab, QStringLiteral("EmpresaDados"), emp, QStringLiteral("vendadados"), 110, 20, LarguraA4 - 110, 8);
  campo(cab, QStringLiteral("EmpresaMensagem"), emp, QStringLiteral("vendamensagem"), 110, 32, LarguraA4 - 110, 8);
  auto* titulo = rotulo(cab, QStringLiteral("TituloFatura"), QStringLiteral("FATURA"), 0, 58, LarguraA4, 14, true);
  titulo->Height = 20;
  titulo->Alignment = kv::rel::Alinhamento::Centro;
  // The rows step down by 14, from 84 to 154, which keeps the last of them clear of the column
  // titles at 176. A further row has to move the titles, the rule at 190 and the band's height
  // with it.
  paresRotuloCampo(cab, cli, "Cli", {{"Cliente:", "fantasia", 0, 84, 300},       {"Razão Social:", "nome", 0, 98, 430},
               {"Endereço:", "endereco", 0, 112, 330},     {"Número:", "numero", 420, 112, 80},
               {"Bairro:", "bairro", 0, 126, 250},         {"Cidade:", "cidade", 330, 126, 200},
               {"UF:", "uf", 620, 126, 30},                {"CEP:", "cep", 0, 140, 120},
               {"CPF:", "cpf", 200, 140, 150},             {"CNPJ:", "cgc", 420, 140, 150},
               {"Insc.Est:", "inscricaoestadual", 0, 154, 200}}, 76);
  // One table places both the titles in the header and the fields in the detail band, so a column
  // keeps the same left edge and width in both. "Valor" starts at 372 and is 120 wide, ending at
  // 492, just before the currency field at 496.
  const struct {
    const char *Titulo, *Campo;
    double x, w;
  } colunas[] = {{"Documento", "documento", 0, 160}, {"Nota Fiscal", "nf", 164, 100},
                 {"Vencimento", "datavencimento", 268, 100}, {"Valor", "valorprevisto", 372, 120}};
  // Counts from 1 and serves both to name the objects and to pick out columns: 3 is the due date
  // and 4 the value. Reordering the table means changing the tests on n here and in the detail
  // loop.
  int n = 0;
  for (const auto& k : colunas) {
    ++n;
    auto* t = rotulo(cab, nome2("LbCol", n), QString::fromUtf8(k.Titulo), k.x, 176, k.w, 8, true);
    if (n == 4) t->Alignment = kv::rel::Alinhamento::Direita;
  }
  linha(cab, QStringLiteral("Traco"), 190);
  cab->Height = 194;
  // The report runs over the instalments, which gives one detail band per row; the customer,
  // currency and company fields read their own datasets beside it.
  r->DataSource = linhas;
  auto* det = new TRLBand(r.get(), btDetail, QStringLiteral("Parcelas"));
  det->Height = 28;
  n = 0;
  for (const auto& k : colunas) {
    ++n;
    auto* v = campo(det, nome2("DbCol", n), linhas, QLatin1String(k.Campo), k.x, 0, k.w, 9);
    if (n == 3) v->DisplayMask = QStringLiteral("dd/mm/yyyy");
    if (n == 4) {
      v->DisplayMask = QStringLiteral("#,##0.00");
      v->Alignment = kv::rel::Alinhamento::Direita;
    }
  }
  campo(det, QStringLiteral("Moeda"), moeda, QStringLiteral("moeda"), 496, 0, 30, 9);
  // Second line of the instalment: it starts at 13, under the fields at 0, and the band's height
  // of 28 leaves room for both.
  auto* extenso = campo(det, QStringLiteral("Extenso"), linhas, QStringLiteral("valorextenso"), 20, 13, LarguraA4 - 20, 8);
  extenso->SetFont(fonte(8, false));
  auto* fim = new TRLBand(r.get(), btSummary, QStringLiteral("Total"));
  fim->Height = 20;
  linha(fim, QStringLiteral("TracoTotal"), 0);
  rotulo(fim, QStringLiteral("LbTotal"), QStringLiteral("Total"), 268, 4, 100, 9, true);
  // Same left edge, width and mask as the "Valor" column, so the sum of valorprevisto stands right
  // under the values it adds up.
  auto* s = poe(new TRLDBResult(fim, QStringLiteral("SomaValor")), 372, 4, 120, 12);
  s->DataSource = linhas;
  s->DataField = QStringLiteral("valorprevisto");
  s->Info = riSum;
  s->DisplayMask = QStringLiteral("#,##0.00");
  s->Alignment = kv::rel::Alinhamento::Direita;
  s->SetFont(fonte(9, true));
  return r;
}

// FaturaClick calls this at each print; the static flag lets only the first call register the
// model.
void registraModeloFaturaVida() {
  static bool registrado = false;
  if (registrado) return;
  registrado = true;
  RegistraModeloRelatorio(ModeloFaturaVida(), modeloFaturaVida);
}

}  // namespace

// Checks the account and the marks, fills the scratch table, opens the four queries of the model
// and prints. Each early return after the guard below still cleans up.
void TVidaCliente::FaturaClick() {
  if (!contaMostrada_ || DbgDebitos->isHidden())
    return aviso(ApelidoLogado + QStringLiteral(", defina Primeiro o [") + rotuloNome() +
                     QStringLiteral("] pressionando (Enter) sobre o nome !!!"),
                 QStringLiteral("Atenção"), QStringLiteral("OK"), DbgCliente);
  // The marks are shared state in Variaveis, not read from the grid; with none there is nothing to
  // build, and the notice is logged as well as shown.
  if (Variaveis->CbMarca.isEmpty()) {
    const QString t = ApelidoLogado + QStringLiteral(", selecione primeiro os lançamentos a serem impressos !!!");
    GravaLog(QStringLiteral("Fatura"), t);
    return aviso(t, QStringLiteral("Atenção"), QStringLiteral("OK"), DbgDebitos);
  }
  registraModeloFaturaVida();
  // Paired with the "0" in the destructor of Libera.
  AtivaModuloFastReport(QStringLiteral("1"));
  const QString impressora = ImpressoraFaturaVida(SessaoDoPrograma());
  // Declared before the guard because the guard keeps a reference to it: locals are destroyed in
  // reverse order, so f still exists when the destructor reads it.
  FaturaVida f;
  // The pool freed and the scratch table dropped however the print ends.
  struct Libera {
    FaturaVida& f;
    ~Libera() {
      AtivaModuloFastReport(QStringLiteral("0"));
      // Also runs when MontaFaturaVida throws, and f is then still in its initial state.
      ApagaFaturaVida(f, &KvDb->Rede);
    }
  } libera{f};
  f = MontaFaturaVida(Variaveis->CbMarca, fantasiaAtual(), &KvDb->Rede, SessaoDoPrograma().Login.IdVendedor);
  // Instalments left out are only announced; the invoice goes on with the remaining ones, and the
  // check of f.Linhas below stops it when none is left.
  if (!f.ForaDaFatura.isEmpty())
    aviso(ApelidoLogado + QStringLiteral(", a(s) parcela(s) [") + f.ForaDaFatura.join(QStringLiteral("], [")) +
              QStringLiteral("] não está(ão) mais em aberto (baixada(s) em outra estação) e fica(m) fora da fatura !!!"),
          QStringLiteral("Atenção"), QStringLiteral("OK"), nullptr);
  if (!f.DeOutroCliente.isEmpty())
    aviso(ApelidoLogado + QStringLiteral(", a(s) parcela(s) [") + f.DeOutroCliente.join(QStringLiteral("], [")) +
              QStringLiteral("] não é(são) mais do cliente [") + fantasiaAtual() +
              QStringLiteral("] (alterada(s) em outra estação) e fica(m) fora da fatura !!!"),
          QStringLiteral("Atenção"), QStringLiteral("OK"), nullptr);
  if (f.Linhas == 0)
    return aviso(QStringLiteral("Não foi encontrado registro para gerar fatura !!!"), QStringLiteral("Atenção"),
                 QStringLiteral("ERRO"), DbgDebitos);
  // Five queries are expected: the first four feed datasets 1 to 4, and the fifth is a second
  // choice for the company.
  const QList<ConsultaFaturaVida> consultas = ConsultasFaturaVida(f, fantasiaAtual());
  const auto abre = [](int n, const ConsultaFaturaVida& c) { AbreConsultaFast(n, &KvDb->Rede, c.Sql, c.Parametros); };
  for (int n = 1; n <= 4; ++n) abre(n, consultas[n - 1]);
  TZQuery* emp = DbFrp->Zq(4);
  // Without a company row, or with one that has no logo, dataset 4 is opened again with the fifth
  // query. It has to happen before the report runs, as the header takes logo, name and texts from
  // that dataset.
  if (emp->IsEmpty() || emp->FieldByName(QStringLiteral("logomarca"))->AsString().isEmpty()) abre(4, consultas[4]);
  // The printer is switched only when one is configured and found; otherwise the current one is
  // left as it is.
  if (!impressora.isEmpty() && ExisteImpressora(impressora, QStringLiteral("N"), QStringLiteral("Impressora")))
    AtivaImpressora(impressora, -1);
  ExecutaRelatorioFast(SessaoDoPrograma().Apelido(), ModeloFaturaVida(), NomeEmpresa, QString(), QString(), 1,
                       QString(), QString(), ImFatura);
}
