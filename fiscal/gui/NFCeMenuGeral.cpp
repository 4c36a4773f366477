/*
 * Runs the NFC-e menu window, whose panels share one flow (Fluxo) and one list of register rows.
 * AbrirModo switches between the panels, while the filter, the column sort and the last-sale
 * lookup each reopen Fluxo->Lista and then call mostraLista, which keeps the table and Lista.Atual
 * in step. Printing and cancelling act on the current row of that list. The contingency batch goes
 * through a replaceable sender, reports back through callbacks, and raises a shared flag for as
 * long as it runs.
 */
#include "fiscal/gui/NFCeMenuGeral.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QDate>
#include <QFileInfo>
#include <QHeaderView>
#include <QScreen>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/SessaoPrograma.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/KvCalendario.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/CriadorTabelas.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "fiscal/gui/CxGeralNotaFiscal.h"
#include "fiscal/gui/NFCe.h"
#include "fiscal/gui/NFCeCancelamento.h"
#include "fiscal/nfce/CxGeralNotaFiscalRegras.h"
#include "fiscal/nfce/NFCeMenuGeralRegras.h"
#include "fiscal/nfce/NFCeServicos.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/gui/KvAreaTela.h"
#include "platform/gui/KvCorGui.h"
#include "platform/gui/KvForm.h"

using namespace nfcetela;
using namespace nfcemenu;

// The list's six visible columns over the flow's rows; the computed ones are
// read for the painted rows only.
class TModeloListaMenuNFCe : public QAbstractTableModel {
public:
  // The model holds a bare pointer to the list inside Fluxo and has no rows of its own, so each
  // reopening of the list must be followed by Recarrega.
  TModeloListaMenuNFCe(ListaNFCe* Lista, QObject* Pai) : QAbstractTableModel(Pai), lista_(Lista) {}
  // A reset also drops the view's current row, which is why mostraLista selects one again
  // afterwards.
  void Recarrega() {
    beginResetModel();
    endResetModel();
  }
  // A valid parent has no children, as Qt expects of a flat table.
  int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : lista_->Quantidade(); }
  int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 6; }
  QVariant headerData(int Secao, Qt::Orientation o, int Papel) const override {
    static const QStringList titulos{QStringLiteral("Número"),  QStringLiteral("Nota Fiscal"),
                                     QStringLiteral("Cliente"), QStringLiteral("Data mov"),
                                     QStringLiteral("Emissão"), QStringLiteral("Status")};
    if (o != Qt::Horizontal || Papel != Qt::DisplayRole) return QAbstractTableModel::headerData(Secao, o, Papel);
    // The marker sits on the sorted column; ordem_ at -1 matches no section, so no title shows it.
    return QString(titulos.value(Secao) + (Secao == ordem_ ? QStringLiteral(" ▼") : QString()));
  }
  QVariant data(const QModelIndex& i, int Papel) const override {
    if (!i.isValid()) return {};
    // Other columns fall through to the empty value below and keep the default text colour.
    if (Papel == Qt::ForegroundRole && i.column() == 5) return kv::CorQt(corDoEstado(i.row()));
    if (Papel != Qt::DisplayRole) return {};
    // Columns 3 and 4, the sale date and the issue time, need Calcula; painting column 2 of a row
    // reads the plain Linha and computes nothing.
    const LinhaRegistro& l = i.column() == 3 || i.column() == 4 ? lista_->Calcula(i.row()) : lista_->Linha(i.row());
    // The order must match titulos and the widths set in the constructor: column 3 is "Data mov"
    // there and DataVenda here. The same index goes to SqlOrdenado when a title is clicked.
    const QString LinhaRegistro::*campos[] = {&LinhaRegistro::Numero,          &LinhaRegistro::NotaFiscal,
                                              &LinhaRegistro::Cliente,         &LinhaRegistro::DataVenda,
                                              &LinhaRegistro::DataHoraEmissao, &LinhaRegistro::Autorizacao};
    return l.*campos[i.column()];
  }
  int ordem_ = -1;

private:
  TColor corDoEstado(int Linha) const {
    switch (FiguraDoStatus(lista_->Linha(Linha).Autorizacao)) {
      case Figura::Emitida:
        return clGreen;
      case Figura::Contingencia:
        return clOlive;
      case Figura::Pendente:
        return clBlue;
      // Red stands for cancelled notes and whatever other status the three cases above do not
      // name.
      default:
        return clRed;
    }
  }
  ListaNFCe* lista_;
};

