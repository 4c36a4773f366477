/*
 * Shows operational procedures as a tree of sectors and an editable grid, and keeps each one's
 * texts and its DOC and PDF files. Grid row n always shows Linhas[n], so code that adds or drops a
 * row does it in both. Editing covers one row at a time: EstadoEdicao and linhaEditada_ say which,
 * and aplicaEstado turns them into cell flags, read-only memos and enabled buttons. Typed cells
 * reach Linhas through celulaAlterada, while memo texts are collected only on saving. After a
 * save, a cancelled change or a document change the row is read again from the database.
 * mostrando_ is raised while code fills cells, so that those writes are not taken for typing.
 */
#include "organizer/gui/KvProcedimento.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTimer>

#include "app/core/FrmVariaveis.h"
#include "common/UntFuncoesGenericas_Atualizacao.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/UntFuncoesImpressao.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/F3Sql.h"
#include "common/gui/KvTransfer.h"
#include "common/gui/KvVisualizador.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/KvConnect.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvCor.h"
#include "platform/KvDialogo.h"
#include "platform/KvTeclas.h"
#include "platform/KvZip.h"
#include "reports/gui/WordPreview.h"

namespace {

QString pastaProcedimento(const QString& Tipo) {
  return CaminhoPrograma(QStringLiteral("\\procedimentos\\") + Tipo.toLower() + u'\\');
}

// "Tipo" and "Periodicidade" typed or chosen from their lists.
class DelegadoPickupProcedimento : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
    // Columns other than these two get an empty list, which is the sign to fall back to the plain
    // editor on the next line.
    const QStringList lista = i.column() == TProcedimentoOperacional::CTipo       ? ListaTipoAtividade()
                              : i.column() == TProcedimentoOperacional::CPeriodicidade ? ListaPeriodicidade()
                                                                                   : QStringList();
    if (lista.isEmpty()) return QStyledItemDelegate::createEditor(pai, o, i);
    auto* c = new QComboBox(pai);
    c->setEditable(true);
    // Text typed in the combo is not added to its list; whether it is acceptable is decided later,
    // in celulaAlterada.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(lista);
    return c;
  }
  void setEditorData(QWidget* e, const QModelIndex& i) const override {
    // Puts the stored text in the edit line even when the list has no such entry, so opening the
    // editor does not change the value.
    if (auto* c = qobject_cast<QComboBox*>(e)) c->setEditText(i.data().toString());
    else QStyledItemDelegate::setEditorData(e, i);
  }
  void setModelData(QWidget* e, QAbstractItemModel* m, const QModelIndex& i) const override {
    if (auto* c = qobject_cast<QComboBox*>(e)) m->setData(i, c->currentText());
    else QStyledItemDelegate::setModelData(e, m, i);
  }
};

// The one place that decides which columns can be typed in: a null result marks a column
// read-only. mostraLinha paints it silver, aplicaEstado keeps it closed and celulaAlterada ignores
// it. CRegistro, CSetor and CResponsavel fall in the default; the last two are filled by
// EscolheF3. The pointer leads into the row passed in, so it must not outlive a change to Linhas.
QString* campoDaColuna(LinhaProcedimento& L, int Coluna) {
  switch (Coluna) {
    case TProcedimentoOperacional::CNome: return &L.Nome;
    case TProcedimentoOperacional::CPrazo: return &L.Prazo;
    case TProcedimentoOperacional::CVisivel: return &L.Visivel;
    case TProcedimentoOperacional::CPontuacao: return &L.Pontuacao;
    case TProcedimentoOperacional::CTipo: return &L.Tipo;
    case TProcedimentoOperacional::CPeriodicidade: return &L.Periodicidade;
    case TProcedimentoOperacional::CAtivo: return &L.Ativo;
    case TProcedimentoOperacional::CProgramada: return &L.Programada;
    default: return nullptr;
  }
}

}  // namespace

