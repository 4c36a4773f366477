/*
 * Finds the documents a reference text points to, offers them in a popup menu and opens the chosen
 * one through AbreDocumentoHistorico. AbreDocumentosVinculados creates the form on the heap, and
 * VerificarModulos then does the whole job in one call, ending with Close and deleteLater, so the
 * pointer must not be kept after it. What EntrarModulo needs of an entry travels in its QAction:
 * the record number, the type and the workshop flag.
 */
#include "tables/gui/KvAcessoMod.h"

#include <QApplication>
#include <QCursor>
#include <QIcon>
#include <QMenu>
#include <QPixmap>

#include "app/core/FrmVariaveis.h"
#include "common/KvAcessoModRegras.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/KvConnect.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvCor.h"
#include "tables/gui/UntFuncoesTabelas.h"

TKvAcessoModulo::TKvAcessoModulo(QWidget* owner) : TForm(owner) {
  setupUi(this);
  SetBorderStyle(bsToolWindow);
  SetFormStyle(fsStayOnTop);
  ModuloVinculado = new QMenu(this);
  ModuloVinculado->setObjectName(QStringLiteral("ModuloVinculado"));
  FormCreate(this);
}

void TKvAcessoModulo::FormCreate(QObject*) {}

void TKvAcessoModulo::VerificarModulos(const QString& Referencia, const QString& Empresa, int X, int Y,
                                       TForm* Chamador) {
  chamador_ = Chamador;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ModuloVinculado->clear();
  const auto entradas = DocumentosVinculados(kvrede::rede(), Referencia, Empresa);
  for (const EntradaDocumentoVinculado& e : entradas) {
    QAction* a = ModuloVinculado->addAction(e.Legenda);
    a->setToolTip(e.Tipo);
    a->setData(e.Recno);
    a->setProperty("imagem", e.Imagem);
    // The module's picture, when the program folder has it.
    const QPixmap figura(CaminhoPrograma(FiguraDoModuloVinculado(e)));
    if (!figura.isNull()) a->setIcon(QIcon(figura));
    a->setProperty("oficina", EntradaDeOficina(e));
  }
  QApplication::restoreOverrideCursor();
  if (!entradas.empty()) {
    // exec blocks until the menu closes and returns null when it is dismissed without a choice;
    // nothing opens then and the form goes on to close.
    QAction* escolhida = ModuloVinculado->exec(QPoint(X, Y));
    if (escolhida) kv::protegido([this, escolhida] { EntrarModulo(escolhida); })();
  } else {
    // The form itself goes far above the screen, so the user sees the notice alone.
    move(x(), -50000);
    MostraMensagem(MensagemSemDocumentoVinculado(ApelidoLogado, Referencia), QStringLiteral("Atenção"),
                   QStringLiteral("OK"), 0, clBlack, 0, 0);
  }
  Close();
  deleteLater();
}

void TKvAcessoModulo::EntrarModulo(QAction* Entrada) {
  if (chamador_) chamador_->SetWindowState(wsMinimized);
  const QString recno = Entrada->data().toString();
  // The tool tip doubles as storage for the document type, which is what AbreDocumentoHistorico
  // chooses the screen by; changing that text for display would change what opens.
  if (Entrada->property("oficina").toBool())
    AbreDocumentoOficina(recno, chamador_);
  else
    AbreDocumentoHistorico(Entrada->toolTip(), recno, chamador_);
}

void AbreDocumentosVinculados(const QString& Referencia, const QString& Empresa, TForm* Chamador) {
  auto* f = new TKvAcessoModulo;
  const QPoint p = QCursor::pos();
  f->VerificarModulos(Referencia, Empresa, p.x(), p.y(), Chamador);
}

void AbreDocumentoOficina(const QString& Recno, TForm* Chamador) {
  // The workshop's document is the service order itself: it opens in the screen
  // of the service orders, and the calling screen comes back when it closes.
  AbreDocumentoHistorico(QStringLiteral("Ordem de Serviço"), Recno, Chamador);
}
