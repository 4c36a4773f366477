// The product register's keyboard, drop-down code lists, grid colours,
// ordering by a title, label lookups and small toolbar actions. The decisions
// are in products/EstCadTeclas.h; this file only applies them to the screen.
#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QPlainTextEdit>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/SessaoPrograma.h"
#include "common/UntFuncoesGenericas_Atualizacao.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "common/gui/F3Combo.h"
#include "common/gui/F3Sql.h"
#include "common/gui/KvCalendario.h"
#include "common/gui/KvTransfer.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/CriadorTabelas.h"
#include "db/FusoDaLoja.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "fiscal/nfce/UntFuncoesNFCe.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvControlesDb.h"
#include "platform/gui/KvCorGui.h"
#include "platform/gui/KvOciosoTela.h"
#include "products/EstCadRegras.h"
#include "products/EstCadTeclas.h"
#include "products/gui/EstCad.h"
#include "products/gui/EstReferencia.h"
#include "products/gui/GrLancamentoSerial.h"
#include "stock/UntFuncoesEstoque.h"

using namespace Qt::StringLiterals;

namespace {

using kvrede::rede;

// A null dataset counts as not editing. An insertion counts as editing, so callers that test this
// before Edit() leave a record being inserted as it is.
bool editandoTeclas(const TDataSet* d) { return d && (d->State() == dsEdit || d->State() == dsInsert); }

// The grid the widget is in (itself or the cell editor's grid).
TDBGrid* gradeDe(QWidget* w) {
  // The walk starts at the widget itself, so a focused grid is found as well as a cell editor
  // inside it; a null widget makes no pass and gives nullptr.
  for (QWidget* p = w; p; p = p->parentWidget())
    if (auto* g = qobject_cast<TDBGrid*>(p)) return g;
  return nullptr;
}

// A missing grid or no selected column gives an empty name, so callers compare names without
// testing pointers.
QString campoSelecionado(const TDBGrid* g) {
  const TColumn* c = g ? g->SelectedColumn() : nullptr;
  return c ? c->FieldName() : QString();
}

}  // namespace

// ---- Keys

namespace {

// Takes a snapshot of where the keyboard is, as plain names and numbers, for the decision
// functions. Focus in a cell editor is reported under its grid's name, in both Grade and Controle.
// A grid outside this window does not count as one: Grade stays empty and Controle takes the
// focused widget's own name.
LugarTecla lugarDaTecla(const TEstoqueCadastro* t) {
  LugarTecla l;
  QWidget* foco = QApplication::focusWidget();
  TDBGrid* g = gradeDe(foco);
  if (g && t->isAncestorOf(g)) {
    l.Grade = g->objectName();
    l.Controle = g->objectName();
    l.ColunaGrade = g->SelectedIndex();
    l.ColunasGrade = static_cast<int>(g->ColunasVisiveis().size());
  } else if (foco) {
    l.Controle = foco->objectName();
    // Both casts must succeed: a line edit that is not bound to data, or a bound control that is
    // not a line edit, leaves this false.
    l.EditDeDados = qobject_cast<QLineEdit*>(foco) && dynamic_cast<TLigacaoControle*>(foco);
  }
  l.Pagina = t->PaginaAtual();
  // These two columns are read wherever the focus is, so a non-empty ColunaEstoque does not mean
  // the keyboard is in DbgEstoque; Grade has to be tested too, as AtalhoDown does for Tab.
  l.ColunaEstoque = campoSelecionado(t->DbgEstoque);
  l.ColunaCotacao = campoSelecionado(t->DbgCotacao);
  l.FiltroVisivel = t->PnFiltro->isVisible();
  return l;
}

}  // namespace

