/*
 * Shared helpers for the register windows: they set up and paint grids, bind edits to datasets,
 * show rule notices and open field lists. They keep no state of their own, but the painting and
 * click helpers install handlers that go on using the pointers they were given, so those objects
 * must outlive the handlers.
 */
#include "customers/gui/GradeRegistro.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QIcon>
#include <QLineEdit>
#include <QTabWidget>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/F3Combo.h"
#include "common/gui/DireitosDoPrograma.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoCampo.h"
#include "platform/KvBancoDataSet.h"
#include "platform/gui/KvControlesDb.h"
#include "platform/gui/KvGrade.h"

void MontaColunasRegistro(TDBGrid* Grade, const QList<ColunaGradeRegistro>& Colunas) {
  TDBGridColumns& colunas = Grade->Columns();
  // Marks the columns as customized, so the grid keeps this list instead of deriving its columns
  // from the dataset's fields.
  colunas.SetState(csCustomized);
  colunas.Clear();
  for (const ColunaGradeRegistro& g : Colunas) {
    TColumn* c = colunas.Add();
    c->SetFieldName(QString::fromLatin1(g.Campo));
    c->Title.Caption = QString::fromUtf8(g.Titulo);
    c->SetWidth(g.Largura);
  }
}

void MostraColunasRegistro(TDataSet* Dados, TDBGrid* Grade, const QList<ColunaGradeRegistro>& Colunas) {
  // Everything is hidden first, so only listed fields end up visible. A listed name the dataset
  // lacks is skipped here but still gets its grid column below.
  for (TField* f : Dados->FieldList()) f->SetVisible(false);
  for (const ColunaGradeRegistro& g : Colunas)
    if (TField* f = Dados->FindField(QString::fromLatin1(g.Campo))) {
      f->SetVisible(true);
      f->SetDisplayLabel(QString::fromUtf8(g.Titulo));
    }
  MontaColunasRegistro(Grade, Colunas);
}

void LigaCamposRegistro(QWidget* Janela, TDataSource* Fonte) {
  for (QWidget* w : Janela->findChildren<QWidget*>()) {
    // Only widgets that carry a "campo" property and are data-aware are bound; the rest are passed
    // over.
    const QString campo = w->property("campo").toString();
    auto* ligado = dynamic_cast<TLigacaoControle*>(w);
    if (campo.isEmpty() || !ligado) continue;
    ligado->SetDataSource(Fonte);
    ligado->SetDataField(campo);
  }
}

void LigaCliqueRegistro(QObject* Dono, QAbstractButton* Botao, std::function<void()> Acao) {
  // Dono is the connection's context, so the action is dropped when Dono is destroyed.
  QObject::connect(Botao, &QAbstractButton::clicked, Dono, kv::protegido([Acao = std::move(Acao)](bool) { Acao(); }));
}

void TravaVendedorRegistro(QLineEdit* Vendedor, const QString& NomeUsuario) {
  // With this right the edit is left as it is; without it the text is replaced by the user's name
  // and locked.
  if (TemDireito(QStringLiteral("cliveroutrovendedor"))) return;
  Vendedor->setText(NomeUsuario);
  Vendedor->setReadOnly(true);
  Vendedor->setStyleSheet(QStringLiteral("background-color: #C0C0C0;"));
}

// True means there was nothing to report and the caller may go on; false means a notice stopped
// it. A silent notice still changes the page, moves the focus and returns false, without the
// message. The page is switched first because a control on a hidden page cannot take the focus.
bool MostraAvisoRegistro(QWidget* Janela, QTabWidget* Pagina, TDBGrid* Grade, const AvisoRegistro& a,
                         TColor CorPergunta) {
  if (a.vazio()) return true;
  if (!a.Pagina.isEmpty())
    for (int i = 0; i < Pagina->count(); ++i)
      if (Pagina->tabText(i) == a.Pagina) Pagina->setCurrentIndex(i);
  QWidget* foco = nullptr;
  if (a.Foco.startsWith(QLatin1String("grade:"))) {
    // Skips the six characters of "grade:", so "grade:Nome" selects the column bound to Nome, in
    // any letter case.
    const QString coluna = a.Foco.mid(6);
    for (int i = 0; i < Grade->Columns().Count(); ++i)
      if (Grade->Columns()[i]->FieldName().compare(coluna, Qt::CaseInsensitive) == 0) Grade->SetSelectedIndex(i);
    foco = Grade;
  } else if (!a.Foco.isEmpty()) {
    foco = Janela->findChild<QWidget*>(a.Foco);
  }
  if (!a.Silenciosa)
    MostraMensagem(a.Texto, a.Titulo, a.Tipo, 0, a.Tipo == QLatin1String("?") ? CorPergunta : clRed, 0, 0);
  if (foco) foco->setFocus();
  return false;
}

