/*
 * Runs the counter sale: codes typed or read by the serial reader become items in a grid, items
 * take discounts and surcharges, and a payment preview ends in a note sent to the till or a saved
 * quotation. FormaAtende must succeed before the window is shown, since it creates db_, reads the
 * settings and opens the note. Venda, Estado and Previa hold the sale, the screen's state and the
 * payment. Handlers pass them to rule functions and then repaint the widgets from them; a refusal
 * travels as EAbort. Sending or saving goes through notaNova, which starts the next note, and
 * closing through FormCloseQuery.
 */
#include "pos/gui/CxBalcao.h"

#include <QHeaderView>
#include <QRubberBand>
#include <QTimer>

#include "app/core/FrmVariaveis.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/UntFuncoesGenericas_Financeiro.h"
#include "common/core/Dinheiro.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "common/gui/Calculo.h"
#include "stock/gui/EstMov.h"
#include "common/gui/F3Sql.h"
#include "common/gui/GrTeclado.h"
#include "common/gui/KvCalendario.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/EstruturaApoio.h"
#include "db/KvConnect.h"
#include "common/SessaoPrograma.h"
#include "db/UntFuncoesGenericas_Maquina.h"
#include "db/UntFuncoesSql.h"
#include "customers/gui/VidaCliente.h"
#include "common/core/NumeroDigitado.h"
#include "platform/KvAbort.h"
#include "platform/KvLeitorSerial.h"
#include "platform/KvSysUtils.h"
#include "platform/KvTeclas.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvCorGui.h"
#include "platform/gui/KvOciosoTela.h"
#include "platform/gui/KvTextoInteiro.h"
#include "pos/CxCaixaRegras.h"
#include "pos/CxBalcaoLancamento.h"
#include "pos/CxCaixaImp.h"
#include "pos/gui/CxAlterarPreco.h"
#include "pos/gui/CxBalcaoCaptura.h"
#include "pos/gui/CxBusca.h"
#include "pos/gui/CxGeralTrocarProduto.h"
#include "pos/gui/CxTelaCaixa.h"
#include "pos/gui/CxGeralVidracaria.h"
#include "pos/gui/GrBalanca.h"
#include "pos/EntradasFarmaciaOtica.h"
#include "products/gui/Kit.h"
#include "stock/KitRegras.h"
#include "stock/UntFuncoesEstoque.h"

namespace {

// Runs a handler's work; a refusal (the message already shown) ends it quietly.
template <class F>
void protegido(F&& f) {
  // Only EAbort is swallowed; other exceptions pass through. The caller goes on after a refusal,
  // so a result is given its refused value before the call and assigned inside it: excluiu in
  // ExcluirClick starts false and stays false when the rule aborts.
  try {
    f();
  } catch (const EAbort&) {
  }
}

// The caption a refusal names for a numeric field of the panels.
QString legendaDoCampo(const QWidget* e) {
  // Built once, on the first call. The keys are the object names of the form's widgets, so
  // renaming a widget there without changing it here makes the message show the raw object name.
  static const QHash<QString, QString> legendas{
      {QStringLiteral("PreviaValor1"), QStringLiteral("Dinheiro")},
      {QStringLiteral("PreviaValor2"), QStringLiteral("Valor 2")},
      {QStringLiteral("PreviaValor3"), QStringLiteral("Valor 3")},
      {QStringLiteral("PreviaValor4"), QStringLiteral("Valor 4")},
      {QStringLiteral("PreviaDescontoReal"), QStringLiteral("Desc R$")},
      {QStringLiteral("PreviaDescontoPercentual"), QStringLiteral("Desc %")},
      {QStringLiteral("DescontoP"), QStringLiteral("Desconto %")},
      {QStringLiteral("DescontoR"), QStringLiteral("Desconto R$")},
      {QStringLiteral("AcrescimoP"), QStringLiteral("Acréscimo %")},
      {QStringLiteral("AcrescimoR"), QStringLiteral("Acréscimo R$")},
      {QStringLiteral("DbAltura"), QStringLiteral("Altura")},
      {QStringLiteral("DbLargura"), QStringLiteral("Largura")},
      {QStringLiteral("DbEspessura"), QStringLiteral("Espessura")},
      {QStringLiteral("DbQtde"), QStringLiteral("Qtde")},
      {QStringLiteral("QtdeDisplay"), QStringLiteral("Quantidade")},
      {QStringLiteral("PreviaQ2"), QStringLiteral("Parcelas")},
      {QStringLiteral("PreviaQ3"), QStringLiteral("Parcelas")},
      {QStringLiteral("PreviaQ4"), QStringLiteral("Parcelas")}};
  // The ten day fields need no entry in the table: the first two letters are dropped and a P is
  // put in front, so "Pb3" is named "P3".
  if (e->objectName().startsWith(u"Pb")) return u'P' + e->objectName().mid(2);
  return legendas.value(e->objectName(), e->objectName());
}

// The session's date: its server's, read now.
QDate hoje(const SessaoCaixa& Sessao) {
  // An answer that does not read as day/month/year gives an invalid QDate, and the shop's clock
  // then supplies the date.
  const QDate d = QDate::fromString(AgoraServidor(Sessao.Rede).DataTexto, QStringLiteral("dd/MM/yyyy"));
  return d.isValid() ? d : RelogioDaLoja(Sessao.Rede).date();
}
// The panels are filled with this text and later read back through LeNumeroDigitado, so a change
// of format here has to remain readable there.
QString dinheiro(double v) { return FormatFloat(QStringLiteral("#,##0.00"), v); }

}  // namespace

// Returns the field's number, with a blank field counting as 0. Refused text is replaced, the user
// is told which field it was, and EAbort stops the caller, so a caller that must go on wraps the
// reading in protegido. The measurements ask for 4 decimal places.
double TCaixaBalcao::numeroDe(QLineEdit* Campo, int Casas) {
  if (Campo->text().trimmed().isEmpty()) return 0;
  // "7.5" typed with the main keyboard's point is no 75: refused as written.
  const NumeroDigitado n = LeNumeroDigitado(Campo->text(), LimitesNumero{Casas, 999999999.99, true});
  if (n.Valido) return n.Valor;
  // The bad text is replaced before the message, so a later reading of the field gives 0 instead
  // of the same refusal again.
  Campo->setText(QStringLiteral("0"));
  // Until FormaAtende creates db_ there is no session to ask, so the program's logged-in name is
  // used.
  const QString apelido = db_ ? db_->Sessao().Apelido() : ApelidoLogado;
  MostraMensagem(TextoNumeroRecusado(apelido, legendaDoCampo(Campo), n), QStringLiteral("Atenção"),
                 QStringLiteral("OK"), 0, clRed, 0, 0, Campo);
  // Abort raises the EAbort that protegido catches; the return below it is there for the
  // signature.
  Abort();
  return 0;
}

// Reads a whole count up to 9999, for the instalments and the days. A blank field gives 0, not
// Volta: Volta is only the text put back after a refusal, "1" for instalments and "0" for days in
// lePainel.
int TCaixaBalcao::contagemDe(QLineEdit* Campo, const QString& Volta) {
  if (Campo->text().trimmed().isEmpty()) return 0;
  const NumeroDigitado n = LeNumeroDigitado(Campo->text(), LimitesNumero{0, 9999, false});
  if (n.Valido) return int(n.Valor);
  Campo->setText(Volta);
  const QString apelido = db_ ? db_->Sessao().Apelido() : ApelidoLogado;
  MostraMensagem(TextoNumeroRecusado(apelido, legendaDoCampo(Campo), n), QStringLiteral("Atenção"),
                 QStringLiteral("OK"), 0, clRed, 0, 0, Campo);
  Abort();
  return 0;
}