namespace {

QString aviso(const QString& Texto, const QString& Titulo, TColor Cor) {
  return MostraMensagem(ApelidoLogado + Texto, Titulo, QStringLiteral("OK"), 0, Cor, 0, 0);
}

// The window sized anew to the panels it shows stays inside the screen's free
// area: moved inside, and shrunk where it is taller (the messages page below the
// menu ran past the bottom of a till's 1366×768 screen).
void cabeNaTela(QWidget* Janela) {
  const QRect area = kv::AreaLivreDaJanela(Janela);
  if (area.isEmpty()) return;
  const QRect r = kv::EncaixaNaArea(Janela->geometry(), QMargins(), area);
  if (r == Janela->geometry()) return;
  // The minimum has to come down first, because Qt holds setGeometry to it: with a minimum height
  // of 800 and 728 free, the window would stay 800 high.
  if (Janela->minimumHeight() > r.height()) Janela->setMinimumHeight(r.height());
  if (Janela->minimumWidth() > r.width()) Janela->setMinimumWidth(r.width());
  Janela->setGeometry(r);
}

}  // namespace

TNFCeMenuFuncoes::TNFCeMenuFuncoes(QWidget* owner)
    : TForm(owner, QStringLiteral("NFCeMenuFuncoes")), Fluxo(std::make_unique<FluxoNFCe>(false)) {
  setupUi(this);
  SetBorderStyle(bsDialog);
  EnterMudaCampo = false;
  KeyPreview = true;
  Fluxo->Empresa = EmpresaLocal;
  modelo_ = new TModeloListaMenuNFCe(&Fluxo->Lista, this);
  DbgNFE->setModel(modelo_);
  DbgNFE->verticalHeader()->hide();
  DbgNFE->setWordWrap(false);
  DbgNFE->horizontalHeader()->setStretchLastSection(true);
  // The last column's 0 is a placeholder; the stretch set above gives it the width left over.
  for (int c = 0; c < 6; ++c) DbgNFE->setColumnWidth(c, QList<int>{130, 100, 200, 90, 150, 0}[c]);
  OnShow = [this](QObject* s) { FormShow(s); };
  OnClose = [this](QObject* s, TCloseAction& a) { FormClose(s, a); };
  const auto clique = [](QWidget* w, kv::NotifyEvent f) { kv::Eventos(w)->OnClick = std::move(f); };
  const auto fecha = [this](QObject*) { Close(); };
  // These three exits close the whole window; none of them goes back to the menu panel.
  for (QWidget* b : {static_cast<QWidget*>(btnSaidaMenu), static_cast<QWidget*>(FiltroSaida),
                     static_cast<QWidget*>(BtnSairEnvioContingencia)})
    clique(b, fecha);
  clique(btnStatusServ, [this](QObject* s) { btnStatusServClick(s); });
  clique(btnReimpressaoMenu, [this](QObject* s) { btnReimpressaoMenuClick(s); });
  clique(btnImprimir, [this](QObject* s) { btnImprimirClick(s); });
  clique(btnAcessoFiltro, [this](QObject*) { AbrirModo(QStringLiteral("FiltroCancelamento")); });
  clique(btnCancNF, [this](QObject* s) { btnCancNFClick(s); });
  clique(btnCancUltimaNFMenu, [this](QObject* s) { btnCancUltimaNFMenuClick(s); });
  clique(btnCriarEnviar, [this](QObject* s) { btnCriarEnviarClick(s); });
  // The NFC-e settings, reached here whatever their state (a new shop has none).
  clique(btnConfigurarMenu, [this](QObject*) { AbreConfiguracaoNFCe(Fluxo->Empresa, this); });
  btnConfigurarMenu->setEnabled(TemDireito(QStringLiteral("nfceconfigurar"), false));
  clique(btnConsultarGerar, [this](QObject* s) { btnConsultarGerarClick(s); });
  clique(FiltroSiga, [this](QObject* s) { FiltroSigaClick(s); });
  clique(BtnSigaEnvioContingencia, [this](QObject* s) { BtnSigaEnvioContingenciaClick(s); });
  // Just raises a flag: the batch stops when its sender next asks p.Abortado.
  clique(btnAnularEnvioContingencia, [this](QObject*) { abortar_ = true; });
  for (const auto& [rotulo, edicao] : {std::pair{LbEmissaoInicio, EmissaoInicio}, std::pair{LbEmissaoFim, EmissaoFim}})
    clique(rotulo, [rotulo, edicao](QObject*) {
      // The calendar opens at the label's top right corner, in screen coordinates; the call takes
      // the vertical position before the horizontal one.
      const QPoint p = rotulo->mapToGlobal(QPoint(rotulo->width(), 0));
      MostraCalendario(edicao, nullptr, p.y(), p.x());
    });
  connect(DbgNFE->horizontalHeader(), &QHeaderView::sectionClicked, this,
          kv::protegido([this](int c) { DbgNFETitleClick(c); }));
  // Must come after setModel, which creates the selection model connected here.
  connect(DbgNFE->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          kv::protegido([this](const QModelIndex& atual, const QModelIndex&) {
            // An invalid index gives row -1, so the handlers that use Atual check its range first.
            Fluxo->Lista.Atual = atual.row();
            btnConsultarGerar->setVisible(Fluxo->Lista.Quantidade() > 0);
          }));
  // Called last, as it fills and measures the widgets prepared above.
  FormCreate(this);
}

