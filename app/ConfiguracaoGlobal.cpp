/*
 * Runs the program's settings screen: it opens the settings rows, ties them to the controls,
 * checks what is typed and hands the rows over to be saved. The controls carry dynamic properties
 * such as campo, confere and lista, which generic loops turn into data sources, checks and pick
 * lists, so the form and the query names must agree. The constructor only wires; FormShow opens
 * the rows and selects a navigation node, and a page loads what it needs when it is shown. Values
 * typed in the rows' edits wait for Save, while option trees, counters and print lists are written
 * at once. ConfiguracaoAlterada outlives the screen and tells AbreConfiguracaoGlobal to reload the
 * settings afterwards.
 */
#include "app/ConfiguracaoGlobal.h"

#include "app/KvMaquina.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDialog>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QRadioButton>
#include <QSerialPort>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <tuple>

#include "app/ConfiguracaoGlobalRegras.h"
#include "app/ConfiguracaoImpressaoRegras.h"
#include "app/FrmVariaveisConfiguracao.h"
#include "app/KvMaquina.h"
#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/KvFotoRegras.h"
#include "common/KvOcioso.h"
#include "common/SessaoPrograma.h"
#include "common/UntFuncoesImpressao.h"
#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Arquivos.h"
#include "common/gui/F3Combo.h"
#include "common/gui/F3Sql.h"
#include "common/gui/KvFoto.h"
#include "common/gui/UntFuncoesGenericasDireitosForm.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/GenericoDb_Apoio.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "maintenance/ImportaTxtRegras.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoCampo.h"
#include "platform/KvBipe.h"
#include "platform/KvDialogo.h"
#include "platform/KvGravaArquivo.h"
#include "platform/KvImagemArquivo.h"
#include "platform/KvPortasSerie.h"
#include "platform/KvSysUtils.h"
#include "platform/gui/KvControlesDb.h"
#include "reports/DbFastReport.h"
#include "reports/ModelosContrato.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"
#include "reports/gui/NCarne.h"
#include "stock/EstMovSessao.h"

using namespace kv::config;

namespace {

using kvrede::rede;
// The choice between the local and the network connection is made again at each call. ConfigMaq
// and the workstation trees both ask here, so one rule decides for the two of them.
TZConnection* localTelaConfiguracao() { return EscolheConexao(&KvDb->Local, &KvDb->Rede); }

// The workstation trees read and write the workstation's option table.
// The picture of an option node: 1 off, 2 on, 3 off and 4 on matching the search.
QIcon FiguraOpcao(int Figura) {
  static QHash<int, QIcon> figuras;
  if (!figuras.contains(Figura)) {
    QPixmap p(13, 13);
    p.fill(Figura == 2 ? QColor(0, 128, 0) : Figura == 4 ? QColor(200, 0, 0) : QColor(255, 255, 255));
    QPainter pt(&p);
    pt.setPen(Figura >= 3 ? QColor(200, 0, 0) : QColor(0, 0, 128));
    // An outline one pixel wide covers one pixel more than the width given, so 12 by 12 from the
    // corner fills the 13 by 13 pixmap exactly.
    pt.drawRect(0, 0, 12, 12);
    figuras.insert(Figura, QIcon(p));
  }
  return figuras.value(Figura);
}

// Repaints a node and its whole branch from the picture number kept in column 0's user data. A
// node without a number reads as 0: it keeps its icon and gets the default text colour. The colour
// is reset explicitly because a node that was red as a search match may no longer be one.
void PintaNo(QTreeWidgetItem* No) {
  const int f = No->data(0, Qt::UserRole).toInt();
  if (f >= 1 && f <= 4) No->setIcon(0, FiguraOpcao(f));
  if (f >= 3) No->setForeground(0, QColor(200, 0, 0));
  else No->setForeground(0, QBrush());
  for (int i = 0; i < No->childCount(); ++i) PintaNo(No->child(i));
}

// These names decide both where a tree is read from (MontaTreeGlobal) and where a switched option
// is written (TreeClick). A new workstation tree belongs here and also in the list that
// NumeroMaquinaClick clears, or it would read the network table or keep the options of the former
// number.
bool ArvoreLocal(const QString& Nome) {
  return Nome == u"TreeDirLocal" || Nome == u"TreeFinanceiroLocal" || Nome == u"TreeCaixaLocal" ||
         Nome == u"TreeBrisvelLocal" || Nome == u"TreeGm";
}

// A property that was never set gives an empty text. The loops over the form's widgets rely on
// this to pass over those without campo, confere or lista.
QString Propriedade(const QObject* o, const char* nome) { return o->property(nome).toString(); }

}  // namespace

// Wires the screen once: connections, navigation, data sources and handlers. The settings rows are
// opened later, in FormShow, so a field may be read inside a handler but not by the constructor
// itself.
TConfiguracaoGlobal::TConfiguracaoGlobal(QWidget* owner) : TForm(owner, QStringLiteral("ConfiguracaoGlobal")) {
  // Creates the widgets, so it has to come before every line below that names one or searches for
  // it.
  setupUi(this);
  SetPosition(poScreenCenter);
  KeyPreview = true;
  // The flag is read by AbreConfiguracaoGlobal after the screen has closed. It is reset here so
  // that a change made in an earlier visit does not cause another reload.
  ConfiguracaoAlterada = false;
  // The assistant's window steps aside while the settings are edited.
  assistente_ = JanelaAssistenteEmUso();
  // The same pointer brings the window back in FormClose; it is null when no such window is in
  // use.
  if (assistente_) assistente_->SetWindowState(wsMinimized);
  // These queries work on the network connection; ConfigMaq, below, is the one whose connection is
  // chosen. A new settings query needs a place here, in Dataset and in the list closed by
  // FormClose.
  for (TZQuery* q : {&ConfigGeral, &ConfigVeltrane, &ConfigGourmet, &ConfigProducao, &ConfigCalimo, &ConfigSardeno,
                     &ConfigOficina, &Contador, &ConfigSped, &ImpressaoTipo, &ConfigPelimar, &ConfigSindicato,
                     &ConfigPet, &ConfigTablet, &MigraTxt})
    q->SetConnection(rede());
  ConfigMaq.SetConnection(localTelaConfiguracao());
  // The pet clinic's settings are those of the pet system, with its theme.
  if (ModuloEmExecucao() == u"DIZIDORIRO") DefineSistemaEmExecucao(QStringLiteral("Pet"));
  ligaControles();

  // One top-level item per name, in the order of NosNavegacao: FormShow finds its opening node by
  // the position of the name in that same list.
  for (const QString& no : NosNavegacao()) {
    auto* item = new QTreeWidgetItem(tree, {no});
    if (NoDesabilitado(no)) item->setDisabled(true);
  }
  // The combo keeps the pages' object names, by which treeChange finds them. Every tab starts
  // hidden, and ComboPaginaChange shows the ones that belong to the chosen page.
  for (int i = 0; i < PgConfig->count(); ++i) {
    ComboPagina->addItem(PgConfig->widget(i)->objectName());
    PgConfig->setTabVisible(i, false);
  }
  ComboPagina->setCurrentText(QStringLiteral("PgGeralRede"));
  MnAvisoBackup->setPlainText(
      QStringLiteral("O backup de todos os dados é feito somente no servidor; uma estação faz backup apenas dos "
                     "arquivos de configuração dos documentos fiscais. Por isso só o servidor deve fazer o backup "
                     "automático, e uma cópia deve ir também para CD, armazenamento na nuvem ou pen drive."));

  OnShow = [this](QObject* s) { FormShow(s); };
  OnClose = [this](QObject* s, TCloseAction& a) { FormClose(s, a); };
  OnKeyPress = [this](QObject* s, QChar& k) { KeyPress(s, k); };
  kv::Eventos(BtSalvar)->OnClick = [this](QObject* s) { GravarConfigClick(s); };
  for (const kv::importatxt::RegistroTxt& r : kv::importatxt::RegistrosTxt()) LxArquivo->addItem(r.Nome);
  // A register chosen by a click or by the arrow keys is loaded.
  connect(LxArquivo, &QListWidget::currentRowChanged, this, kv::protegido([this](int) { LxArquivoClick(); }));
  connect(CkCampo, &QListWidget::currentRowChanged, this, kv::protegido([this](int) { CkCampoClickCheck(); }));
  // Ticking a box need not make its entry the current one, and CkCampoClickCheck reads the current
  // entry. The entry is therefore selected first, so the positions shown are those of the box just
  // ticked.
  connect(CkCampo, &QListWidget::itemChanged, this, kv::protegido([this](QListWidgetItem* i) {
            CkCampo->setCurrentItem(i);
            CkCampoClickCheck();
          }));
  kv::Eventos(GravarImportacao)->OnClick = [this](QObject* s) { GravarImportacaoClick(s); };
  kv::Eventos(BtSaida)->OnClick = [this](QObject* s) { SaidaClick(s); };
  kv::Eventos(CxCfBtRestauraBalanca)->OnClick = [this](QObject* s) { CxCfBtRestauraBalancaClick(s); };
  kv::Eventos(CxCfBtTestarLeitor)->OnClick = [this](QObject* s) { CxCfBtTestarLeitorClick(s); };
  kv::Eventos(BtTestarSomPesavel)->OnClick = [this](QObject*) { TestarSomClick(true); };
  kv::Eventos(BtTestarSomNaoPesavel)->OnClick = [this](QObject*) { TestarSomClick(false); };
  kv::Eventos(BtLogo)->OnClick = [this](QObject* s) { BtLogoClick(s); };
  kv::Eventos(BtDel)->OnClick = [this](QObject* s) { DelClick(s); };
  kv::Eventos(Button1)->OnClick = [](QObject*) { AbreDefineCarne(); };
  // One handler serves all these pictures, because LogoJPGClick finds the query through the
  // picture's own campo property.
  for (TDBImage* i : {TimbradoTopo, TimbradoBottom, FotoContrato1, FotoContrato2, FotoContrato3, FotoContrato4,
                      DbOficinaLogomarcaoficina}) {
    kv::Eventos(i)->OnClick = [this, i](QObject*) { LogoJPGClick(i); };
    kv::Eventos(i)->OnDblClick = [this, i](QObject*) { LogoJPGClick(i); };
  }
  kv::Eventos(Imagem)->OnClick = [this](QObject*) { ImagemClick(); };
  kv::Eventos(LbMaqNumerocaixa)->OnClick = [this](QObject*) { NumeroMaquinaClick(); };
  // The grid's title labels open the register of the grid's descriptions, the
  // page's edit taking the focus afterwards.
  using AberturaGrade = void (*)(const QString&, const QString&, const QString&, QWidget*, const QString&);
  // The cast states which signature of AbreTabela is meant: three texts, the widget that takes the
  // focus afterwards, and one more text.
  kv::Eventos(LbGeralTitulograde1)->OnClick = [this](QObject*) {
    static_cast<AberturaGrade>(AbreTabela)(QStringLiteral("gradedesc1"), QString(), QStringLiteral("gradedesc1ver"),
                                           DbGeralTitulograde1, QString());
  };
  kv::Eventos(LbGeralTitulograde2)->OnClick = [this](QObject*) {
    static_cast<AberturaGrade>(AbreTabela)(QStringLiteral("gradedesc2"), QString(), QStringLiteral("gradedesc2ver"),
                                           DbGeralTitulograde2, QString());
  };
  connect(PageControl4, &QTabWidget::currentChanged, this, kv::protegido([this](int) { PageControl4Change(); }));
  const QList<QToolButton*> botoes = {Botao1, Botao2, Botao3, Botao4, Botao5};
  const QList<TDBEdit*> programas = {ExecBotao1, ExecBotao2, ExecBotao3, ExecBotao4, ExecBotao5};
  // The buttons count from 1, as the columns execbotao1 to execbotao5 do, while the lists count
  // from 0. The number is captured by value, so each handler keeps its own.
  for (int n = 1; n <= 5; ++n) {
    kv::Eventos(botoes[n - 1])->OnClick = [this, n](QObject*) { EscolheIcone(n); };
    kv::Eventos(botoes[n - 1])->OnDblClick = [this, n](QObject*) { LimparBotar(n); };
    kv::Eventos(programas[n - 1])->OnDblClick = [this, n](QObject*) { EscolheExecutavel(n); };
  }
  connect(tree, &QTreeWidget::currentItemChanged, this,
          kv::protegido([this](QTreeWidgetItem* atual, QTreeWidgetItem*) { treeChange(atual); }));
  // The activated signal comes from a choice made by the user and not from setCurrentIndex.
  // CbBalancaChange can thus select the stored model in the combo without being called again.
  connect(CbBalanca, &QComboBox::activated, this,
          kv::protegido([this](int i) { CbBalancaChange(CbBalanca->itemText(i), true); }));
  // The search runs from its button and from Enter in its field (the form's
  // keys see Enter first, in KeyPress).
  kv::Eventos(BtLocalizar)->OnClick = [this](QObject*) { BuscaEnter(); };
  // The keys of Pesquisas are button names, and a name with no button on the form is passed over.
  // The name is copied because the handler outlives the loop's iterator.
  for (auto it = Pesquisas().cbegin(); it != Pesquisas().cend(); ++it)
    if (auto* b = findChild<QToolButton*>(it.key())) {
      const QString nome = it.key();
      kv::Eventos(b)->OnClick = [this, nome](QObject*) { CapturaClick(nome); };
    }
  // Leaving one of these edits checks its value against a register. The same check runs again at
  // Save, since a value can be saved without its edit ever losing the focus.
  for (QWidget* w : findChildren<QWidget*>())
    if (!Propriedade(w, "confere").isEmpty()) kv::Eventos(w)->OnExit = [this, w](QObject*) { SaidaDbEdit(w); };
  connect(CbAtividadeNfe, &QComboBox::activated, this,
          kv::protegido([this](int i) { AtividadeEscolhida(CbAtividadeNfe->itemText(i)); }));
  // Removing the master password leaves nothing to type.
  connect(CkRemoveSenhaMestre, &QCheckBox::toggled, this, kv::protegido([this](bool Remove) {
            SenhaMestre->setEnabled(!Remove);
            SenhaMestreRepetida->setEnabled(!Remove);
          }));
  kv::Eventos(BtExcluirAtividade)->OnClick = [this](QObject* s) { ExcluirAtividadeClick(s); };
  DbgTipoImpressao->SetDataSource(fonte(QStringLiteral("ImpressaoTipo")));
  kv::Eventos(BtImpExtraIncluir)->OnClick = [this](QObject* s) { BtImpExtraIncluirClick(s); };
  kv::Eventos(BtImpExtraSalvar)->OnClick = [this](QObject* s) { BtImpExtraSalvarClick(s); };
  kv::Eventos(BtImpExtraExcluir)->OnClick = [this](QObject* s) { BtImpExtraExcluirClick(s); };
  // A print form row comes only from "Incluir".
  ImpressaoTipo.BeforeInsert = [this](TDataSet*) {
    if (!incluindoImpressao_) Abort();
  };
  ImpressaoTipo.BeforePost = [this](TDataSet*) {
    // The name is written only when its form changes: a row saved for another
    // column keeps the name another workstation gave it meanwhile.
    TField* nome = ImpressaoTipo.FieldByName(QStringLiteral("nomeformulario"));
    if (!nome->AsString().trimmed().isEmpty()) {
      const QString normalizado = NomeFormularioFr3(nome->AsString());
      if (normalizado != nome->AsString()) nome->SetAsString(normalizado);
    }
    // Runs before each post of the row, whether it comes from the save button, from the general
    // Save or from Enter in the last column, so the rules of a print form are kept in this one
    // place.
    const RecusaImpressao r =
        ConfereImpressaoTipo(ImpressaoTipo.FieldByName(QStringLiteral("modulo"))->AsString(),
                             ImpressaoTipo.FieldByName(QStringLiteral("tituloformulario"))->AsString(),
                             nome->AsString(), ImpressaoTipo.FieldByName(QStringLiteral("ativo"))->AsString());
    if (r.Mensagem.isEmpty()) return;
    // The refused cell is selected before the message, so the user comes back to the column that
    // needs a correction. The abort that follows leaves the row unposted, with what was typed
    // still in it.
    for (int i = 0; i < DbgTipoImpressao->Columns().Count(); ++i)
      if (DbgTipoImpressao->Columns()[i]->FieldName().compare(r.Coluna, Qt::CaseInsensitive) == 0)
        DbgTipoImpressao->SetSelectedIndex(i);
    mostraErro(r.Mensagem, DbgTipoImpressao);
    Abort();
  };
  const QList<QLineEdit*> clientes = {EdClienteContrato1, EdClienteContrato2, EdClienteContrato3, EdClienteContrato4};
  const QList<TButton*> fontes = {FonteContrato1, FonteContrato2, FonteContrato3, FonteContrato4};
  const QList<TButton*> previews = {PreviewContrato1, PreviewContrato2, PreviewContrato3, PreviewContrato4};
  for (int n = 1; n <= 4; ++n) {
    connect(EditorContrato(n), &QTextEdit::textChanged, this, kv::protegido([this, n] { ClausulaAlterada(n); }));
    kv::Eventos(clientes[n - 1])->OnEnter = [this, n](QObject*) { EdClienteContratoEnter(n); };
    kv::Eventos(fontes[n - 1])->OnClick = [this, n](QObject*) { FonteContratoClick(n); };
    kv::Eventos(previews[n - 1])->OnClick = [this, n](QObject*) { PreviewContratoClick(n); };
  }
  connect(CkImp, &QListWidget::itemChanged, this, kv::protegido([this](QListWidgetItem* i) { CkImpClickCheck(i); }));
  // The sub-page loads its list each time it becomes the current tab. OficinaShow puts the tabs
  // back on the first one, so a new visit to the page passes through here again.
  connect(PgOficina1, &QTabWidget::currentChanged, this, kv::protegido([this](int) {
            if (PgOficina1->currentWidget() == PgOficina1TipoImpressao) OficinaImpressaoShow();
          }));
  // The widgets are found by names built from the type: Carro needs a CkCarro and a BtIconeCarro
  // on the form. A type added to TiposOficina needs both, because the pointers are used without a
  // test.
  for (const auto& [nome, palavra] : TiposOficina()) {
    auto* radio = findChild<QRadioButton*>(QStringLiteral("Ck") + nome);
    auto* figura = findChild<QToolButton*>(QStringLiteral("BtIcone") + nome);
    connect(radio, &QRadioButton::clicked, this, kv::protegido([this](bool) { TipoOficinaClick(); }));
    // Setting a radio button from code does not emit clicked, so the handler has to call
    // TipoOficinaClick itself to store the choice.
    kv::Eventos(figura)->OnClick = [this, radio](QObject*) {
      radio->setChecked(true);
      TipoOficinaClick();
    };
  }
  kv::Eventos(BtPastaFotoExame)->OnClick = [this](QObject*) { EscolhePastaClick(false); };
  kv::Eventos(BtPastaContrato)->OnClick = [this](QObject*) { EscolhePastaClick(true); };
  kv::Eventos(ImBalcao)->OnClick = [this](QObject*) { ImBalcaoClick(); };
  connect(TipoMovimentacao, &QListWidget::currentRowChanged, this,
          kv::protegido([this](int) { TipoMovimentacaoClick(); }));
  connect(TipoImpressao, &QListWidget::itemChanged, this,
          kv::protegido([this](QListWidgetItem* i) { TipoListaClickCheck(true, i); }));
  connect(TipoConversao, &QListWidget::itemChanged, this,
          kv::protegido([this](QListWidgetItem* i) { TipoListaClickCheck(false, i); }));
  connect(PgMovimentacao1, &QTabWidget::currentChanged, this, kv::protegido([this](int) {
            if (PgMovimentacao1->currentWidget() == PgMovimentacao1ImpressaoeConversao) ImpressaoConversaoShow();
          }));
  // The position of a button in its list is the choice handed to HistoricoClick, so the order in
  // botoesHistorico carries meaning and is not mere layout.
  for (const auto& [coluna, botoes] : botoesHistorico())
    for (int i = 0; i < botoes.size(); ++i)
      connect(botoes[i], &QRadioButton::clicked, this,
              kv::protegido([this, coluna, i](bool) { HistoricoClick(coluna, i); }));
}

