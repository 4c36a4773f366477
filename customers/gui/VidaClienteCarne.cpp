// The account centre's instalment book: the panel PnTipoCarne and the book
// with the customer's barcode, the template "vidacarnecompleto-02022017.fr3".
#include <QApplication>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/SessaoPrograma.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/UntFuncoesImpressao.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "customers/VidaCarneRegras.h"
#include "customers/gui/VidaCliente.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBancoCampo.h"
#include "platform/KvBancoDataSource.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvImpressoras.h"
#include "reports/Carne.h"
#include "reports/CarneCF.h"
#include "reports/DbFastReport.h"
#include "reports/EstMovCarne.h"
#include "reports/LayoutRelatorio.h"
#include "reports/ModelosRelatorio.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"

namespace {

// Both the registration and the call that prints the bar-code book use this constant, because the
// report is looked up by this name. The two must stay the same text.
const QString ModeloCarneCompleto = QStringLiteral("vidacarnecompleto-02022017.fr3");

// One coupon per instalment on Letter paper: the shop's stub on the left and
// the customer's part on the right, each with the company, the customer, the
// document, due date and value, the daily interest and the customer's code as
// Code 39 bars.
std::unique_ptr<TRLReport> modeloCarneCompleto(const ContextoModelo& c) {
  using namespace prgen;
  // The data slots are filled by CarneSigaClick before the report runs: 1 holds the instalments, 2
  // the customer, 3 the company. The detail band follows slot 1, so a new coupon starts with each
  // instalment, while the other two supply the same customer and company to all of them.
  auto r = std::make_unique<TRLReport>(QStringLiteral("CarneCompleto"));
  r->Font = fonte(9);
  r->Margins = {5, 5, 3, 3};
  r->Title = QStringLiteral("Carnê");
  TDataSource *parcelas = c.Dados(1), *cli = c.Dados(2), *emp = c.Dados(3);
  r->DataSource = parcelas;
  auto* det = new TRLBand(r.get(), btDetail, QStringLiteral("Cupom"));
  det->Height = 250;
  const QString juros = c.Variavel(QStringLiteral("TituloTerciario"));
  // Both halves come from the same code, moved sideways: the first pass starts at x 0 and ends at
  // 380, the second runs from 395 to 775, leaving a gap of 15. The suffix n keeps the component
  // names of the two halves apart (Db1_3 and Db2_3).
  for (int lado = 0; lado < 2; ++lado) {
    const double x = lado * 395;
    const QString n = QString::number(lado + 1);
    campo(det, QStringLiteral("Empresa") + n, emp, QStringLiteral("empresanomecompleto"), x, 4, 380, 10, true);
    rotulo(det, QStringLiteral("Via") + n, lado == 0 ? QStringLiteral("Via da Loja") : QStringLiteral("Via do Cliente"),
           x, 20, 380, 8);
    auto* traco = linha(det, QStringLiteral("Traco") + n, 34);
    traco->Left = x;
    traco->Width = 380;
    // lx and w are relative to the half. The caption starts at lx, the field 62 further on with a
    // width of w - 2. Vencimento on the customer's half has its caption at 395 + 190 = 585 and its
    // field at 647, 88 wide. Bairro's field ends at 210, exactly where the Cidade caption begins,
    // so widening one means moving the other.
    const struct {
      const char *Rotulo, *Campo;
      TDataSource* Fonte;
      double y, lx, w;
      const char* Mascara;
    } linhas[] = {{"Cliente:", "cliente", parcelas, 40, 0, 320, nullptr},
                  {"Endereço:", "endereco", cli, 56, 0, 320, nullptr},
                  {"Bairro:", "bairro", cli, 72, 0, 150, nullptr},
                  {"Cidade:", "cidade", cli, 72, 210, 110, nullptr},
                  {"Doc:", "documento", parcelas, 96, 0, 120, nullptr},
                  {"Vencimento:", "datavencimento", parcelas, 96, 190, 90, "dd/mm/yyyy"},
                  {"R$:", "valorprevisto", parcelas, 116, 190, 90, "#,##0.00"}};
    int k = 0;
    for (const auto& l : linhas) {
      ++k;
      rotulo(det, QStringLiteral("Lb%1_%2").arg(n).arg(k), QString::fromUtf8(l.Rotulo), x + l.lx, l.y, 60, 8, true);
      auto* f = campo(det, QStringLiteral("Db%1_%2").arg(n).arg(k), l.Fonte, QLatin1String(l.Campo), x + l.lx + 62,
                      l.y, l.w - 62 + 60, 9);
      if (l.Mascara) f->DisplayMask = QLatin1String(l.Mascara);
    }
    rotulo(det, QStringLiteral("LbJuros") + n, QStringLiteral("Juros ao mês %: ") + juros, x, 136, 380, 8);
    // This and the next line print captions only; no field is bound to them.
    rotulo(det, QStringLiteral("LbAtraso") + n, QStringLiteral("Dias Atraso:"), x, 156, 120, 8);
    rotulo(det, QStringLiteral("LbCorrigido") + n, QStringLiteral("Valor Corrigido:"), x + 190, 156, 120, 8);
    auto* barras = poe(new TRLDBBarcode(det, QStringLiteral("CodigoCliente") + n), x, 176, 220, 46);
    barras->DataSource = cli;
    barras->DataField = QStringLiteral("codigo");
    barras->BarcodeType = bcCode39;
    rotulo(det, QStringLiteral("LbAutentica") + n, QStringLiteral("Autenticação Mecânica"), x + 240, 210, 140, 7);
  }
  return r;
}

// The static flag makes repeated prints harmless: the builder is registered on the first call and
// later calls return at once.
void registraModeloCarne() {
  static bool registrado = false;
  if (registrado) return;
  registrado = true;
  RegistraModeloRelatorio(ModeloCarneCompleto, modeloCarneCompleto);
}

}  // namespace