void TNFCeMenuFuncoes::FormCreate(QObject*) {
  AjustaResolucao(this);
  // Hidden before adjustSize below, so the window is measured for the menu panel alone.
  for (QWidget* p : {static_cast<QWidget*>(pnReimpressao), static_cast<QWidget*>(PnEnvioContingencia),
                     static_cast<QWidget*>(PnGeral)})
    p->hide();
  // The buttons' pictures of the program's picture library, where installed.
  const std::pair<QPushButton*, const char*> figuras[] = {{btnCriarEnviar, "NfeGerar"},
                                                          {btnSaidaMenu, "PeqSair"},
                                                          {FiltroSaida, "PeqSair"},
                                                          {BtnSairEnvioContingencia, "PeqSair"},
                                                          {FiltroSiga, "PeqSiga"},
                                                          {BtnSigaEnvioContingencia, "PeqSiga"},
                                                          {btnImprimir, "PeqImprimir"},
                                                          {btnReimpressaoMenu, "PeqImprimir"},
                                                          {btnCancNF, "NfeCancelar"},
                                                          {btnCancUltimaNFMenu, "NfeCancelar"},
                                                          {btnAcessoFiltro, "PeqFiltroOff"},
                                                          {btnStatusServ, "NfeStatus"},
                                                          {btnAnularEnvioContingencia, "peqcancelavenda"},
                                                          {btnConsultarGerar, "XmlCpOnLine"}};
  for (const auto& [botao, figura] : figuras) {
    // The table holds base names: "NfeGerar" becomes \btn\NfeGerar1.bmp under the program's
    // folder. A picture that does not exist leaves the button's icon unchanged.
    const QString arquivo =
        CaminhoPrograma(QStringLiteral("\\btn\\") + QLatin1String(figura) + QStringLiteral("1.bmp"));
    if (QFileInfo::exists(arquivo)) botao->setIcon(QIcon(arquivo));
  }
  for (QLabel* t : {LbTituloMenu, LbTextoFiltro, LbTituloContingencia}) {
    QPalette p = t->palette();
    p.setColor(QPalette::Window, kv::CorQt(Variaveis->CorSolida.Color));
    p.setColor(QPalette::WindowText, kv::CorQt(Variaveis->CorSolida.FontColor));
    t->setPalette(p);
  }
  // The companies this workstation sees, its own chosen.
  for (QComboBox* c : {CbEmpresaContingencia, NotaFiscalEmpresa}) {
    PreencheComboSql(c, EscolheConexao(&KvDb->Tmp, &KvDb->Rede), NomeTabelaMaquina(QStringLiteral("tempempresav")),
                     QStringLiteral("Descricao"), QString(), QString(), false, true);
    // The match ignores case; a company not in the list gives -1, which leaves the combo with no
    // choice.
    c->setCurrentIndex(c->findText(EmpresaLocal, Qt::MatchFixedString));
  }
  // Both periods start as the whole current day by the shop's clock, from 00:00 to 23:59.
  const QString hoje = RelogioDaLoja().toString(QStringLiteral("dd/MM/yyyy"));
  InicioContingencia->setText(hoje + QStringLiteral(" 00:00"));
  EmissaoInicio->setText(hoje + QStringLiteral(" 00:00"));
  FimContingencia->setText(hoje + QStringLiteral(" 23:59"));
  EmissaoFim->setText(hoje + QStringLiteral(" 23:59"));
  // Looked up once, at creation: a sender installed later does not enable the button of a window
  // already built.
  BtnSigaEnvioContingencia->setEnabled(static_cast<bool>(EnvioContingenciaDoMenu()));
  adjustSize();
  // Opened centred on the screen, as each mode centres it again.
  if (const QScreen* tela = screen()) {
    const PosicaoJanela p = PosicaoInicialMenu(tela->geometry().width(), tela->geometry().height(), width(), height());
    // The position is worked out from the screen's size alone, so its origin is added: on a second
    // monitor starting at 1920, a left of 300 becomes 2220.
    move(tela->geometry().left() + p.Esquerda, tela->geometry().top() + p.Topo);
  }
}

