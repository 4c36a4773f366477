/*
 * Runs the customer register window, where customers are listed, filtered, searched and edited
 * together with their contacts and animals, and where labels and e-mail lists are produced. The
 * constructor wires buttons, keys and dataset events; EditarCliente then reads the rights and
 * opens the list, one customer or a new one. The tab page on show sets Ativo, the dataset that
 * including, saving, cancelling and deleting act on. A customer's Post is always aborted and
 * gravaCliente writes the row instead. Moving to another customer first stores the detail row
 * being typed, then Scroll reads the new customer's details.
 */
#include "customers/gui/CadCliente.h"
#include "customers/gui/CadClienteImpressao.h"
#include "customers/gui/KvContrato.h"

#include <utility>

#include "customers/CadClienteCampos.h"
#include "customers/CadClienteTeclas.h"
#include "customers/MalaDirRegras.h"
#include "customers/gui/ConsultaCnpj.h"
#include "customers/gui/EtiquetaTela.h"
#include "customers/gui/GradeRegistro.h"
#include "customers/gui/ListaEmailTela.h"
#include "stock/UntFuncoesEstoque.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTimer>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/FrmVariaveis_Usuario.h"
#include "common/SessaoPrograma.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/UntFuncoesGenericas_Email.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoCampo.h"
#include "platform/KvTeclas.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvControlesDb.h"
#include "platform/gui/KvOciosoTela.h"

namespace {

// Rows carrying this trade name count as provisional: apagaProvisorios deletes them, along with
// those with an empty or null name, when the register opens and when it closes.
constexpr const char* kPlaceholderFantasia = "0";

// The columns typed in upper case without quotes.
const QStringList& colunasMaiusculasCliente() {
  // ligaCampos gives these fields a handler that trims and upper-cases what is typed. A name the
  // query does not bring is skipped, so the list may hold columns that a given database lacks.
  static const QStringList l{"empresa",     "ativo",          "apelido",           "atividade",
                             "dentista",    "profissao",      "empresatrabalho",   "enderecocomercial",
                             "complementocomercial", "cidadecomercial", "matriz"};
  return l;
}
const QStringList& colunasSemSqlCliente() {
  static const QStringList l{"endereco", "bairro", "cidade", "referencia", "cidadecob", "complementocobranca"};
  return l;
}

}  // namespace