// Handles typed characters for the whole window; setting Key to null marks the character as used.
// The order matters: Esc with the filter panel open leaves through SaidaObjetosClick, and only an
// Esc that finds the panel hidden reaches the Close() at the end.
void TEstoqueCadastro::AtalhoPress(QObject*, QChar& Key) {
  if (Key == QChar(27) && PnFiltro->isVisible()) {
    Key = QChar();
    SaidaObjetosClick(this);
    return;
  }
  const LugarTecla lugar = lugarDaTecla(this);
  // The key is replaced, not consumed: the comma matches neither Enter nor Esc below, so it leaves
  // the method and goes on to the focused control.
  if (Key == u'.' && kv::TeclaDoTecladoNumerico() && VirgulaNoLugarDoPonto(lugar)) Key = u',';
  // Enter in the supplier field adds the supplier to the list of suppliers.
  if (Key == QChar(13) && lugar.Controle == u"FornecedorFiltro") {
    FornecedorFiltroKeyPress(this, Key);
    // Enter still set after the supplier handler falls through to the ordinary Enter handling.
    if (Key.isNull()) return;
  }
  if (Key == QChar(13)) {
    // Enter is consumed before the action is chosen, so it does not reach the control even when
    // the answer is AcaoEnter::Nenhuma.
    Key = QChar();
    // Only the column and row-saving cases use g, and they do so without testing it: AcaoDoEnter
    // must answer with those actions only when lugar.Grade names a grid of this window.
    TDBGrid* g = findChild<TDBGrid*>(lugar.Grade);
    switch (AcaoDoEnter(lugar)) {
      case AcaoEnter::ProximaColuna:
        g->SetSelectedIndex(g->SelectedIndex() + 1);
        break;
      case AcaoEnter::GravaComissao:
      case AcaoEnter::GravaLinha: {
        TDataSet* d = g->DataSet();
        // The editing test comes before IsEmpty(), so the first row being inserted into an empty
        // list is still posted, while an empty list that is only being browsed is left alone and
        // gains no blank row.
        if (d && d->Active() && (editandoTeclas(d) || !d->IsEmpty())) {
          // A row that is only being browsed is put in edit so that the Post() below goes through
          // the dataset's normal saving path.
          if (!editandoTeclas(d)) d->Edit();
          d->Post();
        }
        g->SetSelectedIndex(0);
        g->setFocus();
        break;
      }
      case AcaoEnter::DadosComplementares:
        Pagina->setCurrentWidget(PgComplemento);
        CbTipo->setFocus();
        break;
      case AcaoEnter::ProximoControle:
        if (QWidget* foco = QApplication::focusWidget()) kv::FocaProximo(foco, true);
        break;
      case AcaoEnter::Nenhuma:
        break;
    }
    return;
  }
  if (Key == QChar(27)) {
    Key = QChar();
    Close();
  }
}

