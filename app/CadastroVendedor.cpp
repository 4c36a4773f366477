/*
 * Runs the employee register screen: a filtered list, bound edit pages and dependent views for
 * rights, activities, visible companies and photos. AbreLista runs the query held in Onde and
 * Ordem, and campos then installs the field rules on the opened dataset. Bound controls edit
 * Vendedor in memory, with rights enforced in its dataset events; Gravar checks the values, has
 * GravaVendedor store them, drops the pending edit and reads the list again. VisiEmp, Atividades
 * and Fotos are separate datasets that follow the current person. EditarFuncionario has to follow
 * construction, since the constructor opens no list.
 */
#include "app/CadastroVendedor.h"
#include "common/SessaoPrograma.h"
#include "platform/KvGravaArquivo.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTreeWidget>

#include "app/CadastroVendedorRegras.h"
#include "app/FrMenuModulos.h"
#include "app/FrameTransparent.h"
#include "products/EstBarras.h"
#include "app/core/FrmVariaveis.h"
#include "common/UntFuncoesGenericas_Email.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/DireitosUsuario.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/gui/EditExp.h"
#include "common/gui/UntFuncoesGenericasDireitosForm.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/GenericoDb_Apoio.h"
#include "db/CriadorTabelas.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "common/gui/F3Combo.h"
#include "common/gui/F3Sql.h"
#include "common/gui/KvFoto.h"
#include "common/gui/KvCalendario.h"
#include "common/gui/KvComplementarMemo.h"
#include "platform/KvImagemArquivo.h"
#include "platform/KvArquivos.h"
#include "platform/gui/KvControles.h"
#include "tables/gui/UntFuncoesTabelas.h"
#include "db/KvSigilo.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoCampo.h"
#include "platform/KvSysUtils.h"
#include "platform/gui/KvControlesDb.h"
#include "reports/gui/PreImpNw.h"
#include "reports/gui/PrGen01.h"
#include "reports/DbFastReport.h"
#include "reports/ImpGenerico03.h"
#include "reports/ModeloDespesaFuncionario.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"
#include "common/UntFuncoesImpressao.h"

namespace {

// The index is the mark kept in a tree item's Qt::UserRole. Marks 1 and 3 are red, 2 and 4 green,
// and 0 is not painted. AlternaDireito writes 1 and 2 itself, so the order here has to agree with
// it.
QColor icones[] = {Qt::transparent, QColor(0xc0, 0x30, 0x30), QColor(0x20, 0x90, 0x30), QColor(0xc0, 0x30, 0x30),
                   QColor(0x20, 0x90, 0x30)};

// The leaves take a red mark when withheld and a green one when granted.
void pintaArvore(QTreeWidget* Arvore) {
  for (QTreeWidgetItemIterator it(Arvore); *it; ++it) {
    const int imagem = (*it)->data(0, Qt::UserRole).toInt();
    // Keeps the mark inside the array. An item without role data reads as 0 and keeps the icon it
    // has.
    if (imagem <= 0 || imagem > 4) continue;
    QPixmap p(12, 12);
    p.fill(icones[imagem]);
    (*it)->setIcon(0, QIcon(p));
  }
}

}  // namespace