// Only builds and wires the widgets. There is no session yet, so db_ is empty until FormaAtende,
// and handlers that can run before that test it first.
TCaixaBalcao::TCaixaBalcao(QWidget* owner) : TForm(owner, QStringLiteral("CaixaBalcao")) {
  setupUi(this);
  // Esc and Enter have meanings of their own in the entry, the grid and each panel, so the form's
  // general treatment of them is switched off and the key handlers below decide.
  EscFechaModal = false;
  EnterMudaCampo = false;
  KeyPreview = false;
  kv::Eventos(DEntrada)->OnKeyPress = [this](QObject* s, QChar& k) { DEntradaKeyPress(s, k); };
  kv::Eventos(DEntrada)->OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { DEntradaKeyDown(s, k, sh); };
  // Giving the entry the focus also closes both panels, so a handler that ends with FocaEntrada
  // puts them away as well.
  kv::Eventos(DEntrada)->OnEnter = [this](QObject*) {
    if (db_) db_->GuardaInclusao(false);
    somePaineis();
  };
  kv::Eventos(DbgVenda)->OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { DEntradaKeyDown(s, k, sh); };
  kv::Eventos(DbgVenda)->OnKeyPress = [this](QObject* s, QChar& k) { DbgVendaKeyPress(s, k); };
  kv::Eventos(DbgVenda)->OnEnter = [this](QObject*) {
    if (db_) db_->GuardaInclusao(true);
    PnPrevia->hide();
    PnDesconto->hide();
  };
  // While the discount panel is open the grid's row must stay current, because the panel edits
  // that item; SaiGrade is therefore held back until the grid is left without the panel.
  kv::Eventos(DbgVenda)->OnExit = [this](QObject*) {
    if (db_ && !PnDesconto->isVisible()) protegido([this] { db_->SaiGrade(); });
  };
  // With the default drawing off, the grid asks DbgVendaDrawColumnCell for each cell, which picks
  // the colours and then has the normal painting done with them.
  DbgVenda->DefaultDrawing = false;
  DbgVenda->OnDrawColumnCell = [this](QObject*, const QRect& r, int c, TColumn* col, TGridDrawState st) {
    DbgVendaDrawColumnCell(r, c, col, st);
  };
  BalcaoExcluir->OnClick = [this](QObject* s) { ExcluirClick(s); };
  BalcaoVendedor->OnClick = [this](QObject* s) { VendedorClick(s); };
  BalcaoCliente->OnClick = [this](QObject* s) { VerClienteClick(s); };
  // The customer's picture and name choose the customer too (a double click
  // begins with the click that opens the choice).
  for (QWidget* w : {static_cast<QWidget*>(ImagemCliente), static_cast<QWidget*>(NomeCliente)})
    kv::Eventos(w)->OnClick = [this](QObject* s) { VerClienteClick(s); };
  BtProduto->OnClick = [this](QObject* s) { EstokClick(s); };
  // The pharmacy and optical modules' entry points.
  BtTemeriAutorizacao->OnClick = [](QObject*) { ExecutaOperacaoFarmacia(QStringLiteral("ABRIR")); };
  BtTemeriConsulta->OnClick = [](QObject*) { ExecutaOperacaoFarmacia(QStringLiteral("CANCELAR")); };
  // The optical module's entry is looked up at each click; while it is empty the button does
  // nothing.
  BtOculos->OnClick = [](QObject*) {
    if (EntradasDeFarmaciaOtica().Otica) EntradasDeFarmaciaOtica().Otica();
  };
  kv::Eventos(ImLuneta)->OnClick = [this](QObject* s) { EstokClick(s); };
  kv::Eventos(ImBinoculo)->OnClick = [this](QObject* s) { ImBinoculoClick(s); };
  kv::Eventos(ImMicroscopio)->OnClick = [this](QObject*) {
    if (!AbreEstoqueDoCaixa(this)) FocaEntrada();
  };
  kv::Eventos(NomeVendedor)->OnClick = [this](QObject* s) { VendedorClick(s); };
  kv::Eventos(QtdeDisplay)->OnClick = [this](QObject* s) { LbQtdeEntradaClick(s); };
  kv::Eventos(LbQtdeEntrada)->OnClick = [this](QObject* s) { LbQtdeEntradaClick(s); };
  BalcaoDesconto->OnClick = [this](QObject* s) { DescontoClick(s); };
  BalcaoPagar->OnClick = [this](QObject* s) { ComoPagarClick(s); };
  BalcaoCalculo->OnClick = [](QObject*) { AbreCalculadora(QStringLiteral("M")); };
  BalcaoCalculadora->OnClick = [](QObject*) { AbreCalculadora(QStringLiteral("M")); };
  BtHelp->OnClick = [](QObject*) { ChamaAjuda(QString(), QStringLiteral("COMOUSAR")); };
  BalcaoEsc->OnClick = [this](QObject*) { Close(); };
  // The movement documents, modal over the counter (an open one is closed first).
  BalcaoMovimento->OnClick = [](QObject*) { AbreMovimentoEstoqueModal(); };
  BalcaoTroca->OnClick = [this](QObject* s) { BtCaixaTrocaClick(s); };
  BtCapturarBalcao->OnClick = [this](QObject* s) { CapturarBalcaoClick(s); };
  BtCapturarOr->OnClick = [this](QObject* s) { BtCapturarOrClick(s); };
  // The button rows take no focus: a click leaves the item grid where the
  // seller put its cursor, and the button acts on that item. A cell still being
  // typed in is handed to its field first, as leaving it would.
  for (QWidget* fileira : {PnBotao1, PnBotao2})
    for (TButton* b : fileira->findChildren<TButton*>())
      connect(b, &QAbstractButton::pressed, this, [this] { DbgVenda->EntregaEdicao(); });
  // The item discount panel.
  for (QLineEdit* e : {DescontoP, DescontoR, AcrescimoP, AcrescimoR, DbQuantidade, DbDescontoUnitario, DbAltura,
                       DbLargura, DbEspessura, DbQtde})
    kv::Eventos(e)->OnKeyPress = [this](QObject* s, QChar& k) { DescontoPKeyPress(s, k); };
  kv::Eventos(DescontoP)->OnExit = [this](QObject* s) { DescontoPExit(s); };
  kv::Eventos(DescontoR)->OnExit = [this](QObject* s) { DescontoRExit(s); };
  // AcrescimoR has no exit handler: an amount typed there is taken on Enter, in DescontoPKeyPress.
  kv::Eventos(AcrescimoP)->OnExit = [this](QObject* s) { AcrescimoPExit(s); };
  kv::Eventos(DbProduto)->OnExit = [this](QObject* s) { DbProdutoExit(s); };
  DescontoSaida->OnClick = [this](QObject* s) { DescontoSaidaClick(s); };
  // The payment preview.
  DescontoEspecial->OnClick = [this](QObject* s) { DescontoEspecialClick(s); };
  BtKit->OnClick = [this](QObject* s) { KitClick(s); };
  // The glass-cutting window hands its pieces to the sale's items.
  BtVidro->OnClick = [this](QObject*) {
    if (!db_ || !BtVidro->isVisible()) return;
    // The cuts belong to a client and a seller: the client is chosen first;
    // without a seller his choice opens and this click ends there.
    if (Venda.Cliente.trimmed().isEmpty()) VerClienteClick(BtVidro);
    if (Venda.Vendedor.trimmed().isEmpty()) {
      VendedorClick(BtVidro);
      return;
    }
    // The items are reloaded even when the window ends in a refusal, so the grid shows whatever is
    // then in the item table.
    protegido([this] { AbreVidracariaBalcao(db_->Sessao(), Venda.Vendedor, Venda.Cliente); });
    depoisDaCaptura();
  };
  BtGrade->OnClick = [this](QObject* s) { BtGradeClick(s); };
  PreviaSaida->OnClick = [this](QObject* s) { PreviaSaidaClick(s); };
  SigaPrevia->OnClick = [this](QObject* s) { SigaPreviaClick(s); };
  EnviarCaixa->OnClick = [this](QObject* s) { EnviarCaixaClick(s); };
  BtOrcamento->OnClick = [this](QObject* s) { BtOrcamentoClick(s); };
  // The preview's own keys on every field and button: Esc leaves, Enter moves
  // to the next control, the keypad's decimal key types the comma.
  for (QWidget* w : PnPrevia->findChildren<QWidget*>())
    if (w->focusPolicy() != Qt::NoFocus)
      kv::Eventos(w)->OnKeyPress = [this](QObject* s, QChar& k) { PreviaKeyPress(s, k); };
  // Entering any field of the preview asks for a new confirmation.
  for (QWidget* w : PnPrevia->findChildren<QWidget*>()) {
    // Buttons are left out on purpose: if EnviarCaixa were included, moving the focus to it would
    // disable it just before its own click.
    if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w)) continue;
    kv::Eventos(w)->OnEnter = [this](QObject*) { EnviarCaixa->setEnabled(false); };
  }
  // Replaces the handler the loop above gave this field, so it must come after that loop and has
  // to disable EnviarCaixa itself. The panel is read first because PropoeDinheiro works on Previa,
  // not on the widgets; selecting the proposal lets typing overwrite it.
  kv::Eventos(PreviaValor1)->OnEnter = [this](QObject*) {
    EnviarCaixa->setEnabled(false);
    lePainel();
    PropoeDinheiro(Previa);
    mostraPainel();
    PreviaValor1->selectAll();
  };
  QLineEdit* valores[] = {PreviaValor1, PreviaValor2, PreviaValor3};
  // The number passed on tells which payment was just left, so the rest can be spread over the
  // others: leaving PreviaValor2 has i = 1 and calls DistribuiPagamento with 2. The fourth value
  // has no such handler, as no payment comes after it.
  for (int i = 0; i < 3; ++i)
    kv::Eventos(valores[i])->OnExit = [this, i](QObject*) {
      // A field that loses the focus after the panel is hidden is not read, so no refusal appears
      // for a preview already left.
      if (!PnPrevia->isVisible()) return;
      lePainel();
      DistribuiPagamento(Previa, i + 1);
      mostraPainel();
    };
  // The form of payment decides whether the day fields are shown. The answer is stored in
  // Previa.Valores, and mostraPainel applies it to the ten fields and their labels.
  kv::Eventos(PreviaForma2)->OnExit = [this](QObject*) {
    if (!PnPrevia->isVisible()) return;
    lePainel();
    Previa.Valores.DiasVisiveis = MostraDiasPrevia(Previa, ConfigPrevia);
    mostraPainel();
  };
  // The totals are copied before the rule runs, since the percentage is measured on them.
  // mostraPainel writes the discount in money but not the percentage, which is why that field is
  // set separately. After a refusal foco is still Nenhum, so the focus goes where the user was
  // heading.
  kv::Eventos(PreviaDescontoPercentual)->OnExit = [this](QObject*) {
    if (!PnPrevia->isVisible()) return;
    lePainel();
    sincronizaPrevia();
    CampoBalcao foco = CampoBalcao::Nenhum;
    protegido([&] {
      foco = DescontoPercentualPrevia(Previa, ConfigPrevia, Previa.DescontoPercentual, Venda.Cliente);
    });
    mostraPainel();
    PreviaDescontoPercentual->setText(dinheiro(Previa.DescontoPercentual));
    focaCampo(foco);
  };
  // Money typed in the discount is a discount of its own: the percentage it
  // came from shows "0,00", and leaving the field measures the money alone.
  connect(PreviaDescontoReal, &QLineEdit::textEdited, this, [this] {
    // textEdited comes only from the user's typing, not from setText, so mostraPainel can refill
    // the money field without wiping the percentage.
    if (PreviaDescontoReal->hasFocus()) PreviaDescontoPercentual->setText(QStringLiteral("0,00"));
  });
  kv::Eventos(PreviaDescontoReal)->OnExit = [this](QObject*) {
    if (!PnPrevia->isVisible()) return;
    lePainel();
    sincronizaPrevia();
    CampoBalcao foco = CampoBalcao::Nenhum;
    protegido([&] { foco = DescontoRealPrevia(Previa, ConfigPrevia, Previa.Valores.Desconto, Venda.Cliente); });
    mostraPainel();
    PreviaDescontoPercentual->setText(dinheiro(Previa.DescontoPercentual));
    focaCampo(foco);
  };
  kv::Eventos(NumeroBalcao)->OnExit = [this](QObject*) {
    if (!PnPrevia->isVisible() || NumeroBalcao->text().trimmed().isEmpty()) return;
    CampoBalcao foco = CampoBalcao::Nenhum;
    protegido([&] { foco = ConfereNumeroBalcao(db_->Sessao(), NumeroBalcao->text().trimmed()); });
    focaCampo(foco);
  };
  // activated comes from a choice made by the user, even of the item already shown, and not from
  // setCurrentIndex or setCurrentText.
  connect(CbTipoPreco, qOverload<int>(&QComboBox::activated), this, [this](int i) { CbTipoPrecoChange(i); });
  connect(CbEmpresaBalcao, qOverload<int>(&QComboBox::activated), this, [this](int i) { CbEmpresaBalcaoChange(i); });
  // The panels' titles drag their panels.
  for (QWidget* titulo : {static_cast<QWidget*>(LbPagamento), static_cast<QWidget*>(Label3)}) {
    // Both titles share the three mouse handlers; painelDoTitulo finds out from the sender which
    // panel is being dragged.
    kv::TEventosControle* ev = kv::Eventos(titulo);
    ev->OnMouseDown = [this](QObject* s, TMouseButton b, TShiftState sh, int x, int y) {
      LbPagamentoMouseDown(s, b, sh, x, y);
    };
    ev->OnMouseMove = [this](QObject* s, TShiftState sh, int x, int y) { LbPagamentoMouseMove(s, sh, x, y); };
    ev->OnMouseUp = [this](QObject* s, TMouseButton b, TShiftState sh, int x, int y) {
      LbPagamentoMouseUp(s, b, sh, x, y);
    };
  }
  // The amounts whole, however large (smaller, else cut on the right with the
  // whole value in the tooltip).
  for (QWidget* w : {static_cast<QWidget*>(TotalDisplay), static_cast<QWidget*>(PnSaldo),
                     static_cast<QWidget*>(PreviaTotal), static_cast<QWidget*>(PreviaLiquido),
                     static_cast<QWidget*>(PreviaValor1), static_cast<QWidget*>(PreviaValor2),
                     static_cast<QWidget*>(PreviaValor3), static_cast<QWidget*>(PreviaValor4),
                     static_cast<QWidget*>(DbValorTotal), static_cast<QWidget*>(DbDescontoUnitario)})
    kv::MantemInteiro(w);
  OnCloseQuery = [this](QObject* s, bool& c) { FormCloseQuery(s, c); };
  // The clock shows no seconds, so one tick a minute is enough. The direct call below fills the
  // labels at once instead of leaving them blank for the first minute; it runs without a session,
  // which RelogioTimer allows for.
  auto* relogio = new QTimer(this);
  relogio->setInterval(60000);
  connect(relogio, &QTimer::timeout, this, [this] { RelogioTimer(); });
  relogio->start();
  RelogioTimer();
  // The date and the time show the calendar, bound to no field.
  for (QWidget* w : {static_cast<QWidget*>(DataNow), static_cast<QWidget*>(HoraNow),
                     static_cast<QWidget*>(ImCalendario), static_cast<QWidget*>(ImRelogioX)})
    kv::Eventos(w)->OnClick = [](QObject*) { MostraCalendario(nullptr, nullptr, 0, 0); };
  AjudaNoBotaoDireito(this);
  AjustaResolucao(this);
  // The idle window waits for the mouse and the keys to rest over the whole screen.
  kv::ReiniciaOciosoNaTela(this);
}