// Lowers the batch flag even when the window is destroyed without passing through FormClose.
TNFCeMenuFuncoes::~TNFCeMenuFuncoes() { LoteContingenciaMenu() = false; }

void TNFCeMenuFuncoes::FormShow(QObject*) {
  // The title acts as a switch: the cancellation handlers change it, and a showing under another
  // title skips this setup.
  if (windowTitle() == u"Menu NFCe") {
    Fluxo->ConfiguraComponente();
    // A mode chosen before the showing, as AbreMenuNFCe does for contingency, keeps its own panel.
    if (Modo.isEmpty()) PnMenuGeral->show();
  }
  raise();
  activateWindow();
}

void TNFCeMenuFuncoes::FormClose(QObject*, TCloseAction&) { LoteContingenciaMenu() = false; }

void TNFCeMenuFuncoes::AbrirModo(const QString& NovoModo) {
  // All four panels go first, so the window never shows two modes together and adjustSize measures
  // just the new one.
  for (QWidget* p : {static_cast<QWidget*>(PnMenuGeral), static_cast<QWidget*>(pnReimpressao),
                     static_cast<QWidget*>(PnEnvioContingencia), static_cast<QWidget*>(PnGeral)})
    p->hide();
  Modo = NovoModo;
  if (NovoModo == u"contingencia") {
    ContaSituacoes();
    PnEnvioContingencia->show();
  } else if (NovoModo == u"FiltroCancelamento") {
    LbTextoFiltro->setText(QStringLiteral("Filtrar Danfe"));
    pnReimpressao->show();
    const QString ultima = cxnotafiscal::UltimaVenda(SessaoDoPrograma());
    // The automatic search runs only while the movement field is empty, so a number the user typed
    // is not searched without a press on FiltroSiga.
    if (!ultima.trimmed().isEmpty() && EdtNumMovimento->text().trimmed().isEmpty()) {
      FiltroSigaClick(this);
      // The filter has just selected row 0; this moves to the last sale when the filtered rows
      // include it, and otherwise row 0 stays.
      for (int i = 0; i < Fluxo->Lista.Quantidade(); ++i)
        if (Fluxo->Lista.Linha(i).Numero == ultima) mostraLista(i);
    }
  }
  adjustSize();
  // Centring needs the final size, hence after adjustSize; cabeNaTela comes last to correct a
  // window that is still too large.
  if (const QScreen* tela = screen()) move(tela->availableGeometry().center() - rect().center());
  cabeNaTela(this);
}

void TNFCeMenuFuncoes::ContaSituacoes() {
  // Counts EmpresaLocal's notes, whatever company the filter names. The first two texts also feed
  // the contingency panel, so one call refreshes both places.
  const QStringList t = TextosSituacoes(nfcemenu::ContaSituacoes(&KvDb->Rede, EmpresaLocal));
  LbContingencia->setText(t[0]);
  LbPendente->setText(t[1]);
  LbEmitida->setText(t[2]);
  LbCancelada->setText(t[3]);
  LbContingenciaEnvio->setText(t[0]);
  LbPendenteEnvio->setText(t[1]);
}

void TNFCeMenuFuncoes::mostraLista(int Linha) {
  modelo_->Recarrega();
  // On an empty list, row 0 fails this test and just the reset takes place.
  if (Linha >= 0 && Linha < Fluxo->Lista.Quantidade()) {
    DbgNFE->setCurrentIndex(modelo_->index(Linha, 0));
    // Set here too, because the view signals nothing when the row it is given is already current.
    Fluxo->Lista.Atual = Linha;
  }
}

