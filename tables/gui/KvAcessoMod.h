#pragma once
// The linked-document navigator: reads a reference text (VN-000123, OS-..., FIN=[15]
// ...), finds the documents it points to and drops the menu ModuloVinculado of the
// modules where each opens; a choice opens the document through the document
// opener of the lookup tables.
#include <QString>

#include "platform/gui/KvForm.h"
#include "tables/gui/ui_KvAcessoMod.h"

class QAction;
class QMenu;

class TKvAcessoModulo : public TForm, public Ui::TKvAcessoModulo {
  Q_OBJECT
public:
  explicit TKvAcessoModulo(QWidget* owner = nullptr);

  QMenu* ModuloVinculado;

  // Shows the menu at X, Y (screen) or the notice that nothing was found, then
  // closes the form, which frees itself. Chamador is minimised when an entry is
  // chosen.
  void VerificarModulos(const QString& Referencia, const QString& Empresa, int X, int Y, TForm* Chamador);
  void EntrarModulo(QAction* Entrada);
  void FormCreate(QObject* Sender);

private:
  TForm* chamador_ = nullptr;
};

// The navigator on a reference at the mouse position (the accounts screen and the
// organizer call it).
void AbreDocumentosVinculados(const QString& Referencia, const QString& Empresa, TForm* Chamador);

// The workshop's document: the service order Recno, opened in its screen.
void AbreDocumentoOficina(const QString& Recno, TForm* Chamador = nullptr);
