/*
 * Drives the supplier register window: one list of suppliers, plus the contacts and ratings of the
 * supplier the cursor is on. The constructor hangs all rules on dataset, field, button and key
 * events; EditarFornecedor then sets the rights and opens the list. Buttons and keys act on the
 * dataset in Ativo, which follows the grid or page last entered. A supplier is never posted by its
 * dataset: BeforePost aborts, gravaFornecedor writes through the rules' statements and the list is
 * read again. Since a new reading drops a contact or rating being typed, guardaDetalheDigitado
 * comes before whatever moves or reloads the suppliers.
 */
#include "customers/gui/CadFornecedor.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/FrmVariaveis_Usuario.h"
#include "common/SessaoPrograma.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "customers/CadClienteCampos.h"
#include "customers/MalaDir.h"
#include "common/gui/F3Sql.h"
#include "customers/gui/ConsultaCnpj.h"
#include "customers/gui/EtiquetaTela.h"
#include "customers/gui/GradeRegistro.h"
#include "customers/gui/ListaEmailTela.h"
#include "db/CriadorTabelas.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoCampo.h"
#include "platform/KvTeclas.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvControlesDb.h"
#include "reports/DbFastReport.h"
#include "reports/ImpGenerico03.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"
#include "common/UntFuncoesImpressao.h"

namespace {
// An unset country counts as Brazil, so the comparison with "BRASIL" in the CNPJ handler also
// holds for a station with no country configured.
QString paisFornecedor() { return pais.isEmpty() ? QStringLiteral("BRASIL") : pais; }
}  // namespace

