/*
 * Gives the capture windows their common grid set-up, key handling and out-of-sight copy. The key
 * functions return true when they took the key, and the caller then stops.
 */
#include "pos/gui/CxCapturaComum.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QLabel>

#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoDataSet.h"
#include "platform/KvTeclas.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvForm.h"
#include "platform/gui/KvGrade.h"

namespace captura {

void MontaLista(TDBGrid* Grade, TDataSource* Fonte, const QList<ColunaLista>& Colunas, TColor Cor) {
  Grade->SetDataSource(Fonte);
  // Old columns go first, so a second call does not double them.
  Grade->Columns().Clear();
  const int letra = Grade->fontMetrics().averageCharWidth();
  for (const ColunaLista& c : Colunas) {
    TColumn* coluna = Grade->Columns().Add();
    coluna->SetFieldName(QString::fromLatin1(c.Campo));
    coluna->Title.Caption = *c.Titulo ? QString::fromUtf8(c.Titulo) : QString::fromLatin1(c.Campo);
    coluna->Title.Alignment = taCenter;
    coluna->Title.Color = Cor;
    coluna->Title.Font.Color = clWhite;
    // With an average letter of 7 pixels, a width of 17 gives 17 * 7 + 8 = 127 pixels.
    if (c.Largura > 0) coluna->SetWidth(c.Largura * letra + 8);
    if (c.Centro) coluna->SetAlignment(taCenter);
  }
  Grade->SetReadOnly(true);
}

void FigurasBotoes(QAbstractButton* Siga, QAbstractButton* Saida) {
  for (auto [b, arquivo] : {std::pair{Siga, "\\bmp\\siga.bmp"}, std::pair{Saida, "\\bmp\\saida.bmp"}}) {
    const QString caminho = CaminhoPrograma(QString::fromLatin1(arquivo));
    if (QFileInfo::exists(caminho)) b->setIcon(QIcon(caminho));
  }
}

bool SetaLista(int Key, QWidget* Campo, TDBGrid* Grade, bool NoCampo) {
  TDataSet* d = Grade->DataSet();
  if (NoCampo && Key == VK_DOWN) {
    // With the list hidden, Down is still taken but moves nothing.
    if (!Grade->isVisible()) return true;
    Grade->SetSelectedIndex(0);
    Grade->setFocus();
    return true;
  }
  // On a lower row, or with the data set closed, Up is left to the grid.
  if (!NoCampo && Key == VK_UP && d && d->Active() && d->RecNo() <= 1) {
    Campo->setFocus();
    return true;
  }
  return false;
}

bool TeclaSaida(QChar& Key, TForm* Janela) {
  kv::ReiniciaOcioso();
  if (Key != QChar(27)) return false;
  Key = QChar();
  Janela->Close();
  return true;
}

bool TeclaBloqueada(int& Key, unsigned Shift) {
  kv::ReiniciaOcioso();
  // Any key with Ctrl held is taken, and Delete with or without it.
  if (!(Shift & ssCtrl) && Key != VK_DELETE) return false;
  Key = 0;
  return true;
}

bool TeclaCtrlDelete(int& Key, unsigned Shift) {
  kv::ReiniciaOcioso();
  if (!(Shift & ssCtrl) || Key != VK_DELETE) return false;
  Key = 0;
  return true;
}

bool CopiaForaDeVista(TForm* Janela, QWidget* Foco, const std::function<bool()>& Copia) {
  const QPoint onde = Janela->pos();
  // Moved below the screen instead of hidden, so the window stays open during the copy. After a
  // success it is not moved back; the caller closes it.
  Janela->move(Janela->x(), 30000);
  bool copiou = false;
  try {
    // An abort inside the copy counts as not copied.
    copiou = Copia();
  } catch (const EAbort&) {
  }
  if (!copiou) {
    Janela->move(onde);
    Foco->setFocus();
  }
  return copiou;
}

}  // namespace captura
