/*
 * Splits the total of a document into payment rows, lets the user adjust them in a grid and posts
 * them to the accounts. PagamentoMostrar loads Documento and runs the window modally;
 * SigaPagamentoClick turns the fields of the current page into rows of PagarTmp, and
 * EnviarParaContasClick checks and launches those rows. The events of PagarTmp guard the rows:
 * field setters treat typed text, BeforePost checks the row and AfterPost refreshes the totals.
 * Refusals that must stop a handler end in Abort, and lancado_ tells the caller whether the launch
 * went through.
 */
#include "pos/gui/Pagar.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "common/SessaoPrograma.h"
#include "common/UntFuncoesGenericas_Financeiro.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/core/Dinheiro.h"
#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "common/gui/Calculo.h"
#include "common/gui/F3Sql.h"
#include "common/gui/KvCalendario.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoErro.h"
#include "platform/KvSysUtils.h"
#include "platform/KvTeclas.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvCorGui.h"
#include "platform/gui/KvGrade.h"
#include "pos/gui/CxGeralColunas.h"

namespace {

// Each entry is field name, title and display format, in grid order. The widths in the constructor
// are a parallel list of 11 numbers, so a column added here needs a width there too, or the loop
// reads past the end of that array.
const std::initializer_list<ColunaCaixa> kColunas = {{"cliente", "Cliente / Fornecedor [ F3 ]", ""},
                                                     {"datavencimento", "Vencimento", "dd/mm/yyyy"},
                                                     {"valorprevisto", "Valor R$", "#,##0.00"},
                                                     {"datapagamento", "Pagamento", "dd/mm/yyyy"},
                                                     {"valorreal", "Valor R$", "#,##0.00"},
                                                     {"formapagamento", "Forma Pagamento [ F3 ]", ""},
                                                     {"conciliado", "Conc", ""},
                                                     {"clienteconta", "Conta Corrente [ F3 ]", ""},
                                                     {"numerodocumento", "Chq / Banco / Agência / Cartão", ""},
                                                     {"custoprincipal", "Plano de Contas [F3]", ""},
                                                     {"custosecundario", "Centro Resultado [F3]", ""}};

// Today on the server of the session.
QString hojeTexto(const SessaoCaixa& S) { return AgoraServidor(S.Rede).DataTexto; }
QDate hoje(const SessaoCaixa& S) { return QDate::fromString(hojeTexto(S), QStringLiteral("dd/MM/yyyy")); }
QString dataTexto(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
// A missing field and a null one both give an invalid date, and a column with a time is cut to its
// day.
QDate campoData(const TDataSet& q, const char* c) {
  const TField* f = q.FindField(QString::fromLatin1(c));
  if (!f || f->IsNull()) return {};
  const QVariant v = f->Value();
  return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}
// Missing, null and zero all come back as 0; a caller that must tell an unpaid row from one paid
// with zero has to look at the payment date.
double campoNum(const TDataSet& q, const char* c) {
  const TField* f = q.FindField(QString::fromLatin1(c));
  return f && !f->IsNull() ? f->AsFloat() : 0;
}
// A field the dataset lacks is passed over without a word. The dataset must already be in edit or
// insert, so callers call Edit or Append first.
void defineCampo(TDataSet& q, const char* c, const QVariant& v) {
  if (TField* f = q.FindField(QString::fromLatin1(c))) f->SetValue(v);
}
// An invalid date becomes a null value, which empties the column.
QVariant valorData(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }
// The blank first entry lets the user choose nothing. In a combo that is not editable,
// setCurrentText only selects an existing item, so a text missing from the list leaves the blank
// one selected.
void preenche(QComboBox* c, const QStringList& l, const QString& atual) {
  c->clear();
  c->addItem(QString());
  c->addItems(l);
  c->setCurrentText(atual);
}

}  // namespace

// Only wires the window; no data is read yet. PagarTmp gets its connection in PagamentoMostrar and
// is opened by reabreGrade, and the handlers set here rely on that order.
TPagamentoVenda::TPagamentoVenda(QWidget* owner) : TForm(owner, QStringLiteral("PagamentoVenda")) {
  setupUi(this);
  SetBorderStyle(bsDialog);
  SetFormStyle(fsStayOnTop);
  SetPosition(poScreenCenter);
  KeyPreview = true;
  OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { PagamentoKeyDown(s, k, sh); };
  OnKeyPress = [this](QObject* s, QChar& k) { PagamentoKeyPress(s, k); };
  // This tab stays hidden: PaginaPagar has no value for it, and pagina() would take it for the
  // cash page.
  TSForma->setTabVisible(TSForma->indexOf(PgMultipla), false);
  MontaColunas(GradePagar, kColunas);
  const int larguras[] = {220, 90, 90, 90, 90, 150, 45, 130, 190, 150, 150};
  for (int i = 0; i < GradePagar->Columns().Count(); ++i) GradePagar->Columns()[i]->SetWidth(larguras[i]);
  // The setters hang on the fields, so they are put in place after each open, and reabreGrade
  // opens the query again every time the rows are cleared. The column rights are worked out here
  // too because they depend on Abertura.Modo, which is unknown in the constructor.
  PagarTmp.AfterOpen = [this](TDataSet* d) {
    FormataCampos(*d, kColunas);
    // A payment date typed pays the expected value; a date cleared reopens the
    // row; a date that is no date is refused and the row stays as it was.
    if (TField* f = d->FindField(QStringLiteral("datapagamento")))
      f->OnSetText = [this](TField* Campo, const QString& Texto) {
        // Only the mask left wholly empty reopens the row: " 5/03/2027" is the 5th.
        const QDate dia = DataDigitadaDiaMesAno(Texto);
        const bool limpa = DataNaoDigitada(Texto);
        if (!limpa && !dia.isValid())
          MostraMensagem(sessao().Apelido() + QStringLiteral(" a data de Pagamento está Incorreta, por favor Verifique."),
                         QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, GradePagar);
        if (!limpa && !dia.isValid()) Abort();
        if (limpa) {
          Campo->Clear();
          defineCampo(PagarTmp, "valorreal", 0.0);
          return;
        }
        // The expected value replaces whatever paid value was there: a row expecting 150,00 gets
        // 150,00 as paid. A partial payment is therefore typed after the date, not before it.
        Campo->SetValue(dia);
        defineCampo(PagarTmp, "valorreal", campoNum(PagarTmp, "valorprevisto"));
      };
    // Typed forms of payment are upper case; the account comes only from F3.
    if (TField* f = d->FindField(QStringLiteral("formapagamento")))
      f->OnSetText = [](TField* Campo, const QString& Texto) { Campo->SetAsString(MaiusculoSemAspas(Texto)); };
    if (TField* f = d->FindField(QStringLiteral("conciliado")))
      f->OnSetText = [](TField* Campo, const QString& Texto) { Campo->SetAsString(Texto.trimmed().toUpper()); };
    if (TField* f = d->FindField(QStringLiteral("clienteconta")))
      f->OnSetText = [this](TField* Campo, const QString& Texto) {
        // Emptying the cell is the one change typing can make; any other text leaves the account
        // as it was.
        if (Texto.trimmed().isEmpty()) {
          Campo->Clear();
          return;
        }
        MostraMensagem(sessao().Apelido() + QStringLiteral(", use a tecla F3 para escolher !!!."), QStringLiteral("Atenção"),
                       QStringLiteral("OK"), 0, clRed, 0, 0);
      };
    if (TField* f = d->FindField(QStringLiteral("cliente")))
      f->OnSetText = [](TField*, const QString&) {};  // only the F3 lookup fills it
    // Columns the user does not type in (the window itself fills them).
    const bool documento =
        Abertura.Modo == ModoPagar::Pagamentos || TemDireito(sessao(), QStringLiteral("movimentoPagAlteraDocumento"));
    // ReadOnly stops typing only. F3 in PagamentoKeyDown still fills the two cost columns, since
    // it writes to the dataset through defineCampo.
    for (int i = 0; i < GradePagar->Columns().Count(); ++i) {
      TColumn* c = GradePagar->Columns()[i];
      c->ReadOnly = c->FieldName() == u"custoprincipal" || c->FieldName() == u"custosecundario" ||
                    (c->FieldName() == u"numerodocumento" && !documento);
    }
    // These fields have no place in the grid but stay in the dataset, where acrescenta, linhaAtual
    // and the history box use several of them.
    for (const char* c : {"documento", "historico", "nf", "recno", "taxacartao", "valororiginal", "tipolancamento"})
      if (TField* f = d->FindField(QString::fromLatin1(c))) f->SetVisible(false);
  };
  // Rows come from F7 and "Ins" only: the grid itself appends none.
  PagarTmp.BeforeInsert = [this](TDataSet*) {
    // incluindo_ is true only around the Append calls of acrescenta and IncluirClick; other code
    // that adds rows must raise it the same way or its insert is stopped here.
    if (!incluindo_) Abort();
  };
  PagarTmp.BeforePost = [this](TDataSet*) { antesDeGravar(); };
  PagarTmp.AfterPost = [this](TDataSet*) { depoisDeGravar(); };
  PagarTmp.AfterDelete = [this](TDataSet*) { mostraTotais(); };
  PagarTmp.AfterEdit = [this](TDataSet*) { StatusPagar->setText(QStringLiteral("Alteração")); };
  PagarTmp.AfterCancel = [this](TDataSet*) { StatusPagar->clear(); };
  // The history box is not bound to the dataset: it is loaded whenever the current row changes and
  // written back when the box loses the focus.
  PagarTmp.AfterScroll = [this](TDataSet*) {
    Historico->setPlainText(TextoCampo(PagarTmp, "historico"));
  };
  kv::Eventos(SigaPagamento)->OnClick = [this](QObject* s) { SigaPagamentoClick(s); };
  kv::Eventos(EnviarParaContas)->OnClick = [this](QObject* s) { EnviarParaContasClick(s); };
  kv::Eventos(Incluir)->OnClick = [this](QObject* s) { IncluirClick(s); };
  kv::Eventos(ExcluirPagar)->OnClick = [this](QObject* s) { ExcluirPagarClick(s); };
  kv::Eventos(GravarPagar)->OnClick = [this](QObject* s) { GravarPagarClick(s); };
  kv::Eventos(RealizarPagar)->OnClick = [this](QObject* s) { RealizarPagarClick(s); };
  kv::Eventos(SaidaPagamento)->OnClick = [this](QObject*) { Close(); };
  // The window's own buttons (their names are those of the program's helper windows they open).
  kv::Eventos(this->Calculadora)->OnClick = [](QObject*) { AbreCalculadora(QStringLiteral("M")); };
  kv::Eventos(BtHelp)->OnClick = [](QObject*) { ChamaAjuda(QString(), QStringLiteral("COMOUSAR")); };
  kv::Eventos(this->Calendario)->OnClick = [this](QObject*) { MostraCalendario(DataContagem, nullptr, 0, 0); };
  kv::Eventos(BtEscDesconto)->OnClick = [this](QObject*) {
    PnPagamentoDesconto->hide();
    GradePagar->setFocus();
  };
  kv::Eventos(BtSigaDesconto)->OnClick = [this](QObject*) {
    if (!PagarTmp.Active() || PagarTmp.IsEmpty()) {
      MostraMensagem(sessao().Apelido() + QStringLiteral(", Você precisa Distribuir os Pagamento com [ F7 ] antes de "
                                                    "Realizar a Baixa com Desconto !!!"),
                     QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, SigaPagamento);
    }
    double pct = 0;
    // An empty field is accepted as 0 %, which pays the row in full.
    if (!leDigitado(EdPagamentoDesconto, LbEdPagamentoDesconto->text(), LimitesNumero{2, 100, false}, pct)) return;
    const double previsto = campoNum(PagarTmp, "valorprevisto");
    PagarTmp.Edit();
    defineCampo(PagarTmp, "datapagamento", valorData(campoData(PagarTmp, "datavencimento")));
    // Only the current row is settled, dated on its due date: 200,00 with 10 % typed is paid with
    // 180,00. The expected value stays at 200,00, so the sum in Total does not change.
    defineCampo(PagarTmp, "valorreal", previsto - TruncaDuasCasas(previsto * pct / 100));
    // Post runs antesDeGravar; if that refuses the row, the lines below are skipped and the panel
    // stays open.
    PagarTmp.Post();
    PnPagamentoDesconto->hide();
    GradePagar->setFocus();
  };
  kv::Eventos(DbDesconto)->OnExit = [this](QObject*) { saiDesconto(); };
  kv::Eventos(DescontoPercentual)->OnExit = [this](QObject*) { saiPercentual(); };
  // The down payment re-written with two places; a text not written the shop's
  // way stays as typed, refused naming the field.
  kv::Eventos(Entrada)->OnExit = [this](QObject*) {
    double v = 0;
    if (leDigitado(Entrada, LbEntrada->text(), LimitesNumero{}, v))
      Entrada->setText(TextoDinheiro(ArredondaDinheiro(v)));
  };
  kv::Eventos(ValorEntradaCartao)->OnExit = [this](QObject*) {
    double v = 0;
    if (leDigitado(ValorEntradaCartao, LbValorEntradaCartao->text(), LimitesNumero{}, v))
      Entrada->setText(TextoDinheiro(ArredondaDinheiro(v)));
  };
  kv::Eventos(DataEmissao)->OnExit = [this](QObject*) {
    // As shown, each empty place a blank: "5_/06/2026" is no date.
    const QString t = TextoDoCampo(DataEntrada);
    if (!DataNaoDigitada(t))
      ValidaDataDigitada(SessaoDoPrograma().Apelido(), t, QStringLiteral("a data do Primeiro Pagamento"), DataEntrada);
  };
  kv::Eventos(Historico)->OnExit = [this](QObject*) {
    if (!PagarTmp.Active() || PagarTmp.IsEmpty()) return;
    // Leaving the box unchanged must not post: each Post runs the row check again and may repeat
    // the weekend question of depoisDeGravar.
    if (TextoCampo(PagarTmp, "historico") == Historico->toPlainText()) return;
    if (PagarTmp.State() == dsBrowse) PagarTmp.Edit();
    defineCampo(PagarTmp, "historico", Historico->toPlainText());
    PagarTmp.Post();
    GradePagar->SetSelectedIndex(0);
  };
  // Hiding the frequency also switches it off, because SigaPagamentoClick reads EdFrequencia only
  // while it is visible.
  connect(IncrementarMes, &QCheckBox::toggled, this, kv::protegido([this](bool marcado) {
            LbFrequencia->setVisible(!marcado);
            EdFrequencia->setVisible(!marcado);
          }));
  // aberto_ is false while PagamentoMostrar hides tabs and picks the first page, so those changes
  // do not run TSFormaChange on a window still being filled.
  connect(TSForma, &QTabWidget::currentChanged, this, kv::protegido([this](int) {
            if (aberto_) TSFormaChange();
          }));
  // The accounts on offer depend on the chosen result centre, so the second list is rebuilt each
  // time the first changes; the current text is selected again if the new list has it.
  connect(CbPrincipal, &QComboBox::currentTextChanged, this, kv::protegido([this](const QString& p) {
            if (aberto_)
              preenche(CbSecundario, ListaPlanosDeConta(sessao(), Abertura.Modo, p), CbSecundario->currentText());
          }));
  GradePagar->SetDataSource(&DsPagarTmp);
  AjustaResolucao(this);
}

// The handlers capture this and touch the controls, so they are removed before Close can set any
// of them off during destruction.
TPagamentoVenda::~TPagamentoVenda() {
  PagarTmp.ClearEvents();
  PagarTmp.Close();
}

// The reverse of pagina(): a page added to PaginaPagar has to be entered in both, as both fall
// back to the cash page.
QWidget* TPagamentoVenda::paginaWidget(PaginaPagar p) const {
  switch (p) {
    case PaginaPagar::AVista:
      return PgaVista;
    case PaginaPagar::APrazo:
      return PgPreDatado;
    case PaginaPagar::Cartao:
      return PgCartaoPre;
    case PaginaPagar::ContaCliente:
      return PgContaCliente;
  }
  return PgaVista;
}

PaginaPagar TPagamentoVenda::pagina() const {
  const QWidget* w = TSForma->currentWidget();
  if (w == PgPreDatado) return PaginaPagar::APrazo;
  if (w == PgCartaoPre) return PaginaPagar::Cartao;
  if (w == PgContaCliente) return PaginaPagar::ContaCliente;
  return PaginaPagar::AVista;
}

// A page the opening does not offer is ignored, so the function keys cannot reach a hidden tab.
void TPagamentoVenda::mostraPagina(PaginaPagar p) {
  if (!PaginaOferecida(Abertura.Paginas, p)) return;
  TSForma->setCurrentWidget(paginaWidget(p));
}

// Fills the window from the request, the document and the party, in that order, because later
// sources overwrite earlier ones. It blocks in ShowModal and returns true only when
// EnviarParaContasClick completed the launch.
bool TPagamentoVenda::PagamentoMostrar(const AberturaPagar& a) {
  Abertura = a;
  const SessaoCaixa& S = sessao();
  lancado_ = false;
  PagarTmp.SetConnection(S.Tmp);
  const QString valor = QStringLiteral("Valor ") + S.Config.SimboloMoeda;
  LbValorTotal->setText(QStringLiteral("Valor Total ") + S.Config.SimboloMoeda);
  LbDbDesconto->setText(QStringLiteral("Desconto em ") + S.Config.SimboloMoeda);
  LbEntrada->setText(valor);
  LbValorEntradaCartao->setText(valor);
  Documento = LeDocumentoPagar(S, a.Tabela, a.Empresa, a.Numero);
  // Without a stored document the company of the request is kept, so that the balance lookup in
  // TSFormaChange still has one to use.
  if (!Documento.Existe) Documento.Empresa = a.Empresa;
  DataEmissao->setText(dataTexto(a.Emissao));
  for (PaginaPagar p : {PaginaPagar::AVista, PaginaPagar::APrazo, PaginaPagar::Cartao, PaginaPagar::ContaCliente})
    TSForma->setTabVisible(TSForma->indexOf(paginaWidget(p)), PaginaOferecida(a.Paginas, p));
  const QStringList formas = DescricoesFormas(S);
  for (QComboBox* c : {CbForma, CbFormaParcela, CbFormaEntrada, CartaoPreEntrada, NomeCartaoPre, CbFormaCc})
    preenche(c, formas, QString());
  preenche(CbPrincipal, ListaCentrosResultado(S, a.Modo), a.CustoPrincipal);
  preenche(CbSecundario, ListaPlanosDeConta(S, a.Modo, a.CustoPrincipal), a.CustoSecundario);
  preenche(CbConta, ListaContasCorrentes(S), a.Conta);
  CbForma->setCurrentText(a.Forma);
  CbFormaParcela->setCurrentText(a.Forma);
  // The gross value is rebuilt from the net one: a total of 90,00 with 10,00 off gives 100,00. It
  // stays fixed while the window is open and is the base for every later discount, so successive
  // discounts do not add up.
  Bruto = double(Documento.Total) + double(Documento.DescontoTotal);
  DbDesconto->setText(TextoDinheiro(Documento.DescontoTotal));
  mostraTotais();
  const PartePagar parte = LeParte(S, a.Modo, a.Parte, a.Empresa);
  // The empty first slot lets index i match parte.Dias[i], which is read from 1 to 7.
  QLineEdit* dias[] = {nullptr, P1, P2, P3, P4, P5, P6, P7};
  for (int i = 1; i <= 7; ++i) dias[i]->setText(parte.Dias[i]);
  CCFantasia->setText(a.Parte);
  if (a.Modo == ModoPagar::Pagamentos) {
    LbMelhorDia->hide();
    EdMelhorDia->hide();
  } else {
    PagamentoDescontoHistorico->setPlainText(parte.Historico);
    EdMelhorDia->setText(parte.Vencimento);
    // The form of payment registered for the party wins over the one in the request, which was set
    // above and stays only when the party has none.
    if (!parte.Forma.isEmpty()) {
      CbForma->setCurrentText(parte.Forma);
      CbFormaParcela->setCurrentText(parte.Forma);
    }
    limiteConta_ = parte.Limite;
    CCCredito->setText(TextoDinheiro(limiteConta_));
    CCDia->setText(parte.Vencimento);
  }
  SetCaption(TituloPagar(a.Modo, a.Numero, a.Empresa));
  const bool ticket = TabelaDeAtividade(a.Tabela);
  // The instalments count from the document's own date when it is plausible. A document dated
  // 30/12/1899, one without a date, or a ticket from an activity table starts from the server's
  // today instead.
  const QString inicio = !ticket && Documento.Data.isValid() && Documento.Data.year() >= 2000
                             ? dataTexto(Documento.Data)
                             : hojeTexto(S);
  DataEntrada->setText(inicio);
  DataContagem->setText(inicio);
  DataEntradaCartao->setText(inicio);
  DataContagemCartao->setText(inicio);
  Entrada->setText(QStringLiteral("0,00"));
  ValorEntradaCartao->setText(QStringLiteral("0,00"));
  // Clears rows left by an earlier opening; reabreGrade below then shows an empty grid and a zero
  // sum.
  LimpaPagarTmp(S);
  mostraPagina(PaginaOferecida(a.Paginas, PaginaPagar::AVista) ? PaginaPagar::AVista : PaginaPagar::APrazo);
  reabreGrade();
  // Set last, once fields, lists and table are ready, because from here on the page and result
  // centre handlers react.
  aberto_ = true;
  ShowModal();
  aberto_ = false;
  return lancado_;
}

// The order by recno matters beyond the display: recusa finds a refused row by counting from the
// top, so it has to agree with the order in which LePagarTmp returns the rows.
void TPagamentoVenda::reabreGrade() {
  AbreConsulta(&PagarTmp, sessao().Tmp,
               QStringLiteral("select * from ") + TabelaPagarTmp(sessao()) + QStringLiteral(" order by recno"));
  GradePagar->SetDataSource(&DsPagarTmp);
  FormataTituloGrade(GradePagar, clWhite, clTeal, -1);
  mostraTotais();
}

void TPagamentoVenda::mostraTotais() {
  ValorTotal->setText(TextoDinheiro(Documento.Total));
  Currency soma = 0;
  // The sum is taken from rows read apart from PagarTmp, so neither its cursor nor an edit in
  // progress is disturbed. Expected values are added, not paid ones: a row of 100,00 settled with
  // 90,00 counts as 100,00.
  for (const LinhaPagar& l : LePagarTmp(sessao())) soma += l.Previsto;
  Total->setText(TextoDinheiro(soma));
  StatusPagar->setText(PagarTmp.Active() ? StatusPagar->text() : QString());
}

// Rows worked out for one page do not fit the next, so a page change empties the table. The
// account balance is zeroed as well and read again only for the client account page;
// EnviarParaContasClick passes on whatever value is left here.
void TPagamentoVenda::TSFormaChange() {
  LimpaPagarTmp(sessao());
  reabreGrade();
  saldoConta_ = 0;
  CCSaldo->setText(QStringLiteral("0"));
  DataEmissao->setFocus();
  if (pagina() == PaginaPagar::ContaCliente) {
    // The balance is read for the first company filled in: that of the launch, then the
    // document's, then the one in the request.
    saldoConta_ = SaldoContaCliente(sessao(), Abertura.Parte,
                                    PrimeiroPreenchido(Abertura.EmpresaLancamento, Documento.Empresa, Abertura.Empresa));
    CCSaldo->setText(TextoDinheiro(saldoConta_));
    // Red needs both a limit and a balance above it: with a limit of 500,00, a balance of 500,00
    // is green and 500,01 is red. A limit of 0 stays green whatever the balance.
    kv::DefineCorFonteControle(CCSaldo, limiteConta_ > 0 && saldoConta_ > limiteConta_ ? clRed : clGreen);
  }
}

// Values shared by the rows of one distribution, read from the screen at the moment of the call so
// that they follow the user's last choices.
ComumPagar TPagamentoVenda::comum() const {
  ComumPagar c;
  c.Cliente = CCFantasia->text();
  c.ClienteConta = CbConta->currentText();
  c.CustoPrincipal = CbPrincipal->currentText();
  c.CustoSecundario = CbSecundario->currentText();
  c.Nf = Documento.Nf;
  return c;
}

// Does not return to its caller: the closing Abort leaves the handler, and the callers rely on
// that by writing no return after it. With an empty text it still moves the focus and aborts, only
// without a message.
void TPagamentoVenda::recusa(const RecusaPagar& r) {
  QWidget* foco = nullptr;
  if (r.Linha >= 0 || r.Campo == u"grade") {
    foco = GradePagar;
    if (r.Linha >= 0 && PagarTmp.Active()) {
      // r.Linha counts from 0, so 2 stops at the third row; Eof keeps a number beyond the end on
      // the last row.
      PagarTmp.First();
      for (int i = 0; i < r.Linha && !PagarTmp.Eof(); ++i) PagarTmp.Next();
    }
  } else if (!r.Campo.isEmpty()) {
    // Outside the grid, Campo is the object name of a control, so renaming one in the form breaks
    // the focus for the rules that name it.
    foco = findChild<QWidget*>(r.Campo);
  }
  if (!r.Texto.isEmpty()) MostraMensagem(r.Texto, QStringLiteral("Atenção"), r.Tipo, 0, clRed, 0, 0, foco);
  if (foco) foco->setFocus();
  Abort();
}

// The rows go in through the dataset, so each passes the same check and weekend question as a
// typed one. A row refused on the way stops the loop, and the rows before it stay in the table.
void TPagamentoVenda::acrescenta(const QList<LinhaPagar>& Linhas) {
  for (const LinhaPagar& l : Linhas) {
    incluindo_ = true;
    PagarTmp.Append();
    incluindo_ = false;
    defineCampo(PagarTmp, "cliente", l.Cliente);
    defineCampo(PagarTmp, "datavencimento", valorData(l.Vencimento));
    defineCampo(PagarTmp, "valorprevisto", double(l.Previsto));
    defineCampo(PagarTmp, "datapagamento", valorData(l.Pagamento));
    // A row not yet paid gets a null value here instead of 0.
    defineCampo(PagarTmp, "valorreal", l.Paga() ? QVariant(double(l.Real)) : QVariant());
    defineCampo(PagarTmp, "formapagamento", l.Forma);
    defineCampo(PagarTmp, "documento", l.Documento);
    defineCampo(PagarTmp, "conciliado", l.Conciliado);
    defineCampo(PagarTmp, "clienteconta", l.ClienteConta);
    defineCampo(PagarTmp, "numerodocumento", l.NumeroDocumento);
    defineCampo(PagarTmp, "historico", l.Historico);
    defineCampo(PagarTmp, "custoprincipal", l.CustoPrincipal);
    defineCampo(PagarTmp, "custosecundario", l.CustoSecundario);
    defineCampo(PagarTmp, "nf", l.Nf);
    PagarTmp.Post();
  }
}

// Collects the fields the row check works with. History, cost columns and invoice number are left
// out, so a rule about those would need them added here.
LinhaPagar TPagamentoVenda::linhaAtual() const {
  LinhaPagar l;
  l.Cliente = TextoCampo(PagarTmp, "cliente");
  l.Vencimento = campoData(PagarTmp, "datavencimento");
  l.Previsto = campoNum(PagarTmp, "valorprevisto");
  l.Pagamento = campoData(PagarTmp, "datapagamento");
  l.Real = campoNum(PagarTmp, "valorreal");
  l.Forma = TextoCampo(PagarTmp, "formapagamento");
  l.Documento = TextoCampo(PagarTmp, "documento");
  l.Conciliado = TextoCampo(PagarTmp, "conciliado").trimmed().toUpper();
  l.ClienteConta = TextoCampo(PagarTmp, "clienteconta");
  l.TaxaCartao = campoNum(PagarTmp, "taxacartao");
  return l;
}

// Runs before every Post of PagarTmp, whether the row was typed, distributed or changed by a
// button. The check receives the row as a local copy and may adjust it, which is why five fields
// are written back to the dataset afterwards.
void TPagamentoVenda::antesDeGravar() {
  const SessaoCaixa& S = sessao();
  LinhaPagar l = linhaAtual();
  OpcoesLinhaPagar o;
  o.CartaoPrincipal = !S.Config.CartaoPrincipal.trimmed().isEmpty();
  o.ContaVinculada = S.Config.contacorrenteviculada;
  const RecusaPagar r = ConfereLinhaPagar(S, l, hoje(S), o, formaDaSessao(),
                                          [&S](const QString& Conta) { return ContaCorrenteValida(S, Conta); });
  if (r.Recusou()) {
    // Selects the column at fault, so the user returns to the cell that has to change.
    for (int i = 0; i < GradePagar->Columns().Count(); ++i)
      if (GradePagar->Columns()[i]->FieldName() == r.Campo) GradePagar->SetSelectedIndex(i);
    MostraMensagem(r.Texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, GradePagar);
    // Abort inside BeforePost cancels the Post; the row stays in edit with what was typed.
    Abort();
  }
  defineCampo(PagarTmp, "conciliado", l.Conciliado);
  defineCampo(PagarTmp, "datapagamento", valorData(l.Pagamento));
  // The paid value is written only for a paid row, so an open row keeps what it had.
  if (l.Paga()) defineCampo(PagarTmp, "valorreal", double(l.Real));
  defineCampo(PagarTmp, "taxacartao", double(l.TaxaCartao));
  defineCampo(PagarTmp, "clienteconta", l.ClienteConta);
}

void TPagamentoVenda::depoisDeGravar() {
  StatusPagar->setText(QStringLiteral("Gravado"));
  mostraTotais();
  if (!sessao().Config.mudadiautil) return;
  const QDate venc = campoData(PagarTmp, "datavencimento");
  // 0 means the due date needs no move. With 2, a due date of 06/06/2026 becomes 08/06/2026, if
  // the user answers SIM.
  const int dias = DiasAteSegunda(venc);
  if (dias == 0) return;
  if (MostraMensagem(PerguntaFimDeSemana(sessao(), venc), QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clBlue, 0, 0) !=
      u"SIM")
    return;
  PagarTmp.Edit();
  defineCampo(PagarTmp, "datavencimento", venc.addDays(dias));
  // The second Post would call this method again from inside itself, so AfterPost is taken off
  // around it. BeforePost stays on, and the new date goes through the row check like any other.
  const auto depois = PagarTmp.AfterPost;
  PagarTmp.AfterPost = nullptr;
  PagarTmp.Post();
  PagarTmp.AfterPost = depois;
  StatusPagar->setText(QStringLiteral("Gravado"));
}

// Distributes from scratch: the rows in the grid, typed changes included, are dropped before the
// fields are even checked. Each page then hands its fields to its own rule, which returns the rows
// and possibly a refusal.
void TPagamentoVenda::SigaPagamentoClick(QObject*) {
  const SessaoCaixa& S = sessao();
  const QDate dia = hoje(S);
  ultimoDocumento_.clear();
  // An edit in progress belongs to a row about to be deleted, so it is cancelled and not posted.
  if (PagarTmp.State() != dsBrowse) PagarTmp.Cancel();
  LimpaPagarTmp(S);
  reabreGrade();
  if (CbPrincipal->currentText().trimmed().isEmpty())
    MostraMensagem(sessao().Apelido() + QStringLiteral(", centro de resultado não pode ficar em branco."),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, CbPrincipal);
  if (CbSecundario->currentText().trimmed().isEmpty() &&
      MostraMensagem(sessao().Apelido() + QStringLiteral(", plano de contas está em branco isto está correto ?"),
                     QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clBlue, 0, 0) != u"SIM")
    FocaCampo(CbSecundario, QStringLiteral("S"));
  if (CbConta->currentText().trimmed().isEmpty() &&
      MostraMensagem(sessao().Apelido() + QStringLiteral(", conta corrente está em Branco isto está correto ?"),
                     QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clBlue, 0, 0) != u"SIM")
    FocaCampo(CbConta, QStringLiteral("S"));
  const QString ref = Documento.Existe ? Documento.Numero : Abertura.Numero;
  DistribuicaoPagar d;
  switch (pagina()) {
    case PaginaPagar::AVista:
      d = DistribuiAVista(S, CbForma->currentText(), ChequeBanco->text(), ref, Documento.Total, dia, comum());
      break;
    case PaginaPagar::ContaCliente:
      d = DistribuiContaCliente(S, CbFormaCc->currentText(), ChequeBanco->text(), ref, Documento.Total, dia,
                                comum());
      break;
    case PaginaPagar::APrazo: {
      EntradaPrazo e;
      e.DataEntrada = TextoDoCampo(DataEntrada);
      e.Entrada = Entrada->text();
      e.FormaEntrada = CbFormaEntrada->currentText();
      e.QtdeParcelas = EdQtdeParcelas->text();
      // With monthly steps chosen the field is hidden, and its old number must not reach the rule.
      e.Frequencia = EdFrequencia->isVisible() ? EdFrequencia->text() : QString();
      e.IncrementarMes = IncrementarMes->isChecked();
      QLineEdit* p[] = {nullptr, P1, P2, P3, P4, P5, P6, P7};
      for (int i = 1; i <= 7; ++i) e.P[i] = p[i]->text();
      e.DataContagem = TextoDoCampo(DataContagem);
      e.FormaParcela = CbFormaParcela->currentText();
      e.Juros = juros->text();
      d = DistribuiPrazo(S, e, ref, Documento.Total, dia, comum());
      break;
    }
    case PaginaPagar::Cartao: {
      EntradaCartao e;
      e.Valor = ValorEntradaCartao->text();
      e.Data = TextoDoCampo(DataEntradaCartao);
      e.FormaEntrada = CartaoPreEntrada->currentText();
      e.Nome = NomeCartaoPre->currentText();
      e.NumeroCartao = NumeroCartaoPre->text();
      // The card page has six day fields against seven on the instalment page; the empty first
      // slot again makes the index start at 1.
      QLineEdit* p[] = {nullptr, CartaoP1, CartaoP2, CartaoP3, CartaoP4, CartaoP5, CartaoP6};
      for (int i = 1; i <= 6; ++i) e.P[i] = p[i]->text();
      e.DataContagem = TextoDoCampo(DataContagemCartao);
      d = DistribuiCartao(S, e, ref, Documento.Total, dia, comum(), formaDaSessao());
      break;
    }
  }
  // The rows go in before the refusal is shown, because a refusal may point to one of them and
  // recusa can only move to a row that is in the grid.
  acrescenta(d.Linhas);
  if (d.Recusa.Recusou()) recusa(d.Recusa);
  PagarTmp.First();
  GradePagar->setFocus();
}

// Posts the rows to the accounts in three steps: store the pending edit, check the whole set,
// launch. A refusal at any step leaves the window open with the rows in place.
void TPagamentoVenda::EnviarParaContasClick(QObject*) {
  // LePagarTmp reads stored rows, so a row still being edited would go out with its old values. If
  // the row check refuses this Post, the launch ends here.
  if (PagarTmp.Active() && PagarTmp.State() != dsBrowse) PagarTmp.Post();
  PagarTmp.First();
  const SessaoCaixa& S = sessao();
  const QList<LinhaPagar> linhas = LePagarTmp(S);
  LancamentoPagar p;
  p.Modo = Abertura.Modo;
  p.Pagina = pagina();
  p.Documento = Documento;
  p.Empresa = Abertura.Empresa;
  p.EmpresaLancamento = Abertura.EmpresaLancamento;
  p.Maquina = Abertura.Maquina;
  p.Vendedor = Abertura.Vendedor;
  p.Parte = Abertura.Parte;
  p.Usuario = S.Apelido();
  // As typed ("20/06/26" is in 2026); the rows' date is never left empty.
  p.Emissao = DataDoCampo(DataEmissao);
  // Balance and limit are those the window read earlier, not fresh ones.
  p.SaldoConta = double(saldoConta_);
  p.LimiteConta = double(limiteConta_);
  p.TicketOrganizador = TabelaDeAtividade(Abertura.Tabela);
  p.SoSemPagamentos = Abertura.SoSemPagamentos;
  p.RecusaAoLancar = Abertura.RecusaAoLancar;
  p.AoLancar = Abertura.AoLancar;
  if (linhas.isEmpty()) {
    recusa({sessao().Apelido() + QStringLiteral(", Você precisa Distribuir os Pagamento com [ F7 ] !!!"),
            QStringLiteral("SigaPagamento")});
  }
  if (!p.Emissao.isValid())
    recusa({TextoDataIncorreta(sessao().Apelido(), QStringLiteral("a Data Emissão")), QStringLiteral("DataEmissao")});
  // The check also fills in LimiteLiberado and LimiteLiberadoSobre, which travel on in p to
  // LancaPagamentos; the launch must therefore use this same p after the check.
  if (const RecusaPagar r = ConfereLancamentoPagar(S, p, linhas, ValorTotal->text(), &p.LimiteLiberado, &p.LimiteLiberadoSobre); r.Recusou())
    recusa(r);
  try {
    LancaPagamentos(S, p, linhas);
  } catch (const ERecusaLancamento& e) {
    // Another workstation used the client's credit since the check: nothing
    // was written, the rows stay in the grid.
    recusa({e.mensagem(), QStringLiteral("grade")});
  } catch (const EDatabaseError& e) {
    // Nothing was written: the rows stay in the grid for another try.
    recusa({sessao().Apelido() + QStringLiteral(", os pagamentos não foram gravados, tente novamente !!! (") + e.Message() +
                u')',
            QStringLiteral("grade")});
  }
  // Reached only when the launch raised nothing, so PagamentoMostrar returns true just for a
  // completed one.
  lancado_ = true;
  Close();
}

void TPagamentoVenda::IncluirClick(QObject*) {
  if (!PagarTmp.Active()) return;
  if (PagarTmp.State() != dsBrowse) PagarTmp.Post();
  // Read before Append, which moves to a blank row: the new row continues the numbering of the row
  // the user was on.
  ultimoDocumento_ = TextoCampo(PagarTmp, "documento");
  incluindo_ = true;
  PagarTmp.Append();
  incluindo_ = false;
  defineCampo(PagarTmp, "conciliado", QStringLiteral("NÃO"));
  defineCampo(PagarTmp, "cliente", Abertura.Parte);
  defineCampo(PagarTmp, "documento", DocumentoSeguinte(ultimoDocumento_));
  defineCampo(PagarTmp, "custoprincipal", CbPrincipal->currentText());
  defineCampo(PagarTmp, "custosecundario", CbSecundario->currentText());
  defineCampo(PagarTmp, "nf", Documento.Nf);
  // The row is not posted yet. It enters the sum in Total only when it is stored, by Gravar,
  // another inclusion or the launch.
  StatusPagar->setText(QStringLiteral("Inclusão"));
  GradePagar->setFocus();
}

void TPagamentoVenda::ExcluirPagarClick(QObject*) {
  if (!PagarTmp.Active()) return;
  // A row still being included was never stored, so it is cancelled; one already in the table is
  // deleted.
  if (PagarTmp.State() == dsInsert) PagarTmp.Cancel();
  else if (!PagarTmp.IsEmpty()) PagarTmp.Delete();
}

void TPagamentoVenda::GravarPagarClick(QObject*) {
  if (!PagarTmp.Active() || PagarTmp.IsEmpty()) return;
  // A row at rest is put in edit first, so that Gravar takes it through the check and the weekend
  // question even when nothing was changed.
  if (PagarTmp.State() == dsBrowse) PagarTmp.Edit();
  PagarTmp.Post();
}

// Only opens the panel; the settlement itself is done by BtSigaDesconto, on the row that is
// current at that moment.
void TPagamentoVenda::RealizarPagarClick(QObject*) {
  PnPagamentoDesconto->show();
  EdPagamentoDesconto->setFocus();
}

// A discount above the largest the settings allow is given only with the
// supervisor's release, typed as an amount or as a percentage alike.
bool TPagamentoVenda::descontoLiberado(double Desconto) {
  // Changes nothing by itself. Callers store the discount only on true and put the former text
  // back on false.
  const DescontoPagar d =
      ConfereDescontoPagar(Desconto, Documento, Abertura.DescontoItens, sessao().Config.DescontoMaximo);
  if (!d.PedeLiberacao) return true;
  MostraMensagem(sessao().Apelido() + QStringLiteral(" Desconto superior ao máximo permitido na configuração que é de (") +
                     FormatFloat(QStringLiteral("0.00"), d.Maximo) +
                     QStringLiteral(" %). Será necessário entrar com a Senha do Supervisor ou desistir da "
                                    "Operação. Tecle (Enter) !!!"),
                 QStringLiteral("Liberação de Desconto !!!"), QStringLiteral("OK"), 0, clRed, 0, 0);
  // The percentage goes with the release: the releaser's own discount limit
  // must cover it.
  return LiberacaoSupervisor(sessao(), QStringLiteral("Liberação de Desconto"), QStringLiteral("Supervisor"), QString(),
                             0, 0, d.Percentual,
                             QStringLiteral("Liberada desconto superior ao configurado o Cliente(a) ") + Abertura.Parte +
                                 QStringLiteral(" Número:") + Documento.Numero + QStringLiteral(" Desconto de ") +
                                 FormatFloat(QStringLiteral("0.00"), d.Percentual));
}

// The discount applied and stored on the total the window shows; refused when
// another workstation changed that total meanwhile (the document as shown).
bool TPagamentoVenda::gravaDesconto(double Valor) {
  // The discount is applied to a copy, so a refused store leaves Documento equal to what the
  // window shows. The total before the change goes along as the value the stored document must
  // still have.
  DocumentoPagar novo = Documento;
  AplicaDescontoPagar(novo, Valor, Bruto);
  if (const RecusaPagar r = GravaTotaisDocumento(sessao(), novo, Documento.Total); r.Recusou()) {
    DbDesconto->setText(TextoDinheiro(Documento.DescontoTotal));
    MostraMensagem(r.Texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return false;
  }
  Documento = novo;
  return true;
}

void TPagamentoVenda::saiDesconto() {
  // A negative discount is put back as it was; a text that is no number is
  // refused with the form expected.
  const NumeroDigitado lido = LeNumeroDigitado(DbDesconto->text(), LimitesNumero{2, 999999999.99, true});
  if (!lido.Valido) {
    DbDesconto->setText(TextoDinheiro(Documento.DescontoTotal));
    MostraMensagem(TextoNumeroRecusado(sessao().Apelido(), QStringLiteral("Desconto"), lido), QStringLiteral("Atenção"),
                   QStringLiteral("OK"), 0, clRed, 0, 0, DbDesconto);
    return;
  }
  // Rounded to the cent before the comparisons below, so that fractions of a cent do not make an
  // unchanged discount look new.
  const double v = double(ArredondaDinheiro(lido.Valor));
  if (v < 0) {
    DbDesconto->setText(TextoDinheiro(Documento.DescontoTotal));
    return;
  }
  if (v > double(Bruto)) {
    DbDesconto->setText(TextoDinheiro(Documento.DescontoTotal));
    MostraMensagem(sessao().Apelido() + QStringLiteral(", o desconto não pode ser maior que o valor Total !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, DbDesconto);
  }
  // An unchanged discount asks for no release and stores nothing; the text is only put in the
  // usual form, so 10 becomes 10,00.
  if (v == double(Documento.DescontoTotal)) {
    DbDesconto->setText(TextoDinheiro(Documento.DescontoTotal));
    return;
  }
  if (!descontoLiberado(v)) {
    DbDesconto->setText(TextoDinheiro(Documento.DescontoTotal));
    return;
  }
  if (!gravaDesconto(v)) return;
  // The percentage field follows the amount: 100,00 off a gross 3.000,00 shows 3,33. A discount of
  // 0 takes the fixed text and skips the division.
  DescontoPercentual->setText(
      v > 0 ? FormatFloat(QStringLiteral("0.00"), v * 100 / double(Bruto)) : QStringLiteral("0,00"));
  DbDesconto->setText(TextoDinheiro(Documento.DescontoTotal));
  mostraTotais();
  // Taking the discount off leaves the focus where the user put it.
  if (v > 0) focaInicioDaPagina();
}

// The discount given, the user goes on with the form of payment of the page.
void TPagamentoVenda::focaInicioDaPagina() {
  QWidget* campo = CbForma;
  switch (pagina()) {
    case PaginaPagar::AVista:
      break;
    case PaginaPagar::APrazo:
      // A disabled field cannot take the focus, so the form of the down payment is next in line.
      campo = DataEntrada->isEnabled() ? static_cast<QWidget*>(DataEntrada) : static_cast<QWidget*>(CbFormaEntrada);
      break;
    case PaginaPagar::Cartao:
      campo = DataEntradaCartao;
      break;
    case PaginaPagar::ContaCliente:
      campo = CbFormaCc;
      break;
  }
  campo->setFocus();
}

// Reads a number the user typed and returns false after showing why it was refused. An empty field
// is not a refusal: it gives true with Valor 0, so a caller that needs an amount must test for it.
bool TPagamentoVenda::leDigitado(QLineEdit* Campo, const QString& Legenda, const LimitesNumero& Limites,
                                 double& Valor, const QString& Reposto) {
  Valor = 0;
  if (Campo->text().trimmed().isEmpty()) return true;
  const NumeroDigitado n = LeNumeroDigitado(Campo->text(), Limites);
  if (n.Valido) {
    Valor = n.Valor;
    return true;
  }
  // A null Reposto leaves the refused text for the user to correct; a given one, such as the
  // percentage in force, replaces it.
  if (!Reposto.isNull()) Campo->setText(Reposto);
  MostraMensagem(TextoNumeroRecusado(sessao().Apelido(), Legenda, n), QStringLiteral("Atenção"), QStringLiteral("OK"), 0,
                 clRed, 0, 0, Campo);
  return false;
}

void TPagamentoVenda::saiPercentual() {
  double p = 0;
  // Refused, the field shows again the percentage of the discount in force.
  const QString emVigor = Documento.DescontoTotal > 0 && Bruto > 0
                              ? FormatFloat(QStringLiteral("0.00"), double(Documento.DescontoTotal) * 100 / double(Bruto))
                              : QStringLiteral("0,00");
  // A percentage left as shown keeps the discount in force: the 3,33 % shown for
  // 100,00 off 3.000,00 read back would give 99,90.
  if (Documento.DescontoTotal > 0 && DescontoPercentual->text().trimmed() == emVigor) return;
  if (!leDigitado(DescontoPercentual, LbDescontoPercentual->text(), LimitesNumero{2, 999999999.99, true}, p, emVigor))
    return;
  if (p <= 0 || p > 100) {
    if (p == 0 && Documento.DescontoTotal == 0) return;
    if (p < 0 || p > 100) DescontoPercentual->setText(QStringLiteral("0,00"));
    return;
  }
  // At the cent, a half cent above: 10 % of 10,05 is 1,01.
  const double v = double(DinheiroVezes(Bruto, p / 100));
  // A percentage that comes to the amount already in force needs no second release.
  if (v != double(Documento.DescontoTotal) && !descontoLiberado(v)) {
    DescontoPercentual->setText(emVigor);
    return;
  }
  // Documento was not changed by the refused store, so the percentage worked out at the start is
  // still the right one to show.
  if (!gravaDesconto(v)) {
    DescontoPercentual->setText(emVigor);
    return;
  }
  DbDesconto->setText(TextoDinheiro(Documento.DescontoTotal));
  mostraTotais();
  focaInicioDaPagina();
}

// The form sees the keys first, as itself: the control they are typed in is the
// one with the focus.
QObject* TPagamentoVenda::origemDaTecla(QObject* Sender) const {
  if (Sender != this) return Sender;
  QWidget* foco = focusWidget();
  return foco ? static_cast<QObject*>(foco) : Sender;
}

// The order of the tests matters. Enter and Tab on the grid come first, then F3 in the grid as a
// lookup, and only after that the keys that change page, where F3 means instalments.
void TPagamentoVenda::PagamentoKeyDown(QObject* Origem, int& Key, TShiftState Shift) {
  kv::ReiniciaOcioso();
  QObject* const Sender = origemDaTecla(Origem);
  const bool naGrade = Sender == GradePagar || (GradePagar->isAncestorOf(qobject_cast<QWidget*>(Sender)));
  // On the grid itself (no cell being typed in): Enter walks the columns and,
  // past the cheque/card column, goes on to the row's history; Tab on that
  // column leaves the grid for the emission date.
  if (Sender == GradePagar && !Shift && (Key == VK_RETURN || Key == VK_TAB)) {
    // The cheque/card column is found by field name, so the walk survives a new column order.
    const int coluna = GradePagar->SelectedIndex();
    int doNumero = -1;
    for (int i = 0; i < GradePagar->Columns().Count(); ++i)
      if (GradePagar->Columns()[i]->FieldName() == u"numerodocumento") doNumero = i;
    if (Key == VK_TAB && coluna == doNumero) {
      Key = 0;
      GradePagar->SetSelectedIndex(0);
      DataEmissao->setFocus();
      return;
    }
    if (Key == VK_RETURN) {
      Key = 0;
      // With the order of kColunas that column has index 8: Enter on 8 goes to 9, and on 9 or 10
      // it goes to the history.
      if (coluna > doNumero || coluna + 1 >= GradePagar->QuantasColunasVisiveis()) Historico->setFocus();
      else GradePagar->SetSelectedIndex(coluna + 1);
      return;
    }
  }
  if (Key == VK_INSERT) {
    Key = 0;
    IncluirClick(Incluir);
  } else if (Key == VK_F1) {
    Key = 0;
    ChamaAjuda(QString(), QStringLiteral("COMOUSAR"));
  } else if (Key == VK_F3 && naGrade && PagarTmp.Active()) {
    Key = 0;
    TColumn* c = GradePagar->SelectedColumn();
    const QString campo = c ? c->FieldName() : QString();
    const bool rec = Abertura.Modo == ModoPagar::Recebimentos;
    // Receipts leave out the entries marked D and payments those marked R; the filter serves only
    // the two cost lookups.
    const QString filtro = rec ? QStringLiteral(" where Tipox<>'D'") : QStringLiteral(" where Tipox<>'R'");
    QString escolhido;
    if (campo == u"cliente")
      escolhido = AbreAjudaF3(rec ? QStringLiteral("Cliente") : QStringLiteral("Fornec"), QStringLiteral("rede"),
                              QStringLiteral("Fantasia"), QString(), QString(),
                              rec ? QStringLiteral("Relação de Clientes") : QStringLiteral("Relação de Fornecedores"),
                              400, 0, 0, 450, nullptr, QStringLiteral("Fantasia"), QString(), nullptr);
    else if (campo == u"formapagamento")
      escolhido = AbreAjudaF3(QStringLiteral("FormaPag"), QStringLiteral("rede"), QStringLiteral("Descricao"), QString(),
                              QString(), QStringLiteral("Formas de Pagamento"), 400, 0, 0, 450, nullptr,
                              QStringLiteral("Descricao"), QString(), nullptr);
    else if (campo == u"custoprincipal")
      escolhido = AbreAjudaF3(QStringLiteral("ccustop"), QStringLiteral("rede"), QStringLiteral("Descricao"), QString(),
                              QString(), QStringLiteral("Centro de Resultados"), 400, 0, 0, 450, nullptr,
                              QStringLiteral("Descricao"), filtro, nullptr);
    else if (campo == u"custosecundario")
      escolhido = AbreAjudaF3(QStringLiteral("ccustos"), QStringLiteral("rede"), QStringLiteral("Descricao"), QString(),
                              QString(), QStringLiteral("Plano de Contas"), 400, 0, 0, 450, nullptr,
                              QStringLiteral("Descricao"), filtro, nullptr);
    else if (campo == u"clienteconta")
      escolhido = AbreAjudaF3(QStringLiteral("Conta"), QStringLiteral("rede"), QStringLiteral("ClienteConta"), QString(),
                              QString(), QStringLiteral("Conta Corrente"), 400, 0, 0, 450, nullptr,
                              QStringLiteral("ClienteConta"),
                              QStringLiteral(" where ") + SqlContaSemInvestimento() +
                                  QStringLiteral(" and ativa<>'N' and ativavendas<>'N'"), nullptr);
    else {
      // F3 on a column without a lookup, such as a date or a value, acts as it does outside the
      // grid: the rows are dropped and the instalment page opens.
      LimpaPagarTmp(sessao());
      reabreGrade();
      mostraPagina(PaginaPagar::APrazo);
      return;
    }
    // Closing the lookup without a choice leaves the cell and the state of the row untouched.
    if (escolhido.isEmpty()) return;
    // A row already in edit or being included carries on as it is, so the choice joins the other
    // unsaved changes. The value goes to the column that was selected when F3 was pressed.
    if (PagarTmp.State() == dsBrowse) PagarTmp.Edit();
    defineCampo(PagarTmp, campo.toLatin1().constData(), escolhido);
    if (GradePagar->SelectedIndex() + 1 < GradePagar->QuantasColunasVisiveis())
      GradePagar->SetSelectedIndex(GradePagar->SelectedIndex() + 1);
  } else if (Key == VK_F2 || Key == VK_F3 || Key == VK_F4 || Key == VK_F5) {
    // In the grid F5 is swallowed, as is F3 while the table is closed; F2 and F4 change page from
    // there too.
    if (naGrade && Key != VK_F2 && Key != VK_F4) {
      Key = 0;
      return;
    }
    const PaginaPagar p = Key == VK_F2 ? PaginaPagar::AVista
                          : Key == VK_F3 ? PaginaPagar::APrazo
                          : Key == VK_F4 ? PaginaPagar::Cartao
                                         : PaginaPagar::ContaCliente;
    Key = 0;
    // Cleared here as well as in TSFormaChange, because the tab signal does not fire when the
    // requested page is already the current one.
    LimpaPagarTmp(sessao());
    reabreGrade();
    mostraPagina(p);
    DataEmissao->setFocus();
  } else if (Key == VK_F6) {
    Key = 0;
  } else if (Key == VK_F7) {
    Key = 0;
    SigaPagamentoClick(SigaPagamento);
  } else if (Key == VK_F8) {
    Key = 0;
    EnviarParaContasClick(EnviarParaContas);
  }
}

void TPagamentoVenda::PagamentoKeyPress(QObject* Origem, QChar& Key) {
  kv::VirgulaDoTecladoNumerico(Key);
  QObject* const Sender = origemDaTecla(Origem);
  if (Key == QChar(27)) {
    Key = QChar();
    // The first Esc closes the discount panel if it is open; the next one closes the window.
    if (PnPagamentoDesconto->isVisible()) PnPagamentoDesconto->hide();
    else Close();
  } else if (Key == QChar(13) && Sender != GradePagar && !GradePagar->isAncestorOf(qobject_cast<QWidget*>(Sender)) &&
             Sender != Historico && Sender != CbPrincipal && Sender != CbSecundario) {
    // Enter acts as Tab, except where the test above leaves it alone: the grid has its own walk in
    // PagamentoKeyDown, the history needs line breaks, and the two cost lists keep the key for
    // themselves.
    Key = QChar();
    focusNextChild();
  }
}