namespace {
// The contact's customer deleted at another workstation while it was typed.
void avisaClienteExcluido(const QString& Fantasia) {
  MostraMensagem(ApelidoLogado + QStringLiteral(", o cliente [") + Fantasia +
                     QStringLiteral("] foi excluído em outra estação: nada foi gravado !!!"),
                 QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
}
}  // namespace

// Builds and wires the window but opens neither customers nor contacts in this body; EditarCliente
// does that, and has to be called afterwards.
TCadastroCliente::TCadastroCliente(QWidget* owner) : TForm(owner, QStringLiteral("CadastroCliente")) {
  setupUi(this);
  // The shortcuts in OnKeyDown and OnKeyPress depend on the form receiving keys before the focused
  // control.
  KeyPreview = true;
  // Enter is routed by teclaEnter, which knows the order of pages and fields, so the form's own
  // move to the next field is turned off.
  EnterMudaCampo = false;
  // The assistant's window steps aside while the register is open.
  MostraJanelaDoPrograma(JanelaDoPrograma::Assistente, wsMinimized);
  TZConnection* rede = &KvDb->Rede;
  Cliente.SetConnection(rede);
  Contat.SetConnection(rede);
  DbgCliente->SetDataSource(&DsCliente);
  DbgContato->SetDataSource(&DsContat);
  LigaCamposRegistro(this, &DsCliente);
  // Pages by the trade profile.
  const QString sistema = SistemaEmExecucao();
  // removeTab takes the page off the tab bar but does not delete it, hence the hide. Later code
  // asks Pagina->indexOf(page) >= 0 to learn whether this trade profile has the page.
  auto escondePagina = [this](QWidget* p) {
    Pagina->removeTab(Pagina->indexOf(p));
    p->hide();
  };
  if (sistema != QLatin1String("Durudud")) escondePagina(PgBrisvel);
  if (sistema != QLatin1String("Pet")) {
    escondePagina(PgAnimal);
    escondePagina(PgClinica);
    LbPlanoSaudeFiltro->hide();
    EdPlanoSaude->hide();
  } else {
    Pagina->setTabText(Pagina->indexOf(PgClinica), QStringLiteral("Pet"));
    LbDoutor->setText(QStringLiteral("Veterinário"));
  }
  Pagina->setCurrentIndex(0);
  ligaAnimais();
  ligaFotos();
  DbCodigo->setVisible(TemDireito(QStringLiteral("aeiclientevercodigo")));
  LbCodigo->setVisible(DbCodigo->isVisible());
  TravaVendedorRegistro(EdVendedor, NomeUsuarioLogado);
  // Extra sellers and companies.
  PreencheComboSql(CbVendedorExtra, rede, QStringLiteral("Vendedor"), QStringLiteral("Nome"),
                   QStringLiteral("tipo like ") + EntreAspas(QStringLiteral("%VENDEDOR%")), QString(), false, true);
  // A chooser of a seller to add, not one of the customer's: it starts with none.
  CbVendedorExtra->setCurrentIndex(-1);
  if (Variaveis)
    for (const QString& e : Variaveis->EmpresaVisivel) {
      auto* item = new QListWidgetItem(e, CbEmpresa);
      // Companies start checked, the same state LimpaCampos returns them to.
      item->setCheckState(Qt::Checked);
    }
  // Read once per window, so a limit changed in the configuration reaches new customers only after
  // the register is opened again.
  LimiteInicial = PegaNumeroSql(QStringLiteral("select LimiteInicialCliente from configveltrane limit 0,1"), rede);
  if (!ClienteExtra1.isEmpty()) LbExtra1->setText(ClienteExtra1), LbFt11->setText(ClienteExtra1);
  if (!ClienteExtra2.isEmpty()) LbExtra2->setText(ClienteExtra2), LbFt12->setText(ClienteExtra2);
  if (pais == QLatin1String("ANGOLA")) {
    LbIdentidade->setText(AngolaNif.isEmpty() ? QStringLiteral("NIF") : AngolaNif);
    LbCep->setText(QStringLiteral("C.P."));
    LbCepCob->setText(QStringLiteral("C.P.Cobrança"));
    LbLimiteCredito->setText(QStringLiteral("Limite de Crédito Kz"));
    for (QWidget* w : std::initializer_list<QWidget*>{LbCpf, NumeroCpf, LbCgc, NumeroCgc, LbInscricaoEstadual,
                                                      DbInscricaoEstadual, LbInscricaoMunicipal, DbInscricaoMunicipal})
      w->hide();
  }
  // The position in the list is the price number itself: Scroll selects entry 3 for a stored "3".
  // Entries must not be reordered, nor one inserted in the middle.
  CbPreco->addItems({QStringLiteral("0 - Todos"), QStringLiteral("1 - ") + NomePrecoVenda,
                     QStringLiteral("2 - ") + NomePrecoPromocao, QStringLiteral("3 - ") + NomePrecoRevenda,
                     QStringLiteral("4 - ") + NomePrecoPromocaoRevenda});
  // The label page setup, once the maintenance windows installed it.
  ConfigurarEtiqueta->setEnabled(TemConfiguracaoEtiqueta());
  kv::Eventos(ConfigurarEtiqueta)->OnClick = [](QObject*) { AbreConfiguracaoEtiquetaRegistro(); };
  ligaNuvem();

  // The mobile labels and the SMS button open the SMS window for the customer
  // (the register minimised meanwhile), once the messaging module installed it.
  const auto torpedo = [this](const char* campo) {
    // Does nothing without a current customer. The argument names the column the number is taken
    // from, so the same steps serve both the main mobile and the billing one.
    if (!TemJanelaTorpedo() || !Cliente.Active() || Cliente.IsEmpty()) return;
    const QString id = Cliente.FieldByName(QStringLiteral("id_cliente"))->AsString();
    const TWindowState antes = WindowState();
    SetWindowState(wsMinimized);
    AbreJanelaTorpedo({QStringLiteral("cliente"), QStringLiteral("id_cliente"), id,
                       Cliente.FieldByName(QStringLiteral("fantasia"))->AsString(), QStringLiteral("cliente"), id,
                       QStringLiteral("id_cliente"), QStringLiteral("Revenda"),
                       Cliente.FieldByName(QLatin1String(campo))->AsString(), QStringLiteral("Comunicação com cliente")});
    // The state from before is put back, except that a register that was already minimised comes
    // back as a normal window.
    SetWindowState(antes == wsMinimized ? wsNormal : antes);
  };
  BtTorpedo->setEnabled(TemJanelaTorpedo());
  for (QLabel* l : {LbCelular, LbCelularCobranca}) {
    l->setEnabled(TemJanelaTorpedo());
    l->setCursor(Qt::PointingHandCursor);
  }
  kv::Eventos(BtTorpedo)->OnClick = [torpedo](QObject*) { torpedo("celular"); };
  kv::Eventos(LbCelular)->OnClick = [torpedo](QObject*) { torpedo("celular"); };
  kv::Eventos(LbCelularCobranca)->OnClick = [torpedo](QObject*) { torpedo("celularcob"); };

  // Dataset events.
  Cliente.BeforeInsert = [this](TDataSet*) {
    // A row is let in when Incluir or EditarCliente raised incluindo_, or when the list is empty
    // and the button is enabled. With customers listed, an insert begun by the grid itself ends
    // here without a message.
    if (!incluindo_ && !(Cliente.IsEmpty() && BtIncluir->isEnabled())) Abort();
  };
  Cliente.AfterInsert = [this](TDataSet*) {
    // Old values belong to an edit; a new customer has none, so those of an earlier edit must not
    // remain.
    Antigos = {};
    // Typing starts on PgBrisvel where the profile has that page, otherwise on Complemento.
    Pagina->setCurrentWidget(Pagina->indexOf(PgBrisvel) >= 0 ? PgBrisvel : Complemento);
    PreencheNovoCliente(&Cliente, {EstadoEmpresa, CidadeEmpresa, EmpresaLogada, pais, LimiteInicial, SugiraCodigoCliente},
                        &KvDb->Rede);
    Status0->setText(QStringLiteral("Inclusão"));
  };
  Cliente.BeforeEdit = [this](TDataSet*) {
    // Two gates stand before an edit: the right, then the clerk's confirmation. Any answer but
    // "SIM" aborts, and the row stays in browse state.
    if (!DireitoEditar) {
      MostraMensagem(ApelidoLogado + QStringLiteral(" você não tem direito a alterar este arquivo, operação abortada !!!"),
                     QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
      Abort();
    }
    if (MostraMensagem(ApelidoLogado + QStringLiteral(", deseja realmente alterar este arquivo ?"),
                       QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clYellow, 0, 0) != QLatin1String("SIM"))
      Abort();
  };
  Cliente.AfterEdit = [this](TDataSet*) {
    // Taken on entering the edit, while the fields still hold the values read from the table.
    // GravaCliente later receives them beside the typed row.
    Antigos = {Cliente.FieldByName(QStringLiteral("fantasia"))->AsString(),
               Cliente.FieldByName(QStringLiteral("limitecredito"))->AsString(),
               Cliente.FieldByName(QStringLiteral("vencimento"))->AsString()};
    Status0->setText(QStringLiteral("Alteração"));
  };
  Cliente.AfterCancel = [this](TDataSet*) { Status0->clear(); };
  // The row is written by the screen's own statements, never by the dataset.
  Cliente.BeforePost = [this](TDataSet*) {
    // The save is queued for the event loop, so that it does not run inside the Post being aborted
    // here. gravando_ is raised while gravaCliente leaves the edit state, so that step cannot
    // queue a second save.
    if (!gravando_) QTimer::singleShot(0, this, kv::protegido([this] { Gravar(); }));
    Abort();
  };
  // The contacts are read again for the customer moved to: a contact being
  // typed is stored first (its checks; refused, the move does not happen).
  Cliente.BeforeScroll = [this](TDataSet*) { guardaDetalheDigitado(); };
  Cliente.AfterScroll = [this](TDataSet*) { Scroll(); };
  Cliente.AfterOpen = [this](TDataSet*) { ligaCampos(); };
  Contat.AfterOpen = [this](TDataSet*) {
    for (const char* c : {"recno", "fantasia"})
      if (TField* f = Contat.FindField(QString::fromLatin1(c))) f->SetVisible(false);
    for (const ColunaContatoCliente& c : ColunasContatoCliente())
      if (TField* f = Contat.FindField(c.Campo)) {
        f->SetDisplayLabel(c.Rotulo);
        if (!c.Mascara.isEmpty()) f->SetEditMask(c.Mascara);
        if (c.Centro) f->SetAlignment(taCenter);
      }
    // The columns are built again so that they take up the visibility, labels, masks and alignment
    // just set on the fields.
    DbgContato->Columns().RebuildColumns();
    for (const char* c : {"msg", "contato", "endereco", "bairro"})
      if (TField* f = Contat.FindField(QString::fromLatin1(c)))
        f->OnSetText = [](TField* f, const QString& t) { f->SetAsString(TiraEspacos(MaiusculoSemAspas(t))); };
  };
  // A contact starts from the Incluir button only (the grid's own keys would
  // begin one silently), unless the list is empty and Incluir is allowed.
  Contat.BeforeInsert = [this](TDataSet*) {
    if (!incluindo_ && !(Contat.IsEmpty() && BtIncluir->isEnabled())) Abort();
  };
  // The defaults are set with the new row, before anything is typed in it: a
  // row left untouched is dropped when left, not refused by its checks.
  Contat.OnNewRecord = [this](TDataSet*) {
    Contat.FieldByName(QStringLiteral("fantasia"))->SetAsString(Cliente.FieldByName(QStringLiteral("fantasia"))->AsString());
    Contat.FieldByName(QStringLiteral("msg"))->SetAsString(QStringLiteral("N"));
  };
  Contat.BeforePost = [this](TDataSet*) {
    // A new contact the grid posts on its own (the user leaving its row) is
    // stored as Gravar stores it, in the posting that reads the customer under
    // lock; the row stays in insert until then.
    if (Contat.State() == dsInsert && !EmLancamento(&KvDb->Rede) && Cliente.Active() && !Cliente.IsEmpty()) {
      // EmLancamento is what keeps this from repeating: the queued gravaContato posts the row
      // inside a posting, the condition is then false, and the checks below run.
      QTimer::singleShot(0, this, kv::protegido([this] { gravaContato(); }));
      Abort();
    }
    if (!mostra(ChecaContatoCliente(SessaoDoPrograma(), &Contat))) Abort();
    // Noted before the post because the row has left the insert state by the time AfterPost runs.
    contatoNovo_ = Contat.State() == dsInsert;
  };
  // A new contact stays under the customer renamed at another workstation while
  // it was typed. One saved by Gravar was stored in the posting that read the
  // customer under lock; this covers one the grid posts on its own.
  Contat.AfterPost = [this](TDataSet*) {
    // The flag is read and cleared in one step, so a later edit of an old contact is not taken for
    // a new one.
    if (!std::exchange(contatoNovo_, false) || !Cliente.Active() || Cliente.IsEmpty() || EmLancamento(&KvDb->Rede))
      return;
    bool excluido = false;
    // The customer is identified by recno, which a rename leaves alone, while the contact carries
    // the name it was typed under.
    AcertaFantasiaContatoIncluido(&KvDb->Rede, Cliente.FieldByName(QStringLiteral("recno"))->AsLargeInt(),
                                  Contat.FieldByName(QStringLiteral("recno"))->AsLargeInt(),
                                  Contat.FieldByName(QStringLiteral("fantasia"))->AsString(), &excluido);
    if (!excluido) return;
    avisaClienteExcluido(Cliente.FieldByName(QStringLiteral("fantasia"))->AsString());
    Contat.Refresh();
  };

  const auto clique = [this](QAbstractButton* b, std::function<void()> f) { LigaCliqueRegistro(this, b, std::move(f)); };
  clique(BtIncluir, [this] { Incluir(); });
  clique(BtGravar, [this] { Gravar(); });
  clique(BtCancelar, [this] { Cancelar(); });
  clique(BtExcluir, [this] { Excluir(); });
  clique(BtRefresh, [this] { Atualizar(); });
  clique(BtSaida, [this] { Close(); });
  clique(BtFiltro, [this] {
    PnFiltro->setVisible(true);
    EdNomeCliente->setFocus();
  });
  clique(FiltroSiga, [this] { SigaFiltro(true); });
  clique(SpeedButton1, [this] { LimpaCampos(); });
  clique(CancelaFiltro, [this] { CancelarFiltro(); });
  clique(SaidaFiltrar, [this] {
    PnFiltro->setVisible(false);
    DbgCliente->setFocus();
  });
  clique(BtBusca, [this] {
    PnPesquisar->setVisible(true);
    EdCliente->setFocus();
  });
  clique(SigaPesquisar, [this] { Pesquisar(); });
  clique(BtImprimir, [this] { ImprimirClick(); });
  clique(BtContrato, [this] {
    if (Cliente.Active() && !Cliente.IsEmpty()) AbreContrato(this, Cliente.FieldByName(QStringLiteral("recno"))->AsString());
  });
  clique(SigaImprimir, [this] { SigaImprimirClick(); });
  clique(SaidaImprimir, [this] { SaidaImprimirClick(); });
  CbTipoListagem->addItems(EntradasImpressaoCliente() + FormulariosImpressaoCliente(&KvDb->Rede));
  SigaImprimir->setEnabled(false);
  clique(BtMalaDireta, [this] {
    ProgressoMala->setValue(0);
    PnMalaDireta->setVisible(true);
    GerarMalaDireta->setFocus();
  });
  clique(CkRemetente, [this] { QtdeEtiqueta->setFocus(); });
  clique(GerarMalaDireta, [this] { GeraEtiquetas(); });
  clique(MalaDiretaSaida, [this] {
    PnMalaDireta->setVisible(false);
    DbgCliente->setFocus();
  });
  clique(ListaEmail, [this] { AbreListaEmail(QStringLiteral("Cliente")); });
  clique(BtListaEmail, [this] { AbreListaEmail(QStringLiteral("Contato")); });
  clique(SigaListaEmail, [this] { GeraListaEmail(); });
  clique(SaidaListaEmail, [this] {
    PnListaEmail->setVisible(false);
    DbgCliente->setFocus();
  });
  // Keeps the list name in lower case while it is typed. setText moves the cursor to the end, so
  // its position is saved and put back. It does not emit textEdited either, so the handler does
  // not call itself.
  connect(NomeLista, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (t == t.toLower()) return;
    const int p = NomeLista->cursorPosition();
    NomeLista->setText(t.toLower());
    NomeLista->setCursorPosition(p);
  });
  clique(SaidaPesquisar, [this] {
    PnPesquisar->setVisible(false);
    DbgCliente->SetSelectedIndex(0);
    DbgCliente->setFocus();
  });
  // One search field holds text at a time.
  const QList<QLineEdit*> busca{EdCliente, EdRazaoSocial, BcCpf, BcCnpj};
  // clear() does not emit textEdited, so emptying the other fields starts no chain of handlers.
  // Pesquisar looks at the fields in a fixed order and relies on a single one being filled.
  for (QLineEdit* e : busca)
    connect(e, &QLineEdit::textEdited, this, [busca, e] {
      for (QLineEdit* o : busca)
        if (o != e) o->clear();
    });
  // Connected after the tabs were removed and the first page chosen, so those steps do not run
  // PaginaMudou on a half-built window.
  connect(Pagina, &QTabWidget::currentChanged, this, kv::protegido([this](int) { PaginaMudou(); }));
  DbgContato->installEventFilter(this);

  OnKeyDown = [this](QObject*, int& Key, TShiftState Shift) {
    if (Key == VK_DELETE && (Shift & ssCtrl)) {  // never deletes a grid row
      Key = 0;
      Abort();
    }
    if (Key == VK_F1 && !(Shift & (ssAlt | ssCtrl))) {
      Key = 0;
      ChamaAjuda(QStringLiteral("COMOUSAR"), QString());
      return;
    }
    // F3 is consumed only if ConsultaF3Grade reports that it dealt with it; otherwise the key goes
    // on as usual.
    if (Key == VK_F3 && !(Shift & (ssAlt | ssCtrl)) && ConsultaF3Grade()) {
      Key = 0;
      return;
    }
    if (Key == VK_INSERT && BtIncluir->isEnabled()) {
      Key = 0;
      Incluir();
      return;
    }
    // From here on only Alt combinations count. Letter keys have their upper-case character as key
    // code, so 'S' can be compared with Key directly.
    if (!(Shift & ssAlt)) return;
    const std::pair<int, QAbstractButton*> atalhos[] = {{'S', BtGravar},  {'L', BtCancelar}, {'E', BtExcluir},
                                                       {'R', BtRefresh}, {'P', BtImprimir}, {'N', BtClienteClonar},
                                                       {'B', BtBusca}};
    if (Key == 'F') {
      Key = 0;
      // Alt+F works in two steps: the first press opens the panel, and a press with the panel open
      // applies the filter.
      if (PnFiltro->isVisible())
        SigaFiltro(true);
      else
        BtFiltro->click();
      return;
    }
    for (const auto& [tecla, botao] : atalhos)
      if (Key == tecla) {
        // The key is consumed even when the button is disabled, so a shortcut the user may not use
        // has no other effect in the focused field.
        Key = 0;
        if (botao->isEnabled()) botao->click();
        return;
      }
  };
  OnKeyPress = [this](QObject*, QChar& Key) {
    QWidget* foco = focusWidget();
    // The small panels are asked first. When teclaPainel takes the key it goes no further, so an
    // Esc handled there does not reach the Close below and shut the whole register.
    if ((Key == QChar(27) || Key == u'\r') && foco && teclaPainel(foco, Key)) {
      Key = QChar();
      return;
    }
    if (Key == QChar(27)) {
      Key = QChar();
      Close();
      return;
    }
    // The numeric keypad's point becomes the decimal comma in the number fields: 12 point 5 on the
    // keypad is entered as 12,5. A point from the main keyboard is left as typed.
    if (Key == u'.' && kv::TeclaDoTecladoNumerico() && (foco == DbLimiteCredito || foco == DbMulta || foco == DbJuros || foco == DbSalarioBruto ||
                        foco == DbSalarioLiquido))
      Key = u',';
    // DbHistorico is left out, so Enter there reaches the control and does not move the focus.
    if (Key == u'\r' && foco != DbHistorico) {
      Key = QChar();
      teclaEnter(foco);
    }
  };
  OnClose = [this](QObject*, TCloseAction& Action) {
    // Provisional rows go first, and the contacts are closed before the customers they depend on.
    // caFree makes the window destroy itself, which is needed because AbreCadastroCliente creates
    // it without an owner and keeps no pointer.
    apagaProvisorios();
    MostraJanelaDoPrograma(JanelaDoPrograma::Assistente, wsNormal);
    Contat.Close();
    Cliente.Close();
    CondicaoFiltro.clear();
    Action = caFree;
  };
  ligaTeclado();
  // A right click on a control opens its topic of the operational help.
  setProperty(PropriedadeArquivoAjuda, QStringLiteral("help_kelvor_operacional"));
  kv::ReiniciaOciosoNaTela(this);
}

TCadastroCliente::~TCadastroCliente() = default;

// Runs after each open of Cliente, so the layout and the typing handlers are set on the fields of
// the result just read. Fields are looked up by name and tested for null, which lets a column be
// absent.
void TCadastroCliente::ligaCampos() {
  auto campo = [this](const QString& n) { return Cliente.FindField(n); };
  // The grid shows the customer, not the row's bookkeeping.
  for (const char* c : {"recno", "atualizado", "tiposoftware", "certificadorenovado", "certificadotipo", "id_convenio",
                        "id_vendedor", "vendedorarquivo", "vendedoradicional", "historico", "foto", "assinatura",
                        "historicocomercial", "digital", "md5", "id_lojakelvor", "ativo_lojakelvor"})
    if (TField* f = campo(QString::fromLatin1(c))) f->SetVisible(false);
  // A clinic's workstation registers patients under their holders.
  if (ConfigLocalAtiva(QStringLiteral("paisvidatitular"))) {
    if (TField* f = campo(QStringLiteral("fantasia"))) f->SetDisplayLabel(QStringLiteral("Nome Paciente"));
    if (TField* f = campo(QStringLiteral("nome"))) f->SetDisplayLabel(QStringLiteral("Nome Titular"));
  }
  // The columns a clerk reads first lead, each as wide as it needs.
  TDBGridColumns& colunas = DbgCliente->Columns();
  colunas.Clear();
  QStringList campos;
  // Only fields still visible go into the grid, so the hiding above has to come first.
  for (TField* f : Cliente.FieldList())
    if (f->Visible()) campos << f->FieldName();
  const int letra = DbgCliente->fontMetrics().averageCharWidth();
  for (const QString& c : OrdemColunasCliente(campos)) {
    TField* f = Cliente.FindField(c);
    TColumn* k = colunas.Add();
    k->SetFieldName(c);
    k->Title.Caption = f->DisplayLabel();
    // The width in characters is turned into pixels with the font's average letter, plus 8 of
    // margin: 30 characters of 7 pixels give 218.
    k->SetWidth(LarguraColunaCliente(c, f->DisplayWidth()) * letra + 8);
  }
  for (const QString& c : colunasMaiusculasCliente())
    if (TField* f = campo(c)) f->OnSetText = [](TField* f, const QString& t) { f->SetAsString(TiraEspacos(MaiusculoSemAspas(t))); };
  for (const QString& c : colunasSemSqlCliente())
    if (TField* f = campo(c)) f->OnSetText = [](TField* f, const QString& t) { f->SetAsString(RetiraCaracteresSql(t)); };
  if (TField* f = campo(QStringLiteral("codigo")))
    f->OnSetText = [](TField* f, const QString& t) { f->SetAsString(CodigoClienteDigitado(t)); };
  if (TField* f = campo(QStringLiteral("cgc")))
    f->OnSetText = [this](TField* f, const QString& t) {
      // The lookup refused for want of the internet: the CNPJ stays as it was.
      const QVariant antes = f->Value();
      // A text without a single digit, such as an empty mask, is stored as empty; otherwise the
      // number is kept with its punctuation. The lookup is then offered only when the country is
      // blank or BRASIL.
      f->SetAsString(SoNumeros(t).isEmpty() ? QString() : t);
      if ((pais.isEmpty() || pais == QLatin1String("BRASIL")) &&
          !OfereceConsultaCnpj(buscacnpjcliente, t, &Cliente, QStringLiteral("cliente"), QStringLiteral("cliente"),
                               NumeroCgc, 0))
        f->SetValue(antes);
    };
  // The trade name, the company name and the credit limit need their right.
  for (const char* c : {"fantasia", "nome", "limitecredito"}) {
    TField* f = campo(QString::fromLatin1(c));
    if (!f) continue;
    const bool limite = qstrcmp(c, "limitecredito") == 0;
    f->OnSetText = [this, limite](TField* f, const QString& t) {
      // Without the right, the credit limit is refused in any state, but the two names only while
      // editing, so a clerk can still name a new customer. Returning without setting the field
      // leaves its value as it was.
      if (!DireitoCampos && (limite || Cliente.State() == dsEdit)) {
        MostraMensagem(ApelidoLogado + QStringLiteral(", Você não direito de Alterar este campo !!!"),
                       QStringLiteral("Atenção !!!"), QStringLiteral("OK"), 0, clRed, 0, 0);
        return;
      }
      if (limite) {
        // A limit that cannot be read as a number is told to the clerk and the former value stays;
        // only a valid one reaches the field.
        const NumeroDigitado n = LimiteCreditoDigitado(t);
        if (!n.Valido) {
          MostraMensagem(TextoNumeroRecusado(SessaoDoPrograma().Apelido(), QStringLiteral("Limite de Crédito"), n),
                         QStringLiteral("Atenção !!!"), QStringLiteral("OK"), 0, clRed, 0, 0);
          return;
        }
        f->SetAsFloat(n.Valor);
      } else
        f->SetAsString(TiraEspacos(MaiusculoSemAspas(t)));
    };
  }
  ligaCamposRegras();
}

// Runs before the register reads its customers and again as it closes, so rows left without a real
// trade name do not stay in the table.
void TCadastroCliente::apagaProvisorios() {
  ExecutaSql(QStringLiteral("delete from cliente where Fantasia='' or fantasia is null or fantasia=") +
                 EntreAspas(QString::fromLatin1(kPlaceholderFantasia)),
             &KvDb->Rede);
}

// Shows the notice, if there is one, and returns whether to go on: callers stop on false. The
// contacts' grid is passed while the contacts are active, otherwise the customers' grid.
bool TCadastroCliente::mostra(const AvisoCliente& a) {
  return MostraAvisoRegistro(this, Pagina, Ativo == &Contat ? DbgContato : DbgCliente, a, clRed);
}

// The trade name chooses the way in: blank lists the customers, a known name opens that customer
// alone, and an unknown one begins a new customer with that name. Rights are read here, once per
// opening, and kept in the buttons and the two Direito flags.
void TCadastroCliente::EditarCliente(const QString& Fantasia, const QString& Empresa, const QString& Modo,
                                     const QString& Fone, QWidget* Foco) {
  apagaProvisorios();
  // Besides filling the chooser, these items are what gravaCliente hands to the checks as the
  // accepted payment forms, so they must be loaded before any save.
  PreencheListaSql(CbFormaPagBrisvel, &KvDb->Rede, QStringLiteral("FormaPag"), QStringLiteral("Descricao"),
                   QStringLiteral(" usarvenda<>'N' and ativo<>'N'"), true);
  Antigos = {};
  BtAtividade->setEnabled(TemDireito(QStringLiteral("clienteveratividadetipocli")));
  BtExcluir->setEnabled(TemDireito(QStringLiteral("AeiExcluirCliente")));
  BtIncluir->setEnabled(TemDireito(QStringLiteral("AeiIncluirCliente")));
  BtMalaDireta->setEnabled(TemDireito(QStringLiteral("AeiImprimirCliente")));
  BtImprimir->setEnabled(TemDireito(QStringLiteral("AeiImprimirCliente")));
  CbTipoListagem->setCurrentIndex(0);
  DireitoEditar = TemDireito(QStringLiteral("AeiAlterarCliente"));
  DireitoCampos = TemDireito(QStringLiteral("ClienteAlterarCampos"));
  const QString nome = Fantasia.trimmed();
  if (nome.isEmpty()) {
    // SigaFiltro(false) only builds the condition; MontaIndice reads the rows with it, so the
    // order of the two matters.
    SigaFiltro(false);
    MontaIndice(QStringLiteral("Fantasia"));
  } else {
    TZQuery q(&KvDb->Rede);
    // The name is bound as a parameter, not joined to the text, and the expanded statement is what
    // AbreConsulta receives.
    q.SQL.SetText(QStringLiteral("select * from cliente where fantasia=:f"));
    q.ParamByName(QStringLiteral("f"))->SetAsString(nome);
    AbreConsulta(&Cliente, &KvDb->Rede, q.expandedSQL());
    if (!Cliente.IsEmpty()) {
      SetCaption(QStringLiteral(" Edição de Cliente Específico"));
      // A pet shop opens one customer on the animals.
      if (Pagina->indexOf(PgAnimal) >= 0) Pagina->setCurrentWidget(PgAnimal);
    } else {
      // This flag changes later steps: OnShow does not read the list, and a save reopens just the
      // new customer and then closes the window, except in the Pet profile.
      ModoInclusao = true;
      EdNomeCliente->setText(nome);
      BtFiltro->setEnabled(false);
      MostraFiltroRegistro(BtFiltro, true, QString());
      EdVendedor->setReadOnly(false);
      DireitoEditar = true;
      // The list is empty at this point, so without the flag the insert would depend on the
      // Incluir button being enabled.
      incluindo_ = true;
      Cliente.Append();
      incluindo_ = false;
      // Set after Append because AfterInsert fills in the defaults, and the caller's values have
      // to prevail over them.
      Cliente.FieldByName(QStringLiteral("foneresidencial"))->SetAsString(Fone);
      Cliente.FieldByName(QStringLiteral("tipocli"))->SetAsString(QStringLiteral("BOM"));
      Cliente.FieldByName(QStringLiteral("empresa"))->SetAsString(Empresa);
      Cliente.FieldByName(QStringLiteral("fantasia"))->SetAsString(nome);
      Cliente.FieldByName(QStringLiteral("nome"))->SetAsString(nome);
      Cliente.FieldByName(QStringLiteral("cgc"))->SetAsString(QString());
      // The name the caller searched is the new customer's: its column stays as given.
      if (const int k = IndiceColunaGrade(DbgCliente, QStringLiteral("fantasia")); k >= 0)
        DbgCliente->Columns()[k]->ReadOnly = true;
      SetCaption(QStringLiteral("Inclusão de Clientes"));
    }
  }
  OnShow = [this](QObject*) {
    // A read-only seller field means the list has to be limited to that seller, so it is read
    // again with the filter. Not while a new customer is being entered: reopening the dataset
    // would lose the row in insert.
    if (EdVendedor->isReadOnly() && !ModoInclusao) SigaFiltro(false), MontaIndice(CampoOrdem);
    DbgCliente->setFocus();
  };
  // The window is modal when no control is given and either the mode is "M" or a name was passed.
  // With a control given it opens non-modal and the focus goes to that control, whatever the mode.
  if (!Foco && (Modo == QLatin1String("M") || !nome.isEmpty())) {
    ShowModal();
  } else {
    Show();
    (Foco ? Foco : static_cast<QWidget*>(DbgCliente))->setFocus();
  }
}

// ---------------------------------------------------------------------------
// Listing, filter and search
// ---------------------------------------------------------------------------

void TCadastroCliente::MontaIndice(const QString& Campo) {
  guardaDetalheDigitado();  // the customers, and so their contacts, are read again
  // The table is counted only when no condition limits the list; with a filter, 0 is passed.
  const qint64 total = CondicaoFiltro.isEmpty()
                           ? qint64(PegaNumeroSql(QStringLiteral("select count(recno) from cliente"), &KvDb->Rede))
                           : 0;
  const ListagemCliente l = MontaListagemCliente(CondicaoFiltro, OrdemAdicional, Campo, total);
  AbreConsulta(&Cliente, &KvDb->Rede, l.Sql);
  // When MontaListagemCliente gives no title, one is made from the number of rows just opened.
  SetCaption(l.Titulo.isEmpty() ? TituloListagemCliente(Cliente.RecordCount(), false) : l.Titulo);
  CampoOrdem = Campo;
  formataTitulos();
}

// Copies the panel as it stands, without judging it; MontaCondicaoCliente builds the condition or
// gives the reason for refusing it.
FiltroCliente TCadastroCliente::filtroDoPainel() const {
  FiltroCliente f;
  f.Id = FtRegistro->text();
  f.Fantasia = EdNomeCliente->text();
  f.Razao = EdRazao->text();
  f.TipoCliente = EdTipoCliente->text();
  f.Ativo = FiltroAtivo->text();
  f.Contato = FiltroContato->text();
  f.Cpf = EdCPF->text();
  f.Facebook = FIltroFaceBook->text();
  f.Whatsapp = FiltroWhatsapp->text();
  f.Twitter = FiltroTwitter->text();
  // The field is hidden outside the Pet profile, and a hidden field gives no criterion. In Qt,
  // isVisible() is also false when a parent is hidden.
  f.PlanoSaude = EdPlanoSaude->isVisible() ? EdPlanoSaude->text() : QString();
  f.Zona = EdZona->text();
  f.Codigo = EdCodigo->text();
  f.Extra1 = EdExtra1->text();
  f.Extra2 = EdExtra2->text();
  f.Telefone = FiltroTelefone->text();
  f.Cgc = EdCGC->text();
  f.Bairro = FiltroBairro->text();
  f.Email = FiltroEmail->text();
  f.Vendedor = EdVendedor->text();
  f.Indicador = FiltroIndicador->text();
  f.MidiaIndicacao = FiltroMidiaIndicacao->text();
  f.Atividade = EdAtividade->text();
  f.Cidade = EdCidade->text();
  f.Uf = EdUF->text();
  f.PessoaFisica = PessoaFisica->isChecked();
  f.PessoaJuridica = PessoaJuridica->isChecked();
  // As shown: text() drops the mask's blanks, and "5 /03/2026" became the 5th.
  f.DataInicio = TextoDoCampo(DataInicio);
  f.DataFim = TextoDoCampo(DataFim);
  f.AniversarioInicio = TextoDoCampo(InicioFiltro);
  f.AniversarioFim = TextoDoCampo(FimFiltro);
  for (int i = 0; i < CbEmpresa->count(); ++i)
    if (CbEmpresa->item(i)->checkState() == Qt::Checked) f.EmpresasMarcadas << CbEmpresa->item(i)->text();
  // True when the user sees, say, 2 of the group's 5 companies. Only the sizes of the two lists
  // are compared.
  f.MenosEmpresasQueGrupo = Variaveis && Variaveis->EmpresaVisivel.size() != Variaveis->EmpresaGrupo.size();
  f.RotuloExtra1 = LbFt11->text();
  f.RotuloExtra2 = LbFt12->text();
  return f;
}

// Turns the panel into CondicaoFiltro. Only a call made by the user reads the list again; with
// false, the caller has to run MontaIndice afterwards.
void TCadastroCliente::SigaFiltro(bool PeloUsuario) {
  // Both kinds of person checked restrict nothing, so they are cleared before the panel is read.
  if (PessoaFisica->isChecked() && PessoaJuridica->isChecked()) {
    PessoaFisica->setChecked(false);
    PessoaJuridica->setChecked(false);
  }
  const CondicaoCliente c = MontaCondicaoCliente(filtroDoPainel());
  if (!c.Recusa.isEmpty()) {
    // The panel stays open with what was typed and the list as it was.
    MostraMensagem(ApelidoLogado + c.Recusa, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return;
  }
  CondicaoFiltro = c.Condicao;
  DescricaoFiltro = c.Descricao;
  MostraFiltroRegistro(BtFiltro, !CondicaoFiltro.isEmpty(), QStringLiteral("Filtrar clientes"));
  if (PeloUsuario) {
    // The list follows the column the grid is ordered by. An index outside the columns is ignored
    // and the previous CampoOrdem stays in use.
    if (const TColumn* c = ColunaOrdem >= 0 && ColunaOrdem < DbgCliente->Columns().Count()
                               ? DbgCliente->Columns()[ColunaOrdem]
                               : nullptr)
      CampoOrdem = c->FieldName();
    MontaIndice(CampoOrdem);
  }
  PnFiltro->setVisible(false);
  DbgCliente->setFocus();
}

void TCadastroCliente::LimpaCampos() {
  for (int i = 0; i < CbEmpresa->count(); ++i) CbEmpresa->item(i)->setCheckState(Qt::Checked);
  // A read-only seller is left in place, so clearing the panel does not lift the limit to that
  // seller.
  for (QLineEdit* e : PnFiltro->findChildren<QLineEdit*>())
    if (!(e == EdVendedor && e->isReadOnly())) e->clear();
  PessoaFisica->setChecked(false);
  PessoaJuridica->setChecked(false);
}

void TCadastroCliente::CancelarFiltro() {
  LimpaCampos();
  CondicaoFiltro.clear();
  OrdemAdicional.clear();
  // Builds the condition again from the cleared panel, so that the checked companies and a locked
  // seller still apply. It also lights the filter button when a condition remains, which is why
  // the button is set after it.
  SigaFiltro(false);
  // The companies' clause stays, but the clerk's criteria are gone: shown off.
  MostraFiltroRegistro(BtFiltro, false, QStringLiteral("Filtrar clientes"));
  MontaIndice(CampoOrdem);
}

// Names are searched in the list as opened, while a CPF or CNPJ is first looked up in the database
// and the trade name found is then located in the list.
void TCadastroCliente::Pesquisar() {
  bool achou = false;
  auto localiza = [this](const char* campo, const QString& valor) {
    // The beginning of the value is enough and case does not count: "mar" stops at MARIA.
    return Cliente.Locate(QString::fromLatin1(campo), valor, {loPartialKey, loCaseInsensitive});
  };
  if (!EdCliente->text().isEmpty()) {
    achou = localiza("Fantasia", EdCliente->text());
  } else if (!EdRazaoSocial->text().isEmpty()) {
    achou = localiza("Nome", EdRazaoSocial->text());
  } else {
    const std::pair<QLineEdit*, const char*> documentos[] = {{BcCpf, "cpf"}, {BcCnpj, "cgc"}};
    for (const auto& [edit, coluna] : documentos) {
      // The document fields may hold mask punctuation, so one without digits counts as empty.
      if (SoNumeros(edit->text()).isEmpty()) continue;
      const QString fantasia = FantasiaPorDocumento(QString::fromLatin1(coluna), edit->text(), &KvDb->Rede);
      if (!fantasia.isEmpty()) {
        achou = true;
        localiza("Fantasia", fantasia);
      }
    }
  }
  // Siga with nothing typed closes the panel without a notice; the message is for a search that
  // was made and failed.
  const bool vazio = EdCliente->text().isEmpty() && EdRazaoSocial->text().isEmpty() &&
                     SoNumeros(BcCpf->text()).isEmpty() && SoNumeros(BcCnpj->text()).isEmpty();
  if (!achou && !vazio)
    MostraMensagem(ApelidoLogado + QStringLiteral(", não foi localizado nada parecido com o que você solicitou na Busca !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
  PnPesquisar->setVisible(false);
  DbgCliente->setFocus();
}

// ---------------------------------------------------------------------------
// Record
// ---------------------------------------------------------------------------

void TCadastroCliente::Incluir() {
  if (!BtIncluir->isEnabled()) return;
  // The insert guards let a row in only while this flag says it comes from here.
  const auto inclui = [this](TDataSet& d) {
    // The flag is lowered on both ways out. Left raised after an exception, it would let the grid
    // begin rows on its own.
    incluindo_ = true;
    try {
      d.Append();
    } catch (...) {
      incluindo_ = false;
      throw;
    }
    incluindo_ = false;
  };
  if (Ativo == &Contat) {
    // A contact takes its trade name from the current customer, so that customer must exist and
    // not be in the middle of an insert or edit.
    if (Cliente.IsEmpty() || Cliente.State() != dsBrowse) return;
    DbgContato->SetSelectedIndex(0);
    DbgContato->setFocus();
    inclui(Contat);
    return;
  }
  if (Ativo == &PetAnimal) {
    if (Cliente.IsEmpty() || Cliente.State() != dsBrowse) return;
    DbgPetAnimal->SetSelectedIndex(0);
    DbgPetAnimal->setFocus();
    PetAnimal.Append();
    return;
  }
  DbgCliente->SetSelectedIndex(0);
  DbgCliente->setFocus();
  inclui(Cliente);
}

// Saves whatever the current page works on. False means that nothing was being typed or that the
// save was refused.
bool TCadastroCliente::Gravar() {
  if (Ativo == &Contat) return gravaContato();
  if (Ativo == &PetAnimal) return gravaAnimal();
  return gravaCliente();
}

// Called before anything that reads the contacts or animals again. It returns normally when
// nothing is pending or the row was stored; otherwise Abort stops the move, the listing or the
// refresh that asked for it.
void TCadastroCliente::guardaDetalheDigitado() {
  // The tests run from left to right. An untouched new row is dropped before any save is tried. A
  // contact refused by its checks is still in insert or edit at the last test, so the move is
  // aborted and the text remains.
  if (Pagina->currentWidget() == PgContato && Contat.Active() &&
      (Contat.State() == dsInsert || Contat.State() == dsEdit) && !DescartaLinhaNovaIntocada(&Contat) &&
      !gravaContato() &&
      // A contact dropped because its customer is gone leaves nothing to keep: the move goes on.
      (Contat.State() == dsInsert || Contat.State() == dsEdit))
    Abort();
  if (Pagina->currentWidget() == PgAnimal && PetAnimal.Active() &&
      (PetAnimal.State() == dsInsert || PetAnimal.State() == dsEdit) && !DescartaLinhaNovaIntocada(&PetAnimal) &&
      !gravaAnimal())
    Abort();
}

// An edited contact takes the ordinary Post; a new one goes through GravaContatoIncluido with the
// customer's recno, so that it can be stored under the customer's current name.
bool TCadastroCliente::gravaContato() {
  if (Contat.State() != dsInsert && Contat.State() != dsEdit) return false;
  // Brings the text still in the grid's editor into the row; without it the checks would judge the
  // old value.
  Contat.UpdateRecord();
  if (Contat.State() == dsEdit || !Cliente.Active() || Cliente.IsEmpty()) {
    Contat.Post();  // the checks run before; the platform writes the row
    return true;
  }
  // The checks are told before the posting (its own run of them then passes
  // without a word), so no notice waits for the user while the customer's row
  // is held.
  if (!mostra(ChecaContatoCliente(SessaoDoPrograma(), &Contat))) return false;
  if (GravaContatoIncluido(&KvDb->Rede, Cliente.FieldByName(QStringLiteral("recno"))->AsLargeInt(), &Contat))
    return true;
  avisaClienteExcluido(Cliente.FieldByName(QStringLiteral("fantasia"))->AsString());
  // With the customer gone the contact cannot be kept: the row is dropped and the list read again.
  // The browse state this leaves is how guardaDetalheDigitado tells this case from a refused
  // check.
  Contat.Cancel();
  Contat.Refresh();
  return false;
}

// The steps are checks, writing, leaving the edit state and reading the list again. A refusal at
// any check returns before something is written, with the row still in insert or edit as typed.
bool TCadastroCliente::gravaCliente() {
  if (Cliente.State() != dsInsert && Cliente.State() != dsEdit) return false;
  Cliente.UpdateRecord();  // what the edits hold reaches the row
  const bool inserindo = Cliente.State() == dsInsert;
  // The rules receive the question box as a function, so they can ask the clerk and go on with the
  // answer without knowing this window.
  const auto pergunta = [](const AvisoCliente& a) {
    return MostraMensagem(a.Texto, a.Titulo, a.Tipo, 0, clYellow, 0, 0);
  };
  // A blank country is taken as BRASIL, here and in the calls below.
  if (!mostra(ChecaCpfCliente(SessaoDoPrograma(), &Cliente, pais.isEmpty() ? QStringLiteral("BRASIL") : pais, pergunta, &KvDb->Rede)))
    return false;
  if (!mostra(ChecaCnpjCliente(SessaoDoPrograma(), &Cliente, pais.isEmpty() ? QStringLiteral("BRASIL") : pais, pergunta, &KvDb->Rede)))
    return false;
  if (!mostra(ChecaVencimentoCliente(SessaoDoPrograma(), Cliente.FieldByName(QStringLiteral("vencimento"))->AsString()))) return false;
  ContextoGravacaoCliente x;
  x.Inserindo = inserindo;
  x.PaginaBrisvel = Pagina->indexOf(PgBrisvel) >= 0;
  for (int i = 0; i < CbFormaPagBrisvel->count(); ++i) x.FormasPagamentoVenda << CbFormaPagBrisvel->itemText(i);
  x.PaisConfigurado = pais.isEmpty() ? QStringLiteral("BRASIL") : pais;
  x.EmpresasVisiveis = Variaveis ? Variaveis->EmpresaVisivel : QStringList{};
  x.FormaPagamentoValida = [](const QString& Forma, const QString& Empresa) {
    return TestaFormaPagamento(Forma, Empresa);
  };
  if (!mostra(ChecaClienteAntesGravar(SessaoDoPrograma(), &Cliente, x, pergunta, &KvDb->Rede))) return false;
  const ResultadoGravacaoCliente r =
      GravaCliente(SessaoDoPrograma(), &Cliente, Antigos, inserindo, [](const QString& t) { MostraAlerta(t); });
  if (!r.Gravado) {
    // The row stays as typed, in insert or edit, so nothing is lost.
    MostraMensagem(ApelidoLogado + QStringLiteral(", o cliente não foi gravado: ") + r.Erro,
                   QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    return false;
  }
  // The row has already been written by GravaCliente, so the dataset's copy is discarded with
  // Cancel, not posted. The list is read again below to show what was stored.
  gravando_ = true;
  Cliente.Cancel();
  gravando_ = false;
  Antigos = {};
  if (ModoInclusao) {
    TZQuery q(&KvDb->Rede);
    q.SQL.SetText(QStringLiteral("select * from cliente where recno=:r"));
    q.ParamByName(QStringLiteral("r"))->SetAsLargeInt(r.Recno);
    AbreConsulta(&Cliente, &KvDb->Rede, q.expandedSQL());
  } else {
    // Reopening loses the position, so the saved row is found again by recno, which holds even if
    // its name changed. A row that no longer meets the filter is not in the list to be found.
    MontaIndice(CampoOrdem);
    Cliente.Locate(QStringLiteral("recno"), r.Recno);
  }
  // Written after the list is read again, because Scroll clears this text in browse state.
  Status0->setText(QStringLiteral("Gravado"));
  DbgCliente->setFocus();
  if (ModoInclusao && (SistemaEmExecucao() != QLatin1String("Pet"))) Close();
  return true;
}

void TCadastroCliente::Cancelar() {
  Antigos = {};
  if (Ativo->State() == dsInsert || Ativo->State() == dsEdit) Ativo->Cancel();
}

// Deletes from the dataset of the current page. A contact is always confirmed; a customer is
// confirmed only when confirmaexclusao is set, and not before it is known to have no contacts.
void TCadastroCliente::Excluir() {
  if (!BtExcluir->isEnabled()) return;
  if (Ativo == &PetAnimal) return excluiAnimal();
  if (Ativo == &Contat) {
    if (Contat.IsEmpty()) return;
    if (MostraMensagem(ApelidoLogado + QStringLiteral(", deseja excluir este contato (") +
                           Contat.FieldByName(QStringLiteral("contato"))->AsString() + QStringLiteral(") ?"),
                       QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clYellow, 0, 0) == QLatin1String("SIM"))
      Contat.Delete();
    return;
  }
  auto aviso = [this](const QString& t) {
    MostraMensagem(t, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    DbgCliente->setFocus();
  };
  if (Cliente.IsEmpty()) return aviso(ApelidoLogado + QStringLiteral(", não existe nada a excluir, arquivo vazio !!!"));
  const QString fantasia = Cliente.FieldByName(QStringLiteral("fantasia"))->AsString();
  const qint64 recno = Cliente.FieldByName(QStringLiteral("recno"))->AsLargeInt();
  // Contacts are tied to the customer by trade name; one row is enough to know that some exist.
  if (!PegaValorSql(QStringLiteral("select recno from contat where fantasia=") + EntreAspas(fantasia) +
                        QStringLiteral(" limit 0,1"),
                    &KvDb->Rede)
           .isEmpty())
    return aviso(ApelidoLogado + QStringLiteral(", exclua primeiro o arquivo de contatos !!!"));
  if (confirmaexclusao &&
      MostraMensagem(ApelidoLogado + QStringLiteral(", deseja excluir este registro ?"), QStringLiteral("Responda-me"),
                     QStringLiteral("?"), 0, clYellow, 0, 0) != QLatin1String("SIM"))
    return;
  // The reasons are checked in the deleting posting, on the row as stored now.
  const ExclusaoRegistro r = ExcluiCliente(SessaoDoPrograma(), recno, &KvDb->Rede);
  // Two outcomes are told apart: Recusa carries a rule's reason and is shown as it is, while Erro
  // belongs to a delete that was tried and failed.
  if (!r.Recusa.isEmpty()) return aviso(r.Recusa);
  // A refused delete shows the server's reason: the list and the old values stay.
  if (!r.Excluido)
    return aviso(ApelidoLogado + QStringLiteral(", o cliente não foi excluído: ") + r.Erro);
  Antigos = {};
  MontaIndice(CampoOrdem);
  DbgCliente->setFocus();
}

void TCadastroCliente::Atualizar() {
  // While a customer is being typed a refresh would lose the text, so it is ignored.
  if (Cliente.State() != dsBrowse) return;
  guardaDetalheDigitado();
  // Zero stands for an empty list, where there is no position to return to.
  const qint64 recno = Cliente.IsEmpty() ? 0 : Cliente.FieldByName(QStringLiteral("recno"))->AsLargeInt();
  Cliente.Refresh();
  if (recno) Cliente.Locate(QStringLiteral("recno"), recno);
  if (Pagina->currentWidget() == PgContato || Pagina->currentWidget() == PgAnimal) Scroll();
}

// Brings the window in line with the current customer. It runs after each move, page change or
// refresh, and reads the contacts, animals or commercial terms only for the page on show, so
// browsing on other pages does not query them.
void TCadastroCliente::Scroll() {
  if (!Cliente.Active()) return;
  const bool inativo = !Cliente.IsEmpty() && Cliente.FieldByName(QStringLiteral("ativo"))->AsString() == u"N";
  Status3->setText(inativo ? QStringLiteral("Cliente inativado não poderá ser usado") : QString());
  // The mobile labels show the number they would send the SMS to.
  const auto celular = [this](const char* c) {
    TField* f = Cliente.IsEmpty() ? nullptr : Cliente.FindField(QLatin1String(c));
    return f ? f->AsString() : QString();
  };
  LbCelular->setToolTip(celular("celular"));
  LbCelularBrisvel->setToolTip(celular("celular"));
  LbCelularCobranca->setToolTip(celular("celularcob"));
  // Only in browse: during an insert or edit the text "Inclusão" or "Alteração" has to remain.
  if (Cliente.State() == dsBrowse) Status0->clear();
  if (Pagina->currentWidget() == PgContato) {
    TZQuery q(&KvDb->Rede);
    // The contacts hang on the trade name, not on recno, which is why a rename at another
    // workstation matters to a contact being typed.
    q.SQL.SetText(QStringLiteral("select * from contat where Fantasia=:f order by contato"));
    q.ParamByName(QStringLiteral("f"))->SetAsString(
        Cliente.IsEmpty() ? QString() : Cliente.FieldByName(QStringLiteral("fantasia"))->AsString());
    AbreConsulta(&Contat, &KvDb->Rede, q.expandedSQL());
    Pagina->setTabText(Pagina->indexOf(PgContato), QStringLiteral("Contatos"));
  }
  if (Cliente.State() == dsBrowse) mostraFotos();
  if (Pagina->currentWidget() == PgAnimal && Cliente.State() == dsBrowse) abreAnimais();
  if (Pagina->currentWidget() == PgCondicaoComercial && !Cliente.IsEmpty()) {
    const int preco = Cliente.FieldByName(QStringLiteral("preco"))->AsString().toInt();
    CbPreco->setCurrentIndex(preco >= 0 && preco < CbPreco->count() ? preco : 0);
    EdTabelaPreco->setText(
        DescricaoTabelaPrecoCliente(Cliente.FieldByName(QStringLiteral("tabelapreco"))->AsString(), &KvDb->Rede));
    if (TField* f = Cliente.FindField(QStringLiteral("id_convenio")))
      EdConvenio->setText(DescricaoConvenioCliente(f->AsString(), &KvDb->Rede));
  }
}

// Runs when the tab has already changed, but Ativo still points to the dataset of the page left,
// and that is how the page to go back to is found.
void TCadastroCliente::PaginaMudou() {
  // The contacts and animals are read again on coming back to their page: the
  // row being typed there is stored first (its checks, told over its page);
  // refused, the page stays with the row.
  QWidget* deixada = Ativo == &Contat ? PgContato : Ativo == &PetAnimal ? PgAnimal : nullptr;
  if (deixada && Pagina->currentWidget() != deixada) {
    QWidget* nova = Pagina->currentWidget();
    // Signals are held back until the end of this block; otherwise both page switches below would
    // call this method again.
    const QSignalBlocker b(Pagina);
    // guardaDetalheDigitado looks at the page on show, so the page left has to be current again
    // for its row to be stored.
    Pagina->setCurrentWidget(deixada);
    try {
      guardaDetalheDigitado();
    } catch (const EAbort&) {
      // The old page stays on show with its row, and Ativo is not changed, so the buttons keep
      // acting on that row. Exceptions other than EAbort go on to the caller.
      return;
    }
    Pagina->setCurrentWidget(nova);
  }
  if (Pagina->currentWidget() == PgContato) {
    Ativo = &Contat;
  } else if (Pagina->currentWidget() == PgAnimal) {
    Ativo = &PetAnimal;
  } else {
    Ativo = &Cliente;
  }
  // Called after Ativo is set, so the new page gets its rows and the buttons already act on them.
  Scroll();
}

// Defines the path of the Enter key. In a grid it advances column by column; certain fields lead
// to another page, save, or return to the customer grid; the others simply pass to the next
// control.
void TCadastroCliente::teclaEnter(QWidget* Foco) {
  if (Foco == DbgContato) {
    const int ultima = DbgContato->Columns().Count() - 1;
    if (DbgContato->SelectedIndex() < ultima) {
      DbgContato->SetSelectedIndex(DbgContato->SelectedIndex() + 1);
    } else {
      // For a new contact, BeforePost turns this into a queued gravaContato; an edited one is
      // posted at once.
      if (Contat.State() == dsInsert || Contat.State() == dsEdit) Contat.Post();
      DbgContato->SetSelectedIndex(0);
    }
    return;
  }
  if (Foco == DbgPetAnimal) {
    const int ultima = DbgPetAnimal->QuantasColunasVisiveis() - 1;
    if (DbgPetAnimal->SelectedIndex() < ultima) {
      DbgPetAnimal->SetSelectedIndex(DbgPetAnimal->SelectedIndex() + 1);
    } else if (PetAnimal.State() == dsInsert) {
      DbChip->setFocus();  // a new animal goes on with its chip
    } else {
      if (PetAnimal.State() == dsEdit) gravaAnimal();
      DbgPetAnimal->SetSelectedIndex(0);
    }
    return;
  }
  if (Foco == DbgCliente) {
    const int ultima = DbgCliente->Columns().Count() - 1;
    if (DbgCliente->SelectedIndex() < ultima) {
      // Past the last column the clerk goes on to the first data page of the profile, the same
      // choice made when a new customer begins.
      DbgCliente->SetSelectedIndex(DbgCliente->SelectedIndex() + 1);
    } else if (Pagina->indexOf(PgBrisvel) >= 0) {
      Pagina->setCurrentWidget(PgBrisvel);
      TipoClienteGourmet->setFocus();
    } else {
      Pagina->setCurrentWidget(Complemento);
      DbTipoCli->setFocus();
    }
    return;
  }
  if (Foco == DbEmailPrincipal || Foco == DbCobrancaCelular) {
    DbgCliente->SetSelectedIndex(0);
    DbgCliente->setFocus();
    return;
  }
  if (Foco == DbZona) {
    Pagina->setCurrentWidget(Endereco);
    DbCep->setFocus();
    return;
  }
  if (Foco == CbTabelaPreco) {
    Pagina->setCurrentWidget(PgAnalise);
    DbSalarioBruto->setFocus();
    return;
  }
  if (Foco == CbVendedorExtra && !CbVendedorExtra->currentText().isEmpty()) {
    // Edit passes through BeforeEdit, so a clerk without the right, or who declines the question,
    // adds no seller.
    if (Cliente.State() == dsBrowse) Cliente.Edit();
    TField* f = Cliente.FieldByName(QStringLiteral("VENDEDORADICIONAL"));
    // The field holds one seller per line, each closed by a line break: "ANA\n" becomes
    // "ANA\nBETO\n".
    f->SetAsString(f->AsString() + CbVendedorExtra->currentText() + u'\n');
    return;
  }
  if (Foco == DbBrisvelDesde) {
    // The typing of a customer ends at this field, so Enter saves what is pending and returns to
    // the first column of the grid.
    if (Cliente.State() == dsInsert || Cliente.State() == dsEdit) Gravar();
    DbgCliente->SetSelectedIndex(0);
    DbgCliente->setFocus();
    return;
  }
  if (Foco == CepComercial) {
    Pagina->setCurrentWidget(Complemento);
    if (Cliente.State() == dsInsert || Cliente.State() == dsEdit) Gravar();
    DbgCliente->SetSelectedIndex(0);
    DbgCliente->setFocus();
    return;
  }
  focusNextChild();
}

// ---------------------------------------------------------------------------
// Mailing labels and e-mail list
// ---------------------------------------------------------------------------

void TCadastroCliente::GeraEtiquetas() {
  int quantidade = 0;
  ConfigEtiqueta cfg;
  if (!LeConfigEtiquetaTela(cfg)) return;
  const bool cobranca = CkCobranca->isChecked(), contato = CkUsarContato->isChecked();
  QList<QStringList> linhas;
  // Two kinds of sheet: the current customer's label repeated as many times as asked, or one label
  // for each customer in the list. ChecaRemetente also fills in quantidade, so it must run before
  // the progress bar and the lines use it.
  if (CkRemetente->isChecked()) {
    const RecusaEtiqueta r = ChecaRemetente(QtdeEtiqueta->text(), Cliente.RecordCount(), quantidade);
    if (!r.Texto.isEmpty()) {
      MostraMensagem(ApelidoLogado + r.Texto, r.Titulo, QStringLiteral("OK"), 0, clRed, 0, 0);
      QtdeEtiqueta->setFocus();
      return;
    }
    // The maximum is kept at 1 or more because a Qt progress bar with minimum and maximum both 0
    // shows a busy state instead of progress.
    ProgressoMala->setMaximum(std::max(1, quantidade));
    linhas = LinhasRemetente(EtiquetaCliente(&Cliente, cobranca, contato), quantidade, cfg.Colunas);
    ProgressoMala->setValue(quantidade);
  } else {
    QStringList textos;
    ProgressoMala->setMaximum(std::max(1, Cliente.RecordCount()));
    // The grid does not follow the walk through all the customers; the controls are enabled again
    // once the texts are gathered.
    Cliente.DisableControls();
    for (Cliente.First(); !Cliente.Eof(); Cliente.Next()) {
      textos << EtiquetaCliente(&Cliente, cobranca, contato);
      ProgressoMala->setValue(static_cast<int>(textos.size()));
    }
    Cliente.EnableControls();
    linhas = LinhasDeEtiquetas(textos, cfg.Colunas);
  }
  PnMalaDireta->setVisible(false);
  ImprimeEtiquetasTela(this, linhas, cfg);
  // The walk over the list ends past the last row, so the cursor is put back at the start.
  Cliente.First();
  DbgCliente->setFocus();
}

void TCadastroCliente::AbreListaEmail(const QString& Modo) {
  if (Modo == QLatin1String("Contato") && (!Contat.Active() || Contat.IsEmpty())) {
    MostraMensagem(ApelidoLogado + QStringLiteral(", não existem contatos para gerar arquivo para email !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return;
  }
  // Only opens the panel. The choice between customers and contacts is kept here because
  // GeraListaEmail runs later, from another button.
  ModoListaEmail = Modo;
  ProgressoTxt->setValue(0);
  PnListaEmail->setVisible(true);
  NomeLista->setFocus();
}

void TCadastroCliente::GeraListaEmail() {
  const bool contatos = ModoListaEmail == QLatin1String("Contato");
  // The entries are supplied through a function, which GravaListaEmailTela can call when it needs
  // them. On false the panel stays open with what was typed.
  if (!GravaListaEmailTela(
          [this, contatos] {
            return contatos ? EntradasEmailContatos(&Contat) : EntradasEmailClientes(&Cliente, &KvDb->Rede);
          },
          CkPularlinha->isChecked(), NomeLista, QStringLiteral(", você deve colocar um nome da Lista que será Gerada !!!")))
    return;
  ProgressoTxt->setValue(0);
  PnListaEmail->setVisible(false);
  DbgCliente->setFocus();
}

// Keeps a single register on screen. A window that is hidden or already released does not count as
// open, and in that case a new one is created, which frees itself on closing.
void AbreCadastroCliente(const QString& Fantasia, const QString& Empresa, const QString& Modo, const QString& Fone,
                         QWidget* Foco) {
  for (TForm* f : Screen->ListaForms())
    if (auto* c = qobject_cast<TCadastroCliente*>(f); c && !c->Liberado() && c->isVisible()) {
      // The open register is brought up maximised rather than opened twice.
      c->SetWindowState(wsMaximized);
      c->BringToFront();
      return;
    }
  (new TCadastroCliente())->EditarCliente(Fantasia, Empresa, Modo, Fone, Foco);
}
