// The customer register's keyboard work: the drop-down lists on entering an
// edit, the F3 lookups of the grids, the captions that open lookup tables, the
// ordering by a column title or by the filter panel's labels, the company label,
// the calendars of the filter, the grid's colours, the typed values' rules and
// the e-mail confirmation. The decisions are in customers/CadClienteTeclas.h and
// customers/CadClienteCampos.h; this file applies them to the screen.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QGuiApplication>
#include <QTimer>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Usuario.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/gui/F3Combo.h"
#include "common/SessaoPrograma.h"
#include "customers/gui/GradeRegistro.h"
#include "common/gui/F3Sql.h"
#include "common/gui/KvCalendario.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "customers/CadClienteCampos.h"
#include "customers/CadClienteTeclas.h"
#include "customers/gui/CadCliente.h"
#include "db/KvConnect.h"
#include "db/CriadorTabelas.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoCampo.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvControlesDb.h"
#include "platform/gui/KvCorGui.h"
#include "stock/UntFuncoesEstoque.h"

using namespace Qt::StringLiterals;

namespace {

// Connects the customer form's controls and dataset fields to rule functions that decide, and
// carries their answers back to the screen. ligaTeclado attaches the handlers of controls and
// grid, while ligaCamposRegras attaches those of the dataset's fields and so needs the fields to
// exist already. Title and label clicks change the ordering state and pass it to MontaIndice; F3
// and the captions open other tables and bring the focus back afterwards. The employee window is
// reached through a function registered from outside and kept in this static, which is created on
// first use and therefore does not depend on initialisation order.
AberturaFuncionarioCliente& aberturaFuncionarioCliente() {
  static AberturaFuncionarioCliente a;
  return a;
}

bool editandoCliente(const TDataSet& d) { return d.State() == dsEdit || d.State() == dsInsert; }

// A label's background and text colours.
void pintaRotuloCliente(QLabel* l, TColor Fundo, TColor Fonte) {
  l->setAutoFillBackground(true);
  l->setStyleSheet(u"background-color: %1; color: %2;"_s.arg(kv::CorQt(Fundo).name(), kv::CorQt(Fonte).name()));
  // The colour is also kept as a property, so corRotuloCliente can read it back without parsing
  // the style sheet; RotuloOrdemClicado derives the next colour from it.
  l->setProperty("corFundo", static_cast<int>(Fundo));
}

// A label that was never painted through pintaRotuloCliente answers clBtnFace.
TColor corRotuloCliente(const QLabel* l) {
  const QVariant v = l->property("corFundo");
  return v.isValid() ? static_cast<TColor>(v.toInt()) : clBtnFace;
}

}  // namespace

// A later registration replaces the earlier one; while none is set, a click on the seller label
// opens nothing.
void DefineAbreFuncionarioCliente(AberturaFuncionarioCliente Abertura) {
  aberturaFuncionarioCliente() = std::move(Abertura);
}

// ---- Wiring