TProcedimentoOperacional::TProcedimentoOperacional(QWidget* owner) : TForm(owner) {
  setupUi(this);
  setObjectName(QStringLiteral("ProcedimentoOperacional"));
  // The form frees itself on closing, which is why the functions that open it keep no pointer to
  // it.
  OnClose = [](QObject*, TCloseAction& Acao) { Acao = caFree; };
  SetWindowState(wsMaximized);
  const auto figura = [](QAbstractButton* b, const char* arquivo) {
    b->setIcon(QIcon(CaminhoPrograma(QString::fromLatin1(arquivo))));
  };
  for (QAbstractButton* b : {ImDocDel, ImPdfDel}) figura(b, "\\bmp\\excluir22.bmp");
  for (QAbstractButton* b : {ImDocLog, ImPdfLog}) figura(b, "\\bmp\\obs22.bmp");
  for (QAbstractButton* b : {ImDocUpload, ImPdfUpload}) figura(b, "\\bmp\\antena22.bmp");
  for (QAbstractButton* b : {ImDocView, ImPdfView}) figura(b, "\\bmp\\f3dbedit.bmp");
  figura(BtMemoRegraAmpliar, "\\bmp\\oculos.bmp");
  figura(BtWordImpressora, "\\bmp\\print.bmp");
  figura(BtWordImprimir, "\\bmp\\setup.bmp");
  figura(BtWordPreview, "\\bmp\\preview.bmp");
  figura(BtWordZoom, "\\bmp\\paracima.bmp");
  ImDocView->setToolTip(QStringLiteral("Baixar o DOC no HD local"));
  ImPdfView->setToolTip(QStringLiteral("Ver o conteúdo do PDF"));
  // The enabled state of these three buttons is also where the user's rights are kept. The Insert
  // key, F3 and typing reach the same methods without a click, so those methods test isEnabled()
  // again. aplicaEstado must therefore leave these buttons alone, or a right would be granted or
  // lost with the edit state.
  BtIncluir->setEnabled(TemDireito(QStringLiteral("orvantaatividadeincluir")));
  BtExcluir->setEnabled(TemDireito(QStringLiteral("orvantaatividadeexcluir")));
  BtAlterar->setEnabled(TemDireito(QStringLiteral("orvantaatividadealterar")));
  BtFiltro->setEnabled(false);  // the filter has no behaviour
  PnProgresso->hide();

  DbgAtividade->setColumnCount(CColunas);
  DbgAtividade->setHorizontalHeaderLabels(
      {QStringLiteral("Registro"), QStringLiteral("Nome da Atividade"), QStringLiteral("Setor [F3]"),
       QStringLiteral("Prazo em dias"), QStringLiteral("Vísivel"), QStringLiteral("Pontuação"),
       QStringLiteral("Responsável [F3]"), QStringLiteral("Tipo"), QStringLiteral("Periodicidade"),
       QStringLiteral("Ativo"), QStringLiteral("Programada")});
  DbgAtividade->verticalHeader()->hide();
  DbgAtividade->horizontalHeader()->setStyleSheet(
      QStringLiteral("QHeaderView::section{background:navy;color:white;font-weight:bold}"));
  // Every column as wide as its texts (the names whole); the last one takes the rest.
  DbgAtividade->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  DbgAtividade->horizontalHeader()->setStretchLastSection(true);
  DbgAtividade->setStyleSheet(
      QStringLiteral("QTableWidget:focus{selection-background-color:yellow;selection-color:black}"));
  DbgAtividade->setItemDelegate(new DelegadoPickupProcedimento(DbgAtividade));
  DbgAtividade->installEventFilter(this);
  // Mouse events of a scrolling text widget arrive at its viewport, so the filter for the double
  // click is installed there and not on the memo itself.
  for (QWidget* w : {static_cast<QWidget*>(MemoRegra->viewport()), static_cast<QWidget*>(DBMemo1->viewport())})
    w->installEventFilter(this);

  // Wires a click to a member that takes the sender, handing it the button itself.
  const auto clique = [this](QAbstractButton* b, void (TProcedimentoOperacional::*m)(QObject*)) {
    connect(b, &QAbstractButton::clicked, this, kv::protegido([this, b, m](bool) { (this->*m)(b); }));
  };
  clique(BtIncluir, &TProcedimentoOperacional::BtIncluirClick);
  clique(BtAlterar, &TProcedimentoOperacional::BtAlterarClick);
  clique(BtExcluir, &TProcedimentoOperacional::BtExcluirClick);
  clique(BtGravar, &TProcedimentoOperacional::BtGravarClick);
  clique(BtCancelar, &TProcedimentoOperacional::BtCancelarClick);
  clique(BtSaida, &TProcedimentoOperacional::BtSaidaClick);
  clique(BtMemoRegraAmpliar, &TProcedimentoOperacional::BtMemoRegraAmpliarClick);
  clique(BtWordZoom, &TProcedimentoOperacional::BtWordZoomClick);
  // DOC and PDF share the same four methods. The literal given here becomes the folder name, the
  // file prefix and the choice between the two links or logs, so it has to stay "doc" or "pdf".
  const auto documento = [this](QAbstractButton* b, const char* tipo, void (TProcedimentoOperacional::*m)(const QString&)) {
    connect(b, &QAbstractButton::clicked, this,
            kv::protegido([this, tipo, m](bool) { (this->*m)(QString::fromLatin1(tipo)); }));
  };
  documento(ImDocUpload, "doc", &TProcedimentoOperacional::DocumentoUpload);
  documento(ImPdfUpload, "pdf", &TProcedimentoOperacional::DocumentoUpload);
  documento(ImDocView, "doc", &TProcedimentoOperacional::DocumentoView);
  documento(ImPdfView, "pdf", &TProcedimentoOperacional::DocumentoView);
  documento(ImDocDel, "doc", &TProcedimentoOperacional::DocumentoDel);
  documento(ImPdfDel, "pdf", &TProcedimentoOperacional::DocumentoDel);
  documento(ImDocLog, "doc", &TProcedimentoOperacional::DocumentoLog);
  documento(ImPdfLog, "pdf", &TProcedimentoOperacional::DocumentoLog);
  connect(BtWordImpressora, &QAbstractButton::clicked, this, kv::protegido([](bool) { AbreEscolhaImpressora(); }));
  // Previews the text now in DbWord1, saved or not. With Esconde the form is hidden while the
  // preview runs and shown again after it.
  const auto previa = [this](bool Esconde) {
    auto* p = new TPreviewGenWord;
    p->DefineDocumento(DbWord1->document());
    if (Esconde) hide();
    p->ShowModal();
    if (Esconde) show();
  };
  connect(BtWordImprimir, &QAbstractButton::clicked, this, kv::protegido([previa](bool) { previa(false); }));
  connect(BtWordPreview, &QAbstractButton::clicked, this, kv::protegido([previa](bool) { previa(true); }));
  connect(TrAtual, &QTreeWidget::itemClicked, this, kv::protegido([this](QTreeWidgetItem*, int) { TrAtualClick(); }));
  connect(PgNada, &QTabWidget::currentChanged, this, kv::protegido([this](int) { PgChange(); }));
  // The memos are refilled only when the row changes. Doing it on a move between columns would
  // overwrite memo text typed during an edit, since that text is not in Linhas until the row is
  // saved. fechaEditor relies on this when it hops to another column and back.
  connect(DbgAtividade, &QTableWidget::currentCellChanged, this, kv::protegido([this](int l, int, int antes, int) {
            if (l != antes) mostraMemos();
          }));
  connect(DbgAtividade, &QTableWidget::cellChanged, this,
          kv::protegido([this](int l, int c) { celulaAlterada(l, c); }));
  // The data is read when the window is shown, not while it is being built.
  OnShow = [this](QObject*) { PgChange(); };
  KeyPreview = true;
  OnKeyDown = [this](QObject*, int& Key, unsigned) {
    // Esc in a cell's editor gives the cell back; elsewhere it leaves.
    QWidget* foco = QApplication::focusWidget();
    // Focus on a widget inside the grid, but not on the grid itself, means a cell editor is open;
    // Esc is then left to that editor.
    const bool editor = foco && foco != DbgAtividade && DbgAtividade->isAncestorOf(foco);
    if (Key == VK_ESCAPE && !editor) {
      Key = 0;
      BtSaidaClick(this);
    }
  };
  // Linhas is still empty here; this puts the memos and buttons in the browsing state before
  // anything is shown.
  aplicaEstado();
}

