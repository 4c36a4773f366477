#include "pos/gui/CxCaixa.h"

#include <QApplication>
#include <QKeyEvent>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/FrmVariaveis_Recibos.h"
#include "app/core/FrmVariaveis_Venda.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/gui/Calculo.h"
#include "common/gui/F3Sql.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "platform/KvAbort.h"
#include "platform/KvLeitorSerial.h"
#include "platform/KvSysUtils.h"
#include "platform/KvTeclas.h"
#include "platform/KvTimer.h"
#include "pos/CxCaixaPagamento.h"
#include "pos/CxGeralPagamentoLancamento.h"
#include "pos/gui/ConfProd.h"
#include "pos/gui/CxGeralEntradaDinheiroCaixa.h"

namespace {

// Swallows Alt+F4 in the whole program while a till with TEF is open.
class FiltroAltF4 : public QObject {
public:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      if (k->key() == Qt::Key_F4 && (k->modifiers() & Qt::AltModifier)) return true;
    }
    if (e->type() == QEvent::Close && o->isWidgetType() && (QApplication::keyboardModifiers() & Qt::AltModifier))
      return true;
    return false;
  }
};

}  // namespace

TBalcao::TBalcao(QWidget* owner) : TForm(owner, QStringLiteral("Balcao")) {
  setupUi(this);
  SetBorderStyle(bsNone);
  EscFechaModal = false;
  EnterMudaCampo = false;
  CorFoco = false;
  KeyPreview = false;
  Estado.Confirma = [](const QString& Codigo, const QString& Descricao, const QString& Empresa, const QString& Preco,
                       const QString& CodigoFabrica) {
    return ConfirmaProduto(Empresa, Descricao, Codigo, CodigoFabrica, TextoParaDecimal(Preco));
  };
  kv::Eventos(DEntrada)->OnKeyPress = [this](QObject* s, QChar& k) { DEntradaKeyPress(s, k); };
  kv::Eventos(DEntrada)->OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { DEntradaKeyDown(s, k, sh); };
  kv::Eventos(DbgVenda)->OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { DEntradaKeyDown(s, k, sh); };
  kv::Eventos(DEntrada)->OnKeyUp = [](QObject*, int&, TShiftState) { kv::ReiniciaOcioso(); };
  BtCxExcluir->OnClick = [this](QObject* s) { BtCxExcluirClick(s); };
  BtCxPagar->OnClick = [this](QObject* s) { ComoPagarClick(s); };
  BtVendedor->OnClick = [this](QObject* s) { VendedorClick(s); };
  BtCliente->OnClick = [this](QObject* s) { VerClienteClick(s); };
  BtCxSaida->OnClick = [this](QObject* s) { BtCxSaidaClick(s); };
  BtCalculadora->OnClick = [](QObject*) { AbreCalculadora(QStringLiteral("N")); };
  OnCloseQuery = [this](QObject* s, bool& c) { FormCloseQuery(s, c); };
  AjustaResolucao(this);
}

TBalcao::~TBalcao() {
  leitor_.reset();
  if (filtroAltF4_) qApp->removeEventFilter(filtroAltF4_.get());
  db_.reset();
}

bool TBalcao::Executar() {
  if (!Prepara()) return false;
  SetWindowState(wsMaximized);
  ShowModal();
  return true;
}