void TCadastroCliente::ligaTeclado() {
  // The controls are found by object name and a missing one is skipped, so renaming a control
  // without changing the rule list silently takes away its drop-down.
  for (const ListaCampoCliente& l : ListasCampoCliente())
    if (auto* w = findChild<QLineEdit*>(l.Campo))
      kv::Eventos(w)->OnEnter = [this, w](QObject*) { MostraListaCampo(w); };
  // An empty Dica leaves the label's present hint alone, which is why the hints of some table
  // captions can be set separately below.
  const auto clicavel = [](QLabel* l, const QString& Dica, kv::NotifyEvent f) {
    l->setCursor(Qt::PointingHandCursor);
    if (!Dica.isEmpty()) l->setToolTip(Dica);
    kv::Eventos(l)->OnClick = std::move(f);
  };
  for (const RotuloTabelaCliente& r : RotulosTabelaCliente())
    if (auto* l = findChild<QLabel*>(r.Rotulo))
      clicavel(l, QString(), [this, l](QObject*) { RotuloTabelaClicado(l); });
  LbTipoCliente->setToolTip(u"Click aqui para Editar a Tabela de qualificação de Cliente"_s);
  LbProfissao->setToolTip(u"Click aqui para Editar a Tabela de Profissão"_s);
  LbPLanoSaude->setToolTip(u"Click aqui para Editar a Tabela de Plano de Saúde"_s);
  for (QLabel* l : {LbPergunta1, LbPergunta2, LbPergunta3})
    l->setToolTip(u"Click aqui para editar a tabela de perguntas"_s);
  clicavel(LbVendedor, u"Click aqui para Editar a Tabela de Vendedor"_s, [this](QObject*) { RotuloVendedorClicado(); });
  kv::Eventos(BtAtividade)->OnClick = [this](QObject*) {
    AbreTabela(u"atividad"_s, u"M"_s, u"clienteveratividadetipocli"_s, DbgCliente, QString());
    DbgCliente->setFocus();
  };
  // The filter panel: the labels order, the company label ticks, the dates pop a calendar.
  const TColor tema = Variaveis ? Variaveis->CorSolida.Color : clBtnFace;
  // The theme colours fall back to plain ones when Variaveis does not exist yet.
  const TColor temaFonte = Variaveis ? Variaveis->CorSolida.FontColor : clBlack;
  for (QLabel* l : PnFiltro->findChildren<QLabel*>()) {
    if (l == LbTituloFiltro) continue;
    pintaRotuloCliente(l, tema, temaFonte);
    // Every label but the title is painted, yet only those with an ordering of their own react to
    // a click.
    if (!OrdemDoRotuloFiltroCliente(l->objectName()).isEmpty())
      clicavel(l, QString(), [this, l](QObject*) { RotuloOrdemClicado(l); });
  }
  // These three come after the loop on purpose: the later assignment to OnClick wins should the
  // loop have given the same label an ordering.
  clicavel(LbFt14, QString(), [this](QObject*) { RotuloEmpresaClicado(); });
  clicavel(LbFt22, QString(), [this](QObject*) { CalendarioFiltro(DataInicio); });
  clicavel(LbFt23, QString(), [this](QObject*) { CalendarioFiltro(DataFim); });
  DbgCliente->OnTitleClick = [this](TColumn* c) { TituloClicado(c); };
  PintaGradeRegistro(
      DbgCliente, &Cliente,
      [this] {
        // FindField is used because the grid may be painted while the dataset lacks this field;
        // the row then counts as not inactive.
        TField* f = Cliente.FindField(u"ativo"_s);
        return f && f->AsString() == u"N";
      },
      CoresDaCelulaCliente);
  kv::Eventos(DBEdit12)->OnDblClick = [this](QObject*) { ConfirmaEmail(false); };
  kv::Eventos(DBEdit22)->OnDblClick = [this](QObject*) { ConfirmaEmail(true); };
}

// Each field is looked up with FindField, and a column absent from the query simply gets no rule.
// An OnSetText handler takes over storing the typed text, so it must write the field itself or
// pass it to a function that does, whereas OnChange runs after the value is in.
void TCadastroCliente::ligaCamposRegras() {
  TZConnection* rede = &KvDb->Rede;
  for (const QString& c : ColunasDataCliente())
    if (TField* f = Cliente.FindField(c))
      f->OnSetText = [](TField* f, const QString& t) { GravaDataDigitada(f, t); };
  if (TField* f = Cliente.FindField(u"cep"_s))
    f->OnSetText = [this, rede](TField*, const QString& t) {
      // Left with a click on another field: the field clicked keeps the focus.
      const bool clicou = QGuiApplication::mouseButtons() != Qt::NoButton;
      // The mouse buttons are sampled before this point because the lookup may show a question,
      // and by its end the button would long be released.
      MostraAlerta(u"Localizando CEP"_s);
      const auto pergunta = [](const AvisoCliente& a) {
        return MostraMensagem(a.Texto, a.Titulo, a.Tipo, 0, clYellow, 0, 0);
      };
      AvisoCliente a;
      try {
        a = AplicaCepCliente(SessaoDoPrograma(), &Cliente, t, pergunta, rede);
      } catch (...) {
        // The notice is cleared on failure too, before the exception goes on, or it would stay on
        // the screen.
        MostraAlerta(QString());
        throw;
      }
      MostraAlerta(QString());
      // The message and the move to the address wait until the edit has handed
      // its text over and the focus has settled where the clerk put it; what he
      // types on meanwhile is kept by the message for the field he is in.
      QTimer::singleShot(0, this, kv::protegido([this, a, clicou] {
        if (!a.Texto.isEmpty()) MostraAvisoCep(a.Texto);
        if (clicou) return;
        // The captured notice is constant inside the lambda, so a copy is changed. Its text has
        // just been shown, so it is emptied and silenced, leaving mostra only the move of the
        // focus.
        AvisoCliente foco = a;
        foco.Texto.clear();
        foco.Silenciosa = true;
        mostra(foco);
      }));
    };
  // One handler serves both fields: sigla is true for uf and false for estado, telling the rule
  // which of the two was changed.
  for (const char* c : {"estado", "uf"})
    if (TField* f = Cliente.FindField(QString::fromLatin1(c)))
      f->OnChange = [this, rede, sigla = qstrcmp(c, "uf") == 0](TField*) {
        if (editandoCliente(Cliente)) EstadoDigitadoCliente(&Cliente, sigla, rede);
      };
  if (TField* f = Cliente.FindField(u"atividade"_s))
    f->OnChange = [this](TField* f) {
      // Only a change to an existing customer is registered; the activity chosen while inserting
      // is not.
      if (Cliente.State() == dsEdit)
        RegistraAtividadeCliente(SessaoDoPrograma(), Cliente.FieldByName(u"fantasia"_s)->AsString(), f->AsString());
    };
  if (TField* f = Cliente.FindField(u"codigoparticipante"_s))
    f->OnSetText = [this](TField* f, const QString& t) {
      // The old value has to be taken before the new one is stored, since the check receives it
      // for comparison.
      const QVariant antes = f->Value();
      f->SetAsString(t);
      if (editandoCliente(Cliente)) mostra(ChecaParticipanteCliente(SessaoDoPrograma(), &Cliente, antes));
    };
  if (TField* f = Cliente.FindField(u"tabelapreco"_s))
    f->OnChange = [this, rede](TField* f) { EdTabelaPreco->setText(DescricaoTabelaPrecoCliente(f->AsString(), rede)); };
  if (TField* f = Cliente.FindField(u"id_convenio"_s))
    f->OnChange = [this, rede](TField* f) { EdConvenio->setText(DescricaoConvenioCliente(f->AsString(), rede)); };
  if (TField* f = Cliente.FindField(u"fantasia"_s))
    f->OnChange = [this](TField* f) {
      // On a new customer the first fantasia is copied to an empty nome. Entering "Ana" fills nome
      // with "Ana"; correcting fantasia to "Ana Lima" later leaves nome as it is, because it is no
      // longer empty.
      TField* nome = Cliente.FindField(u"nome"_s);
      if (Cliente.State() == dsInsert && nome && nome->AsString().isEmpty()) nome->SetAsString(f->AsString());
    };
}

