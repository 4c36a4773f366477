// The customer register's print panel: the built-in listings of the rows the
// grid holds, the current customer's record and the shop's own forms.
#include "customers/gui/CadClienteImpressao.h"

#include <QApplication>
#include <QPointer>

#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "common/UntFuncoesImpressao.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "customers/gui/CadCliente.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoCampo.h"
#include "reports/DbFastReport.h"
#include "reports/ImpGenerico03.h"
#include "reports/LayoutRelatorio.h"
#include "reports/ModelosRelatorio.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"

namespace {

// Prints from the customer register along three routes: a coded template fed by its own queries, a
// form filled here from the grid's dataset, and column listings handed to a callback kept in this
// function's static. ImprimirClick freezes the grid and shows the panel, SigaImprimirClick picks
// the route from the chosen caption, and SaidaImprimirClick thaws the grid again. The template and
// the grid listings differ in their data: the template reads numbered query slots, while the
// listings walk Cliente itself, so its cursor moves and is put back on the first row. After the
// built-in listing, a shop form found under the same caption is printed too.
ImpressaoColunasCliente& impressaoColunasCliente() {
  static ImpressaoColunasCliente f;
  return f;
}

// Both the key the template is registered under and the name SigaImprimirClick asks to run, so the
// two uses have to stay the same text.
const QString ModeloFichaCliente = QStringLiteral("fichaindividual-12062017.fr3");

// The individual record: the company's logo and heading, the customer, his
// contacts and dependants, and his receivables and payables with their totals.
std::unique_ptr<TRLReport> modeloFichaCliente(const ContextoModelo& c) {
  using namespace prgen;
  auto r = std::make_unique<TRLReport>(QStringLiteral("FichaIndividual"));
  r->Font = fonte(8);
  r->Margins = {10, 10, 10, 10};
  r->Title = QStringLiteral("Ficha Individual do Cliente");
  // The numbers are the slots SigaImprimirClick fills, in the order ConsultasFichaCliente returns
  // its queries: customer, receivables and payables, contacts, company. Reordering those queries
  // without changing this line would print data under the wrong headings.
  TDataSource *cli = c.Dados(1), *fin = c.Dados(2), *con = c.Dados(3), *emp = c.Dados(4);
  auto* cab = new TRLBand(r.get(), btHeader, QStringLiteral("Cabecalho"));
  auto* logo = poe(new TRLDBImage(cab, QStringLiteral("Logo")), 0, 0, 100, 50);
  logo->DataSource = emp;
  logo->DataField = QStringLiteral("logomarca");
  logo->Stretch = logo->Proportional = true;
  rotulo(cab, QStringLiteral("Titulo1"), c.Variavel(QStringLiteral("TituloPrincipal")), 110, 0, LarguraA4 - 110, 12, true)
      ->Height = 18;
  rotulo(cab, QStringLiteral("Titulo2"), QStringLiteral("Ficha Individual do Cliente"), 110, 22, LarguraA4 - 110, 10, true)
      ->Height = 16;
  paresRotuloCampo(cab, cli, "Cli", {{"Código:", "codigo", 0, 60, 120},          {"Fantasia:", "fantasia", 180, 60, 250},
               {"Razão Social:", "nome", 0, 74, 430},      {"CPF:", "cpf", 500, 60, 150},
               {"CNPJ:", "cgc", 500, 74, 150},             {"Identidade:", "identidade", 0, 88, 150},
               {"Insc.Est:", "inscricaoestadual", 250, 88, 150}, {"Nascimento:", "nascimento", 500, 88, 150},
               {"Endereço:", "endereco", 0, 102, 330},     {"Número:", "numero", 400, 102, 60},
               {"Bairro:", "bairro", 500, 102, 150},       {"Cidade:", "cidade", 0, 116, 250},
               {"UF:", "uf", 330, 116, 30},                {"CEP:", "cep", 500, 116, 150},
               {"Fone Com:", "fonecomercial", 0, 130, 180}, {"Fone Res:", "foneresidencial", 250, 130, 150},
               {"Celular:", "celular", 500, 130, 150},     {"Email:", "email", 0, 144, 330},
               {"Limite:", "limitecredito", 500, 144, 150}}, 70);
  rotulo(cab, QStringLiteral("LbContatos"), QStringLiteral("Dependentes e Contatos"), 0, 162, 300, 9, true);
  auto* contatos = poe(new TRLMemo(cab, QStringLiteral("Contatos")), 0, 176, LarguraA4, 12);
  contatos->AutoSize = true;
  contatos->SetFont(fonte(8));
  QStringList linhas;
  // The contacts are joined into plain text while the template is being built, so their query has
  // to be open by then. The column contato must exist; the other four are looked up with
  // FindField, and a missing or blank one is left out. A contact "A" with only a telephone "123"
  // gives "A - 123", with no empty separators.
  if (TDataSet* d = con ? con->DataSet() : nullptr; d && d->Active())
    for (d->First(); !d->Eof(); d->Next()) {
      QStringList l = {d->FieldByName(QStringLiteral("contato"))->AsString()};
      for (const char* x : {"cargo", "telefone", "email", "aniversario"})
        if (TField* f = d->FindField(QLatin1String(x)); f && !f->AsString().trimmed().isEmpty())
          l << f->AsString().trimmed();
      linhas << l.join(QStringLiteral(" - "));
    }
  contatos->Lines = linhas.isEmpty() ? QStringList{QStringLiteral("Nenhum")} : linhas;
  // The memo starts at 176 and takes 12 per line, so the band grows with the contacts: none or one
  // gives 190, three give 190 + 12 * 2 = 214. The max keeps an empty list, whose size minus one is
  // -1, from shrinking the band.
  cab->Height = 190 + 12 * std::max<qsizetype>(0, linhas.size() - 1);
  auto* titulos = new TRLBand(r.get(), btColumnHeader, QStringLiteral("TitulosFinanceiro"));
  titulos->Height = 30;
  rotulo(titulos, QStringLiteral("LbFinanceiro"), QStringLiteral("Financeiro"), 0, 0, 300, 9, true);
  // Each column starts 4 after the end of the one before: 0 + 130 + 4 = 134, then 134 + 110 + 4 =
  // 248. Widening one means shifting all those to its right, and the totals below as well.
  const struct {
    const char *Titulo, *Campo;
    double x, w;
    bool Valor;
  } colunas[] = {{"Documento", "documento", 0, 130, false},     {"Forma", "formapagamento", 134, 110, false},
                 {"Emissão", "datadocumento", 248, 70, false},  {"Vencimento", "datavencimento", 322, 70, false},
                 {"Valor", "valorprevisto", 396, 90, true},     {"Pagamento", "datapagamento", 490, 70, false},
                 {"Valor Pago", "valorreal", 564, 90, true},    {"Tipo", "tipo", 658, 40, false}};
  auto* det = new TRLBand(r.get(), btDetail, QStringLiteral("Financeiro"));
  det->Height = 13;
  // Makes the report run over the financial rows, with the detail band printed for each of them.
  r->DataSource = fin;
  int n = 0;
  for (const auto& k : colunas) {
    ++n;
    auto* t = rotulo(titulos, nome2("LbFin", n), QString::fromUtf8(k.Titulo), k.x, 16, k.w, 8, true);
    auto* v = campo(det, nome2("DbFin", n), fin, QLatin1String(k.Campo), k.x, 0, k.w, 8);
    if (k.Valor) {
      t->Alignment = v->Alignment = kv::rel::Alinhamento::Direita;
      v->DisplayMask = QStringLiteral("#,##0.00");
    }
  }
  auto* fim = new TRLBand(r.get(), btSummary, QStringLiteral("Totais"));
  fim->Height = 20;
  linha(fim, QStringLiteral("TracoTotal"), 0);
  rotulo(fim, QStringLiteral("LbTotal"), QStringLiteral("Total"), 322, 4, 70, 8, true);
  // The positions 396 and 564 repeat those of "Valor" and "Valor Pago" in the column table, so
  // that each sum stands under its own figures; move them together.
  for (const auto& [nome, campoSoma, x] : {std::tuple{"SomaPrevisto", "valorprevisto", 396.0},
                                           std::tuple{"SomaPago", "valorreal", 564.0}}) {
    auto* s = poe(new TRLDBResult(fim, QLatin1String(nome)), x, 4, 90, 12);
    s->DataSource = fin;
    s->DataField = QLatin1String(campoSoma);
    s->Info = riSum;
    s->DisplayMask = QStringLiteral("#,##0.00");
    s->Alignment = kv::rel::Alinhamento::Direita;
    s->SetFont(fonte(8, true));
  }
  return r;
}

}  // namespace