TConfiguracaoGlobal::~TConfiguracaoGlobal() = default;

// Keeps the caller's label without owning it; FormClose puts the company logo in it, and a null
// label is accepted. The parameter hides the form's own widget of the same name, the clinic's
// logo.
void TConfiguracaoGlobal::MontaTela(QLabel* Imagem) { imagemChamador_ = Imagem; }

// Turns the dataset part of a campo property into the query of this screen. The table holds
// pointers to members, so a single static copy serves every instance and is applied to this object
// at the end. The lookup is case-sensitive, and an unknown name gives null, which callers that
// take names from properties must expect.
TZQuery* TConfiguracaoGlobal::Dataset(const QString& Nome) {
  static const QHash<QString, TZQuery TConfiguracaoGlobal::*> d = {
      {QStringLiteral("ConfigGeral"), &TConfiguracaoGlobal::ConfigGeral},
      {QStringLiteral("ConfigVeltrane"), &TConfiguracaoGlobal::ConfigVeltrane},
      {QStringLiteral("ConfigGourmet"), &TConfiguracaoGlobal::ConfigGourmet},
      {QStringLiteral("ConfigProducao"), &TConfiguracaoGlobal::ConfigProducao},
      {QStringLiteral("ConfigCalimo"), &TConfiguracaoGlobal::ConfigCalimo},
      {QStringLiteral("ConfigSardeno"), &TConfiguracaoGlobal::ConfigSardeno},
      {QStringLiteral("ConfigOficina"), &TConfiguracaoGlobal::ConfigOficina},
      {QStringLiteral("Contador"), &TConfiguracaoGlobal::Contador},
      {QStringLiteral("ConfigMaq"), &TConfiguracaoGlobal::ConfigMaq},
      {QStringLiteral("ConfigSped"), &TConfiguracaoGlobal::ConfigSped},
      {QStringLiteral("ImpressaoTipo"), &TConfiguracaoGlobal::ImpressaoTipo},
      {QStringLiteral("ConfigPelimar"), &TConfiguracaoGlobal::ConfigPelimar},
      {QStringLiteral("ConfigSindicato"), &TConfiguracaoGlobal::ConfigSindicato},
      {QStringLiteral("ConfigPet"), &TConfiguracaoGlobal::ConfigPet},
      {QStringLiteral("ConfigTablet"), &TConfiguracaoGlobal::ConfigTablet},
      {QStringLiteral("MigraTxt"), &TConfiguracaoGlobal::MigraTxt}};
  const auto it = d.find(Nome);
  return it == d.end() ? nullptr : &(this->*(it.value()));
}

// Gives one data source per query, made when first asked for, so the controls of one row share it
// and follow the same state. donoFontes_ owns the objects and fontes_ only points at them; the
// pointers stay good when the owning list grows, since only the smart pointers move. An unknown
// query name gives null.
TDataSource* TConfiguracaoGlobal::fonte(const QString& Nome) {
  if (TDataSource* f = fontes_.value(Nome)) return f;
  TZQuery* q = Dataset(Nome);
  if (!q) return nullptr;
  donoFontes_.push_back(std::make_unique<TDataSource>(q));
  fontes_.insert(Nome, donoFontes_.back().get());
  return donoFontes_.back().get();
}

// Reads the dynamic properties of the widgets and ties each one to its column. It needs only the
// query objects and not open rows, so it can run in the constructor; the hooks that need fields
// are set later by AbrirArquivos.
void TConfiguracaoGlobal::ligaControles() {
  for (QWidget* w : findChildren<QWidget*>()) {
    if (w->property("arvore").toBool()) {
      // The cast is unchecked: the arvore property may be set only on tree widgets.
      auto* t = static_cast<QTreeWidget*>(w);
      // An option switches as a check box does: a click on it or Space on the
      // current one. A double click is a click first (its second press reports
      // no click) and switches it once.
      connect(t, &QTreeWidget::itemClicked, this,
              kv::protegido([this, t](QTreeWidgetItem* i, int) { TreeClick(t, i); }));
      kv::Eventos(t)->OnKeyDown = [this, t](QObject*, int& k, TShiftState sh) {
        // Only Space without modifiers switches an option. The key is then cleared, so the tree
        // does not act on it as well.
        if (k != VK_SPACE || sh != TShiftState()) return;
        k = 0;
        TreeClick(t, t->currentItem());
      };
      continue;
    }
    const QString campo = Propriedade(w, "campo");
    if (campo.isEmpty()) continue;
    auto* ligado = dynamic_cast<TLigacaoControle*>(w);
    if (!ligado) continue;
    // The part before the first point names the query and the rest names the column:
    // ConfigMaq.balanca is tied to the column balanca of ConfigMaq.
    ligado->SetDataSource(fonte(campo.section(u'.', 0, 0)));
    ligado->SetDataField(campo.section(u'.', 1));
    if (w->property("soLeitura").toBool()) ligado->SetReadOnly(true);
    if (auto* e = qobject_cast<QLineEdit*>(w); e && w->property("mascara").toBool())
      e->setEchoMode(QLineEdit::Password);
    if (auto* c = dynamic_cast<TDBComboBox*>(w)) {
      // Fixed choices come from the form itself, separated by bars: a text of S|N gives a list of
      // two entries. Lists that depend on the workstation or on a table are filled by
      // preencheListas.
      const QString escolhas = Propriedade(w, "escolhas");
      if (!escolhas.isEmpty()) c->SetItems(escolhas.split(u'|'));
      kv::Eventos(c)->OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { LimpaCombo(s, k, sh); };
    }
  }
}

// Fills the combos under Raiz that carry a lista property. FormShow fills them all once; a page
// shown later passes SoImpressoras, which renews only the lists containing printers and spares the
// table queries.
void TConfiguracaoGlobal::preencheListas(QWidget* Raiz, bool SoImpressoras) {
  for (auto* c : Raiz->findChildren<TDBComboBox*>()) {
    const QString lista = Propriedade(c, "lista");
    if (lista.isEmpty()) continue;
    QStringList itens;
    if (lista == u"impressoras") {
      // A blank entry of four spaces, then the printers installed.
      itens << QStringLiteral("    ") << ListaImpressorasEscolha();
    } else if (lista == u"destinos") {
      // A printer port: the print targets and the serial devices of this workstation.
      itens << QString() << ListaImpressorasEscolha() << PortasSeriePresentes();
    } else if (SoImpressoras) {
      // The order of the branches matters: the two printer lists are tested above this point, so
      // only the lists of ports and of table columns are left out of a renewal.
      continue;
    } else if (lista == u"portas") {
      itens << QString() << PortasSeriePresentes();
    } else {
      // PreencheListaSql fills a plain combo box, so a temporary one receives the rows and its
      // texts are copied over. The property holds table and column, separated by a point.
      QComboBox temp;
      PreencheListaSql(&temp, rede(), lista.section(u'.', 0, 0), lista.section(u'.', 1), QString(), true);
      for (int i = 0; i < temp.count(); ++i) itens << temp.itemText(i);
    }
    c->SetItems(itens);
  }
}