// Handles keys before they become characters; Key = 0 marks one as used. The Ctrl decision comes
// first, then the Alt shortcuts, then F3, Insert and Tab, and a key matched by none of them goes
// on unchanged. The double click on DbgGradeNovo also calls this method directly.
void TEstoqueCadastro::AtalhoDown(QObject*, int& Key, TShiftState Shift) {
  const TDBGrid* grade = gradeDe(QApplication::focusWidget());
  switch (AcaoCtrl(Key, Shift, grade && isAncestorOf(grade))) {
    case AcaoTeclaBaixa::Engole:
      Key = 0;
      return;
    case AcaoTeclaBaixa::Ajuda:
      Key = 0;
      ChamaAjuda(u"COMOUSAR"_s, QString());
      return;
    case AcaoTeclaBaixa::Segue:
      break;
  }
  MostraEstadoTeclado(StatusMaiusculas, StatusNumerico);
  // The mask keeps Shift, Alt and Ctrl and asks for Alt alone. Ctrl+Alt, which is how AltGr
  // arrives on Windows, gives ssAlt | ssCtrl and fails the test, so characters typed with AltGr do
  // not fire shortcuts.
  if ((Shift & (ssShift | ssAlt | ssCtrl)) == ssAlt) {
    const Atalho a = AtalhoAlt(Key, PnFiltro->isVisible());
    // An Alt combination with no action keeps its Key, so the rest of the program can still use
    // it.
    if (a.Acao == AcaoAlt::Nenhuma) return;
    Key = 0;
    // The key is already consumed here: a shortcut whose button is not released does nothing at
    // all. An action with an empty Botao depends on no button and skips the test.
    if (!a.Botao.isEmpty() && !BotaoLiberado(a.Botao)) return;
    switch (a.Acao) {
      case AcaoAlt::FocaVenda:
        PrecoVenda->setFocus();
        break;
      case AcaoAlt::Calendario:
        BtCalendarioClick(this);
        break;
      case AcaoAlt::Excluir:
        ExcluirClick(this);
        break;
      case AcaoAlt::AbreFiltro:
        BtFiltroClick(this);
        break;
      case AcaoAlt::AplicaFiltro:
        FiltroSigaClick(false, false);
        break;
      case AcaoAlt::AplicaEFechaFiltro:
        FiltroSigaClick(true, false);
        break;
      case AcaoAlt::FiltraEImprime:
        FiltroSigaClick(false, true);
        break;
      case AcaoAlt::Cancela:
        CancelarClick(this);
        break;
      case AcaoAlt::LimpaFiltro:
        LimpaCamposClick(this);
        break;
      case AcaoAlt::Imprime:
        DefineImprimir();
        break;
      case AcaoAlt::Grava:
        BtGravarClick(this);
        break;
      case AcaoAlt::Clona:
        BtEstoqueClonarClick(this);
        break;
      case AcaoAlt::Calculadora:
        BtCalculadoraClick(this);
        break;
      case AcaoAlt::Aba:
        // indexOf() is -1 for a widget that merely lies inside one of the pages, and such a widget
        // cannot be made current. The page is switched before the focus is set, because a control
        // on a hidden page cannot hold the keyboard.
        if (QWidget* p = Pagina->findChild<QWidget*>(a.Pagina); p && Pagina->indexOf(p) >= 0) {
          Pagina->setCurrentWidget(p);
          if (QWidget* f = findChild<QWidget*>(a.Foco)) f->setFocus();
        }
        break;
      case AcaoAlt::Nenhuma:
        break;
    }
    return;
  }
  const LugarTecla lugar = lugarDaTecla(this);
  if (Key == VK_F3 && lugar.Grade.isEmpty() && ListaDoCampo(lugar.Controle)) {
    Key = 0;
    // PorF3 is true, which also opens the lists that stay closed on entry. A focused widget that
    // is not a line edit becomes null in the cast, and mostraLista returns on null.
    mostraLista(qobject_cast<QLineEdit*>(QApplication::focusWidget()), true);
    return;
  }
  if (Key == VK_F3 && !lugar.Grade.isEmpty()) {
    auto* g = findChild<TDBGrid*>(lugar.Grade);
    const std::optional<ConsultaF3> f3 = ConsultaDaColuna(lugar.Grade, campoSelecionado(g));
    // A column without a lookup leaves F3 unconsumed. From the next line on the key counts as
    // used, even if the dataset turns out to be closed.
    if (!f3) return;
    Key = 0;
    TDataSet* d = g->DataSet();
    if (!d || !d->Active()) return;
    // True only for the product grid, whose BeforeEdit is suspended below. The other grids keep
    // their BeforeEdit handler and whatever it asks or refuses.
    const bool semRegra = g == DbgEstoque;
    // The lookup edits the product without the question, never without the
    // right: a product left in edit would take any field typed after it.
    if (semRegra && !editandoTeclas(d) && recusaSemDireitoDeAlterar()) return;
    // The handler is put back on both ways out, after a normal Edit() and before an exception is
    // passed on. Without the catch, one failed Edit() would leave the product without its
    // BeforeEdit rule for as long as the window lives.
    auto antes = d->BeforeEdit;
    if (semRegra) d->BeforeEdit = nullptr;
    try {
      if (!editandoTeclas(d)) d->Edit();
    } catch (...) {
      if (semRegra) d->BeforeEdit = antes;
      throw;
    }
    if (semRegra) d->BeforeEdit = antes;
    // An empty table name in the lookup stands for the name that NomeTabelaMaquina builds from
    // tempempresav, so it is worked out at each call. mostraLista follows the same convention.
    const QString tabela = f3->Tabela.isEmpty() ? NomeTabelaMaquina(u"tempempresav"_s) : f3->Tabela;
    AbreAjudaF3(tabela, f3->Banco, f3->ColunaMostrada, QString(), QString(), f3->Titulo, f3->Largura, 0, 0,
                f3->Largura, d->FindField(f3->CampoDestino), f3->ColunaRetorno, QString(), nullptr, QString(), true,
                QString(), f3->Direito);
    if (!f3->ColunaDepois.isEmpty()) SelecionaColuna(lugar.Grade, f3->ColunaDepois);
    g->setFocus();
    return;
  }
  if (Key == VK_INSERT) {
    // Insert is consumed even while BtIncluir is disabled, so the button's state alone decides
    // whether this key starts a new product.
    Key = 0;
    if (BtIncluir->isEnabled()) BtIncluirClick(this);
    return;
  }
  // Plain Tab is taken over in two places only: on the SALDO column of DbgEstoque it jumps to
  // CbTipo, and with the last visible column selected it moves on to the next control. With 12
  // visible columns the last index is 11. Elsewhere Tab keeps its usual effect.
  if (Key == VK_TAB && Shift == 0) {
    const QList<TColumn*> colunas = DbgEstoque->ColunasVisiveis();
    if (lugar.ColunaEstoque.compare(u"SALDO"_s, Qt::CaseInsensitive) == 0 && lugar.Grade == u"DbgEstoque") {
      Key = 0;
      CbTipo->setFocus();
    } else if (!colunas.isEmpty() && DbgEstoque->SelectedIndex() == colunas.size() - 1) {
      Key = 0;
      if (QWidget* foco = QApplication::focusWidget()) kv::FocaProximo(foco, true);
    }
  }
}

// ---- Drop-down code lists

void TEstoqueCadastro::CorEntrada(QObject* Sender) { mostraLista(qobject_cast<QLineEdit*>(Sender), false); }