// The reader goes first, so that no code arrives while the note is being discarded.
// DescartaNotaBalcao still needs db_, so db_ is released after it, and the refusal is caught here
// because an exception leaving a destructor ends the program.
TCaixaBalcao::~TCaixaBalcao() {
  leitor_.reset();
  if (db_) {
    protegido([this] { DescartaNotaBalcao(*db_); });
    db_.reset();
  }
}

bool TCaixaBalcao::FormaAtende(TLoginCaixa& Login) { return FormaAtende(Login, SessaoCaixaDoPrograma()); }

// Prepares the screen for one session and answers whether it may be shown. It fails, with db_
// still empty, when the default company is not valid or the workstation guard refuses. Login is
// kept by address and written when the screen closes, so it has to outlive the form.
bool TCaixaBalcao::FormaAtende(TLoginCaixa& Login, const SessaoCaixa& Sessao) {
  login_ = &Login;
  if (EmpresaPadraoInvalida(Sessao.Empresa, Sessao.Apelido(), Sessao.Rede, Sessao.Tmp,
                            Sessao.TabelaMaquina(QStringLiteral("tempempresav"))))
    return false;
  // The session of this opening: the note's user, company, workstation,
  // connections and settings come from it until the screen closes.
  Estado.Empresa = Sessao.Empresa;
  PreencheComboSql(CbEmpresaBalcao, Sessao.Tmp, Sessao.TabelaMaquina(QStringLiteral("tempempresav")),
                   QStringLiteral("descricao"), QString(), QString(), false, true);
  // A combo that is not editable ignores setCurrentText for a text it does not list, so the
  // session's company is added when the query did not bring it.
  if (CbEmpresaBalcao->findText(Sessao.Empresa) < 0) CbEmpresaBalcao->addItem(Sessao.Empresa);
  CbEmpresaBalcao->setCurrentText(Sessao.Empresa);
  NomeUsuario->setText(Sessao.Apelido());
  // Nothing of the workstation is touched unless this program holds its number.
  if (const AvisoCaixa guarda = GuardaMaquinaCaixa(Sessao); !guarda.Vazio()) {
    MostraAvisoCaixa(guarda);
    return false;
  }
  db_ = std::make_unique<TCaixaDb>(this, Venda, Sessao);
  // The settings come before preencheCombos and aplicaConfig, which take the price kinds, the
  // visible buttons and the read-only fields from them.
  Estado.Config = LeConfigBalcao(Sessao, Estado.Empresa);
  ConfigPrevia = LeConfigPreviaBalcao(Sessao);
  preencheCombos();
  aplicaConfig();
  // The first opening after the login keeps the note a crash cut short.
  AbreNotaBalcao(*db_, Estado, !Login.CaixaFechado);
  DbgVenda->SetDataSource(&db_->DsBalcao);
  // The columns are built once the note's items are open. The totals come before the customer,
  // because the balance shown by mostraPrecoCliente subtracts Estado.Totais from the credit.
  MontaTela();
  mostraTotais();
  mostraPrecoCliente();
  // The reader, once the settings are read: one owner for the port; a port that
  // cannot be opened is told once and the screen works without it.
  EstadoCaixa leitor;
  // This state only carries the port's settings into the call; the open reader is kept in leitor_,
  // which FormCloseQuery and the destructor release.
  leitor.ModeloLeitor = Estado.Config.ModeloLeitor;
  leitor.PortaLeitor = Estado.Config.PortaLeitor;
  leitor.VelocidadeLeitor = Estado.Config.VelocidadeLeitor;
  leitor.BitsDadosLeitor = Estado.Config.BitsDados;
  leitor.BitsParadaLeitor = Estado.Config.BitsParada;
  AbreLeitorCaixa(db_->Sessao(), leitor, DEntrada, leitor_,
                  QStringLiteral("Um outro programa já está usando a porta, ou a mesma não existe!"));
  return true;
}

void TCaixaBalcao::Executar(TLoginCaixa& Login) { Executar(Login, SessaoCaixaDoPrograma()); }

void TCaixaBalcao::Executar(TLoginCaixa& Login, const SessaoCaixa& Sessao) {
  if (!FormaAtende(Login, Sessao)) return;
  // A counter worked by touch or keys only hides the pointer over its window.
  if (!Estado.Config.MouseVisivel) {
    // A child widget with a cursor of its own does not take the window's, so the blank cursor is
    // set on each of them too.
    setCursor(Qt::BlankCursor);
    for (QWidget* w : findChildren<QWidget*>()) w->setCursor(Qt::BlankCursor);
  }
  SetWindowState(wsMaximized);
  // MontaTela divides the grid's present width among the columns, so Colorir lays them out again
  // once the maximised window is shown. The handler has to be set before ShowModal, which returns
  // only when the screen closes.
  OnShow = [this](QObject*) {
    Colorir();
    FocaEntrada();
  };
  ShowModal();
}

void TCaixaBalcao::preencheCombos() {
  // While mudandoCombo_ is set, CbTipoPrecoChange and CbEmpresaBalcaoChange return at once, so
  // filling or moving a combo by code is not taken for a choice by the seller.
  mudandoCombo_ = true;
  CbTipoPreco->clear();
  CbTipoPreco->addItems(Estado.Config.ItensTipoPreco);
  // The forms of payment of the preview, but the exchange and the withdrawals
  // (and cash, unless the network shows it among them).
  QString condicao = QStringLiteral("descricao<>'TROCA' and descricao not like 'SANGRIA%'");
  if (!db_->Sessao().Config.cxexibirformasdinheiro) condicao += QStringLiteral(" and descricao<>'DINHEIRO'");
  for (QComboBox* c : {PreviaForma2, PreviaForma3, PreviaForma4})
    PreencheComboSql(c, db_->Sessao().Rede, QStringLiteral("formapag"), QStringLiteral("descricao"), condicao, QString(),
                     false, true);
  mudandoCombo_ = false;
}

// Runs once per opening, from FormaAtende; a change of company later does not repeat it.
// DEntradaKeyDown looks at these same buttons, so one disabled or hidden here loses its function
// key as well.
void TCaixaBalcao::aplicaConfig() {
  const ConfigBalcao& c = Estado.Config;
  NumCaixa->setText(c.NumeroCaixa);
  BtOculos->setVisible(c.Oculos);
  BtOculos->setEnabled(c.Oculos);
  // The popular-pharmacy authoriser's buttons, for a company that takes it.
  BtTemeriAutorizacao->setVisible(c.Temeri);
  BtTemeriConsulta->setVisible(c.Temeri);
  BtGrade->setVisible(db_->GradeEmUso);
  BtVidro->setVisible(c.Vidro);
  BtVidro->setEnabled(c.Vidro);
  BtSerial->hide();
  BalcaoTroca->setEnabled(c.Troca);
  BalcaoCalculo->setEnabled(c.CalculadoraVisivel);
  BalcaoMovimento->setEnabled(c.PodeVerMovimento);
  BalcaoDesconto->setEnabled(c.VerDesconto);
  for (QWidget* w : {static_cast<QWidget*>(PreviaDescontoPercentual), static_cast<QWidget*>(LbDescontoPreviaPer),
                     static_cast<QWidget*>(PreviaDescontoReal), static_cast<QWidget*>(LbDescontoBalcao)})
    w->setVisible(c.VerDesconto);
  DescontoEspecial->setEnabled(c.AlternaPreco);
  // The caption is also the state of the special discount: DescontoEspecialClick passes it to the
  // rule and shows the caption it gets back. Each note therefore has to start from this text,
  // which notaNova restores.
  DescontoEspecial->setText(QStringLiteral("&Desconto"));
  BtCapturarBalcao->setVisible(true);
  BtKit->setEnabled(true);
  for (QLineEdit* e : {DbProduto, DbAltura, DbLargura, DbEspessura, DbQtde}) e->setReadOnly(!c.UsarMetroCubico);
  // Comes last because a field's colour depends on the read-only state set just above.
  coloreCampos();
}

// ---------------------------------------------------------------------------
// The view of the data module
// ---------------------------------------------------------------------------

void TCaixaBalcao::MostraTotal(Currency) { mostraTotais(); }

void TCaixaBalcao::mostraTotais() {
  if (!db_) return;
  // The sum is also kept in Estado.Totais, where the balance, the customer display and the
  // printing read it without adding up again. Whatever changes the items must therefore call
  // mostraTotais before those are used.
  const TotaisBalcao t = Estado.Totais = SomaBalcao(*db_, Estado);
  TotalItens->setText(t.Itens);
  // Without a percentage the field keeps the text it had.
  if (t.TemPercentual) DescontoBalcaoConcedido->setText(FormatFloat(QStringLiteral("#,##0.00"), t.Percentual));
  TotalDisplay->setText(TextoDinheiro(t.Display()));
  PreviaTotal->setText(TextoDinheiro(t.PreviaTotal()));
  PreviaLiquido->setText(TextoDinheiro(t.Display()));
  mostraSaldo();
}

void TCaixaBalcao::MostraLinha(const QString& Texto) {
  PnProduto->setText(Texto.isEmpty() ? QStringLiteral("  Balcão Livre") : Texto);
}
void TCaixaBalcao::MostraQuantidade(const QString& Texto) { QtdeDisplay->setText(Texto); }
// isVisibleTo looks at the panel's own state, whether or not the window is on screen, so the
// answer is already right in FormaAtende, before the screen is shown.
bool TCaixaBalcao::SaldoVisivel() const { return PnSaldo->isVisibleTo(this); }
// The counter's balance is always its credit left less the note as the note
// stands (the items of the counter are written apart from the data module).
void TCaixaBalcao::MostraSaldo(const QString&) { mostraSaldo(); }
// Credit left less the note's total as last summed: 500,00 of credit and a note of 120,00 show
// 380,00. A note larger than the credit shows a negative balance. It relies on mostraTotais having
// run after the last change.
void TCaixaBalcao::mostraSaldo() {
  if (!PnSaldo->isVisibleTo(this)) return;
  PnSaldo->setText(QStringLiteral("Saldo = ") + TextoDinheiro(Previa.CreditoDisponivel - Estado.Totais.Display()));
}
void TCaixaBalcao::FocaEntrada() { DEntrada->setFocus(); }

