/*
 * Runs the screen that registers, lists, filters, prints and imports prospects, and keeps each
 * prospect's visits. Two datasets share it: CliPot holds the prospects and Agenda the visits of
 * the prospect shown, read by name only while the visits page is up; consultaAtual_ tells the
 * toolbar which of them to act on. Neither relies on a plain post: a prospect goes through Gravar,
 * and a visit whose seller or start changed goes through GravaVisitaDoCadastro. Whatever reads the
 * prospects anew calls guardaVisitaDigitada first where a visit may still be in typing, and that
 * call raises EAbort to stop the step when the visit is refused. Rules and statements come from
 * the customers' rule functions; this code asks, shows and refreshes.
 */
#include "customers/gui/MktCliPot.h"
#include "customers/gui/MkAgenda.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QTimer>
#include <memory>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/FrmVariaveis_Usuario.h"
#include "common/SessaoPrograma.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/UntFuncoesGenericas_Email.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/gui/F3Sql.h"
#include "common/gui/KvCalendario.h"
#include "common/gui/KvComplementarMemo.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "customers/CadClienteCampos.h"
#include "customers/MkAgendaRegras.h"
#include "customers/gui/ConsultaCnpj.h"
#include "customers/gui/GradeRegistro.h"
#include "customers/gui/ListaEmailTela.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvAbort.h"
#include "customers/RegistroSql.h"
#include "platform/KvArquivos.h"
#include "platform/KvDialogo.h"
#include "platform/KvBancoCampo.h"
#include "platform/KvTeclas.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvControlesDb.h"
#include "platform/gui/KvGrade.h"
#include "platform/gui/KvOciosoTela.h"
#include "stock/UntFuncoesEstoque.h"