// Fills the tree and the grid once. It is called on showing and on each tab change, and leaves at
// once when another tab is in front or the tree already has nodes.
void TProcedimentoOperacional::PgChange() {
  if (PgNada->currentWidget() != PgSetores || TrAtual->topLevelItemCount() > 0) return;
  QList<NoProcedimento> nos = ArvoreProcedimentos(kvrede::rede());
  // The loop below opens a new sector node whenever Principal differs from the one before, so
  // equal sectors must be neighbours. Unsorted A, B, A would give three nodes; sorted, the same
  // entries give two.
  std::stable_sort(nos.begin(), nos.end(), [](const NoProcedimento& a, const NoProcedimento& b) {
    return a.Principal != b.Principal ? a.Principal < b.Principal : a.Secundario < b.Secundario;
  });
  PnProgresso->show();
  // The floor of 1 keeps the bar's range from being zero when there are no nodes.
  Progresso->SetMaxValue(std::max(1, int(nos.size())));
  QTreeWidgetItem* setor = nullptr;
  const QStyle* e = style();
  for (int i = 0; i < nos.size(); ++i) {
    const NoProcedimento& n = nos[i];
    if (!setor || setor->text(0) != n.Principal) {
      setor = new QTreeWidgetItem(TrAtual, {n.Principal});
      setor->setIcon(0, e->standardIcon(QStyle::SP_DirIcon));
    }
    auto* no = new QTreeWidgetItem(setor, {n.Secundario});
    // 0 PDF only, 1 without PDF, 2 both, 4 automatic.
    no->setData(0, Qt::UserRole, n.Figura);
    // Codes other than 4, 2 and 0 get the information icon, 1 among them.
    no->setIcon(0, e->standardIcon(n.Figura == 4   ? QStyle::SP_ComputerIcon
                                   : n.Figura == 2 ? QStyle::SP_DialogApplyButton
                                   : n.Figura == 0 ? QStyle::SP_FileIcon
                                                   : QStyle::SP_FileDialogInfoView));
    Progresso->SetProgress(i + 1);
  }
  PnProgresso->hide();
  TrAtual->expandAll();
  PnDados->show();
  carrega(0);
  PgApoio->setCurrentWidget(PgDescricao);
  DbgAtividade->setFocus();
}

void TProcedimentoOperacional::TrAtualClick() {
  QTreeWidgetItem* i = TrAtual->currentItem();
  // Only a node with "[" in its text is asked for a record number. A sector node counts as 0, and
  // clicking it hides the data panel instead of loading anything.
  const int recno = i && i->text(0).contains(u'[') ? RecnoDoNo(i->text(0)) : 0;
  if (!recno) {
    PnDados->hide();
    return;
  }
  PnDados->show();
  carrega(recno);
}

// Replaces all the rows and returns to browsing, dropping any edit. The tree is disabled while a
// row is edited, so a click there cannot throw the edit away.
void TProcedimentoOperacional::carrega(int Recno) {
  Linhas = LeProcedimentos(kvrede::rede(), Recno);
  EstadoEdicao = Estado::Navega;
  linhaEditada_ = -1;
  mostra();
}

void TProcedimentoOperacional::mostra() {
  mostrando_ = true;
  DbgAtividade->setRowCount(int(Linhas.size()));
  for (int l = 0; l < Linhas.size(); ++l) mostraLinha(l);
  mostrando_ = false;
  // A grid that already has a current row keeps it after reloading; otherwise the first row is
  // chosen, so that atual() has something to return.
  if (!Linhas.isEmpty() && DbgAtividade->currentRow() < 0) DbgAtividade->setCurrentCell(0, CNome);
  aplicaEstado();
  mostraMemos();
}