// Opens the code list that belongs to an edit, just below it. It is reached on entering the edit,
// through CorEntrada, and by F3, through AtalhoDown. A null edit, or one whose object name has no
// list, does nothing.
void TEstoqueCadastro::mostraLista(QLineEdit* w, bool PorF3) {
  const ListaCodigo* l = w ? ListaDoCampo(w->objectName()) : nullptr;
  if (!l || !Arquivos) return;
  // The unit and the stock company keep the keyboard on entry (a unit is often
  // typed before its table has it); F3 drops their list.
  if (l->MantemEntrada && !PorF3) return;
  QString tabela = l->Tabela.isEmpty() ? NomeTabelaMaquina(u"tempempresav"_s) : l->Tabela;
  QString coluna = l->Coluna, filtro;
  // The subgroup list depends on the group of the current product. A closed product list or a
  // blank group gives pares = false without running the count. A group with three rows in grusub
  // gives a count of 3, so pares is true, and FonteSubGrupo then names the table, column and
  // filter to use.
  if (l->Campo == u"DbSubGrupo") {
    const QString grupo = Arquivos->Estoque.Active() ? Arquivos->Estoque.FieldByName(u"grupo"_s)->AsString() : QString();
    const bool pares =
        !grupo.trimmed().isEmpty() &&
        PegaValorSql(u"select count(*) from grusub where grupo="_s + EntreAspas(grupo), rede()).toInt() > 0;
    const FonteLista f = FonteSubGrupo(grupo, pares);
    tabela = f.Tabela;
    coluna = f.Coluna;
    filtro = f.Filtro;
  }
  // The chosen code goes to the product's field when the edit is bound to one that can be found.
  // Otherwise, as with an unbound edit or a closed product list, campo is null and the edit itself
  // is passed as the target.
  auto* ligado = dynamic_cast<TLigacaoControle*>(w);
  TField* campo = ligado && Arquivos->Estoque.Active() ? Arquivos->Estoque.FindField(ligado->DataField()) : nullptr;
  QWidget* proximo = findChild<QWidget*>(l->Proximo);
  QWidget* retorno = findChild<QWidget*>(l->Retorno);
  // This is the edit's bottom left corner in screen coordinates. The list's height is counted in
  // edit heights: an Altura of 8 over an edit 24 pixels high gives 192 pixels.
  const QPoint abaixo = w->mapToGlobal(QPoint(0, w->height()));
  // Enter takes the first code listed for what was typed.
  MostraComboF3(tabela, l->Banco, coluna, filtro, w->width(), abaixo.x(), abaixo.y(), l->Altura * w->height(),
                campo ? nullptr : w, true, campo, 0, proximo, 0, QString(), retorno);
}

// ---- Grid colours

void TEstoqueCadastro::DbgEstoqueDrawColumnCell(const QRect& Rect, int DataCol, TColumn* Column, unsigned State) {
  // The values come from the dataset's current record, so this handler relies on the row being
  // painted being the active one while the grid calls it.
  TDataSet& d = Arquivos->Estoque;
  // FindField gives null for a column the query does not bring; the cell then takes a blank text
  // or 0.0 instead of raising an error in the middle of painting.
  const auto texto = [&](const char* c) {
    const TField* f = d.FindField(QString::fromLatin1(c));
    return f ? f->AsString() : QString();
  };
  const auto numero = [&](const char* c) {
    const TField* f = d.FindField(QString::fromLatin1(c));
    return f ? f->AsFloat() : 0.0;
  };
  CelulaEstoque c;
  // The stripes follow the rows as listed, whatever the products' own numbers.
  c.Recno = DbgEstoque->rowAt(Rect.center().y()) + 1;
  // Either source is enough: a column can be locked in the grid while its field accepts changes,
  // or the other way round.
  c.SoLeitura = Column->ReadOnly || (Column->Field() && Column->Field()->ReadOnly());
  c.Campo = Column->FieldName();
  c.CodigoTravado = estoquenaoalterarcodigo;
  c.TipoProduto = texto("tipoproduto");
  c.Ativo = texto("ativo");
  c.Minimo = numero("minimo");
  c.Saldo = numero("saldo");
  // Both flags are required, so the selected cell of a grid that has lost the keyboard is not
  // treated as the focused one.
  c.SelecionadaComFoco = (State & gdSelected) && (State & gdFocused);
  TCanvas* tela = DbgEstoque->Canvas();
  const CorCelulaEstoque cor = CorDaCelula(c, {tela->Brush.Color, tela->Font.Color});
  // The colours must be set before the default drawing, which paints with the canvas's brush and
  // font. ligaFerramentas turns DefaultDrawing off, so without the call below the cell would have
  // no content.
  tela->Brush.Color = cor.Fundo;
  tela->Font.Color = cor.Fonte;
  DbgEstoque->DefaultDrawColumnCell(Rect, DataCol, Column, State);
}

// Serves DbgEstoqueUnidade and DbgPrecoHora. Unlike the product grid, the colour here depends on
// the row, the read-only state and the focus, not on any product data. rowAt() counts from 0, so
// the first row is passed as 1.
void TEstoqueCadastro::DbgDetalheDrawColumnCell(TDBGrid* Grade, const QRect& Rect, int DataCol, TColumn* Column,
                                                unsigned State) {
  TCanvas* tela = Grade->Canvas();
  const CorCelulaEstoque cor =
      CorDaCelulaDetalhe(Grade->rowAt(Rect.center().y()) + 1,
                         Column->ReadOnly || (Column->Field() && Column->Field()->ReadOnly()),
                         (State & gdSelected) && (State & gdFocused), {tela->Brush.Color, tela->Font.Color});
  tela->Brush.Color = cor.Fundo;
  tela->Font.Color = cor.Fonte;
  Grade->DefaultDrawColumnCell(Rect, DataCol, Column, State);
}