void TNFCeMenuFuncoes::FiltroSigaClick(QObject*) {
  // A reference, so the values stay in the flow's filter after this handler.
  FiltroLista& f = Fluxo->Filtro;
  f.NumeroMovimento = EdtNumMovimento->text().trimmed().toUpper();
  f.Status = NotaFiscalStatus->currentText();
  f.Empresa = NotaFiscalEmpresa->currentText();
  f.NotaFiscal = NotaFiscalNumero->text().trimmed().toUpper();
  f.Cliente = NotaFiscalCliente->text().trimmed().toUpper();
  // As shown: text() drops the mask's blanks, and "5_/04/2024" became the 5th.
  f.EmissaoInicio = TextoDoCampo(EmissaoInicio);
  f.EmissaoFim = TextoDoCampo(EmissaoFim);
  QString erro;
  // Checks the fields and builds the query's tail in one go; a filled erro means the tail must not
  // be used.
  const QString cauda = CaudaFiltro(f, &erro);
  if (!erro.isEmpty()) {
    aviso(erro, QStringLiteral("Atenção"), clRed);
    return;
  }
  // Kept only once accepted: after a refused filter the list stays as it was, and a click on a
  // title still sorts by the last good tail.
  cauda_ = cauda;
  modelo_->ordem_ = -1;
  Fluxo->Lista.Abre(SqlLista(cauda));
  mostraLista(0);
  ContaSituacoes();
}

void TNFCeMenuFuncoes::DbgNFETitleClick(int Coluna) {
  const int i = Fluxo->Lista.Atual;
  // Read before the list is reopened, since the row numbers change with the order: a note chosen
  // on row 5 may come back on row 2 and is found again by its Recno.
  const QString recno = i >= 0 && i < Fluxo->Lista.Quantidade() ? Fluxo->Lista.Linha(i).Recno : QString();
  Fluxo->Lista.Abre(SqlOrdenado(cauda_, Coluna));
  modelo_->ordem_ = Coluna;
  // A negative result, for a note no longer in the list, becomes row 0.
  mostraLista(qMax(0, LinhaDoRecno(Fluxo->Lista, recno)));
}

// The authority's reply, or what was left of it after an error, shows on the
// messages page below the menu.
void TNFCeMenuFuncoes::btnStatusServClick(QObject*) {
  Page->setCurrentWidget(PgMensagens);
  // Emptied first, so a query that fails early does not show the reply to an earlier one.
  Fluxo->Respostas.clear();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Override cursors stack, so the restore below must be reached even when the query fails; the
  // guard keeps its error from skipping that line.
  kv::guarded([this] { ConsultaStatusSefaz(*Fluxo, true); });
  QApplication::restoreOverrideCursor();
  MemoResp->setPlainText(Fluxo->Respostas);
  WBResposta->setPlainText(XmlFormatado(Fluxo->Respostas));
  PnGeral->show();
  adjustSize();
  cabeNaTela(this);
}

// Returns true only when the last sale exists and has at least one register row, with row 0 then
// current. Either failure has already been told to the user, so callers just return.
bool TNFCeMenuFuncoes::abreUltimaVenda(QString* Numero, const char* SemVenda, const QString& FinalSemDanfe) {
  *Numero = cxnotafiscal::UltimaVenda(SessaoDoPrograma());
  if (Numero->isEmpty()) {
    aviso(QString::fromUtf8(SemVenda), QStringLiteral("Operação Incorreta"), clRed);
    return false;
  }
  Fluxo->Lista.Abre(SqlMovimento(EmpresaLocal, *Numero));
  mostraLista(0);
  if (Fluxo->Lista.Quantidade() > 0) return true;
  aviso(SemDanfe(*Numero, FinalSemDanfe), QStringLiteral("Operação Incorreta"), clRed);
  return false;
}

void TNFCeMenuFuncoes::btnReimpressaoMenuClick(QObject*) {
  QString numero;
  if (!abreUltimaVenda(&numero, SemUltimaVendaImprimir, QStringLiteral("não é impossível imprimir!"))) return;
  // Prints the row that abreUltimaVenda has just made current.
  btnImprimirClick(this);
}

