/*
 * Shows the logged user's responsibilities in a grid and opens the procedure document of the
 * chosen one. The constructor loads lista_ once, and a grid row is the index of its record in that
 * list, so the summary, the enlarged text and the opening all look the record up by row. Sorting
 * or removing grid rows without doing the same to the list would pair names with the wrong
 * descriptions. Double click and Enter end in the same method.
 */
#include "organizer/gui/KvAtividade.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QUrl>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Figuras.h"
#include "common/UntFuncoesGenericas_Atualizacao.h"
#include "common/UntFuncoesGenericas_Pacotes.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "common/gui/KvTransfer.h"
#include "common/gui/KvVisualizador.h"
#include "db/KvConnect.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "organizer/gui/KvProcedimento.h"
#include "organizer/gui/QsUsuario.h"
#include "common/gui/UntFuncoesGenericasForm.h"

TFrmKvAtividade::TFrmKvAtividade(QWidget* owner) : TForm(owner) {
  // The alert banner tells the user the window is being built, until it is.
  MostraAlerta(QStringLiteral("Montando atividades"));
  // A local object clears the banner in its destructor, so the banner goes away on each way out of
  // the constructor, an exception while loading the list included.
  struct FimDoAlerta {
    ~FimDoAlerta() { MostraAlerta(QString()); }
  } fimDoAlerta;
  setupUi(this);
  SetFormStyle(fsStayOnTop);
  SetPosition(poScreenCenter);
  // The form frees itself when closed, which is why AbreMinhasResponsabilidades creates it with
  // new and does not delete it.
  OnClose = [](QObject*, TCloseAction& Acao) { Acao = caFree; };
  setWindowTitle(QStringLiteral(" Atividades com procedimentos de ") + ApelidoLogado);
  PnNome->setText(PrimeiraMaiuscula(ApelidoLogado));
  MeAtividade->setPlainText(QStringLiteral(
      "Aqui estão suas atividades com os procedimentos definidos pra cada uma delas, esteja atento(a) para ver "
      "clikando no icone ao lado da atividade pra ver como proceder."));
  BtMemoRegraAmpliar->setIcon(QIcon(CaminhoPrograma(QStringLiteral("\\bmp\\oculos.bmp"))));
  FotoEu->setPixmap(FotoUsuarioQuastro(ApelidoLogado));

  lista_ = ResponsabilidadesDoUsuario(kvrede::rede(), IdVendedorLogado);
  DbgAtividade->setColumnCount(2);
  DbgAtividade->setHorizontalHeaderLabels({QStringLiteral("PDF halvani"), QStringLiteral("Nome Atividade")});
  DbgAtividade->setRowCount(int(lista_.size()));
  // The kind's procedure, or the lack of one, as a picture.
  ComPdf->setPixmap(QPixmap::fromImage(FiguraDoPrograma(QStringLiteral("icones/x-office-document.png"))));
  SemPdf->setPixmap(QPixmap::fromImage(FiguraDoPrograma(QStringLiteral("icones/desenho-proibido.png"))));
  // The two icons are made once from the legend's pictures, so these must be set before this line,
  // and the rows share them.
  const QIcon comPdf(ComPdf->pixmap()), semPdf(SemPdf->pixmap());
  for (int l = 0; l < lista_.size(); ++l) {
    auto* pdf = new QTableWidgetItem;
    pdf->setIcon(lista_[l].TemPdf ? comPdf : semPdf);
    // The columns are striped in opposite phase: row 0 has a tinted icon cell and a white name,
    // row 1 a white icon cell and a tinted name.
    pdf->setBackground(l % 2 == 0 ? QColor(0xDF, 0xEF, 0xFF) : QColor(Qt::white));
    DbgAtividade->setItem(l, 0, pdf);
    auto* nome = new QTableWidgetItem(lista_[l].Nome);
    nome->setBackground(l % 2 == 1 ? QColor(0xA4, 0xD1, 0xFF) : QColor(Qt::white));
    DbgAtividade->setItem(l, 1, nome);
  }
  DbgAtividade->horizontalHeader()->setStretchLastSection(true);
  DbgAtividade->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { background: #0054A8; color: white; }"));
  PnResumo->setText(ResumoResponsabilidades(lista_));
  // Connected before the first cell is selected below, so that selection already fills the
  // summary. A row of -1, when no cell is current, empties the box.
  connect(DbgAtividade, &QTableWidget::currentCellChanged, this, [this](int l, int, int, int) {
    MnResumo->setPlainText(l >= 0 && l < lista_.size() ? lista_[l].Descricao : QString());
  });
  connect(DbgAtividade, &QTableWidget::cellDoubleClicked, this,
          [this](int, int) { kv::protegido([this] { DbgAtividadeDblClick(); })(); });
  connect(BtMemoRegraAmpliar, &QToolButton::clicked, this, [this](bool) {
    const int l = DbgAtividade->currentRow();
    VisualizarTexto(MnResumo->toPlainText(),
                    QStringLiteral("Resumo de ") + (l >= 0 && l < lista_.size() ? lista_[l].Nome : QString()));
  });
  DbgAtividade->installEventFilter(this);
  if (!lista_.isEmpty()) DbgAtividade->setCurrentCell(0, 1);
  DbgAtividade->setFocus();
}

bool TFrmKvAtividade::eventFilter(QObject* o, QEvent* e) {
  if (o == DbgAtividade && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {  // Enter opens as the double click does
      kv::protegido([this] { DbgAtividadeDblClick(); })();
      // Returning true ends the key press here, so the table does not also handle Enter in its own
      // way.
      return true;
    }
  }
  return TForm::eventFilter(o, e);
}

void TFrmKvAtividade::DbgAtividadeDblClick() {
  const int l = DbgAtividade->currentRow();
  // Enter reaches this method on an empty grid too, where the current row is -1.
  if (l < 0 || l >= lista_.size()) return;
  const ResponsabilidadeUsuario& r = lista_[l];
  const auto avisa = [this](const QString& Texto) {
    MostraMensagem(Texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clBlack, 0, 0);
    DbgAtividade->setFocus();
  };
  if (!r.TemPdf) {
    avisa(ApelidoLogado + QStringLiteral(" não existe Procedimento para [") + r.Nome +
          QStringLiteral("] cobre o gestor de qualidade !!!"));
    return;
  }
  // An empty path means there is no document to open, and only the focus goes back to the grid.
  const QString pdf = BaixaDocumentoProcedimento(QStringLiteral("pdf"), r.IdAtividade, r.Nome);
  if (!pdf.isEmpty()) AbreNoSistema(pdf);
  DbgAtividade->setFocus();
}

void AbreMinhasResponsabilidades() {
  auto* f = new TFrmKvAtividade;
  f->ShowModal();
}