// Brings everything that hangs on the customer up to date: the names, the credit used by the
// preview, the price kind and the balance. It has to run after each change of customer and after
// Previa.Limpa, which would otherwise leave the preview without the credit.
void TCaixaBalcao::mostraPrecoCliente() {
  NomeCliente->setText(u' ' + Venda.Cliente);
  NomeVendedor->setText(u' ' + Venda.Vendedor);
  // The client's credit belongs to the note: the preview's limit checks read it.
  const CreditoCliente credito =
      Venda.Cliente.trimmed().isEmpty() ? CreditoCliente() : LeCreditoCliente(db_->Sessao().Rede, Venda.Cliente.trimmed(),
                                                                         db_->Sessao().Empresa);
  Previa.LimiteCredito = credito.Limite;
  // A customer with no available credit on record counts as 0 here, which also keeps the balance
  // panel hidden.
  Previa.CreditoDisponivel = credito.Disponivel.value_or(Currency());
  // The rule tells both which price kind the customer buys at and whether the seller may choose
  // another.
  const PrecoCliente p = DefinirPrecoBalcao(db_->Sessao(), Estado, Venda.Cliente);
  mudandoCombo_ = true;
  CbTipoPreco->setCurrentIndex(p.Posicao);
  CbTipoPreco->setEnabled(p.Habilitado);
  mudandoCombo_ = false;
  // The customer's credit left, less the note.
  const Currency disponivel = credito.Disponivel.value_or(Currency());
  if (!Venda.Cliente.trimmed().isEmpty() && disponivel > 0 && Estado.Config.ExibirLimite) {
    // Shown before it is filled, because mostraSaldo returns early while the panel is hidden.
    PnSaldo->show();
    mostraSaldo();
  } else {
    PnSaldo->hide();
  }
}

// Rebuilds the grid's columns from nothing, so it can be called any number of times; the exchange
// and the captures call it after reopening the items. Two columns, MetroQuadrado and empresa,
// depend on the settings, and both the field and the column follow them.
void TCaixaBalcao::MontaTela() {
  if (!db_) return;
  const ConfigBalcao& c = Estado.Config;
  db_->CaixasVisiveis = c.CalculoCaixa;
  if (TField* f = db_->BalcaoMaq.FindField(QStringLiteral("MetroQuadrado"))) {
    f->SetVisible(c.CalculoCaixa);
    f->SetDisplayLabel(QStringLiteral("Cx"));
  }
  if (TField* f = db_->BalcaoMaq.FindField(QStringLiteral("empresa"))) f->SetVisible(c.ExibirEmpresa);
  DbgVenda->Columns().Clear();
  static const std::pair<const char*, const char*> colunas[] = {
      {"recno", "it"},   {"codigo", "código"}, {"descricao", "descrição do ítem"}, {"MetroQuadrado", "Cx"},
      {"unidade", "un"}, {"precovenda", "R$"}, {"vldesconto", "dsc"},               {"qtde", "Qtde"},
      {"total", "R$ total"}, {"empresa", "empresa"}};
  QList<TColumn*> visiveis;
  for (const auto& [campo, titulo] : colunas) {
    if (QLatin1String(campo) == QLatin1String("MetroQuadrado") && !c.CalculoCaixa) continue;
    if (QLatin1String(campo) == QLatin1String("empresa") && !c.ExibirEmpresa) continue;
    TColumn* col = DbgVenda->Columns().Add();
    col->SetFieldName(QString::fromLatin1(campo));
    col->Title.Caption = QString::fromUtf8(titulo);
    visiveis << col;
  }
  const QList<int> larguras =
      LargurasColunasBalcao(DbgVenda->viewport()->width(), c.CalculoCaixa, int(visiveis.size()));
  // The widths are matched to the visible columns by position, so LargurasColunasBalcao has to
  // give one entry for each. A width of 0 leaves the column as it is.
  for (int i = 0; i < visiveis.size(); ++i)
    if (larguras[i] > 0) visiveis[i]->SetWidth(larguras[i]);
  // The order of the products marks its column's title.
  // The order of the products marks its column's title, the others in the
  // theme's colours (those of LbOperador); with no order the titles stay plain.
  const int marcada = ColunaMarcadaDaOrdem(c.OrdemProdutos);
  const TColor fundo = db_->Sessao().Aparencia.Cor;
  const TColor letra = db_->Sessao().Aparencia.CorFonte;
  for (int i = 0; i < visiveis.size(); ++i) {
    visiveis[i]->Title.Alignment = taCenter;
    if (c.OrdemProdutos.isEmpty()) continue;
    visiveis[i]->Title.Color = i == marcada ? clWhite : fundo;
    visiveis[i]->Title.Font.Color = i == marcada ? clGreen : letra;
  }
  if (c.OrdemProdutos == u"codigofornecedor") kv::DefineCorFonteControle(LbCodFab, clGreen);
  LbCodFab->setVisible(c.OrdemProdutos == u"codigofornecedor");
  // Either right alone is enough to open the grid for typing; what each column then accepts is
  // decided key by key in DbgVendaKeyPress.
  DbgVenda->SetReadOnly(!c.PodeAlterarQtde && !c.PodeAlterarPreco);
}

void TCaixaBalcao::Colorir() {
  if (!db_) return;
  const SessaoCaixa& S = db_->Sessao();
  const TColor fundo = S.Aparencia.Cor;
  const TColor letra = S.Aparencia.CorFonte;
  // The palette's background is painted only with autoFillBackground on; without it the colour
  // would be set but not seen.
  const auto pinta = [](QWidget* w, TColor Fundo, TColor Letra) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, kv::CorQt(Fundo));
    p.setColor(QPalette::WindowText, kv::CorQt(Letra));
    w->setPalette(p);
    w->setAutoFillBackground(true);
  };
  // Labels are found by object name, and a name with no widget on the form is passed over.
  for (const QString& nome : RotulosDoTemaBalcao())
    if (auto* w = findChild<QWidget*>(nome)) pinta(w, fundo, letra);
  // The total in the theme's font colour, on its colour, and the panels' titles.
  for (QWidget* w : {static_cast<QWidget*>(TotalDisplay), static_cast<QWidget*>(Label3)}) pinta(w, fundo, letra);
  // The theme's gradient behind the discount panel's top.
  if (!S.Aparencia.Degradee.isNull()) {
    QPalette p = PnDescontoTopo->palette();
    p.setBrush(QPalette::Window, QBrush(S.Aparencia.Degradee));
    PnDescontoTopo->setPalette(p);
    PnDescontoTopo->setAutoFillBackground(true);
  }
  const QString& moeda = S.Config.SimboloMoeda;
  for (const auto& [nome, legenda] : LegendasMoedaBalcao(moeda.isEmpty() ? QStringLiteral("R$") : moeda))
    if (auto* l = findChild<QLabel*>(nome)) l->setText(legenda);
  coloreCampos();
  // The weight of the workstation's scale under the logo, in the theme's colour.
  if (!balanca_) balanca_ = AbreBalancaCaixa(S, PnFigura, 0);
  MontaTela();
}

void TCaixaBalcao::coloreCampos() {
  // The field that has the focus is left out and keeps the colour it has at that moment.
  for (QWidget* painel : {static_cast<QWidget*>(PnDesconto), static_cast<QWidget*>(PnPrevia)})
    for (QLineEdit* e : painel->findChildren<QLineEdit*>())
      if (!e->hasFocus()) kv::DefineCorControle(e, CorCampoBalcao(e->isReadOnly()));
}

QWidget* TCaixaBalcao::painelDoTitulo(QObject* Titulo) const {
  if (Titulo == LbPagamento) return PnPrevia;
  if (Titulo == Label3) return PnDesconto;
  return nullptr;
}

// Starts a drag: the point pressed inside the title is remembered and an outline is laid over the
// panel. The panel itself stays where it is until the button is released. The outline is created
// once and belongs to the form.
void TCaixaBalcao::LbPagamentoMouseDown(QObject* Sender, TMouseButton Button, TShiftState, int X, int Y) {
  QWidget* painel = painelDoTitulo(Sender);
  if (Button != mbLeft || !painel) return;
  inicioArrasto_ = QPoint(X, Y);
  if (!arrasto_) arrasto_ = new QRubberBand(QRubberBand::Rectangle, this);
  arrasto_->setGeometry(painel->geometry());
  arrasto_->show();
  arrasto_->raise();
}

void TCaixaBalcao::LbPagamentoMouseMove(QObject* Sender, TShiftState, int X, int Y) {
  QWidget* painel = painelDoTitulo(Sender);
  if (!painel || !arrasto_ || !arrasto_->isVisible()) return;
  // X and Y are measured inside the title, which does not move during the drag, so the distance is
  // the difference from the pressed point: from (10, 10) to (60, 30) it is 50 across and 20 down.
  // The sizes are passed so the position can be judged against the window.
  const PontoBalcao p = PosicaoArrastada({painel->x(), painel->y()}, {inicioArrasto_.x(), inicioArrasto_.y()}, {X, Y},
                                         painel->width(), painel->height(), width(), height());
  arrasto_->move(p.X, p.Y);
}

void TCaixaBalcao::LbPagamentoMouseUp(QObject* Sender, TMouseButton, TShiftState, int X, int Y) {
  QWidget* painel = painelDoTitulo(Sender);
  // A visible outline is the sign that a drag is under way; a release without one is ignored.
  if (!painel || !arrasto_ || !arrasto_->isVisible()) return;
  arrasto_->hide();
  const PontoBalcao p = PosicaoArrastada({painel->x(), painel->y()}, {inicioArrasto_.x(), inicioArrasto_.y()}, {X, Y},
                                         painel->width(), painel->height(), width(), height());
  painel->move(p.X, p.Y);
}

void TCaixaBalcao::DbgVendaDrawColumnCell(const QRect& Rect, int DataCol, TColumn* Column, TGridDrawState State) {
  TDataSet* d = DbgVenda->DataSet();
  if (!d) return;
  // A field the dataset does not have reads as an empty text, so drawing goes on without it.
  auto t = [d](const char* c) {
    TField* f = d->FindField(QString::fromLatin1(c));
    return f ? f->AsString() : QString();
  };
  LinhaBalcao l;
  // Rows are counted from 1 here, as rowAt starts at 0. The cell's centre is used so that a border
  // pixel cannot fall in the neighbouring row.
  l.Linha = DbgVenda->rowAt(Rect.center().y()) + 1;
  l.TipoProduto = t("tipoproduto");
  l.Empresa = t("empresa");
  l.Imprimiu = t("imprimiu");
  l.Tipo = t("tipo");
  l.Selecionada = (State & gdSelected) != 0;
  const CelulaBalcao c = CelulaDoBalcao(l, Estado.Empresa);
  TCanvas* canvas = DbgVenda->Canvas();
  // The canvas has to be prepared before DefaultDrawColumnCell, which paints with the colours and
  // style it finds there.
  canvas->Brush.Color = c.Fundo;
  canvas->Font.Color = c.Letra;
  canvas->Font.Style = c.Estilo;
  DbgVenda->DefaultDrawColumnCell(Rect, DataCol, Column, State);
}

// ---------------------------------------------------------------------------
// Keys and item entry
// ---------------------------------------------------------------------------