// ---- Ordering by a title

void TEstoqueCadastro::DbgEstoqueTitleClick(TColumn* Column) {
  if (!Arquivos || !Column) return;
  TZQuery& estoque = Arquivos->Estoque;
  // Reopening the list would lose an unfinished edit, so the user is asked first. Any answer other
  // than SIM keeps both the edit and the present order.
  if (editandoTeclas(&estoque)) {
    if (MostraMensagem(PerguntaOrdenarEditando(ApelidoLogado, Column->FieldName(), StatusPainel0->text()),
                       u"Responda-me"_s, u"?"_s, 0, clRed, 0, 0) != u"SIM") {
      DbgEstoque->setFocus();
      return;
    }
    estoque.Cancel();
  }
  Ocupado(true);
  // Both values are copied from Column before the query opens, because reopening makes the grid's
  // columns again. They stay in members so that reabreLista highlights the same title and the
  // recount lists the products in the same order.
  ColunaDestaque = Column->Index();
  ColunaOrdem = Column->FieldName();
  const bool abriu = AbreConsulta(&estoque, rede(), SqlOrdenada(CondicaoFiltro(), ColunaOrdem));
  if (Variaveis)
    FormataTituloGrade(DbgEstoque, Variaveis->CorSolida.Color, Variaveis->CorSolida.FontColor, ColunaDestaque);
  // The caption shows the count of the new result, so it is left as it was when the query did not
  // open.
  if (abriu) SetCaption(TituloFiltrado(estoque.RecordCount()));
  Ocupado(false);
}

// ---- Label lookups

void TEstoqueCadastro::RotuloClick(QObject* Sender) {
  // The label's object name selects the table to open, and a name without a lookup does nothing.
  // LbNcmClick and LbCestClick also end here, passing on their own Sender, once their tables have
  // been checked.
  const auto* w = qobject_cast<QWidget*>(Sender);
  const std::optional<ConsultaRotulo> c = w ? ConsultaDoRotulo(w->objectName()) : std::nullopt;
  if (!c) return;
  AbreTabela(c->Tabela, c->Modo, c->Direito, DbgEstoque, QString());
  // The register keeps its own result set of natureza; it is opened again so that it does not go
  // on with the rows read earlier.
  if (c->Tabela == u"NaturezaOperacao" && Arquivos) AbreConsulta(&Arquivos->Natureza, rede(), u"select * from natureza"_s);
  DbgEstoque->setFocus();
}

// The NCM table is the state's tax-burden table: loaded, for the product's
// company's state, before it opens empty.
void TEstoqueCadastro::LbNcmClick(QObject* Sender) {
  const QString empresa =
      Arquivos && Arquivos->Estoque.Active() ? Arquivos->Estoque.FieldByName(u"empresa"_s)->AsString() : QString();
  const QString sigla = EstadoDaEmpresaNoCadastro(rede(), empresa);
  // Without the state's abbreviation there is no telling which table to load, so the click ends
  // with the message and the lookup does not open.
  if (sigla.isEmpty()) {
    MostraMensagem(ApelidoLogado + u", a sigla do estado ("_s + empresa +
                       u") na tabela de empresa está em branco. não é possível carregar a tabela de ibptax.csv !!!"_s,
                   u"Atenção"_s, u"ERRO"_s, 0, clRed, 0, 0, DbNcm);
    return;
  }
  // The import runs only while the table is empty; once it holds rows, a click goes straight to
  // the lookup.
  if (TabelaIbptaxVazia(EscolheConexao(&KvDb->Local, &KvDb->Rede))) ImportaTabelaIBPTax(sigla.toLower());
  RotuloClick(Sender);
}

void TEstoqueCadastro::LbCestClick(QObject* Sender) {
  if (TabelaCestVazia(rede())) {
    const QString arquivo = CaminhoPrograma(u"\\tabcest.sql"_s);
    // Fetched only when the update server is set (off by default), and kept and
    // run only when its hash is on the released list.
    if (!QFile::exists(arquivo) && DownloadsLigados())
      BaixaArquivoFaltante(kv::pastaPrograma() + u'/', u"/public/util/tabcest.sql"_s, u"tabcest.sql"_s, u"S"_s, u"N"_s,
                           false, UsoBaixado::Codigo);
    // A database error while loading is reported and the lookup still opens, with whatever the
    // table holds. Other kinds of exception are not caught here.
    try {
      SemeiaTabelaCest(SessaoDoPrograma().Apelido(), rede(), arquivo);
    } catch (const EDatabaseError& e) {
      MostraMensagem(ApelidoLogado + u", não foi possível carregar a tabela CEST: "_s + e.Message(), u"Atenção"_s,
                     u"OK"_s, 0, clRed, 0, 0);
    }
  }
  RotuloClick(Sender);
}