// ---- Drop-down lists

void TCadastroCliente::MostraListaCampo(QLineEdit* w) {
  const ListaCampoCliente* l = w ? ListaDoCampoCliente(w->objectName()) : nullptr;
  // Nothing opens for a control without a list, a closed dataset, or a field that is disabled or
  // read-only and so could not take the choice.
  if (!l || !Cliente.Active() || !w->isEnabled() || w->isReadOnly()) return;
  QString tabela = l->Tabela;
  // An empty Tabela in the rule stands for the sellers' list, whose table name is worked out at
  // run time.
  if (tabela.isEmpty()) {
    // Rebuilt on every entry, so a seller added meanwhile is listed.
    MontaListaVendedores(QString());
    tabela = NomeTabelaMaquina(u"ventp"_s);
  }
  MostraListaRegistro(this, w, &Cliente, *l, tabela);
}

// ---- F3 lookups

bool TCadastroCliente::ConsultaF3Grade() {
  TDBGrid* grade = nullptr;
  // The focus may sit in a cell editor inside the grid, so the search climbs through the parents
  // until it meets one of the three grids.
  for (QWidget* w = QApplication::focusWidget(); w && !grade; w = w->parentWidget())
    if (w == DbgCliente || w == DbgContato || w == DbgPetAnimal) grade = static_cast<TDBGrid*>(w);
  if (!grade) return false;
  const TColumn* coluna = grade->SelectedColumn();
  const std::optional<ConsultaF3Cliente> c =
      ConsultaF3DaColunaCliente(grade->objectName(), coluna ? coluna->FieldName() : QString());
  if (!c) return false;
  TDataSet* d = grade->DataSet();
  // True means the key is used up even though no lookup opens. An empty dataset is accepted while
  // inserting, since its first row may be the one being typed.
  if (!d || !d->Active() || (d->IsEmpty() && !editandoCliente(*d))) return true;
  if (!editandoCliente(*d)) d->Edit();  // the question before an edit applies
  const QString tabela = c->Tabela.isEmpty() ? NomeTabelaMaquina(u"tempempresav"_s) : c->Tabela;
  // The chosen value goes to the field named by Campo, which need not be the column the cursor is
  // on. When Retorno is empty, the searched column itself supplies the value.
  AbreAjudaF3(tabela, c->Banco, c->Coluna, QString(), QString(), c->Titulo, c->Largura, 0, 0, c->Largura,
              d->FindField(c->Campo), c->Retorno.isEmpty() ? c->Coluna : c->Retorno, QString(), nullptr, c->Retorno, true,
              c->TabelaEdicao, c->Direito);
  activateWindow();  // the register takes the keys again after the lookup
  grade->setFocus();
  return true;
}