// Rewrites one grid row from Linhas. The texts are listed in column order, so a new column needs
// its entry at the same position here and in the header labels.
void TProcedimentoOperacional::mostraLinha(int Linha) {
  // The earlier value is restored at the end instead of false, so a caller that raised the flag
  // around several rows does not lose it after the first.
  const bool antes = mostrando_;
  mostrando_ = true;
  LinhaProcedimento& x = Linhas[Linha];
  const QString textos[CColunas] = {x.Recno ? QString::number(x.Recno) : QString(),
                                    x.Nome, x.SetorGrade, x.Prazo, x.Visivel, x.Pontuacao, x.ResponsavelGrade,
                                    x.Tipo, x.Periodicidade, x.Ativo, x.Programada};
  for (int c = 0; c < CColunas; ++c) {
    // The row's items are kept (a cell's editor may still be committing into one).
    QTableWidgetItem* it = DbgAtividade->item(Linha, c);
    if (!it) {
      it = new QTableWidgetItem;
      DbgAtividade->setItem(Linha, c, it);
    }
    it->setText(textos[c]);
    // Record 7 gets white cells and record 8 light blue ones; a row not saved yet has number 0 and
    // so counts as even. Columns without a field of their own are silver in both cases.
    const bool soLeitura = !campoDaColuna(x, c);
    // White rows, light blue on even records, silver on read-only columns.
    it->setBackground(soLeitura ? QColor(192, 192, 192)
                                : (x.Recno % 2 == 0 ? QColor(0xA4, 0xD1, 0xFF) : QColor(Qt::white)));
    it->setForeground(QColor(Qt::black));
  }
  mostrando_ = antes;
}

void TProcedimentoOperacional::mostraMemos() {
  const LinhaProcedimento* x = atual();
  MemoRegra->setPlainText(x ? x->Descricao : QString());
  DBMemo1->setPlainText(x ? x->Acompanhamento : QString());
  // Procedimento may hold HTML, as linhaEditada writes it, or plain text. Plain text goes in by
  // the other branch, so that it is not parsed as markup.
  if (x && Qt::mightBeRichText(x->Procedimento)) DbWord1->setHtml(x->Procedimento);
  else DbWord1->setPlainText(x ? x->Procedimento : QString());
  DbNuvemDoc->setText(x ? x->LinkDoc : QString());
  DbNuvemPdf->setText(x ? x->LinkPdf : QString());
}

// Null when the grid has no current row. The pointer leads into Linhas and is good only until that
// list changes, so methods that open dialogs or reload the row copy the number and name first.
LinhaProcedimento* TProcedimentoOperacional::atual() {
  const int l = DbgAtividade->currentRow();
  return l >= 0 && l < Linhas.size() ? &Linhas[l] : nullptr;
}

// Applies EstadoEdicao and linhaEditada_ to the widgets. Call it after changing either, and after
// creating cells: new items are editable by default, and only this loop closes them.
void TProcedimentoOperacional::aplicaEstado() {
  const bool editando = EstadoEdicao != Estado::Navega;
  DbgAtividade->setEditTriggers(editando ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                               QAbstractItemView::AnyKeyPressed
                                         : QAbstractItemView::NoEditTriggers);
  for (int l = 0; l < DbgAtividade->rowCount(); ++l)
    for (int c = 0; c < CColunas; ++c)
      if (QTableWidgetItem* it = DbgAtividade->item(l, c)) {
        // The order of the tests matters: Linhas[l] is read only for the edited row, so a grid
        // that for a moment has more rows than Linhas is not read past the end.
        const bool pode = editando && l == linhaEditada_ && campoDaColuna(Linhas[l], c);
        it->setFlags(pode ? it->flags() | Qt::ItemIsEditable : it->flags() & ~Qt::ItemIsEditable);
      }
  for (QPlainTextEdit* m : {MemoRegra, DBMemo1}) m->setReadOnly(!editando);
  DbWord1->setReadOnly(!editando);
  BtGravar->setEnabled(editando);
  BtCancelar->setEnabled(editando);
  // Another node cannot be loaded over a pending edit.
  TrAtual->setEnabled(!editando);
}

// Answers whether the current row may be edited now, starting the edit if none is running. With an
// edit open on row 3 it returns true on row 3 and false on row 5. When browsing it needs the right
// to alter and a current row.
bool TProcedimentoOperacional::comecaEdicao() {
  if (EstadoEdicao != Estado::Navega) return DbgAtividade->currentRow() == linhaEditada_;
  if (!BtAlterar->isEnabled() || !atual()) return false;
  EstadoEdicao = Estado::Altera;
  linhaEditada_ = DbgAtividade->currentRow();
  // The row as it was before the first change, taken before any cell opens. GravaProcedimento
  // receives it together with the new values.
  lida_ = Linhas.value(linhaEditada_);
  aplicaEstado();
  return true;
}

// Opens an empty row at the end; nothing is stored until BtGravarClick. The order counts: Linhas
// grows before the grid, mostraLinha creates the cells, and only then can aplicaEstado make them
// editable. With 12 rows the new one has index 12.
void TProcedimentoOperacional::BtIncluirClick(QObject*) {
  if (!BtIncluir->isEnabled() || EstadoEdicao != Estado::Navega) return;
  Linhas.append(LinhaProcedimento{});
  linhaEditada_ = int(Linhas.size()) - 1;
  // A new row has no earlier values, so no snapshot of a previously edited row may remain.
  lida_ = {};
  EstadoEdicao = Estado::Inclui;
  mostrando_ = true;
  DbgAtividade->setRowCount(int(Linhas.size()));
  mostraLinha(linhaEditada_);
  mostrando_ = false;
  DbgAtividade->setCurrentCell(linhaEditada_, CNome);
  aplicaEstado();
  mostraMemos();
  DbgAtividade->setFocus();
}