// Prepares the panel and prints nothing; CarneSigaClick does the printing from what is left in
// these boxes. isHidden() looks at the grid's own hidden flag, not at whether a parent is out of
// view.
void TVidaCliente::CarneClick() {
  if (!contaMostrada_ || DbgDebitos->isHidden())
    return aviso(ApelidoLogado + QStringLiteral(", defina Primeiro o [") + rotuloNome() +
                     QStringLiteral("] pressionando (Enter) sobre o nome !!!"),
                 QStringLiteral("Atenção"), QStringLiteral("OK"), DbgCliente);
  // Cleared first because the panel can be opened many times and the names would pile up. The row
  // number is later used directly as the printer index, so the list must keep the order that
  // IndiceAtual counts in.
  NomeImpressora->clear();
  NomeImpressora->addItems(ListaImpressorasEscolha());
  impressoraCarne_ = kv::impressao::IndiceAtual();
  NomeImpressora->setCurrentRow(impressoraCarne_);
  // The date starts filled in, so pressing on without touching it selects by date and sale. The
  // operator has to blank it to avoid that.
  CarneEmissao->setText(AgoraServidor().DataTexto);
  // The sale is taken from the document of the current instalment; with a closed or empty list, or
  // no such field, the box is left empty.
  const TField* doc = RecPag.Active() ? RecPag.FindField(QStringLiteral("documento")) : nullptr;
  CarneVenda->setText(doc && !RecPag.IsEmpty() ? VendaDoCarne(doc->AsString()) : QString());
  if (CbTipoCarne->count() == 0) CbTipoCarne->addItems(TiposCarne());
  CbTipoCarne->setCurrentIndex(0);
  // Called directly because setting index 0 on a combo already at 0 emits no change signal, and
  // the printer list would keep the visibility of the last use.
  CarneTipoClick();
  PnTipoCarne->setVisible(true);
  CbTipoCarne->setFocus();
}

void TVidaCliente::CarneTipoClick() {
  const bool escolhe = CarneEscolheImpressora(FormaDoCarne(CbTipoCarne->currentText()));
  LbNomeImpressora->setVisible(escolhe);
  NomeImpressora->setVisible(escolhe);
}