// Replaces whatever was installed before; an empty function turns the column listings off again.
void DefineImpressaoColunasCliente(ImpressaoColunasCliente Impressao) { impressaoColunasCliente() = std::move(Impressao); }
bool TemImpressaoColunasCliente() { return bool(impressaoColunasCliente()); }

// Called before each printing of the record; the static flag makes the later calls do nothing.
void RegistraModeloFichaCliente() {
  static bool registrado = false;
  if (registrado) return;
  registrado = true;
  RegistraModeloRelatorio(ModeloFichaCliente, modeloFichaCliente);
}

// The listings move through Cliente row by row, and with its controls disabled the grid doesn't
// follow. Each call needs its matching SaidaImprimirClick, which enables them again.
void TCadastroCliente::ImprimirClick() {
  Cliente.DisableControls();
  SigaImprimir->setEnabled(true);
  BtGravar->setEnabled(false);
  // Over the screen's middle, the screen keeping its size.
  CentralizaPainel(PnImprimir, CbTipoListagem, width(), height(), true, QStringLiteral("N"));
}

void TCadastroCliente::SaidaImprimirClick() {
  Cliente.EnableControls();
  SigaImprimir->setEnabled(false);
  PnImprimir->setVisible(false);
  BtGravar->setEnabled(true);
  DbgCliente->setFocus();
}