// Opens the one-row settings tables and then sets the hooks on their fields. The order cannot be
// turned round, because the hooks sit on field objects that are found through an open query.
void TConfiguracaoGlobal::AbrirArquivos() {
  AbreLinhaUnica(&ConfigMaq, localTelaConfiguracao(), TabelaConfigMaquina, ColunasConfigMaq().join(u','));
  for (const QString& t : TabelasLinhaUnica()) {
    QString nome = t == u"contador" ? QStringLiteral("Contador") : QString();
    // The query's name is derived from the table's: configgeral gives Config, then G, then eral,
    // that is ConfigGeral. The counter table does not follow this pattern and is named above. A
    // table added to the list must lead to a name that Dataset knows.
    if (nome.isEmpty()) nome = QStringLiteral("Config") + t.mid(6, 1).toUpper() + t.mid(7);
    AbreLinhaUnica(Dataset(nome), rede(), t);
  }
  ligaLinhaMaquina();
  // A counter does not wait for Save: its text goes to GravaContador as soon as the edit hands it
  // over, together with the value shown until then. The column recno gets no such hook.
  if (Contador.Active())
    for (int i = 0; i < Contador.FieldCount(); ++i) {
      TField* f = Contador.Fields(i);
      if (f->FieldName().compare(QLatin1String("recno"), Qt::CaseInsensitive) == 0) continue;
      f->OnSetText = [](TField* c, const QString& t) {
        // An emptied edit changes nothing, so a counter cannot be left blank.
        if (t.isEmpty()) return;
        QString recusa;
        // valor starts as the number shown, so a refusal that reports no other number leaves the
        // field alone. With 100 shown and 120 typed, a refusal that reports 110 puts 110 in the
        // field and then gives its message.
        const qint64 mostrado = c->AsLargeInt();
        qint64 valor = mostrado;
        // The field shows what the counter holds: the number typed once written,
        // or the one another workstation left when it is refused.
        const bool gravou = GravaContador(c->FieldName(), t, c->Value(), &recusa, &valor);
        if (gravou || valor != mostrado) c->SetAsLargeInt(valor);
        if (!gravou && !recusa.isEmpty())
          MostraMensagem(recusa, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
      };
    }
  ligaSegredos(nullptr);
}

// Secrets: shown in clear behind a mask, stored through the secret store. So:
// only the fields of that dataset (one read again); null: every dataset.
void TConfiguracaoGlobal::ligaSegredos(TZQuery* So) {
  for (QWidget* w : findChildren<QWidget*>()) {
    if (!w->property("mascara").toBool()) continue;
    const QString campo = Propriedade(w, "campo");
    TZQuery* q = Dataset(campo.section(u'.', 0, 0));
    // A closed query has no fields to hook, so its secrets are passed over.
    if (!q || !q->Active() || (So && q != So)) continue;
    TField* f = q->FindField(campo.section(u'.', 1));
    if (!f) continue;
    // The field's value is the stored form, and the clear text exists only in what the control
    // shows and takes. Code that reads the column itself therefore gets the stored form and has to
    // go through LeSegredo.
    f->OnGetText = [](TField* c, QString& t, bool) { t = kv::config::LeSegredo(c->AsString()); };
    f->OnSetText = [](TField* c, const QString& t) { c->SetAsString(GuardaSegredo(t)); };
  }
}

// The checks of the typed values of this workstation's row.
void TConfiguracaoGlobal::ligaLinhaMaquina() {
  // A refused text is not set, so the field keeps its former value and the message appears without
  // moving the focus. The backup time has no refusal: whatever HorarioBackup makes of the text is
  // stored. The hooks belong to the fields of the open row and are set again after
  // NumeroMaquinaClick reopens it.
  if (ConfigMaq.Active()) {
    ConfigMaq.FieldByName(QStringLiteral("duracaotelainatividade"))->OnSetText = [this](TField* f, const QString& t) {
      qint64 segundos = 0;
      const QString recusa = ConfereInatividade(t, &segundos);
      if (recusa.isEmpty()) f->SetAsLargeInt(segundos);
      else mostraErro(recusa, nullptr);
    };
    ConfigMaq.FieldByName(QStringLiteral("tipoprecoaplicar"))->OnSetText = [this](TField* f, const QString& t) {
      const QString recusa = ConfereTipoPreco(t);
      if (recusa.isEmpty()) f->SetAsString(t);
      else mostraErro(recusa, nullptr);
    };
    ConfigMaq.FieldByName(QStringLiteral("backupprogramado"))->OnSetText = [](TField* f, const QString& t) {
      f->SetAsString(HorarioBackup(t));
    };
  }
}

// Opens the rows, fills the lists and only then selects the first node. Selecting it shows a page,
// and the page's loading expects the rows to be open already.
void TConfiguracaoGlobal::FormShow(QObject*) {
  // The country and the currency symbol in force are remembered for GravaConfiguracao, which
  // receives them with the rows and hands back the ones that then hold.
  paisGravado_ = pais;
  simboloGravado_ = SimboloMoeda;
  AbrirArquivos();
  preencheListas(this, false);
  for (auto* c : findChildren<TDBComboBox*>()) c->setCurrentText(c->currentText());
  // Passing false shows the lists of the stored scale model without putting the model's defaults
  // over the stored speed, parity and bits.
  if (ConfigMaq.Active() && !ConfigMaq.FieldByName(QStringLiteral("balanca"))->AsString().isEmpty())
    CbBalancaChange(ConfigMaq.FieldByName(QStringLiteral("balanca"))->AsString(), false);
  CarregaBotoes();
  // One picture is read and shared by all the lookup buttons. If it cannot be read, they keep the
  // look they have on the form.
  const QImage lupa = kv::imagem::LeImagem(CaminhoPrograma(QStringLiteral("\\bmp\\f3dbedit.bmp")));
  if (!lupa.isNull())
    for (auto it = Pesquisas().cbegin(); it != Pesquisas().cend(); ++it)
      if (auto* b = findChild<QToolButton*>(it.key())) b->setIcon(QIcon(QPixmap::fromImage(lupa)));
  // The login password is kept as a verifier: the edit shows only that one is set.
  SenhaCalimo->clear();
  if (ConfigMaq.Active() && !ConfigMaq.FieldByName(QStringLiteral("calimosenha"))->AsString().isEmpty())
    SenhaCalimo->setPlaceholderText(QStringLiteral("••••••••"));
  mostraSenhaMestre();
  // The screen opens on "Geral Rede".
  tree->setCurrentItem(tree->topLevelItem(NosNavegacao().indexOf(QStringLiteral("Geral Rede"))));
  tree->setFocus();
}

// The master password is kept as a verifier: its edits start empty and only say
// whether one is set.
void TConfiguracaoGlobal::mostraSenhaMestre() {
  SenhaMestre->clear();
  SenhaMestreRepetida->clear();
  // Unticking the box also gives the two password edits back, through its toggled handler.
  CkRemoveSenhaMestre->setChecked(false);
  const bool definida = ConfigGeral.Active() && !ConfigGeral.IsEmpty() &&
                        !ConfigGeral.FieldByName(QStringLiteral("SenhaMestre"))->AsString().isEmpty();
  SenhaMestre->setPlaceholderText(definida ? QStringLiteral("••••••••") : QString());
  // The box can be ticked only while a password is stored, so a removal is never asked for when
  // there is none.
  CkRemoveSenhaMestre->setEnabled(definida);
}

// Goes from the node's text to the page's object name and on to the page. The search in the combo
// ignores case, and a node whose page is not in the combo leaves the screen as it is.
void TConfiguracaoGlobal::treeChange(QTreeWidgetItem* No) {
  if (!No || No->isDisabled()) return;
  const int i = ComboPagina->findText(PaginaDoNo(No->text(0)), Qt::MatchFixedString);
  if (i < 0) return;
  ComboPagina->setCurrentIndex(i);
  ComboPaginaChange(ComboPagina->itemText(i));
}

// Shows a page together with those PaginasJuntas groups with it. The first one found becomes the
// current page and is the only one whose data is loaded here. Save and mostraPaginaDoControle also
// come this way, because a page whose tab is hidden has to be made visible before it can be shown.
void TConfiguracaoGlobal::ComboPaginaChange(const QString& Pagina) {
  for (int i = 0; i < PgConfig->count(); ++i) PgConfig->setTabVisible(i, false);
  QWidget* principal = nullptr;
  for (const QString& p : PaginasJuntas(Pagina)) {
    QWidget* w = PgConfig->findChild<QWidget*>(p);
    if (!w) continue;
    PgConfig->setTabVisible(PgConfig->indexOf(w), true);
    if (!principal) principal = w;
  }
  if (!principal) return;
  PgConfig->setCurrentWidget(principal);
  PgConfigChange(principal);
}

// Loads what the page needs. The tests are independent and not an else chain, since one page may
// need several things: PgBrisvel opens two settings rows and sets a picture, and PgCliente opens a
// row and names tabs.
void TConfiguracaoGlobal::PgConfigChange(QWidget* Pagina) {
  const QString nome = Pagina->objectName();
  if (nome == u"PgImposto" || nome == u"PgSpedFiscaldadoscontador") {
    // The titles are read from this row, so it is opened before the labels are set.
    AbreLinhaUnica(&ConfigSped, rede(), QStringLiteral("configsped"));
    mostraTitulos();
  }
  if (nome == u"PgNotaFiscaleletronicaeConsumidor") {
    QComboBox temp;
    PreencheListaSql(&temp, rede(), QStringLiteral("atividad"), QStringLiteral("atividade"), QString(), true);
    CbAtividadeNfe->clear();
    for (int i = 0; i < temp.count(); ++i) CbAtividadeNfe->addItem(temp.itemText(i));
    // No activity appears chosen: the combo only serves to add entries to the list below it, and a
    // selected one would look like a stored setting.
    CbAtividadeNfe->setCurrentIndex(-1);
    mostraAtividades();
  }
  // The pages of the trade modules read their own settings row when first shown;
  // shown again, the row keeps what was typed and waits for Save.
  const auto abre = [this](TZQuery& q, const QString& tabela) {
    // The test for an open query is what protects typed values; opening it again would drop them.
    if (!q.Active()) AbreConsulta(&q, rede(), QStringLiteral("select * from ") + tabela);
  };
  if (nome == u"PgPelimar") abre(ConfigPelimar, QStringLiteral("configpelimar"));
  if (nome == u"PgSindicato") abre(ConfigSindicato, QStringLiteral("configsindicato"));
  if (nome.compare(u"PgPetclinica", Qt::CaseInsensitive) == 0 || nome.compare(u"PgDizIdoriro", Qt::CaseInsensitive) == 0)
    abre(ConfigPet, QStringLiteral("configpet"));
  if (nome.compare(u"PgImportarTxt", Qt::CaseInsensitive) == 0) {
    abre(MigraTxt, QStringLiteral("migratxt"));
    MigraTxtShow();
  }
  if (nome == u"PgBrisvel" || nome == u"PgCliente") abre(ConfigTablet, QStringLiteral("configtablet"));
  if (nome == u"PgFinanceiro") mostraHistoricos();
  if (nome == u"PgImpressaoExtra") ImpressaoExtraShow();
  if (nome == u"PgContrato") ContratoShow();
  if (nome == u"PgFrentedeCaixa") FormulariosNosPapeis();
  if (nome == u"PgOficina") OficinaShow();
  if (nome == u"PgClinica") carregaLogoClinica();
  if (nome == u"PgBrisvel") {
    if (!ConfigGourmet.Active()) AbreLinhaUnica(&ConfigGourmet, rede(), QStringLiteral("configgourmet"));
    ImBalcao->setIcon(QIcon(QPixmap::fromImage(kv::imagem::LeImagem(CaminhoPrograma(QStringLiteral("\\bmp\\f3dbedit.bmp"))))));
  }
  if (nome == u"PgCliente") ClienteShow();
  // The tab's own signal comes only when the tab changes. If the sub-page was already the current
  // one when the page is shown again, it has to be loaded from here.
  if (nome == u"PgMovimentacaodeEstoque" && PgMovimentacao1->currentWidget() == PgMovimentacao1ImpressaoeConversao)
    ImpressaoConversaoShow();
  if (nome == u"PgVendedormovel") {
    // Read again on every visit; the search box keeps working on the tree it had.
    const QPointer<QTreeWidget> anterior = arvoreAtual_;
    TreeVm->clear();
    MontaTreeGlobal(TreeVm);
    // MontaTreeGlobal makes the tree it is given the target of the search, so the former target is
    // put back after this reading.
    arvoreAtual_ = anterior;
  }
  // A tree that already has nodes is not read again, but it still becomes the target of the search
  // box. TreeVm is left out because it has been dealt with above.
  for (auto* t : Pagina->findChildren<QTreeWidget*>())
    if (t->property("arvore").toBool() && t != TreeVm) MontaTreeGlobal(t);
  // Printer lists are read again each time their page is shown.
  preencheListas(Pagina, true);
}

// Loads the first register on each visit. The signal is held back and the loading called by hand,
// so it happens exactly once, both when row 0 becomes current and when it already was.
void TConfiguracaoGlobal::MigraTxtShow() {
  {
    const QSignalBlocker bloqueio(LxArquivo);
    LxArquivo->setCurrentRow(0);
  }
  LxArquivoClick();
}

// Shows the stored layout of the chosen register: the text for discarded lines and one entry per
// field, ticked when it takes part in the import.
void TConfiguracaoGlobal::LxArquivoClick() {
  const kv::importatxt::RegistroTxt* r =
      LxArquivo->currentItem() ? kv::importatxt::RegistroTxtDe(LxArquivo->currentItem()->text()) : nullptr;
  if (!r) return;
  const QString layout = kv::importatxt::LayoutGravado(rede(), *r);
  // The layout as it was read is kept, so that GravaLayout can tell this screen's change from one
  // made meanwhile at another workstation.
  layoutTxtLido_ = layout;
  // Adding and ticking the entries would otherwise fire the list's handlers for each of them. With
  // the signals held back, the positions of the first entry are loaded by the explicit call at the
  // end.
  const QSignalBlocker bloqueio(CkCampo);
  CkCampo->clear();
  Descartar->setText(kv::importatxt::DescarteDoLayout(layout));
  for (const auto& e : kv::importatxt::EntradasDaPagina(layout, kv::importatxt::ColunasDaTabela(rede(), r->Tabela))) {
    auto* i = new QListWidgetItem(e.Texto, CkCampo);
    i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
    i->setCheckState(e.Marcada ? Qt::Checked : Qt::Unchecked);
  }
  CkCampo->sortItems();
  CkCampo->setCurrentRow(0);
  CkCampoClickCheck();
  // CkCampoClickCheck has just moved the focus to the start position; after a change of register
  // it belongs on the list of fields.
  CkCampo->setFocus();
}

// Splits the current entry into its positions and shows them with at least three digits, so 7
// appears as 007. The edit PosicaoFinal holds the field's length and not an end position.
void TConfiguracaoGlobal::CkCampoClickCheck() {
  const QListWidgetItem* i = CkCampo->currentItem();
  if (!i) return;
  const kv::importatxt::CampoTxt c = kv::importatxt::LeEntradaCampo(i->text());
  PosicaoInicial->setText(QStringLiteral("%1").arg(c.Inicio, 3, 10, QLatin1Char('0')));
  PosicaoFinal->setText(QStringLiteral("%1").arg(c.Tamanho, 3, 10, QLatin1Char('0')));
  PosicaoInicial->setFocus();
}

// Puts the typed start and length into the current entry, then stores the layout made from all
// ticked entries. Nothing in the list changes until both numbers have been accepted.
void TConfiguracaoGlobal::GravarImportacaoClick(QObject*) {
  const kv::importatxt::RegistroTxt* r =
      LxArquivo->currentItem() ? kv::importatxt::RegistroTxtDe(LxArquivo->currentItem()->text()) : nullptr;
  QListWidgetItem* item = CkCampo->currentItem();
  if (!r || !item) return;
  // Positions typed as whole numbers; a text that is no number is refused as such.
  const LimitesNumero limites{0, 9999, false};
  const NumeroDigitado inicio = LeNumeroDigitado(PosicaoInicial->text(), limites);
  const NumeroDigitado tamanho = LeNumeroDigitado(PosicaoFinal->text(), limites);
  // The numbers are tested in the order of the edits, and the first one refused ends the save with
  // its own name in the message and the focus on its edit.
  for (const auto& [n, controle, nome] : {std::tuple{&inicio, PosicaoInicial, QStringLiteral("Posição do Campo")},
                                          std::tuple{&tamanho, PosicaoFinal, QStringLiteral("Comprimento do Campo")}})
    if (!n->Valido) {
      MostraMensagem(TextoNumeroRecusado(SessaoDoPrograma().Apelido(), nome, *n), QStringLiteral("Atenção"),
                     QStringLiteral("OK"), 0, clBlack, 0, 0, controle);
      return;
    }
  int campo = 0;
  // RecusaPosicoes judges the two numbers together and tells through campo which one is at fault:
  // 1 is the start, anything else the length.
  const QString recusa =
      kv::importatxt::RecusaPosicoes(ApelidoLogado, qint64(inicio.Valor), qint64(tamanho.Valor), &campo);
  if (!recusa.isEmpty()) {
    MostraMensagem(recusa, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clBlack, 0, 0,
                   campo == 1 ? PosicaoInicial : PosicaoFinal);
    return;
  }
  {
    // Changing the text would fire itemChanged, which reads the positions back and moves the focus
    // in the middle of the save.
    const QSignalBlocker bloqueio(CkCampo);
    item->setText(kv::importatxt::EntradaCampo(kv::importatxt::LeEntradaCampo(item->text()).Nome, int(inicio.Valor),
                                               int(tamanho.Valor)));
  }
  QStringList marcadas;
  for (int n = 0; n < CkCampo->count(); ++n)
    if (CkCampo->item(n)->checkState() == Qt::Checked) marcadas << CkCampo->item(n)->text();
  const QString meu = kv::importatxt::MontaLayout(Descartar->text(), marcadas);
  // Receives the new layout and the one read earlier, and returns what was really stored. That
  // result becomes the basis of the next save.
  const QString gravado = kv::importatxt::GravaLayout(rede(), *r, meu, &layoutTxtLido_);
  layoutTxtLido_ = gravado;
  // What another workstation changed meanwhile is shown with this save's change.
  if (gravado != meu) {
    // The text is copied before the list is read again, because reading it clears the list and
    // destroys the item.
    const QString atual = item->text();
    LxArquivoClick();
    // The entry is found again by its text up to the first closing bracket, since what follows may
    // have been changed elsewhere.
    const QList<QListWidgetItem*> achados = CkCampo->findItems(
        atual.left(atual.indexOf(u')') + 1), Qt::MatchStartsWith);
    if (!achados.isEmpty()) CkCampo->setCurrentItem(achados.first());
  }
}

// Reads a tree of options if it is still empty and returns the count given by the reading, or 0
// when nothing had to be read. Whoever wants a fresh reading clears the tree first. The current
// search text applies to the reading, whichever page asked for it.
int TConfiguracaoGlobal::MontaTreeGlobal(QTreeWidget* Arvore) {
  // Set even when the tree is not read again, so the search box works on the tree last brought up.
  arvoreAtual_ = Arvore;
  LbBusca->show();
  EdBusca->show();
  if (Arvore->topLevelItemCount() > 0) return 0;
  const QString nome = Arvore->objectName();
  const bool ehLocal = ArvoreLocal(nome);
  const QString busca = EdBusca->text();
  PnProgresso->show();
  // While this is up, BuscaEnter does not clear the tree being filled; it leaves buscaPendente_
  // behind and the search is made afterwards.
  lendoArvore_ = true;
  const int n =
      MontaArvoreOpcoes(Arvore, Progresso, nullptr, ehLocal ? localTelaConfiguracao() : rede(),
                        SqlArvore(ehLocal ? TabelaOpcoesMaquina : QStringLiteral("cfblob"), CondicaoArvore(nome)),
                        nome != u"TreeDirRede" || !busca.isEmpty(), false, busca);
  lendoArvore_ = false;
  PnProgresso->hide();
  // The colours depend on the picture numbers of the finished nodes, so the painting goes over the
  // whole tree after the reading.
  for (int i = 0; i < Arvore->topLevelItemCount(); ++i) PintaNo(Arvore->topLevelItem(i));
  if (buscaPendente_) {
    buscaPendente_ = false;
    // The postponed search is queued and not called directly, so that this reading and its caller
    // finish their work before the tree is cleared again.
    QMetaObject::invokeMethod(this, kv::protegido([this] { BuscaEnter(); }), Qt::QueuedConnection);
  }
  return n;
}

// Searches by reading the tree again with the text of the search box; an empty text brings back
// the ordinary tree. Before any tree has been shown there is nothing to search.
void TConfiguracaoGlobal::BuscaEnter() {
  if (!arvoreAtual_) return;
  // The tree is read again for the search: never under a reading still going on.
  if (lendoArvore_) {
    buscaPendente_ = true;
    return;
  }
  // MontaTreeGlobal returns at once for a tree that has nodes, so without this the search would
  // find 0 and show the old content.
  arvoreAtual_->clear();
  const int n = MontaTreeGlobal(arvoreAtual_);
  MostraMensagem(TextoBusca(n, EdBusca->text()), QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
}

// Switches one option and stores it at once, in the workstation's table or the network's according
// to the tree. Nodes whose text gives no option number, such as plain headings, are ignored.
void TConfiguracaoGlobal::TreeClick(QTreeWidget* Arvore, QTreeWidgetItem* No) {
  if (!No) return;
  const QString numero = NumeroOpcao(No->text(0));
  if (numero.isEmpty()) return;
  const int figura = No->data(0, Qt::UserRole).toInt();
  // A write the server refused leaves the option shown as it is stored.
  if (AlternaOpcao(numero, figura, !ArvoreLocal(Arvore->objectName())).isEmpty()) return;
  // The new picture is set only after the write has succeeded, and the next click starts from it,
  // so it must follow what is stored.
  No->setData(0, Qt::UserRole, FiguraAlternada(figura));
  PintaNo(No);
  // Every tree's switch is taken by the program when the screen closes, the Geral
  // da Rede tree's too (the backup method among its options): an option written
  // and then not used until the next start would be no setting at all.
  ConfiguracaoAlterada = true;
}

// The labels of the tax titles show the stored titles.
void TConfiguracaoGlobal::mostraTitulos() {
  if (!ConfigSped.Active()) return;
  for (auto* l : findChildren<QLabel*>()) {
    const QString titulo = Propriedade(l, "tituloDe");
    if (titulo.isEmpty()) continue;
    if (TField* f = ConfigSped.FindField(titulo.section(u'.', 1))) l->setText(f->AsString());
  }
}

// Sees the keys before the focused control does. A key that is dealt with here is cleared, so the
// control does not receive it too.
void TConfiguracaoGlobal::KeyPress(QObject* Sender, QChar& Key) {
  ReiniciaTempoFilme();
  if (Key == QChar(27)) {
    Key = QChar();
    Close();
    return;
  }
  QWidget* foco = focusWidget();
  if (Key == QChar(13) && foco == EdBusca) {
    Key = QChar();
    BuscaEnter();
    return;
  }
  // The focus may be on an editor inside the grid, so the widget is first traced to the control it
  // belongs to.
  if (Key == QChar(13) && foco && kv::ControleDe(foco) == DbgTipoImpressao) {
    Key = QChar();
    GradeImpressaoEnter();
    return;
  }
  // On the numeric keypad the point serves as the decimal comma in decimal columns: 1, point, 5
  // arrives as 1,5. The point of the main keyboard and the columns that are not decimal are left
  // alone.
  if (Key == u'.' && kv::TeclaDoTecladoNumerico() && foco) {
    if (auto* ligado = dynamic_cast<TLigacaoControle*>(kv::ControleDe(foco)))
      if (ColunaDecimalComVirgula(ligado->DataField())) Key = u',';
  }
  (void)Sender;
}

// Adds to each bound combo the keys for help, for saving and for emptying. Delete without
// modifiers sets the column to null, which also works where the list offers no empty entry.
void TConfiguracaoGlobal::LimpaCombo(QObject* Sender, int& Key, TShiftState Shift) {
  if (Key == VK_F1) {
    ChamaAjuda(QString(), QStringLiteral("COMOUSAR"));
  } else if (Key == 'S' && Shift == ssAlt) {
    // The key is taken, so the combo does not treat the S as the start of a search among its
    // entries.
    Key = 0;
    GravarConfigClick(Sender);
  } else if (Key == VK_DELETE && Shift == TShiftState()) {
    if (auto* c = dynamic_cast<TDBComboBox*>(Sender))
      if (TField* f = c->Field()) {
        if (f->DataSet()->State() != dsEdit) f->DataSet()->Edit();
        f->Clear();
      }
  }
}

// The message comes before the focus, so the field is ready for typing once it has been closed.
// Without a widget only the message is given.
void TConfiguracaoGlobal::mostraErro(const QString& Texto, QWidget* Foco) {
  MostraMensagem(Texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
  if (Foco) FocaCampo(Foco, QStringLiteral("N"));
}

// Saves in a fixed order: the value being typed, the checks against the registers, the rows, then
// the workshop's picture files. A refusal at one of the checks ends the save before any row is
// written.
void TConfiguracaoGlobal::GravarConfigClick(QObject*) {
  // A value still being typed is handed to its column first, and checked against
  // its register as on leaving the edit: a refused value is never saved.
  QWidget* foco = focusWidget() ? kv::ControleDe(focusWidget()) : nullptr;
  if (auto* ligado = dynamic_cast<TLigacaoControle*>(foco)) ligado->EntregaTexto();
  if (foco && !Propriedade(foco, "confere").isEmpty() && !SaidaDbEdit(foco)) return;
  // On the extra print forms only the row shown is written.
  if (PgConfig->currentWidget() == PgImpressaoExtra) {
    ConfiguracaoAlterada = true;
    BtImpExtraSalvarClick(BtSalvar);
    return;
  }
  if (!confereRegistrosAlterados()) return;
  // The structure carries pointers to the screen's own queries and brings the result back: the
  // message, the page and control at fault, and the files that could not be written.
  Gravacao g;
  g.Geral = &ConfigGeral;
  g.Veltrane = &ConfigVeltrane;
  g.Gourmet = &ConfigGourmet;
  g.Producao = &ConfigProducao;
  g.Calimo = &ConfigCalimo;
  g.Sardeno = &ConfigSardeno;
  g.Oficina = &ConfigOficina;
  g.Contador = &Contador;
  g.Sped = &ConfigSped;
  g.Maq = &ConfigMaq;
  g.Pet = &ConfigPet;
  g.Sindicato = &ConfigSindicato;
  g.Pelimar = &ConfigPelimar;
  g.Tablet = &ConfigTablet;
  g.SenhaCalimo = SenhaCalimo->text();
  g.SenhaMestre = SenhaMestre->text();
  g.SenhaMestreRepetida = SenhaMestreRepetida->text();
  g.RemoveSenhaMestre = CkRemoveSenhaMestre->isChecked();
  g.PaisGravado = paisGravado_;
  g.SimboloGravado = simboloGravado_;
  const bool gravou = GravaConfiguracao(g);
  // Kept even when a later step refused: the network row was already written.
  paisGravado_ = g.PaisGravado;
  simboloGravado_ = g.SimboloGravado;
  if (!gravou) {
    // A write the server refused names no page: the page shown stays.
    if (!g.Pagina.isEmpty()) ComboPaginaChange(g.Pagina);
    mostraErro(g.Mensagem, findChild<QWidget*>(g.Controle));
    return;
  }
  // The workshop's front-and-back logo, shown on its sub-page, also goes to the
  // picture files the service order prints.
  QStringList falhas = g.FalhasArquivos;
  if (PgConfig->currentWidget() == PgOficina && PgOficina1->currentWidget() == PgOficina1Logomarca)
    if (const QString falha = gravaLogoVerso(); !falha.isEmpty()) falhas << falha;
  // The typed passwords are cleared once stored, so the next save does not send them again. The
  // hints are then renewed from the row.
  SenhaCalimo->clear();
  mostraSenhaMestre();
  mostraTitulos();
  // The rows are saved either way; a file left unwritten is told, never
  // covered by the success text.
  if (!falhas.isEmpty()) {
    MostraMensagem(ApelidoLogado + QStringLiteral(", as configurações foram gravadas, mas ") +
                       falhas.join(QStringLiteral("; ")) + QStringLiteral(" !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    tree->setFocus();
    return;
  }
  // Saved: told as the information it is, in the colour of what went well.
  MostraMensagem(QStringLiteral("Alterações Gravadas !!!"), QStringLiteral("Atenção"), QStringLiteral("OK"), 0,
                 clGreen, 0, 0);
  tree->setFocus();
}

void TConfiguracaoGlobal::SaidaClick(QObject*) { Close(); }

// Every value checked against a register that the save is about to write is
// checked again: one checked when its edit was left may have lost its register
// row since (deleted at another workstation), and one set without leaving its
// edit was never checked. A refused value stops the save before anything is
// written, with its edit's message and the focus on it; the screen keeps what
// was typed.
bool TConfiguracaoGlobal::confereRegistrosAlterados() {
  for (QWidget* w : findChildren<QWidget*>()) {
    const QString confere = Propriedade(w, "confere");
    if (confere.isEmpty()) continue;
    auto* ligado = dynamic_cast<TLigacaoControle*>(w);
    TField* f = ligado ? ligado->Field() : nullptr;
    if (!f || !f->DataSet()->Active() || f->DataSet()->State() != dsEdit) continue;
    // Only the columns changed since reading are written.
    if (f->AsString() == f->OldValue().toString()) continue;
    const QString recusa = ConfereRegistro(confere, f->AsString());
    if (recusa.isEmpty()) continue;
    // The control may lie on another page or on an inner tab, which has to be showing before the
    // focus can go there.
    mostraPaginaDoControle(w);
    mostraErro(recusa, w);
    return false;
  }
  return true;
}

// Shows the page, and the tabs within it, that hold a control.
void TConfiguracaoGlobal::mostraPaginaDoControle(QWidget* Controle) {
  QList<std::pair<QTabWidget*, QWidget*>> abas;
  // Climbs from the control to the form and notes each tab page it passes. Qt keeps the pages of a
  // tab widget in a stacked widget inside it, so a page is a widget whose parent is a stack and
  // whose grandparent is a tab widget.
  for (QWidget* w = Controle; w && w != this; w = w->parentWidget()) {
    QWidget* pilha = w->parentWidget();
    auto* abasDe = pilha ? qobject_cast<QTabWidget*>(pilha->parentWidget()) : nullptr;
    // Prepending puts the outermost tab widget first, as the loop below needs it.
    if (abasDe && qobject_cast<QStackedWidget*>(pilha)) abas.prepend({abasDe, w});
  }
  for (const auto& [aba, pagina] : abas) {
    // The settings page comes first, because showing it loads it, and loading may put its inner
    // tabs back on the first one, as OficinaShow does. The inner tab chosen afterwards then stays.
    if (aba == PgConfig) ComboPaginaChange(pagina->objectName());
    else aba->setCurrentWidget(pagina);
  }
}

// Checks the value of an edit against its register and returns true when it may stay. It runs on
// leaving the edit and again from Save, where false ends the save. A control without a bound field
// has nothing to check and passes.
bool TConfiguracaoGlobal::SaidaDbEdit(QWidget* Controle) {
  auto* ligado = dynamic_cast<TLigacaoControle*>(Controle);
  if (!ligado) return true;
  // The typed text has to reach the column first, because the check reads the column and not the
  // edit.
  ligado->EntregaTexto();
  TField* f = ligado->Field();
  if (!f) return true;
  const QString confere = Propriedade(Controle, "confere");
  const QString valor = f->AsString();
  const QString recusa = ConfereRegistro(confere, valor);
  if (recusa.isEmpty()) return true;
  // A value missing from a register the screen can open (the CFOP among the
  // natures of operation): named, and registered there in the same pass; the
  // value stays once the register holds it.
  const Pesquisa cadastro = PesquisaDoControle(Controle->objectName());
  if (!cadastro.Tabela.isEmpty()) {
    if (MostraMensagem(PerguntaCadastraRegistro(recusa, valor, cadastro.Titulo), QStringLiteral("Atenção"),
                       QStringLiteral("?"), 0, clRed, 0, 0) == u"SIM") {
      // The register through the lookups' opener (the program's, as the lookup's
      // "Editar" opens it).
      using Abertura = void (*)(const QString&, const QString&, const QString&, QWidget*, const QString&);
      static_cast<Abertura>(AbreTabela)(cadastro.TabelaEdicao, QStringLiteral("M"), cadastro.Direito, nullptr,
                                        valor.trimmed());
      // The register may have been closed without the value being added, so the check is made
      // again. Only a value that is now found stays in the edit.
      if (ConfereRegistro(confere, valor).isEmpty()) {
        FocaCampo(Controle, QStringLiteral("N"));
        return true;
      }
    }
    // Reached when the question was not answered with SIM or the value is still missing. The
    // refused value is removed and the edit gets the focus back, so it cannot be saved by a later
    // step.
    if (f->DataSet()->State() != dsEdit) f->DataSet()->Edit();
    f->Clear();
    FocaCampo(Controle, QStringLiteral("N"));
    return false;
  }
  // No register can be opened for this edit, so the value is cleared and the refusal shown as it
  // is.
  if (f->DataSet()->State() != dsEdit) f->DataSet()->Edit();
  f->Clear();
  mostraErro(recusa, Controle);
  return false;
}

// Opens the lookup that belongs to a button, on the field of the control named in its entry.
// Nothing happens when that control has no field or its row is closed.
void TConfiguracaoGlobal::CapturaClick(const QString& Botao) {
  const Pesquisa p = Pesquisas().value(Botao);
  auto* alvo = dynamic_cast<TLigacaoControle*>(findChild<QWidget*>(p.Controle));
  if (!alvo || !alvo->Field()) return;
  TField* f = alvo->Field();
  if (!f->DataSet()->Active()) return;
  // The row goes into edit state before the lookup opens, as the lookup is given the field itself
  // to work on.
  if (f->DataSet()->State() != dsEdit) f->DataSet()->Edit();
  // A second or third column that the lookup does not have is passed as 0 in place of its 200 or
  // 120.
  AbreAjudaF3(p.Tabela, p.Banco, p.Coluna1, p.Coluna2, p.Coluna3, p.Titulo, 300, p.Coluna2.isEmpty() ? 0 : 200,
              p.Coluna3.isEmpty() ? 0 : 120, 450, f, p.Coluna1, p.Filtro, nullptr, QString(), true, p.TabelaEdicao,
              p.Direito);
}

// The activity list shows the stored list, one activity per line.
void TConfiguracaoGlobal::mostraAtividades() {
  ListaAtividades->clear();
  if (ConfigGeral.Active())
    ListaAtividades->addItems(
        LinhasAtividades(ConfigGeral.FieldByName(QStringLiteral("atividadenfeipibaseicms"))->AsString()));
}

// Adds an activity to the lines now shown. AdicionaAtividade either extends the list or returns
// the reason for refusing. The column then waits for Save, and the list is shown again from it, so
// the screen and the row cannot differ.
void TConfiguracaoGlobal::AtividadeEscolhida(const QString& Atividade) {
  if (!ConfigGeral.Active()) return;
  QStringList linhas;
  for (int i = 0; i < ListaAtividades->count(); ++i) linhas << ListaAtividades->item(i)->text();
  const QString recusa = AdicionaAtividade(linhas, Atividade);
  if (!recusa.isEmpty()) {
    MostraMensagem(recusa, QStringLiteral("Alerta"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    return;
  }
  if (ConfigGeral.State() != dsEdit) ConfigGeral.Edit();
  ConfigGeral.FieldByName(QStringLiteral("atividadenfeipibaseicms"))->SetAsString(TextoAtividades(linhas));
  mostraAtividades();
}

// Rebuilds the text from every line but the current one, comparing by position and not by name.
// Without a current line the row is -1 and nothing is done.
void TConfiguracaoGlobal::ExcluirAtividadeClick(QObject*) {
  const int linha = ListaAtividades->currentRow();
  if (linha < 0 || !ConfigGeral.Active()) return;
  QStringList linhas;
  for (int i = 0; i < ListaAtividades->count(); ++i)
    if (i != linha) linhas << ListaAtividades->item(i)->text();
  if (ConfigGeral.State() != dsEdit) ConfigGeral.Edit();
  ConfigGeral.FieldByName(QStringLiteral("atividadenfeipibaseicms"))->SetAsString(TextoAtividades(linhas));
  mostraAtividades();
}

// ---- Print layouts and conversions

// The titles of the active extra print forms of a module.
QStringList TConfiguracaoGlobal::formulariosAtivos(const QString& Modulo) {
  QStringList titulos;
  for (const QStringList& l :
       kvschema::Linhas(rede(), QStringLiteral("select tituloformulario from impressaotipo where modulo=") +
                                    EntreAspas(Modulo) + QStringLiteral(" and ativo='S'")))
    titulos << l.value(0);
  return titulos;
}

// The forms are added to the entries the lists already have, and a title already present is
// skipped, so repeated visits to the page do not repeat entries.
void TConfiguracaoGlobal::FormulariosNosPapeis() {
  // The till's and the dispatch's active forms join their paper lists.
  for (const auto& [lista, modulo] : {std::pair{DbCaixaPapel, QStringLiteral("caixa")},
                                      std::pair{DbMaqExpedicaopapel, QStringLiteral("Expedição")}}) {
    QStringList itens = lista->Items();
    for (const QString& t : formulariosAtivos(modulo))
      if (!itens.contains(t)) itens << t;
    lista->SetItems(itens);
  }
}

void TConfiguracaoGlobal::ImpressaoConversaoShow() {
  if (!ConfigGeral.Active()) return;
  // The default movement print: the active stock forms, then every layout name.
  QStringList padrao = formulariosAtivos(QStringLiteral("estoque"));
  for (const QString& e : Variaveis->TotalImpressao) {
    // An entry is the movement type in brackets, a space and the layout name: [Venda] Recibo gives
    // Recibo. A layout that serves several types is therefore listed once.
    const QString n = e.mid(e.indexOf(QLatin1String("] ")) + 2);
    if (!padrao.contains(n)) padrao << n;
  }
  DbGeralImpressaopadraomovimento->SetItems(padrao);
  // The lines stored in the two columns are kept in members, from which TipoMovimentacaoClick
  // ticks the boxes for each movement type chosen.
  gravaImpressao_ = LinhasAtividades(ConfigGeral.FieldByName(QStringLiteral("tipoimpressao"))->AsString());
  gravaConversao_ = LinhasAtividades(ConfigGeral.FieldByName(QStringLiteral("tipoconversao"))->AsString());
  DefineConversoesHabilitadas(gravaConversao_);
  if (TipoMovimentacao->count() == 0) TipoMovimentacao->addItems(TiposMovimentacao());
  // Moving to row 0 fires the handler by itself. When row 0 is already the current one no signal
  // comes, so the lists are refreshed by hand.
  if (TipoMovimentacao->currentRow() != 0) TipoMovimentacao->setCurrentRow(0);
  else TipoMovimentacaoClick();
}

// Fills both lists for the chosen movement type. montandoListas_ is up meanwhile, because setting
// the boxes fires the same signal as a click, and each would be taken for a change to store.
void TConfiguracaoGlobal::TipoMovimentacaoClick() {
  if (!ConfigGeral.Active() || !TipoMovimentacao->currentItem()) return;
  const QString tipo = TipoMovimentacao->currentItem()->text();
  montandoListas_ = true;
  const auto monta = [&](QListWidget* Lista, const QStringList& Catalogo, const QStringList& Gravados,
                         const QString& Coluna) {
    // A blank column means that nothing was ever restricted, and it is passed on so that the
    // entries appear enabled.
    const bool vazia = ConfigGeral.FieldByName(Coluna)->AsString().trimmed().isEmpty();
    Lista->clear();
    for (const QString& n : NomesDoTipo(Catalogo, tipo)) {
      auto* item = new QListWidgetItem(n, Lista);
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      // The boxes show bare names, while the stored lines carry the type in brackets; the full
      // entry is put together again for the comparison.
      item->setCheckState(EntradaHabilitada(u'[' + tipo + QStringLiteral("] ") + n, Gravados, vazia) ? Qt::Checked
                                                                                                     : Qt::Unchecked);
    }
  };
  monta(TipoImpressao, Variaveis->TotalImpressao, gravaImpressao_, QStringLiteral("tipoimpressao"));
  monta(TipoConversao, Variaveis->TotalConversao, gravaConversao_, QStringLiteral("tipoconversao"));
  montandoListas_ = false;
}

void TConfiguracaoGlobal::TipoListaClickCheck(bool Impressao, QListWidgetItem* Item) {
  if (montandoListas_ || !Item || !ConfigGeral.Active() || !TipoMovimentacao->currentItem()) return;
  const QString coluna = Impressao ? QStringLiteral("tipoimpressao") : QStringLiteral("tipoconversao");
  QStringList& gravados = Impressao ? gravaImpressao_ : gravaConversao_;
  // Only the entry clicked switches, on the list as stored now (an empty column
  // enables everything: the whole catalogue), so what another workstation
  // switched meanwhile stays.
  const QString entrada = u'[' + TipoMovimentacao->currentItem()->text() + QStringLiteral("] ") + Item->text();
  gravaLista(ConfigGeral, QStringLiteral("configgeral"), coluna,
             Impressao ? Variaveis->TotalImpressao : Variaveis->TotalConversao, entrada,
             Item->checkState() == Qt::Checked, gravados);
  // The program's list of enabled conversions follows at once; print layouts have no such list to
  // renew.
  if (!Impressao) DefineConversoesHabilitadas(gravaConversao_);
}

void TConfiguracaoGlobal::gravaLista(TZQuery& Consulta, const QString& Tabela, const QString& Coluna,
                                     const QStringList& Catalogo, const QString& Entrada, bool Habilitada,
                                     QStringList& Gravados) {
  ExecutaLancamento(
      [&] {
        // The stored text is changed first, and its result is then put in the open row. Otherwise
        // the row would still hold the older list, without the entries switched at other
        // workstations.
        Gravados = AlternaEntradaGravada(rede(), Tabela, Coluna, Catalogo, Entrada, Habilitada);
        if (Consulta.State() != dsEdit) Consulta.Edit();
        Consulta.FieldByName(Coluna)->SetAsString(TextoAtividades(Gravados));
        Consulta.Post();
      },
      rede());
}

// ---- Extra print forms

void TConfiguracaoGlobal::ImpressaoExtraShow() {
  // A row being typed or added would be lost if the query were opened again, so the page is then
  // left as it is.
  if (ImpressaoTipo.Active() && ImpressaoTipo.State() != dsBrowse) return;
  AbreConsulta(
      &ImpressaoTipo, rede(),
      QStringLiteral("select modulo,tituloformulario,nomeformulario,sintaxesql,versao,versaocompleta,"
                     "nomeresumido,ativo,descricao,recno from impressaotipo order by modulo,tituloformulario"));
  const QList<QPair<QString, QString>> titulos = {{QStringLiteral("modulo"), QStringLiteral("Módulo")},
                                                  {QStringLiteral("tituloformulario"), QStringLiteral("Título")},
                                                  {QStringLiteral("nomeformulario"), QStringLiteral("Nome")},
                                                  {QStringLiteral("sintaxesql"), QStringLiteral("Sintaxe Sql")},
                                                  {QStringLiteral("versao"), QStringLiteral("Versão")},
                                                  {QStringLiteral("versaocompleta"), QStringLiteral("Versão completa")},
                                                  {QStringLiteral("nomeresumido"), QStringLiteral("Resumido")},
                                                  {QStringLiteral("ativo"), QStringLiteral("Ativo [S/N]")},
                                                  {QStringLiteral("recno"), QStringLiteral("recno")}};
  // Labels, visibility and the check of the module belong to the field objects, so they are set
  // after each opening.
  for (const auto& [c, t] : titulos) ImpressaoTipo.FieldByName(c)->SetDisplayLabel(t);
  ImpressaoTipo.FieldByName(QStringLiteral("descricao"))->SetVisible(false);
  // A typed module must come from the pick list.
  ImpressaoTipo.FieldByName(QStringLiteral("modulo"))->OnSetText = [this](TField* f, const QString& t) {
    QString modulo;
    const QString recusa = ConfereModuloImpressao(t, &modulo);
    if (recusa.isEmpty()) f->SetAsString(modulo);
    else mostraErro(recusa, DbgTipoImpressao);
  };
  // Detaching and attaching the source makes the grid take up the labels and the hidden column set
  // above. The pick list comes after this, since it sits on the grid's columns.
  DbgTipoImpressao->SetDataSource(nullptr);
  DbgTipoImpressao->SetDataSource(fonte(QStringLiteral("ImpressaoTipo")));
  for (int i = 0; i < DbgTipoImpressao->Columns().Count(); ++i)
    if (DbgTipoImpressao->Columns()[i]->FieldName().compare(QLatin1String("modulo"), Qt::CaseInsensitive) == 0)
      DbgTipoImpressao->Columns()[i]->PickList = ModulosImpressao();
}

void TConfiguracaoGlobal::BtImpExtraIncluirClick(QObject*) {
  if (!ImpressaoTipo.Active()) return;
  incluindoImpressao_ = true;
  // The flag must come down even when the append fails; left up, it would let the grid insert rows
  // by itself.
  try {
    ImpressaoTipo.Append();
  } catch (...) {
    incluindoImpressao_ = false;
    throw;
  }
  incluindoImpressao_ = false;
  // A new form starts as active. The value is set after the append, when the new row is the
  // current one.
  ImpressaoTipo.FieldByName(QStringLiteral("ativo"))->SetAsString(QStringLiteral("S"));
  DbgTipoImpressao->setFocus();
}

void TConfiguracaoGlobal::BtImpExtraSalvarClick(QObject*) {
  if (!ImpressaoTipo.Active() || ImpressaoTipo.IsEmpty()) return;
  // A row that is only being viewed is put into edit state, so that the post goes through and
  // BeforePost checks it even when nothing was typed. A refusal leaves the method at the post.
  if (ImpressaoTipo.State() == dsBrowse) ImpressaoTipo.Edit();
  ImpressaoTipo.Post();
  DbgTipoImpressao->setFocus();
}

void TConfiguracaoGlobal::BtImpExtraExcluirClick(QObject*) {
  if (!ImpressaoTipo.Active()) return;
  if (ImpressaoTipo.State() == dsInsert) ImpressaoTipo.Cancel();
  if (ImpressaoTipo.IsEmpty()) {
    mostraErro(ApelidoLogado + QStringLiteral(", Não existe nada para excluir, arquivo vazio !!!"), nullptr);
    return;
  }
  if (MostraMensagem(ApelidoLogado + QStringLiteral(", Deseja excluir impressão [") +
                         ImpressaoTipo.FieldByName(QStringLiteral("tituloformulario"))->AsString() +
                         QStringLiteral("] ?"),
                     QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clRed, 0, 0) != u"SIM")
    return;
  ImpressaoTipo.Delete();
}

// Enter walks through the cells and saves at the end of the row. With nine visible columns the
// last index is 8: Enter on 7 moves to 8, and Enter on 8 goes back to 0 and saves.
void TConfiguracaoGlobal::GradeImpressaoEnter() {
  const int ultima = DbgTipoImpressao->ColunasVisiveis().size() - 1;
  const int atual = DbgTipoImpressao->SelectedIndex();
  if (atual < ultima) {
    DbgTipoImpressao->SetSelectedIndex(atual + 1);
    return;
  }
  // Leaving the last column hands a typed cell over; a refused row selects its column.
  DbgTipoImpressao->SetSelectedIndex(0);
  BtImpExtraSalvarClick(DbgTipoImpressao);
}

// ---- The workshop's print layouts

void TConfiguracaoGlobal::OficinaShow() {
  PgOficina1->setCurrentIndex(0);
  const QString gravado = ConfigOficina.Active()
                              ? ConfigOficina.FieldByName(QStringLiteral("tipooficina"))->AsString().trimmed()
                              : QString();
  static const QHash<QString, QString> figuras = {
      {QStringLiteral("Carro"), QStringLiteral("carro")},   {QStringLiteral("Impressora"), QStringLiteral("impressora")},
      {QStringLiteral("Micro"), QStringLiteral("micro")},   {QStringLiteral("Celular"), QStringLiteral("celular")},
      {QStringLiteral("Fax"), QStringLiteral("fax")},       {QStringLiteral("Moto"), QStringLiteral("moto")},
      {QStringLiteral("Refrigera"), QStringLiteral("refrigera")}};
  for (const auto& [nome, palavra] : TiposOficina()) {
    findChild<QRadioButton*>(QStringLiteral("Ck") + nome)->setChecked(gravado == palavra);
    const QImage figura = kv::imagem::LeImagem(
        CaminhoPrograma(QStringLiteral("\\bmp\\") + figuras.value(nome) + QStringLiteral(".bmp")));
    findChild<QToolButton*>(QStringLiteral("BtIcone") + nome)
        ->setIcon(figura.isNull() ? QIcon() : QIcon(QPixmap::fromImage(figura)));
  }
}

// The radio button and its picture share this method, so it looks for the button that is checked
// instead of receiving it. The choice is posted at once; with none checked the row is left alone.
void TConfiguracaoGlobal::TipoOficinaClick() {
  if (!ConfigOficina.Active()) return;
  QString palavra;
  for (const auto& [nome, tipo] : TiposOficina())
    if (findChild<QRadioButton*>(QStringLiteral("Ck") + nome)->isChecked()) {
      palavra = tipo;
      break;
    }
  if (palavra.isEmpty()) return;
  if (ConfigOficina.State() != dsEdit) ConfigOficina.Edit();
  ConfigOficina.FieldByName(QStringLiteral("tipooficina"))->SetAsString(palavra);
  ConfigOficina.Post();
}

// One method serves two settings: true selects the contracts' folder, false the exam photos'. The
// window is restored before the answer is looked at, so a cancelled dialog leaves the screen as it
// was, with the setting unchanged.
void TConfiguracaoGlobal::EscolhePastaClick(bool Pelimar) {
  TZQuery& q = Pelimar ? ConfigPelimar : ConfigPet;
  const QString coluna = Pelimar ? QStringLiteral("pastaarquivoservidor") : QStringLiteral("caminhofotoexame");
  if (!q.Active() || q.IsEmpty()) return;
  const QString titulo = Pelimar ? QStringLiteral("Informe a pasta onde serão armazenadas os contratos")
                                 : QStringLiteral("Informe a pasta onde serão armazenadas as fotos");
  SetWindowState(wsMinimized);
  const QString pasta =
      kv::DialogoEscolherPasta(titulo, PastaInicialEscolha(q.FieldByName(coluna)->AsString()));
  SetWindowState(wsMaximized);
  if (pasta.isEmpty()) return;
  if (q.State() != dsEdit) q.Edit();
  // The path is first tidied and then given the platform's separators: on Windows,
  // C:/fotos/../contratos becomes C:\contratos.
  q.FieldByName(coluna)->SetAsString(QDir::toNativeSeparators(QDir::cleanPath(pasta)));
  // The contracts' folder is written at once; the photos' folder waits for Save.
  if (Pelimar) q.Post();
}

void TConfiguracaoGlobal::ImBalcaoClick() {
  const QString caminho =
      ConfigMaq.Active() ? ConfigMaq.FieldByName(QStringLiteral("brisvelimagembalcao"))->AsString() : QString();
  const QString recusa = RecusaImagemBalcao(caminho);
  if (recusa.isEmpty()) {
    VisualizaImagem(QStringLiteral("web"), CaminhoSistema(caminho));
    return;
  }
  mostraErro(recusa, DbBrisvelBrisvelimagembalcao);
}

void TConfiguracaoGlobal::OficinaImpressaoShow() {
  if (!ConfigOficina.Active()) return;
  const QString gravado = ConfigOficina.FieldByName(QStringLiteral("tipoimpressaooficina"))->AsString();
  // Whole lines count: "Serviço Aberto" is not enabled by its longer namesakes.
  const QStringList linhas = LinhasAtividades(gravado);
  // Holds back CkImpClickCheck while the boxes are set, as in TipoMovimentacaoClick.
  montandoListas_ = true;
  CkImp->clear();
  for (const QString& n : LayoutsOficina()) {
    auto* item = new QListWidgetItem(n, CkImp);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(EntradaHabilitada(n, linhas, gravado.trimmed().isEmpty()) ? Qt::Checked : Qt::Unchecked);
  }
  montandoListas_ = false;
}

void TConfiguracaoGlobal::CkImpClickCheck(QListWidgetItem* Item) {
  if (montandoListas_ || !Item || !ConfigOficina.Active()) return;
  // The resulting list is not kept: OficinaImpressaoShow reads the column again whenever its tab
  // is shown.
  QStringList gravados;
  gravaLista(ConfigOficina, QStringLiteral("configoficina"), QStringLiteral("tipoimpressaooficina"), LayoutsOficina(),
             Item->text(), Item->checkState() == Qt::Checked, gravados);
}

// ---- Contract models

QTextEdit* TConfiguracaoGlobal::EditorContrato(int Modelo) const {
  return findChild<QTextEdit*>(QStringLiteral("QrContrato") + QString::number(Modelo));
}

// Loads the four clause texts under the flag mostrandoClausulas_. Filling an editor fires
// textChanged, and without the flag ClausulaAlterada would put the row into edit state just for
// being shown.
void TConfiguracaoGlobal::ContratoShow() {
  PgContrato1->setCurrentIndex(0);
  if (!ConfigVeltrane.Active()) return;
  // The clause editors show their rows' texts (rich text; an older plain text as it is).
  mostrandoClausulas_ = true;
  for (int n = 1; n <= 4; ++n) {
    const QString texto = ConfigVeltrane.FieldByName(QStringLiteral("modelocontrato") + QString::number(n))->AsString();
    // Plain text read as HTML would lose its line breaks, so the kind of text is judged for each
    // clause.
    if (Qt::mightBeRichText(texto)) EditorContrato(n)->setHtml(texto);
    else EditorContrato(n)->setPlainText(texto);
  }
  mostrandoClausulas_ = false;
}

void TConfiguracaoGlobal::NumeroMaquinaClick() {
  // Another number has a settings row of its own: what was typed on this one is
  // saved first, never dropped.
  if (ConfigMaq.Active() && ConfigMaq.State() == dsEdit) {
    mostraErro(ApelidoLogado + QStringLiteral(", salve as alterações desta máquina antes de trocar o número da máquina !!!"),
               BtSalvar);
    return;
  }
  const QString anterior = NumeroMaquina;
  {
    TFrmEscolherMaquina escolha(this);
    // The dialog works on the program's own machine number; the copy taken before it is what tells
    // whether the number changed.
    escolha.Executar(NumeroMaquina);
  }
  if (NumeroMaquina != anterior) {
    // The workstation's option trees are read again from the new number's table.
    for (QTreeWidget* t : {TreeDirLocal, TreeFinanceiroLocal, TreeCaixaLocal, TreeBrisvelLocal, TreeGm}) t->clear();
    ConfigMaq.Close();
    // The workstation's settings are those of its new number from now on.
    ConfiguracaoAlterada = true;
  }
  // The row is opened for the number now in force. Its fields then need their checks and secret
  // hooks again, while those of the other queries are left alone.
  AbreLinhaUnica(&ConfigMaq, localTelaConfiguracao(), TabelaConfigMaquina, ColunasConfigMaq().join(u','));
  ligaLinhaMaquina();
  ligaSegredos(&ConfigMaq);
}

// Puts the stored contract names on the first three tabs, contract n being on tab n - 1. A blank
// name leaves the tab with the title it has.
void TConfiguracaoGlobal::ClienteShow() {
  if (!ConfigVeltrane.Active()) return;
  for (int n = 1; n <= 3; ++n) {
    const QString nome = ConfigVeltrane.FieldByName(QStringLiteral("contrato%1nome").arg(n))->AsString();
    if (!nome.trimmed().isEmpty()) PgContrato1->setTabText(n - 1, TituloPaginaContrato(n, nome));
  }
}

void TConfiguracaoGlobal::ClausulaAlterada(int Modelo) {
  if (mostrandoClausulas_ || !ConfigVeltrane.Active()) return;
  QTextEdit* e = EditorContrato(Modelo);
  if (ConfigVeltrane.State() != dsEdit) ConfigVeltrane.Edit();
  // An editor without text still yields a full HTML skeleton, so emptiness is judged by the plain
  // text and an empty clause is stored as an empty text.
  ConfigVeltrane.FieldByName(QStringLiteral("modelocontrato") + QString::number(Modelo))
      ->SetAsString(e->toPlainText().isEmpty() ? QString() : e->toHtml());
}

// The list opens just below the edit, so its corner is turned into screen coordinates. It is as
// wide as the edit and seven times as high: an edit of 24 pixels gets 168.
void TConfiguracaoGlobal::EdClienteContratoEnter(int Modelo) {
  auto* ed = findChild<QLineEdit*>(QStringLiteral("EdClienteContrato") + QString::number(Modelo));
  const QPoint p = ed->mapToGlobal(QPoint(0, ed->height()));
  MostraComboF3(QStringLiteral("cliente"), QStringLiteral("rede"), QStringLiteral("fantasia"), QString(), ed->width(),
                p.x(), p.y(), ed->height() * 7, ed, false, nullptr, 0,
                findChild<QWidget*>(QStringLiteral("DbNomeContrato") + QString::number(Modelo)));
}

void TConfiguracaoGlobal::FonteContratoClick(int Modelo) {
  QTextEdit* e = EditorContrato(Modelo);
  SetWindowState(wsMinimized);
  QFontDialog dialogo(e->currentFont(), this);
  dialogo.setObjectName(QStringLiteral("FonteContrato"));
  dialogo.setWindowTitle(QStringLiteral("Fonte"));
  const int r = kv::executaModal(&dialogo, [&dialogo] { return dialogo.exec(); });
  SetWindowState(wsMaximized);
  if (r != QDialog::Accepted) return;
  // Size, name and style go to the selection (or to what is typed next).
  QTextCharFormat formato;
  // Only the properties set in the chosen font are put in the format, so the merge leaves the
  // other attributes of the text, such as its colour, as they are.
  formato.setFont(dialogo.selectedFont(), QTextCharFormat::FontPropertiesSpecifiedOnly);
  e->mergeCurrentCharFormat(formato);
}

// Checks the request, opens the data the contract needs and shows the report. The check comes
// before the window is minimised, so a refusal can still put the focus on the control at fault.
void TConfiguracaoGlobal::PreviewContratoClick(int Modelo) {
  const QString n = QString::number(Modelo);
  auto* edCliente = findChild<QLineEdit*>(QStringLiteral("EdClienteContrato") + n);
  const QString cliente = edCliente->text().trimmed();
  const RecusaContrato recusa = ConferePreviewContrato(Modelo, cliente, EditorContrato(Modelo)->toPlainText());
  if (!recusa.Mensagem.isEmpty()) {
    mostraErro(recusa.Mensagem, findChild<QWidget*>(recusa.Controle));
    return;
  }
  SetWindowState(wsMinimized);
  RegistraModelosContrato();
  AtivaModuloFastReport(QStringLiteral("1"));
  // The pool is freed and the screen restored however the preview ends.
  struct Restaura {
    TConfiguracaoGlobal* f;
    // The destructor runs on an early return and on an exception too, so the two closing steps
    // cannot be skipped.
    ~Restaura() {
      AtivaModuloFastReport(QStringLiteral("0"));
      f->SetWindowState(wsMaximized);
    }
  } restaura{this};
  // The report's queries are numbered: 1 is the contract model, 2 the customer, and from 3 on come
  // the queries of the sale.
  AbreConsulta(DbFrp->Zq(1), rede(), SqlModeloContrato(Modelo));
  // The sale's items, instalments, company and customer are the sale's own
  // company's: the last sale may be another company's, which numbers its sales
  // alike. Without a sale the contract is the logged company's.
  const QList<QStringList> venda =
      Modelo == 4 ? kvschema::Linhas(rede(), SqlUltimaVendaContrato(cliente)) : QList<QStringList>();
  AbreConsultaParametros(DbFrp->Zq(2), rede(), SqlClienteContrato(),
                         {{QStringLiteral("cliente"), cliente},
                          {QStringLiteral("empresa"), venda.isEmpty() ? EmpresaLogada : venda.first().value(0)}});
  TZQuery* cli = DbFrp->Zq(2);
  const QString documento =
      DocumentoContrato(cli->IsEmpty() ? QString() : cli->FieldByName(QStringLiteral("cgc"))->AsString());
  if (Modelo == 4) {
    // Only model 4 is about a sale. Without one, the queries are opened all the same, for the
    // logged company and with no sale given. Query i goes to number 3 + i, so the order in which
    // they are returned matters.
    const QList<kv::config::ConsultaContrato> sqls =
        venda.isEmpty() ? SqlsVendaContrato(EmpresaLogada, QString(), cliente)
                        : SqlsVendaContrato(venda.first().value(0), venda.first().value(2), cliente);
    for (int i = 0; i < sqls.size(); ++i)
      AbreConsultaParametros(DbFrp->Zq(3 + i), rede(), sqls[i].Sql, sqls[i].Parametros);
  }
  TZQuery* mod = DbFrp->Zq(1);
  const QString cabecalho =
      mod->IsEmpty() ? QString() : mod->FieldByName(QStringLiteral("contrato1tipocabecalho"))->AsString();
  ExecutaRelatorioFast(SessaoDoPrograma().Apelido(), ArquivoModeloContrato(Modelo, cabecalho), NomeEmpresa,
                       LocalDataContrato(CidadeEmpresa, AgoraServidor().Data), documento, 1, QString(), QString(),
                       edCliente);
}

// The history buttons of the three finance tabs, by the column they set.
QList<QPair<QString, QList<QRadioButton*>>> TConfiguracaoGlobal::botoesHistorico() const {
  return {{QStringLiteral("historicodefaultp"),
           {RbHistoricoPagarPrincipal, RbHistoricoPagarSecundario, RbHistoricoPagarBranco}},
          {QStringLiteral("historicodefaultr"),
           {RbHistoricoReceberPrincipal, RbHistoricoReceberSecundario, RbHistoricoReceberBranco}},
          {QStringLiteral("historicodefaultc"),
           {RbHistoricoComissaoPrincipal, RbHistoricoComissaoSecundario, RbHistoricoComissaoBranco}}};
}

// The history buttons of the finance tabs show the stored choices.
void TConfiguracaoGlobal::mostraHistoricos() {
  if (!ConfigVeltrane.Active()) return;
  for (const auto& [coluna, botoes] : botoesHistorico())
    botoes[EscolhaHistorico(ConfigVeltrane.FieldByName(coluna)->AsString())]->setChecked(true);
}

void TConfiguracaoGlobal::HistoricoClick(const QString& Coluna, int Escolha) {
  if (!ConfigVeltrane.Active()) return;
  if (ConfigVeltrane.State() != dsEdit) ConfigVeltrane.Edit();
  ConfigVeltrane.FieldByName(Coluna)->SetAsString(TextoHistorico(Escolha));
}

// Serves both the showing of the stored model and the choice of another one. Only a model
// different from the stored one changes the row, and only a choice by the user brings its
// defaults.
void TConfiguracaoGlobal::CbBalancaChange(const QString& Modelo, bool AplicaPadrao) {
  const QString modelo = Modelo;
  // Another model chosen takes its own defaults: the stored values may be in
  // none of its lists. Showing the stored model, or picking it again, keeps them.
  const bool outro = ConfigMaq.Active() && ConfigMaq.FieldByName(QStringLiteral("balanca"))->AsString() != modelo;
  if (outro) {
    if (ConfigMaq.State() != dsEdit) ConfigMaq.Edit();
    ConfigMaq.FieldByName(QStringLiteral("balanca"))->SetAsString(modelo);
  }
  const ListasBalanca l = ListasDaBalanca(modelo, Balanca);
  // A model without lists of its own leaves the combos with what they had. The stop bits are
  // handled apart, since a model may give no list for them and may also hide them.
  if (!l.Velocidades.isEmpty()) {
    CbBalancaBaudrate->SetItems(l.Velocidades);
    CbBalancaDatabits->SetItems(l.BitsDados);
    CbBalancaParity->SetItems(l.Paridades);
    if (!l.BitsParada.isEmpty()) CbBalancaStopbits->SetItems(l.BitsParada);
    CbBalancaStopbits->setVisible(l.MostraBitsParada);
    LbBalancaStopbits->setVisible(l.MostraBitsParada);
  }
  CbBalanca->setCurrentIndex(CbBalanca->findText(modelo));
  // The defaults come last: the restore reads the model from the row set above, and its values
  // should find the new lists already in place.
  if (AplicaPadrao && outro) CxCfBtRestauraBalancaClick(nullptr);
}

// Sets the defaults of the model held in the row, not of the one shown in the combo, and leaves
// them waiting for Save. A model that defines no defaults changes nothing.
void TConfiguracaoGlobal::CxCfBtRestauraBalancaClick(QObject*) {
  const PadraoBalanca p = PadraoDaBalanca(
      ConfigMaq.Active() ? ConfigMaq.FieldByName(QStringLiteral("balanca"))->AsString() : QString(), Balanca);
  if (!p.Muda || !ConfigMaq.Active()) return;
  if (ConfigMaq.State() != dsEdit) ConfigMaq.Edit();
  ConfigMaq.FieldByName(QStringLiteral("balancabaudrate"))->SetAsString(p.Velocidade);
  // A model that gives no stop bits leaves the stored ones as they are.
  if (!p.BitsParada.isEmpty()) ConfigMaq.FieldByName(QStringLiteral("balancastopbits"))->SetAsString(p.BitsParada);
  ConfigMaq.FieldByName(QStringLiteral("balancadatabits"))->SetAsString(p.BitsDados);
  ConfigMaq.FieldByName(QStringLiteral("balancaparity"))->SetAsString(p.Paridade);
}

void TConfiguracaoGlobal::CxCfBtTestarLeitorClick(QObject*) {
  if (ConfigMaq.State() == dsEdit) ConfigMaq.Post();
  // The port is created at the first test and used again later, so its signal is connected only
  // once and each reading is taken once. It stays open for the reader until FormClose closes it.
  if (!porta_) {
    porta_ = std::make_unique<QSerialPort>();
    porta_->setBaudRate(9600);
    connect(porta_.get(), &QSerialPort::readyRead, this, kv::protegido([this] { LeitorRecebe(); }));
  }
  // Each test starts with an empty text, so a code read before is not joined to the next one.
  recebido_.clear();
  EdResultadoLeitor->clear();
  QString erro;
  if (!AbrePortaTeste(*porta_, CbLeitorPorta->currentText(), CbLeitorBaudrate->currentText(),
                      DbMaqLeitordatabits->currentText(), DbMaqLeitorstopbits->currentText(), &erro))
    mostraErro(ApelidoLogado + QStringLiteral(", não foi possível abrir a porta [") + CbLeitorPorta->currentText() +
                   QStringLiteral("]: ") + erro + QStringLiteral(" !!!"),
               nullptr);
}

// A code may arrive in pieces, so the text is gathered and shown as a whole: 789 followed by 1000
// appears as one reading. Latin-1 turns each byte into one character, so a piece can end anywhere.
void TConfiguracaoGlobal::LeitorRecebe() {
  recebido_ += QString::fromLatin1(porta_->readAll());
  EdResultadoLeitor->setText(TextoLeitor(recebido_));
}

// Plays the tone from the values held in the row, so a duration just typed is heard before it is
// saved.
void TConfiguracaoGlobal::TestarSomClick(bool Pesavel) {
  // The other duration edit takes the focus, so the typed value is handed over.
  (Pesavel ? DbBeepNaoPesavelDuracao : DbBeepPesavelDuracao)->setFocus();
  if (auto* l = dynamic_cast<TLigacaoControle*>(Pesavel ? DbBeepPesavelDuracao : DbBeepNaoPesavelDuracao))
    l->EntregaTexto();
  const QString f =
      Pesavel ? QStringLiteral("beepprodutopesavelfrequencia") : QStringLiteral("beepprodutonaopesavelfrequencia");
  const QString d =
      Pesavel ? QStringLiteral("beepprodutopesavelduracao") : QStringLiteral("beepprodutonaopesavelduracao");
  if (!ConfigMaq.Active()) return;
  kv::Bipe(ConfigMaq.FieldByName(f)->AsInteger(), ConfigMaq.FieldByName(d)->AsInteger());
}

// ---- Pictures and shortcut buttons

void TConfiguracaoGlobal::BtLogoClick(QObject*) {
  // Written at once: the picker posts the row.
  TFrmKvFoto picker;
  picker.SalvarFotoBanco(this, wsMaximized, &ConfigGeral, Foto, 300, 150, QString(), false);
}

// Acts only while the logo page is showing. The removal is posted at once and does not wait for
// Save.
void TConfiguracaoGlobal::DelClick(QObject*) {
  if (PgConfig->currentWidget() != PgLogomarca || !ConfigGeral.Active()) return;
  if (ConfigGeral.State() != dsEdit) ConfigGeral.Edit();
  ConfigGeral.FieldByName(QStringLiteral("logomarca"))->Clear();
  ConfigGeral.Post();
  // The logo also exists as files in the program folder. Both forms are deleted, or one would go
  // on showing the removed logo.
  ApagaArquivo(CaminhoPrograma(QStringLiteral("\\bmp\\logotipo.bmp")));
  ApagaArquivo(CaminhoPrograma(QStringLiteral("\\bmp\\logotipo.jpg")));
}

// The query is found from the picture's campo property, so a picture added to the form needs only
// that property and a place in the constructor's list.
void TConfiguracaoGlobal::LogoJPGClick(TDBImage* Imagem) {
  // The picture waits in its row for Save.
  TZQuery* q = Dataset(Propriedade(Imagem, "campo").section(u'.', 0, 0));
  if (!q || !q->Active()) return;
  TFrmKvFoto picker;
  picker.PostaConsulta = false;
  picker.SalvarFotoBanco(this, wsMaximized, q, Imagem, 756, 743, QString(), false);
}

// Writes the picture now shown and returns the failure as a text. An empty result means that it
// was written or that there was no picture. The JPEG is made from the bitmap, so it is renewed
// only after the bitmap has been written.
QString TConfiguracaoGlobal::gravaLogoVerso() {
  const QImage figura = DbOficinaLogomarcaoficina->pixmap().toImage();
  if (figura.isNull()) return QString();
  const QString arquivo = CaminhoPrograma(QStringLiteral("\\bmp\\logoverso.bmp"));
  CriaPasta(QFileInfo(arquivo).absolutePath());
  const QString falha = FalhaAoGravarArquivo(arquivo, kv::imagem::ImagemBmp(figura));
  if (falha.isEmpty()) ConverteBmpJpg(arquivo);
  return falha;
}

// The one place that knows this path, so the picture is shown from the very file that ImagemClick
// writes.
QString TConfiguracaoGlobal::ArquivoLogoClinica() {
  return CaminhoPrograma(QStringLiteral("\\imagem\\logodental.bmp"));
}

void TConfiguracaoGlobal::carregaLogoClinica() {
  const QImage figura = QFileInfo::exists(ArquivoLogoClinica()) ? kv::imagem::LeImagem(ArquivoLogoClinica()) : QImage();
  if (figura.isNull()) Imagem->clear();
  else Imagem->setPixmap(QPixmap::fromImage(figura));
}

// This logo lives in a file and not in a column, so the picker gets no query and no bound picture.
// The file is read again afterwards, so the screen shows what is really there.
void TConfiguracaoGlobal::ImagemClick() {
  // Written at once, to the program folder's file.
  CriaPasta(QFileInfo(ArquivoLogoClinica()).absolutePath());
  TFrmKvFoto picker;
  picker.SalvarFotoBanco(this, wsMaximized, nullptr, nullptr, 300, 150, ArquivoLogoClinica(), false);
  carregaLogoClinica();
}

void TConfiguracaoGlobal::PageControl4Change() {
  const QString arquivo = CaminhoPrograma(QStringLiteral("\\logoespecial.jpg"));
  if (QFileInfo::exists(arquivo)) LgEspecial->setPixmap(QPixmap::fromImage(kv::imagem::LeImagem(arquivo)));
}

// A button without a readable file gets an empty icon, which is how a deleted picture disappears
// from the screen.
void TConfiguracaoGlobal::CarregaBotoes() {
  const QList<QToolButton*> botoes = {Botao1, Botao2, Botao3, Botao4, Botao5};
  for (int n = 1; n <= 5; ++n) {
    const QImage figura = kv::imagem::LeImagem(ArquivoBotaoAtalho(n));
    botoes[n - 1]->setIcon(figura.isNull() ? QIcon() : QIcon(QPixmap::fromImage(figura)));
  }
}

// Stores the chosen picture as the button's file. A picture that cannot be read is refused before
// the existing file is touched.
void TConfiguracaoGlobal::EscolheIcone(int Botao) {
  SetWindowState(wsMinimized);
  const QString escolhido = kv::DialogoAbrirArquivo(QStringLiteral("Imagem do botão"), TFrmKvFoto::FiltroFotos(),
                                                    CaminhoPrograma(QStringLiteral("\\bmp")));
  SetWindowState(wsMaximized);
  if (escolhido.isEmpty()) return;
  // A JPEG is converted: the button's file is always a bitmap.
  const QImage figura = kv::imagem::LeImagem(CaminhoSistema(escolhido));
  if (figura.isNull()) {
    mostraErro(kv::foto::AvisoFormato(SessaoDoPrograma().Apelido()), nullptr);
    return;
  }
  QDir().mkpath(QFileInfo(ArquivoBotaoAtalho(Botao)).absolutePath());
  const QString falha = FalhaAoGravarArquivo(ArquivoBotaoAtalho(Botao), kv::imagem::ImagemBmp(figura));
  // The icons are read again even after a failure, so the buttons show what is on the disk when
  // the message appears.
  CarregaBotoes();
  if (!falha.isEmpty()) mostraErro(ApelidoLogado + QStringLiteral(", ") + falha + QStringLiteral(" !!!"), nullptr);
}

// Removes only the picture; the program assigned to the button stays in its column.
void TConfiguracaoGlobal::LimparBotar(int Botao) {
  ApagaArquivo(ArquivoBotaoAtalho(Botao));
  CarregaBotoes();
}

// The chosen program is checked and its full path put in the column of that button, button 2 going
// to execbotao2. It then waits for Save.
void TConfiguracaoGlobal::EscolheExecutavel(int Botao) {
  SetWindowState(wsMinimized);
  const QString escolhido = kv::DialogoAbrirArquivo(QStringLiteral("Informe a pasta onde sstá o Programa"),
                                                    QStringLiteral("Programas|*"), CaminhoPrograma(QString()));
  SetWindowState(wsMaximized);
  if (escolhido.isEmpty() || !ConfigMaq.Active()) return;
  const QString recusa = ConfereProgramaAtalho(escolhido);
  if (!recusa.isEmpty()) {
    mostraErro(recusa, nullptr);
    return;
  }
  if (ConfigMaq.State() != dsEdit) ConfigMaq.Edit();
  ConfigMaq.FieldByName(QStringLiteral("execbotao") + QString::number(Botao))
      ->SetAsString(QFileInfo(escolhido).absoluteFilePath());
}

// Releases the reader's port, passes the logo on, closes the queries and brings the assistant's
// window back. The logo is read from ConfigGeral, so that part has to come before the queries are
// closed.
void TConfiguracaoGlobal::FormClose(QObject*, TCloseAction& Action) {
  if (porta_ && porta_->isOpen()) porta_->close();
  Contador.Close();
  // The company logo of prints and screens is the one this screen shows and saved.
  const QImage logo = ConfigGeral.Active() && !ConfigGeral.IsEmpty()
                          ? QImage::fromData(ConfigGeral.FieldByName(QStringLiteral("logomarca"))->AsBytes())
                          : QImage();
  // Without a readable logo in the row, the program's own picture takes its place, both in the
  // caller's label and on the prints. The label is optional in either case.
  if (!logo.isNull()) {
    Variaveis->LogoEmpresa.Assign(logo);
    if (imagemChamador_) imagemChamador_->setPixmap(QPixmap::fromImage(Variaveis->LogoEmpresa.Picture()));
  } else {
    if (imagemChamador_) imagemChamador_->setPixmap(QPixmap::fromImage(Variaveis->LogoKelvor.Picture()));
    Variaveis->LogoEmpresa.Assign(Variaveis->LogomarcaKelvor);
  }
  for (TZQuery* q : {&ConfigGeral, &ConfigVeltrane, &ConfigGourmet, &ConfigProducao, &ConfigCalimo, &ConfigSardeno,
                     &ConfigOficina, &ConfigMaq, &ConfigSped, &ImpressaoTipo, &ConfigPelimar, &ConfigSindicato,
                     &ConfigPet, &ConfigTablet, &MigraTxt})
    q->Close();
  if (assistente_) assistente_->SetWindowState(wsNormal);
  // The form is only hidden: it is a local object of AbreConfiguracaoGlobal, which destroys it
  // when its block ends.
  Action = caHide;
}

// Opens the screen and waits for it to close; the label, which may be null, receives the logo
// then. The inner block destroys the form before the reload, so the settings are read again only
// when the screen and its queries are gone.
void AbreConfiguracaoGlobal(QLabel* Imagem) {
  GravaLog(QStringLiteral("Configuração"), QStringLiteral("Configuração Global"));
  {
    TConfiguracaoGlobal f;
    f.MontaTela(Imagem);
    f.ShowModal();
  }
  // The constructor lowered this flag, so it is up only if something changed during this visit;
  // otherwise the reload is spared.
  if (ConfiguracaoAlterada) {
    MostraAlerta(QStringLiteral("Fazendo carga de configuração"));
    MontaMemoConfigDireito();
    RecarregaConfiguracao();
    MostraAlerta(QString());
  }
}