// Everything is wired here, before any query is open: rights to buttons, datasets to grids, then
// the handlers. The field setters can't be attached yet, since they need the fields of an open
// query; AfterOpen does that through ligaCampos.
TClientePotencial::TClientePotencial(QWidget* owner) : TForm(owner, QStringLiteral("ClientePotencial")) {
  setupUi(this);
  KeyPreview = true;
  // Enter is dealt with in OnKeyPress below, because the prospect grid, the notes and the visits
  // grid each need something other than a step to the next control.
  EnterMudaCampo = false;
  TZConnection* rede = &KvDb->Rede;
  CliPot.SetConnection(rede);
  Agenda.SetConnection(rede);
  DbgCliente->SetDataSource(&DsCliPot);
  DbgAgenda->SetDataSource(&DsAgenda);
  LigaCamposRegistro(this, &DsCliPot);
  BtExcluir->setEnabled(TemDireito(QStringLiteral("clientepotencialexcluir")));
  BtIncluir->setEnabled(TemDireito(QStringLiteral("clientepotencialincluir")));
  BtImprimir->setEnabled(TemDireito(QStringLiteral("clientepotencialimprimir")));
  // The prospect's e-mail goes through the composer the messaging installs.
  BtEmail->setEnabled(TemCompositorEmail());
  BtAgendaVisita->setEnabled(TemDireito(QStringLiteral("agendavisitaver")));
  // The read-only state of this edit is the mark of a user tied to one seller: OnShow,
  // CancelarFiltro and LimpaFiltro test it to keep the list narrowed to that seller.
  TravaVendedorRegistro(EdVendedor, NomeUsuarioLogado);
  if (!ClienteExtra1.isEmpty()) Extra1->setText(ClienteExtra1);
  if (!ClienteExtra2.isEmpty()) Extra2->setText(ClienteExtra2);
  PreencheComboSql(CbPais, rede, QStringLiteral("pais"), QStringLiteral("pais"), QString(), QString(), false, true);
  Pagina->setCurrentIndex(0);
  // Kept before the notes are ever stretched; esticaObservacao lifts the height limit and needs
  // this value to put it back.
  alturaObservacao_ = DbHistorico->maximumHeight();

  // Gate for new rows. Incluir and EditarCliente raise incluindo_ around their Append; without the
  // flag an insert passes only when the list is empty and the include button is enabled, so moving
  // past the last row of a filled grid creates nothing.
  CliPot.BeforeInsert = [this](TDataSet*) {
    if (!incluindo_ && !(CliPot.IsEmpty() && BtIncluir->isEnabled())) Abort();
  };
  CliPot.AfterInsert = [this](TDataSet*) {
    Status0->setText(QStringLiteral("Inclusão"));
    PreencheNovoCliPot(&CliPot, EmpresaLogada, &KvDb->Rede);
  };
  // Each CliPot.Edit() on this screen passes here, whether from Gravar, the Delete key or F3. A
  // missing right or any answer but "SIM" aborts, so the dataset stays in browse and the caller's
  // next lines do not run.
  CliPot.BeforeEdit = [this](TDataSet*) {
    if (!TemDireito(QStringLiteral("clientepotencialalterar"))) {
      MostraMensagem(ApelidoLogado + QStringLiteral(", você não tem direito a alterar este arquivo !!!"),
                     QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
      Abort();
    }
    if (MostraMensagem(ApelidoLogado + QStringLiteral(", Deseja Realmente alterar este Arquivo ?"),
                       QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clYellow, 0, 0) != QLatin1String("SIM"))
      Abort();
  };
  CliPot.AfterEdit = [this](TDataSet*) { Status0->setText(QStringLiteral("Alteração")); };
  CliPot.AfterCancel = [this](TDataSet*) { Status0->clear(); };
  // No post of the prospect ever goes through: the row is stored by GravaCliPot inside Gravar. A
  // post coming from the grid is turned into a queued Gravar, run once the aborted post has
  // unwound, and the row stays in typing meanwhile. With gravando_ set, nothing is queued.
  CliPot.BeforePost = [this](TDataSet*) {
    if (!gravando_) QTimer::singleShot(0, this, kv::protegido([this] { Gravar(); }));
    Abort();
  };
  // The visits are read again for the prospect moved to: a visit being typed
  // is stored first (its checks; refused, the move does not happen).
  CliPot.BeforeScroll = [this](TDataSet*) { guardaVisitaDigitada(); };
  // Costs no query while another page is shown, because Scroll returns at once unless the visits
  // page is current.
  CliPot.AfterScroll = [this](TDataSet*) { Scroll(); };
  // Runs on each opening, so the columns, the read-only marks and the typing setters are put on
  // the fields of the query just opened.
  CliPot.AfterOpen = [this](TDataSet*) { ligaCampos(); };

  // The visits: seller and start are set by the agenda (the seller through F3),
  // the note shown beside the grid.
  Agenda.AfterOpen = [this](TDataSet*) {
    MostraColunasRegistro(&Agenda, DbgAgenda,
                          {{"vendedor", "Vendedor [F3]", 140}, {"datainicio", "Data Inicio", 110},
                           {"datafim", "Data Fim", 110}, {"contato", "Contato", 140}, {"vendagerada", "Venda Gerada", 100}});
    // Typing is refused in both columns; consultaF3 lifts the mark on the seller for the length of
    // its lookup only.
    for (const char* c : {"vendedor", "datainicio"})
      if (TField* f = Agenda.FindField(QString::fromLatin1(c))) f->SetReadOnly(true);
    FormataTituloGrade(DbgAgenda, TColor(2631680), clWhite, 0);
  };
  Agenda.AfterScroll = [this](TDataSet*) {
    // With the query closed, the list empty or the column absent the note is blanked, so the text
    // of a previous visit doesn't stay beside an empty grid.
    TField* f = Agenda.Active() && !Agenda.IsEmpty() ? Agenda.FindField(QStringLiteral("observacao")) : nullptr;
    EdObservacao->setPlainText(f ? f->AsString() : QString());
  };
  // A visit is begun by the grid's own keys only in an empty list, and belongs
  // to the prospect shown.
  Agenda.BeforeInsert = [this](TDataSet*) {
    if (!(Agenda.IsEmpty() && BtIncluir->isEnabled() && CliPot.Active() && !CliPot.IsEmpty())) Abort();
  };
  // The prospect's name is set with the new row, before anything is typed in it:
  // a row left untouched is dropped when left, not stored as an empty visit.
  Agenda.OnNewRecord = [this](TDataSet*) {
    Agenda.FieldByName(QStringLiteral("fantasia"))->SetAsString(CliPot.FieldByName(QStringLiteral("fantasia"))->AsString());
  };
  // Entering a grid decides what save, cancel, delete and refresh act on. The choice outlives the
  // focus, which a click on a toolbar button may take away.
  kv::Eventos(DbgAgenda)->OnEnter = [this](QObject*) { consultaAtual_ = &Agenda; };
  // Lookup captions open their table's register (refused without its right,
  // the focus then on the caption's edit).
  const struct {
    QLabel* Rotulo;
    const char* Tabela;
    const char* Direito;
    QWidget* Foco;
    const char* Dica;
  } rotulos[] = {
      {LbIndicacao, "Indicacao", "indicacaover", DbIndicador, "Click aqui para editar a tabela de indicação"},
      {LbOrigemIndicacao, "origemindicacao", "origemindicacaover", DbOrigemIndicacao,
       "Click aqui para editar a tabela de origem de indicação"},
      {LbTipoCliente, "tipocli", "tipocliver", DbTipoCli, "Click aqui para editar a tabela de qualificação de cliente"},
      {LbSituacao, "situacao", "situacaosecundariaalterar", DbSituacao, ""},
  };
  for (const auto& r : rotulos) {
    r.Rotulo->setCursor(Qt::PointingHandCursor);
    if (*r.Dica) r.Rotulo->setToolTip(QString::fromUtf8(r.Dica));
    // The row is captured by copy: the table of captions is local to the constructor and is gone
    // by the time a caption is clicked.
    kv::Eventos(r.Rotulo)->OnClick = [r](QObject*) {
      AbreTabela(QString::fromLatin1(r.Tabela), QStringLiteral("M"), QString::fromLatin1(r.Direito), r.Foco, QString());
    };
  }
  kv::Eventos(DbgCliente)->OnEnter = [this](QObject*) { consultaAtual_ = &CliPot; };
  // Seven edits of the data page drop their lookup list on entry.
  for (const ListaCampoCliente& l : ListasCampoCliPot())
    if (auto* w = findChild<QLineEdit*>(l.Campo))
      kv::Eventos(w)->OnEnter = [this, w](QObject*) { mostraListaCampo(w); };
  // Read-only columns silver, the selected cell yellow; the selected cell
  // leaves the inclusion and contact dates, which take no typing.
  DbgCliente->DefaultDrawing = false;
  // The colours are worked out from the cell and the canvas's present ones, and must be set before
  // DefaultDrawColumnCell, which draws with them.
  DbgCliente->OnDrawColumnCell = [this](QObject*, const QRect& r, int col, TColumn* c, TGridDrawState s) {
    TCanvas* tela = DbgCliente->Canvas();
    CelulaCliente cel;
    cel.SoLeitura = c->ReadOnly || (c->Field() && c->Field()->ReadOnly());
    cel.SelecionadaComFoco = (s & gdSelected) && (s & gdFocused);
    const CoresCelulaCliente cor = CoresDaCelulaCliPot(cel, {tela->Brush.Color, tela->Font.Color});
    tela->Brush.Color = cor.Fundo;
    tela->Font.Color = cor.Fonte;
    // -1 means the selection stays where it is. Only the selected cell with focus is asked for a
    // destination, so painting the other cells never moves the selection.
    const int destino = cel.SelecionadaComFoco ? ColunaDaCelulaSelecionadaCliPot(c->FieldName()) : -1;
    // The move is queued because it happens during painting, where changing the selection would
    // ask for another paint from inside this one. The comparison with the current index stops it
    // from being queued again at each repaint.
    if (destino >= 0 && destino != DbgCliente->SelectedIndex())
      QTimer::singleShot(0, this, kv::protegido([this, destino] { DbgCliente->SetSelectedIndex(destino); }));
    DbgCliente->DefaultDrawColumnCell(r, col, c, s);
  };
  // A double click stretches the notes over their page; another puts them back.
  // (The memo's mouse lands on its viewport.)
  kv::Eventos(DbHistorico->viewport())->OnDblClick = [this](QObject*) { esticaObservacao(); };

  const auto clique = [this](QAbstractButton* b, std::function<void()> f) { LigaCliqueRegistro(this, b, std::move(f)); };
  // True when the visits grid was the last one entered and its query is open; otherwise the shared
  // buttons fall back to the prospect.
  const auto naVisita = [this] { return consultaAtual_ == &Agenda && Agenda.Active(); };
  clique(BtIncluir, [this] { Incluir(); });
  // Saves the current visit with its checks. A row in browse is put in edit first, so the save
  // finds a row in typing; a refusal is shown and the focus returns to the grid with the row still
  // there to correct.
  const auto gravaVisita = [this] {
    if (!Agenda.Active() || Agenda.IsEmpty()) return;
    if (Agenda.State() == dsBrowse) Agenda.Edit();
    const QString recusa = GravaVisitaDoCadastro(Agenda.Connection(), &Agenda, ApelidoLogado);
    if (recusa.isEmpty()) return;
    MostraMensagem(recusa, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    DbgAgenda->setFocus();
  };
  // These small lambdas are captured by value, as they are locals of the constructor while the
  // buttons keep calling them for the life of the form.
  clique(BtGravar, [this, naVisita, gravaVisita] {
    if (!naVisita()) {
      Gravar();
      return;
    }
    gravaVisita();
  });
  // A visit the grid posts on its own (the user leaving its row) with a new
  // seller or start goes through the save that checks the seller's moment; the
  // row stays in edit until then.
  Agenda.BeforePost = [this, gravaVisita](TDataSet*) {
    // A post passes straight through when a posting is already running on the connection, or when
    // neither seller nor start changed: correcting just the contact, for instance, is posted at
    // once. Anything else is queued to gravaVisita and this post is aborted.
    if (EmLancamento(Agenda.Connection()) || !VisitaMudaHorario(&Agenda)) return;
    QTimer::singleShot(0, this, kv::protegido(gravaVisita));
    Abort();
  };
  // On a visit the cancel reverts only a row in typing; on a browsed row it does nothing.
  clique(BtCancelar, [this, naVisita] {
    if (!naVisita()) {
      Cancelar();
      return;
    }
    if (Agenda.State() == dsInsert || Agenda.State() == dsEdit) Agenda.Cancel();
  });
  clique(BtExcluir, [this, naVisita] {
    if (!naVisita()) {
      Excluir();
      return;
    }
    if (Agenda.IsEmpty()) {
      MostraMensagem(ApelidoLogado + QStringLiteral(", Impossível Excluir, Arquivo de Agenda Vazio !!!"),
                     QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
      return;
    }
    if (MostraMensagem(ApelidoLogado + QStringLiteral(", Deseja Excluir o Agendamento do dia [ ") +
                           Agenda.FieldByName(QStringLiteral("datainicio"))->AsString() + QStringLiteral(" ] ?"),
                       QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clYellow, 0, 0) == QLatin1String("SIM")) {
      // The refusal comes back as text, empty when the visit was deleted. After a refusal the list
      // is read again, so the grid shows the rows as they are stored.
      const QString recusa = ExcluiVisitaDoCadastro(Agenda.Connection(), &Agenda, ApelidoLogado);
      if (!recusa.isEmpty()) {
        MostraMensagem(recusa, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
        Agenda.Refresh();
      }
    }
    DbgAgenda->setFocus();
  });
  clique(BtStandBy, [this] { StandByClick(); });
  clique(BtConverter, [this] { ConverterClick(); });
  clique(BtAgendaVisita, [] { AbreAgendaVisita(NomeUsuarioLogado); });
  clique(BtOrvanta, [this] { BtOrvantaClick(); });
  clique(BtEmail, [this] { BtEmailClick(); });
  clique(SigaProspectar, [this] { SigaProspectarClick(); });
  clique(BtImportar, [this] { BtImportarClick(); });
  clique(SigaTxt, [this] { SigaTxtClick(); });
  kv::Eventos(LbCodigoIpi)->OnClick = [this](QObject*) {
    // The path is emptied before the dialog opens, so cancelling it, or picking a file that
    // doesn't exist, leaves no file chosen rather than the previous one.
    EdArquivo->clear();
    const QString f = kv::DialogoAbrirArquivo(QStringLiteral("Arquivo texto"), QStringLiteral("Txt (*.txt)"),
                                          CaminhoPrograma(QStringLiteral("txt")));
    if (!f.isEmpty() && QFileInfo::exists(f)) EdArquivo->setText(f);
  };
  // Both exit buttons share one handler that hides the prospecting, import and e-mail list panels
  // together, whichever was open.
  for (QPushButton* b : {SaidaProspectar, SaidaTxt})
    clique(b, [this] {
      PnProspectar->setVisible(false);
      PnImportar->setVisible(false);
      PnListaEmail->setVisible(false);
      DbgCliente->setFocus();
    });
  // With a visit selected only the visits are read again; otherwise Atualizar reads the prospects.
  // A refused visit leaves this handler by EAbort before Scroll can replace the typed row.
  clique(BtRefresh, [this, naVisita] {
    if (!naVisita()) {
      Atualizar();
      return;
    }
    guardaVisitaDigitada();  // the visits are read again (refused, nothing is read)
    Scroll();
  });
  clique(BtSaida, [this] { Close(); });
  clique(BtFiltrar, [this] {
    PnFiltro->setVisible(true);
    EdNomeCliente->setFocus();
  });
  clique(SigaFiltro, [this] { TClientePotencial::ExecutaFiltro(); });
  clique(CancelaFiltro, [this] { CancelarFiltro(); });
  clique(LimparFiltro, [this] { TClientePotencial::LimpaFiltro(); });
  clique(SaidaFiltro, [this] { saidaFiltro(); });
  // The visits page's calendar, bound to no field.
  clique(BtData, [this] {
    // The button's lower left corner in screen coordinates, so the calendar opens right under it;
    // the call takes the vertical position first.
    const QPoint p = BtData->mapToGlobal(QPoint(0, BtData->height()));
    MostraCalendario(nullptr, nullptr, p.y(), p.x());
  });
  clique(BtImprimir, [this] {
    CbTipoListagem->setCurrentRow(0);
    SigaImprimir->setEnabled(true);
    PnImprimir->setVisible(true);
  });
  clique(SigaImprimir, [this] { TClientePotencial::ExecutaImpressao(); });
  clique(SaidaImprimir, [this] {
    SigaImprimir->setEnabled(false);
    PnImprimir->setVisible(false);
    DbgCliente->setFocus();
  });
  clique(BtListaEmail, [this] {
    PnListaEmail->setVisible(true);
    NomeLista->setFocus();
  });
  clique(SigaListaEmail, [this] { TClientePotencial::GeraListaEmail(); });
  clique(SaidaListaEmail, [this] {
    PnListaEmail->setVisible(false);
    DbgCliente->setFocus();
  });
  connect(Pagina, &QTabWidget::currentChanged, this, kv::protegido([this](int) {
            QWidget* nova = Pagina->currentWidget();
            // Leaving the visits page stores the visit being typed there first
            // (refused, the page stays with the visit as typed).
            if (nova != PgVisitas && Agenda.Active() && (Agenda.State() == dsEdit || Agenda.State() == dsInsert)) {
              // The signal arrives when the page has already changed, while guardaVisitaDigitada
              // acts only with the visits page current. So the page is put back, the visit stored,
              // and the new page chosen again; with signals blocked these two changes don't call
              // this handler again.
              const QSignalBlocker b(Pagina);
              Pagina->setCurrentWidget(PgVisitas);
              try {
                guardaVisitaDigitada();
              } catch (const EAbort&) {
                // Returning here leaves the visits page current, with the refused visit still in
                // typing.
                return;
              }
              Pagina->setCurrentWidget(nova);
            }
            // Arriving on the visits page reads the visits but leaves the toolbar on the prospect
            // until the visits grid is entered. Going to any other page hands the toolbar back to
            // the prospect.
            if (nova == PgVisitas) Scroll();
            else consultaAtual_ = &CliPot;
          }));
  DbgCliente->OnTitleClick = [this](TColumn* c) {
    if (c) Ordena(c->Index(), c->FieldName());
  };

  // Keys are tested in order, and setting Key to 0 consumes one, so that the focused control
  // doesn't act on it as well. Plain keys come first; past the Alt test only the Alt shortcuts
  // remain.
  OnKeyDown = [this](QObject*, int& Key, TShiftState Shift) {
    if (Key == VK_DELETE) {  // deletes no character anywhere on this screen
      Key = 0;
      apagaCampo(focusWidget());
      return;
    }
    if (Key == VK_INSERT) {
      Key = 0;
      if (BtIncluir->isEnabled()) Incluir();
      return;
    }
    // F3 is consumed only when consultaF3 answers true; on any other control or column the key
    // goes on unchanged.
    if (Key == VK_F3 && !(Shift & (ssAlt | ssCtrl)) && consultaF3()) {
      Key = 0;
      return;
    }
    // Tab on the prospect grid's last column leaves the grid.
    if (Key == VK_TAB && !(Shift & (ssAlt | ssCtrl | ssShift)) && focusWidget() == DbgCliente &&
        DbgCliente->SelectedIndex() >= DbgCliente->QuantasColunasVisiveis() - 1) {
      // Column indexes start at 0: with the eight columns ligaCampos shows, Tab leaves the grid
      // from index 7 (8 - 1) and moves between columns before it.
      Key = 0;
      focusNextChild();
      return;
    }
    if (!(Shift & ssAlt)) return;
    // Alt+F has two uses: it opens the filter panel, and pressed again with the panel open it
    // applies the filter.
    if (Key == 'F') {
      Key = 0;
      if (PnFiltro->isVisible())
        TClientePotencial::ExecutaFiltro();
      else
        BtFiltrar->click();
      return;
    }
    const std::pair<int, QAbstractButton*> atalhos[] = {{'P', BtImprimir}, {'L', BtCancelar}, {'R', BtRefresh},
                                                       {'S', BtGravar},   {'B', BtStandBy},  {'C', BtConverter},
                                                       {'E', BtExcluir}};
    // The shortcut clicks the button, so it follows the same path as the mouse, including the
    // choice between prospect and visit. A disabled button does nothing, yet the key is still
    // consumed.
    for (const auto& [tecla, botao] : atalhos)
      if (Key == tecla) {
        Key = 0;
        if (botao->isEnabled()) botao->click();
        return;
      }
  };
  OnKeyPress = [this](QObject*, QChar& Key) {
    QWidget* foco = focusWidget();
    // A character the street, district or city no longer holds goes nowhere and
    // the typing goes on in the next field.
    if (Key.isPrint() && (foco == EdEndereco || foco == EdBairro || foco == DbCidade)) {
      // The cast holds because the three controls named in the test are line edits. With a maximum
      // of 40, the 41st character is dropped and the focus moves on; selected text lets the key
      // through, as typing would replace it, and a maximum of 0 or less turns the test off.
      auto* e = static_cast<QLineEdit*>(foco);
      if (!e->hasSelectedText() && e->maxLength() > 0 && e->text().size() >= e->maxLength()) {
        Key = QChar();
        focusNextChild();
        return;
      }
    }
    // The keypad's dot is typed as a comma in this field alone; the dot of the main keys stays a
    // dot.
    if (Key == u'.' && kv::TeclaDoTecladoNumerico() && foco == DbConcorrenteValor) Key = u',';
    // Esc closes the nearest thing: the e-mail list panel from its name field, the filter panel
    // from any of its fields, else the screen. While a prospect is being included or changed the
    // key is swallowed, so Esc can't close the screen over typed data.
    if (Key == QChar(27)) {
      Key = QChar();
      if (foco == NomeLista)
        PnListaEmail->setVisible(false);
      else if (foco && PnFiltro->isAncestorOf(foco))
        saidaFiltro();  // the filter's fields: the panel closes, not the screen
      else if (CliPot.State() != dsInsert && CliPot.State() != dsEdit)
        Close();
      return;
    }
    // The notes and the visits grid are left out of both branches and receive Enter themselves: a
    // new line in the notes, the grid's own handling in the visits.
    if (Key == u'\r' && foco == DbgCliente) {
      Key = QChar();
      teclaEnterGrade();
    } else if (Key == u'\r' && foco != DbHistorico && foco != DbgAgenda) {
      Key = QChar();
      focusNextChild();
    }
  };
  OnShow = [this](QObject*) {
    Pagina->setCurrentIndex(0);
    // For a user tied to one seller the list opened by EditarCliente is replaced here by the
    // filtered one, before the screen can be worked on.
    if (EdVendedor->isReadOnly()) TClientePotencial::ExecutaFiltro();
    DbgCliente->setFocus();
  };
  // caFree has the form deleted after it closes, so nothing may hold on to it afterwards;
  // AbreClientePotencial keeps its result outside the form for that reason.
  OnClose = [this](QObject*, TCloseAction& Action) {
    Agenda.Close();
    CliPot.Close();
    Action = caFree;
  };
  kv::ReiniciaOciosoNaTela(this);
}

TClientePotencial::~TClientePotencial() = default;

// Puts the grid columns in place and gives the fields their typing rules. A setter receives the
// text as typed and decides what is stored, and may fill other fields of the same row. Fields are
// looked up with FindField, so a column the query doesn't bring is skipped.
void TClientePotencial::ligaCampos() {
  MostraColunasRegistro(&CliPot, DbgCliente,
                        {{"inclusao", "Inclusão", 110}, {"id_cliente", "Id", 50}, {"contato", "Contato", 90},
                         {"empresa", "Empresa (F3)", 100}, {"fantasia", "Nome Fantasia", 240},
                         {"nome", "Razão Social", 240}, {"apelido", "Nome Contato", 140},
                         {"foneresidencial", "Fone Residêncial", 120}});
  // These three are filled without typing. Two of them, the dates, also get a setter at the end of
  // this method that explains the refusal and stores nothing.
  for (const char* c : {"inclusao", "id_cliente", "contato"})
    if (TField* f = CliPot.FindField(QString::fromLatin1(c))) f->SetReadOnly(true);
  for (const char* c : {"empresa", "nome", "apelido", "atividade"})
    if (TField* f = CliPot.FindField(QString::fromLatin1(c)))
      f->OnSetText = [](TField* f, const QString& t) { f->SetAsString(NomeCliPotDigitado(t)); };
  if (TField* f = CliPot.FindField(QStringLiteral("fantasia")))
    f->OnSetText = [this](TField* f, const QString& t) {
      f->SetAsString(NomeCliPotDigitado(t));
      // During an inclusion the trade name also fills the company name, but only while that is
      // empty: correcting the trade name later doesn't overwrite a company name already there.
      if (CliPot.State() == dsInsert)
        if (TField* n = CliPot.FindField(QStringLiteral("nome")); n && n->AsString().isEmpty()) n->SetAsString(f->AsString());
    };
  if (TField* f = CliPot.FindField(QStringLiteral("cep")))
    f->OnSetText = [this](TField* f, const QString& t) {
      if (SoNumeros(t).isEmpty()) {  // an untyped mask
        f->SetAsString(QString());
        return;
      }
      // The typed code is stored whether or not it is found. Only a found one overwrites street,
      // district, state and city; a miss keeps what the user had typed in them.
      const CepCliPot c = ProcuraCepCliPot(SessaoDoPrograma(), t, &KvDb->Rede);
      f->SetAsString(t);
      if (!c.Aviso.isEmpty()) MostraAvisoCep(c.Aviso);
      if (!c.Achou) return;
      CliPot.FieldByName(QStringLiteral("endereco"))->SetAsString(c.Endereco);
      CliPot.FieldByName(QStringLiteral("bairro"))->SetAsString(c.Bairro);
      CliPot.FieldByName(QStringLiteral("uf"))->SetAsString(c.Uf);
      CliPot.FieldByName(QStringLiteral("cidade"))->SetAsString(c.Cidade);
    };
  if (TField* f = CliPot.FindField(QStringLiteral("uf")))
    f->OnSetText = [this](TField* f, const QString& t) {
      f->SetAsString(t);
      const QString estado = EstadoDaUf(t, &KvDb->Rede);
      // The state code and the state name keep each other in step: each setter looks up its
      // partner and writes it only when one was found and differs. An unknown code leaves the name
      // as it was.
      if (!estado.isEmpty() && estado != CliPot.FieldByName(QStringLiteral("estado"))->AsString())
        CliPot.FieldByName(QStringLiteral("estado"))->SetAsString(estado);
    };
  if (TField* f = CliPot.FindField(QStringLiteral("estado")))
    f->OnSetText = [this](TField* f, const QString& t) {
      f->SetAsString(t);
      const QString uf = UfDoEstado(t, &KvDb->Rede);
      if (!uf.isEmpty() && uf != CliPot.FieldByName(QStringLiteral("uf"))->AsString())
        CliPot.FieldByName(QStringLiteral("uf"))->SetAsString(uf);
    };
  if (TField* f = CliPot.FindField(QStringLiteral("cgc")))
    f->OnSetText = [this](TField* f, const QString& t) {
      // Held back so that each refusal below can restore it, since the new number is stored before
      // it is checked. A mask without digits is stored as an empty value.
      const QString antes = f->AsString();
      f->SetAsString(SoNumeros(t).isEmpty() ? QString() : t);
      // An empty country counts as Brazil. For any other country the number is stored as typed,
      // with neither check nor lookup.
      if (!pais.isEmpty() && pais != QLatin1String("BRASIL")) return;
      // The check digits, then another prospect with this CNPJ (asked): a
      // refusal keeps the CNPJ as it was.
      const AvisoRegistro a =
          ChecaCnpjCliPot(SessaoDoPrograma(), t, CliPot.FieldByName(QStringLiteral("recno"))->AsLargeInt(), &KvDb->Rede);
      if (!a.vazio()) {
        // A "?" notice is a question, and only "NAO" refuses it; any other type is a refusal in
        // itself. The question's text has been shown by the time mostra is called, so it goes
        // there blank and silent and isn't shown twice.
        const bool pergunta = a.Tipo == QLatin1String("?");
        AvisoRegistro mostrado = a;
        if (pergunta) {
          mostrado.Texto.clear();
          mostrado.Silenciosa = true;
        }
        if (!pergunta || MostraMensagem(a.Texto, a.Titulo, a.Tipo, 0, clYellow, 0, 0) == QLatin1String("NAO")) {
          mostra(mostrado);
          f->SetAsString(antes);
          return;
        }
      }
      // Reached when the number passed the checks or the user accepted the repeated one. A false
      // answer from the lookup step also brings the former number back.
      if (!OfereceConsultaCnpj(ConfigRedeAtiva(QStringLiteral("buscacnpjpotcliente")), t, &CliPot,
                               QStringLiteral("clipot"), QStringLiteral("cliente"), NumeroCgc, 20))
        f->SetAsString(antes);
    };
  // The birth date as typed: the empty mask stores none; a text that is no
  // date is told, and stores none either.
  if (TField* f = CliPot.FindField(QStringLiteral("nascimento")))
    f->OnSetText = [](TField* f, const QString& t) { GravaDataDigitada(f, t); };
  for (const char* c : {"inclusao", "contato"})
    if (TField* f = CliPot.FindField(QString::fromLatin1(c)))
      f->OnSetText = [](TField*, const QString&) {
        MostraMensagem(ApelidoLogado + QStringLiteral(" os Campos em Cinza não podem ser Alterados !!!"),
                       QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
      };
}

void TClientePotencial::formataTitulos() {
  FormataTituloGrade(DbgCliente, 2631680, clWhite, ColunaOrdem);
}

// The answer matters to Gravar, which goes on only when it is true; the CNPJ setter uses the call
// just for what it shows.
bool TClientePotencial::mostra(const AvisoRegistro& a) {
  return MostraAvisoRegistro(this, Pagina, DbgCliente, a, clRed);
}

// Opens the list and shows the form. With a name, the list is that exact prospect, and a missing
// one may be registered on the spot; without a name it is the opening list. A filled Modo makes
// the form modal, so the call returns after it closes.
void TClientePotencial::EditarCliente(const QString& Modo, const QString& Fantasia) {
  ModoAbertura = Modo;
  if (!Fantasia.isEmpty()) {
    CondicaoFiltro = QStringLiteral(" where Fantasia=") + EntreAspas(Fantasia);
    AbreConsulta(&CliPot, &KvDb->Rede, SqlListaCliPot(CondicaoFiltro, CampoOrdem, false).Sql);
    if (CliPot.IsEmpty()) {
      if (MostraMensagem(ApelidoLogado + QStringLiteral(", Cliente Potencial [") + Fantasia +
                             QStringLiteral("] deseja Cadastra-lo agora ?"),
                         QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clYellow, 0, 0) == QLatin1String("SIM")) {
        // Registering was accepted but the user lacks the include right: the form is closed
        // without being shown.
        if (!BtIncluir->isEnabled()) {
          Close();
          return;
        }
        // The flag lets this Append past BeforeInsert, and the name asked for is then written into
        // both name fields so the user starts from it.
        incluindo_ = true;
        CliPot.Append();
        incluindo_ = false;
        CliPot.FieldByName(QStringLiteral("fantasia"))->SetAsString(Fantasia);
        CliPot.FieldByName(QStringLiteral("nome"))->SetAsString(Fantasia);
      } else {
        // On a "no" the condition for the missing name is dropped and the whole list opened;
        // otherwise the user would face an empty grid with the filter marked as on.
        CondicaoFiltro.clear();
        AbreConsulta(&CliPot, &KvDb->Rede, SqlListaCliPot(QString(), CampoOrdem, false).Sql);
      }
    }
    // The record count will do here because this query is asked for without the opening limit
    // flag; MontaPrincipal can't rely on it and counts with its own statement.
    TotalClientesPotenciais = CliPot.RecordCount();
    formataTitulos();
    SetCaption(TituloListaCliPot(TotalClientesPotenciais, false, !TipoClinica.isEmpty()));
  } else {
    MontaPrincipal(QStringLiteral("i"));
  }
  MostraFiltroRegistro(BtFiltrar, !CondicaoFiltro.isEmpty(), QStringLiteral("Filtrar cliente"));
  // Only the exact text "Modal" makes Gravar report the saved name, though any filled Modo opens
  // the form modally.
  if (!Modo.isEmpty())
    ShowModal();
  else
    Show();
}

// Reopens the list with the present filter and order. "i" asks for the opening form of the list
// and any other text for the full one; the flag goes both to the statement and to the caption, and
// the total comes from a separate count that doesn't depend on how many rows were loaded.
void TClientePotencial::MontaPrincipal(const QString& Modo) {
  guardaVisitaDigitada();  // the prospects, and so their visits, are read again
  const bool cem = Modo == QLatin1String("i");
  const ListaCliPot l = SqlListaCliPot(CondicaoFiltro, CampoOrdem, cem);
  AbreConsulta(&CliPot, &KvDb->Rede, l.Sql);
  TotalClientesPotenciais = qint64(PegaNumeroSql(l.SqlContagem, &KvDb->Rede));
  SetCaption(TituloListaCliPot(TotalClientesPotenciais, cem, !TipoClinica.isEmpty()));
  formataTitulos();
}

// Starts a new prospect from the button or the Insert key, with the first column selected.
void TClientePotencial::Incluir() {
  if (!BtIncluir->isEnabled()) return;
  DbgCliente->SetSelectedIndex(0);
  DbgCliente->setFocus();
  incluindo_ = true;
  // Append can be aborted on its way, for example by a refused visit. The flag must come down then
  // too, or BeforeInsert would go on letting the grid create rows by itself.
  try {
    CliPot.Append();
  } catch (...) {
    incluindo_ = false;
    throw;
  }
  incluindo_ = false;
}

// Checks and stores the prospect, then reads the list again and returns to the saved row. True
// means stored; false means nothing to save, a refused check or a failed save, with the typed data
// kept. prospectoSalvo relies on this to stop a follow-up.
bool TClientePotencial::Gravar() {
  // On a browsed row the user is asked before the edit; a "no" leaves Gravar by EAbort rather than
  // by a false result.
  if (CliPot.State() == dsBrowse && !CliPot.IsEmpty()) CliPot.Edit();  // asks first
  if (CliPot.State() != dsInsert && CliPot.State() != dsEdit) return false;
  // The prospects, and so their visits, are read again after the save: a visit
  // being typed is stored first (its checks; refused, nothing is saved).
  try {
    guardaVisitaDigitada();
  } catch (const EAbort&) {
    return false;
  }
  // Makes the bound controls hand over text still being typed, so the checks below see what is on
  // the screen. It must come before them.
  CliPot.UpdateRecord();
  // Taken now because the Cancel further down returns the dataset to browse, and the count and
  // caption still need to know whether this was a new row.
  const bool inserindo = CliPot.State() == dsInsert;
  ContextoGravacaoCliPot x;
  x.Inserindo = inserindo;
  // Without the program's variables loaded, the list of visible companies goes empty rather than
  // through a null pointer.
  x.EmpresasVisiveis = Variaveis ? Variaveis->EmpresaVisivel : QStringList{};
  x.Opcao = [](const QString& k) { return ConfigRedeAtiva(k); };
  if (!mostra(ChecaCliPotAntesGravar(SessaoDoPrograma(), &CliPot, x, &KvDb->Rede))) return false;
  const ResultadoGravacaoCliPot r = GravaCliPot(SessaoDoPrograma(), &CliPot, inserindo);
  if (!r.Gravado) {
    MostraMensagem(ApelidoLogado + QStringLiteral(", o cliente potencial não foi gravado: ") + r.Erro,
                   QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    return false;
  }
  // Read before the Cancel below, which throws away the typed values.
  const QString fantasia = CliPot.FieldByName(QStringLiteral("fantasia"))->AsString();
  if (inserindo) {
    ++TotalClientesPotenciais;
    SetCaption(QString::number(TotalClientesPotenciais) + QStringLiteral(" Clientes Potenciais"));
  }
  // Called at each save in a modal opening, so the caller ends up with the name of the last
  // prospect saved.
  if (ModoAbertura == QLatin1String("Modal") && AoEscolher) AoEscolher(fantasia);
  // The row was already written by GravaCliPot, so the dataset's own pending edit is dropped, not
  // posted; posting it would only meet BeforePost. The reopening then brings the row as stored.
  gravando_ = true;
  CliPot.Cancel();
  gravando_ = false;
  AbreConsulta(&CliPot, &KvDb->Rede, CliPot.SQL.Text());
  // The saved row is found by its key, as a new name may have moved it elsewhere in the order.
  CliPot.Locate(QStringLiteral("recno"), r.Recno);
  Scroll();
  Status0->setText(QStringLiteral("Gravado"));
  DbgCliente->setFocus();
  return true;
}

void TClientePotencial::Cancelar() {
  if (CliPot.State() == dsInsert || CliPot.State() == dsEdit) CliPot.Cancel();
}

// Deletes the prospect shown after asking. A visit refused by guardaVisitaDigitada leaves by
// EAbort, so the question isn't reached.
void TClientePotencial::Excluir() {
  if (!BtExcluir->isEnabled()) return;
  if (CliPot.IsEmpty()) {
    MostraMensagem(ApelidoLogado + QStringLiteral(", Impossível Excluir, Arquivo Vazio !!!"), QStringLiteral("Atenção"),
                   QStringLiteral("OK"), 0, clRed, 0, 0);
    return;
  }
  guardaVisitaDigitada();  // the prospects, and so their visits, are read again
  if (MostraMensagem(ApelidoLogado + QStringLiteral(", Deseja Excluir [ ") + CliPot.FieldByName(QStringLiteral("nome"))->AsString() +
                         QStringLiteral(" ] ?"),
                     QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clYellow, 0, 0) != QLatin1String("SIM"))
    return;
  // The reason is checked in the deleting posting, on the row as stored now.
  const ExclusaoRegistro r = ExcluiCliPot(CliPot.FieldByName(QStringLiteral("recno"))->AsLargeInt(), &KvDb->Rede);
  // Two kinds of failure arrive here: Recusa is a rule's own message and is shown as it is, while
  // Erro is a failure of the deletion and gets an introduction.
  if (!r.Excluido) {
    MostraMensagem(r.Recusa.isEmpty()
                       ? ApelidoLogado + QStringLiteral(", o cliente potencial não foi excluído: ") + r.Erro
                       : r.Recusa,
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    DbgCliente->setFocus();
    return;
  }
  AbreConsulta(&CliPot, &KvDb->Rede, CliPot.SQL.Text());
  // The total is adjusted without a new count and held at zero or more: 1 gives 0, and 0 stays 0.
  TotalClientesPotenciais = std::max<qint64>(0, TotalClientesPotenciais - 1);
  SetCaption(QString::number(TotalClientesPotenciais) + QStringLiteral(" Clientes Potenciais"));
  Status0->clear();
  DbgCliente->setFocus();
}

// The prospect the follow-up acts on: the one being typed is saved first. 0 none.
qint64 TClientePotencial::prospectoSalvo() {
  // The prospects, and so their visits, are read again after the follow-up: a
  // visit being typed is stored first (its checks; refused, nothing is done).
  try {
    guardaVisitaDigitada();
  } catch (const EAbort&) {
    return -1;
  }
  if ((CliPot.State() == dsInsert || CliPot.State() == dsEdit) && !Gravar()) return -1;
  if (CliPot.IsEmpty()) {
    MostraMensagem(ApelidoLogado + QStringLiteral(", não existem dados para serem convertidos !!!"),
                   QStringLiteral("Atenção..."), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    DbgCliente->setFocus();
    return 0;
  }
  return CliPot.FieldByName(QStringLiteral("recno"))->AsLargeInt();
}

// Common ending of stand-by and conversion. The error is told first; only a completed operation
// reads the list again and takes the prospect off the total. A refusal with neither error nor
// completion changes nothing here.
void TClientePotencial::depoisDoSeguimento(const ResultadoSeguimento& R) {
  if (!R.Erro.isEmpty())
    MostraMensagem(ApelidoLogado + QStringLiteral(", a operação não foi gravada: ") + R.Erro, QStringLiteral("Atenção"),
                   QStringLiteral("ERRO"), 0, clRed, 0, 0);
  if (!R.Feito) return;
  AbreConsulta(&CliPot, &KvDb->Rede, CliPot.SQL.Text());
  TotalClientesPotenciais = std::max<qint64>(0, TotalClientesPotenciais - 1);
  SetCaption(QString::number(TotalClientesPotenciais) + QStringLiteral(" Clientes Potenciais"));
  Status0->clear();
  DbgCliente->setFocus();
}

// Saves what is being typed before asking, so the follow-up works on stored data and acts on the
// key, not on the row in the grid.
void TClientePotencial::StandByClick() {
  const qint64 recno = prospectoSalvo();
  if (recno <= 0) return;
  if (MostraMensagem(ApelidoLogado + QStringLiteral(", Deseja Converter o Cliente Potencial em Cliente Stand-By ?"),
                     QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clYellow, 0, 0) != QLatin1String("SIM"))
    return;
  const ResultadoSeguimento r = PoeCliPotEmStandBy(&KvDb->Rede, recno, ApelidoLogado);
  // The refusal is told here because depoisDoSeguimento doesn't look at it; the call after it
  // still runs for the error and the refresh.
  if (!r.Recusa.isEmpty()) {
    MostraMensagem(r.Recusa, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    DbgCliente->setFocus();
  }
  depoisDoSeguimento(r);
}

void TClientePotencial::ConverterClick() {
  const qint64 recno = prospectoSalvo();
  if (recno <= 0) return;
  if (MostraMensagem(ApelidoLogado + QStringLiteral(", deseja converter o cliente potencial em cliente definitivo ?"),
                     QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clYellow, 0, 0) != QLatin1String("SIM"))
    return;
  const ResultadoSeguimento r = ConverteCliPot(SessaoDoPrograma(), recno);
  depoisDoSeguimento(r);
  // The visit is offered only after a completed conversion, with the agenda opened for the logged
  // user's name.
  if (!r.Feito) return;
  if (MostraMensagem(ApelidoLogado + QStringLiteral(", deseja marcar visita ?"), QStringLiteral("Responda-me"),
                     QStringLiteral("?"), 0, clYellow, 0, 0) == QLatin1String("SIM"))
    AbreAgendaVisita(NomeUsuarioLogado);
}

namespace {

// Runs a statement and returns its first column as a list without empty values; callers put one
// blank entry on top themselves. Values are bound by name as text. If the query can't be opened
// the list comes back empty.
QStringList valoresDistintosCliPot(const QString& Sql, const ValoresSql& Valores) {
  TZQuery q(&KvDb->Rede);
  q.SQL.SetText(Sql);
  for (const auto& [nome, valor] : Valores) q.ParamByName(nome)->SetAsString(valor.toString());
  QStringList r;
  if (AbreConsulta(&q, &KvDb->Rede, q.expandedSQL()))
    for (q.First(); !q.Eof(); q.Next())
      if (!q.Fields(0)->AsString().isEmpty()) r << q.Fields(0)->AsString();
  return r;
}

}  // namespace

// Fills the activity list anew at each opening. The blank first entry means nothing is chosen in
// advance, and SigaProspectarClick refuses it.
void TClientePotencial::BtOrvantaClick() {
  CbAtividadeProspectar->clear();
  CbAtividadeProspectar->addItem(QString());
  CbAtividadeProspectar->addItems(valoresDistintosCliPot(
      QStringLiteral("select distinct NomeAtividade from icatividade where tipoatividade=:t order by NomeAtividade"),
      {{QStringLiteral("t"), QStringLiteral("Automática Calimo")}}));
  // The import and prospecting panels take turns: opening either one hides the other.
  PnImportar->setVisible(false);
  PnProspectar->setVisible(true);
  CbAtividadeProspectar->setFocus();
}

void TClientePotencial::BtEmailClick() {
  if (!CliPot.Active() || CliPot.IsEmpty()) return;
  // The window is minimized only while the text is typed, and maximized again before the blank
  // test, so giving up on the message doesn't leave the screen minimized.
  SetWindowState(wsMinimized);
  const QString texto = DigitaTextoLivre(QStringLiteral("Digite sua Mensagem de Email"));
  SetWindowState(wsMaximized);
  if (texto.trimmed().isEmpty()) return;
  const QString fantasia = CliPot.FieldByName(QStringLiteral("fantasia"))->AsString();
  PedidoCompositorEmail p;
  p.Cliente = fantasia;
  p.Destino = CliPot.FieldByName(QStringLiteral("email"))->AsString().trimmed();
  // The subject is the prefix plus the trade name: for "Loja Sol" it reads "(Retorno) Loja Sol".
  p.Assunto = QStringLiteral("(Retorno) ") + fantasia;
  p.AssuntoFixo = true;
  p.TextoDireto = texto;
  AbreCompositorEmail(p);
}

// Creates service tickets for the filtered prospects, after a chosen activity and a confirmation.
void TClientePotencial::SigaProspectarClick() {
  const QString atividade = CbAtividadeProspectar->currentText().trimmed();
  if (atividade.isEmpty()) {
    MostraMensagem(ApelidoLogado + QStringLiteral(" nome do atividade não pode ficar em branco !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, CbAtividadeProspectar);
    CbAtividadeProspectar->setFocus();
    return;
  }
  if (MostraMensagem(ApelidoLogado +
                         QStringLiteral(", tem certeza que quer gerar atendimento para todos os clientes filtrados ?"),
                     QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clYellow, 0, 0) != QLatin1String("SIM")) {
    CbAtividadeProspectar->setFocus();
    return;
  }
  QString erro;
  // The condition is handed over, not the grid's rows, so the selected row plays no part. The
  // callback shows the text it is given and lets the window repaint during the run. A negative
  // result means failure, and the panel closes in either case.
  const int n = GeraAtendimentosProspeccao(SessaoDoPrograma(), atividade, CondicaoFiltro, [this](const QString& f) {
    EdProgressoProspectar->setText(f);
    QCoreApplication::processEvents();
  }, &erro);
  if (n < 0)
    MostraMensagem(ApelidoLogado + QStringLiteral(", os atendimentos não foram todos gerados: ") + erro,
                   QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
  PnProspectar->setVisible(false);
  DbgCliente->setFocus();
}

// Reads activities and sellers again at each opening and clears the last progress text; the file
// path is left as it was, so the same file can be run again.
void TClientePotencial::BtImportarClick() {
  CbAtividade->clear();
  CbAtividade->addItem(QString());
  CbAtividade->addItems(valoresDistintosCliPot(QStringLiteral("select distinct Atividade from atividad order by Atividade"), {}));
  CbVendedor->clear();
  CbVendedor->addItem(QString());
  CbVendedor->addItems(valoresDistintosCliPot(QStringLiteral("select distinct nome from vendedor order by nome"), {}));
  PnProspectar->setVisible(false);
  PnImportar->setVisible(true);
  EdProgressoImportar->clear();
  EdArquivo->setFocus();
}

void TClientePotencial::SigaTxtClick() {
  const RecusaImportacao recusa = ChecaImportacaoCliPot(ApelidoLogado, EdArquivo->text(), CbAtividade->currentText(),
                                                        CbVendedor->currentText());
  if (!recusa.Texto.isEmpty()) {
    // The refusal names the control to go to by its object name; an unknown name gives null, and
    // then only the message is shown.
    QWidget* foco = findChild<QWidget*>(recusa.Foco);
    MostraMensagem(recusa.Texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, foco);
    if (foco) foco->setFocus();
    return;
  }
  // A refused visit ends the import here by EAbort, before the file is opened.
  guardaVisitaDigitada();  // the prospects, and so their visits, are read again
  QFile arquivo(EdArquivo->text());
  if (!arquivo.open(QIODevice::ReadOnly)) {
    MostraMensagem(ApelidoLogado + QStringLiteral(", não foi possível abrir o arquivo [") + EdArquivo->text() +
                       QStringLiteral("] !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return;
  }
  QString erro;
  QStringList cortes;
  // A negative result means nothing was imported; zero or more is the count shown at the end.
  // Texts too long for the register don't stop the import: they are cut and their lines collected
  // in cortes, told afterwards.
  const int n = ImportaCliPotArquivo(
      &KvDb->Rede, arquivo, EdArquivo->text(), CbAtividade->currentText().trimmed(),
      CbVendedor->currentText().trimmed(),
      [this](int i, const QString& nome) {
        EdProgressoImportar->setText(QString::number(i) + QStringLiteral(" - ") + nome);
        // The text is set for each line, but the window is given time to repaint only at multiples
        // of 200, such as 200 and 400, so repainting doesn't slow a long file.
        if (i % 200 == 0) QCoreApplication::processEvents();
      },
      &erro, kv::kLimiteArquivoTexto, &cortes);
  if (n < 0) {
    MostraMensagem(ApelidoLogado + QStringLiteral(", nada foi importado: ") + erro, QStringLiteral("Atenção"),
                   QStringLiteral("ERRO"), 0, clRed, 0, 0);
    return;
  }
  EdProgressoImportar->setText(QString::number(n) + QStringLiteral(" - concluído"));
  if (!cortes.isEmpty())
    MostraMensagem(ApelidoLogado + QStringLiteral(", o texto destas linhas não coube no cadastro e foi cortado:\r\n") +
                       cortes.join(QStringLiteral("\r\n")),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
  AbreConsulta(&CliPot, &KvDb->Rede, CliPot.SQL.Text());
}

// Closes the panel without applying what was typed: CondicaoFiltro isn't touched, so the list is
// read with the filter it already had.
void TClientePotencial::saidaFiltro() {
  // Leaving the filter panel reads the list again.
  PnFiltro->setVisible(false);
  DbgCliente->setFocus();
  Atualizar();
}

void TClientePotencial::Atualizar() {
  // Does nothing while a prospect is being included or changed, since reopening the query would
  // lose the typing.
  if (CliPot.State() != dsBrowse) return;
  guardaVisitaDigitada();
  // 0 stands for an empty list and skips the search below. Otherwise the same statement is run
  // again, so filter and order stay, and the user returns to the same prospect if it is still
  // listed.
  const qint64 recno = CliPot.IsEmpty() ? 0 : CliPot.FieldByName(QStringLiteral("recno"))->AsLargeInt();
  AbreConsulta(&CliPot, &KvDb->Rede, CliPot.SQL.Text());
  if (recno) CliPot.Locate(QStringLiteral("recno"), recno);
}

// Contract for all callers: a normal return means no visit is left in typing, and EAbort means it
// was refused and the step must not go on. Most callers let the abort through; Gravar,
// prospectoSalvo and the page change catch it to end in their own way.
void TClientePotencial::guardaVisitaDigitada() {
  if (Pagina->currentWidget() != PgVisitas || !Agenda.Active() ||
      (Agenda.State() != dsInsert && Agenda.State() != dsEdit))
    return;
  // A new row nobody typed in is dropped, so opening a row and leaving it neither stores an empty
  // visit nor blocks the user.
  if (DescartaLinhaNovaIntocada(&Agenda)) return;
  QString recusa;
  try {
    recusa = GravaVisitaDoCadastro(Agenda.Connection(), &Agenda, ApelidoLogado);
  } catch (const EAbort&) {
    throw;
  } catch (const std::exception& e) {
    recusa = ApelidoLogado + QStringLiteral(", não foi possível gravar o agendamento: ") + QString::fromUtf8(e.what());
  }
  // Success takes both an empty refusal and the row back in browse. A row still in typing counts
  // as not stored even without a message, and the caller is stopped.
  if (recusa.isEmpty() && Agenda.State() == dsBrowse) return;
  if (!recusa.isEmpty()) MostraMensagem(recusa, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
  DbgAgenda->setFocus();
  Abort();
}

// Reads the visits of the current prospect, only while their page is shown. They are tied by trade
// name, not by key, and with no prospect the search is for an empty name. The parameter is
// expanded into the text because Agenda is opened from a finished statement.
void TClientePotencial::Scroll() {
  if (!CliPot.Active() || Pagina->currentWidget() != PgVisitas) return;
  TZQuery q(&KvDb->Rede);
  q.SQL.SetText(QStringLiteral("select * from agenda where Fantasia=:f order by DataInicio"));
  q.ParamByName(QStringLiteral("f"))->SetAsString(CliPot.IsEmpty() ? QString() : CliPot.FieldByName(QStringLiteral("fantasia"))->AsString());
  AbreConsulta(&Agenda, &KvDb->Rede, q.expandedSQL());
}

// Drops the lookup list as an edit is entered. Edits that are disabled or read-only, or without a
// list of their own, get none.
void TClientePotencial::mostraListaCampo(QLineEdit* w) {
  const ListaCampoCliente* l = ListaDoCampoCliPot(w->objectName());
  if (!l || !CliPot.Active() || !w->isEnabled() || w->isReadOnly()) return;
  QString tabela = l->Tabela;
  if (tabela.isEmpty()) {
    // Rebuilt on every entry, so a seller added meanwhile is listed.
    MontaListaVendedores(QString());
    tabela = NomeTabelaMaquina(QStringLiteral("ventp"));
  }
  MostraListaRegistro(this, w, &CliPot, *l, tabela);
}

// Delete in the seller or the activity empties the prospect's field (the
// question before an edit applies).
void TClientePotencial::apagaCampo(QWidget* Foco) {
  // The cast gives the bound side of the control, which knows its field; a control bound to
  // nothing, or no focus at all, gives null and the key does nothing.
  auto* ligado = dynamic_cast<TLigacaoControle*>(Foco);
  if (!Foco || !ligado || !CampoApagadoPeloDeleteCliPot(Foco->objectName()) || !CliPot.Active()) return;
  if (CliPot.State() == dsBrowse) {
    if (CliPot.IsEmpty()) return;
    // A "no" to the question aborts here, so the field isn't cleared.
    CliPot.Edit();
  }
  CliPot.FieldByName(ligado->DataField())->Clear();
}

// There is no flag for the state: whether the notes are in the page's layout tells which way to
// go. They are taken out of it before being resized, because the layout would otherwise set their
// size again.
void TClientePotencial::esticaObservacao() {
  if (GradeDados->indexOf(DbHistorico) >= 0) {
    GradeDados->removeWidget(DbHistorico);
    DbHistorico->setMaximumHeight(QWIDGETSIZE_MAX);
    DbHistorico->setGeometry(Dados->rect());
    DbHistorico->raise();
    DbHistorico->show();
  } else {
    DbHistorico->setMaximumHeight(alturaObservacao_);
    // Row 5, column 9 is the cell the notes return to. Moving them in the form's design means
    // changing these numbers as well.
    GradeDados->addWidget(DbHistorico, 5, 9);
  }
  DbHistorico->setFocus();
}

// Enter walks the prospect's columns; past the last it goes on to the data page.
void TClientePotencial::teclaEnterGrade() {
  // With eight visible columns Enter goes from index 0 up to 7; pressed on 7 it opens the data
  // page at its customer type field.
  if (DbgCliente->SelectedIndex() < DbgCliente->QuantasColunasVisiveis() - 1) {
    DbgCliente->SetSelectedIndex(DbgCliente->SelectedIndex() + 1);
    return;
  }
  Pagina->setCurrentWidget(Dados);
  DbTipoCli->setFocus();
}

// F3 on the prospect's company column lists the group's companies; on the
// visit's seller column, the sellers.
bool TClientePotencial::consultaF3() {
  QWidget* foco = focusWidget();
  if (foco == DbgCliente) {
    const TColumn* c = DbgCliente->SelectedColumn();
    if (!c || c->FieldName().compare(QStringLiteral("empresa"), Qt::CaseInsensitive) != 0 || !CliPot.Active())
      return false;
    // An empty list has no row to receive a company, so the key is consumed and nothing opens.
    if (CliPot.IsEmpty() && CliPot.State() == dsBrowse) return true;
    if (CliPot.State() == dsBrowse) CliPot.Edit();  // the question before an edit applies
    AbreAjudaF3(NomeTabelaMaquina(QStringLiteral("tempempresav")), QStringLiteral("tmp"), QStringLiteral("Descricao"),
                QString(), QString(), QStringLiteral("Empresas do Grupo"), 250, 0, 0, 250,
                CliPot.FieldByName(QStringLiteral("empresa")), QStringLiteral("Descricao"), QString(), nullptr);
    DbgCliente->setFocus();
    return true;
  }
  if (foco == DbgAgenda) {
    const TColumn* c = DbgAgenda->SelectedColumn();
    if (!c || c->FieldName().compare(QStringLiteral("vendedor"), Qt::CaseInsensitive) != 0 || !Agenda.Active())
      return false;
    if (Agenda.IsEmpty()) {
      MostraMensagem(ApelidoLogado + QStringLiteral(", Para alterar um é necessário Icnluir um Agendamento Primeiro !!!"),
                     QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
      DbgAgenda->setFocus();
      return true;
    }
    // The visit must be in edit before the lookup opens, as the chosen name is written straight
    // into its field.
    if (Agenda.State() == dsBrowse) Agenda.Edit();
    TField* vendedor = Agenda.FieldByName(QStringLiteral("vendedor"));
    vendedor->SetReadOnly(false);  // the lookup writes it; typing stays refused
    AbreAjudaF3(QStringLiteral("Vendedor"), QStringLiteral("rede"), QStringLiteral("Nome"), QString(), QString(),
                QStringLiteral("Relação de Vendedores"), 250, 0, 0, 250, vendedor, QStringLiteral("Nome"), QString(),
                nullptr);
    vendedor->SetReadOnly(true);
    DbgAgenda->setFocus();
    return true;
  }
  return false;
}

// Sorts the list by the column clicked. It is refused while a prospect is being typed, because the
// list is read again.
void TClientePotencial::Ordena(int Coluna, const QString& Campo) {
  if (CliPot.State() == dsInsert || CliPot.State() == dsEdit) {
    MostraMensagem(ApelidoLogado + QStringLiteral(" Você está em modo de Inclusão não é possível redefinir order de exibição !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    DbgCliente->setFocus();
    return;
  }
  if (Campo.isEmpty()) return;
  // Both are kept: the index for the grid's titles and the name for the statement. A click on the
  // trade name, the fifth column, gives 4 and "fantasia". Later openings reuse them, so the order
  // lasts until another title is clicked.
  ColunaOrdem = Coluna;
  CampoOrdem = Campo;
  MontaPrincipal(CondicaoFiltro.isEmpty() ? QStringLiteral("i") : QStringLiteral("f"));
}

// Gathers the panel's fields, has the condition built and reads the list with it. CondicaoFiltro
// and its description are replaced only after the condition is accepted, so a refused date or
// value leaves the current filter in force.
void TClientePotencial::ExecutaFiltro() {
  Screen->SetCursor(crHourGlass);
  FiltroCliPot f;
  f.Fantasia = EdNomeCliente->text();
  f.TipoCliente = EdTipoCliente->text();
  f.Razao = EdRazaoSocial->text();
  f.Midia = EdMidia->text();
  f.Contato = EdContato->text();
  f.Indicador = EdIndicador->text();
  f.Observacao = FtObservacao->text();
  f.Cpf = EdCPF->text();
  f.Empresa = EdEmpresa->text();
  f.PlanoSaude = FtPlanoSaude->text();
  f.Email = EdEmail->text();
  f.Cgc = EdCGC->text();
  f.Bairro = FiltroBairro->text();
  f.Vendedor = EdVendedor->text();
  f.Atividade = EdAtividade->text();
  f.Cidade = EdCidade->text();
  // As shown: text() drops the mask's blanks, and "5 /01/2024" became the 5th.
  f.InicioInclusao = TextoDoCampo(InicioInclusao);
  f.FimInclusao = TextoDoCampo(FimInclusao);
  f.Uf = EdUF->text();
  f.TipoPessoa = FtTipoPessoa->currentText();
  f.InicioAniversario = TextoDoCampo(InicioFiltro);
  f.FimAniversario = TextoDoCampo(FimFiltro);
  const CondicaoCliPot c = MontaCondicaoCliPot(f);
  if (!c.Recusa.isEmpty()) {
    // The panel stays open with what was typed and the list as it was.
    Screen->SetCursor(crDefault);
    MostraMensagem(ApelidoLogado + c.Recusa, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return;
  }
  CondicaoFiltro = c.Condicao;
  DescricaoFiltro = c.Descricao;
  MostraFiltroRegistro(BtFiltrar, !CondicaoFiltro.isEmpty(), QStringLiteral("Filtrar clientes"));
  MontaPrincipal(QStringLiteral("f"));
  PnFiltro->setVisible(false);
  Screen->SetCursor(crDefault);
}

// Takes the filter off, except for a user tied to one seller, whose list falls back to that
// seller's prospects and not to the full one. The panel's fields keep their text; LimpaFiltro is
// what empties them.
void TClientePotencial::CancelarFiltro() {
  CondicaoFiltro.clear();
  if (EdVendedor->isReadOnly()) {
    CondicaoFiltro = CondicaoVendedorCliPot(EdVendedor->text());
    MontaPrincipal(QStringLiteral("f"));
  } else {
    MontaPrincipal(QStringLiteral("i"));
  }
  PnFiltro->setVisible(false);
}

// Empties the fields only; the list and its condition stay until the filter is applied. The seller
// a user is tied to survives the clearing.
void TClientePotencial::LimpaFiltro() {
  for (QLineEdit* e : PnFiltro->findChildren<QLineEdit*>())
    if (!(e == EdVendedor && e->isReadOnly())) e->clear();
  FtTipoPessoa->setCurrentIndex(0);
}

namespace {
// Held in a function so that it is created at first use: the runner can be installed from another
// unit's start-up code, whatever order the units are initialized in.
std::function<void(const ListagemSintetica&)>& listagemSinteticaInstalada() {
  static std::function<void(const ListagemSintetica&)> f;
  return f;
}
}  // namespace

// A later call replaces the runner installed before, and an empty function takes it out.
void DefineListagemSintetica(std::function<void(const ListagemSintetica&)> Listagem) {
  listagemSinteticaInstalada() = std::move(Listagem);
}

// Prints the list as it stands, with its filter described in the third title. The report gets the
// screen's own data source, so it covers the rows loaded and no others.
void TClientePotencial::ExecutaImpressao() {
  if (CondicaoFiltro.isEmpty()) DescricaoFiltro = QStringLiteral("Todo o Arquivo");
  ListagemSintetica l;
  l.Tela = this;
  l.Dados = &DsCliPot;
  l.TituloPrincipal = QStringLiteral("Cadastro de Clientes Potenciais Sintético");
  l.TituloSecundario = NomeEmpresa;
  l.TituloTerciario = TituloTerciarioCliPot(DescricaoFiltro, CliPot.RecordCount());
  l.Colunas = {{QStringLiteral("Nome Fantasia"), 210, QStringLiteral("Fantasia")},
               {QStringLiteral("Cidade"), 98, QStringLiteral("Cidade")},
               {QStringLiteral("UF"), 22, QStringLiteral("UF")},
               {QStringLiteral("Contato"), 86, QStringLiteral("Apelido")},
               {QStringLiteral("Fone Comercial"), 80, QStringLiteral("FoneComercial")},
               {QStringLiteral("Fone Res"), 60, QStringLiteral("FoneResidencial")},
               {QStringLiteral("Email"), 142, QStringLiteral("Email")}};
  // The report walks the same dataset the grid shows; with the controls detached the grid doesn't
  // follow it row by row. The runner receives a reference to a local value, so it must copy
  // whatever it needs after it returns. With no runner installed the panel simply closes.
  CliPot.DisableControls();
  if (listagemSinteticaInstalada()) listagemSinteticaInstalada()(l);
  CliPot.EnableControls();
  PnImprimir->setVisible(false);
  DbgCliente->setFocus();
}

void TClientePotencial::GeraListaEmail() {
  // On a false result the panel stays open with the name as typed, ready for another try.
  if (!GeraListaEmailDaLista(&CliPot, NomeLista, QStringLiteral(", você deve colocar um nome da Lista que será Gerada !!!"))) return;
  PnListaEmail->setVisible(false);
  DbgCliente->setFocus();
}

// Opens the register and returns the name saved in it, which only a "Modal" opening can give. With
// an empty Modo the form is shown and the call returns at once with an empty text; if one is
// already visible it is brought forward and no second one is created.
QString AbreClientePotencial(const QString& Modo, const QString& Fantasia, bool SemSeguimento) {
  if (Modo.isEmpty())
    for (TForm* f : Screen->ListaForms())
      if (auto* c = qobject_cast<TClientePotencial*>(f); c && !c->Liberado() && c->isVisible()) {
        c->BringToFront();
        return QString();
      }
  auto* tela = new TClientePotencial();
  // Shared between this function and the form's callback: the form is deleted on closing, so the
  // name can't live in it, and a form that isn't modal may outlive this call and still hold the
  // callback.
  auto escolhido = std::make_shared<QString>();
  tela->AoEscolher = [escolhido](const QString& Nome) { *escolhido = Nome; };
  if (SemSeguimento) {
    // Opened to register or look up a prospect for a choice: the follow-up
    // (stand-by, visit agenda) stays with the register opened on its own.
    tela->BtStandBy->setEnabled(false);
    tela->BtAgendaVisita->setEnabled(false);
  }
  tela->EditarCliente(Modo, Fantasia);
  return *escolhido;
}