void TCaixaBalcao::DEntradaKeyPress(QObject*, QChar& Key) {
  // One character at a time, typed or sent by the reader, passes these tests in order: Esc, a
  // stray line feed, the customer, the seller, the end of the code, and last the filter for
  // ordinary characters. The idle window is put off by each key.
  kv::ReiniciaOcioso();
  if (Key == QChar(27)) {
    Key = QChar();
    Close();
    return;
  }
  // Without a reader configured a line feed is dropped; with one it ends the code just as Enter
  // does further down.
  if (Key == QChar(10) && Estado.Config.ModeloLeitor.isEmpty()) {
    Key = QChar();
    return;
  }
  if (Venda.Cliente.trimmed().isEmpty()) {
    // The key that opened the choice is used up, so an Enter does not go on to enter the text.
    // There is no return here, because a seller may still be missing; after the seller's choice
    // the key has to be pressed again.
    Key = QChar();
    VerClienteClick(this);
  }
  if (Venda.Vendedor.trimmed().isEmpty()) {
    Key = QChar();
    VendedorClick(this);
    return;
  }
  if (Key == QChar(13) || Key == QChar(10)) {
    Key = QChar();
    EntraTexto();
    return;
  }
  TeclaEntradaBalcao(DEntrada->text(), Key);
  // The company chosen for the next item belongs to the text as it was; one more character makes
  // it another entry.
  empresaEscolhida_.clear();
}

// Enters the text of the entry as an item. Searches and kits put their code in the field and call
// this too, so they meet the same rules as a typed code. Whatever EntraItemBalcao leaves in
// entrada goes back to the field.
void TCaixaBalcao::EntraTexto() {
  QString entrada = DEntrada->text();
  protegido([&] { EntraItemBalcao(*db_, Estado, entrada, empresaEscolhida_); });
  // The chosen company serves one entry only, accepted or refused.
  empresaEscolhida_.clear();
  DEntrada->setText(entrada);
  QtdeDisplay->setText(TextoMultiplicador(Venda.QtdeMultiplicar));
  FocaEntrada();
}

void TCaixaBalcao::DEntradaKeyDown(QObject* Sender, int& Key, TShiftState Shift) {
  kv::ReiniciaOcioso();
  // Ctrl held alone with another key, or Ctrl itself, is answered with the hint and goes no
  // further, so the usual Ctrl shortcuts do not work in the entry or the grid.
  if (Shift == ssCtrl || Key == VK_CONTROL) {
    Key = 0;
    protegido([this] {
      MostraMensagem(db_->Sessao().Apelido() + QStringLiteral(", para teclas de atalho use ALT + a letra sublinhada"),
                     QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, DEntrada);
    });
    return;
  }
  if (Shift == ssAlt) {
    // Alt+F4 is used up here and does not close the window. Alt+U goes to the price kind, and the
    // remaining Alt combinations pass on for the buttons' underlined letters.
    if (Key == VK_F4) Key = 0;
    if (Key == 'U') {
      Key = 0;
      CbTipoPreco->setFocus();
    }
    return;
  }
  // The entry and the grid share this handler. F2 opens the stock only from the entry; in the grid
  // it is used up without effect.
  const bool daGrade = Sender == DbgVenda;
  // A function key obeys its button: with the button hidden or disabled the key does nothing,
  // though it is still used up.
  const auto ativo = [](QWidget* b) { return b->isVisible() && b->isEnabled(); };
  switch (Key) {
    // Insert has no action but reaches the end of the handler, where it is cleared, so the grid
    // does not receive it.
    case VK_INSERT:
      break;
    case VK_TAB:
      FocaEntrada();
      break;
    case VK_F1:
      ChamaAjuda(QString(), QStringLiteral("COMOUSAR"));
      break;
    case VK_F2:
      if (!daGrade) EstokClick(this);
      break;
    case VK_F3:
      VerClienteClick(this);
      break;
    case VK_F4:
      if (ativo(BalcaoExcluir)) ExcluirClick(this);
      break;
    case VK_F5:
      if (ativo(BalcaoPagar)) ComoPagarClick(this);
      break;
    case VK_F6:
      if (ativo(BalcaoCalculo)) AbreCalculadora(QStringLiteral("M"));
      break;
    case VK_F8:
      if (ativo(BalcaoVendedor)) VendedorClick(this);
      break;
    case VK_F9:
      if (BtCapturarBalcao->isVisible()) CapturarBalcaoClick(this);
      break;
    case VK_F10:
      if (ativo(BalcaoDesconto)) DescontoClick(this);
      break;
    default:
      // Returning here skips the clearing of the key, so letters, digits and arrows still reach
      // the control.
      return;
  }
  Key = 0;
}

void TCaixaBalcao::DbgVendaKeyPress(QObject*, QChar& Key) {
  kv::ReiniciaOcioso();
  if (!db_) return;
  if (Key == QChar(27)) {
    Key = QChar();
    Close();
    return;
  }
  if (Key == QChar(13)) {
    // Enter stores the row and moves one column to the right; from the last visible one it goes
    // back to the entry. With 10 columns the indexes run from 0 to 9, so index 9 returns to the
    // entry. The move happens even when the row was refused.
    Key = QChar();
    protegido([this] { db_->ConfirmaLinhaGrade(); });
    mostraTotais();
    if (DbgVenda->SelectedIndex() >= DbgVenda->ColunasVisiveis().size() - 1) FocaEntrada();
    else DbgVenda->SetSelectedIndex(DbgVenda->SelectedIndex() + 1);
    return;
  }
  if (TField* f = DbgVenda->SelectedField()) {
    // Discounts and surcharges change only through the discount panel; prices
    // through the till's price window, with the right.
    if (f->FieldName() == u"precovenda" && Key != QChar(8)) {
      // The character only opens the price window and is not written in the cell. Backspace is let
      // through to the grid's filter instead.
      Key = QChar();
      protegido([this] {
        if (!PodeAlterarPrecoBalcao(*db_, Estado, db_->Sessao().SistemaAtivo)) return;
        // The record number is taken before the window opens, and both calls use it, so the new
        // price and the update that follows concern the same item even if the grid's cursor moves.
        const QString recno = db_->BalcaoMaq.FieldByName(QStringLiteral("recno"))->AsString();
        if (AlteraPrecoItemCaixa(db_->Sessao(), recno)) PrecoAlteradoBalcao(*db_, Estado, recno);
      });
      FocaEntrada();
      return;
    }
    TeclaGradeItens(f->FieldName(), Key);
  }
}

void TCaixaBalcao::ExcluirClick(QObject*) {
  bool excluiu = false;
  protegido([&] { excluiu = ExcluiItemBalcao(*db_, Estado); });
  // Once the last item is gone, the customer display goes back to its idle text instead of showing
  // an item no longer on the note.
  if (excluiu && db_->BalcaoMaq.IsEmpty()) db_->Sessao().EscreveDisplayCliente(1, 1, QStringLiteral("  Balcão Livre"));
  NomeVendedor->setText(u' ' + Venda.Vendedor);
  mostraTotais();
  FocaEntrada();
}

void TCaixaBalcao::VendedorClick(QObject*) {
  protegido([this] {
    // The flag tells the rule whether a note with a number is in hand, which the number panel's
    // visibility stands for. The rule chooses the title and the filter of the search, and this
    // callback only opens the list.
    EscolheVendedorBalcao(*db_, Estado, PnNumeroVenda->isVisibleTo(this),
                          [](const QString& Titulo, const QString& Filtro) {
                            return AbreAjudaF3(QStringLiteral("vendedor"), QStringLiteral("rede"),
                                               QStringLiteral("Nome"), QString(), QString(), Titulo, 450, 0, 0, 450,
                                               nullptr, QStringLiteral("Nome"), Filtro, nullptr);
                          });
  });
  NomeVendedor->setText(u' ' + Venda.Vendedor);
  FocaEntrada();
}

void TCaixaBalcao::VerClienteClick(QObject*) {
  // The customer account centre: the customer chosen there becomes the note's
  // (and its seller the note's with caixausarvendedorcliente); the prices are
  // worked out again either way.
  const TClienteEscolhido e = VidaMostrar(Venda.Cliente.trimmed(), Estado.Empresa, Estado.Config.ClientePadrao,
                                          QStringLiteral("Caixa"), QStringLiteral("NAO"), QString(), this);
  // Leaving without a choice keeps the customer already on the note.
  if (!e.Vazio()) {
    ClienteEscolhidoBalcao(db_->Sessao(), Venda, e.Nome, e.Vendedor, Estado.Config.UsarVendedorCliente);
  }
  mostraPrecoCliente();
  FocaEntrada();
}

void TCaixaBalcao::BtCaixaTrocaClick(QObject*) {
  if (!db_) return;
  // Goods given back are set against a sale, so at least one item has to be on the note before the
  // exchange window opens.
  if (db_->BalcaoMaq.IsEmpty()) {
    protegido([this] {
      MostraMensagem(db_->Sessao().Apelido() + QStringLiteral(", faça a saída do produto primeiro, depois lance o produto "
                                                    "devolvido !!!"),
                     QStringLiteral("Operação Incorreta"), QStringLiteral("OK"), 0, clRed, 0, 0, DEntrada);
    });
    return;
  }
  protegido([this] {
    TCxTrocarProduto troca(
        db_->Sessao(),
        [this](const QString& Condicao) {
          Q_UNUSED(Condicao);
          // The goods given back come into the counter's own stock: a company
          // chosen in the list is no capture of the next item.
          const QString codigo = EscolheProdutoCaixa(Venda, db_->Sessao());
          Venda.EmpresaCaptura.clear();
          return codigo;
        },
        this);
    // The price chooser starts at the note's price kind.
    troca.executar(Venda.Cliente, Venda.Vendedor, Estado.TipoPreco);
  });
  // The exchange window may have written items behind the grid's back, so they are reopened and
  // summed even if it ended in a refusal.
  db_->AbreItens(Estado.Config.OrdemProdutos);
  MontaTela();
  mostraTotais();
  FocaEntrada();
}

void TCaixaBalcao::EstokClick(QObject*) {
  // As a key in the entry: a note with no customer asks for one first.
  if (Venda.Cliente.trimmed().isEmpty()) VerClienteClick(this);
  if (Venda.Vendedor.trimmed().isEmpty()) {
    VendedorClick(this);
    return;
  }
  // A refused choice leaves codigo empty. The second call still runs, so EntraEscolhidoBalcao has
  // to accept an empty code.
  QString codigo;
  protegido([&] { codigo = EscolheProdutoCaixa(Venda, db_->Sessao()); });
  protegido([&] { EntraEscolhidoBalcao(*db_, Estado, codigo.trimmed(), Venda.EmpresaCaptura); });
  QtdeDisplay->setText(TextoMultiplicador(Venda.QtdeMultiplicar));
  FocaEntrada();
}

void TCaixaBalcao::ImBinoculoClick(QObject*) {
  QString codigo;
  // The search window lives only inside this block and is gone before the code is entered, so
  // messages from the entry belong to the counter.
  protegido([&] {
    TBuscaProduto busca(db_->Sessao(), this);
    codigo = busca.VerProduto(Venda.Cliente);
  });
  if (!codigo.trimmed().isEmpty()) {
    DEntrada->setText(codigo.trimmed());
    EntraTexto();
  }
  FocaEntrada();
}