void TVidaCliente::SaidaCarne() {
  PnTipoCarne->setVisible(false);
  PnRelatorio->setVisible(false);
  DbgCliente->setFocus();
}

void TVidaCliente::CarneSigaClick() {
  const FormaCarne forma = FormaDoCarne(CbTipoCarne->currentText());
  // As shown: text() drops the mask's blanks, and "1 /06/2026" became the 1st.
  const QString emissao = TextoDoCampo(CarneEmissao);
  ConsultaCarne sel{RecPag.SQL.Text(), {}};
  // An emission date left blank prints the marked instalments; one typed in part
  // is read whole (" 5/06/2026" is the 5th) or refused, never dropped.
  if (!DataNaoDigitada(emissao)) {
    // Both refusals below happen before SaidaCarne, so the panel stays open with the focus on the
    // date and the operator can correct it.
    const QDate dia = DataDigitadaDiaMesAno(emissao);
    if (!dia.isValid())
      return aviso(TextoDataIncorreta(ApelidoLogado, QStringLiteral("a data de Emissão")), QStringLiteral("Atenção..."),
                   QStringLiteral("ERRO"), CarneEmissao);
    sel = SelecaoCarneVenda(fantasiaAtual(), dia, CarneVenda->text().trimmed(), EmpresaLogada);
    if (LeParcelasCarne(sel, &KvDb->Rede).isEmpty())
      return aviso(ApelidoLogado + QStringLiteral(", não existem Pagamentos em aberto com data de Emissão [") + emissao +
                       QStringLiteral("] para emitir Carnê !!!"),
                   QStringLiteral("Atenção..."), QStringLiteral("ERRO"), CarneEmissao);
  }
  SaidaCarne();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The program's current printer only, given back however the print ends.
  const int padrao = impressoraCarne_, escolhida = NomeImpressora->currentRow();
  // The destructor runs on every way out, including the early return of the bar-code kind, so the
  // printer index and the cursor are restored each time.
  struct Volta {
    int padrao;
    ~Volta() {
      kv::impressao::DefineIndiceAtual(padrao);
      QApplication::restoreOverrideCursor();
    }
  } volta{padrao};
  if (CarneEscolheImpressora(forma) && escolhida >= 0 && escolhida != padrao)
    kv::impressao::DefineIndiceAtual(escolhida);
  const bool comMarcas = !Variaveis->CbMarca.isEmpty();
  if (!comMarcas) sel = SelecaoCarneSinalizado(fantasiaAtual());
  // Read once before printing and kept: the same list gives the impcarne pages, the number of
  // instalments, the company and, at the end, the flags to clear.
  const QList<ParcelaCarne> parcelas = LeParcelasCarne(sel, &KvDb->Rede);
  if (forma == FormaCarne::Fixo || forma == FormaCarne::Completo) {
    // The coupons over the instalments and the shown customer; printed at once
    // on a printer other than the current one, else previewed.
    TZQuery q(&KvDb->Rede);
    // These two reports walk a dataset instead of the list, so the selection is opened again as a
    // query. The query and its sources are declared before the report and therefore outlive it.
    AbreConsultaParametros(&q, &KvDb->Rede, sel.Sql, sel.Parametros);
    TDataSource dq(&q), dc(&Cliente);
    // Compares the index now in force, not the row picked. With printer 0 current and 2 chosen the
    // mode is P; with 0 kept, or a kind that offers no choice, it is V.
    const QString modo = kv::impressao::IndiceAtual() != padrao ? QStringLiteral("P") : QStringLiteral("V");
    if (forma == FormaCarne::Fixo) {
      TCarneConfigurado f(&dq, &dc, JurosMora);
      f.QrEmpresa1->Caption = f.QrEmpresa2->Caption = NomeEmpresa;
      ImprimeVisualizaRelatorio(this, f.Relatorio.get(), nullptr, nullptr, nullptr, modo);
    } else {
      TCarneImpressao f(&dq, &dc);
      f.QrEmpresa1->Caption = f.QrEmpresa2->Caption = NomeEmpresa;
      ImprimeVisualizaRelatorio(this, f.Relatorio.get(), nullptr, nullptr, nullptr, modo);
    }
  } else if (forma == FormaCarne::Configuravel) {
    // The pages written into impcarne and always previewed at the stored layout.
    TZConnection* local = EscolheConexao(&KvDb->Local, &KvDb->Rede);
    // Gives an empty text when there is no customer or no such field, so the address can be joined
    // without further checks.
    const auto campo = [this](const char* c) {
      const TField* f = Cliente.Active() && !Cliente.IsEmpty() ? Cliente.FindField(QLatin1String(c)) : nullptr;
      return f ? f->AsString() : QString();
    };
    const QString tabela = TabelaImpCarne(SessaoDoPrograma());
    PreencheImpCarne(
        parcelas, campo("endereco") + u' ' + campo("bairro"),
        [this](const ParcelaCarne& p) { return TotalVendaCarne(p, &KvDb->Rede); }, tabela, local);
    // Built after the table is filled, on the same connection and table name; the order matters
    // because the report reads those rows.
    TEstoqueMovimentoCarne f(local, tabela);
    ImprimeVisualizaRelatorio(this, f.Relatorio.get(), nullptr, nullptr, nullptr, QStringLiteral("V"));
  } else if (forma == FormaCarne::CodigoBarras) {
    registraModeloCarne();
    AtivaModuloFastReport(QStringLiteral("1"));
    // Switches the report module off again on the early return too. Declared after volta, it is
    // destroyed first.
    struct Libera {
      ~Libera() { AtivaModuloFastReport(QStringLiteral("0")); }
    } libera;
    AbreConsultaFast(1, &KvDb->Rede, sel.Sql, sel.Parametros);
    // Leaving here also skips the clearing at the end, so the marks stay as they were.
    if (parcelas.isEmpty() || DbFrp->Zq(1)->IsEmpty()) {
      return aviso(QStringLiteral("Não foi encontrado registro para os dados informados!!!)"),
                   QStringLiteral("Atenção"), QStringLiteral("ERRO"), DbgCliente);
    }
    // The whole book carries the company of its first instalment.
    const ParcelaCarne& p = parcelas.first();
    // The customer of the account shown, as the other books print him: by the
    // trade name another company's customer (entered first) came instead.
    AbreConsultaFast(2, &KvDb->Rede, QStringLiteral("select * from cliente where recno=:r"),
                     {{QStringLiteral("r"), campoCliente(QStringLiteral("recno"))}});
    AbreConsultaFast(3, &KvDb->Rede,
                     QStringLiteral("select logomarca,empresanomecompleto from empresa where descricao=:e"),
                     {{QStringLiteral("e"), p.Empresa}});
    TZQuery* emp = DbFrp->Zq(3);
    // Without a company row, or with one lacking a logo, slot 3 is reopened on the general
    // settings. The alias is needed because the template binds to empresanomecompleto.
    if (emp->IsEmpty() || emp->FieldByName(QStringLiteral("logomarca"))->AsString().isEmpty())
      AbreConsultaFast(3, &KvDb->Rede,
                       QStringLiteral("select logomarca,empresa as empresanomecompleto from configgeral"));
    ExecutaRelatorioFast(SessaoDoPrograma().Apelido(), ModeloCarneCompleto, NomeEmpresa,
                         QString::number(parcelas.size()), EdJuros->text(), 1, QString(), QString(), DbgCliente);
  }
  if (comMarcas) {
    // The order counts: the flags are cleared in the database, then the list is read again, then
    // the selected total is recomputed.
    LimpaSinalCarne(parcelas, &KvDb->Rede);
    // The current customer's instalments again, without the flags.
    if (RecPag.Active()) RecPag.Refresh();
    SomaMarca();
  }
}