void TProcedimentoOperacional::BtAlterarClick(QObject*) {
  if (comecaEdicao()) DbgAtividade->setFocus();
}

// Takes a typed cell into Linhas. Changes made by code, in other rows or in columns without a
// field are ignored. The field is written only after the list check, so a refused text leaves the
// last accepted value in place.
void TProcedimentoOperacional::celulaAlterada(int Linha, int Coluna) {
  if (mostrando_ || Linha != linhaEditada_ || Linha >= Linhas.size()) return;
  QString* campo = campoDaColuna(Linhas[Linha], Coluna);
  if (!campo) return;
  const QString valor = DbgAtividade->item(Linha, Coluna)->text();
  if ((Coluna == CTipo || Coluna == CPeriodicidade) &&
      !AceitaPickup(valor, Coluna == CTipo ? ListaTipoAtividade() : ListaPeriodicidade())) {
    // The change is refused once the cell's editor has closed: its text back,
    // the message, the grid again.
    QTimer::singleShot(0, this, kv::protegido([this, Linha, Coluna, valor] {
      // The row may have gone between the refusal and this call, for example by cancelling an
      // inclusion, so the index is checked again.
      if (Linha >= Linhas.size()) return;
      if (QString* c = campoDaColuna(Linhas[Linha], Coluna)) {
        mostrando_ = true;
        DbgAtividade->item(Linha, Coluna)->setText(*c);
        mostrando_ = false;
      }
      aviso(RecusaPickup(ApelidoLogado, valor), QStringLiteral("Atenção"));
      DbgAtividade->setFocus();
    }));
    return;
  }
  *campo = valor;
  if (Coluna == CTipo || Coluna == CPeriodicidade) {
    // Stored as the list spells it.
    *campo = ValorPickup(valor, Coluna == CTipo ? ListaTipoAtividade() : ListaPeriodicidade());
    // The grid is rewritten only when the list's spelling differs from what was typed, with the
    // flag up so that this write does not come back here.
    if (*campo != valor) {
      mostrando_ = true;
      DbgAtividade->item(Linha, Coluna)->setText(*campo);
      mostrando_ = false;
    }
  }
}

// Joins the two halves of an edit: the cells already in Linhas and the three texts still in their
// widgets. Linhas itself is not changed, so after a refused save the edit goes on as it was.
LinhaProcedimento TProcedimentoOperacional::linhaEditada() const {
  LinhaProcedimento x = Linhas.value(linhaEditada_);
  x.Descricao = MemoRegra->toPlainText();
  x.Acompanhamento = DBMemo1->toPlainText();
  // toHtml() returns a page of markup even for an empty document, so emptiness is tested first and
  // stored as an empty text.
  x.Procedimento = DbWord1->document()->isEmpty() ? QString() : DbWord1->toHtml();
  return x;
}