void TEstoqueCadastro::LbVendaClick(QObject*) {
  // The right to change is checked last, so with no product listed the click ends before that
  // check is made.
  if (!Arquivos || Arquivos->Estoque.IsEmpty() || recusaSemDireitoDeAlterar()) return;
  // What was typed into the product is stored first: the price is made of it
  // and the list is read again after.
  gravaPendente();
  // The earlier result is cleared before anything can fail, so an old price is not left on the
  // screen beside a missing formula.
  ResultadoVenda->clear();
  if (NormalizaFormula(FormulaCalculo).isEmpty()) {
    MostraMensagem(MensagemSemFormula(ApelidoLogado), u"Atenção !!!"_s, u"ERRO"_s, 0, clRed, 0, 0);
    return;
  }
  MostraAlerta(u"Calculando preço de venda fórmula personalizada..."_s);
  const ResultadosFormulas r = TestaFormulas(FormulaCalculo, QString(), QString(), ValoresDoProduto());
  MostraAlerta(QString());
  // The text is shown even when the formula failed, but the price is stored only with error code 0
  // and a value above zero. A formula that gives 0 without an error therefore shows its text and
  // leaves precovenda as it was.
  if (r.Venda) ResultadoVenda->setText(r.Venda->Texto);
  if (!r.Venda || r.Venda->CodigoErro != 0 || r.Venda->Valor <= 0) return;
  gravaPrecosDaFormula({PrecoParaGravar{u"precovenda"_s, r.Venda->Valor}});
}

// ---- Toolbar actions

void TEstoqueCadastro::BtReferenciaClick(QObject*) {
  if (!Arquivos || Arquivos->Estoque.IsEmpty() || !BtReferencia->isEnabled()) return;
  TEstoqueReferencia referencia;
  referencia.Executar(Arquivos->Estoque.FieldByName(u"recno"_s)->AsString(),
                      Arquivos->Estoque.FieldByName(u"descricao"_s)->AsString());
  // Column indexes start at 0, so the keyboard comes back to the second visible column.
  DbgEstoque->SetSelectedIndex(1);
  DbgEstoque->setFocus();
}

void TEstoqueCadastro::BtSerieClick(QObject*) {
  if (!Arquivos || Arquivos->Estoque.IsEmpty()) return;
  TEstoqueSerial serial;
  // Serial numbers are looked up by company and code together, whereas the reference screen above
  // identifies the product by its recno.
  serial.Executar(Arquivos->Estoque.FieldByName(u"empresa"_s)->AsString(),
                  Arquivos->Estoque.FieldByName(u"codigo"_s)->AsString());
  DbgEstoque->SetSelectedIndex(1);
  DbgEstoque->setFocus();
}

void TEstoqueCadastro::LbSituacaoTributariaClick(QObject* Sender) {
  if (!Arquivos || Arquivos->Estoque.IsEmpty()) return;
  TZQuery& estoque = Arquivos->Estoque;
  // One method serves both tax situations. Sender decides which field receives the code and which
  // edit gets the focus afterwards, so callers other than the labels, such as the description
  // edits, must pass the matching label.
  const bool consumidor = Sender == LbTributariaConsumidor;
  // UpdateRecord() copies the text of the controls into the record and needs a dataset in edit or
  // insert state, so this has to come first.
  if (!editandoTeclas(&estoque)) estoque.Edit();
  // A click on the caption leaves the focus in the code's edit: the code just
  // typed there is the one the lookup opens on.
  estoque.UpdateRecord();
  const QString empresa = estoque.FieldByName(u"empresa"_s)->AsString();
  AbreAjudaF3(u"tributo"_s, u"rede"_s, u"codigo"_s, u"empresa"_s, u"descricao"_s, u"Situação tributária - "_s + empresa,
              100, 150, 300, 550, estoque.FindField(consumidor ? u"tributariaconsumidor"_s : u"tributaria"_s),
              u"codigo"_s, FiltroSituacaoTributaria(empresa), nullptr, QString(), true, QString(), u"vertributo"_s);
  (consumidor ? DbTributariaConsumidor : DbClassificacao)->setFocus();
}

void TEstoqueCadastro::BtContarProdutoClick(QObject*) {
  if (!Arquivos || Arquivos->Estoque.IsEmpty()) return;
  // What was typed into the product is stored first: the list read again after
  // the recount would drop it.
  gravaPendente();
  TZQuery& estoque = Arquivos->Estoque;
  // The recno is kept before the recount because reopening the list loses the cursor; reabreLista
  // uses it to find the same product again.
  const QString recno = estoque.FieldByName(u"recno"_s)->AsString();
  // The recount rebuilds the balance and the reserved quantity from the
  // product's own movements and open reservations, and tells the balance
  // before and after.
  RecontaProduto(SessaoDoPrograma(), estoque.FieldByName(u"codigo"_s)->AsString(),
                 estoque.FieldByName(u"empresa"_s)->AsString(), false, true);
  reabreLista(SqlListaEstoque(CondicaoFiltro(), ColunaOrdem), recno);
}