// ---- Captions that open a table

void TCadastroCliente::RotuloTabelaClicado(QLabel* Rotulo) {
  const RotuloTabelaCliente* r = Rotulo ? TabelaDoRotuloCliente(Rotulo->objectName()) : nullptr;
  if (!r) return;
  // The row is remembered by recno because the refresh below can move the cursor; 0 means there is
  // no row to return to.
  const qint64 recno =
      Cliente.Active() && !Cliente.IsEmpty() ? Cliente.FieldByName(u"recno"_s)->AsLargeInt() : 0;
  if (r->Minimiza) showMinimized();
  try {
    // If opening the table fails, a minimised register must still be brought back, so the window
    // is restored on both ways out.
    AbreTabela(r->Tabela, u"M"_s, r->Direito, findChild<QWidget*>(r->Foco), QString());
  } catch (...) {
    if (r->Minimiza) showMaximized();
    throw;
  }
  if (r->Minimiza) showMaximized();
  // The customers are reloaded only while browsing, so a record being edited is not disturbed by
  // the refresh.
  if (r->Recarrega && Cliente.Active() && Cliente.State() == dsBrowse) {
    Cliente.Refresh();
    if (recno) Cliente.Locate(u"recno"_s, recno);
  }
  if (auto* lista = findChild<QComboBox*>(r->Lista)) {
    PreencheListaSql(lista, &KvDb->Rede, r->ListaTabela, r->ListaColuna, QString(), true);
    // Refilling the list can lose its selection, so a data-bound combo gets the field's current
    // text again.
    if (auto* ligado = dynamic_cast<TLigacaoControle*>(lista); ligado && Cliente.Active())
      if (TField* f = Cliente.FindField(ligado->DataField())) lista->setCurrentText(f->AsString());
  }
  if (QWidget* foco = findChild<QWidget*>(r->Foco)) foco->setFocus();
}

void TCadastroCliente::RotuloVendedorClicado() {
  if (!TemDireito(u"vendedorver"_s)) {
    MostraMensagem(ApelidoLogado + u", Você não tem direito a ver a tabela de vendedor !!!"_s, u"Atenção"_s,
                   u"Erro"_s, 0, clRed, 0, 0);
    DbgCliente->setFocus();
    return;
  }
  // Stops here when the employee window is already open, so no second one is created.
  if (FormularioAbertoTitulo(u"Funcionário(s)"_s, wsMaximized, false, QString())) return;
  if (!aberturaFuncionarioCliente()) return;
  // Qt stacks override cursors, so each set needs exactly one restore; the catch below does it
  // when the opening throws.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const QString vendedor = Cliente.Active() && !Cliente.IsEmpty() ? Cliente.FieldByName(u"vendedor"_s)->AsString()
                                                                   : QString();
  try {
    aberturaFuncionarioCliente()(vendedor);
  } catch (...) {
    QApplication::restoreOverrideCursor();
    throw;
  }
  QApplication::restoreOverrideCursor();
}

// ---- Ordering

void TCadastroCliente::formataTitulos() {
  if (DbgCliente->Columns().Count() == 0) return;
  // The title marked is the ordering field's.
  for (int i = 0; i < DbgCliente->Columns().Count(); ++i)
    if (DbgCliente->Columns()[i]->FieldName().compare(CampoOrdem, Qt::CaseInsensitive) == 0) ColunaOrdem = i;
  // When CampoOrdem is not among the grid's columns, ColunaOrdem keeps its former index and that
  // title is marked.
  FormataTituloGrade(DbgCliente, clMaroon, clWhite, ColunaOrdem);
}

void TCadastroCliente::TituloClicado(TColumn* Coluna) {
  if (!Coluna) return;
  // The order is not changed while a customer is being edited or inserted; the user is told and
  // the focus returns to the grid.
  if (editandoCliente(Cliente)) {
    MostraMensagem(ApelidoLogado + u" Você está em modo de Inclusão não é possível redefinir order de exibição !!!"_s,
                   u"Atenção"_s, u"OK"_s, 0, clRed, 0, 0);
    DbgCliente->setFocus();
    return;
  }
  ColunaOrdem = Coluna->Index();
  MontaIndice(Coluna->FieldName());
}