void TProcedimentoOperacional::fechaEditor() {
  // A cell still being typed commits first (the grid closes its editor on moving).
  QWidget* foco = QApplication::focusWidget();
  if (foco && foco != DbgAtividade && DbgAtividade->isAncestorOf(foco)) {
    const int l = DbgAtividade->currentRow(), c = DbgAtividade->currentColumn();
    // Any other column will do to force the move: from CRegistro it goes to CNome, from the rest
    // to CRegistro. The row stays the same, so the memos are not reloaded.
    DbgAtividade->setCurrentCell(l, c == CRegistro ? CNome : CRegistro);
    DbgAtividade->setCurrentCell(l, c);
  }
  // Qt drops a closed cell editor with deleteLater(); delivering those deletions now means it is
  // gone before the caller rewrites or removes the row.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Saves the edited row. The open cell is committed first, otherwise its text would be missing from
// what linhaEditada gathers. On a refusal the row stays in edit, with the cursor on the column the
// refusal names, or on the name for columns not listed here.
void TProcedimentoOperacional::BtGravarClick(QObject*) {
  fechaEditor();
  if (EstadoEdicao == Estado::Navega || linhaEditada_ < 0) return;
  LinhaProcedimento x = linhaEditada();
  const RecusaProcedimento r = GravaProcedimento(kvrede::rede(), x, ApelidoLogado, lida_);
  if (r.Recusou()) {
    aviso(r.Texto, r.Titulo);
    DbgAtividade->setCurrentCell(linhaEditada_, r.Coluna == u"id_setor"    ? CSetor
                                                : r.Coluna == u"prazo"     ? CPrazo
                                                : r.Coluna == u"pontuacao" ? CPontuacao
                                                                           : CNome);
    DbgAtividade->setFocus();
    return;
  }
  const int recno = x.Recno;
  // Kept aside because linhaEditada_ is reset just below and the row is still needed for
  // reloading.
  const int linha = linhaEditada_;
  EstadoEdicao = Estado::Navega;
  linhaEditada_ = -1;
  // Shows what the database now holds; if the record can no longer be read, the values just sent
  // stay on screen.
  Linhas[linha] = LeProcedimentos(kvrede::rede(), recno).value(0, x);
  mostrando_ = true;
  mostraLinha(linha);
  mostrando_ = false;
  aplicaEstado();
  mostraMemos();
  DbgAtividade->setFocus();
}

// An included row is taken out of both lists, while an altered one is read again from the
// database, which undoes the cell changes already in Linhas. mostraMemos then replaces the memo
// texts that were typed.
void TProcedimentoOperacional::BtCancelarClick(QObject*) {
  fechaEditor();
  if (EstadoEdicao == Estado::Navega) return;
  const int linha = linhaEditada_;
  const bool nova = EstadoEdicao == Estado::Inclui;
  EstadoEdicao = Estado::Navega;
  linhaEditada_ = -1;
  if (nova) {
    Linhas.removeAt(linha);
    DbgAtividade->removeRow(linha);
  } else {
    Linhas[linha] = LeProcedimentos(kvrede::rede(), Linhas[linha].Recno).value(0, Linhas[linha]);
    mostraLinha(linha);
  }
  aplicaEstado();
  mostraMemos();
  DbgAtividade->setFocus();
}

void TProcedimentoOperacional::BtExcluirClick(QObject*) {
  const LinhaProcedimento* x = atual();
  if (!BtExcluir->isEnabled() || EstadoEdicao != Estado::Navega || !x || !x->Recno) return;
  // Copied out because x points into Linhas.
  const QString nome = x->Nome;
  const int recno = x->Recno;
  if (MostraMensagem(ApelidoLogado + QStringLiteral(" deseja excluir [") + nome + QStringLiteral("] ?"),
                     QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clBlack, 0, 0) != u"SIM")
    return;
  // The checks run in the deleting posting; the question for a kind in use is
  // asked outside it, and the delete with its checks runs again on "SIM".
  bool confirmado = false;
  for (;;) {
    // Three results are possible. No refusal ends the loop; a refusal without a question is shown
    // and stops, unless the record is gone; a question answered "SIM" repeats the call with
    // confirmado set.
    const RecusaProcedimento r = ExcluiProcedimento(kvrede::rede(), recno, ApelidoLogado, confirmado);
    if (!r.Recusou()) break;
    if (!r.Pergunta) {
      aviso(r.Texto, r.Titulo, r.Titulo == u"Atenção" ? QStringLiteral("ERRO") : QStringLiteral("OK"));
      // When the record no longer exists the message has been shown, but the row still leaves the
      // grid through the code after the loop.
      if (LeProcedimentos(kvrede::rede(), recno).isEmpty()) break;
      DbgAtividade->setFocus();
      return;
    }
    if (MostraMensagem(r.Texto, r.Titulo, QStringLiteral("?"), 0, clBlack, 0, 0) != u"SIM") return;
    confirmado = true;
  }
  const int linha = DbgAtividade->currentRow();
  Linhas.removeAt(linha);
  DbgAtividade->removeRow(linha);
  // Removing the row moves the current cell while Linhas and the grid differ by one, so the memos
  // are filled again once both agree.
  mostraMemos();
  DbgAtividade->setFocus();
}

void TProcedimentoOperacional::BtSaidaClick(QObject*) { Close(); }

void TProcedimentoOperacional::BtMemoRegraAmpliarClick(QObject*) {
  const LinhaProcedimento* x = atual();
  VisualizarTexto(MemoRegra->toPlainText(), QStringLiteral("Resumo de ") + (x ? x->Nome : QString()));
}

void TProcedimentoOperacional::BtWordZoomClick(QObject*) {
  // The first click enlarges the pages below the grid; the next gives them back.
  const bool aumenta = !BtWordZoom->toolTip().contains(QStringLiteral("para baixo"));
  const int pct = aumenta ? 70 : alturaApoio_;
  // Equal minimum and maximum fix the height whatever the layout would prefer. Enlarged, a
  // 900-pixel window gives the pages 630.
  PgApoio->setMinimumHeight(height() * pct / 100);
  PgApoio->setMaximumHeight(height() * pct / 100);
  BtWordZoom->setToolTip(aumenta ? QStringLiteral("reduzir para baixo") : QStringLiteral("aumentar para cima"));
  BtWordZoom->setIcon(QIcon(CaminhoPrograma(aumenta ? QStringLiteral("\\bmp\\parabaixo.bmp")
                                                    : QStringLiteral("\\bmp\\paracima.bmp"))));
}

void TProcedimentoOperacional::aviso(const QString& Texto, const QString& Titulo, const QString& Tipo) {
  MostraMensagem(Texto, Titulo, Tipo, 0, clBlack, 0, 0);
}

// Tells the user and returns false when no download server is set up; callers stop there, before
// touching files or asking anything.
bool TProcedimentoOperacional::servidorDefinido(const QString& Nome) {
  if (DownloadsLigados()) return true;
  aviso(ApelidoLogado + QStringLiteral(", o servidor de atualização não está configurado: não é possível acessar os "
                                       "documentos de [") +
            Nome + QStringLiteral("] !!!"),
        QStringLiteral("Atenção"));
  DbgAtividade->setFocus();
  return false;
}

// Copies the chosen file under the procedure's number, zips it, sends the zip and only then
// records the sending. An unsaved row has no number to name the file by, so it is turned away.
// Cancelling the file dialog leaves everything as it was.
void TProcedimentoOperacional::DocumentoUpload(const QString& Tipo) {
  const LinhaProcedimento* x = atual();
  if (!x || !x->Recno || !servidorDefinido(x->Nome)) return;
  const int recno = x->Recno;
  const QString nome = x->Nome;
  const QString base = Tipo + QString::number(recno);
  const QString pasta = pastaProcedimento(Tipo);
  SetWindowState(wsMinimized);
  const QString arquivo = kv::DialogoAbrirArquivo(
      QStringLiteral("Enviar"), Tipo == u"doc" ? QStringLiteral("Doc x (*.docx)|*.docx|Doc (*.doc)|*.doc")
                                               : QStringLiteral("PDF (*.pdf)|*.pdf"));
  bool enviado = false;
  if (!arquivo.isEmpty()) {
    QDir().mkpath(pasta);
    // For record 57, "Manual.DOCX" is copied as doc57.docx and sent as doc57.zip.
    const QString copia = pasta + base + u'.' + QFileInfo(arquivo).suffix().toLower();
    const QString zip = pasta + base + QStringLiteral(".zip");
    QFile::remove(copia);
    // Starting from no zip keeps the previous document out of the new one; DesempacotaProcedimento
    // accepts only a zip that holds the document alone.
    QFile::remove(zip);
    if (!QFile::copy(arquivo, copia)) {
      aviso(ApelidoLogado + QStringLiteral(", não foi possível copiar [") + arquivo + QStringLiteral("] !!!"),
            QStringLiteral("Atenção"));
    } else {
      kv::AdicionaAoZip(zip, {copia});
      enviado = EnviaFtp(pasta, QStringLiteral("/public/procedimentos/") + Tipo, base + QStringLiteral(".zip"), {});
    }
  }
  SetWindowState(wsMaximized);
  if (!enviado) return;
  if (!GravaEnvioProcedimento(kvrede::rede(), Tipo, recno, ApelidoLogado)) {
    // The procedure deleted at another workstation meanwhile: its file does
    // not stay on the server under a number no procedure holds.
    RemoveFtp({}, QStringLiteral("/public/procedimentos/") + Tipo, base + QStringLiteral(".zip"), {});
    aviso(ApelidoLogado + QStringLiteral(", o procedimento [") + nome +
              QStringLiteral("] foi excluído em outra estação: o documento não foi gravado !!!"),
          QStringLiteral("Atenção"));
    DbgAtividade->setFocus();
    return;
  }
  const int linha = DbgAtividade->currentRow();
  // Reads back the row so that the new link and log appear; if it cannot be read, the row on
  // screen is kept.
  Linhas[linha] = LeProcedimentos(kvrede::rede(), recno).value(0, Linhas[linha]);
  mostraLinha(linha);
  aplicaEstado();
  mostraMemos();
}

// A PDF is opened in the system's viewer, while for a DOC the user is only told the folder it was
// unpacked into. An empty name means the download did not succeed, and nothing more is done.
void TProcedimentoOperacional::DocumentoView(const QString& Tipo) {
  const LinhaProcedimento* x = atual();
  if (!x || !x->Recno) return;
  const QString nome = x->Nome;
  const QString arquivo = BaixaDocumentoProcedimento(Tipo, x->Recno, nome);
  if (arquivo.isEmpty()) return;
  if (Tipo == u"pdf") AbreNoSistema(arquivo);
  else
    aviso(ApelidoLogado + QStringLiteral(" arquivo [") + Tipo + QString::number(x->Recno) +
              QStringLiteral("] na pasta ") + pastaProcedimento(Tipo) + QStringLiteral(" !!!"),
          QStringLiteral("Informativo"));
}

void TProcedimentoOperacional::DocumentoDel(const QString& Tipo) {
  const LinhaProcedimento* x = atual();
  if (!x || !x->Recno) return;
  const QString link = Tipo == u"doc" ? x->LinkDoc : x->LinkPdf;
  const int recno = x->Recno;
  if (link.trimmed().isEmpty() || !servidorDefinido(x->Nome)) return;
  if (MostraMensagem(ApelidoLogado + (Tipo == u"doc" ? QStringLiteral(" deseja remover o DOC do procedimento ")
                                                     : QStringLiteral(" deseja remover o PDF do procedimento ")) +
                         x->Nome + QStringLiteral(" ?"),
                     QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clBlack, 0, 0) != u"SIM")
    return;
  // The file goes before the link. If the server does not remove it, the link stays and the user
  // can try again; in the other order the file would be left with nothing pointing to it.
  if (!RemoveFtp({}, QStringLiteral("/public/procedimentos/") + Tipo, link, {})) return;
  RemoveLinkProcedimento(kvrede::rede(), Tipo, recno);
  const int linha = DbgAtividade->currentRow();
  Linhas[linha] = LeProcedimentos(kvrede::rede(), recno).value(0, Linhas[linha]);
  mostraLinha(linha);
  aplicaEstado();
  mostraMemos();
}

void TProcedimentoOperacional::DocumentoLog(const QString& Tipo) {
  const LinhaProcedimento* x = atual();
  if (!x) return;
  VisualizarTexto(Tipo == u"doc" ? x->DocLog : x->PdfLog,
                  QStringLiteral("Log da Doc halvani de [") + x->Nome + u']');
}

void TProcedimentoOperacional::EscolheF3(int Coluna) {
  // The lookup counts as an edit of the row: without the right to alter, or with another row being
  // edited, F3 opens nothing.
  if (!comecaEdicao()) return;
  LinhaProcedimento& x = Linhas[linhaEditada_];
  const bool setor = Coluna == CSetor;
  const QString escolha =
      setor ? AbreAjudaF3(QStringLiteral("setor"), QStringLiteral("rede"), QStringLiteral("descricao"), QString(),
                          QString(), QStringLiteral("Relação de Setores"), 300, 0, 0, 350, nullptr,
                          QStringLiteral("recno"), QString(), nullptr, QStringLiteral("recno"), true,
                          QString(), QStringLiteral("tabelassetorver"))
            : AbreAjudaF3(QStringLiteral("vendedor"), QStringLiteral("rede"), QStringLiteral("Apelido"), QString(),
                          QString(), QStringLiteral("Relação de Usuários"), 300, 0, 0, 350, nullptr,
                          QStringLiteral("id_vendedor"),
                          QStringLiteral(" where (Demissao<'1867-10-01' or Demissao is null) and apelido<>'' and "
                                         "direitosenha<>''"),
                          nullptr, QStringLiteral("id_vendedor"), true, QString(),
                          QStringLiteral("vendedorver"));
  if (!escolha.isEmpty()) {
    // The chosen code goes through these functions, not through celulaAlterada, because neither
    // column has a field in campoDaColuna. The row is then redrawn to show the result.
    if (setor) DefineSetorProcedimento(kvrede::rede(), x, escolha);
    else DefineResponsavelProcedimento(kvrede::rede(), x, escolha);
    mostraLinha(linhaEditada_);
    aplicaEstado();
  }
  // The keyboard back on the grid, with the window the lookup came over.
  activateWindow();
  // Moves on to the next column as if the value had been typed: after the sector comes the term in
  // days.
  DbgAtividade->setCurrentCell(linhaEditada_, Coluna + 1);
  DbgAtividade->setFocus();
}

bool TProcedimentoOperacional::eventFilter(QObject* Objeto, QEvent* Evento) {
  if (Objeto == DbgAtividade && Evento->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(Evento);
    const int c = DbgAtividade->currentColumn();
    if (k->key() == Qt::Key_F3 && (c == CSetor || c == CResponsavel)) {
      kv::protegido([this, c] { EscolheF3(c); })();
      return true;
    }
    if (k->key() == Qt::Key_Insert) {
      kv::protegido([this] { BtIncluirClick(BtIncluir); })();
      return true;
    }
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      // Enter moves on; after the last column back to the name.
      DbgAtividade->setCurrentCell(DbgAtividade->currentRow(), c + 1 < CColunas ? c + 1 : CNome);
      return true;
    }
    // Typing on a cell starts the row's edit for whom may change kinds.
    if (EstadoEdicao == Estado::Navega && (k->key() == Qt::Key_F2 || (!k->text().isEmpty() && k->text()[0].isPrint())))
      comecaEdicao();
  } else if ((Objeto == MemoRegra->viewport() || Objeto == DBMemo1->viewport()) &&
             Evento->type() == QEvent::MouseButtonDblClick && EstadoEdicao == Estado::Navega) {
    kv::protegido([this] { BtMemoRegraAmpliarClick(BtMemoRegraAmpliar); })();
    return true;
  }
  return TForm::eventFilter(Objeto, Evento);
}