void TEstoqueCadastro::CarregaLabelImposto() {
  if (rotulosImpostoCarregados_) return;
  // Set before the query runs, so the work is done once per window even when reading the settings
  // fails. The page change handler calls this method each time PgImposto is shown.
  rotulosImpostoCarregados_ = true;
  MostraAlerta(u"Aguarde um instante..."_s);
  BtCapturarImposto->setToolTip(u"Capturar impostos da configuração"_s);
  const QString figura = CaminhoPrograma(u"\\bmp\\captura.bmp"_s);
  if (QFile::exists(figura)) BtCapturarImposto->setIcon(QIcon(figura));
  TZQuery q(rede());
  try {
    q.SQL.SetText(u"select * from configsped"_s);
    q.Open();
    for (const RotuloImposto& r : RotulosDeImposto()) {
      auto* rotulo = findChild<QLabel*>(QString::fromLatin1(r.Rotulo));
      const TField* f = q.FindField(QString::fromLatin1(r.Coluna));
      // A label missing from the screen, a column missing from configsped or a table without rows
      // leaves the present caption alone.
      if (!rotulo || !f || q.IsEmpty()) continue;
      const QString legenda = f->AsString().trimmed();
      // A caption that is configured but blank hides the label. The text was trimmed above, so one
      // made only of spaces counts as blank too.
      if (legenda.isEmpty()) rotulo->hide();
      else rotulo->setText(legenda);
    }
  } catch (const EDatabaseError&) {
    // Without the tax settings the labels keep their own captions.
  }
  MostraAlerta(QString());
}

// Runs the given query again and returns to the product with that recno. An empty Recno skips the
// search, and a product that no longer fits the filter leaves the cursor where the reopening put
// it.
void TEstoqueCadastro::reabreLista(const QString& Sql, const QString& Recno) {
  if (!Arquivos) return;
  AbreConsulta(&Arquivos->Estoque, rede(), Sql);
  // The grid's columns are made again: their titles take the theme's colours again.
  if (Variaveis)
    FormataTituloGrade(DbgEstoque, Variaveis->CorSolida.Color, Variaveis->CorSolida.FontColor, ColunaDestaque);
  if (!Recno.isEmpty()) Arquivos->Estoque.Locate(u"recno"_s, Recno);
}

// ---- Wiring