void PintaGradeRegistro(TDBGrid* Grade, TDataSet* Dados, std::function<bool()> Inativo, RegraCoresRegistro Regra) {
  // Leaves cell drawing to the handler below, which sets the colours and then calls the default
  // drawing itself.
  Grade->DefaultDrawing = false;
  Grade->OnDrawColumnCell = [Grade, Dados, Inativo = std::move(Inativo), Regra = std::move(Regra)](
                                QObject*, const QRect& r, int col, TColumn* c, TGridDrawState s) {
    TCanvas* tela = Grade->Canvas();
    CelulaCliente cel;
    if (TField* f = Dados->FindField(QStringLiteral("recno"))) cel.Recno = f->AsLargeInt();
    cel.Inativo = Inativo();
    cel.SoLeitura = c->ReadOnly || (c->Field() && c->Field()->ReadOnly());
    cel.SelecionadaComFoco = (s & gdSelected) && (s & gdFocused);
    // The rule receives the colours the grid had prepared for the cell, so it can return them
    // unchanged where it has nothing to say.
    const CoresCelulaCliente cor = Regra(cel, {tela->Brush.Color, tela->Font.Color});
    tela->Brush.Color = cor.Fundo;
    tela->Font.Color = cor.Fonte;
    Grade->DefaultDrawColumnCell(r, col, c, s);
  };
}

void MostraListaRegistro(QWidget* Janela, QLineEdit* w, TDataSet* Dados, const ListaCampoCliente& l,
                         const QString& Tabela) {
  auto* ligado = dynamic_cast<TLigacaoControle*>(w);
  TField* campo = ligado ? Dados->FindField(ligado->DataField()) : nullptr;
  const QPoint abaixo = w->mapToGlobal(QPoint(0, w->height()));
  // The list gets either the bound field or the edit itself, never both. Its height is counted in
  // edit heights: Altura 8 over an edit 20 pixels high gives 160.
  MostraComboF3(Tabela, l.Banco, l.Coluna, l.Filtro, w->width(), abaixo.x(), abaixo.y(), l.Altura * w->height(),
                campo ? nullptr : w, l.SoLista, campo, 0, Janela->findChild<QWidget*>(l.Proximo));
}

void PintaLinhasRegistro(TDBGrid* Grade, TColor CorPar, std::function<void(TCanvas*)> Ajuste) {
  Grade->OnDrawColumnCell = [Grade, CorPar, Ajuste = std::move(Ajuste)](QObject*, const QRect& r, int col,
                                                                                 TColumn* c, TGridDrawState s) {
    TCanvas* t = Grade->Canvas();
    // The painted row's position (the cursor's RecNo is another row's).
    const int posicao = Grade->rowAt(r.center().y()) + 1;
    t->Brush.Color = posicao % 2 == 0 ? CorPar : clWhite;
    t->Font.Color = clBlack;
    if (Ajuste) Ajuste(t);
    // Applied after Ajuste, so the focused selected cell is yellow whatever colours Ajuste chose.
    if ((s & gdSelected) && (s & gdFocused)) {
      t->Brush.Color = clYellow;
      t->Font.Color = clBlack;
    }
    Grade->DefaultDrawColumnCell(r, col, c, s);
  };
}

void MostraFiltroRegistro(QAbstractButton* Botao, bool Ativo, const QString& Dica) {
  Botao->setToolTip(Ativo ? QStringLiteral("Filtro ativo") : Dica);
  const QString base = CaminhoPrograma(QStringLiteral("\\btn\\") + ChaveModulo + u'\\' +
                                       (Ativo ? QStringLiteral("PeqFiltroOn1") : QStringLiteral("PeqFiltroOff1")));
  QIcon figura;
  // The first existing file wins, so a .bmp is preferred to a .jpg or .png. With none found the
  // empty icon clears the previous one.
  for (const char* extensao : {".bmp", ".jpg", ".png"})
    if (QFileInfo::exists(base + QLatin1String(extensao))) {
      figura = QIcon(base + QLatin1String(extensao));
      break;
    }
  Botao->setIcon(figura);
}

bool DescartaLinhaNovaIntocada(TDataSet* Detalhe) {
  if (Detalhe->State() != dsInsert && Detalhe->State() != dsEdit) return false;
  // Brings text still being typed in a control into the record, so that Modified sees it; without
  // this a line just begun could be discarded as untouched. A record in edit is updated too but
  // never cancelled, and true is returned only when a new line was dropped.
  Detalhe->UpdateRecord();
  if (Detalhe->State() != dsInsert || Detalhe->Modified()) return false;
  Detalhe->Cancel();
  return true;
}