void TCaixaBalcao::KitClick(QObject*) {
  EscolhaKit e;
  protegido([&] { e = EscolheKit(Estado.Empresa); });
  if (!e.Codigo.trimmed().isEmpty()) {
    // The quantity must be in place before EntraTexto, which enters the kit with the multiplier it
    // finds: a kit chosen 3 times sets 3 here and is then entered once.
    Venda.QtdeMultiplicar = e.Qtde;
    QtdeDisplay->setText(TextoMultiplicador(Venda.QtdeMultiplicar));
    DEntrada->setText(e.Codigo.trimmed());
    EntraTexto();
  }
  FocaEntrada();
}

void TCaixaBalcao::BtGradeClick(QObject*) {
  if (!BtGrade->isVisible()) return;
  protegido([this] {
    AvisoCaixa a = GradeDoItemCaixa(*db_, QStringLiteral("3"), Estado.Empresa);
    if (!a.Vazio()) a.Texto = db_->Sessao().Apelido() + a.Texto;  // the counter's refusals name the user
    MostraAvisoCaixa(a);
  });
  FocaEntrada();
}

void TCaixaBalcao::LbQtdeEntradaClick(QObject*) {
  // The keypad is placed from the display's own position, 45 pixels lower and 50 to the left: a
  // display at x 200, y 100 gives y 145 and x 150. Giving the keypad up changes nothing.
  const QPoint p = QtdeDisplay->mapTo(this, QPoint(0, 0));
  if (!AbreTeclado(QtdeDisplay, p.y() + 45, p.x() - 50, QStringLiteral("N"), QStringLiteral("S"))) return;
  const QtdeDoTecladoCaixa q = LeQtdeDoTecladoCaixa(db_->Sessao().Apelido(), QtdeDisplay->text());
  if (!q.Recusa.isEmpty())
    MostraMensagem(q.Recusa, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
  // The value is taken after a refusal too, so LeQtdeDoTecladoCaixa has to supply a usable
  // quantity along with its message.
  Venda.QtdeMultiplicar = q.Valor;
  QtdeDisplay->setText(TextoMultiplicador(Venda.QtdeMultiplicar));
  FocaEntrada();
}

void TCaixaBalcao::CbTipoPrecoChange(int Posicao) {
  if (mudandoCombo_ || !db_) return;
  int posicao = Posicao;
  // The rule answers with the position that holds after the choice, and the combo is then moved to
  // it under mudandoCombo_.
  protegido([&] { posicao = EscolheTipoPrecoBalcao(*db_, Estado, Posicao); });
  mudandoCombo_ = true;
  CbTipoPreco->setCurrentIndex(posicao);
  mudandoCombo_ = false;
  FocaEntrada();
}

void TCaixaBalcao::CbEmpresaBalcaoChange(int) {
  if (mudandoCombo_ || !db_) return;
  bool trocou = false;
  protegido([&] { trocou = TrocaEmpresaBalcao(*db_, Estado, CbEmpresaBalcao->currentText()); });
  if (trocou) {
    // Three places besides Estado carry the company: the program's login, the data module and the
    // preview's session. They have to change together, or part of the screen would go on working
    // for the former company.
    DefineEmpresaLogada(Estado.Empresa);
    db_->MudaEmpresa(Estado.Empresa);
    ConfigPrevia.Sessao.Empresa = Estado.Empresa;
  } else {
    // A refused change puts the list back to the company in use and leaves the focus there for
    // another choice.
    mudandoCombo_ = true;
    CbEmpresaBalcao->setCurrentText(Estado.Empresa);
    mudandoCombo_ = false;
    CbEmpresaBalcao->setFocus();
  }
}

void TCaixaBalcao::RelogioTimer() {
  // The shop's time, in its zone, from this computer's clock: it ticks without asking
  // the server.
  const QDateTime agora = RelogioDaLoja(db_ ? db_->Sessao().Rede : nullptr);
  DataNow->setText(u' ' + DataComDiaSemana(QDateTimeToDateTime(agora)));
  HoraNow->setText(u' ' + agora.toString(QStringLiteral("hh:mm")));
}

// ---------------------------------------------------------------------------
// Item discount and surcharge panel
// ---------------------------------------------------------------------------

void TCaixaBalcao::centraPainel(QWidget* Painel) {
  // The size is settled first because the position is worked out from it: a panel 400 wide in a
  // window of 1024 starts at 312. A panel dragged earlier returns to the centre each time it
  // opens.
  Painel->adjustSize();
  Painel->move((width() - Painel->width()) / 2, (height() - Painel->height()) / 2);
  Painel->raise();
  Painel->show();
}

void TCaixaBalcao::somePaineis() {
  PnPrevia->hide();
  PnDesconto->hide();
}

void TCaixaBalcao::DescontoClick(QObject*) {
  if (!db_) return;
  // A cell still being edited is given up, so the panel starts from the item as stored.
  // ComoPagarClick does the opposite and stores it.
  if (db_->BalcaoMaq.State() == dsEdit || db_->BalcaoMaq.State() == dsInsert) db_->BalcaoMaq.Cancel();
  if (db_->BalcaoMaq.IsEmpty()) {
    protegido([this] {
      MostraMensagem(db_->Sessao().Apelido() + QStringLiteral(", não existem itens lançados para dar desconto !!!"),
                     QStringLiteral("Operação Incorreta"), QStringLiteral("OK"), 0, clRed, 0, 0, DEntrada);
    });
    return;
  }
  if (PnDesconto->isVisible()) {
    PnDesconto->hide();
    FocaEntrada();
    return;
  }
  // The item the cursor is on (the last one after leaving the grid).
  const auto txt = [this](const char* c) { return db_->TextoDoItem(QString::fromLatin1(c)); };
  const auto num = [this](const char* c) { return db_->NumeroDoItem(QString::fromLatin1(c)); };
  // Four measurements of 1 mean that nothing was measured; DescontoPKeyPress leaves the quantity
  // alone in that case.
  for (QLineEdit* e : {DbAltura, DbLargura, DbEspessura, DbQtde}) e->setText(QStringLiteral("1"));
  DbCodigo->setText(txt("codigo"));
  DbProduto->setText(txt("descricao"));
  DbQuantidade->setText(FormatFloat(QStringLiteral("0.###"), num("qtde")));
  DbDescontoUnitario->setText(FormatFloat(QStringLiteral("#,##0.00"), num("precovenda")));
  DbValorTotal->setText(FormatFloat(QStringLiteral("#,##0.00"), num("total")));
  // The text shown is remembered so that DescontoPExit can tell a field merely passed through. A
  // stored 3.333 appears with two decimals, and applying that rounded figure again would alter the
  // item.
  DescontoP->setText(descontoMostrado_ = FormatFloat(QStringLiteral("0.00"), num("desconto")));
  DescontoR->setText(FormatFloat(QStringLiteral("0.00"), num("vldesconto")));
  AcrescimoP->setText(acrescimoMostrado_ = FormatFloat(QStringLiteral("0.00"), num("acrescimo")));
  AcrescimoR->setText(FormatFloat(QStringLiteral("0.00"), num("vlacrescimo")));
  // The panel is made visible before its field takes the focus: the grid's exit handler looks at
  // that and then leaves the current row alone.
  centraPainel(PnDesconto);
  DescontoP->setFocus();
  DescontoP->selectAll();
}

bool TCaixaBalcao::liberaDesconto(const QString& Log, double Percentual) {
  // The log text is the release's detail: a user who holds the right himself
  // is released without the dialog, and a refused attempt is logged with it.
  return LiberacaoSupervisor(db_->Sessao(), QStringLiteral("Liberação de Desconto"), QStringLiteral("CaixaDesconto"),
                             QString(), 0, int(db_->Sessao().Aparencia.Cor), Percentual, Log);
}

void TCaixaBalcao::DescontoPKeyPress(QObject* Sender, QChar& Key) {
  kv::ReiniciaOcioso();
  if (Key == QChar(27)) {
    Key = QChar();
    DescontoP->setText(QStringLiteral("0"));
    AcrescimoP->setText(QStringLiteral("0"));
    // Esc leaves as the exit button does: the sender is not null, so the item's changes are
    // dropped rather than stored.
    DescontoSaidaClick(DescontoSaida);
    return;
  }
  kv::VirgulaDoTecladoNumerico(Key);
  if (Key != QChar(13)) return;
  Key = QChar();
  // The item's total follows when the panel closes (posted by the program).
  const auto total = [this] { DescontoSaidaClick(nullptr); };
  // Enter walks the fields in a fixed order. A percentage other than 0 settles its amount in
  // money, so a discount in DescontoP skips DescontoR and goes on to AcrescimoP, and a surcharge
  // in AcrescimoP ends the panel without visiting AcrescimoR.
  if (Sender == DbQuantidade) DbDescontoUnitario->isReadOnly() ? DescontoP->setFocus() : DbDescontoUnitario->setFocus();
  else if (Sender == DbDescontoUnitario) DescontoP->setFocus();
  else if (Sender == DescontoP) numeroDe(DescontoP) != 0 ? AcrescimoP->setFocus() : DescontoR->setFocus();
  else if (Sender == DescontoR) AcrescimoP->setFocus();
  else if (Sender == AcrescimoP) {
    if (numeroDe(AcrescimoP) != 0) {
      // Applied here, before the panel closes: once it is hidden the exit handler returns without
      // doing anything, and the surcharge would be lost.
      AcrescimoPExit(AcrescimoP);
      total();
    } else {
      AcrescimoR->setFocus();
    }
  } else if (Sender == AcrescimoR) {
    // A surcharge refused as typed keeps the panel open on its field.
    bool lido = false;
    protegido([&] {
      const double acrescimo = numeroDe(AcrescimoR);
      // Set as soon as the number has been read, so only a refusal in numeroDe keeps the panel
      // open; a dataset without the vlacrescimo field still lets it close.
      lido = true;
      if (TField* f = db_->BalcaoMaq.FindField(QStringLiteral("vlacrescimo"))) {
        // The field can be written only while the row is being edited. The row is stored
        // afterwards, when the panel closes.
        if (db_->BalcaoMaq.State() != dsEdit) db_->BalcaoMaq.Edit();
        f->SetAsFloat(acrescimo);
      }
    });
    if (lido) total();
  } else if (Sender == DbAltura) DbLargura->setFocus();
  else if (Sender == DbLargura) DbEspessura->setFocus();
  else if (Sender == DbEspessura) DbQtde->setFocus();
  else if (Sender == DbQtde) {
    const double a = numeroDe(DbAltura, 4), l = numeroDe(DbLargura, 4), e = numeroDe(DbEspessura, 4),
                 q = numeroDe(DbQtde, 4);
    bool medido = true;
    // Any measurement other than 1 goes to AplicaMedidasItem: 2, 1, 1 and 1 are applied, while
    // four times 1 is skipped and medido stays true. The description and quantity are then read
    // back from the item, since the measuring may change both.
    if (!(a == 1 && l == 1 && e == 1 && q == 1)) {
      protegido([&] { medido = AplicaMedidasItem(*db_, a, l, e, q, DbProduto->text()); });
      DbProduto->setText(db_->TextoDoItem(QStringLiteral("descricao")));
      DbQuantidade->setText(FormatFloat(QStringLiteral("0.###"), db_->NumeroDoItem(QStringLiteral("qtde"))));
    }
    // Refused by the stock (told): the focus stays on the measurements.
    (medido ? DescontoP : DbQtde)->setFocus();
  }
}

void TCaixaBalcao::DescontoPExit(QObject*) {
  // Nothing happens for a hidden panel or an unchanged percentage, so tabbing through neither
  // recalculates the item nor asks for a release.
  if (!PnDesconto->isVisible() || !db_ || DescontoP->text() == descontoMostrado_) return;
  bool ok = false;
  protegido([&] {
    ok = DescontoPercentualItem(*db_, Estado, numeroDe(DescontoP),
                                [this](const QString& l, double p) { return liberaDesconto(l, p); });
  });
  // Both fields are refilled from the item, not from what was typed, so a refused percentage gives
  // way to the discount the item really has.
  DescontoP->setText(descontoMostrado_ =
                         FormatFloat(QStringLiteral("0.00"), db_->NumeroDoItem(QStringLiteral("desconto"))));
  DescontoR->setText(FormatFloat(QStringLiteral("0.00"), db_->NumeroDoItem(QStringLiteral("vldesconto"))));
  // The focus is held only when the change failed and a discount remains; with 0 in the field the
  // user can move on.
  if (!ok && numeroDe(DescontoP) > 0) DescontoP->setFocus();
}

void TCaixaBalcao::DescontoRExit(QObject*) {
  if (!PnDesconto->isVisible() || !db_) return;
  // Unlike the percentage, the amount is measured each time the field is left, changed or not, and
  // a failure holds the focus whatever the value.
  bool ok = false;
  protegido([&] {
    ok = DescontoValorItem(*db_, Estado, numeroDe(DescontoR),
                           [this](const QString& l, double p) { return liberaDesconto(l, p); });
  });
  DescontoP->setText(descontoMostrado_ =
                         FormatFloat(QStringLiteral("0.00"), db_->NumeroDoItem(QStringLiteral("desconto"))));
  DescontoR->setText(FormatFloat(QStringLiteral("0.00"), db_->NumeroDoItem(QStringLiteral("vldesconto"))));
  if (!ok) DescontoR->setFocus();
}

void TCaixaBalcao::AcrescimoPExit(QObject*) {
  if (!PnDesconto->isVisible() || !db_ || AcrescimoP->text() == acrescimoMostrado_) return;
  protegido([this] { AcrescimoPercentualItem(*db_, numeroDe(AcrescimoP)); });
  // Remembers the text as it now stands, so leaving the field again without a change does not
  // apply the surcharge twice.
  acrescimoMostrado_ = AcrescimoP->text();
  AcrescimoR->setText(FormatFloat(QStringLiteral("0.00"), db_->NumeroDoItem(QStringLiteral("vlacrescimo"))));
}

void TCaixaBalcao::DbProdutoExit(QObject*) {
  if (!PnDesconto->isVisible() || !db_) return;
  protegido([this] { DescricaoDoItem(*db_, DbProduto->text()); });
}

void TCaixaBalcao::DescontoSaidaClick(QObject* Sender) {
  if (!db_) return;
  // From the exit button the item's changes are dropped; from the program they are stored.
  protegido([&] { FechaPainelDesconto(*db_, Estado, Sender == nullptr); });
  PnDesconto->hide();
  mostraTotais();
  FocaEntrada();
}

void TCaixaBalcao::DescontoEspecialClick(QObject*) {
  if (!db_) return;
  // The button's text goes in as the present state and comes back as the next one; after a refusal
  // the old caption stays.
  protegido([this] { DescontoEspecial->setText(DescontoEspecialBalcao(*db_, Estado, DescontoEspecial->text())); });
  mostraTotais();
  // mostraTotais has just put the preview's own total in this field, so the value shown here must
  // be written after it.
  PreviaTotal->setText(TextoDinheiro(Estado.Totais.Display()));
}

// ---------------------------------------------------------------------------
// The payment preview
// ---------------------------------------------------------------------------

void TCaixaBalcao::sincronizaPrevia() {
  // Copies into Previa what the sale and the screen changed outside the preview: sums, price kind,
  // till number and the customer's kind. The preview's rules read only Previa, so this runs before
  // a discount is measured and before the note is confirmed, sent or saved as a quotation.
  Previa.Totais.Total = Venda.SomaVendaCaixa;
  Previa.Totais.Troca = Venda.SomaTrocaCaixa;
  Previa.Totais.DescontoItens = Estado.DescontoItens;
  Previa.TipoPrecoAtual = Estado.TipoPreco;
  // For a position outside the list value() gives an empty text, so an unknown price kind does no
  // harm here.
  Previa.TipoPrecoTexto =
      Estado.Config.ItensTipoPreco.value(PosicaoDoTipoPreco(Estado.TipoPreco, Estado.Config.PrecoTodos));
  Previa.NumeroCaixa = Estado.Config.NumeroCaixa;
  Previa.ClientePessoaFisica = Estado.PessoaFisica;
  Previa.AutorizaPessoaFisica = Estado.Config.AutorizaPessoaFisica;
}

// Copies the panel into Previa; mostraPainel is its counterpart. The arrays start at 1 to match
// ValoresPagamento, and payment 1 is cash, with no form, date or instalments. A refused number
// raises EAbort halfway, with the fields before it already copied.
void TCaixaBalcao::lePainel() {
  ValoresPagamento& v = Previa.Valores;
  QLineEdit* valores[] = {nullptr, PreviaValor1, PreviaValor2, PreviaValor3, PreviaValor4};
  QComboBox* formas[] = {nullptr, nullptr, PreviaForma2, PreviaForma3, PreviaForma4};
  QLineEdit* datas[] = {nullptr, nullptr, PreviaData2, PreviaData3, PreviaData4};
  QLineEdit* contagens[] = {nullptr, nullptr, PreviaQ2, PreviaQ3, PreviaQ4};
  // Rounded on reading, so the rules compare and add the same amounts the panel shows.
  for (int i = 1; i <= 4; ++i) v.Pagamento[i] = ArredondaDinheiro(numeroDe(valores[i]));
  for (int i = 2; i <= 4; ++i) {
    v.Forma[i] = formas[i]->currentText();
    // Read as shown: text() drops the mask's blanks, and "5 /01/2027" became the 5th.
    v.Contagem[i] = DataDigitadaNoCampo(datas[i]);
    v.Parcelas[i] = contagemDe(contagens[i], QStringLiteral("1"));
  }
  for (int i = 1; i <= 10; ++i)
    if (auto* e = findChild<QLineEdit*>(QStringLiteral("Pb%1").arg(i))) v.P[i] = contagemDe(e, QStringLiteral("0"));
  // Whether the day fields are shown is read back from the screen, so a reading followed by
  // mostraPainel leaves them as they were. The test is made against the panel, so it holds while
  // the panel is hidden.
  v.DiasVisiveis = Pb1->isVisibleTo(PnPrevia);
  v.Desconto = ArredondaDinheiro(numeroDe(PreviaDescontoReal));
  v.Banco = PreviaBanco->text();
  v.Agencia = PreviaAgencia->text();
  v.NumeroCartao = PreviaCartao->text();
  Previa.Cheque = PreviaCheque->text();
  Previa.Observacoes = PreviaObserva->text();
  Previa.DescontoPercentual = numeroDe(PreviaDescontoPercentual);
  Previa.NumeroDigitado = NumeroBalcao->text();
}

// Writes Previa to the panel. The discount percentage and the typed note number are not among the
// fields written, so a caller that changes them has to set them itself.
void TCaixaBalcao::mostraPainel() {
  const ValoresPagamento& v = Previa.Valores;
  QLineEdit* valores[] = {nullptr, PreviaValor1, PreviaValor2, PreviaValor3, PreviaValor4};
  QComboBox* formas[] = {nullptr, nullptr, PreviaForma2, PreviaForma3, PreviaForma4};
  QLineEdit* datas[] = {nullptr, nullptr, PreviaData2, PreviaData3, PreviaData4};
  QLineEdit* contagens[] = {nullptr, nullptr, PreviaQ2, PreviaQ3, PreviaQ4};
  for (int i = 1; i <= 4; ++i) valores[i]->setText(dinheiro(double(v.Pagamento[i])));
  for (int i = 2; i <= 4; ++i) {
    // A form of payment may come with a note and be missing from the list, which leaves some forms
    // out; it is added so that setCurrentText can select it.
    if (formas[i]->findText(v.Forma[i]) < 0 && !v.Forma[i].isEmpty()) formas[i]->addItem(v.Forma[i]);
    formas[i]->setCurrentText(v.Forma[i]);
    datas[i]->setText(v.Contagem[i]);
    contagens[i]->setText(QString::number(v.Parcelas[i]));
  }
  for (int i = 1; i <= 10; ++i) {
    if (auto* e = findChild<QLineEdit*>(QStringLiteral("Pb%1").arg(i))) {
      e->setVisible(v.DiasVisiveis);
      // A day of 0 is shown as a blank, which lePainel reads back as 0.
      e->setText(v.P[i] ? QString::number(v.P[i]) : QString());
    }
    if (auto* l = findChild<QLabel*>(QStringLiteral("LbPb%1").arg(i))) l->setVisible(v.DiasVisiveis);
  }
  PreviaDescontoReal->setText(dinheiro(double(v.Desconto)));
  PreviaBanco->setText(v.Banco);
  PreviaAgencia->setText(v.Agencia);
  PreviaCartao->setText(v.NumeroCartao);
  PreviaCheque->setText(Previa.Cheque);
  PreviaObserva->setText(Previa.Observacoes);
  PreviaTotal->setText(TextoDinheiro(Previa.PreviaTotal()));
  DescontoBalcaoConcedido->setText(dinheiro(Previa.DescontoConcedido()));
  PreviaLiquido->setText(TextoDinheiro(Previa.Liquido()));
  PreviaPagamento->setPlainText(Previa.Plano.join(u'\n'));
}

void TCaixaBalcao::focaCampo(CampoBalcao Campo) {
  // Nenhum leaves the focus where it is.
  if (Campo == CampoBalcao::Nenhum) return;
  if (auto* w = findChild<QWidget*>(NomeCampoBalcao(Campo))) w->setFocus();
}

void TCaixaBalcao::ComoPagarClick(QObject*) {
  if (!db_) return;
  bool liberada = false;
  protegido([&] {
    // A refusal raises EAbort before liberada is set, and the preview is then not opened.
    TestaLucroPrevia(ConfigPrevia, Venda.Cliente);
    liberada = true;
  });
  if (!liberada) return;
  // An item still being edited is stored first, so the totals and the preview include it.
  if (db_->BalcaoMaq.State() == dsEdit || db_->BalcaoMaq.State() == dsInsert)
    protegido([this] { db_->BalcaoMaq.Post(); });
  mostraTotais();
  db_->Sessao().EscreveDisplayCliente(1, 1, QStringLiteral(" Total = ") + TextoDinheiro(Estado.Totais.Display()));
  // Comes after mostraTotais, so the sums copied are those of the note with that last item.
  sincronizaPrevia();
  // A release refused while opening keeps the preview shut.
  CampoBalcao foco = CampoBalcao::DEntrada;
  protegido([&] { foco = AbrePrevia(Previa, ConfigPrevia, hoje(db_->Sessao()), Venda.Cliente); });
  // Nenhum is the answer that lets the preview open. Any other field, including the DEntrada that
  // foco still holds after a refusal, receives the focus and the panel stays shut.
  if (foco != CampoBalcao::Nenhum) {
    focaCampo(foco);
    return;
  }
  mostraPainel();
  // Here the preview's own setting decides, replacing the visibility that aplicaConfig gave these
  // widgets.
  for (QWidget* w : {static_cast<QWidget*>(PreviaDescontoPercentual), static_cast<QWidget*>(LbDescontoPreviaPer),
                     static_cast<QWidget*>(PreviaDescontoReal), static_cast<QWidget*>(LbDescontoBalcao)})
    w->setVisible(ConfigPrevia.CaixaDescontoTotalVisivel);
  NumeroBalcao->clear();
  EnviarCaixa->setEnabled(false);
  centraPainel(PnPrevia);
  NumeroBalcao->setFocus();
}

void TCaixaBalcao::PreviaKeyPress(QObject* Sender, QChar& Key) {
  kv::ReiniciaOcioso();
  if (Key == QChar(27)) {
    Key = QChar();
    PreviaSaidaClick(PreviaSaida);
    return;
  }
  kv::VirgulaDoTecladoNumerico(Key);
  if (Key != QChar(13)) return;
  Key = QChar();
  // The next control of the panel that takes the focus, in the tab order (the
  // read-only totals are skipped).
  auto* atual = qobject_cast<QWidget*>(Sender);
  // The focus chain is a ring through the whole window, so the search passes over widgets outside
  // the panel and stops when it comes back to where it began.
  for (QWidget* w = atual ? atual->nextInFocusChain() : nullptr; w && w != atual; w = w->nextInFocusChain()) {
    if (auto* e = qobject_cast<QLineEdit*>(w); e && e->isReadOnly()) continue;
    if (PnPrevia->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
      w->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

void TCaixaBalcao::PreviaSaidaClick(QObject*) {
  PnPrevia->hide();
  EnviarCaixa->setEnabled(false);
  FocaEntrada();
}

void TCaixaBalcao::SigaPreviaClick(QObject*) {
  lePainel();
  sincronizaPrevia();
  DesfechoPrevia d;
  protegido([&] { d = ConfirmaPrevia(Venda, Previa, ConfigPrevia, hoje(db_->Sessao())); });
  PreviaPagamento->setPlainText(Previa.Plano.join(u'\n'));
  // Sending is opened only by a confirmation that also names EnviarCaixa as the next step. It is
  // enabled before focaCampo, as a disabled button cannot take the focus. Entering a field of the
  // preview closes it again, so changed values need a new confirmation.
  EnviarCaixa->setEnabled(d.Confirmada && d.Foco == CampoBalcao::EnviarCaixa);
  focaCampo(d.Foco);
}

void TCaixaBalcao::notaNova() {
  protegido([this] { LimparDadosBalcao(*db_, Estado); });
  // The preview is emptied before mostraPrecoCliente runs, because that call puts the new note's
  // credit into it; in the other order the credit would be wiped.
  Previa.Limpa();
  PnPrevia->hide();
  PnNumeroVenda->hide();
  PnNumeroVenda->clear();
  EnviarCaixa->setEnabled(false);
  DescontoEspecial->setText(QStringLiteral("&Desconto"));
  MontaTela();
  mostraTotais();
  mostraPrecoCliente();
  FocaEntrada();
}

void TCaixaBalcao::EnviarCaixaClick(QObject*) {
  if (!db_) return;
  // The panel is read again at sending, so what is stored is what the screen shows at that moment.
  lePainel();
  sincronizaPrevia();
  DesfechoBalcao r;
  protegido([&] {
    r = EnviaNotaBalcao(Venda, Previa, ConfigPrevia, [this](const QString& Numero) { ImprimeNotaEnviada(Numero); });
  });
  if (r.Gravado) {
    notaNova();
    // Set after notaNova, so clearing the note cannot wipe the number just sent.
    Estado.NumeroNota = r.Numero;  // the note last sent
    return;
  }
  focaCampo(r.Foco);
}

void TCaixaBalcao::BtOrcamentoClick(QObject*) {
  if (!db_) return;
  lePainel();
  sincronizaPrevia();
  DesfechoBalcao r;
  protegido([&] {
    r = GravaOrcamentoBalcao(Venda, Previa, ConfigPrevia, [this](const QString& Numero) {
      // The result is the failure to report, and an empty text means printed. It starts as a
      // general failure, so a refusal in the middle of printing still reports one; the printing's
      // own message replaces it when there is one.
      QString falha = QStringLiteral("a impressão não foi concluída");
      protegido([&] {
        TCaixaImpressao imp(db_->Sessao());
        if (imp.NotaOrcamento(Numero, Venda.Cliente, Venda.Vendedor, ConfigPrevia.TituloBalcao, Estado.Empresa,
                              Previa.Plano.join(u'\n')))
          falha.clear();
        else if (!imp.Falha().isEmpty())
          falha = imp.Falha();
      });
      return falha;
    });
  });
  if (r.Gravado) {
    notaNova();
    return;
  }
  focaCampo(r.Foco);
}

void TCaixaBalcao::depoisDaCaptura(bool Capturada, bool EmMaos) {
  // The capture windows and the glass cutting write items outside the grid, so they are reopened
  // and everything shown is worked out again, even when nothing was captured.
  db_->AbreItens(Estado.Config.OrdemProdutos);
  MontaTela();
  mostraTotais();
  mostraPrecoCliente();
  if (Capturada) {
    // The document keeps the price kind it was saved with, as its items do.
    const int posicao = AplicaTipoPrecoCapturado(Estado, Previa.TipoPrecoTexto);
    // Comes after mostraPrecoCliente, which sets the combo by the customer's own price kind; the
    // captured document's kind has to win. A negative position means there is none to select, and
    // the combo keeps the customer's.
    if (posicao >= 0) {
      mudandoCombo_ = true;
      CbTipoPreco->setCurrentIndex(posicao);
      mudandoCombo_ = false;
    }
  }
  if (Capturada && !EmMaos) {
    // A quotation's number is shown but is no note in hand: the panel keeps
    // its visibility, and sending it to the till draws a number of its own.
    PnNumeroVenda->setText(Venda.NumeroCapturado);
  } else {
    // The visibility of this panel is the sign of a note in hand: VendedorClick and FormCloseQuery
    // test it, so it has to follow Previa.NumeroEmMaos.
    PnNumeroVenda->setText(Previa.NumeroEmMaos);
    PnNumeroVenda->setVisible(!Previa.NumeroEmMaos.isEmpty());
  }
  FocaEntrada();
}

void TCaixaBalcao::CapturarBalcaoClick(QObject*) {
  if (!db_) return;
  bool abriu = false;
  protegido([&] { abriu = AbreNotasBalcao(*db_, Estado.Empresa); });
  if (!abriu) {
    FocaEntrada();
    return;
  }
  bool capturou = false;
  protegido([&] {
    TBalcaoCapturar janela(*db_, Previa, ConfigPrevia, {Venda.Cliente.trimmed(), Estado.Config.OrdemProdutos}, this);
    janela.MontaTela = [this] { MontaTela(); };
    janela.CapturarBalcao(ConfigPrevia.BalcaoVerOrcamentoCapturar);
    // The answer is copied out while the window still exists, as it is destroyed at the end of
    // this block. A refusal before this point counts as nothing captured.
    capturou = janela.Capturou();
  });
  // A captured counter note is a note in hand and keeps its number, so the number shown comes from
  // Previa.NumeroEmMaos.
  depoisDaCaptura(capturou, true);
}

void TCaixaBalcao::BtCapturarOrClick(QObject*) {
  if (!db_) return;
  bool existe = false;
  protegido([&] { existe = ExisteOrcamentoBalcao(db_->Sessao(), Estado.Empresa); });
  if (!existe) {
    FocaEntrada();
    return;
  }
  bool capturou = false;
  protegido([&] {
    TBalcaoCapturar janela(*db_, Previa, ConfigPrevia, {Venda.Cliente.trimmed(), Estado.Config.OrdemProdutos}, this);
    janela.MontaTela = [this] { MontaTela(); };
    janela.CapturarOrcamento(QStringLiteral("Orçamento"), ConfigPrevia.BalcaoVerOrcamentoCapturar);
    capturou = janela.Capturou();
  });
  // A quotation is no note in hand: the last argument leaves the number panel's visibility alone
  // and only its text changes.
  depoisDaCaptura(capturou, false);
}

void TCaixaBalcao::ImprimeNotaEnviada(const QString& Numero) {
  // Called from inside EnviaNotaBalcao, before notaNova, while the payment plan, the seller and
  // the totals still belong to the note sent. A printing refusal ends here and does not interrupt
  // the sending.
  protegido([&] {
    NotaBalcao(db_->Sessao(), Estado, Numero, Previa.Plano.join(u'\n'), Venda.Vendedor, Estado.Totais.Itens,
               Estado.Totais.Display());
  });
  FocaEntrada();
}

// ---------------------------------------------------------------------------
// Closing
// ---------------------------------------------------------------------------

void TCaixaBalcao::FormCloseQuery(QObject*, bool& CanClose) {
  // Without a data module there is no note to settle, and the window may close at once.
  if (!db_) return;
  // Closing is refused unless the rule allows it, so an EAbort along the way keeps the screen
  // open.
  CanClose = false;
  protegido([&] {
    CanClose = FecharArquivosBalcao(*db_, Estado, PnNumeroVenda->isVisibleTo(this), [this] {
      // The note goes back to the till's queue under its own number.
      ComoPagarClick(this);
      SigaPreviaClick(this);
      if (!EnviarCaixa->isEnabled()) return false;
      EnviarCaixaClick(BalcaoEsc);
      // A note that was sent went through notaNova, which hides the number panel; if it is still
      // visible, the sending failed.
      return !PnNumeroVenda->isVisibleTo(this);
    });
  });
  somePaineis();
  if (!CanClose) {
    FocaEntrada();
    return;
  }
  // The port is freed as soon as closing is certain, before the form is destroyed, so another
  // screen can open it.
  leitor_.reset();
  // Marks a regular close: the next FormaAtende with this login passes it to AbreNotaBalcao, which
  // then does not keep a note left over from a crash.
  if (login_) login_->CaixaFechado = true;
}

void AbreCaixaBalcao(TLoginCaixa& Login) {
  // Both requirements are checked before the running system's name changes, so a refusal here
  // leaves nothing to undo.
  try {
    ExigeNumeroCaixaDoPrograma();
    ExigeEmpresaPadraoDoPrograma();
  } catch (const EAbort&) {
    return;
  }
  const QString antes = SistemaEmExecucao();
  DefineSistemaEmExecucao(QStringLiteral("Balcão"));
  {
    // The counter's session: made once the program runs as "Balcão", it is the
    // note's user, company, workstation, connections and settings until it closes.
    const SessaoCaixa sessao = SessaoCaixaDoPrograma();
    // The form is destroyed at the end of this block, before the session and before the former
    // name returns, so its destructor still discards the note while the program runs as "Balcão".
    TCaixaBalcao balcao;
    balcao.Executar(Login, sessao);
  }
  // The former name is put back only if "Balcão" is still in force; a name set by something else
  // in the meantime is kept.
  if (SistemaEmExecucao() == u"Balcão") DefineSistemaEmExecucao(antes);
}