void TNFCeMenuFuncoes::btnImprimirClick(QObject*) {
  const int i = Fluxo->Lista.Atual;
  // Atual can be -1 or point past the end of a list reopened with fewer rows.
  if (i < 0 || i >= Fluxo->Lista.Quantidade()) {
    MostraMensagem(ApelidoLogado + QString::fromUtf8(ListaVazia), QStringLiteral("ERRO"), QStringLiteral("OK"), 0,
                   clYellow, 0, 0);
    return;
  }
  // A copy, so the print does not depend on the list staying as it is.
  const LinhaRegistro l = Fluxo->Lista.Linha(i);
  // The consumer note's printer for this print, when the workstation names one.
  const QString impressora = Fluxo->Sessao().Config.ImpressoraNotaConsumidor.trimmed();
  // The switch lasts for this print alone; a blank name leaves the flow's printer untouched, so
  // there is nothing to restore either.
  if (!impressora.isEmpty()) Fluxo->DefinirImpressora(impressora);
  ImprimeDanfeMovimento(*Fluxo, l.Empresa, l.Numero, l.Recno);
  if (!impressora.isEmpty()) Fluxo->RestaurarImpressora();
}

void TNFCeMenuFuncoes::btnCancNFClick(QObject*) {
  const int i = Fluxo->Lista.Atual;
  if (i < 0 || i >= Fluxo->Lista.Quantidade()) {
    aviso(SemDanfe(cxnotafiscal::UltimaVenda(SessaoDoPrograma()), QStringLiteral("não é impossível prosseguir!")),
          QStringLiteral("Operação Incorreta"), clRed);
    return;
  }
  // Set before cancela, which passes the window's title on as the caption of the cancellation
  // panel.
  setWindowTitle(QStringLiteral("Cancelamento"));
  cancela(Fluxo->Lista.Linha(i));
}

void TNFCeMenuFuncoes::btnCancUltimaNFMenuClick(QObject*) {
  QString numero;
  if (!abreUltimaVenda(&numero, SemUltimaVendaCancelar, QStringLiteral("não é possível excluir as anteriores.")))
    return;
  // abreUltimaVenda loaded this sale's movement and returned true, so row 0 exists.
  const LinhaRegistro l = Fluxo->Lista.Linha(0);
  setWindowTitle(TituloCancelamento(l.Numero, l.Cliente));
  cancela(l);
}

// The cancellation panel of the row, the menu's copy of the procedure; leaving
// it closes the window, as leaving any panel does.
void TNFCeMenuFuncoes::cancela(const LinhaRegistro& l) {
  hide();
  // Recno pins the exact register row, and the null pointer means the authority's answer is not
  // wanted here.
  AbreCancelamentoNFCe(l.Empresa, l.Numero, true, windowTitle(), nullptr, l.Recno);
  Close();
}

void TNFCeMenuFuncoes::btnCriarEnviarClick(QObject*) { AbreNotaFiscalCaixa(this); }

void TNFCeMenuFuncoes::btnConsultarGerarClick(QObject*) { AbrirModo(QStringLiteral("contingencia")); }

void TNFCeMenuFuncoes::BtnSigaEnvioContingenciaClick(QObject*) {
  // With no sender installed there is nothing to call, so the press does nothing.
  if (!EnvioContingenciaDoMenu()) return;
  PedidoEnvioContingencia p;
  // Two different choices travel in the request: the company of the contingency panel and, as
  // EmpresaMenu, that of the filter panel.
  p.Empresa = CbEmpresaContingencia->currentText();
  p.EmpresaMenu = NotaFiscalEmpresa->currentText();
  p.Todas = RbEnviarTodas->isChecked();
  p.Inicio = InicioContingencia->text();
  p.Fim = FimContingencia->text();
  p.Progresso = [this](int posicao, int maximo) {
    // The maximum goes first, so the position is within range when it is set.
    Progresso->setMaximum(maximo);
    Progresso->setValue(posicao);
  };
  p.Abortado = [this] {
    // The batch runs inside this click, so without pumping events here a press on
    // btnAnularEnvioContingencia would not be handled until the batch had ended.
    QCoreApplication::processEvents();
    return abortar_.load();
  };
  // Cleared for each batch, otherwise one stopped earlier would stop the next at its first check.
  abortar_ = false;
  LoteContingenciaMenu() = true;
  // The destructor lowers the shared flag on every way out, including an exception from the
  // sender.
  struct Fim {
    ~Fim() { LoteContingenciaMenu() = false; }
  } fim;
  EnvioContingenciaDoMenu()(p);
  ContaSituacoes();
  // Empties the bar for the next batch, once the sender has returned normally.
  Progresso->setValue(0);
}

void AbreMenuNFCe(bool Contingencia) {
  TNFCeMenuFuncoes menu;
  // Called before ShowModal so that Modo is already set when FormShow runs and the menu panel
  // stays hidden.
  if (Contingencia) menu.btnConsultarGerarClick(&menu);
  menu.ShowModal();
}