void TEstoqueCadastro::ligaFerramentas() {
  // The widgets must already exist with their object names when the wiring runs: code lists and
  // labels are matched by name, and a list whose edit is not found is passed over.
  OnKeyPress = [this](QObject* s, QChar& k) { AtalhoPress(s, k); };
  OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { AtalhoDown(s, k, sh); };
  for (const ListaCodigo& l : ListasDeCodigo())
    if (QWidget* w = findChild<QWidget*>(l.Campo)) kv::Eventos(w)->OnEnter = [this](QObject* s) { CorEntrada(s); };
  // With the grid's own drawing off, the handler below is the only painter and each cell is drawn
  // once, in its final colours.
  DbgEstoque->DefaultDrawing = false;
  DbgEstoque->OnDrawColumnCell = [this](QObject*, const QRect& r, int c, TColumn* k, TGridDrawState s) {
    DbgEstoqueDrawColumnCell(r, c, k, s);
  };
  for (TDBGrid* g : {DbgEstoqueUnidade, DbgPrecoHora}) {
    g->DefaultDrawing = false;
    // The grid is captured by value because one handler body serves both grids and g changes on
    // each pass of the loop.
    g->OnDrawColumnCell = [this, g](QObject*, const QRect& r, int c, TColumn* k, TGridDrawState s) {
      DbgDetalheDrawColumnCell(g, r, c, k, s);
    };
  }
  DbgEstoque->OnTitleClick = [this](TColumn* c) { DbgEstoqueTitleClick(c); };
  for (QLabel* l : findChildren<QLabel*>()) {
    // These two names are tested before the general case because their handlers may have to fill
    // the table first. If ConsultaDoRotulo were asked first, a name it knows would open its lookup
    // without that step.
    if (l->objectName() == u"LbCest") {
      kv::Eventos(l)->OnClick = [this](QObject* s) { LbCestClick(s); };
      l->setCursor(Qt::PointingHandCursor);
    } else if (l->objectName() == u"LbNcm") {
      kv::Eventos(l)->OnClick = [this](QObject* s) { LbNcmClick(s); };
      l->setCursor(Qt::PointingHandCursor);
    } else if (ConsultaDoRotulo(l->objectName())) {
      kv::Eventos(l)->OnClick = [this](QObject* s) { RotuloClick(s); };
      l->setCursor(Qt::PointingHandCursor);
    }
  }
  kv::Eventos(LbVenda)->OnClick = [this](QObject* s) { LbVendaClick(s); };
  LbVenda->setToolTip(u"Calcular pela fórmula personalizada"_s);
  kv::Eventos(BtReferencia)->OnClick = [this](QObject* s) { BtReferenciaClick(s); };
  // The "how to use" help, as F1.
  kv::Eventos(MouseHelp)->OnClick = [](QObject*) { ChamaAjuda(u"COMOUSAR"_s, QString()); };
  kv::Eventos(BtSerie)->OnClick = [this](QObject* s) { BtSerieClick(s); };
  // The configured default tax percentages copied into the product.
  BtCapturarImposto->OnClick = [this](QObject*) {
    if (Arquivos && Arquivos->Estoque.Active() && !Arquivos->Estoque.IsEmpty()) Arquivos->IncluirImpostos();
  };
  for (QLabel* l : {LbCodigoTributario, LbTributariaConsumidor}) {
    kv::Eventos(l)->OnClick = [this](QObject* s) { LbSituacaoTributariaClick(s); };
    l->setCursor(Qt::PointingHandCursor);
    l->setToolTip(u"Click aqui para Editar a Tabela de Situação Tributária"_s);
  }
  kv::Eventos(BtContarProduto)->OnClick = [this](QObject* s) { BtContarProdutoClick(s); };
  // The handler already on the pages is copied into the capture before the assignment replaces it,
  // and is called first. Without the copy, whatever was wired to the page change earlier would
  // stop running.
  kv::Eventos(Pagina)->OnChange = [this, mudou = kv::Eventos(Pagina)->OnChange](QObject* s) {
    if (mudou) mudou(s);
    if (PaginaAtual() == u"PgImposto") CarregaLabelImposto();
  };
  // Entering a tax situation's description looks the situation up; Delete there
  // takes it off the product.
  const std::pair<QWidget*, QLabel*> situacoes[] = {{DbTributoDescricao, LbCodigoTributario},
                                                    {DbTributoDescricaoConsumidor, LbTributariaConsumidor}};
  for (auto [descricao, rotulo] : situacoes) {
    // The label is passed as Sender so that the lookup fills the matching field: tributaria for
    // one description, tributariaconsumidor for the other.
    kv::Eventos(descricao)->OnEnter = [this, r = rotulo](QObject*) { LbSituacaoTributariaClick(r); };
    kv::Eventos(descricao)->OnKeyDown = [this, r = rotulo](QObject*, int& Tecla, TShiftState) {
      if (Tecla != VK_DELETE || !Arquivos || !Arquivos->Estoque.Active() || Arquivos->Estoque.IsEmpty()) return;
      // The key is consumed so that the edit does not also delete a character of the description.
      Tecla = 0;
      TZQuery& estoque = Arquivos->Estoque;
      if (!editandoTeclas(&estoque)) estoque.Edit();
      // Clear() makes the field null. The product stays in edit, so the removal is stored only
      // when the record is posted.
      estoque.FieldByName(r == LbTributariaConsumidor ? u"tributariaconsumidor"_s : u"tributaria"_s)->Clear();
    };
  }
  // Leaving the average cost posts the product and goes back to the list.
  kv::Eventos(CustoMedio)->OnExit = [this](QObject*) {
    kv::DefineCorControle(CustoMedio, clWindow);
    // Posts only when something is being edited or inserted; the return to the first column of the
    // list happens either way.
    if (Arquivos && editandoTeclas(&Arquivos->Estoque)) Arquivos->Estoque.Post();
    DbgEstoque->SetSelectedIndex(0);
    DbgEstoque->setFocus();
  };
  // The promotion's dates from the calendar, beside their captions.
  for (auto [rotulo, coluna] : {std::pair{LbPromocaoInicio, "promocaoinicio"}, std::pair{LbPromocaoFim, "promocaofim"}}) {
    rotulo->setCursor(Qt::PointingHandCursor);
    // The column name is a pointer to a string literal, which lives as long as the program, so the
    // handler can keep it after the loop has ended.
    kv::Eventos(rotulo)->OnClick = [this, l = rotulo, c = coluna](QObject*) {
      if (!Arquivos || !Arquivos->Estoque.Active() || Arquivos->Estoque.IsEmpty()) return;
      TZQuery& estoque = Arquivos->Estoque;
      if (!editandoTeclas(&estoque)) estoque.Edit();
      // This is the label's top right corner on the screen, passed on as y and then x. A label 80
      // pixels wide at x 200, y 300 gives 300 and 280.
      const QPoint canto = l->mapToGlobal(QPoint(l->width(), 0));
      MostraCalendario(nullptr, estoque.FieldByName(QLatin1String(c)), canto.y(), canto.x());
    };
  }
  // A right click on a control opens its topic of the operational help.
  setProperty(PropriedadeArquivoAjuda, u"help_kelvor_operacional"_s);
  // Keys and mouse moves anywhere on the register keep the idle film away.
  kv::ReiniciaOciosoNaTela(this);
  // A double click on the grid table is F3.
  kv::Eventos(DbgGradeNovo)->OnDblClick = [this](QObject*) {
    // The focus must move first, because AtalhoDown works out the grid and column from the focused
    // widget. Key is taken by reference, hence the local variable.
    DbgGradeNovo->setFocus();
    int k = VK_F3;
    AtalhoDown(this, k, 0);
  };
}