// Adds to the ordering instead of replacing it. Labels answering "cidade" and then "bairro" leave
// OrdemAdicional as "cidade,bairro,", with the closing comma, while CampoOrdem stays the main
// field handed to MontaIndice.
void TCadastroCliente::RotuloOrdemClicado(QLabel* Rotulo) {
  const QString ordem = OrdemDoRotuloFiltroCliente(Rotulo->objectName());
  if (ordem.isEmpty()) return;
  const TColor fonte = Variaveis ? Variaveis->CorSolida.FontColor : clBlack;
  pintaRotuloCliente(Rotulo, CorRotuloOrdemCliente(corRotuloCliente(Rotulo)), fonte);
  OrdemAdicional += ordem + u',';
  MontaIndice(CampoOrdem);
}

// ImagemEmpresa remembers the last action: from 29 a click ticks every company and stores 30, and
// the next click unticks them all and stores 29. Any value other than 30 ticks.
void TCadastroCliente::RotuloEmpresaClicado() {
  const bool marca = ImagemEmpresa != 30;
  for (int i = 0; i < CbEmpresa->count(); ++i) CbEmpresa->item(i)->setCheckState(marca ? Qt::Checked : Qt::Unchecked);
  ImagemEmpresa = marca ? 30 : 29;
}

void TCadastroCliente::CalendarioFiltro(QLineEdit* Data) {
  const QPoint topo = PnFiltro->mapToGlobal(QPoint(0, 0));
  // The arguments are top, then left, in screen coordinates. With the panel at x 100, y 50 and the
  // field at x 200 inside it, the calendar opens at top 70, left 300.
  MostraCalendario(Data, nullptr, topo.y() + 20, topo.x() + Data->x());
}

// ---- E-mail confirmation

void TCadastroCliente::ConfirmaEmail(bool Alternativo) {
  if (!Cliente.Active() || Cliente.IsEmpty()) return;
  const char* quem = Alternativo ? "email1confirmadoquem" : "emailconfirmadoquem";
  // An address whose confirming user is already filled in only gets the rule's answer shown; no
  // edit is opened and nothing is saved.
  if (!Cliente.FieldByName(QString::fromLatin1(quem))->AsString().trimmed().isEmpty()) {
    mostra(ConfirmaEmailCliente(SessaoDoPrograma(), &Cliente, Alternativo, &KvDb->Rede));
    return;
  }
  if (!editandoCliente(Cliente)) Cliente.Edit();  // the question before an edit applies
  mostra(ConfirmaEmailCliente(SessaoDoPrograma(), &Cliente, Alternativo, &KvDb->Rede));
  // The address is read before saving, as Gravar may leave the dataset on another row. The
  // confirmation is registered only if the save succeeds.
  const QString email = Cliente.FieldByName(Alternativo ? u"email1"_s : u"email"_s)->AsString();
  if (Gravar()) RegistraConfirmacaoEmailCliente(SessaoDoPrograma(), email);
}

// ---- Keys of the search and filter panels

bool TCadastroCliente::teclaPainel(QWidget* Foco, QChar Key) {
  // Returns true when the key was used here and false to let the control handle it. A panel counts
  // only if it is visible and contains the focused control.
  const bool filtro = PnFiltro->isVisible() && PnFiltro->isAncestorOf(Foco);
  const bool busca = PnPesquisar->isVisible() && PnPesquisar->isAncestorOf(Foco);
  // The label and e-mail list panels: Esc leaves them, Enter on the name writes the list.
  for (const auto& [painel, saida] : {std::pair<QWidget*, QAbstractButton*>{PnMalaDireta, MalaDiretaSaida},
                                      std::pair<QWidget*, QAbstractButton*>{PnListaEmail, SaidaListaEmail},
                                      std::pair<QWidget*, QAbstractButton*>{PnImprimir, SaidaImprimir}})
    if (painel->isVisible() && painel->isAncestorOf(Foco)) {
      if (Key == QChar(27)) {
        // The panel is left through its own exit button, so whatever that button does on a mouse
        // click also happens with Esc.
        saida->click();
        // Esc in the list's name leaves the register as well.
        if (Foco == NomeLista) Close();
        return true;
      }
      if (Key == u'\r' && Foco == NomeLista) {
        SigaListaEmail->click();
        return true;
      }
      // The panel holding the focus settles the matter: its other keys go back to the control
      // without trying the search and filter rules below.
      return false;
    }
  if (!filtro && !busca) return false;
  if (Key == QChar(27)) {
    (filtro ? SaidaFiltrar : SaidaPesquisar)->click();
    return true;
  }
  // Past Esc only Enter matters: in BcCnpj it starts the search, in DataFim it jumps to
  // EdNomeCliente, and elsewhere it moves on to the next control.
  if (Key != u'\r') return false;
  if (Foco == BcCnpj)
    Pesquisar();
  else if (Foco == DataFim)
    EdNomeCliente->setFocus();
  else
    kv::FocaProximo(Foco, true);
  return true;
}