void TCadastroCliente::SigaImprimirClick() {
  // Read once, because the same caption chooses the built-in listing here and finds the shop's
  // form at the end.
  const QString entrada = CbTipoListagem->currentText();
  const ImpressaoCliente tipo = TipoImpressaoCliente(entrada);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The destructor gives the normal cursor back on every way out, an exception included.
  struct Cursor {
    ~Cursor() { QApplication::restoreOverrideCursor(); }
  } cursor;
  // A list whose SQL has no "where" counts as unfiltered, and the description kept for the titles
  // is overwritten to say so.
  if (!Cliente.SQL.Text().contains(QStringLiteral("where"), Qt::CaseInsensitive))
    DescricaoFiltro = QStringLiteral("Todo o Arquivo");
  // The pool of the templates, freed and the screen restored however the run ends.
  const auto comPool = [this](const std::function<void()>& f) {
    // Taken before minimizing, since afterwards the earlier state can't be read. A screen that was
    // already minimized comes back as normal.
    const TWindowState antes = WindowState();
    SetWindowState(wsMinimized);
    AtivaModuloFastReport(QStringLiteral("1"));
    struct Restaura {
      TCadastroCliente* t;
      TWindowState e;
      ~Restaura() {
        AtivaModuloFastReport(QStringLiteral("0"));
        t->SetWindowState(e == wsMinimized ? wsNormal : e);
      }
    } restaura{this, antes};
    f();
  };
  const auto abre = [](int n, const QString& Sql, const ParametrosSql& P) { AbreConsultaFast(n, &KvDb->Rede, Sql, P); };
  switch (tipo) {
    case ImpressaoCliente::FichaIndividual: {
      // Without a current customer only the record is skipped: the break leaves the switch, and
      // the shop's form and the closing of the panel still follow.
      if (!Cliente.Active() || Cliente.IsEmpty()) break;
      const QString fantasia = Cliente.FieldByName(QStringLiteral("fantasia"))->AsString(),
                    empresa = Cliente.FieldByName(QStringLiteral("empresa"))->AsString();
      RegistraModeloFichaCliente();
      comPool([&] {
        // Incremented before use, so the first query lands in slot 1, the number the template
        // reads the customer from.
        int n = 0;
        for (const ConsultaFichaCliente& c : ConsultasFichaCliente(fantasia, empresa)) abre(++n, c.Sql, c.Parametros);
        TZQuery* emp = DbFrp->Zq(4);
        // Has to be worked out before slot 4 may be reopened below: that second query brings only
        // the logo, and the company's full name would be gone.
        const QString titulo = PrimeiroPreenchido(
            emp->IsEmpty() ? QString() : emp->FieldByName(QStringLiteral("empresanomecompleto"))->AsString(),
            NomeEmpresa);
        // With no company row, or one without a logo, the logo of the general configuration takes
        // the slot the template's image reads.
        if (emp->IsEmpty() || emp->FieldByName(QStringLiteral("logomarca"))->AsString().isEmpty())
          abre(4, QStringLiteral("select logomarca from configgeral"), {});
        ExecutaRelatorioFast(SessaoDoPrograma().Apelido(), ModeloFichaCliente, titulo, QString(), QString(), 1,
                             QString(), QString(), DbgCliente);
      });
      break;
    }
    case ImpressaoCliente::Analitica: {
      TImpGenerico03 g(ApelidoLogado, &DsCliente);
      g.TituloPrincipal->Caption = QStringLiteral("Cadastro de Clientes Analítico");
      g.TituloSecundario->Caption = NomeEmpresa;
      g.TituloTerciario->Caption = TerceiroTituloClientes(DescricaoFiltro, Cliente.RecordCount());
      if (Variaveis) g.Imagem->Picture = Variaveis->LogoEmpresa.Picture();
      g.BandaDados->Height = 100;
      int n = 0;
      for (const CampoAnaliticoCliente& c : CamposAnaliticoCliente()) {
        ++n;
        g.PoeRotulo(n, c.Rotulo, c.Esquerda - 2, c.Topo, 0);
        // The label is placed first and then shifted by its own width, so that it ends 2 before
        // its field: a field at 100 with a label 40 wide puts the label at 58, ending at 98.
        g.Lb(n)->Left = c.Esquerda - 2 - g.Lb(n)->Width;
        // An entry without a column is bound to fantasia, so that the control has a real field
        // behind it.
        g.PoeCampo(n, c.Campo.isEmpty() ? QStringLiteral("fantasia") : c.Campo, c.Esquerda, c.Topo, c.Largura);
      }
      // The code and name, computed row by row.
      g.Db(1)->BeforePrint = [this](TRLCustomText*, QString& Texto, bool&) {
        // Replaces the text of the first field, so the code and name must stay first in
        // CamposAnaliticoCliente. The current row of Cliente is the one being printed, because the
        // report runs over DsCliente.
        Texto = CodigoFantasiaCliente(Cliente.FieldByName(QStringLiteral("codigo"))->AsString(),
                                      Cliente.FieldByName(QStringLiteral("fantasia"))->AsString());
      };
      for (TRLLabel* t : {g.TituloPrincipal, g.TituloSecundario, g.TituloTerciario})
        t->Alignment = kv::rel::Alinhamento::Centro;
      ImprimeVisualizaRelatorio(nullptr, g.Relatorio.get(), nullptr, nullptr, nullptr, QStringLiteral("V"));
      Cliente.First();
      break;
    }
    // Has no built-in listing; only the shop's form looked up below can print.
    case ImpressaoCliente::Usuario:
      break;
    default: {
      // Birthdays are listed by date of birth, so the ordering is changed before the request is
      // put together.
      if (tipo == ImpressaoCliente::Aniversariantes) MontaIndice(QStringLiteral("nascimento"));
      PedidoColunasCliente p;
      p.Layout = LayoutColunasCliente(tipo, LbRazaoSocial->text());
      p.Dados = &DsCliente;
      p.Secundario = NomeEmpresa;
      p.Terciario = TerceiroTituloClientes(DescricaoFiltro, Cliente.RecordCount());
      p.Foco = DbgCliente;
      if (impressaoColunasCliente()) impressaoColunasCliente()(p);
      Cliente.First();
      break;
    }
  }
  // A shop's form of the same title runs after the built-in listing.
  const QString arquivo = ArquivoFormularioCliente(entrada, &KvDb->Rede);
  if (!arquivo.isEmpty()) {
    // The form runs on a second query with the grid's SQL. No parameters are passed along, so the
    // text must already carry its values, as the clone's listing does through expandedSQL.
    const QString sql = Cliente.SQL.Text();
    comPool([&] {
      abre(1, sql, {});
      ExecutaRelatorioFast(SessaoDoPrograma().Apelido(), arquivo, entrada, QString(), QString(), 1, QString(),
                           QString(), DbgCliente);
    });
    Cliente.First();
  }
  formataTitulos();
  // Leaves through the same path as closing the panel, which balances the DisableControls made
  // when it was opened.
  SaidaImprimirClick();
}