bool TBalcao::Prepara() {
  MostraAlerta(QStringLiteral("Aguarde abertura..."));
  GaranteTabelaItens();
  db_ = std::make_unique<TCaixaDb>(this);
  if (!TipoTef.isEmpty()) {
    filtroAltF4_ = std::make_unique<FiltroAltF4>();
    qApp->installEventFilter(filtroAltF4_.get());
  }
  // Work rows of a sale stored just before a crash are cleared, never offered again.
  LimpaVendaJaGravada();
  // The first opening of a run (or after a login) keeps the sale the work tables
  // hold: a sale cut short by a crash is offered again.
  const bool aposLogin = VendaEmCurso.MarcaLogin != u"N";
  CaixaAtende(Estado, aposLogin, db_->CaixaOperadorVendedor);
  // A reader whose port is missing or busy keeps the till closed.
  if (!abreLeitor()) {
    MostraAlerta(QString());
    return false;
  }
  montaGrade();
  BtCalculadora->setVisible(db_->CalculadoraVisivel);
  PnBotaoEspecial->setVisible(db_->CalculadoraVisivel);
  // The opening balance of the operator's first opening of the day.
  (new TCaixaGeralEntradaDinheiro(this))->SaldoInicial();
  db_->SomaCaixa();
  MostraAlerta(QString());
  if (!db_->BalcaoMaq.IsEmpty())
    MostraMensagem(ApelidoLogado + QStringLiteral(", o sistema se recuperou de um desligamento anormal instale um "
                                                  "no-breack para evitar perda de dados !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
  OnShow = [this](QObject*) {
    montaGrade();
    FocaEntrada();
  };
  return true;
}

bool TBalcao::abreLeitor() {
  if (Estado.ModeloLeitor.isEmpty() || Estado.PortaLeitor.isEmpty()) return true;
  // One reader owns the port: the model "Symbol LS7708" hands the reading as it
  // came, the others their digits only.
  const bool comoVeio = Estado.ModeloLeitor == u"Symbol LS7708";
  leitor_ = std::make_unique<TLeitorSerial>(
      Estado.PortaLeitor, Estado.VelocidadeLeitor,
      [this, comoVeio](const QString& Leitura) {
        DEntrada->setText(comoVeio ? Leitura : SoNumeros(Leitura));
        QCoreApplication::postEvent(
            DEntrada, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")));
      },
      [](const QString& Erro) {
        GravaLog(QStringLiteral("Leitor Serial"), Erro);
        MostraMensagem(ApelidoLogado + QStringLiteral(", o leitor serial parou de responder e foi desligado."),
                       QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
      });
  if (!leitor_->Abre()) {
    leitor_.reset();
    MostraMensagem(ApelidoLogado + QStringLiteral(", Um outro programa já está usando a porta, ou a mesma não existe"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return false;
  }
  return true;
}

void TBalcao::montaGrade() {
  db_->AbreItens(Estado.OrdemItens);
  DbgVenda->SetDataSource(&db_->DsBalcao);
  DbgVenda->Columns().Clear();
  for (const ColunaGradeItens& c : TCaixaDb::ColunasGrade(PnProdutos->width())) {
    TColumn* coluna = DbgVenda->Columns().Add();
    coluna->SetFieldName(c.Campo);
    coluna->SetWidth(c.Largura);
    if (TField* f = db_->BalcaoMaq.FindField(c.Campo)) coluna->Title.Caption = f->DisplayLabel();
  }
  DbgVenda->SetReadOnly(false);
}

void TBalcao::MostraTotal(double Total) { TotalDisplay->setText(FormatFloat(QStringLiteral("#,##0.00"), Total)); }
void TBalcao::MostraLinha(const QString& Texto) {
  PnProduto->setText(Texto.isEmpty() ? QStringLiteral("  Caixa Livre") : Texto);
}
void TBalcao::MostraQuantidade(const QString& Texto) { QtdeDisplay->setText(Texto); }
bool TBalcao::SaldoVisivel() const { return PnSaldo->isVisibleTo(this); }
void TBalcao::MostraSaldo(const QString& Texto) { PnSaldo->setText(Texto); }
void TBalcao::HabilitaPagamento(bool Habilita) { BtCxPagar->setEnabled(Habilita); }
void TBalcao::FocaEntrada() { DEntrada->setFocus(); }

void TBalcao::EntraTexto() {
  const QString texto = DEntrada->text();
  DEntrada->clear();
  try {
    EntraItemCaixa(*db_, Estado, texto);
  } catch (const EAbort&) {
  }
  QtdeDisplay->setText(FormatFloat(QStringLiteral("0.###"), VendaEmCurso.QtdeMultiplicar));
  VendaEmCurso.EmpresaCaptura.clear();
  FocaEntrada();
}

void TBalcao::DEntradaKeyPress(QObject*, QChar& Key) {
  kv::ReiniciaOcioso();
  if (Key == QChar(27)) {
    Key = QChar();
    return;
  }
  if (VendedorVenda.isEmpty() && ClienteVenda.isEmpty()) {
    Key = QChar();
    VerClienteClick(this);
    return;
  }
  if (VendedorVenda.isEmpty()) {
    Key = QChar();
    VendedorClick(this);
    return;
  }
  if (Key == u'.') Key = u',';
  if (Key == QChar(10) || Key == u'+' || Key == u' ') {
    Key = QChar();
    return;
  }
  if (Key == QChar(13)) {
    Key = QChar();
    EntraTexto();
    return;
  }
  if (Key != QChar(8) && Key != u'*' && !Key.isNull()) {
    const QString limpo = RetiraCaracteresSql(QString(Key).toUpper());
    Key = limpo.isEmpty() ? QChar() : limpo.at(0);
  }
}

void TBalcao::DEntradaKeyDown(QObject*, int& Key, TShiftState Shift) {
  kv::ReiniciaOcioso();
  if (Key == VK_ESCAPE) {
    Key = 0;
    Close();
    return;
  }
  if (Key == VK_TAB) {
    Key = 0;
    FocaEntrada();
    return;
  }
  if ((Shift & ssCtrl)) {
    Key = 0;
    return;
  }
  if ((Shift & ssAlt) && Key == 'G') {
    Key = 0;
    AbreGavetaCaixa();
    return;
  }
  switch (Key) {
    case VK_F3:
      Key = 0;
      VerClienteClick(this);
      break;
    case VK_F4:
      Key = 0;
      if ((Shift & ssAlt)) break;
      if (BtCxExcluir->isVisible() && BtCxExcluir->isEnabled()) BtCxExcluirClick(this);
      break;
    case VK_F5:
      Key = 0;
      if (BtCxPagar->isVisible() && BtCxPagar->isEnabled()) ComoPagarClick(this);
      break;
    case VK_F8:
      Key = 0;
      if (BtVendedor->isVisible()) VendedorClick(this);
      break;
    default:
      break;
  }
}

void TBalcao::BtCxExcluirClick(QObject*) {
  try {
    ExcluiItemCaixa(*db_, Estado);
  } catch (const EAbort&) {
  }
  FocaEntrada();
}

void TBalcao::ComoPagarClick(QObject*) {
  try {
    const ArgumentosPagamento a = ArgumentosPagamentoCaixa(
        *db_, Estado, TotalDisplay->text(), BtCapturarOrdemServico->toolTip(), PnNumeroVenda->text(),
        PnNumeroVenda->isVisibleTo(this), BtFarmaConsulta->isVisibleTo(this));
    ComoPagar(a, [this] {
      LimparDados(Estado, db_->CaixaOperadorVendedor);
      montaGrade();
      db_->SomaCaixa();
    });
  } catch (const EAbort&) {
  }
  FocaEntrada();
}

void TBalcao::VendedorClick(QObject*) {
  try {
    EscolheVendedorCaixa(*db_, [](const QString& Titulo, const QString& Filtro) {
      return AbreAjudaF3(QStringLiteral("vendedor"), QStringLiteral("rede"), QStringLiteral("Nome"), QString(),
                         QString(), Titulo, 450, 0, 0, 450, nullptr, QStringLiteral("Nome"), Filtro, nullptr);
    });
  } catch (const EAbort&) {
  }
  FocaEntrada();
}

void TBalcao::VerClienteClick(QObject*) {
  // The customer account centre comes with its own issue: until then nothing is
  // chosen and the sale keeps the workstation's default client.
  FocaEntrada();
}

void TBalcao::BtCxSaidaClick(QObject*) { Close(); }

void TBalcao::FormCloseQuery(QObject*, bool& CanClose) {
  try {
    CanClose = FecharArquivos(*db_, Estado, QStringLiteral("?"), db_->CaixaOperadorVendedor);
  } catch (const EAbort&) {
    CanClose = false;
  }
  if (!CanClose) {
    FocaEntrada();
    return;
  }
  leitor_.reset();
  VendaEmCurso.MarcaLogin = QStringLiteral("N");
}

void AbreCaixaLoja() {
  TBalcao caixa;
  caixa.Executar();
}