namespace {

// Refuses (message and abort) a change the logged user has not the right to make.
void exigeDireitoVendedor(const char* Direito) {
  // Callers test no result: they go on as if the right were held, so they depend on Abort to leave
  // them as well as this function.
  if (TemDireito(QLatin1String(Direito))) return;
  MostraMensagem(UsuarioLogado + QStringLiteral(" você não tem direito a alterar esta tabela, operação Abortada !!!"),
                 QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
  Abort();
}

}  // namespace

// Wires the controls, datasets and rights, with most field rules left to campos because the fields
// belong to an opened query. Onde receives its first condition here, but no employee is read yet.
TCadastroVendedor::TCadastroVendedor(QWidget* owner) : TForm(owner, QStringLiteral("CadastroVendedor")) {
  setupUi(this);
  KeyPreview = true;
  // A right click on the screen or a control, the photos too, opens the help
  // menu on the control's topic of the operational help.
  setProperty(PropriedadeArquivoAjuda, QStringLiteral("help_kelvor_operacional"));
  Vendedor.SetConnection(&KvDb->Rede);
  VisiEmp.SetConnection(&KvDb->Rede);
  DbgVendedor->SetDataSource(&DsVendedor);
  DbgEmpresas->SetDataSource(&DsVisiEmp);
  // The binding comes from dynamic properties of the widgets: "campo" names the column, "escolhas"
  // lists combo items split at the bar, so "M|F" gives two items, and "mascara" hides the typed
  // text. A widget without "campo", or one that is not a TLigacaoControle, is passed over.
  for (QWidget* w : findChildren<QWidget*>()) {
    const QString campo = w->property("campo").toString();
    auto* ligado = dynamic_cast<TLigacaoControle*>(w);
    if (campo.isEmpty() || !ligado) continue;
    ligado->SetDataSource(&DsVendedor);
    ligado->SetDataField(campo);
    if (auto* c = dynamic_cast<TDBComboBox*>(w)) c->SetItems(w->property("escolhas").toString().split(u'|'));
    if (auto* e = qobject_cast<QLineEdit*>(w); e && w->property("mascara").toBool()) e->setEchoMode(QLineEdit::Password);
  }
  // Runs each time the form is built, before the list is read, so rows that held a null senha are
  // read with empty text.
  ExecutaSql(QStringLiteral("update vendedor set senha='' where senha is null"), &KvDb->Rede);
  // The starting condition. AbreLista uses it until Filtrar replaces it or CancelarFiltro empties
  // it.
  Onde = OndeAtivos();
  // Buttons by right: one the user may not use says so in its hint and carries the
  // no-right picture.
  for (auto [botao, direito] : {std::pair{BtIncluir, "VendedorIncluir"}, std::pair{BtExcluir, "VendedorExcluir"},
                                std::pair{BtEditar, "VendedorAlterar"}, std::pair{BtImprimir, "VendedorImprimir"}}) {
    // The enabled state is more than appearance: Incluir, Editar and Excluir test it before
    // acting, so code that enables one of these buttons elsewhere changes what those methods
    // accept.
    const bool pode = TemDireito(QLatin1String(direito));
    botao->setEnabled(pode);
    if (pode) continue;
    botao->setToolTip(botao->toolTip() + MarcaSemDireito);
    botao->setIcon(QIcon(CaminhoPrograma(QStringLiteral("\\bmp\\semdireito40.bmp"))));
  }
  // With default drawing off, pintaCelula chooses the colours and then calls the default cell
  // drawing itself.
  DbgVendedor->DefaultDrawing = false;
  DbgVendedor->OnDrawColumnCell = [this](QObject*, const QRect& r, int c, TColumn* k, TGridDrawState s) {
    pintaCelula(r, c, k, s);
  };
  BtDireitosClonar->setEnabled(TipoUsuarioLogado == u"SUPERVISOR");
  const std::pair<QWidget*, const char*> paginas[] = {
      {PgSalario, "vendedorsalariover"},         {PgComplemento, "vendedorcomplementover"},
      {PgOperacional, "vendedoroperacionalver"}, {PgPonto, "vendedorpontoeletronicover"},
      {PgObservacoes, "vendedorobservacaover"},  {PgInternet, "vendedorinternetver"},
      {PgEmpresas, "vendedorempresaver"},        {PgDireitos, "utilitariodireitos"},
      {PgAtividades, "vendedoratividadeacesso"}, {PgRotinas, "vendedorrotinaver"},
      {PgOrvanta, "vendedororvantaver"}};
  // Pages without their right leave the tab bar instead of being hidden in it: a
  // tab bar with hidden tabs that needs scrolling shows only its last tabs. The
  // page stays a child of the form.
  for (const auto& [p, d] : paginas) {
    if (TemDireito(QLatin1String(d))) continue;
    // The index is looked up for each page because an earlier removal shifts the tabs after it.
    PgVendedor->removeTab(PgVendedor->indexOf(p));
    p->hide();
  }
  // Seeing and altering are separate rights. With the first alone the page stays in the tab bar
  // and its controls are disabled.
  PgComplemento->setEnabled(TemDireito(QStringLiteral("vendedorcomplementoalterar")));
  PgOperacional->setEnabled(TemDireito(QStringLiteral("vendedoroperacionalalterar")));
  PgOrvanta->setEnabled(TemDireito(QStringLiteral("vendedororvantaalterar")));
  BtIncluirAtividade->setEnabled(TemDireito(QStringLiteral("vendedoratividadeincluir")));
  BtAlterarAtividade->setEnabled(TemDireito(QStringLiteral("vendedoratividadealterar")));
  BtExcluirAtividade->setEnabled(TemDireito(QStringLiteral("vendedoratividadeexcluir")));
  // Either right is enough here, since the button serves both a new activity and a changed one.
  BtSalvarAtividade->setEnabled(BtIncluirAtividade->isEnabled() || BtAlterarAtividade->isEnabled());
  Atividades.SetConnection(&KvDb->Rede);
  Fotos.SetConnection(&KvDb->Rede);
  // Photos are edited through their own dataset, which Vendedor.BeforeEdit does not cover, so the
  // right is demanded here too. It applies to pasting and erasing, which call Fotos.Edit.
  Fotos.BeforeEdit = [](TDataSet*) { exigeDireitoVendedor("VendedorAlterar"); };
  for (TDBImage* f : {DbFoto, DbFoto48, DbFoto32, DbFoto22, DbAssinatura}) {
    f->SetDataSource(&DsFotos);
    f->SetDataField(f->property("campoFoto").toString());
    // The four photos share one menu, and MenuDaFoto records which of them was clicked. The
    // signature is left out because it has its own buttons.
    if (f != DbAssinatura) kv::Eventos(f)->OnDblClick = [this, f](QObject*) { MenuDaFoto(f); };
  }
  MenuFoto = new QMenu(this);
  MenuFoto->addAction(QStringLiteral("Pegar Foto de Arquivo"), this, kv::protegido([this](bool) { FotoDeArquivo(); }));
  MenuFoto->addAction(QStringLiteral("Colar Foto"), this, kv::protegido([this](bool) { ColarFoto(); }));
  MenuFoto->addAction(QStringLiteral("Apagar Foto"), this, kv::protegido([this](bool) { ApagarFoto(); }));
  MenuFoto->addAction(QStringLiteral("Capturar Foto de Câmera"))->setEnabled(false);
  Rotinas.SetConnection(&KvDb->Rede);
  DbgAtividades->SetDataSource(&DsAtividades);
  DbgAtividades->SetReadOnly(true);
  DbgRotinas->SetDataSource(&DsRotinas);
  DbgRotinas->SetReadOnly(true);
  // The blank first entry means no month chosen, and LimparFiltro returns to it by index 0. The
  // months follow as two digits, "01" to "12".
  CbMesAdmissao->addItem(QString());
  for (int m = 1; m <= 12; ++m) CbMesAdmissao->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
  LstTipoImpressao->addItems(TiposImpressaoVendedor());
  MenuPerfil = new QMenu(this);
  MenuPerfil->addAction(QStringLiteral("Copiar perfil de um usuário existente"), this, [this] {
    PnCopiar->setVisible(true);
    // The logins are read again at each opening, so recent ones appear. The text is then blanked
    // to make the user choose, and CopiarPerfil refuses a blank origin.
    CbOrigem->clear();
    CbOrigem->addItems(LoginsComPerfilDireitos(&KvDb->Rede));
    CbOrigem->setCurrentText(QString());
    CbOrigem->setFocus();
  });
  MenuPerfil->addAction(QStringLiteral("Criar direito a tudo"), this, [this] {
    // The profile is built again for the current person, with every right when the flag is true
    // and none when it is false. The tree must be read afterwards, as its marks are copies of the
    // stored rows.
    RecriaPerfilDireitos(IdAtual(), ApelidoAtual(), true, &KvDb->Rede);
    MontaArvore();
  });
  MenuPerfil->addAction(QStringLiteral("Criar sem direito nenhum para definir depois"), this, [this] {
    RecriaPerfilDireitos(IdAtual(), ApelidoAtual(), false, &KvDb->Rede);
    MontaArvore();
  });
  MenuPerfil->addAction(QStringLiteral("Copiar perfil da base de perfis pré-definida"))->setEnabled(false);

  const auto clique = [this](QWidget* b, std::function<void()> f) {
    // The cast is unchecked, so the widget passed in must really be a QAbstractButton.
    connect(static_cast<QAbstractButton*>(b), &QAbstractButton::clicked, this, kv::protegido([f](bool) { f(); }));
  };
  clique(BtFiltro, [this] {
    PnFiltro->setVisible(true);
    EdFiltroNome->setFocus();
  });
  clique(BtFiltrar, [this] { Filtrar(); });
  clique(BtLimpar, [this] { LimparFiltro(); });
  clique(BtCancelarFiltro, [this] { CancelarFiltro(); });
  clique(BtIncluir, [this] { Incluir(); });
  clique(BtEditar, [this] { Editar(); });
  clique(BtGravar, [this] { Gravar(); });
  clique(BtCancelar, [this] { Cancelar(); });
  clique(BtExcluir, [this] { Excluir(); });
  clique(BtSaida, [this] { Close(); });
  clique(BtImprimir, [this] {
    PnImprimir->setVisible(true);
    // A row is selected in advance because ExecutarImpressao does nothing without a current item.
    LstTipoImpressao->setCurrentRow(0);
  });
  clique(BtExecutar, [this] { ExecutarImpressao(); });
  clique(BtSaidaImpressao, [this] {
    PnImprimir->setVisible(false);
    DbgVendedor->setFocus();
  });
  clique(BtDireitosClonar, [this] { MenuPerfil->popup(QCursor::pos()); });
  clique(BtSiga, [this] { CopiarPerfil(); });
  clique(BtDireitoTudo, [this] { TodosDireitos(true); });
  clique(BtNenhumDireito, [this] { TodosDireitos(false); });
  clique(BtLocalizar, [this] { Localizar(); });
  clique(BtTestar, [this] { TestarSenhaRemota(); });
  clique(BtIncluirAtividade, [this] { EscolheAtividade(true); });
  clique(BtAlterarAtividade, [this] { EscolheAtividade(false); });
  // EscolheAtividade has already stored the choice when it returns, so this button just reads the
  // activities again.
  clique(BtSalvarAtividade, [this] { AbreAtividades(); });
  clique(BtExcluirAtividade, [this] { ExcluirAtividade(); });
  clique(BtImportarSetor, [this] { ImportarSetor(); });
  clique(BtListaEmail, [this] {
    PnListaEmail->setVisible(true);
    EdNomeLista->setFocus();
  });
  clique(BtGerarLista, [this] { GerarListaEmail(); });
  clique(BtIncluirObservacao, [this] { ComplementaObservacao(); });
  // Mouse clicks on a text edit reach its viewport, not the edit itself, so the handler sits there
  // while the key handler sits on the memo.
  kv::Eventos(MemoObservacao->viewport())->OnClick = [this](QObject*) { ComplementaObservacao(); };
  // Any key but the modifiers' combinations and the moving keys opens the entry.
  kv::Eventos(MemoObservacao)->OnKeyDown = [this](QObject*, int& Key, TShiftState Shift) {
    // Key 37 lies within 33 to 40 and is left to the memo. Key 65 pressed alone matches nothing
    // here, so it is consumed and opens the entry; with Ctrl held it passes through, which leaves
    // shortcuts working.
    const bool movimento = Key == 12 || Key == 19 || Key == 20 || (Key >= 33 && Key <= 40) || Key == 144 ||
                           Key == 145 || Key == VK_SHIFT || Key == VK_CONTROL || Key == VK_MENU;
    if (movimento || (Shift & (ssShift | ssAlt | ssCtrl))) return;
    Key = 0;
    ComplementaObservacao();
  };
  // The companies the user may see: a new row is the person's, its company
  // chosen by F3 in the grid; a row goes without a question.
  clique(BtIncluirEmpresa, [this] {
    if (!VisiEmp.Active() || ApelidoAtual().isEmpty()) return;
    // An unfinished row is posted before another begins. If BeforePost refuses it, the abort also
    // stops the new row.
    if (VisiEmp.State() == dsEdit || VisiEmp.State() == dsInsert) VisiEmp.Post();
    VisiEmp.Append();
    // The nickname ties the row to the person: PaginaMudou selects the companies by it, so a row
    // without it would not be listed again.
    VisiEmp.FieldByName(QStringLiteral("apelido"))->SetAsString(ApelidoAtual());
    DbgEmpresas->setFocus();
  });
  clique(BtExcluirEmpresa, [this] {
    if (!VisiEmp.Active()) return;
    // A row still being inserted is not in the table, so cancelling it is enough and Delete is
    // kept for stored rows.
    if (VisiEmp.State() == dsInsert) {
      VisiEmp.Cancel();
      return;
    }
    if (!VisiEmp.IsEmpty()) VisiEmp.Delete();
  });
  // A visible company is one of the group's register, checked again under lock
  // in the posting that writes the row, and stored as the register spells it.
  VisiEmp.BeforePost = [this](TDataSet* d) {
    TField* empresa = d->FieldByName(QStringLiteral("Descricao"));
    if (empresa->AsString().trimmed().isEmpty()) {
      MostraMensagem(QStringLiteral("Nome da Empresa não pode ficar em Branco !!! !!!"), QStringLiteral("Atenção..."),
                     QStringLiteral("OK"), 0, clRed, 0, 0);
      Abort();
    }
    const QString apelido = d->FieldByName(QStringLiteral("apelido"))->AsString();
    QString gravada;
    // This first check runs without a lock and also brings back the register's spelling. The field
    // is changed when the company is accepted and the spelling differs, so that the write below
    // stores the register's form.
    if (RecusaEmpresaVisivel(empresa->AsString(), apelido, false, &KvDb->Rede, &gravada).isEmpty() &&
        gravada != empresa->AsString())
      empresa->SetAsString(gravada);
    GravacaoConferida g;
    try {
      // The check is repeated inside the write, with the writer deciding through Trava whether to
      // lock. A company removed between the two checks is thus still refused.
      g = GravaLinhaConferida(ApelidoLogado, &VisiEmp, QStringLiteral("visiemp"), [&](bool Trava) {
        return RecusaEmpresaVisivel(empresa->AsString(), apelido, Trava, VisiEmp.Connection());
      });
    } catch (const EDatabaseError& e) {
      // A database error is turned into a refusal text, so both kinds of failure take the same way
      // out: message, focus on the grid, abort.
      g.Recusa = UsuarioLogado + QStringLiteral(", não foi possível gravar a empresa visível !!!\r\n") + e.Message();
    }
    if (!g.Recusa.isEmpty()) {
      MostraMensagem(g.Recusa, QStringLiteral("Atenção..."), QStringLiteral("OK"), 0, clRed, 0, 0, DbgEmpresas);
      Abort();
    }
    ReabreNaLinha(&VisiEmp, g.Recno);
  };
  // The signature of the user's messages: a picture file, or none.
  clique(BtPegarAssinatura, [this] {
    if (!Fotos.Active() || Fotos.IsEmpty()) return;
    TFrmKvFoto picker;
    // The limits passed are four times the control's own, so a maximum width of 200 gives 800.
    // FotoDeArquivo passes the control's size as it is.
    picker.SalvarFotoBanco(this, wsMaximized, &Fotos, DbAssinatura, DbAssinatura->maximumWidth() * 4,
                           DbAssinatura->maximumHeight() * 4, QString(), false);
  });
  clique(BtApagarAssinatura, [this] {
    // ApagarFoto works on whatever foto_ points to. It has to be aimed at the signature first, or
    // the photo last chosen in the menu would be erased.
    foto_ = DbAssinatura;
    ApagarFoto();
  });
  clique(BtSaidaLista, [this] {
    PnListaEmail->setVisible(false);
    DbgVendedor->setFocus();
  });
  // On an empty list the double click adds an activity; otherwise it changes the current one.
  kv::Eventos(DbgAtividades)->OnDblClick = [this](QObject*) { EscolheAtividade(Atividades.IsEmpty()); };
  // Kept as the dataset's handler and also called by hand from AbreAtividades, so it has to cope
  // with a closed or empty dataset, for which the label goes blank.
  Atividades.AfterScroll = [this](TDataSet*) {
    LbDescricaoAtividade->setText(Atividades.Active() && !Atividades.IsEmpty()
                                      ? Atividades.FieldByName(QStringLiteral("DescricaoAtividade"))->AsString()
                                      : QString());
  };
  // Entering these fields drops the list of their table below them.
  const std::pair<TDBEdit*, const char*> listas[] = {{DbEstado, "estado"}, {DbTipo, "funcao"}, {DbProfissao, "profissao"}};
  for (const auto& [campo, tabela] : listas)
    kv::Eventos(campo)->OnEnter = [this, campo, tabela](QObject*) {
      // Without a person, or with the field disabled or read-only, the list must not open, because
      // a choice in it is written straight into the dataset field.
      if (!Vendedor.Active() || Vendedor.IsEmpty() || !campo->isEnabled() || campo->isReadOnly()) return;
      // The lower left corner of the field in screen coordinates, so the list hangs just below it.
      // Its height is seven fields: a field 24 pixels high gives 168.
      const QPoint p = campo->mapToGlobal(QPoint(0, campo->height()));
      MostraComboF3(QLatin1String(tabela), QStringLiteral("rede"), QStringLiteral("descricao"), QString(),
                    campo->width(), p.x(), p.y(), campo->height() * 7, nullptr, false,
                    Vendedor.FieldByName(campo->property("campo").toString()), 0, campo->nextInFocusChain());
    };
  // The last fields of their pages: leaving one saves what is pending and goes
  // back to the list.
  for (TDBEdit* ultimo : {DbDadosBancarios, DbHistorico})
    kv::Eventos(ultimo)->OnExit = [this](QObject*) {
      // The field can also lose focus while the form is going away. The visibility test keeps that
      // from starting a save.
      if (!editando() || !isVisible()) return;
      if (Gravar()) DbgVendedor->setFocus();
    };
  // Labels that open the lookup tables they name.
  const auto rotulo = [](QLabel* l, std::function<void()> f) {
    l->setCursor(Qt::PointingHandCursor);
    kv::Eventos(l)->OnClick = [f](QObject*) { f(); };
  };
  rotulo(LbSetor, [this] {
    AbreTabelaPeloNome(QStringLiteral("setor"), QStringLiteral("M"), QStringLiteral("orvantaorganizersetorver"),
                       DbSetor);
    // The list is opened again so that changes made in the sector table show, and the recno brings
    // the cursor back to the same person.
    AbreLista(Vendedor.Active() && !Vendedor.IsEmpty() ? Vendedor.FieldByName(QStringLiteral("recno"))->AsString()
                                                       : QString());
  });
  rotulo(LbOrvantaInicio, [this] {
    MostraCalendario(nullptr, Vendedor.FieldByName(QStringLiteral("orvantainiciodesativar")), 0, 0);
  });
  rotulo(LbOrvantaFim, [this] {
    MostraCalendario(nullptr, Vendedor.FieldByName(QStringLiteral("orvantafimdesativar")), 0, 0);
  });
  rotulo(LbGrupoSalarial, [this] {
    AbreTabelaPeloNome(QStringLiteral("vendedorgruposalario"), QStringLiteral("M"),
                       QStringLiteral("vendedorgruposalariover"), EdGrupoSalarial);
  });
  rotulo(LbTipo, [this] {
    AbreTabelaPeloNome(QStringLiteral("funcao"), QStringLiteral("M"), QStringLiteral("orvantaorganizerfuncaover"),
                       DbTipo);
  });
  rotulo(LbProfissao, [this] {
    AbreTabelaPeloNome(QStringLiteral("profissao"), QStringLiteral("M"), QStringLiteral("secundariaprofissaover"),
                       DbProfissao);
  });
  // The mobile label opens the SMS window for the employee (the register
  // minimised meanwhile).
  LbFoneCelular->setEnabled(TemJanelaTorpedo());
  rotulo(LbFoneCelular, [this] {
    if (!TemJanelaTorpedo() || !Vendedor.Active() || Vendedor.IsEmpty()) return;
    const QString id = Vendedor.FieldByName(QStringLiteral("id_vendedor"))->AsString();
    // The state is remembered so that it can be put back after the message window.
    const TWindowState antes = WindowState();
    SetWindowState(wsMinimized);
    AbreJanelaTorpedo({QStringLiteral("vendedor"), QStringLiteral("id_vendedor"), id,
                       Vendedor.FieldByName(QStringLiteral("nome"))->AsString(), QStringLiteral("vendedor"), id,
                       QStringLiteral("id_vendedor"), QStringLiteral("Funcionário"),
                       Vendedor.FieldByName(QStringLiteral("fonecelular"))->AsString(),
                       QStringLiteral("Comunicação com funcionário")});
    // Restoring a minimised state would leave the register out of sight, so in that case it
    // returns as a normal window.
    SetWindowState(antes == wsMinimized ? wsNormal : antes);
  });
  connect(PgVendedor, &QTabWidget::currentChanged, this, kv::protegido([this](int) { PaginaMudou(); }));
  // This signal answers the user's clicks, not a row set by code, which is why PaginaMudou calls
  // MontaArvore itself after selecting the first module.
  connect(LstModulos, &QListWidget::itemClicked, this, kv::protegido([this](QListWidgetItem*) { MontaArvore(); }));
  // A click on an empty tree: the person has no rights yet.
  kv::Eventos(ArvoreDireitos->viewport())->OnClick = [this](QObject*) {
    if (ArvoreDireitos->topLevelItemCount() > 0) return;
    recusa(TextoArvoreDireitosVazia(UsuarioLogado), DbgVendedor, QStringLiteral("OK"));
  };
  connect(ArvoreDireitos, &QTreeWidget::itemDoubleClicked, this,
          kv::protegido([this](QTreeWidgetItem* i, int) { AlternaDireito(ArvoreDireitos, i); }));
  connect(ArvoreMobile, &QTreeWidget::itemDoubleClicked, this,
          kv::protegido([this](QTreeWidgetItem* i, int) { AlternaDireito(ArvoreMobile, i); }));
  connect(EdLocalizar, &QLineEdit::returnPressed, this, kv::protegido([this] { Localizar(); }));
  connect(CbOrigem->lineEdit(), &QLineEdit::returnPressed, this, kv::protegido([this] { CopiarPerfil(); }));
  // The rights hold on the row itself, not only on the buttons: a bound control
  // starts an edit by itself.
  // Typing into a field begins the edit only after the question; the edit
  // button and the save begin it without one.
  Vendedor.BeforeEdit = [this](TDataSet*) {
    exigeDireitoVendedor("VendedorAlterar");
    // Set by Editar, and Gravar starts an edit through Editar too, so both skip the question
    // below. The right was already demanded above for every path.
    if (editarPeloBotao_) return;
    if (!BtEditar->isEnabled()) {
      MostraMensagem(UsuarioLogado + QStringLiteral(" Você não tem Direito a Alterar este arquivo, operação Abortada !!!"),
                     QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
      Abort();
    }
    // Anything but an explicit yes aborts, and the row stays as it was.
    if (MostraMensagem(UsuarioLogado + QStringLiteral(", Deseja Realmente alterar este Arquivo ?"),
                       QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clYellow, 0, 0) != u"SIM")
      Abort();
  };
  Vendedor.AfterEdit = [this](TDataSet*) {
    // Taken at the moment the edit begins, while the field still holds the stored name. Gravar
    // hands it to GravaVendedor next to the new values.
    NomeAnterior = Vendedor.FieldByName(QStringLiteral("nome"))->AsString();
    LbStatus->setText(QStringLiteral("Alteração"));
  };
  // A new person comes from "Incluir" (or into an empty list): the grid's own
  // insert, a Down on the last row, would begin a row without its defaults.
  Vendedor.BeforeInsert = [this](TDataSet*) {
    exigeDireitoVendedor("VendedorIncluir");
    // The flag is up just while Incluir runs. An insert from elsewhere passes if the list is empty
    // and the include button is enabled; in other cases it is aborted.
    if (!incluindo_ && !(Vendedor.IsEmpty() && BtIncluir->isEnabled())) Abort();
  };
  Vendedor.AfterInsert = [this](TDataSet*) {
    Vendedor.FieldByName(QStringLiteral("id_vendedor"))->SetAsString(QString::number(NovoIdVendedor(&KvDb->Rede)));
    Vendedor.FieldByName(QStringLiteral("estado"))
        ->SetAsString(kvschema::Valor(&KvDb->Rede, QStringLiteral("select EstadoEmpresa from configgeral limit 1")));
    Vendedor.FieldByName(QStringLiteral("descontopercentual"))->SetAsFloat(0.01);
    Vendedor.FieldByName(QStringLiteral("empresa"))->SetAsString(EmpresaLogada);
    // A new person has no former name, and the password box is filled by code, so what the
    // previous person left in both must be cleared here.
    NomeAnterior.clear();
    EdSenha->clear();
    LbStatus->setText(QStringLiteral("Inclusão"));
  };
  Vendedor.AfterScroll = [this](TDataSet*) {
    // While a row is being edited the scroll event is ignored; otherwise it would overwrite a
    // password being typed and read the photos again in the middle of the edit.
    if (!editando()) {
      EdSenha->setText(Vendedor.Active() ? Vendedor.FieldByName(QStringLiteral("direitosenha"))->AsString() : QString());
      LeFotos();
      PaginaMudou();
    }
  };
  OnClose = [this](QObject*, TCloseAction& Action) {
    // Closing discards pending changes in both datasets without asking. Cancelling first means
    // that no unfinished row is left when they are closed.
    if (editando()) Vendedor.Cancel();
    if (VisiEmp.Active() && (VisiEmp.State() == dsEdit || VisiEmp.State() == dsInsert)) VisiEmp.Cancel();
    Vendedor.Close();
    VisiEmp.Close();
    // Undoes the minimising done at the end of the constructor. The main window, minimised by
    // AbreCadastroVendedor, is maximised again next.
    FormularioAbertoNome(QStringLiteral("QuastroUsuario"), wsNormal, true);
    if (TForm* p = FormPrincipal()) p->SetWindowState(wsMaximized);
    // The form frees itself on closing, which AbreCadastroVendedor counts on: it creates the form
    // without an owner and does not delete it.
    Action = caFree;
  };
  OnKeyDown = [this](QObject*, int& Key, TShiftState) {
    // Escape takes away one thing at a time: the first visible panel in this order, then the form.
    // With an edit pending and no panel open the key is consumed and nothing closes, so typed data
    // is not lost.
    if (Key == VK_ESCAPE) {
      Key = 0;
      if (PnFiltro->isVisible()) PnFiltro->setVisible(false);
      else if (PnListaEmail->isVisible()) PnListaEmail->setVisible(false);
      else if (PnCopiar->isVisible()) PnCopiar->setVisible(false);
      else if (PnImprimir->isVisible()) PnImprimir->setVisible(false);
      else if (!editando()) Close();
    } else if (Key == VK_INSERT && !DbgAtividades->hasFocus() && BtIncluir->isEnabled()) {
      Key = 0;
      Incluir();
    }
  };
  // F3 on a grid opens its lookup; Insert in the activities grid adds an activity.
  for (TDBGrid* g : {DbgVendedor, DbgEmpresas, DbgAtividades})
    kv::Eventos(g)->OnKeyDown = [this, g](QObject*, int& Key, TShiftState) {
      if (Key == VK_F3) {
        Key = 0;
        LookupF3(g);
      } else if (Key == VK_INSERT && g == DbgAtividades) {
        Key = 0;
        EscolheAtividade(true);
      }
    };
  // The messenger's users window steps aside while the register is open.
  FormularioAbertoNome(QStringLiteral("QuastroUsuario"), wsMinimized, true);
  AjustaResolucao(this);
}

// A new unsaved row counts as editing just as a changed one does. The dataset must also be open.
bool TCadastroVendedor::editando() const {
  return Vendedor.Active() && (Vendedor.State() == dsEdit || Vendedor.State() == dsInsert);
}

QString TCadastroVendedor::IdAtual() const {
  return Vendedor.Active() && !Vendedor.IsEmpty() ? Vendedor.FieldByName(QStringLiteral("id_vendedor"))->AsString()
                                                  : QString();
}

// Follows the same rule as IdAtual: empty when the list is closed or has no rows.
QString TCadastroVendedor::ApelidoAtual() const {
  return Vendedor.Active() && !Vendedor.IsEmpty() ? Vendedor.FieldByName(QStringLiteral("apelido"))->AsString()
                                                  : QString();
}

// The common message box of the form. In spite of its name it also announces success, as at the
// end of CopiarPerfil and GerarListaEmail.
void TCadastroVendedor::recusa(const QString& Texto, QWidget* Foco, const QString& Tipo) {
  MostraMensagem(Texto, QStringLiteral("Atenção"), Tipo, 0, clRed, 0, 0, Foco);
}

// Has to run after each opening of Vendedor, as AbreLista and CancelarFiltro do, because it sets
// up the fields of the result just opened. The grid is detached at the start and attached again at
// the end, so it meets the columns in their final state.
void TCadastroVendedor::campos() {
  DbgVendedor->SetDataSource(nullptr);
  for (int i = 0; i < Vendedor.FieldCount(); ++i) Vendedor.Fields(i)->SetVisible(false);
  const std::pair<const char*, const char*> visiveis[] = {
      {"empresa", "Empresa (F3)"}, {"id_vendedor", "Id"},      {"nome", "Nome do Funcionário"}, {"codigo", "Código"},
      {"ctps", "CTPS"},            {"sexo", "Sexo"},           {"apelido", "Apelido"},          {"percentual", "Comissão %"},
      {"valorfixo", "Comissão Fixa"}};
  // These columns are shown, with these titles; the rest were hidden above but can still be used
  // by the bound controls. A column missing from the query is skipped.
  for (const auto& [c, t] : visiveis)
    if (TField* f = Vendedor.FindField(QLatin1String(c))) {
      f->SetVisible(true);
      f->SetDisplayLabel(QString::fromUtf8(t));
    }
  for (const QString& c : ColunasSecretasVendedor())
    if (TField* f = Vendedor.FindField(c))
      f->OnGetText = [](TField* s, QString& t, bool) {
        // Only the displayed text is decoded. The field keeps the stored form, which is what
        // Gravar collects through its value.
        t = s->AsString().isEmpty() ? QString() : LeSegredo(kvrede::rede(), s->AsString());
      };
  for (const char* c : {"empresa", "nome", "apelido"})
    if (TField* f = Vendedor.FindField(QLatin1String(c)))
      f->OnSetText = [](TField* s, const QString& t) { s->SetAsString(PrimeiraMaiuscula(t).trimmed()); };
  if (TField* f = Vendedor.FindField(QStringLiteral("sexo")))
    f->OnSetText = [](TField* s, const QString& t) { s->SetAsString(RetiraCaracteresSql(t.trimmed().toUpper())); };
  if (TField* f = Vendedor.FindField(QStringLiteral("codigo")))
    f->OnSetText = [this](TField* s, const QString& t) {
      const QString codigo = CodigoVendedor(t);
      // The person's own recno is excluded, so entering the same code again is not a duplicate. An
      // empty code skips the search, which lets several people have none. On a refusal the field
      // is not assigned and keeps its former value.
      if (!codigo.isEmpty() &&
          kvschema::TemLinha(&KvDb->Rede, QStringLiteral("select 1 from vendedor where codigo=") + EntreAspas(codigo) +
                                              QStringLiteral(" and recno<>") +
                                              EntreAspas(QString::number(Vendedor.FieldByName(QStringLiteral("recno"))->AsLargeInt())))) {
        recusa(QStringLiteral("Código já Cadastrado !!!"), nullptr, QStringLiteral("ERRO"));
        return;
      }
      s->SetAsString(codigo);
    };
  // The time-clock times and the dates: an invalid one is told and the field
  // emptied.
  for (const char* dia : {"seg", "ter", "qua", "qui", "sex", "sab", "dom"})
    for (const char* lado : {"entrada", "saida"})
      for (const char* turno : {"turnoum", "turnodois"})
        if (TField* f = Vendedor.FindField(QLatin1String(dia) + QLatin1String(lado) + QLatin1String(turno)))
          f->OnSetText = [](TField* s, const QString& t) {
            // Serves up to 28 columns, seven days by two directions by two shifts, with names such
            // as segentradaturnoum. An empty result clears the field instead of storing empty
            // text.
            bool valida = true;
            const QString hora = HoraPonto(t, &valida);
            if (!valida)
              MostraMensagem(QStringLiteral("Horário Invalido !!!"), QStringLiteral("Atenção"), QStringLiteral("OK"), 0,
                             clRed, 0, 0);
            if (hora.isEmpty()) s->Clear();
            else s->SetAsString(hora);
          };
  for (const char* c : {"demissao", "dataperiodico", "feriasinicio", "feriasfim", "aniversario", "admissao",
                        "orvantainiciodesativar", "orvantafimdesativar"})
    if (TField* f = Vendedor.FindField(QLatin1String(c)))
      f->OnSetText = [](TField* s, const QString& t) {
        bool valida = true;
        // Validity and result are judged separately: text that counts as valid but gives no date
        // clears the field without a message.
        const QDate d = DataDoVendedor(t, &valida);
        if (!valida)
          MostraMensagem(UsuarioLogado + QStringLiteral(", data invalida !!!"), QStringLiteral("Atenção"),
                         QStringLiteral("OK"), 0, clRed, 0, 0);
        if (d.isValid()) s->SetValue(d);
        else s->Clear();
      };
  // A sector chosen gives the person its number, which the import of the
  // sector's activities reads.
  if (TField* f = Vendedor.FindField(QStringLiteral("setor")))
    f->OnSetText = [this](TField* s, const QString& t) {
      s->SetAsString(t.trimmed());
      if (t.trimmed().isEmpty()) return;
      TField* id = Vendedor.FieldByName(QStringLiteral("id_setor"));
      // A name not found in the register clears id_setor, so a number from an earlier sector is
      // not left behind for ImportarSetor to use.
      const QString recno = IdDoSetor(t.trimmed(), &KvDb->Rede);
      if (recno.isEmpty()) id->Clear();
      else id->SetAsString(recno);
    };
  if (TField* f = Vendedor.FindField(QStringLiteral("cpf")))
    f->OnSetText = [this](TField* s, const QString& t) {
      // A leading space is the way to empty the CPF: the field is cleared without going through
      // the check.
      if (t.startsWith(u' ')) {
        s->SetAsString(QString());
        return;
      }
      const QString r = RecusaCpfVendedor(t, Vendedor.FieldByName(QStringLiteral("empresa"))->AsString(),
                                          Vendedor.FieldByName(QStringLiteral("recno"))->AsString(), pais, &KvDb->Rede);
      // A refused number is not assigned, so the field keeps what it had before.
      if (!r.isEmpty()) {
        recusa(r, DbCpf, QStringLiteral("ERRO"));
        return;
      }
      s->SetAsString(t.trimmed());
    };
  DbgVendedor->SetDataSource(&DsVendedor);
}

// Called for each cell of the list because default drawing is off. CorCelulaVendedor decides
// colours and picture from facts about the row, and this method applies them. Fields are looked up
// with FindField and tested, so a query without one of them still paints.
void TCadastroVendedor::pintaCelula(const QRect& Rect, int DataCol, TColumn* Column, unsigned State) {
  const auto campo = [this](const char* c) { return Vendedor.FindField(QLatin1String(c)); };
  const TField* demissao = campo("demissao");
  const TField* salario = campo("salario");
  const TField* senha = campo("direitosenha");
  // The cell state is compared as a whole, so the third fact is true for exactly selected plus
  // focused. The last one needs both a salary above zero and a password that is not blank.
  const CelulaVendedor c = CorCelulaVendedor(
      DbgVendedor->rowAt(Rect.center().y()) + 1, Column->FieldName().compare(u"nome", Qt::CaseInsensitive) == 0,
      State == (gdSelected | gdFocused), demissao && !demissao->AsString().trimmed().isEmpty(),
      salario && salario->AsFloat() > 0 && senha && !senha->AsString().trimmed().isEmpty());
  TCanvas* tela = DbgVendedor->Canvas();
  tela->Brush.Color = static_cast<TColor>(c.Fundo);
  tela->Font.Color = static_cast<TColor>(c.Fonte);
  QRect texto = Rect;
  if (!c.Figura.isEmpty()) {
    tela->FillRect(Rect);
    // Pictures are loaded once per file name and kept. A file that fails to load is kept too, as a
    // null pixmap, so the disk is not tried at each repaint; the space is reserved but nothing is
    // drawn.
    auto f = figurasLista_.find(c.Figura);
    if (f == figurasLista_.end()) f = figurasLista_.insert(c.Figura, QPixmap(CaminhoPrograma(c.Figura)));
    if (!f->isNull()) tela->StretchDraw(QRect(Rect.left(), Rect.top(), LarguraFiguraVendedor, Rect.height()), *f);
    // The text begins after the picture. With the cell's left at 100 it starts at 100 plus
    // LarguraFiguraVendedor.
    texto.setLeft(Rect.left() + LarguraFiguraVendedor);
  }
  DbgVendedor->DefaultDrawColumnCell(texto, DataCol, Column, State);
}

// Opens the list again from Onde and Ordem. The restriction to visible companies goes into a local
// copy, so Onde stays free of it and repeated openings do not pile it up. Without a Recno no
// earlier position is sought.
void TCadastroVendedor::AbreLista(const QString& Recno) {
  const QString onde = ComEmpresasVisiveis(Onde, Variaveis->EmpresaVisivel, Variaveis->EmpresaGrupo);
  AbreConsulta(&Vendedor, &KvDb->Rede, SqlListaVendedor(onde, Ordem));
  campos();
  if (!Recno.isEmpty()) Vendedor.Locate(QStringLiteral("recno"), Recno);
  SetCaption(QString::number(Vendedor.RecordCount()) + QStringLiteral(" Funcionário(s)"));
}

// The entry point after construction. With a name it filters by it and then either shows the form
// with the focus on the given control or runs it modally; without one it opens the list and shows
// the form. Mode "senha" starts on PgInternet, other modes on PgComplemento.
void TCadastroVendedor::EditarFuncionario(const QString& Nome, QWidget* Controle, const QString& Modo) {
  ModoSenha = Modo == u"senha";
  // Set before Filtrar, because the query built there takes its order from this field.
  Ordem = QStringLiteral("Nome");
  PgVendedor->setCurrentWidget(ModoSenha ? PgInternet : PgComplemento);
  if (!Nome.isEmpty()) {
    EdFiltroNome->setText(Nome);
    Filtrar();
    if (Controle) {
      Show();
      Controle->setFocus();
    } else {
      ShowModal();
    }
    return;
  }
  Filtrar();
  Show();
}

// Gathers the panel into a FiltroVendedor and lets MontaFiltroVendedor turn it into a condition, a
// description or a refusal. DescricaoFiltro is kept for the title of the analytic report.
void TCadastroVendedor::Filtrar() {
  FiltroVendedor f;
  f.Nome = EdFiltroNome->text();
  f.Cpf = EdFiltroCpf->text();
  f.Setor = EdFiltroSetor->text();
  f.Funcao = EdFiltroFuncao->text();
  f.Apelido = EdFiltroApelido->text();
  f.Empresa = EdFiltroEmpresa->text();
  f.Identidade = EdFiltroIdentidade->text();
  f.Ativo = CkAtivo->isChecked();
  f.Demitido = CkDemitido->isChecked();
  f.SalarioDefinido = CkSalario->isChecked();
  f.AniversarioDe = EdAniversarioDe->text();
  f.AniversarioAte = EdAniversarioAte->text();
  f.AdmissaoInicio = EdAdmissaoInicio->text();
  f.AdmissaoFim = EdAdmissaoFim->text();
  f.MesAdmissao = CbMesAdmissao->currentText();
  const OndeFiltro o = MontaFiltroVendedor(f);
  if (!o.Recusa.isEmpty()) {
    // The panel stays open with what was typed and the list as it was.
    MostraMensagem(UsuarioLogado + o.Recusa, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return;
  }
  DescricaoFiltro = o.Descricao;
  if (!o.Onde.isEmpty()) {
    Onde = o.Onde;
    AbreLista();
    BtFiltro->setToolTip(QStringLiteral("Filtro ativo"));
  } else {
    // An empty condition leaves Onde as it is and opens the list just when it is still closed, so
    // a first call that gives none starts from the condition set in the constructor.
    if (!Vendedor.Active()) AbreLista();
    BtFiltro->setToolTip(QStringLiteral("Filtrar"));
  }
  PnFiltro->setVisible(false);
  SetCaption(QString::number(Vendedor.RecordCount()) + QStringLiteral(" Funcionário(s)"));
  DbgVendedor->setFocus();
}

// Resets the panel alone. The list stays as it is until Filtrar runs.
void TCadastroVendedor::LimparFiltro() {
  for (QLineEdit* e : PnFiltro->findChildren<QLineEdit*>()) e->clear();
  CbMesAdmissao->setCurrentIndex(0);
  CkSalario->setChecked(false);
  CkAtivo->setChecked(true);
  CkDemitido->setChecked(true);
}

// Lists people of either status, restricted to the visible companies and to the first 500 rows:
// with 1200 matches the caption says 500. It builds its own query for the sake of that limit. Onde
// is left empty, so a later AbreLista runs without the limit.
void TCadastroVendedor::CancelarFiltro() {
  Onde.clear();
  CkAtivo->setChecked(true);
  CkDemitido->setChecked(true);
  AbreConsulta(&Vendedor, &KvDb->Rede,
               SqlListaVendedor(ComEmpresasVisiveis(QString(), Variaveis->EmpresaVisivel, Variaveis->EmpresaGrupo),
                                Ordem) +
                   QStringLiteral(" limit 0,500"));
  campos();
  SetCaption(QString::number(Vendedor.RecordCount()) + QStringLiteral(" Funcionários"));
  PnFiltro->setVisible(false);
}

void TCadastroVendedor::Incluir() {
  if (!BtIncluir->isEnabled()) return;
  incluindo_ = true;
  // The guard lowers the flag even when the insert is aborted by the right check. A flag left up
  // would let the grid begin rows by itself.
  const auto volta = qScopeGuard([this] { incluindo_ = false; });
  Vendedor.Append();
  PgVendedor->setCurrentIndex(0);
}

void TCadastroVendedor::Editar() {
  // Returns silently when an edit cannot begin or is already running, so a caller such as Gravar
  // has to look at editando() afterwards.
  if (!BtEditar->isEnabled() || !Vendedor.Active() || Vendedor.IsEmpty() || editando()) return;
  editarPeloBotao_ = true;
  // The destructor lowers the flag when Edit is aborted as well. If it stayed up, later typing
  // into a field would skip the confirmation.
  struct Volta {
    bool& b;
    ~Volta() { b = false; }
  } volta{editarPeloBotao_};
  Vendedor.Edit();
}

// Returns true only when the row was stored and the list read again; callers that need a stored
// row stop on false. The dataset is not posted: its values are copied into maps, checked by
// ChecaVendedor and written by GravaVendedor.
bool TCadastroVendedor::Gravar() {
  if (!editando()) Editar();
  // Editar may have done nothing, for instance on an empty list, and then there is nothing to
  // save.
  if (!editando()) return false;
  const bool novo = Vendedor.State() == dsInsert;
  // The right is checked again by the kind of row, since an edit already open when this method is
  // called has not just passed through Editar.
  exigeDireitoVendedor(novo ? "VendedorIncluir" : "VendedorAlterar");
  LinhaVendedor linha, original;
  for (int i = 0; i < Vendedor.FieldCount(); ++i) {
    TField* f = Vendedor.Fields(i);
    const QString c = f->FieldName().toLower();
    // The column total is left out of the values handed on. The keys are in lower case, which the
    // lookups by name below rely on.
    if (c == u"total") continue;
    linha.insert(c, TextoDoValor(f->Value()));
    // The old values go along just for an existing row; for a new one the map stays empty.
    if (!novo) original.insert(c, TextoDoValor(f->OldValue()));
  }
  if (novo) linha.insert(QStringLiteral("recno"), QString());
  MostraAlerta(QStringLiteral("salvando informações..."));
  const RecusaVendedor r = ChecaVendedor(linha, ContextoDoBanco(&KvDb->Rede));
  MostraAlerta(QString());
  // Shared by the check before the write and the refusal during it. The page is changed first so
  // that the field is visible when it receives the focus. The field is found by its "campo"
  // property, and the grid takes the focus if none matches.
  const auto recusaVendedor = [this](const RecusaVendedor& r) {
    QWidget* pagina = r.Pagina == u"Complemento" ? PgComplemento : r.Pagina == u"Operacional" ? PgOperacional : nullptr;
    if (pagina) PgVendedor->setCurrentWidget(pagina);
    QWidget* foco = DbgVendedor;
    for (TDBEdit* e : findChildren<TDBEdit*>())
      if (e->property("campo").toString() == r.Campo) foco = e;
    if (!r.Mensagem.isEmpty()) recusa(r.Mensagem, foco);
    return false;
  };
  if (r.Numero > 0) return recusaVendedor(r);
  // The password field shows the stored verifier: untouched, it changes nothing.
  const QString stored = linha.value(QStringLiteral("direitosenha"));
  // Empty text means that no new password was typed. Clearing the box gives the same result as
  // leaving the shown value untouched.
  const QString digitada = EdSenha->text() != stored ? EdSenha->text() : QString();
  MostraAlerta(QStringLiteral("salvando informações...2"));
  QString recno;
  try {
    recno = GravaVendedor(linha, original, digitada, NomeAnterior, &KvDb->Rede,
                          [](const QString& a) { MostraAlerta(a); });
  } catch (const ERecusaGravacaoVendedor& e) {
    // A nickname, CPF or code stored at another workstation since the check:
    // refused as the check refuses it.
    MostraAlerta(QString());
    return recusaVendedor(e.Recusa);
  } catch (const EDatabaseError& e) {
    // The edit stays open after a failed write, with what was typed still in the fields, so the
    // user can try again or cancel.
    MostraAlerta(QString());
    recusa(UsuarioLogado + QStringLiteral(", não foi possível gravar: ") + e.Message(), DbgVendedor, QStringLiteral("ERRO"));
    return false;
  }
  MostraAlerta(QString());
  NomeAnterior.clear();
  // The row is already in the table, so the dataset's pending copy is dropped, not posted, which
  // would write it a second time. The list is then read again and placed on the recno returned by
  // the write.
  Vendedor.Cancel();
  AbreLista(recno);
  LbStatus->setText(QStringLiteral("Gravado"));
  DbgVendedor->setFocus();
  return true;
}

void TCadastroVendedor::Cancelar() {
  // Only a row being edited is cancelled. The former name is cleared in either case, so it cannot
  // go along with the next save.
  if (editando()) Vendedor.Cancel();
  NomeAnterior.clear();
  LbStatus->clear();
}

void TCadastroVendedor::Excluir() {
  if (!Vendedor.Active() || Vendedor.IsEmpty() || !BtExcluir->isEnabled()) return;
  // The question depends on the setting: with it off, the test stops at the first operand and the
  // deletion proceeds at once.
  if (ConfigRedeAtiva(QStringLiteral("confirmaexclusao")) &&
      MostraMensagem(UsuarioLogado + QStringLiteral(", Deseja Excluir este Registro ?"), QStringLiteral("Responda-me"),
                     QStringLiteral("?"), 0, clBlue, 0, 0) != u"SIM")
    return;
  // The reasons are checked in the deleting posting, on the row as stored now.
  const ExclusaoRegistro r =
      ExcluiVendedor(Vendedor.FieldByName(QStringLiteral("recno"))->AsString(), IdAtual(), &KvDb->Rede);
  if (!r.Recusa.isEmpty()) {
    recusa(r.Recusa, DbgVendedor, QStringLiteral("ERRO"));
    return;
  }
  if (!r.Erro.isEmpty()) {
    recusa(UsuarioLogado + QStringLiteral(", não foi possível excluir: ") + r.Erro, DbgVendedor, QStringLiteral("ERRO"));
    return;
  }
  // Three outcomes are kept apart: a refusal for a reason, a database error, and a row that was
  // simply not deleted. In the last case the list is left alone.
  if (!r.Excluido) return;
  LbStatus->clear();
  // No recno is passed because the row it would look for is gone.
  AbreLista();
}

// Adds twelve pay and cost columns of the current row. A salario of 1500 and an fgts of 120, with
// the rest at zero, total 1620, shown with a thousands separator and two decimals. Callers make
// sure there is a current row.
QString TCadastroVendedor::totalMensal() const {
  double total = 0;
  for (const char* c : {"salario", "fgts", "inss", "alimentacao", "decimoterceiro", "bonificacao", "transporte",
                        "anuenio", "saude", "bonustecnico", "dentista", "ferias"})
    total += Vendedor.FieldByName(QLatin1String(c))->AsFloat();
  return FormatFloat(QStringLiteral("#,##0.00"), total);
}

// Fills the visible page for the current person. It runs on a tab change and again when the list
// moves, so pages out of sight cost no queries and are filled when they are opened.
void TCadastroVendedor::PaginaMudou() {
  BtFiltrarDireito->setEnabled(false);
  if (!Vendedor.Active() || Vendedor.IsEmpty()) return;
  QWidget* p = PgVendedor->currentWidget();
  if (p == PgSalario) {
    EdTotalMensal->setText(totalMensal());
  } else if (p == PgObservacoes) {
    MemoObservacao->setPlainText(Vendedor.FieldByName(QStringLiteral("observacao"))->AsString());
  } else if (p == PgEmpresas) {
    AbreConsulta(&VisiEmp, &KvDb->Rede,
                 QStringLiteral("select * from visiemp where apelido=") + EntreAspas(ApelidoAtual()) +
                     QStringLiteral(" order by Descricao"));
  } else if (p == PgDireitos) {
    // The person's rights are brought up to date before the tree is read, or it would show the
    // outdated set. The gauge follows the work through the callback.
    if (DireitosDesatualizados(&KvDb->Rede, IdAtual()))
      MontaDireitosUsuario(&KvDb->Rede, IdAtual(), QStringLiteral("vensenblob"), [this](int feito, int total) {
        GaugeDireitos->setMaximum(total);
        GaugeDireitos->setValue(feito);
      });
    // The modules are added once per form. The selection returns to the first one each time the
    // page is filled, and so does the tree.
    if (LstModulos->count() == 0) LstModulos->addItems(ModulosDireitos());
    LstModulos->setCurrentRow(0);
    MontaArvore();
  } else if (p == PgTablet) {
    MontaArvoreMobile();
  } else if (p == PgAtividades) {
    AbreAtividades();
  }
}

void TCadastroVendedor::MontaArvore() {
  // The profile menu can ask for a rebuild before the rights page has filled the module list, and
  // then there is nothing to show.
  if (!LstModulos->currentItem()) return;
  const QString modulo =
      ModuloDoCatalogo(LstModulos->currentItem()->text(), ModulosDireitosDoUsuario(IdAtual(), &KvDb->Rede));
  MontaArvoreOpcoes(ArvoreDireitos, GaugeDireitos, nullptr, &KvDb->Rede, SqlArvoreDireitos(modulo, IdAtual()), true,
                    false, QString());
  // Painting comes after building, since it reads the marks of the items just created.
  pintaArvore(ArvoreDireitos);
  if (ArvoreDireitos->topLevelItemCount() > 0) ArvoreDireitos->setCurrentItem(ArvoreDireitos->topLevelItem(0));
}

void TCadastroVendedor::MontaArvoreMobile() {
  MontaArvoreOpcoes(ArvoreMobile, GaugeMobile, nullptr, &KvDb->Rede, SqlArvoreMobile(IdAtual()), false, false,
                    QString());
  pintaArvore(ArvoreMobile);
}

// Switches one right of the current person. Leaves are told from groups by the "[" in their text,
// from which IdDaFolha takes the id; a double click on a group does nothing.
void TCadastroVendedor::AlternaDireito(QTreeWidget* Arvore, QTreeWidgetItem* Item) {
  if (!Item || !Item->text(0).contains(u'[')) return;
  // The mobile tree's page shows without the right of the rights page, and its
  // leaves are the very rows the desktop reads (a discount release, a sale's
  // value): only who may edit rights grants or withdraws one.
  if (!TemDireito(QStringLiteral("utilitariodireitos"))) {
    recusa(UsuarioLogado + QStringLiteral(" você não tem direito a alterar os direitos de uso no sistema, operação "
                                          "Abortada !!!"),
           Arvore);
    return;
  }
  const QString id = IdDaFolha(Item->text(0));
  // Mark 1 is withheld, so it asks for a grant. Traced: 1 gives concede true and becomes 2, green;
  // the next double click finds 2, withdraws the right and goes back to 1.
  const bool concede = Item->data(0, Qt::UserRole).toInt() == 1;
  QString naoFeito;
  try {
    if (!MarcaDireito(IdAtual(), id, concede, &KvDb->Rede)) naoFeito = TextoDireitoRefeito(UsuarioLogado);
  } catch (const ERecusaLancamento& e) {
    naoFeito = UsuarioLogado + QStringLiteral(", ") + e.mensagem();
  }
  if (!naoFeito.isEmpty()) {
    // The change was not made because the stored rights differ from those on the screen or the
    // write was refused. The tree is read again before the message, so the user sees the present
    // state.
    if (Arvore == ArvoreMobile)
      MontaArvoreMobile();
    else
      MontaArvore();
    recusa(naoFeito, Arvore);
    return;
  }
  // The mark changes only after the write succeeded, and in place, so the tree keeps its open
  // branches and position.
  Item->setData(0, Qt::UserRole, concede ? 2 : 1);
  pintaArvore(Arvore);
}

// Grants or withdraws the whole set for the current person, then reads the tree again because the
// marks on the screen are out of date.
void TCadastroVendedor::TodosDireitos(bool Concede) {
  if (IdAtual().isEmpty()) return;
  DefineTodosDireitos(IdAtual(), ApelidoAtual(), Vendedor.FieldByName(QStringLiteral("nome"))->AsString(), Concede,
                      &KvDb->Rede);
  MontaArvore();
}

// Collapsing first leaves open just the branches that lead to a match, since scrolling to an item
// expands its parents. The walk does not stop at the first match, so the current item ends up
// being the last one. Empty text only collapses the tree.
void TCadastroVendedor::Localizar() {
  ArvoreDireitos->collapseAll();
  const QString texto = EdLocalizar->text();
  if (texto.isEmpty()) return;
  // The search text and the item texts go through the same conversion, so upper and lower case do
  // not matter.
  const QString busca = MaiusculoSemAspas(texto);
  bool achou = false;
  for (QTreeWidgetItemIterator it(ArvoreDireitos); *it; ++it)
    if (MaiusculoSemAspas((*it)->text(0)).contains(busca)) {
      ArvoreDireitos->setCurrentItem(*it);
      ArvoreDireitos->scrollToItem(*it);
      achou = true;
    }
  if (!achou)
    recusa(UsuarioLogado + QStringLiteral(", não foi encontrado nenhum direito com o texto parecido com [") + texto +
               QStringLiteral("] !!!"),
           EdLocalizar);
}

// Replaces the current person's rights with those of the login chosen, after a confirmation. The
// panel closes on success and stays open on the other ways out, so another origin can be tried.
void TCadastroVendedor::CopiarPerfil() {
  const QString origem = CbOrigem->currentText().trimmed();
  if (origem.isEmpty()) {
    recusa(UsuarioLogado + QStringLiteral(", nome do usuário do perfil origem não pode ficar em branco  !!!"), nullptr);
    CbOrigem->setFocus();
    return;
  }
  if (MostraMensagem(UsuarioLogado + QStringLiteral(", o perfil de direitos de [") + ApelidoAtual() +
                         QStringLiteral("] será substituído pelo perfil de [") + origem + QStringLiteral("] confirma ?"),
                     QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clBlue, 0, 0) != u"SIM") {
    recusa(UsuarioLogado + QStringLiteral(", Operação não efetivada, cancelada pelo usuário  !!!"), nullptr);
    CbOrigem->setFocus();
    return;
  }
  bool copiou = false;
  try {
    copiou = CopiaPerfilDireitos(IdAtual(), origem, &KvDb->Rede, [this](int feito, int total) {
      GaugeCopia->setMaximum(total);
      GaugeCopia->setValue(feito);
    });
  } catch (const EDatabaseError& e) {
    recusa(UsuarioLogado + QStringLiteral(", a cópia não foi feita: ") + e.Message(), nullptr, QStringLiteral("ERRO"));
    return;
  } catch (const ERecusaLancamento& e) {
    recusa(UsuarioLogado + QStringLiteral(", ") + e.mensagem(), nullptr);
    return;
  }
  // False means the origin was not found, which is separate from the errors caught above.
  if (!copiou) {
    recusa(UsuarioLogado + QStringLiteral(", usuário [") + origem + QStringLiteral("] não encontrado, nada foi copiado !!!"),
           nullptr);
    CbOrigem->setFocus();
    return;
  }
  recusa(UsuarioLogado + QStringLiteral(", Operação de clonagem de direito concluída  !!!"), nullptr);
  PnCopiar->setVisible(false);
  // When another page is showing, the tree need not be rebuilt now: PaginaMudou does it when the
  // rights page is opened.
  if (PgVendedor->currentWidget() == PgDireitos) MontaArvore();
}

void TCadastroVendedor::TestarSenhaRemota() {
  // The bound is exclusive, so the draw goes from 0 to 99998. It is passed as a function, and
  // NumeroSenhaRemota makes the text from it.
  const QString numero = NumeroSenhaRemota([] { return static_cast<int>(QRandomGenerator::global()->bounded(99999)); });
  LbNumero->setText(QStringLiteral("Número: ") + numero);
  // The formula is taken from the control, so one not yet saved can be tried. The number is put
  // into it, TEditExp calculates the result, and the error code goes along with the value to the
  // text shown.
  const QString transformado = FormulaDaSenhaRemota(DbAlgoritimo->text(), numero);
  EdTransformado->setText(transformado);
  TEditExp expressao;
  expressao.setText(transformado);
  expressao.Calcula();
  LbSenha->setText(TextoSenhaRemota(expressao.Valor(), expressao.CodigoErro()));
}

void TCadastroVendedor::ExecutarImpressao() {
  if (!LstTipoImpressao->currentItem() || !Vendedor.Active()) return;
  // The kind is recognised by the text of the list item, so the texts added in the constructor
  // must be ones TipoImpressaoDoTexto knows; otherwise it gives Nenhum and nothing is printed.
  switch (TipoImpressaoDoTexto(LstTipoImpressao->currentItem()->text())) {
    case TipoImpressaoVendedor::Analitica: listagemAnalitica(); break;
    case TipoImpressaoVendedor::Sintetica: listagemSintetica(); break;
    case TipoImpressaoVendedor::DespesasMensal: despesasTrabalhistas(false); break;
    case TipoImpressaoVendedor::DespesasComFuncionario: despesasTrabalhistas(true); break;
    case TipoImpressaoVendedor::Nenhum: break;
  }
}

// Builds the detailed report from a layout table and prints the rows of the current list, so the
// filter in force applies to it.
void TCadastroVendedor::listagemAnalitica() {
  TImpGenerico03 g(ApelidoLogado, &DsVendedor);
  if (Variaveis) {
    g.Imagem->Picture = Variaveis->LogoEmpresa.Picture();
    g.TituloSecundario->Caption = Variaveis->EmpresaRazaoSocial;
  }
  g.TituloPrincipal->Caption = QStringLiteral("Cadastro de Vendedores");
  g.TituloTerciario->Caption = TituloTerciarioAnalitica(DescricaoFiltro, Vendedor.RecordCount());
  int n = 0, r = 0;
  for (const CampoListagemAnalitica& c : LayoutListagemAnalitica()) {
    const double y = TopoLinhaAnalitica(c.Linha);
    // A label wider than its place in the bold face pushes its field right.
    double rotulo = c.LarguraRotulo;
    if (!c.Rotulo.isEmpty()) {
      // The label is placed without a fixed width so that it can be measured. The counters rise
      // before use, so labels and fields are numbered from 1, and a field without a label does not
      // use up a label number.
      g.PoeRotulo(++r, c.Rotulo, c.X, y, 0);
      rotulo = std::max(rotulo, g.Lb(r)->Width + 2);
    }
    // What the label gains, the field loses, so the right edge stays put. With 40 planned and 50
    // measured, the label takes 52 with its gap of 2; the field starts 12 further right and is 12
    // narrower. A label measured at 30 leaves the plan unchanged.
    g.PoeCampo(++n, c.Campo, c.X + rotulo, y, c.LarguraCampo - (rotulo - c.LarguraRotulo));
    g.Db(n)->DisplayMask = c.Mascara;
  }
  // The grid does not follow the report through the rows; the list is back on
  // its first row afterwards.
  Vendedor.DisableControls();
  ImprimeVisualizaRelatorio(this, g.Relatorio.get(), nullptr, nullptr, nullptr, QStringLiteral("V"));
  Vendedor.EnableControls();
  Vendedor.First();
}

void TCadastroVendedor::listagemSintetica() {
  auto* g = new TGenerico01();
  if (Variaveis) {
    g->Imagem->Picture = Variaveis->LogoEmpresa.Picture();
    g->TituloSecundario->Caption = Variaveis->EmpresaRazaoSocial;
  }
  g->TituloPrincipal->Caption = QStringLiteral("Listagem Sintética de Funcionário");
  if (g->TituloTerciario) g->TituloTerciario->Caption = Onde;
  g->PrGenerico01()->DataSource = &DsVendedor;
  // The text columns of the form, in order.
  const int colunas[] = {1, 2, 3, 4, 5, 8, 10, 12};
  // The set of columns depends on whether the user is a supervisor.
  const QList<ColunaListagem> lista = ColunasListagemSintetica(TipoUsuarioLogado == u"SUPERVISOR");
  for (int i = 0; i < lista.size(); ++i) {
    // Maps the column's position to the number of a text control on the form: the sixth column, i
    // = 5, uses control 8. There are eight numbers, so the list must not have more than eight
    // columns.
    const int n = colunas[i];
    g->Lb(n)->Caption = lista[i].Titulo;
    g->Lb(n)->Width = lista[i].Largura;
    g->DbTexto(n)->Hint = lista[i].Campo;
    if (lista[i].Direita) g->DbTexto(n)->HelpKeyword = QStringLiteral("#,##0.00");
  }
  ExecutaRelatorioFortes(g, g->PrGenerico01(), {}, {}, {}, {}, QStringLiteral("N"), true, QStringLiteral("V"), 1);
}

// Prints from a query of its own, not from Vendedor, so the filter on the screen plays no part.
// The flag is passed to the query that is built.
void TCadastroVendedor::despesasTrabalhistas(bool ComFuncionario) {
  RegistraModeloDespesaFuncionario();
  SetWindowState(wsMinimized);
  AtivaModuloFastReport(QStringLiteral("1"));
  try {
    AbreConsulta(DbFrp->Zq(1), &KvDb->Rede, SqlDespesasTrabalhistas(ComFuncionario));
    ExecutaRelatorioFast(SessaoDoPrograma().Apelido(), ModeloDespesaFuncionario(),
                         QStringLiteral("Despesas com Funcionarios"), QString(), QString(), 1, QString(), QString(),
                         DbgVendedor, QString(),
                         {{QStringLiteral("EmpresaRazaoSocial"), QString(Variaveis->EmpresaRazaoSocial)}});
  } catch (...) {
    // The module and the window are put back before the exception goes on; otherwise a failed
    // report would leave the register minimised. The normal path does the same below.
    AtivaModuloFastReport(QStringLiteral("0"));
    SetWindowState(wsMaximized);
    throw;
  }
  AtivaModuloFastReport(QStringLiteral("0"));
  SetWindowState(wsMaximized);
}

// Reads the current person's activities again. The other methods call it after a change or to
// replace rows that went out of date.
void TCadastroVendedor::AbreAtividades() {
  if (IdAtual().isEmpty()) return;
  PreparaAtividadesVendedor(&Atividades, IdAtual());
  Atividades.Open();
  for (int i = 0; i < Atividades.FieldCount(); ++i) Atividades.Fields(i)->SetVisible(false);
  TField* nome = Atividades.FieldByName(QStringLiteral("NomeAtividade"));
  nome->SetVisible(true);
  nome->SetDisplayLabel(QStringLiteral("Nome Atividade [ F3 ]"));
  // Detaching and attaching the source makes the grid take up its columns again after the
  // visibility change.
  DbgAtividades->SetDataSource(nullptr);
  DbgAtividades->SetDataSource(&DsAtividades);
  // Called by hand so that the description matches the new rows even if opening them moved no
  // cursor, as with an empty list.
  if (Atividades.AfterScroll) Atividades.AfterScroll(&Atividades);
}

// Adds an activity or exchanges the current one, by way of the same lookup. Each mode has its own
// button state to respect, and a change needs a row to act on.
void TCadastroVendedor::EscolheAtividade(bool Nova) {
  if (IdAtual().isEmpty() || !Atividades.Active()) return;
  if (Nova ? !BtIncluirAtividade->isEnabled() : !BtAlterarAtividade->isEnabled()) return;
  if (!Nova && Atividades.IsEmpty()) return;
  // An empty recno tells GravaAtividadeVendedor to add a row; a filled one names the row to
  // change.
  const QString recno = Nova ? QString() : Atividades.FieldByName(QStringLiteral("recno"))->AsString();
  const QString escolhida =
      AbreAjudaF3(QStringLiteral("icatividade"), QStringLiteral("rede"), QStringLiteral("NomeAtividade"),
                  QStringLiteral("DescricaoAtividade"), QString(), QStringLiteral("Relação de Atividades"), 300, 300, 0,
                  650, nullptr, QStringLiteral("recno"), QString(), nullptr, QStringLiteral("recno"), true,
                  QStringLiteral("icatividade"), QStringLiteral("orvantaatividadever"));
  // The lookup returns the chosen activity's recno as text, and empty text converts to 0.
  const GravacaoAtividade g = GravaAtividadeVendedor(recno, IdAtual(), escolhida.toLongLong(), &KvDb->Rede);
  if (g == GravacaoAtividade::Duplicada) {
    recusa(UsuarioLogado + QStringLiteral(", já existe essa atividade associada a este funcionário verifique !!!"),
           DbgAtividades);
    return;
  }
  if (g == GravacaoAtividade::AtividadeExcluida) {
    // Another workstation changed the data, so the list is read again before the message. A
    // duplicate, above, needs no such reading because the rows on the screen are still right.
    AbreAtividades();
    recusa(UsuarioLogado + QStringLiteral(", esta atividade foi excluída do cadastro de atividades em outra estação: "
                                          "nada foi gravado !!!"),
           DbgAtividades);
    return;
  }
  if (g == GravacaoAtividade::Excluida) {
    AbreAtividades();
    // The same result has two meanings: when adding, the employee is gone; when changing, the
    // employee's activity row is.
    recusa(UsuarioLogado + (recno.isEmpty() ? QStringLiteral(", este funcionário foi excluído em outra estação: nada "
                                                             "foi gravado !!!")
                                            : QStringLiteral(", esta atividade do funcionário foi excluída em outra "
                                                             "estação: nada foi gravado !!!")),
           DbgAtividades);
    return;
  }
  AbreAtividades();
  // Reading the list again loses the position, so the cursor is placed on the activity just
  // chosen.
  Atividades.Locate(QStringLiteral("id_atividade"), escolhida);
  DbgAtividades->setFocus();
}

void TCadastroVendedor::ExcluirAtividade() {
  if (!BtExcluirAtividade->isEnabled() || !Atividades.Active() || Atividades.IsEmpty()) return;
  // The same setting as for employees decides whether the question is asked.
  if (ConfigRedeAtiva(QStringLiteral("confirmaexclusao")) &&
      MostraMensagem(UsuarioLogado + QStringLiteral(", Deseja Excluir [") +
                         Atividades.FieldByName(QStringLiteral("NomeAtividade"))->AsString() + QStringLiteral("] ?"),
                     QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clBlue, 0, 0) != u"SIM")
    return;
  ExcluiAtividadeVendedor(Atividades.FieldByName(QStringLiteral("recno"))->AsString(), &KvDb->Rede);
  AbreAtividades();
}

// Brings the sector's activities to the current person. The result is a count, with negative
// values for failures, and each outcome has its own message so that success is announced only when
// something was added.
void TCadastroVendedor::ImportarSetor() {
  if (IdAtual().isEmpty()) return;
  const TField* campoSetor = Vendedor.FieldByName(QStringLiteral("id_setor"));
  const QString setor = campoSetor->AsString();
  // A person without a sector has no activities to bring: said so, never
  // reported as a capture made.
  if (setor.trimmed().isEmpty() || setor.trimmed() == u"0") {
    MostraMensagem(UsuarioLogado + QStringLiteral(", este funcionário não tem setor: nenhuma atividade foi capturada !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    DbgAtividades->setFocus();
    return;
  }
  // The value in the field and the one first read are both passed, which lets a sector changed at
  // another workstation be noticed.
  const int capturadas =
      ImportaAtividadesDoSetor(IdAtual(), setor, TextoDoValor(campoSetor->OldValue()), &KvDb->Rede);
  AbreAtividades();
  // This result is tested ahead of the general negative one, which would otherwise claim it if the
  // constant is negative.
  if (capturadas == SetorAlteradoEmOutraEstacao) {
    MostraMensagem(UsuarioLogado + QStringLiteral(", o setor deste funcionário foi alterado em outra estação: nenhuma "
                                                  "atividade foi capturada, leia o funcionário novamente !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    DbgAtividades->setFocus();
    return;
  }
  if (capturadas < 0) {
    MostraMensagem(UsuarioLogado + QStringLiteral(", este funcionário foi excluído em outra estação: nenhuma atividade "
                                                  "foi capturada !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    DbgAtividades->setFocus();
    return;
  }
  // A sector with nothing the person lacks brings nothing: said so, never
  // reported as a capture made.
  if (capturadas == 0) {
    MostraMensagem(UsuarioLogado + QStringLiteral(", o setor deste funcionário não tem atividade que ele ainda não "
                                                  "tenha: nenhuma atividade foi capturada !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    DbgAtividades->setFocus();
    return;
  }
  MostraMensagem(UsuarioLogado + QStringLiteral(" captura de atividades realizada com sucesso !!!"),
                 QStringLiteral("Sucesso"), QStringLiteral("OK"), 0, clBlue, 0, 0);
}

void TCadastroVendedor::ComplementaObservacao() {
  if (!Vendedor.Active() || Vendedor.IsEmpty()) return;
  // A pending edit is saved first because the entry is added to the stored row. The recno is read
  // after that, since a new person has none until the save.
  if (editando() && !Gravar()) return;
  const QString recno = Vendedor.FieldByName(QStringLiteral("recno"))->AsString();
  if (!ComplementarMemo(QStringLiteral("vendedor"), QStringLiteral("observacao"), recno, QStringLiteral("Observação")))
    return;
  // The list is read again so that the dataset carries the new text; the memo is then filled from
  // it.
  AbreLista(recno);
  MemoObservacao->setPlainText(Vendedor.FieldByName(QStringLiteral("observacao"))->AsString());
  MemoObservacao->setFocus();
}

// Writes names and addresses of the people in the current list to a text file, so the filter
// decides who is included. The panel stays open on a refusal or failed write, and the name can be
// corrected.
void TCadastroVendedor::GerarListaEmail() {
  const QString nome = NomeArquivoListaEmail(EdNomeLista->text());
  if (nome.isEmpty()) {
    recusa(UsuarioLogado + QStringLiteral(", você deve colocar um nome da Lista que será Gerada !!!"), EdNomeLista);
    return;
  }
  if (!Vendedor.Active()) return;
  // Remembered because the walk below ends past the last row; the cursor goes back to this person
  // before the controls are enabled again.
  const QString recno = Vendedor.IsEmpty() ? QString() : Vendedor.FieldByName(QStringLiteral("recno"))->AsString();
  QList<QPair<QString, QString>> pessoas;
  Vendedor.DisableControls();
  for (Vendedor.First(); !Vendedor.Eof(); Vendedor.Next())
    pessoas << qMakePair(Vendedor.FieldByName(QStringLiteral("nome"))->AsString(),
                         Vendedor.FieldByName(QStringLiteral("email"))->AsString());
  if (!recno.isEmpty()) Vendedor.Locate(QStringLiteral("recno"), recno);
  Vendedor.EnableControls();
  const QString pasta = CaminhoPrograma(QStringLiteral("\\txt"));
  // Creates the folder, with its parents if needed, and does no harm when it already exists.
  QDir().mkpath(pasta);
  if (!GravaArquivoInteiro(QDir(pasta).filePath(nome), LinhaListaEmail(pessoas).toUtf8())) {
    recusa(UsuarioLogado + QStringLiteral(", não foi possível gravar o arquivo [") + nome + QStringLiteral("] !!!"),
           EdNomeLista, QStringLiteral("ERRO"));
    return;
  }
  PnListaEmail->setVisible(false);
  recusa(UsuarioLogado + QStringLiteral(", Arquivo [") + nome + QStringLiteral("] Gerado na Pasta [") +
             QDir::toNativeSeparators(pasta) + QStringLiteral("] !!!"),
         DbgVendedor);
}

// Chooses the lookup by the grid that received the key. The companies grid writes its row at once,
// the activities grid goes through EscolheAtividade, and the employee grid answers just on its
// empresa column.
void TCadastroVendedor::LookupF3(QWidget* foco) {
  if (foco == DbgEmpresas && VisiEmp.Active()) {
    if (VisiEmp.State() != dsEdit && VisiEmp.State() != dsInsert) VisiEmp.Edit();
    AbreAjudaF3(QStringLiteral("Empresa"), QStringLiteral("rede"), QStringLiteral("Descricao"), QString(), QString(),
                QStringLiteral("Empresas do Grupo"), 300, 0, 0, 450, VisiEmp.FieldByName(QStringLiteral("Descricao")),
                QStringLiteral("Descricao"), QString(), nullptr);
    // Posting with a blank company would only bring the refusal of BeforePost, so leaving the
    // lookup without a choice posts nothing and the row stays in edit.
    if (!VisiEmp.FieldByName(QStringLiteral("Descricao"))->AsString().trimmed().isEmpty()) VisiEmp.Post();
  } else if (foco == DbgAtividades) {
    EscolheAtividade(!Atividades.Active() || Atividades.IsEmpty());
  } else if (foco == DbgVendedor && Vendedor.Active() && DbgVendedor->SelectedField() &&
             DbgVendedor->SelectedField()->FieldName().compare(u"empresa", Qt::CaseInsensitive) == 0) {
    // Starts the edit without the confirmation question. If it could not begin, there is no open
    // row to receive the choice.
    if (!editando()) Editar();
    if (!editando()) return;
    // The choice goes into the field and stays pending until Gravar, unlike the companies grid
    // above.
    AbreAjudaF3(NomeTabelaMaquina(QStringLiteral("tempempresav")), QStringLiteral("tmp"), QStringLiteral("Descricao"), QString(), QString(),
                QStringLiteral("Empresas Visíveis"), 300, 0, 0, 450, Vendedor.FieldByName(QStringLiteral("empresa")),
                QStringLiteral("Descricao"), QString(), nullptr);
  }
}

// Reads the pictures of the current person alone, by recno, into their own dataset. It closes
// first, so with no person or with a row being inserted the images go blank instead of showing the
// previous person's.
void TCadastroVendedor::LeFotos() {
  Fotos.Close();
  if (!Vendedor.Active() || Vendedor.IsEmpty() || Vendedor.State() == dsInsert) return;
  Fotos.SQL.SetText(
      QStringLiteral("select recno,foto,foto48x48,foto32x32,foto22x22,assinatura from vendedor where recno=:r"));
  Fotos.ParamByName(QStringLiteral("r"))->SetAsLargeInt(Vendedor.FieldByName(QStringLiteral("recno"))->AsLargeInt());
  Fotos.Open();
}

void TCadastroVendedor::MenuDaFoto(TDBImage* Foto) {
  if (!Vendedor.Active() || Vendedor.IsEmpty()) {
    recusa(UsuarioLogado + QStringLiteral(", arquivo vazio. Verifique !!!"), DbgVendedor);
    return;
  }
  // Pictures are written straight to the stored row, so a new person has to be saved first. A
  // refused save leaves the menu closed.
  if (editando() && !Gravar()) return;
  if (!Fotos.Active()) LeFotos();
  // The menu's actions run later and take no argument; this is how they know which picture to work
  // on.
  foto_ = Foto;
  MenuFoto->popup(QCursor::pos());
}

void TCadastroVendedor::FotoDeArquivo() {
  if (!foto_ || !Fotos.Active() || Fotos.IsEmpty()) return;
  TFrmKvFoto picker;
  picker.SalvarFotoBanco(this, wsMaximized, &Fotos, foto_, foto_->maximumWidth(), foto_->maximumHeight(), QString(),
                         false);
}

void TCadastroVendedor::ColarFoto() {
  // Without a chosen picture or an open row there is no field to write. FotoDeArquivo and
  // ApagarFoto use the same test.
  if (!foto_ || !Fotos.Active() || Fotos.IsEmpty()) return;
  const QImage imagem = QGuiApplication::clipboard()->image();
  if (imagem.isNull()) {
    recusa(UsuarioLogado + QStringLiteral(", não há foto copiada para colar !!!"), DbgVendedor);
    return;
  }
  // The picture is made to fit the photo's size.
  Fotos.Edit();
  // An image of 1200 by 600 pasted where the limit is 300 by 300 becomes 300 by 150, keeping its
  // proportions. One that already fits is stored at its own size, not enlarged.
  foto_->Field()->SetAsBytes(kv::imagem::ImagemBmp(
      imagem.width() > foto_->maximumWidth() || imagem.height() > foto_->maximumHeight()
          ? imagem.scaled(foto_->maximumWidth(), foto_->maximumHeight(), Qt::KeepAspectRatio, Qt::SmoothTransformation)
          : imagem));
  Fotos.Post();
}

// Empties the picture foto_ points to, be it a photo or the signature. Fotos.BeforeEdit demands
// the right when the edit begins, before the field is cleared.
void TCadastroVendedor::ApagarFoto() {
  if (!foto_ || !Fotos.Active() || Fotos.IsEmpty()) return;
  Fotos.Edit();
  foto_->Field()->Clear();
  Fotos.Post();
}

// Opens the register on behalf of the menu. If one is found already open it is used, and Modo is
// not applied to it.
void AbreCadastroVendedor(const QString& Modo) {
  if (TForm* p = FormPrincipal()) p->SetWindowState(wsMinimized);
  if (FormularioAbertoTitulo(QStringLiteral("Funcionário(s)"), wsMaximized, false, QString())) return;
  // Created without an owner and not deleted here, because its OnClose asks for the form to be
  // freed.
  auto* f = new TCadastroVendedor();
  f->EditarFuncionario(QString(), nullptr, Modo);
}

// Has to run before the menu entries are used. Both open the same form; the second passes the mode
// that starts on the page with the password.
void InstalaCadastroVendedor() {
  DefineAberturaMenu(QStringLiteral("Vendedor"), [] { AbreCadastroVendedor(QString()); });
  DefineAberturaMenu(QStringLiteral("Direito"), [] { AbreCadastroVendedor(QStringLiteral("senha")); });
}