// Returns the path of the unpacked document, or an empty text on any failure. It depends on no
// form, so it can be called without the window open.
QString BaixaDocumentoProcedimento(const QString& Tipo, int Recno, const QString& Nome) {
  if (!DownloadsLigados()) {
    MostraMensagem(ApelidoLogado + QStringLiteral(", o servidor de atualização não está configurado: não é possível "
                                                  "baixar o procedimento de [") +
                       Nome + QStringLiteral("] !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clBlack, 0, 0);
    return {};
  }
  const QString pasta = pastaProcedimento(Tipo);
  const QString zip = ZipProcedimento(Tipo, Recno);
  QDir().mkpath(pasta);
  // Removes the zip of an earlier download, so that what is unpacked below came from this one.
  QFile::remove(pasta + zip);
  if (!BaixaArquivoFaltante(pasta, QStringLiteral("/public/procedimentos/") + Tipo.toLower() + u'/' + zip, zip,
                            QStringLiteral("S"), QStringLiteral("N"), true))
    return {};
  // The document is data: unpacked only when the zip holds it alone, never run.
  QString erro;
  const QString arquivo = DesempacotaProcedimento(pasta + zip, pasta, Tipo, Recno, &erro);
  if (arquivo.isEmpty())
    MostraMensagem(ApelidoLogado + QStringLiteral(", ") + erro + QStringLiteral(" !!!"), QStringLiteral("Atenção"),
                   QStringLiteral("OK"), 0, clBlack, 0, 0);
  return arquivo;
}

void AbreProcedimentos(TForm*) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* aberta = qobject_cast<TProcedimentoOperacional*>(w)) {
      aberta->Close();
      delete aberta;
    }
  (new TProcedimentoOperacional)->Show();
}

// A visible window is brought forward with its rows and any edit as they are, instead of opening a
// second one. Hidden instances are passed over.
void AbreProcedimentosModal() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* aberta = qobject_cast<TProcedimentoOperacional*>(w); aberta && aberta->isVisible()) {
      aberta->BringToFront();
      return;
    }
  (new TProcedimentoOperacional)->ShowModal();
}