// Opens no data: it connects datasets, grids and handlers, so that everything is in place when
// EditarFornecedor opens the first list. The handlers capture this and rely on members such as
// incluindo_, gravando_ and editandoPeloBotao_ to tell a button's action from one the grid starts
// by itself.
TCadastroFornecedor::TCadastroFornecedor(QWidget* owner) : TForm(owner, QStringLiteral("CadastroFornecedor")) {
  setupUi(this);
  // The form sees the keys before the focused control does; the handlers assigned to OnKeyDown and
  // OnKeyPress below depend on it.
  KeyPreview = true;
  EnterMudaCampo = false;
  TZConnection* rede = &KvDb->Rede;
  Fornec.SetConnection(rede);
  ContatoFornec.SetConnection(rede);
  FornecAvaliacao.SetConnection(rede);
  DbgFornecedor->SetDataSource(&DsFornec);
  DbgContatoFornec->SetDataSource(&DsContatoFornec);
  DbgAvaliacao->SetDataSource(&DsFornecAvaliacao);
  LigaCamposRegistro(this, &DsFornec);
  DbTipoCli->addItems({QStringLiteral("ATRASA"), QStringLiteral("BOM"), QStringLiteral("OTIMO"),
                       QStringLiteral("REGULAR"), QStringLiteral("RUIM"), QString(), QString(), QString(), QString()});
  // Shrunk to one pixel instead of hidden, because a hidden widget cannot take the focus. Enter in
  // DbEstado moves the focus here, and this control's OnEnter is what fills the state code and
  // saves.
  DbEstadoApoio->setMaximumWidth(1);
  LbEstadoApoio->hide();
  Pagina->setCurrentIndex(0);
  // The workstation's label set-up, as the maintenance windows install it.
  ConfigurarEtiqueta->setEnabled(TemConfiguracaoEtiqueta());
  kv::Eventos(ConfigurarEtiqueta)->OnClick = [](QObject*) { AbreConfiguracaoEtiquetaRegistro(); };

  // An insert passes in two cases: Incluir or the opening by name has raised incluindo_, or the
  // list is empty and the user may include. With three suppliers listed, an insert begun by the
  // grid itself is therefore refused.
  Fornec.BeforeInsert = [this](TDataSet*) {
    if (!incluindo_ && !(Fornec.IsEmpty() && BtIncluir->isEnabled())) Abort();
  };
  Fornec.AfterInsert = [this](TDataSet*) {
    PreencheNovoFornecedor(&Fornec, EstadoEmpresa, EmpresaLogada, &KvDb->Rede);
    Status0->setText(QStringLiteral("Inclusão"));
  };
  // Two gates: the right to alter, read from the edit button, and then a question, which is
  // skipped when Alterar started the edit. Any answer other than "SIM" aborts, and the row stays
  // in browse.
  Fornec.BeforeEdit = [this](TDataSet*) {
    if (!BtEditar->isEnabled()) {
      MostraMensagem(ApelidoLogado + QStringLiteral(" você não tem direito a alterar este arquivo, operação Abortada !!!"),
                     QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
      DbgFornecedor->setFocus();
      Abort();
    }
    if (!editandoPeloBotao_ &&
        MostraMensagem(ApelidoLogado + QStringLiteral(", deseja realmente alterar este Arquivo ?"),
                       QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clYellow, 0, 0) != QLatin1String("SIM"))
      Abort();
  };
  Fornec.AfterEdit = [this](TDataSet*) { Status0->setText(QStringLiteral("Alteração")); };
  // The row is written by the rules' statements, never by the dataset.
  Fornec.BeforePost = [this](TDataSet*) {
    // Gravar cancels and reopens this same dataset, so it waits for the event loop, after the
    // aborted post has unwound. With this window as the timer's context, the call is dropped if
    // the window is destroyed first. While gravando_ is up no second save is queued.
    if (!gravando_) QTimer::singleShot(0, this, kv::protegido([this] { Gravar(); }));
    Abort();
  };
  // The contacts and ratings are read again for the supplier moved to: a row
  // being typed is stored first (its checks; refused, the move does not happen).
  Fornec.BeforeScroll = [this](TDataSet*) { guardaDetalheDigitado(); };
  // Runs on each move between suppliers and reads the detail list of the visible page for the new
  // one.
  Fornec.AfterScroll = [this](TDataSet*) { Scroll(); };
  // The list is reopened by filter, order, save and deletion, so the columns and the field
  // handlers are set on each opening, not once here.
  Fornec.AfterOpen = [this](TDataSet*) { ligaCampos(); };
  // Same guard as for the suppliers: without incluindo_, an insert is accepted just for a supplier
  // with no contacts yet.
  ContatoFornec.BeforeInsert = [this](TDataSet*) {
    if (!incluindo_ && !(ContatoFornec.IsEmpty() && BtIncluir->isEnabled())) Abort();
  };
  // A new row's defaults are set with the row, before anything is typed in it:
  // a row left untouched is dropped when left, not refused by its checks.
  ContatoFornec.OnNewRecord = [this](TDataSet*) {
    PreencheNovoContatoFornecedor(&ContatoFornec, Fornec.FieldByName(QStringLiteral("id_fornecedor"))->AsLargeInt());
  };
  ContatoFornec.BeforePost = [this](TDataSet*) {
    // Must come before the check: for a new row left by the user it queues the real save and
    // aborts, so the check below runs for edits and for the post made inside the posting, and its
    // notice is not shown twice.
    postaDetalheNovoPelaGravacao(&ContatoFornec);
    if (!mostra(ChecaContatoFornecedor(SessaoDoPrograma(), &ContatoFornec))) Abort();
  };
  // In a window opened by a name, a stored contact closes it too, since depoisDeGravar does not
  // distinguish which dataset was saved.
  ContatoFornec.AfterPost = [this](TDataSet*) { depoisDeGravar(); };
  FornecAvaliacao.BeforeInsert = [this](TDataSet*) {
    if (!incluindo_ && !(FornecAvaliacao.IsEmpty() && BtIncluir->isEnabled())) Abort();
  };
  FornecAvaliacao.OnNewRecord = [this](TDataSet*) {
    PreencheNovaAvaliacaoFornecedor(&FornecAvaliacao, Fornec.FieldByName(QStringLiteral("id_fornecedor"))->AsLargeInt(),
                                    NomeUsuarioLogado, &KvDb->Rede);
  };
  FornecAvaliacao.BeforePost = [this](TDataSet*) {
    postaDetalheNovoPelaGravacao(&FornecAvaliacao);
    if (!mostra(ChecaAvaliacaoFornecedor(SessaoDoPrograma(), &FornecAvaliacao))) Abort();
  };

  const auto clique = [this](QAbstractButton* b, std::function<void()> f) { LigaCliqueRegistro(this, b, std::move(f)); };
  clique(BtIncluir, [this] { Incluir(); });
  clique(BtEditar, [this] { Alterar(); });
  clique(BtGravar, [this] { Gravar(); });
  clique(BtCancelar, [this] { Cancelar(); });
  clique(BtExcluir, [this] { Excluir(); });
  clique(BtSaida, [this] { Close(); });
  clique(BtBusca, [this] {
    PnPesquisar->setVisible(true);
    EdCliente->setFocus();
  });
  clique(SigaPesquisar, [this] { Pesquisar(); });
  for (QAbstractButton* b : {static_cast<QAbstractButton*>(SaidaPesquisar), static_cast<QAbstractButton*>(SaidaFiltro),
                             static_cast<QAbstractButton*>(SaidaImprimir)})
    clique(b, [this] { fechaPaineis(); });
  clique(Filtro, [this] {
    PnFiltro->setVisible(true);
    EdNomeCliente->setFocus();
  });
  // The qualified call binds to this class's own method, even if a derived class overrides it.
  clique(SigaFiltro, [this] { TCadastroFornecedor::ExecutaFiltro(); });
  clique(CancelaFiltro, [this] { CancelarFiltro(); });
  clique(LimparFiltro, [this] { TCadastroFornecedor::LimpaFiltro(); });
  clique(BtImprimir, [this] {
    PnImprimir->setVisible(true);
    CbTipoListagem->setFocus();
  });
  clique(SigaImprimir, [this] { TCadastroFornecedor::ExecutaImpressao(); });
  clique(ListaEmail, [this] {
    PnListaEmail->setVisible(true);
    NomeLista->setFocus();
  });
  clique(SigaListaEmail, [this] { TCadastroFornecedor::GeraListaEmail(); });
  clique(SaidaListaEmail, [this] {
    PnListaEmail->setVisible(false);
    DbgFornecedor->setFocus();
  });
  clique(BtMalaDireta, [this] {
    ProgressoMala->setValue(0);
    PnMalaDireta->setVisible(true);
    GerarMalaDireta->setFocus();
  });
  clique(GerarMalaDireta, [this] { TCadastroFornecedor::GeraEtiquetas(); });
  clique(MalaDiretaSaida, [this] {
    PnMalaDireta->setVisible(false);
    DbgFornecedor->setFocus();
  });
  connect(Pagina, &QTabWidget::currentChanged, this, kv::protegido([this](int) { PaginaMudou(); }));
  // Six edits drop their lookup list on entry.
  for (const ListaCampoCliente& l : ListasCampoFornecedor())
    if (auto* w = findChild<QLineEdit*>(l.Campo))
      kv::Eventos(w)->OnEnter = [this, w, &l](QObject*) {
        // Here l is held by reference, so the table returned by ListasCampoFornecedor() has to
        // outlive the window; the caption handlers below hold their entry by copy. A closed list
        // or a read-only edit drops nothing.
        if (Fornec.Active() && w->isEnabled() && !w->isReadOnly()) MostraListaRegistro(this, w, &Fornec, l, l.Tabela);
      };
  // Lookup captions open their table's register.
  for (const RotuloTabelaFornecedor& r : RotulosTabelaFornecedor())
    if (auto* l = findChild<QLabel*>(QString::fromLatin1(r.Rotulo))) {
      l->setCursor(Qt::PointingHandCursor);
      if (*r.Dica) l->setToolTip(QString::fromUtf8(r.Dica));
      kv::Eventos(l)->OnClick = [this, r](QObject*) {
        AbreTabela(QString::fromLatin1(r.Tabela), QStringLiteral("M"), QString::fromLatin1(r.Direito),
                   findChild<QWidget*>(QString::fromLatin1(r.Foco)), QString());
      };
    }
  PintaGradeRegistro(
      DbgFornecedor, &Fornec,
      [this] {
        // Tells the painter whether the current row is marked as inactive: anything but blanks in
        // the field counts. FindField gives null where the field is absent, and the row is then
        // painted as a normal one.
        TField* f = Fornec.FindField(QStringLiteral("inatividade"));
        return f && !f->AsString().trimmed().isEmpty();
      },
      CoresDaCelulaFornecedor);
  // The contacts and ratings: even rows tinted, read-only silver, the selected cell yellow.
  for (auto [grade, dados] : {std::pair<TDBGrid*, TDataSet*>{DbgContatoFornec, &ContatoFornec},
                              std::pair<TDBGrid*, TDataSet*>{DbgAvaliacao, &FornecAvaliacao}})
    PintaGradeRegistro(grade, dados, [] { return false; }, CoresDaCelulaFornecedor);
  DbgFornecedor->OnTitleClick = [this](TColumn* c) {
    if (c) Ordena(c->Index(), c->FieldName());
  };
  // Choosing the state completes its code and saves.
  connect(DbEstado, &QLineEdit::returnPressed, this, kv::protegido([this] { DbEstadoApoio->setFocus(); }));
  kv::Eventos(DbEstadoApoio)->OnEnter = [this](QObject*) { EstadoEscolhido(); };
  for (TDBGrid* g : {DbgFornecedor, DbgContatoFornec, DbgAvaliacao})
    kv::Eventos(g)->OnEnter = [this, g](QObject*) {
      // Entering a grid chooses what the buttons and shortcuts work on. The choice stays when the
      // focus goes on to a button or an edit, so a click on save still reaches the grid the user
      // came from.
      Ativo = g == DbgContatoFornec ? static_cast<TDataSet*>(&ContatoFornec)
              : g == DbgAvaliacao   ? static_cast<TDataSet*>(&FornecAvaliacao)
                                    : static_cast<TDataSet*>(&Fornec);
    };

  // The tests run from most specific to most general, and setting Key to 0 keeps the key from the
  // focused control. Whatever is left after the Alt test is a letter shortcut.
  OnKeyDown = [this](QObject*, int& Key, TShiftState Shift) {
    // Ctrl+Delete is swallowed, so a row cannot disappear by key without the right and the
    // question that Excluir demands.
    if (Key == VK_DELETE && (Shift & ssCtrl)) {
      Key = 0;
      Abort();
    }
    // Taken even when the user may not include; otherwise the key would go on to the grid.
    if (Key == VK_INSERT) {
      Key = 0;
      if (BtIncluir->isEnabled()) Incluir();
      return;
    }
    // ConsultaF3 stands last because calling it already opens the help; it answers false when the
    // focus or column has no lookup, and the key then goes on.
    if (Key == VK_F3 && !(Shift & (ssAlt | ssCtrl)) && ConsultaF3()) {
      Key = 0;
      return;
    }
    // Tab on a grid's last column leaves the grid instead of wrapping to the next row.
    if (Key == VK_TAB && !(Shift & (ssAlt | ssCtrl | ssShift))) {
      auto* grade = qobject_cast<TDBGrid*>(focusWidget());
      // With seven visible columns the last index is 6: at 6 the test 6 >= 6 holds and the focus
      // leaves the grid, at 5 Tab is left to the grid.
      if (grade && (grade == DbgFornecedor || grade == DbgContatoFornec || grade == DbgAvaliacao) &&
          grade->SelectedIndex() >= grade->QuantasColunasVisiveis() - 1) {
        Key = 0;
        focusNextChild();
        return;
      }
    }
    if (!(Shift & ssAlt)) return;
    // Alt+F opens the filter panel and, once it is visible, runs the filter. Alt+S also runs it
    // while the panel is visible, so this test must precede the table below, where S means save.
    if (Key == 'F' || (Key == 'S' && PnFiltro->isVisible())) {
      Key = 0;
      if (PnFiltro->isVisible())
        TCadastroFornecedor::ExecutaFiltro();
      else
        Filtro->click();
      return;
    }
    const std::pair<int, QAbstractButton*> atalhos[] = {
        {'S', BtGravar}, {'L', BtCancelar}, {'E', BtExcluir}, {'P', BtImprimir}, {'B', BtBusca}};
    // A shortcut whose button is disabled is still consumed, so the letter does not end up in the
    // field being typed.
    for (const auto& [tecla, botao] : atalhos)
      if (Key == tecla) {
        Key = 0;
        if (botao->isEnabled()) botao->click();
        return;
      }
  };
  OnKeyPress = [this](QObject*, QChar& Key) {
    QWidget* foco = focusWidget();
    // In the discount column the numeric keypad's dot is taken as the decimal comma; the dot of
    // the main keyboard is left as typed.
    if (Key == u'.' && kv::TeclaDoTecladoNumerico() && foco == DbgFornecedor && DbgFornecedor->SelectedField() &&
        DbgFornecedor->SelectedField()->FieldName().compare(QStringLiteral("desconto"), Qt::CaseInsensitive) == 0)
      Key = u',';
    // Esc goes from the innermost thing outwards: the e-mail list panel, then the search and
    // filter panels, then the window. With a row of the active dataset in insert or edit it does
    // nothing, so typed data is not lost by closing.
    if (Key == QChar(27)) {
      Key = QChar();
      if (foco == NomeLista) {
        PnListaEmail->setVisible(false);
        return;
      }
      // In the search edit and the filter's fields Esc closes the panels only.
      if (foco && (PnPesquisar->isAncestorOf(foco) || PnFiltro->isAncestorOf(foco))) {
        fechaPaineis();
        return;
      }
      if (Ativo->State() != dsInsert && Ativo->State() != dsEdit) Close();
      return;
    }
    // What Enter does depends on the focus: it searches in the search edit, walks the columns in
    // the supplier and contact grids and moves to the next control elsewhere. In DbHistorico and
    // in the ratings grid the key is left untouched for the control itself.
    if (Key == u'\r') {
      if (foco == EdCliente) {
        Key = QChar();
        Pesquisar();
      } else if (foco == DbHistorico) {
      } else if (foco == DbgFornecedor || foco == DbgContatoFornec) {
        // Enter walks the columns; past the last, a contact is saved and starts
        // again at its first column, a supplier goes on to its pages.
        Key = QChar();
        auto* grade = static_cast<TDBGrid*>(foco);
        // With seven columns, Enter at index 5 moves to 6; at 6 the test 6 < 6 fails and one of
        // the branches below takes over.
        if (grade->SelectedIndex() < grade->QuantasColunasVisiveis() - 1) {
          grade->SetSelectedIndex(grade->SelectedIndex() + 1);
        } else if (grade == DbgContatoFornec) {
          if (ContatoFornec.State() == dsInsert || ContatoFornec.State() == dsEdit) ContatoFornec.Post();
          grade->SetSelectedIndex(0);
        } else {
          Pagina->setCurrentWidget(Complemento);
          DbTipoCli->setFocus();
        }
      } else if (foco != DbgAvaliacao) {
        Key = QChar();
        focusNextChild();
      }
    }
  };
  // The details are closed before the suppliers they belong to. caFree destroys the window after
  // closing, so nobody may use its pointer after a Close without checking it.
  OnClose = [this](QObject*, TCloseAction& Action) {
    ContatoFornec.Close();
    FornecAvaliacao.Close();
    Fornec.Close();
    Action = caFree;
  };
}

TCadastroFornecedor::~TCadastroFornecedor() = default;

// Gives the freshly opened list its columns and the handlers that turn typed text into field
// values. They store through SetAsString, which must not call OnSetText again, or each handler
// would recurse. Fields are looked up with FindField, so a query lacking one of them just goes
// without its handler.
void TCadastroFornecedor::ligaCampos() {
  MostraColunasRegistro(&Fornec, DbgFornecedor,
                        {{"id_fornecedor", "Registro", 60}, {"empresa", "Empresa (F3)", 110},
                         {"fantasia", "Nome Fantasia", 260}, {"nome", "Razão Social", 260},
                         {"contato", "Nome do Contato", 140}, {"fundacao", "Fundação", 90}, {"desconto", "Desconto", 80}});
  if (TField* f = Fornec.FindField(QStringLiteral("id_fornecedor"))) f->SetReadOnly(true);
  const auto nome = [](TField* f, const QString& t) { f->SetAsString(NomeFornecedorDigitado(t)); };
  for (const char* c : {"empresa", "nome"})
    if (TField* f = Fornec.FindField(QString::fromLatin1(c))) f->OnSetText = nome;
  if (TField* f = Fornec.FindField(QStringLiteral("fantasia")))
    f->OnSetText = [this](TField* f, const QString& t) {
      f->SetAsString(NomeFornecedorDigitado(t));
      // The legal name is filled from the trade name only while it is empty; a name already there
      // survives later changes to the trade name.
      if (TField* n = Fornec.FindField(QStringLiteral("nome")); n && n->AsString().isEmpty())
        n->SetAsString(f->AsString());
    };
  for (const char* c : {"fundacao", "clientedesde", "inatividade"})
    if (TField* f = Fornec.FindField(QString::fromLatin1(c)))
      f->OnSetText = [](TField* f, const QString& t) {
        // An invalid date brings a message but does not end the handler: the field is still
        // cleared or set, according to what the conversion returned in Vazia and Texto.
        const DataDigitada d = DataFornecedorDigitada(t);
        if (!d.Valida)
          MostraMensagem(QStringLiteral("Data Invalida !!!"), QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed,
                         0, 0);
        if (d.Vazia)
          f->Clear();
        else
          f->SetAsString(d.Texto);
      };
  if (TField* f = Fornec.FindField(QStringLiteral("cpf")))
    f->OnSetText = [this](TField* f, const QString& t) {
      // A refused CPF (wrong digits, another supplier's) leaves the one there was.
      const QVariant antes = f->Value();
      // Stored before the check because ChecaCpfFornecedor receives the dataset, not the text; the
      // old value was kept above to be put back on refusal. The CNPJ check below receives the
      // text, so there the order is the reverse.
      f->SetAsString(t);
      if (!mostra(ChecaCpfFornecedor(SessaoDoPrograma(), &Fornec, paisFornecedor(), &KvDb->Rede))) f->SetValue(antes);
    };
  if (TField* f = Fornec.FindField(QStringLiteral("cgc")))
    f->OnSetText = [this](TField* f, const QString& t) {
      if (!mostra(ChecaCnpjFornecedor(SessaoDoPrograma(), t, paisFornecedor()))) return;
      // The lookup refused for want of the internet: the CNPJ stays as it was.
      const QVariant antes = f->Value();
      // A mask without a single digit, such as "  .   .   /    -  ", is stored as empty text and
      // not as punctuation.
      f->SetAsString(SoNumeros(t).isEmpty() ? QString() : t);
      // The && stops at the country test: for a supplier abroad no lookup is offered and the CNPJ
      // stays as typed. In Brazil a false result from the lookup brings the former value back.
      if (paisFornecedor() == QLatin1String("BRASIL") &&
          !OfereceConsultaCnpj(ConfigRedeAtiva(QStringLiteral("buscacnpjfornecedor")), t, &Fornec,
                               QStringLiteral("fornec"), QStringLiteral("fornecedor"), DbCgc, 20))
        f->SetValue(antes);
    };
  if (TField* f = Fornec.FindField(QStringLiteral("codigoparticipante")))
    f->OnSetText = [this](TField* f, const QString& t) {
      // A refused code leaves the one there was: emptied, the save would draw
      // the supplier a new code in place of his own.
      if (!mostra(ChecaParticipanteFornecedor(SessaoDoPrograma(), t))) {
        f->SetValue(f->Value());
        return;
      }
      f->SetAsString(t.trimmed());
    };
  if (TField* f = Fornec.FindField(QStringLiteral("cep")))
    f->OnSetText = [this](TField* f, const QString& t) {
      // Erasing the postal code ends here: nothing is searched and the address stays as it is.
      if (SoNumeros(t).isEmpty()) {  // an untyped mask
        f->SetAsString(QString());
        return;
      }
      MostraAlerta(QStringLiteral("Localizando CEP"));
      EnderecoCep e;
      try {
        e = ProcuraCepFornecedor(t, &KvDb->Rede);
      } catch (...) {
        // The failure goes to the screen's error message; the banner goes.
        MostraAlerta(QString());
        throw;
      }
      MostraAlerta(QString());
      // The code is kept even when the search found nothing; the notice about that comes later,
      // from the timer.
      f->SetAsString(t);
      // The message and the question wait until the edit has handed its text
      // over and the focus has settled where the clerk put it; what he types on
      // meanwhile is kept by the message for the field he is in.
      QTimer::singleShot(0, this, kv::protegido([this, e, t] {
        if (!e.Achou) {
          MostraAvisoCep(TextoCepNaoEncontrado(SessaoDoPrograma(), t, true));
          return;
        }
        // By now the row may have been saved or cancelled; in browse the address must not be
        // written.
        if (Fornec.State() != dsEdit && Fornec.State() != dsInsert) return;
        const QString atual = Fornec.FieldByName(QStringLiteral("endereco"))->AsString();
        // An empty address, or one equal to the street found, is filled without a question. With
        // "RUA A" stored and "RUA B" found the user is asked, and any answer but "SIM" leaves the
        // address data untouched.
        if (atual.isEmpty() || atual == e.Logradouro ||
            MostraMensagem(ApelidoLogado + QStringLiteral(", já existe um endereço cadastrado [") + atual +
                               QStringLiteral("] deseja substitur por [") + e.Logradouro + QStringLiteral("] ?"),
                           QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clYellow, 0, 0) == QLatin1String("SIM"))
          AplicaCepFornecedor(&Fornec, e);
      }));
    };
}

// Shows a check's notice, pointing it at the grid of the active dataset, and returns whether the
// operation may go on: callers abort or return on false. Ativo must therefore be right before a
// check is run.
bool TCadastroFornecedor::mostra(const AvisoRegistro& a) {
  return MostraAvisoRegistro(this, Pagina, Ativo == &ContatoFornec ? DbgContatoFornec : Ativo == &FornecAvaliacao ? DbgAvaliacao : DbgFornecedor, a, clYellow);
}

// Opens the window in one of two ways. Without a name it lists the suppliers; with one it shows
// those whose trade name equals it or, if there are none, starts a new row with that name. The
// return value is the trade name saved in a modal run, and is empty in the other cases.
QString TCadastroFornecedor::EditarFornecedor(const QString& Empresa, const QString& Nome, QWidget* Foco,
                                              const QString& Modo) {
  if (!TemDireito(QStringLiteral("FornecedorVer"))) {
    MostraMensagem(ApelidoLogado + QStringLiteral(" Você não tem Direito a Ver o Arquivo de Fornecedores, operação Abortada !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    Close();
    return QString();
  }
  // From here on the buttons carry the rights: BeforeInsert, BeforeEdit, Incluir and Excluir ask
  // isEnabled() and not TemDireito, so enabling a button elsewhere also grants the action.
  BtExcluir->setEnabled(TemDireito(QStringLiteral("AeiExcluirFornec")));
  BtIncluir->setEnabled(TemDireito(QStringLiteral("AeiIncluirFornec")));
  BtEditar->setEnabled(TemDireito(QStringLiteral("AeiAlterarFornec")));
  BtImprimir->setEnabled(TemDireito(QStringLiteral("AeiImprimirFornec")));
  CbTipoListagem->clear();
  CbTipoListagem->addItems(TiposListagemFornecedor(&KvDb->Rede));
  MostraFiltroRegistro(Filtro, false, QStringLiteral("Filtrar fornecedor"));
  const QString nome = Nome.trimmed();
  if (nome.isEmpty()) {
    abreLista(SqlListaFornecedor(QString(), CampoOrdem, false));
    SetCaption(TituloListaFornecedor(Fornec.RecordCount()));
  } else {
    SetCaption(QStringLiteral("Inclusão de Fornecedor"));
    // Marks the window as opened for one inclusion: the first save records the name to return and
    // closes it.
    inclusaoPorNome_ = true;
    TZQuery q(&KvDb->Rede);
    q.SQL.SetText(QStringLiteral("select * from fornec where Fantasia=:f"));
    q.ParamByName(QStringLiteral("f"))->SetAsString(nome);
    // The parameter is expanded into the text because abreLista takes finished SQL, and because
    // that text is what later reloads and the template printing run again.
    abreLista(q.expandedSQL());
    if (Fornec.IsEmpty()) {
      // Lets BeforeInsert accept this Append even where the user's include button is disabled.
      incluindo_ = true;
      Fornec.Append();
      incluindo_ = false;
      Fornec.FieldByName(QStringLiteral("empresa"))->SetAsString(Empresa);
      Fornec.FieldByName(QStringLiteral("fantasia"))->SetAsString(nome);
      Fornec.FieldByName(QStringLiteral("nome"))->SetAsString(nome);
      // Turned on whatever the right to alter says, once a row has been started here; BeforeEdit
      // reads this same button.
      BtEditar->setEnabled(true);
    }
  }
  formataTitulos();
  // With a name the window is modal unless a control to focus was given; without a name it is
  // modal only for mode "M". A name with a null Foco thus waits for the user, while an empty name
  // with another mode just shows the list and returns.
  if (!nome.isEmpty() ? !Foco : Modo == QLatin1String("M")) {
    OnShow = [this](QObject*) { DbgFornecedor->setFocus(); };
    // Closing frees the window, so it may be gone when ShowModal returns. The guarded pointer is
    // then null, and an empty name is returned instead of reading a destroyed member.
    QPointer<TCadastroFornecedor> eu(this);
    ShowModal();
    return eu ? nomeGravado_ : QString();
  }
  Show();
  (Foco ? Foco : static_cast<QWidget*>(DbgFornecedor))->setFocus();
  return QString();
}

// The one way the supplier list is opened, which fires AfterOpen and with it ligaCampos. Callers
// that reload a list already in use run guardaDetalheDigitado first.
void TCadastroFornecedor::abreLista(const QString& Sql) { AbreConsulta(&Fornec, &KvDb->Rede, Sql); }

void TCadastroFornecedor::formataTitulos() {
  if (Variaveis) FormataTituloGrade(DbgFornecedor, Variaveis->CorSolida.Color, Variaveis->CorSolida.FontColor, ColunaOrdem);
}

// ---------------------------------------------------------------------------
// Record
// ---------------------------------------------------------------------------

void TCadastroFornecedor::Incluir() {
  if (!BtIncluir->isEnabled()) return;
  TDBGrid* grade = Ativo == &ContatoFornec ? DbgContatoFornec : Ativo == &FornecAvaliacao ? DbgAvaliacao : DbgFornecedor;
  // A contact or rating takes its key from the current supplier, so one has to exist and be at
  // rest: with the supplier itself still being typed, no detail row is started.
  if (Ativo != &Fornec && (Fornec.IsEmpty() || Fornec.State() != dsBrowse)) return;
  grade->SetSelectedIndex(0);
  grade->setFocus();
  // Must come down on both ways out; left up, it would let later inserts by the grid itself pass
  // BeforeInsert.
  incluindo_ = true;
  try {
    Ativo->Append();
  } catch (...) {
    incluindo_ = false;
    throw;
  }
  incluindo_ = false;
}

void TCadastroFornecedor::Alterar() {
  // Clicking the button is already the user's consent, so BeforeEdit skips its question. The flag
  // falls also when the edit is aborted, or the next edit begun in the grid would go unasked.
  editandoPeloBotao_ = true;
  try {
    Ativo->Edit();
  } catch (...) {
    editandoPeloBotao_ = false;
    throw;
  }
  editandoPeloBotao_ = false;
}

// Sends the save to the dataset in Ativo. True means stored; false means that there was nothing to
// save or that it was refused.
bool TCadastroFornecedor::Gravar() {
  if (Ativo == &ContatoFornec) return gravaContato();
  if (Ativo == &FornecAvaliacao) return gravaAvaliacao();
  return gravaFornecedor();
}

bool TCadastroFornecedor::gravaContato() {
  return gravaDetalhe(&ContatoFornec, [this] { return ChecaContatoFornecedor(SessaoDoPrograma(), &ContatoFornec); });
}

bool TCadastroFornecedor::gravaAvaliacao() {
  return gravaDetalhe(&FornecAvaliacao,
                      [this] { return ChecaAvaliacaoFornecedor(SessaoDoPrograma(), &FornecAvaliacao); });
}

// Stores the contact or rating being typed, before something makes its list be read again. It goes
// by the visible page and not by Ativo, because the focus may already be on the suppliers' grid. A
// refusal raises EAbort, which stops the caller's move or reload; gravaFornecedor and PaginaMudou
// catch it to leave in order.
void TCadastroFornecedor::guardaDetalheDigitado() {
  TDataSet* d = Pagina->currentWidget() == Contato     ? static_cast<TDataSet*>(&ContatoFornec)
                : Pagina->currentWidget() == Avaliacao ? static_cast<TDataSet*>(&FornecAvaliacao)
                                                       : nullptr;
  if (!d || !d->Active() || (d->State() != dsInsert && d->State() != dsEdit)) return;
  // A new row holding nothing but its defaults is dropped, so simply passing through the grid does
  // not provoke the checks.
  if (DescartaLinhaNovaIntocada(d)) return;
  const bool gravado = d == &ContatoFornec ? gravaContato() : gravaAvaliacao();
  // A row dropped because its supplier is gone leaves nothing to keep: the move goes on.
  if (!gravado && (d->State() == dsInsert || d->State() == dsEdit)) Abort();
}

// Returns quietly for an edited row, with no supplier, or when a posting is already running;
// otherwise it queues the save and raises Abort, so the caller's next line is not reached. The
// posting test breaks the circle: the queued save posts this same row, whose BeforePost calls here
// again.
void TCadastroFornecedor::postaDetalheNovoPelaGravacao(TDataSet* Detalhe) {
  // A new row the grid posts on its own (the user leaving it) is stored as the
  // save button stores it, in the posting that reads the supplier under lock;
  // the row stays in insert until then.
  if (Detalhe->State() != dsInsert || EmLancamento(&KvDb->Rede) || !Fornec.Active() || Fornec.IsEmpty()) return;
  QTimer::singleShot(0, this, kv::protegido([this, Detalhe] {
                       if (Detalhe == &ContatoFornec) gravaContato();
                       else gravaAvaliacao();
                     }));
  Abort();
}

// Common save of contacts and ratings. An edited row is posted directly, with BeforePost doing the
// checks; a new one goes through the posting that holds the supplier's row.
bool TCadastroFornecedor::gravaDetalhe(TDataSet* Detalhe, const std::function<AvisoRegistro()>& Checa) {
  if (Detalhe->State() != dsInsert && Detalhe->State() != dsEdit) return false;
  // Brings text still sitting in the edit control into the row, so that the checks and the post
  // see it.
  Detalhe->UpdateRecord();
  if (Detalhe->State() == dsEdit || !Fornec.Active() || Fornec.IsEmpty()) {
    Detalhe->Post();
    return true;
  }
  // The checks are told before the posting (its own run of them then passes
  // without a word), so no notice waits for the user while the supplier's row
  // is held.
  if (!mostra(Checa())) return false;
  // (A contact's after-post marks the save, as the dataset's own post does.)
  if (GravaDetalheIncluidoFornecedor(&KvDb->Rede, Fornec.FieldByName(QStringLiteral("recno"))->AsLargeInt(), Detalhe))
    return true;
  MostraMensagem(ApelidoLogado + QStringLiteral(", o fornecedor [") +
                     Fornec.FieldByName(QStringLiteral("fantasia"))->AsString() +
                     QStringLiteral("] foi excluído em outra estação: nada foi gravado !!!"),
                 QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
  // Back in browse, the row no longer counts as pending: that state is how guardaDetalheDigitado
  // tells a supplier that is gone from a refused check. Scroll then reads the list again.
  Detalhe->Cancel();
  Scroll();
  return false;
}

// Saves the supplier in a fixed order: pending detail, text still in the controls, checks, the
// rules' statements, and then a cancelled dataset and a new reading. Up to the statements' success
// each exit leaves the row in insert or edit, as typed.
bool TCadastroFornecedor::gravaFornecedor() {
  if (Fornec.State() != dsInsert && Fornec.State() != dsEdit) return false;
  // The suppliers, and so their lists, are read again after the save: a contact
  // or rating being typed is stored first (its checks; refused, nothing is saved).
  try {
    guardaDetalheDigitado();
  } catch (const EAbort&) {
    return false;
  }
  Fornec.UpdateRecord();
  const bool inserindo = Fornec.State() == dsInsert;
  ContextoGravacaoFornecedor x;
  x.Inserindo = inserindo;
  x.EmpresasVisiveis = Variaveis ? Variaveis->EmpresaVisivel : QStringList{};
  x.Pais = paisFornecedor();
  x.FoneComercialObriga = ConfigRedeAtiva(QStringLiteral("fornecedorfonecomercialobriga"));
  x.ContatoObriga = ConfigRedeAtiva(QStringLiteral("fornecedorcontatoobriga"));
  // Handed to the checks so that they can put a question to the user in the middle of their run;
  // it returns the answer as text.
  const auto pergunta = [](const AvisoRegistro& a) { return MostraMensagem(a.Texto, a.Titulo, a.Tipo, 0, clYellow, 0, 0); };
  if (!mostra(ChecaFornecedorAntesGravar(SessaoDoPrograma(), &Fornec, x, pergunta, &KvDb->Rede))) return false;
  Screen->SetCursor(crSQLWait);
  const ResultadoGravacaoFornecedor r =
      GravaFornecedor(SessaoDoPrograma().Apelido(), &Fornec, inserindo, [](const QString& t) { MostraAlerta(t); });
  Screen->SetCursor(crDefault);
  if (!r.Gravado) {
    // The row stays as typed, in insert or edit: nothing is lost.
    MostraMensagem(ApelidoLogado + QStringLiteral(", o fornecedor não foi gravado: ") + r.Erro, QStringLiteral("Atenção"),
                   QStringLiteral("ERRO"), 0, clRed, 0, 0);
    return false;
  }
  // Read before the Cancel below, which throws the typed values away.
  const QString fantasia = Fornec.FieldByName(QStringLiteral("fantasia"))->AsString();
  gravando_ = true;
  // The statements have already written the row, so the dataset's copy is discarded and not
  // posted, which would write it twice.
  Fornec.Cancel();
  gravando_ = false;
  if (inclusaoPorNome_) {
    nomeGravado_ = fantasia;
    TZQuery q(&KvDb->Rede);
    q.SQL.SetText(QStringLiteral("select * from fornec where recno=:r"));
    q.ParamByName(QStringLiteral("r"))->SetAsLargeInt(r.Recno);
    // Opened by a name, the window shows just the saved row, found by its recno: the trade name
    // may have been changed while typing.
    abreLista(q.expandedSQL());
  } else {
    const QString sql = Fornec.SQL.Text();
    abreLista(sql);
    // After a change the supplier may no longer fit the filter; Locate then finds nothing, and the
    // list stays where the opening left it.
    Fornec.Locate(QStringLiteral("recno"), r.Recno);
    // The title counts the list as it is now.
    SetCaption(TituloListaFornecedor(Fornec.RecordCount()));
  }
  depoisDeGravar();
  DbgFornecedor->setFocus();
  return true;
}

void TCadastroFornecedor::depoisDeGravar() {
  Status0->setText(QStringLiteral("Gravado"));
  // A window opened by a name ("Inclusão de Fornecedor") closes after its first save.
  if (inclusaoPorNome_) Close();
}

void TCadastroFornecedor::Cancelar() {
  if (Ativo->State() == dsInsert || Ativo->State() == dsEdit) Ativo->Cancel();
  Status0->clear();
}

// Deletes the current row of the active dataset. Contacts and ratings go directly through their
// dataset; a supplier goes through ExcluiFornecedor, which may refuse.
void TCadastroFornecedor::Excluir() {
  if (!BtExcluir->isEnabled() || Ativo->IsEmpty()) return;
  if (Ativo == &Fornec) guardaDetalheDigitado();  // the suppliers, and so their lists, are read again
  // With confirmaexclusao off the row is deleted without a question.
  if (confirmaexclusao &&
      MostraMensagem(ApelidoLogado + QStringLiteral(", deseja Excluir este Registro ?"), QStringLiteral("Responda-me"),
                     QStringLiteral("?"), 0, clYellow, 0, 0) != QLatin1String("SIM"))
    return;
  if (Ativo != &Fornec) {
    Ativo->Delete();
    return;
  }
  // The reasons are checked in the deleting posting, on the row as stored now.
  const ExclusaoRegistro r = ExcluiFornecedor(Fornec.FieldByName(QStringLiteral("recno"))->AsLargeInt(), &KvDb->Rede);
  // Recusa is a complete message and is shown as it is; Erro is just the cause and gets the
  // sentence in front. In both cases the list is not read again.
  if (!r.Excluido) {
    MostraMensagem(r.Recusa.isEmpty() ? ApelidoLogado + QStringLiteral(", o fornecedor não foi excluído: ") + r.Erro
                                      : r.Recusa,
                   QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    DbgFornecedor->setFocus();
    return;
  }
  // Running the same SQL again keeps the filter and the order in force.
  abreLista(Fornec.SQL.Text());
  SetCaption(TituloListaFornecedor(Fornec.RecordCount()));
  Status0->clear();
}

// Reads the contacts or the ratings of the current supplier, for the visible page alone; the other
// list waits until PaginaMudou shows its page. Called by the supplier's AfterScroll, on a page
// change and after a detail save that found the supplier gone.
void TCadastroFornecedor::Scroll() {
  if (!Fornec.Active()) return;
  // An empty supplier list searches with id 0, so the detail query is still opened and the former
  // supplier's rows do not remain on the screen.
  const QString id = Fornec.IsEmpty() ? QStringLiteral("0") : Fornec.FieldByName(QStringLiteral("id_fornecedor"))->AsString();
  const auto abre = [this, &id](TZQuery* q, TDBGrid* g, const char* tabela, const char* ordem) {
    TZQuery s(&KvDb->Rede);
    // A parameter can carry a value but not a table or column name, so those two are joined to the
    // text; they come from the fixed calls at the end of this method.
    s.SQL.SetText(QStringLiteral("select * from ") + QString::fromLatin1(tabela) + QStringLiteral(" where registro=:r order by ") +
                  QString::fromLatin1(ordem));
    s.ParamByName(QStringLiteral("r"))->SetAsString(id);
    AbreConsulta(q, &KvDb->Rede, s.expandedSQL());
    // The key fields are hidden before RebuildColumns, since the columns are built from the fields
    // as they stand at that moment.
    for (const char* c : {"recno", "registro"})
      if (TField* f = q->FindField(QString::fromLatin1(c))) f->SetVisible(false);
    g->Columns().RebuildColumns();
    FormataTituloGrade(g, TColor(6052956), clWhite, 0);
  };
  if (Pagina->currentWidget() == Contato) abre(&ContatoFornec, DbgContatoFornec, "forneccontato", "contato");
  if (Pagina->currentWidget() == Avaliacao) abre(&FornecAvaliacao, DbgAvaliacao, "fornecavaliacao", "recno");
}

// Runs after the tab has already changed, yet the row to store is on the page just left. It steps
// back to that page, stores the row and returns to the new one; paginaAnterior_ is updated only
// when that worked.
void TCadastroFornecedor::PaginaMudou() {
  // The list of the page left is read again on coming back: a row being typed
  // there is stored first (its checks); refused, the page stays with the row.
  QWidget* nova = Pagina->currentWidget();
  if (paginaAnterior_ && paginaAnterior_ != nova && Pagina->indexOf(paginaAnterior_) >= 0) {
    // Without the blocker the two page changes below would call this method again. It lasts to the
    // end of this block, so it covers the early return too.
    const QSignalBlocker b(Pagina);
    Pagina->setCurrentWidget(paginaAnterior_);
    try {
      guardaDetalheDigitado();
    } catch (const EAbort&) {
      // The old page is the current one again here, so Ativo and paginaAnterior_ still match what
      // is shown.
      return;
    }
    Pagina->setCurrentWidget(nova);
  }
  paginaAnterior_ = nova;
  if (Pagina->currentWidget() == Contato) {
    Ativo = &ContatoFornec;
    DbgContatoFornec->setFocus();
  } else if (Pagina->currentWidget() == Avaliacao) {
    Ativo = &FornecAvaliacao;
    DbgAvaliacao->setFocus();
  } else {
    // The remaining pages hold the supplier's own fields, so the buttons go back to the supplier;
    // the focus is left where it is.
    Ativo = &Fornec;
  }
  Scroll();
}

void TCadastroFornecedor::EstadoEscolhido() {
  // The focus coming back to the helper while its own refusal shows saves nothing again.
  if (escolhendoEstado_ || (Fornec.State() != dsInsert && Fornec.State() != dsEdit)) return;
  escolhendoEstado_ = true;
  // Lowers the flag on each way out, exceptions included; left up, it would make choosing a state
  // do nothing from then on.
  struct Fim {
    bool& b;
    ~Fim() { b = false; }
  } fim{escolhendoEstado_};
  Fornec.FieldByName(QStringLiteral("uf"))
      ->SetAsString(UfDoEstado(Fornec.FieldByName(QStringLiteral("estado"))->AsString(), &KvDb->Rede));
  DbgFornecedor->setFocus();
  // Set directly as well, so that the notices of the save point to the supplier grid without
  // depending on the focus event.
  Ativo = &Fornec;
  // Bypasses Gravar, since the row to store here is the supplier. If the save is refused, the row
  // stays open with its state code filled.
  gravaFornecedor();
}

// ---------------------------------------------------------------------------
// Search, filter, ordering, printing, e-mail list
// ---------------------------------------------------------------------------

void TCadastroFornecedor::fechaPaineis() {
  // All three are hidden without asking which one is open; hiding one already hidden has no
  // effect.
  PnPesquisar->setVisible(false);
  PnFiltro->setVisible(false);
  PnImprimir->setVisible(false);
  DbgFornecedor->SetSelectedIndex(0);
  DbgFornecedor->setFocus();
}

void TCadastroFornecedor::Pesquisar() {
  const QString t = EdCliente->text();
  // The search accepts the beginning of the name in either case: "casa" stops at "CASA SOL". Empty
  // text is refused before Locate is called. Found or not, the panel closes afterwards.
  if (t.isEmpty() || !Fornec.Locate(QStringLiteral("Fantasia"), t, {loPartialKey, loCaseInsensitive}))
    MostraMensagem(ApelidoLogado + QStringLiteral(", não foi localizado nada parecido com o que você solicitou na Busca !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
  fechaPaineis();
}

// Builds the condition from the panel's fields and reads the list with it. On a refusal it returns
// before CondicaoFiltro is touched, so the filter in force goes on.
void TCadastroFornecedor::ExecutaFiltro() {
  guardaDetalheDigitado();  // the suppliers, and so their lists, are read again
  Screen->SetCursor(crSQLWait);
  FiltroFornecedor f;
  f.Nome = EdNomeCliente->text().toUpper();
  f.TipoCliente = EdTipoCliente->text().toUpper();
  f.Empresa = EdEmpresa->text().toUpper();
  f.Cgc = EdCGC->text().toUpper();
  f.Bairro = FiltroBairro->text().toUpper();
  f.Atividade = EdAtividade->text().toUpper();
  f.Cidade = EdCidade->text().toUpper();
  f.Uf = EdUF->text().toUpper();
  // As shown: text() drops the mask's blanks, and "5 /03" became the 5th.
  f.InicioFundacao = TextoDoCampo(InicioFiltro);
  f.FimFundacao = TextoDoCampo(FimFiltro);
  const CondicaoFornecedor c = MontaCondicaoFornecedor(f);
  if (!c.Recusa.isEmpty()) {
    // The panel stays open with what was typed and the list as it was.
    Screen->SetCursor(crDefault);
    MostraMensagem(ApelidoLogado + c.Recusa, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return;
  }
  // Kept in members because they outlive this call: Ordena reads the list with the condition, and
  // the printed card shows the description.
  CondicaoFiltro = c.Condicao;
  DescricaoFiltro = c.Descricao;
  if (!CondicaoFiltro.isEmpty()) abreLista(SqlListaFornecedor(CondicaoFiltro, CampoOrdem, false));
  MostraFiltroRegistro(Filtro, !CondicaoFiltro.isEmpty(), QStringLiteral("Filtrar fornecedor"));
  SetCaption(TituloListaFornecedor(Fornec.RecordCount()));
  formataTitulos();
  fechaPaineis();
  Screen->SetCursor(crDefault);
}

// Goes back to the full list but keeps the chosen order. What was typed in the panel stays there
// for another try.
void TCadastroFornecedor::CancelarFiltro() {
  guardaDetalheDigitado();
  abreLista(SqlListaFornecedor(QString(), CampoOrdem, false));
  CondicaoFiltro.clear();
  DescricaoFiltro.clear();
  MostraFiltroRegistro(Filtro, false, QStringLiteral("Filtrar fornecedor"));
  SetCaption(QString::number(Fornec.RecordCount()) + QStringLiteral(" Fornecedores"));
  fechaPaineis();
  formataTitulos();
}

// Empties the panel's edits only; the list and the condition in force do not change until a filter
// is run or cancelled.
void TCadastroFornecedor::LimpaFiltro() {
  for (QLineEdit* e : PnFiltro->findChildren<QLineEdit*>()) e->clear();
}

void TCadastroFornecedor::Ordena(int Coluna, const QString& Campo) {
  // Sorting reads the list again, which would lose a supplier being typed, so a title click
  // outside browse is ignored.
  if (Fornec.State() != dsBrowse || Campo.isEmpty()) return;
  guardaDetalheDigitado();
  ColunaOrdem = Coluna;
  CampoOrdem = Campo;
  // The condition in force goes along, so ordering a filtered list does not bring the other
  // suppliers back.
  abreLista(SqlListaFornecedor(CondicaoFiltro, CampoOrdem, true));
  formataTitulos();
}

// Prints the chosen listing: the analytic card is built here field by field, the others come from
// a template found by the item's text. With nothing selected the panel stays open; an item without
// a template just closes it.
void TCadastroFornecedor::ExecutaImpressao() {
  QListWidgetItem* item = CbTipoListagem->currentItem();
  if (!item) return;
  if (item->text() == QStringLiteral("Listagem Analítica")) {
    TImpGenerico03 g(ApelidoLogado, &DsFornec);
    if (Variaveis) g.Imagem->Picture = Variaveis->LogoEmpresa.Picture();
    g.TituloPrincipal->Caption = QStringLiteral("Cadastro de Fornecedor Analítico");
    g.TituloSecundario->Caption = NomeEmpresa;
    g.TituloTerciario->Caption = TituloTerciarioFornecedor(DescricaoFiltro, Fornec.RecordCount());
    g.BandaDados->Height = 83;
    // Label and field of one entry share a number, counted from 1.
    int n = 0;
    for (const CampoCartao& c : CartaoFornecedor()) {
      ++n;
      g.PoeRotulo(n, c.Rotulo, c.XRotulo, c.Topo, c.LarguraRotulo);
      g.PoeCampo(n, c.Campo, c.XCampo, c.Topo, c.LarguraCampo);
    }
    // The report walks the window's own dataset, so the controls are detached meanwhile, and the
    // cursor is put back on the first supplier afterwards.
    Fornec.DisableControls();
    ImprimeVisualizaRelatorio(this, g.Relatorio.get(), g.TituloPrincipal, g.TituloSecundario, nullptr,
                              QStringLiteral("V"));
    Fornec.EnableControls();
    Fornec.First();
  } else if (const QString modelo = ModeloListagemFornecedor(item->text(), &KvDb->Rede); !modelo.isEmpty()) {
    listagemModelo(modelo, item->text());
  }
  PnImprimir->setVisible(false);
  DbgFornecedor->setFocus();
}

void TCadastroFornecedor::listagemModelo(const QString& Modelo, const QString& Titulo) {
  // The template reads the suppliers the window lists, with its filter and order.
  // The window steps aside while the preview is open and comes back maximised;
  // the template pool lives as long as the run, however it ends.
  struct PreviaModelo {
    TForm* Tela;
    explicit PreviaModelo(TForm* t) : Tela(t) {
      Tela->SetWindowState(wsMinimized);
      AtivaModuloFastReport(QStringLiteral("1"));
    }
    ~PreviaModelo() {
      AtivaModuloFastReport(QStringLiteral("0"));
      Tela->SetWindowState(wsMaximized);
    }
  } previa(this);
  // The same SQL is opened in a query of its own, so the report's reading does not move the
  // window's cursor.
  AbreConsulta(DbFrp->Zq(1), &KvDb->Rede, Fornec.SQL.Text());
  ExecutaRelatorioFast(SessaoDoPrograma().Apelido(), Modelo, Titulo, QString(), QString(), 1, QString(), QString(),
                       DbgFornecedor);
}

// Opens the lookup of the selected supplier column. True tells the key handler that F3 was used
// up, even if nothing was opened; false lets the key go on.
bool TCadastroFornecedor::ConsultaF3() {
  QWidget* foco = focusWidget();
  // While a cell is being edited the focus is on a child of the grid, so that counts as the grid
  // too.
  if (foco != DbgFornecedor && !DbgFornecedor->isAncestorOf(foco)) return false;
  const TColumn* coluna = DbgFornecedor->SelectedColumn();
  const std::optional<ConsultaF3Cliente> c = ConsultaF3DaColunaFornecedor(coluna ? coluna->FieldName() : QString());
  if (!c || !Fornec.Active()) return false;
  const auto editando = [this] { return Fornec.State() == dsEdit || Fornec.State() == dsInsert; };
  // On an empty list there is no row to receive the choice: the key is consumed and nothing opens.
  if (Fornec.IsEmpty() && !editando()) return true;
  // Passes through BeforeEdit; if the right is lacking or the answer is no, Abort leaves here
  // before the help opens.
  if (!editando()) Fornec.Edit();  // the question before an edit applies
  AbreAjudaF3(NomeTabelaMaquina(QStringLiteral("tempempresav")), c->Banco, c->Coluna, QString(), QString(), c->Titulo,
              c->Largura, 0, 0, c->Largura, Fornec.FieldByName(c->Campo), c->Coluna, QString(), nullptr);
  DbgFornecedor->setFocus();
  return true;
}

void TCadastroFornecedor::GeraListaEmail() {
  // False means that the list was not made; the panel then stays open with the name typed.
  if (!GeraListaEmailDaLista(&Fornec, NomeLista, QStringLiteral(", você deve colocar um nome da lista que será Gerada !!!"))) return;
  PnListaEmail->setVisible(false);
  DbgFornecedor->setFocus();
}

// Collects one label text for each supplier listed, and only then lays them out in columns and
// prints. If the label set-up cannot be read, nothing happens and the panel stays open.
void TCadastroFornecedor::GeraEtiquetas() {
  ConfigEtiqueta cfg;
  if (!LeConfigEtiquetaTela(cfg)) return;
  QStringList textos;
  // At least 1, because a Qt progress bar whose minimum and maximum are both 0 shows a busy
  // animation and no progress. With three suppliers the value goes 1, 2, 3 of 3.
  ProgressoMala->setMaximum(std::max(1, Fornec.RecordCount()));
  // The grid does not follow the cursor through the whole list; after the loop the controls are
  // attached again and the list returns to its first row.
  Fornec.DisableControls();
  for (Fornec.First(); !Fornec.Eof(); Fornec.Next()) {
    textos << EtiquetaFornecedor(&Fornec);
    ProgressoMala->setValue(static_cast<int>(textos.size()));
  }
  Fornec.EnableControls();
  Fornec.First();
  PnMalaDireta->setVisible(false);
  ImprimeEtiquetasTela(this, LinhasDeEtiquetas(textos, cfg.Colunas), cfg);
  DbgFornecedor->setFocus();
}

// Without a name, a register window already visible is brought to the front, and Empresa and Modo
// are not used. With a name a new window is opened each time, because the caller waits for the
// name saved in it.
QString AbreCadastroFornecedor(const QString& Empresa, const QString& Nome, const QString& Modo) {
  if (Nome.isEmpty())
    for (TForm* f : Screen->ListaForms())
      if (auto* c = qobject_cast<TCadastroFornecedor*>(f); c && !c->Liberado() && c->isVisible()) {
        c->BringToFront();
        return QString();
      }
  // No delete is needed: the window frees itself on closing, through caFree in OnClose.
  return (new TCadastroFornecedor())->EditarFornecedor(Empresa, Nome, nullptr, Modo);
}
